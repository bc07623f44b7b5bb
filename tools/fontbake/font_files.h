// Where the outline fonts come from on the build machine: fontconfig finds the files.
//
// A face of a named family is looked up among the fonts of the standard font directories
// as fontconfig's caches list them, without the system's substitution rules, so that a
// family that is not installed is reported missing rather than silently replaced; the
// system's whole configuration is loaded only for a generic family such as "sans-serif",
// which only its rules can resolve, or when the environment points fontconfig at a
// configuration of its own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct _FcConfig;
typedef struct _FcConfig FcConfig;

namespace kavro::fontbake {

struct FontFile {
    std::string path;
    int index = 0;
    std::string family; // as the file names itself
};

class FontFiles {
public:
    FontFiles() = default;
    ~FontFiles();
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;

    // The installed file of exactly this family, or nothing when fontconfig would
    // substitute another one.
    std::optional<FontFile> find(std::string_view family, bool bold);
    // Whatever fontconfig offers for a generic family ("sans-serif"); nothing only on a
    // machine without any font.
    std::optional<FontFile> anyOf(std::string_view generic, bool bold);

private:
    // The fonts of the standard directories (null when they cannot be read), and the
    // system's configuration (null when fontconfig cannot start), each loaded once.
    FcConfig* directories();
    FcConfig* system();
    std::optional<FontFile> listed(FcConfig* config, const std::string& family, bool bold);
    std::optional<FontFile> matched(const std::string& generic, bool bold);

    FcConfig* directories_ = nullptr;
    bool directoriesTried_ = false;
    bool systemTried_ = false;
    bool systemReady_ = false;
    std::map<std::pair<std::string, bool>, std::optional<FontFile>> found_;
};

} // namespace kavro::fontbake
