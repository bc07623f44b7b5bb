/*
 * Turns a compiled Script into the text of one C++ source file. emitCpp clears the output and
 * hands it to an Emitter, whose methods append to that one string, so the order of the calls is
 * the order of the generated definitions. Each emit method writes the arrays for one kind of
 * resource and returns the expression that refers to them, "nullptr" when there are none. run()
 * collects these expressions and writes the ResourceTable last, once every array it names has been
 * defined.
 */
#include "emitter.h"

#include <cstdio>

#include "compact_bitmaps.h"

namespace kavro::rc {

// A question mark is escaped along with the unprintable bytes, so no pair of them can form a
// trigraph in the generated source. The loop variable is unsigned because a negative char would be
// sign-extended for %o: byte 0xE9 has to give \351. A newline followed by the digit 1 becomes
// \0121, which reads back as \012 and then 1.
std::string cppString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c); // three digits: a following digit stays itself
            out += buf;
        }
    }
    return out + "\"";
}

namespace {

// Hex rather than decimal also settles the literal's type: 0x80000000 is an unsigned int in C++,
// while the same value in decimal would take a wider signed type.
std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// Keeps missing text apart from empty text: the first becomes nullptr, the second the literal "".
std::string optionalText(const std::optional<std::string>& s) { return s ? cppString(*s) : "nullptr"; }

// Holds references only, so the script, the options and the output string must outlive it. emitCpp
// uses one for a single run.
class Emitter {
public:
    Emitter(const Script& s, const EmitOptions& o, std::string& out) : s_(s), o_(o), out_(out) {}

    bool run(std::string& error) {
        // Checked before anything is appended, so a refused script leaves the output empty.
        if (!countsFit(error)) return false;
        out_ += "// Written by kavro-rc from " + o_.scriptName + "; change the script, not this file.\n";
        out_ += "#include \"resources/resource_types.h\"\n\nnamespace kavro::platform::res {\n\nnamespace {\n\n";
        // These five calls append to out_ as well as returning a name. They stay separate
        // statements ahead of the table, because a call made inside the table's text would put
        // array definitions in the middle of it.
        std::string menus = emitMenus();
        std::string accels = emitAccelerators();
        std::string dialogs = emitDialogs();
        std::string bitmaps = emitPictures(s_.bitmaps, "bitmap", o_.compactBitmaps);
        std::string icons = emitPictures(s_.icons, "icon", false);
        // Closed before the table, which unlike the arrays must not end up in the unnamed
        // namespace.
        out_ += "} // namespace\n\n";
        out_ += "const ResourceTable " + o_.tableName + "{\n";
        out_ += "    " + menus + ", " + std::to_string(s_.menus.size()) + ",\n";
        out_ += "    " + accels + ", " + std::to_string(s_.accelerators.size()) + ",\n";
        out_ += "    " + dialogs + ", " + std::to_string(s_.dialogs.size()) + ",\n";
        out_ += "    " + bitmaps + ", " + std::to_string(s_.bitmaps.size()) + ",\n";
        out_ += "    " + icons + ", " + std::to_string(s_.icons.size()) + ",\n";
        out_ += "};\n\n} // namespace kavro::platform::res\n";
        return true;
    }

private:
    bool countsFit(std::string& error) const {
        // A lambda cannot name itself, so it receives itself as an argument to descend into
        // pop-ups. Each level is counted separately: 65535 items in one level pass, 65536 do not,
        // and the message names the top-level menu.
        auto itemsFit = [](const std::vector<MenuItem>& items, auto& self) -> bool {
            if (items.size() > 0xFFFF) return false;
            for (const MenuItem& i : items)
                if (!self(i.items, self)) return false;
            return true;
        };
        for (const Menu& m : s_.menus)
            if (!itemsFit(m.items, itemsFit))
                return error = "menu " + std::to_string(m.id) + " has more than 65535 items", false;
        for (const AcceleratorTable& a : s_.accelerators)
            if (a.entries.size() > 0xFFFF)
                return error = "accelerator table " + std::to_string(a.id) + " has more than 65535 entries", false;
        // Measures the file as read. That covers the compact form too, since compactBitmap returns
        // either something smaller or the file itself.
        for (const Picture& p : s_.bitmaps)
            if (p.bytes.size() > 0xFFFFFFFFu) return error = p.fileName + " is larger than 4 GiB", false;
        return true;
    }

