// ACCELERATORS: entries "key", command [, VIRTKEY|ASCII] [, NOINVERT, SHIFT, CONTROL, ALT].
#include "parser_base.h"

namespace kavro::rc {

namespace {

struct AccelOption {
    const char* keyword;
    const char* flag; // null for ASCII
};

// Flags are kept by name, as their values come from p.symbol when an entry uses them.
constexpr AccelOption kAccelOptions[] = {
    {"VIRTKEY", "FVIRTKEY"}, {"ASCII", nullptr},      {"NOINVERT", "FNOINVERT"},
    {"SHIFT", "FSHIFT"},     {"CONTROL", "FCONTROL"}, {"ALT", "FALT"},
};

// The key of a quoted event: one character, or ^X for the control character Ctrl+X types.
uint16_t quotedKey(const Token& t, bool virtKey) {
    const std::string& s = t.text;
    // ^C gives 'C' - '@' = 67 - 64 = 3, and ^c the same after the raise to a capital. The range
    // '@' to '_' yields 0 to 31. A lone ^ has size 1 and stays a plain character.
    if (s.size() == 2 && s[0] == '^') {
        if (virtKey) fail(t.pos, "a plain key with VIRTKEY expected; \"^X\" names a character, not a virtual key");
        unsigned char c = static_cast<unsigned char>(s[1]);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c < '@' || c > '_') fail(t.pos, "a letter after '^' expected, found \"" + s + "\"");
        return static_cast<uint16_t>(c - '@');
    }
    // The size counts bytes, so a character that UTF-8 writes in two bytes is rejected, as is an
    // empty string.
    if (s.size() != 1) fail(t.pos, "one character in quotes (or \"^X\") expected, found \"" + s + "\"");
    // Unsigned first, so a byte above 0x7F widens to 128..255 and not to 0xFF80 or more.
    unsigned char c = static_cast<unsigned char>(s[0]);
    // Virtual keys of letters are their capitals; a small letter would name another key.
    if (virtKey && c >= 'a' && c <= 'z') fail(t.pos, "a capital letter with VIRTKEY expected, found \"" + s + "\"");
    return c;
}

Accelerator entry(ParserBase& p) {
    // Held back until the options are read, since VIRTKEY comes after the key and decides how it
    // is checked.
    const Token event = p.peek();
    int64_t numericKey = 0;
    if (event.kind == TokenKind::String) p.cursor().next();
    else numericKey = p.number("a key in quotes or a key code", 0, 0xFFFF);
    p.comma("the command id");
    Accelerator a;
    a.cmd = static_cast<uint16_t>(p.number("a command id", 0, 0xFFFF));

    bool virtKey = false, ascii = false;
    uint8_t modifiers = 0;
    for (;;) {
        // The comma before an option may be left out, but a comma with no option after it is an
        // error.
        bool afterComma = p.acceptComma();
        const AccelOption* found = nullptr;
        for (const AccelOption& o : kAccelOptions)
            if (p.cursor().peekKeyword(o.keyword)) found = &o;
        if (!found) {
            if (afterComma)
                p.cursor().failHere("an accelerator option (VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL, ALT)");
            break;
        }
        const Token& option = p.cursor().next();
        if (!found->flag) {
            ascii = true;
        } else if (std::string(found->flag) == "FVIRTKEY") {
            virtKey = true;
        } else {
            uint8_t bit = static_cast<uint8_t>(p.symbol(found->flag));
            a.flags |= bit;
            // NOINVERT is left out of the modifiers, so it may stand without VIRTKEY.
            if (std::string(found->flag) != "FNOINVERT") modifiers |= bit;
        }
        if (virtKey && ascii) fail(option.pos, "either VIRTKEY or ASCII expected, not both");
    }
    // Tested after the loop, because SHIFT may come before VIRTKEY.
    if (modifiers && !virtKey)
        fail(event.pos, "VIRTKEY expected with SHIFT, CONTROL or ALT (they apply to virtual keys only)");
    if (virtKey) a.flags |= static_cast<uint8_t>(p.symbol("FVIRTKEY"));
    a.key = event.kind == TokenKind::String ? quotedKey(event, virtKey) : static_cast<uint16_t>(numericKey);
    return a;
}

} // namespace

void parseAccelerators(ParserBase& p, uint16_t id, Script& script) {
    AcceleratorTable table;
    table.id = id;
    table.language = p.language;
    p.skipMemoryOptions();
    for (;;) {
        if (p.cursor().acceptKeyword("LANGUAGE")) {
            table.language = p.languageStatement();
        } else if (p.cursor().acceptKeyword("CHARACTERISTICS") || p.cursor().acceptKeyword("VERSION")) {
            // Read to check it and move on; the value is dropped.
            p.number("a number", INT32_MIN, UINT32_MAX);
        } else {
            break;
        }
    }
    p.begin("the accelerator table");
    while (!p.acceptEnd()) {
        // Without this test the end of the file would be reported as a missing key instead of a
        // missing END.
        if (p.peek().kind == TokenKind::End) p.cursor().failHere("END of the accelerator table");
        table.entries.push_back(entry(p));
    }
    script.accelerators.push_back(std::move(table));
}

} // namespace kavro::rc
