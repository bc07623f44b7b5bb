/*
 * Locates a picture named by a script, reads it whole into the Picture and checks its headers
 * against the kind the statement asked for. The check functions return null when satisfied,
 * otherwise a phrase for what was expected, which becomes part of the failure message. They test
 * the length before reading the fields it covers, because the byte readers do no bounds checks of
 * their own.
 */
#include "pictures.h"

#include <filesystem>

#include "preprocessor.h"

namespace kavro::rc {

namespace fs = std::filesystem;

namespace {

// The caller must ensure that at + 1 lies inside b.
uint32_t le16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(const std::vector<unsigned char>& b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// The headers only: the layer's decoders check the pixels when they load them.
const char* bitmapProblem(const std::vector<unsigned char>& b) {
    // 26 bytes are the 14-byte file header plus the smallest info header of 12, so the reads at 10
    // and 14 below stay in range.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return "a BMP file (starting with 'BM')";
    uint32_t infoSize = le32(b, 14);
    if (infoSize != 12 && infoSize < 40) return "a BMP file with a known header";
    // Offset 10 holds the start of the pixels; only that start is checked here, not the length of
    // the pixel data.
    if (le32(b, 10) >= b.size()) return "a BMP file whose pixels lie inside it";
    return nullptr;
}

const char* iconProblem(const std::vector<unsigned char>& b) {
    if (b.size() < 6 || le16(b, 0) != 0 || le16(b, 2) != 1) return "an ICO file";
    uint32_t count = le16(b, 4);
    if (count == 0) return "an ICO file with at least one image";
    // The whole directory must be present before the loop reads its 16-byte entries.
    if (b.size() < 6 + 16 * size_t(count)) return "an ICO file with its whole directory";
    for (uint32_t i = 0; i < count; ++i) {
        size_t entry = 6 + 16 * size_t(i);
        // Held in 64 bits so that the sum cannot wrap: offset 0xFFFFFFFF with size 2 would become
        // 1 in 32 bits and pass the test.
        uint64_t size = le32(b, entry + 8), offset = le32(b, entry + 12);
        if (offset + size > b.size()) return "an ICO file whose images lie inside it";
    }
    return nullptr;
}

} // namespace

// Relative names are tried beside the script first, then in `dirs` in order; an absolute name is
// tried as it stands. The first regular file decides: if it is unreadable or of the wrong kind,
// that is a failure, and later candidates are not tried.
void loadPicture(Picture& pic, PictureKind kind, const std::string& scriptPath, const std::vector<std::string>& dirs) {
    std::vector<fs::path> candidates;
    fs::path name(pic.fileName);
    if (name.is_absolute()) {
        candidates.push_back(name);
    } else {
        candidates.push_back(fs::path(scriptPath).parent_path() / name);
        for (const std::string& d : dirs) candidates.push_back(fs::path(d) / name);
    }
    std::error_code ec;
    for (const fs::path& c : candidates) {
        // The error_code form makes an inaccessible candidate count as absent instead of throwing.
        if (!fs::is_regular_file(c, ec)) continue;
        auto bytes = readWholeFile(c.string());
        if (!bytes) fail(pic.pos, "a readable file expected, cannot read '" + c.string() + "'");
        // Set before the check, since the message for a bad file quotes it.
        pic.path = c.string();
        pic.bytes.assign(bytes->begin(), bytes->end());
        const char* problem = kind == PictureKind::Bitmap ? bitmapProblem(pic.bytes) : iconProblem(pic.bytes);
        if (problem) fail(pic.pos, std::string(problem) + " expected in '" + pic.path + "'");
        return;
    }
    std::string looked;
    for (const fs::path& c : candidates) looked += (looked.empty() ? "" : ", ") + c.parent_path().string();
    fail(pic.pos, "an existing picture file expected, cannot find '" + pic.fileName + "' (looked in " + looked + ")");
}

} // namespace kavro::rc
