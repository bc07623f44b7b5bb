// Where fonts come from: fontconfig finds the files, FreeType opens them, and every
// (file, pixel size) is opened once for the whole run.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "gdi/font_face.h"

namespace kavro::platform::gdi {

struct FontFile {
    std::string path;
    int index = 0;
    std::string family; // as the file names itself
};

class FontLibrary {
public:
    static FontLibrary& instance();

    // The installed file of exactly this family, or nothing when fontconfig would
    // substitute another one.
    std::optional<FontFile> find(std::string_view family, bool bold);
    // Whatever fontconfig offers for a generic family ("sans-serif"); nothing only on a
    // machine without any font.
    std::optional<FontFile> anyOf(std::string_view generic, bool bold);

    FontFace& open(const FontFile& file, int pixelSize);
    // A face that draws nothing, for a machine without fonts.
    FontFace& missing(int pixelSize);

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    std::optional<FontFile> match(std::string_view family, bool bold, bool exact);

    FT_LibraryRec_* library_ = nullptr;
    bool fontconfigReady_ = false;
    // Declared after the library handle, so faces close before it does.
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces_;
};

} // namespace kavro::platform::gdi