    // Writes the item arrays of one level after those of its pop-ups; returns the array's name.
    std::string menuItems(const std::vector<MenuItem>& items, const std::string& name) {
        // Runs parallel to items; an empty name marks an item without a pop-up. Names carry the
        // path of indices: in menu5, the pop-up of item 2 is menu5_2 and one under its item 0 is
        // menu5_2_0. Without the underscore, item 2 of menu1 would clash with menu12.
        std::vector<std::string> children(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].items.empty()) children[i] = menuItems(items[i].items, name + "_" + std::to_string(i));
        out_ += "const MenuItemDef " + name + "[] = {\n";
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuItem& m = items[i];
            out_ += "    {" + optionalText(m.text) + ", " + std::to_string(m.id) + ", " + hex(m.flags) + ", " +
                    (children[i].empty() ? "nullptr" : children[i]) + ", " + std::to_string(m.items.size()) + "},\n";
        }
        out_ += "};\n";
        return name;
    }

    std::string emitMenus() {
        // C++ has no zero-length arrays, so an empty list is written as a null pointer with a
        // count of 0. The same holds for an empty menu, accelerator table or dialog below.
        if (s_.menus.empty()) return "nullptr";
        // The item arrays go out while the names are collected, because menus[] may refer only to
        // what is already defined. Array names come from the ids, so ids must be unique within a
        // kind.
        std::vector<std::string> names;
        for (const Menu& m : s_.menus)
            names.push_back(m.items.empty() ? "nullptr" : menuItems(m.items, "menu" + std::to_string(m.id)));
        out_ += "const MenuDef menus[] = {\n";
        for (size_t i = 0; i < s_.menus.size(); ++i)
            out_ += "    {" + std::to_string(s_.menus[i].id) + ", " + names[i] + ", " +
                    std::to_string(s_.menus[i].items.size()) + "},\n";
        out_ += "};\n\n";
        return "menus";
    }

    std::string emitAccelerators() {
        if (s_.accelerators.empty()) return "nullptr";
        for (const AcceleratorTable& t : s_.accelerators) {
            if (t.entries.empty()) continue;
            out_ += "const AccelDef accel" + std::to_string(t.id) + "[] = {\n";
            for (const Accelerator& a : t.entries)
                out_ += "    {" + hex(a.flags) + ", " + std::to_string(a.key) + ", " + std::to_string(a.cmd) + "},\n";
            out_ += "};\n";
        }
        out_ += "const AccelTableDef accelerators[] = {\n";
        for (const AcceleratorTable& t : s_.accelerators)
            out_ += "    {" + std::to_string(t.id) + ", " +
                    (t.entries.empty() ? "nullptr" : "accel" + std::to_string(t.id)) + ", " +
                    std::to_string(t.entries.size()) + "},\n";
        out_ += "};\n\n";
        return "accelerators";
    }

    std::string emitDialogs() {
        if (s_.dialogs.empty()) return "nullptr";
        for (const Dialog& d : s_.dialogs) {
            if (d.controls.empty()) continue;
            out_ += "const ControlDef dialog" + std::to_string(d.id) + "[] = {\n";
            for (const Control& c : d.controls)
                out_ += "    {" + cppString(c.className) + ", " + optionalText(c.text) + ", " +
                        std::to_string(c.textId) + ", " + std::to_string(c.id) + ", " + hex(c.style) + ", " +
                        hex(c.exStyle) + ", " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                        std::to_string(c.cx) + ", " + std::to_string(c.cy) + "},\n";
            out_ += "};\n";
        }
        out_ += "const DialogDef dialogs[] = {\n";
        // The values are matched to DialogDef's fields by position alone. Swapping two numbers
        // here would still compile, so the order must follow the struct.
        for (const Dialog& d : s_.dialogs)
            out_ += "    {" + std::to_string(d.id) + ", " + hex(d.style) + ", " + hex(d.exStyle) + ", " +
                    std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + std::to_string(d.cx) + ", " +
                    std::to_string(d.cy) + ", " + optionalText(d.caption) + ", " + optionalText(d.fontName) + ", " +
                    std::to_string(d.pointSize) + ", " +
                    (d.controls.empty() ? "nullptr" : "dialog" + std::to_string(d.id)) + ", " +
                    std::to_string(d.controls.size()) + "},\n";
        out_ += "};\n\n";
        return "dialogs";
    }

    // `kind` supplies every name: "bitmap" with id 101 gives the array bitmap101, listed in
    // bitmaps[].
    std::string emitPictures(const std::vector<Picture>& pics, const std::string& kind, bool compact) {
        if (pics.empty()) return "nullptr";
        std::vector<size_t> sizes;
        for (const Picture& p : pics) {
            const std::vector<unsigned char> bytes = compact ? compactBitmap(p.bytes) : p.bytes;
            // The size of what is embedded, which can be less than p.bytes.size() after
            // compaction; the table below must give this one.
            sizes.push_back(bytes.size());
            out_ += "// " + p.fileName + "\nconst unsigned char " + kind + std::to_string(p.id) + "[] = {";
            if (bytes.empty()) out_ += "0"; // never empty in C++; its size says 0
            for (size_t i = 0; i < bytes.size(); ++i) {
                // Breaks the line before bytes 0, 24, 48 and so on.
                if (i % 24 == 0) out_ += "\n   ";
                out_ += " " + std::to_string(bytes[i]) + ",";
            }
            out_ += "\n};\n";
        }
        out_ += "const BlobDef " + kind + "s[] = {\n";
        for (size_t i = 0; i < pics.size(); ++i)
            out_ += "    {" + std::to_string(pics[i].id) + ", " + kind + std::to_string(pics[i].id) + ", " +
                    std::to_string(sizes[i]) + "},\n";
        out_ += "};\n\n";
        return kind + "s";
    }

    const Script& s_;
    const EmitOptions& o_;
    std::string& out_;
};

} // namespace

// `error` is written only when the result is false.
bool emitCpp(const Script& script, const EmitOptions& options, std::string& out, std::string& error) {
    out.clear();
    return Emitter(script, options, out).run(error);
}

} // namespace kavro::rc
