// The real script through windres, the resource compiler of the Windows build, read back
// from its .res output: both builds must get the same menu, keys, dialogs and pictures.
// Runs where the MinGW windres is installed (set KAVRO_WINDRES to choose another).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "api/windows_api.h"
#include "rc_test_support.h"
#include "support/temp_folder.h"

namespace kavro::rc {
namespace {

namespace fs = std::filesystem;

// KAVRO_WINDRES is taken as given, with no check that it can be run; otherwise the first
// executable match in PATH order wins. An empty result means none was found, and the test is then
// skipped.
std::string findWindres() {
    if (const char* chosen = std::getenv("KAVRO_WINDRES")) return chosen;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        fs::path candidate = fs::path(dir) / "i686-w64-mingw32-windres";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// ---- A reader of the .res format, just enough for the resource kinds of the script.
class ResReader {
public:
    explicit ResReader(std::vector<unsigned char> bytes) : b_(std::move(bytes)) {}

    struct Resource {
        uint16_t type = 0, name = 0, language = 0;
        std::vector<unsigned char> data;
    };

    // Each entry is a header followed by its data. Both sizes lead the header, so the walk can
    // step to the next entry without understanding the contents. It ends when fewer than the 8
    // bytes of those two fields remain, and an empty file gives an empty list.
    std::vector<Resource> resources() const {
        std::vector<Resource> out;
        size_t pos = 0;
        while (pos + 8 <= b_.size()) {
            uint32_t dataSize = le32(pos), headerSize = le32(pos + 4);
            size_t p = pos + 8;
            Resource r;
            r.type = nameOrdinal(p);
            r.name = nameOrdinal(p);
            // Type and name may end on an odd word, and the fixed fields after them start on a
            // 4-byte boundary.
            p = (p + 3) & ~size_t(3);
            p += 4 + 2; // data version, memory flags
            r.language = le16(p);
            // The data is found from the header's own size, not from p, so the header fields after
            // the language can stay unread.
            size_t start = pos + headerSize;
            r.data.assign(b_.begin() + long(start), b_.begin() + long(start + dataSize));
            // A 32-bit .res file opens with an empty entry of type 0, which is dropped here. A
            // type given by name also reads as 0 and goes the same way.
            if (r.type) out.push_back(std::move(r));
            // Entries are padded to 4 bytes: data that ends at 37 puts the next header at 40.
            pos = (start + dataSize + 3) & ~size_t(3);
        }
        return out;
    }

private:
    // The result is unsigned 32-bit so that le32 can shift the upper half by 16 without
    // overflowing a signed int.
    uint32_t le16(size_t at) const { return b_[at] | (b_[at + 1] << 8); }
    uint32_t le32(size_t at) const { return le16(at) | (le16(at + 2) << 16); }
    // Moves p past the field it reads, so the type must be read before the name. An ordinal is
    // 0xFFFF and then the number; anything else is a string ending in a zero word, which gives 0.
    uint16_t nameOrdinal(size_t& p) const {
        if (le16(p) == 0xFFFF) {
            uint16_t v = uint16_t(le16(p + 2));
            p += 4;
            return v;
        }
        while (le16(p) != 0) p += 2; // a named resource: none in our script
        p += 2;
        return 0;
    }
    std::vector<unsigned char> b_;
};

// Reads the little-endian fields and UTF-16 strings of one resource's data.
class DataReader {
public:
    explicit DataReader(const std::vector<unsigned char>& d) : d_(d) {}
    uint16_t u16() {
        // The checked at() throws when the data is too short, so a truncated resource fails the
        // test instead of reading beyond the vector.
        uint16_t v = uint16_t(d_.at(p_) | (d_.at(p_ + 1) << 8));
        p_ += 2;
        return v;
    }
    uint32_t u32() { return u16() | (uint32_t(u16()) << 16); }
    int16_t s16() { return static_cast<int16_t>(u16()); }
    std::string sz() {
        std::string s;
        // Keeps the low byte of each UTF-16 unit, which is the whole character for ASCII text.
        for (uint16_t c = u16(); c != 0; c = u16()) s += static_cast<char>(c);
        return s;
    }
    // A string, or 0xFFFF and an ordinal (returned as "#n").
    std::string szOrOrdinal() {
        if (peek16() == 0xFFFF) {
            u16();
            return "#" + std::to_string(u16());
        }
        return sz();
    }
    // Alignment counts from the start of the resource's data: position 30 moves to 32, and 32
    // stays.
    void align4() { p_ = (p_ + 3) & ~size_t(3); }
    bool atEnd() const { return p_ >= d_.size(); }

private:
    uint16_t peek16() const { return uint16_t(d_.at(p_) | (d_.at(p_ + 1) << 8)); }
    // A reference, so the resource's bytes must outlive the reader.
    const std::vector<unsigned char>& d_;
    size_t p_ = 0;
};

constexpr uint16_t kMenuEnd = 0x80;

// Reads one level of the menu and leaves the reader just after it. A popup's children follow its
// text directly, so the recursive call takes them from the same reader before the next sibling is
// read.
void expectSameMenuItems(DataReader& r, const std::vector<MenuItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& want = items[i];
        SCOPED_TRACE(want.text.value_or("separator"));
        uint16_t flags = r.u16();
        // The template stores no item count; the end flag marks the last item of each level. It is
        // checked and then cleared, since the script's own flags do not carry it.
        EXPECT_EQ((flags & kMenuEnd) != 0, i + 1 == items.size());
        flags &= uint16_t(~kMenuEnd);
        // A popup has no id word in the template, so its text comes straight after the flags.
        if (flags & MF_POPUP) {
            EXPECT_EQ(flags, want.flags);
            EXPECT_EQ(r.sz(), want.text.value_or(""));
            expectSameMenuItems(r, want.items);
            continue;
        }
        uint16_t id = r.u16();
        std::string text = r.sz();
        if (!want.text) { // a separator is an empty item, whether or not MF_SEPARATOR is kept
            EXPECT_EQ(flags & ~uint16_t(MF_SEPARATOR), 0);
            EXPECT_EQ(id, 0);
            EXPECT_EQ(text, "");
        } else {
            EXPECT_EQ(flags, want.flags);
            EXPECT_EQ(id, want.id);
            EXPECT_EQ(text, *want.text);
        }
    }
}

// Dialog templates store the standard window classes as ordinals: "#128" becomes "BUTTON". Any
// other value comes back unchanged, so an ordinal missing from the map shows up as a mismatch.
std::string className(const std::string& szOrOrdinal) {
    static const std::map<std::string, std::string> atoms = {{"#128", "BUTTON"}, {"#129", "EDIT"}, {"#130", "STATIC"}};
    auto it = atoms.find(szOrOrdinal);
    return it != atoms.end() ? it->second : szOrOrdinal;
}

// The fields are read in the order the template stores them, and every read moves the reader, so
// none can be left out or moved even where its value is of no interest.
void expectSameDialog(const std::vector<unsigned char>& data, const Dialog& want) {
    DataReader r(data);
    EXPECT_EQ(r.u32(), want.style);
    EXPECT_EQ(r.u32(), want.exStyle);
    uint16_t count = r.u16();
    EXPECT_EQ(r.s16(), want.x);
    EXPECT_EQ(r.s16(), want.y);
    EXPECT_EQ(r.s16(), want.cx);
    EXPECT_EQ(r.s16(), want.cy);
    EXPECT_EQ(r.szOrOrdinal(), ""); // no menu
    EXPECT_EQ(r.szOrOrdinal(), ""); // the dialog class
    EXPECT_EQ(r.sz(), want.caption.value_or(""));
    // A template holds the point size and face name only when its style has DS_SETFONT; these two
    // reads count on that.
    EXPECT_EQ(r.u16(), want.pointSize);
    EXPECT_EQ(r.sz(), want.fontName.value_or(""));
    ASSERT_EQ(count, want.controls.size());
    for (const Control& c : want.controls) {
        SCOPED_TRACE(c.text.value_or("#" + std::to_string(c.textId)));
        // Each control starts on a 4-byte boundary, while the strings before it can end on any
        // word.
        r.align4();
        EXPECT_EQ(r.u32(), c.style);
        EXPECT_EQ(r.u32(), c.exStyle);
        EXPECT_EQ(r.s16(), c.x);
        EXPECT_EQ(r.s16(), c.y);
        EXPECT_EQ(r.s16(), c.cx);
        EXPECT_EQ(r.s16(), c.cy);
        // The template keeps 16 bits of the id, so an id of -1 is compared as 65535.
        EXPECT_EQ(r.u16(), uint16_t(c.id));
        EXPECT_EQ(className(r.szOrOrdinal()), c.className);
        // A control without text names a resource by number, so a textId of 5 is expected as "#5".
        EXPECT_EQ(r.szOrOrdinal(), c.text ? *c.text : "#" + std::to_string(c.textId));
        uint16_t extra = r.u16();
        for (uint16_t k = 0; k < extra; ++k) r.u16();
        EXPECT_EQ(extra, 0);
    }
}

TEST(WindowsBuildCompiler, ReadsTheRealScriptAsOurCompilerDoes) {
    std::string windres = findWindres();
    if (windres.empty()) GTEST_SKIP() << "no i686-w64-mingw32-windres on this machine";

    // The pictures the build's art generator drew, which both compilers embed.
    const std::string art = std::string(KAVRO_BINARY_DIR) + "/resources/art";
    support::TempFolder folder("kavro-windres");
    fs::path dir = folder.path();
    fs::path res = dir / "kavro.res", log = dir / "windres.log";
    // Paths are quoted for the shell in case they hold spaces, and both output streams go to the
    // log, which is printed if windres fails.
    std::string command = "'" + windres + "' -I '" + art + "' '" + testing::realScript() + "' -O res -o '" +
                          res.string() + "' > '" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream logFile(log);
    std::stringstream logText;
    logText << logFile.rdbuf();
    ASSERT_EQ(status, 0) << logText.str();

    CompileOptions options = testing::symbolOptions();
    options.includeDirs.push_back(art);
    CompileResult ours = compileScript(testing::realScript(), options);
    ASSERT_TRUE(ours.ok) << ours.error;

    std::ifstream in(res, std::ios::binary);
    ResReader reader(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
    // Ids are unique only within a type, so the key needs both: a menu and a dialog may share a
    // number.
    std::map<std::pair<uint16_t, uint16_t>, ResReader::Resource> byTypeAndName;
    for (auto& r : reader.resources()) {
        // 1033 is US English, 0x0409.
        EXPECT_EQ(r.language, 1033) << "type " << r.type << " name " << r.name;
        byTypeAndName[{r.type, r.name}] = r;
    }
    // The pointers returned stay valid because the map is not changed after this point.
    auto find = [&](uint16_t type, uint16_t name) -> const ResReader::Resource* {
        auto it = byTypeAndName.find({type, name});
        return it == byTypeAndName.end() ? nullptr : &it->second;
    };
    constexpr uint16_t kBitmap = 2, kIcon = 3, kMenu = 4, kDialog = 5, kAccel = 9, kGroupIcon = 14;

    for (const Menu& m : ours.script.menus) {
        const auto* r = find(kMenu, m.id);
        ASSERT_NE(r, nullptr) << "menu " << m.id;
        DataReader data(r->data);
        EXPECT_EQ(data.u32(), 0u); // version and header size of a plain menu template
        expectSameMenuItems(data, m.items);
        // Bytes left over would be items that windres has and our compiler missed.
        EXPECT_TRUE(data.atEnd());
    }
    for (const AcceleratorTable& a : ours.script.accelerators) {
        const auto* r = find(kAccel, a.id);
        ASSERT_NE(r, nullptr) << "accelerators " << a.id;
        // An entry takes 8 bytes: flags, key, command and a padding word. The exact size rules out
        // extra entries as well as missing ones.
        ASSERT_EQ(r->data.size(), a.entries.size() * 8);
        DataReader data(r->data);
        for (const Accelerator& e : a.entries) {
            // The mask drops 0x80, which marks the last entry of the table and is not part of the
            // script's flags.
            EXPECT_EQ(data.u16() & 0x7F, e.flags);
            EXPECT_EQ(data.u16(), e.key);
            EXPECT_EQ(data.u16(), e.cmd);
            data.u16();
        }
    }
    for (const Dialog& d : ours.script.dialogs) {
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        const auto* r = find(kDialog, d.id);
        ASSERT_NE(r, nullptr);
        expectSameDialog(r->data, d);
    }
    for (const Picture& p : ours.script.bitmaps) {
        const auto* r = find(kBitmap, p.id);
        ASSERT_NE(r, nullptr) << "bitmap " << p.id;
        // windres keeps the bitmap without its 14-byte file header.
        EXPECT_TRUE(r->data == std::vector<unsigned char>(p.bytes.begin() + 14, p.bytes.end())) << "bitmap " << p.id;
    }
    ASSERT_EQ(ours.script.icons.size(), 1u);
    // An icon is stored as a group, which lists its images, and a separate resource for each
    // image; the last word of a group entry is the number of that image.
    const auto* group = find(kGroupIcon, ours.script.icons[0].id);
    ASSERT_NE(group, nullptr);
    DataReader g(group->data);
    g.u16();
    g.u16();
    ASSERT_EQ(g.u16(), 1);                        // one image
    for (int skip = 0; skip < 6; ++skip) g.u16(); // size, colours, planes, bit count, bytes
    const auto* image = find(kIcon, g.u16());
    ASSERT_NE(image, nullptr);
    const std::vector<unsigned char>& ico = ours.script.icons[0].bytes;
    // The .ico header takes 6 bytes, and the image offset is 12 bytes into the first entry, hence
    // bytes 18 to 21. With a single image, everything from that offset to the end of the file is
    // the picture.
    uint32_t offset = ico[18] | (ico[19] << 8) | (ico[20] << 16) | (uint32_t(ico[21]) << 24);
    EXPECT_TRUE(image->data == std::vector<unsigned char>(ico.begin() + offset, ico.end()));

    fs::remove_all(dir);
}

} // namespace
} // namespace kavro::rc
