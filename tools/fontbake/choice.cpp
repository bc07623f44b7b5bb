#include "choice.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace kavro::fontbake {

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

// What the templates ask for, and the limits their 6 x 13 base units at 8 points set.
constexpr const char* kTemplateFace = "MS Sans Serif";
constexpr int kTemplatePoints = 8;

struct Chosen {
    FontFile file;
    int pixelSize = 0;
    double pixelsPerPoint = 0; // of the size asked for in points
};

Strike rendered(Rasterizer& rasterizer, const FontFile& file, int pixelSize) {
    auto strike = rasterizer.render(file, pixelSize);
    if (!strike)
        throw std::runtime_error("FreeType cannot open " + file.path + " at " + std::to_string(pixelSize) + " px");
    return std::move(*strike);
}

// For a face we have not measured: the largest size whose average letter and line fit
// the limits, down to a few pixels under the nominal size.
int fitted(Rasterizer& rasterizer, const FontFile& file, int nominal, double maxAverage, int maxHeight) {
    for (int px = nominal; px > nominal - 4 && px > 6; --px) {
        Strike strike = rendered(rasterizer, file, px);
        if (strike.averageLetterWidth() <= maxAverage && strike.height() <= maxHeight) return px;
    }
    return std::max(6, nominal - 4);
}

Chosen choose(FontFiles& files, Rasterizer& rasterizer, std::span<const KnownFace> known, double scale, bool bold,
              const char* generic, int nominal, double maxAverage, int maxHeight) {
    for (const KnownFace& k : known)
        if (auto file = files.find(k.family, bold))
            return {*file, static_cast<int>(std::lround(k.pixelsPerPoint * scale)), k.pixelsPerPoint};
    if (auto file = files.anyOf(generic, bold)) {
        int px = fitted(rasterizer, *file, nominal, maxAverage, maxHeight);
        return {*file, px, double(px) / scale};
    }
    throw std::runtime_error(std::string("no ") + generic +
                             " font is installed (fonts-liberation2 has the one measured)");
}

Chosen dialogChoice(FontFiles& files, Rasterizer& rasterizer, bool bold) {
    const int points = kTemplatePoints;
    const int nominal = static_cast<int>(std::lround(points * 96.0 / 72.0));
    const double maxAverage = 6.0 * points / 8.0;
    const int maxHeight = static_cast<int>(std::lround(13.0 * points / 8.0));
    // A face that is really installed is taken as asked; the others get our stand-in.
    if (auto file = files.find(kTemplateFace, bold)) {
        int px = fitted(rasterizer, *file, nominal, maxAverage, maxHeight);
        return {*file, px, double(px) / points};
    }
    return choose(files, rasterizer, kDialogFaces, points, bold, "sans-serif", nominal, maxAverage, maxHeight);
}

// The strike of the choice, rendered once however many roles share it.
int strikeOf(BakedFonts& baked, Rasterizer& rasterizer, const Chosen& chosen, const char* family) {
    for (size_t i = 0; i < baked.strikes.size(); ++i) {
        const BakedStrike& s = baked.strikes[i];
        if (s.source == chosen.file.path + ":" + std::to_string(chosen.file.index) &&
            s.strike.pixelSize == chosen.pixelSize)
            return static_cast<int>(i);
    }
    baked.strikes.push_back({family, chosen.file.path + ":" + std::to_string(chosen.file.index),
                             rendered(rasterizer, chosen.file, chosen.pixelSize)});
    return static_cast<int>(baked.strikes.size() - 1);
}

} // namespace

BakedFonts chooseFonts(FontFiles& files, Rasterizer& rasterizer) {
    BakedFonts baked;
    baked.system = strikeOf(baked, rasterizer,
                            choose(files, rasterizer, kSystemFaces, 1.0, true, "sans-serif", 12, 7.2, 16), kSansFamily);
    baked.fixed = strikeOf(baked, rasterizer,
                           choose(files, rasterizer, kFixedFaces, 1.0, false, "monospace", 12, 7.5, 16), kMonoFamily);
    for (bool bold : {false, true}) {
        Chosen dialog = dialogChoice(files, rasterizer, bold);
        strikeOf(baked, rasterizer, dialog, kSansFamily);
        if (!bold) baked.dialogPixelsPerPoint = dialog.pixelsPerPoint;
    }
    return baked;
}

} // namespace kavro::fontbake
