#include "gdi/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_DRIVER_H

#include <strings.h>

namespace kavro::platform::gdi {

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_ = library;
    // The classic interpreter applies a font's hinting across as well as down, which keeps
    // small text sharp; the newer one hints only vertically and blurs stems at 10 pixels.
    if (library_) {
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(library_, "truetype", "interpreter-version", &version);
    }
    fontconfigReady_ = FcInit() == FcTrue;
}

FontLibrary::~FontLibrary() {
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
    // Gives back fontconfig's caches too, so a leak check at exit sees nothing of ours.
    if (fontconfigReady_) FcFini();
}

std::optional<FontFile> FontLibrary::find(std::string_view family, bool bold) {
    return match(family, bold, true);
}

std::optional<FontFile> FontLibrary::anyOf(std::string_view generic, bool bold) {
    return match(generic, bold, false);
}

std::optional<FontFile> FontLibrary::match(std::string_view family, bool bold, bool exact) {
    if (!fontconfigReady_) return std::nullopt;
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;

    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    FcChar8* foundFamily = nullptr;
    int index = 0;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        bool sameFamily = false;
        // A file may carry several family names ("DejaVu Sans" and "DejaVu Sans Condensed").
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &foundFamily) == FcResultMatch; ++i)
            if (strcasecmp(reinterpret_cast<const char*>(foundFamily), name.c_str()) == 0) sameFamily = true;
        FcPatternGetString(found, FC_FAMILY, 0, &foundFamily);
        if (sameFamily || !exact)
            file = FontFile{reinterpret_cast<const char*>(path), index, reinterpret_cast<const char*>(foundFamily)};
    }
    FcPatternDestroy(found);
    return file;
}

FontFace& FontLibrary::open(const FontFile& file, int pixelSize) {
    auto key = std::make_tuple(file.path, file.index, pixelSize);
    auto it = faces_.find(key);
    if (it == faces_.end())
        it = faces_.emplace(key, std::make_unique<FontFace>(library_, file.path, file.index, pixelSize)).first;
    return *it->second;
}

FontFace& FontLibrary::missing(int pixelSize) {
    return open(FontFile{"", 0, ""}, pixelSize);
}

} // namespace kavro::platform::gdi
