// Where fonts come from: fontconfig finds the files, FreeType opens them, and every
// (file, pixel size) is opened once for the whole run.
//
// A face of a named family is looked up among the fonts of the standard font directories
// as fontconfig's caches list them; the system's whole configuration (dozens of files of
// substitution rules, which took most of the program's start-up to read) is loaded only
// for a generic family such as "sans-serif", which only its rules can resolve, or when
// the environment points fontconfig at a configuration of its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "gdi/font_face.h"

struct FT_LibraryRec_;

struct _FcConfig;
typedef struct _FcConfig FcConfig;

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
    // The fonts of the standard directories (null when they cannot be read), and the
    // system's configuration (null when fontconfig cannot start), each loaded once.
    FcConfig* directories();
    FcConfig* system();
    std::optional<FontFile> listed(FcConfig* config, const std::string& family, bool bold);
    std::optional<FontFile> matched(const std::string& generic, bool bold);

    FT_LibraryRec_* library_ = nullptr;
    // Each font file opened once, for all its sizes (null when it cannot be opened).
    std::map<std::pair<std::string, int>, FT_FaceRec_*> files_;
    FcConfig* directories_ = nullptr;
    bool directoriesTried_ = false;
    bool systemTried_ = false;
    bool systemReady_ = false;
    std::map<std::pair<std::string, bool>, std::optional<FontFile>> found_;
    // Declared after the library handle, so faces close before it does.
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces_;
};

} // namespace kavro::platform::gdi
