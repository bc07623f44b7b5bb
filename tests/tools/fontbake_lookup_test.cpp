// The font renderer finds a named face among the fonts of the standard directories without
// the system's rules; it must find the very file fontconfig itself chooses with all of them.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

#include "tools/fontbake/font_files.h"

using kavro::fontbake::FontFiles;

namespace {

// Fontconfig's own choice through the system's whole configuration, kept only when the
// face is of exactly that family: what the lookup must agree with.
std::optional<std::string> systemChoice(const char* family, bool bold) {
    if (FcInit() != FcTrue) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    std::optional<std::string> file;
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    bool same = false;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        same = same || FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0;
    if (same && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(found);
    return file;
}

TEST(FontLookup, NamedFacesAreTheFilesFontconfigChooses) {
    FontFiles files;
    // Every family the renderer asks for by name, and one that no machine here has.
    const char* const families[] = {"Liberation Sans", "Arimo",           "DejaVu Sans Condensed",
                                    "DejaVu Sans",     "Liberation Mono", "DejaVu Sans Mono",
                                    "MS Sans Serif"};
    int found = 0;
    for (const char* family : families) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::string(family) + (bold ? " bold" : " regular"));
            auto ours = files.find(family, bold);
            auto theirs = systemChoice(family, bold);
            ASSERT_EQ(ours.has_value(), theirs.has_value());
            if (!ours) continue;
            EXPECT_EQ(ours->path, *theirs);
            ++found;
        }
    }
    // DejaVu Sans is on every machine the program is built on: the check saw real files.
    EXPECT_GE(found, 2);
}

TEST(FontLookup, AGenericFamilyComesFromTheSystemsRules) {
    FontFiles files;
    auto face = files.anyOf("sans-serif", false);
    ASSERT_TRUE(face.has_value());
    EXPECT_FALSE(face->family.empty());
}

} // namespace
