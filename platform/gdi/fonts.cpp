#include "gdi/fonts.h"

#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "gdi/font_library.h"
#include "gdi/gdi_internal.h"
#include "gdi/objects.h"

namespace kavro::platform::gdi {

namespace {

// A face we know, and its pixel size per point: measured so that the dialog templates'
// texts fit their controls (Liberation Sans is metric-compatible with Arial, which runs
// a little wider than the face the templates were laid out with).
struct KnownFace {
    const char* family;
    double pixelsPerPoint;
};

constexpr KnownFace kDialogFaces[] = {
    {"Liberation Sans", 1.25},
    {"Arimo", 1.25},
    {"DejaVu Sans Condensed", 1.125},
    {"DejaVu Sans", 1.125},
};
// The system font: a classic bold look, a line of at most 16 pixels.
constexpr KnownFace kSystemFaces[] = {
    {"Liberation Sans", 12},
    {"Arimo", 12},
    {"DejaVu Sans", 11},
};
constexpr KnownFace kFixedFaces[] = {
    {"Liberation Mono", 12},
    {"DejaVu Sans Mono", 12},
};

// For a face we have not measured: the largest size whose average letter and line fit
// the limits, down to a few pixels under the nominal size.
FontFace& fitted(const FontFile& file, int nominal, double maxAverage, int maxHeight) {
    FontLibrary& library = FontLibrary::instance();
    for (int px = nominal; px > nominal - 4 && px > 6; --px) {
        FontFace& face = library.open(file, px);
        if (face.averageLetterWidth() <= maxAverage && face.height() <= maxHeight) return face;
    }
    return library.open(file, std::max(6, nominal - 4));
}

FontFace& choose(std::span<const KnownFace> known, double scale, bool bold, const char* generic, int nominal,
                 double maxAverage, int maxHeight) {
    FontLibrary& library = FontLibrary::instance();
    for (const KnownFace& k : known)
        if (auto file = library.find(k.family, bold))
            return library.open(*file, static_cast<int>(std::lround(k.pixelsPerPoint * scale)));
    if (auto file = library.anyOf(generic, bold)) return fitted(*file, nominal, maxAverage, maxHeight);
    return library.missing(nominal);
}

} // namespace

FontFace& systemFace() {
    static FontFace& face = choose(kSystemFaces, 1.0, true, "sans-serif", 12, 7.2, 16);
    return face;
}

FontFace& fixedFace() {
    static FontFace& face = choose(kFixedFaces, 1.0, false, "monospace", 12, 7.5, 16);
    return face;
}

FontFace& dialogFace(std::string_view faceName, int pointSize, bool bold) {
    static std::map<std::tuple<std::string, int, bool>, FontFace*> chosen;
    if (pointSize < 4) pointSize = 4;
    if (pointSize > 72) pointSize = 72;
    auto key = std::make_tuple(std::string(faceName), pointSize, bold);
    if (auto it = chosen.find(key); it != chosen.end()) return *it->second;

    int nominal = static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
    double maxAverage = 6.0 * pointSize / 8.0;
    int maxHeight = static_cast<int>(std::lround(13.0 * pointSize / 8.0));
    FontLibrary& library = FontLibrary::instance();
    FontFace* face = nullptr;
    // A face that is really installed is taken as asked; the others get our stand-in.
    if (!faceName.empty())
        if (auto file = library.find(faceName, bold)) face = &fitted(*file, nominal, maxAverage, maxHeight);
    if (!face) face = &choose(kDialogFaces, pointSize, bold, "sans-serif", nominal, maxAverage, maxHeight);
    chosen.emplace(key, face);
    return *face;
}

FontFace& faceOf(HFONT font) {
    Font* found = ObjectTable::instance().findAs<Font>(fromHandle(font));
    if (found && !found->face && found->choose) found->face = &found->choose();
    return found && found->face ? *found->face : systemFace();
}

HFONT systemFont() {
    return toHandle<HFONT>(ObjectTable::instance().stock(SYSTEM_FONT));
}

HFONT dialogFont(std::string_view faceName, int pointSize, bool bold) {
    // One shared, permanent handle per face: every dialog of the run uses the same font.
    static std::map<FontFace*, uint32_t> handles;
    FontFace* face = &dialogFace(faceName, pointSize, bold);
    auto it = handles.find(face);
    if (it == handles.end()) {
        GdiObject object{Font{face}};
        object.permanent = true;
        it = handles.emplace(face, ObjectTable::instance().add(std::move(object))).first;
    }
    return toHandle<HFONT>(it->second);
}

int fontHeight(HFONT font) {
    return faceOf(font).height();
}

int textWidth(HFONT font, const char* text, int length) {
    if (!text) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    return faceOf(font).runWidth(std::string_view(text, size_t(length)));
}

} // namespace kavro::platform::gdi
