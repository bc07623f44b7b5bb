/*
 * Resolves a font family and weight to a file path and face index through fontconfig. A named
 * family goes through find, which lists the family's faces in a private configuration, or in the
 * system's when the private one is unavailable, and scores them itself. A generic family goes
 * through matched, which lets fontconfig's substitution rules pick. Both configurations are loaded
 * on first use and belong to the object until its destructor. Results of find are remembered,
 * those of anyOf are not.
 */
#include "font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <tuple>

namespace kavro::fontbake {

namespace {

// The font directories and caches of fontconfig's standard configuration, without its
// rules.
constexpr const char* kStandardDirectories = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>)";

// A variable that is set but empty counts as unset, so it does not turn the private configuration
// off.
bool environmentConfiguresFontconfig() {
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// FcPatternGetInteger leaves value untouched when the pattern holds no such integer, so the
// fallback survives and its result code need not be looked at.
int integerOf(FcPattern* font, const char* object, int otherwise) {
    int value = otherwise;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

} // namespace

// The private configuration is released before FcFini tears down the library's own state. FcFini
// is skipped when no lookup ever reached fontconfig.
FontFiles::~FontFiles() {
    if (directories_) FcConfigDestroy(directories_);
    if (directoriesTried_ || systemTried_) FcFini();
}

FcConfig* FontFiles::directories() {
    if (directoriesTried_) return directories_;
    // Set before the attempt, so that a failure is remembered too: later calls return the null
    // directories_ instead of loading again, and find falls back to system().
    directoriesTried_ = true;
    if (environmentConfiguresFontconfig()) return nullptr;
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kStandardDirectories), FcTrue) &&
        FcConfigBuildFonts(config)) {
        directories_ = config;
    } else {
        FcConfigDestroy(config);
    }
    return directories_;
}

FcConfig* FontFiles::system() {
    if (!systemTried_) {
        systemTried_ = true;
        systemReady_ = FcInit() == FcTrue;
    }
    return systemReady_ ? FcConfigGetCurrent() : nullptr;
}

std::optional<FontFile> FontFiles::find(std::string_view family, bool bold) {
    auto key = std::make_pair(std::string(family), bold);
    auto it = found_.find(key);
    if (it != found_.end()) return it->second;
    FcConfig* config = directories();
    if (!config) config = system();
    std::optional<FontFile> file = config ? listed(config, key.first, bold) : std::nullopt;
    // An empty result is stored as well, so a missing family is searched for only once. key may be
    // moved from only here, after listed has read key.first.
    found_.emplace(std::move(key), file);
    return file;
}

std::optional<FontFile> FontFiles::anyOf(std::string_view generic, bool bold) {
    return matched(std::string(generic), bold);
}

// The upright scalable face of the family nearest the weight: as fontconfig's own match
// would choose among the family's faces, the nearest width to normal next and then the
// newest version of a face installed twice.
std::optional<FontFile> FontFiles::listed(FcConfig* config, const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_WEIGHT, FC_WIDTH, FC_FONTVERSION, nullptr);
    FcFontSet* fonts = nullptr;
    if (pattern && objects) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        fonts = FcFontList(config, pattern, objects);
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    if (!fonts) return std::nullopt;

    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    FcPattern* best = nullptr;
    std::tuple<int, int, int> bestScore;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* path = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
        // Tuples compare left to right and the lowest wins: distance in weight, then in width,
        // then the negated version, so that a newer one scores lower. With bold (200) wanted, a
        // demibold face (180) scores 20 and beats a regular one (80) at 120, whatever their
        // widths. On a full tie the face listed first stays.
        auto score = std::make_tuple(std::abs(integerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - weight),
                                     std::abs(integerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL),
                                     -integerOf(font, FC_FONTVERSION, 0));
        if (!best || score < bestScore) {
            best = font;
            bestScore = score;
        }
    }
    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    if (best && FcPatternGetString(best, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(best, FC_FAMILY, 0, &name) == FcResultMatch)
        file = FontFile{reinterpret_cast<const char*>(path), integerOf(best, FC_INDEX, 0),
                        reinterpret_cast<const char*>(name)};
    // path and name point into the font set, so they must have been copied into the FontFile's
    // strings before this.
    FcFontSetDestroy(fonts);
    return file;
}

// What the system's rules make of a generic family.
std::optional<FontFile> FontFiles::matched(const std::string& generic, bool bold) {
    // Called for its loading as well as its answer: the null configuration passed below means the
    // current one, which must be ready by then.
    if (!system()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;

    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    FcBool scalable = FcFalse;
    // Asking for a scalable face is only a preference in matching, so the answer may still be a
    // bitmap font; that counts as nothing found.
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
        file = FontFile{reinterpret_cast<const char*>(path), integerOf(found, FC_INDEX, 0),
                        reinterpret_cast<const char*>(family)};
    FcPatternDestroy(found);
    return file;
}

} // namespace kavro::fontbake
