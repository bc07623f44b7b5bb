// One font file at one pixel size, with its rendered glyphs cached per 8-bit character,
// so that repaints never render a glyph twice.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace kavro::platform::gdi {

struct Glyph {
    int left = 0;    // pen position to the bitmap's first column
    int top = 0;     // baseline up to the bitmap's first row
    int width = 0;
    int height = 0;
    int advance = 0; // whole pixels, as the hinter rounded it
    int lsbDelta = 0; // what hinting moved the side bearings by, 1/64 pixel
    int rsbDelta = 0;
    std::vector<uint8_t> coverage; // width * height, 0 (none) .. 255 (full)
};

// Hinting rounds each glyph's advance on its own; between two glyphs whose bearings moved
// apart (or together) by more than half a pixel this takes the pixel back, so spacing
// stays even while the stems stay on whole pixels.
// A space keeps its whole width: word gaps of two pixels read as none.
inline int pairAdjust(const Glyph& previous, const Glyph& next) {
    if (previous.coverage.empty() || next.coverage.empty()) return 0;
    int drift = previous.rsbDelta - next.lsbDelta;
    if (drift > 32) return -1;
    if (drift < -31) return 1;
    return 0;
}

class FontFace {
public:
    // One pixel size of an open font file, which the font library shares among all the
    // sizes of the file (FreeType's analysis of a font for hinting is then made once).
    // A face without a file (null) still answers: fixed metrics, invisible glyphs.
    FontFace(FT_FaceRec_* file, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return face_ != nullptr; }
    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }
    const std::string& family() const { return family_; }
    bool bold() const { return bold_; }

    // The glyph of a 1252 byte; control characters are empty and take no room.
    const Glyph& glyph(unsigned char byte) {
        Slot& slot = glyphs_[byte];
        if (!slot.ready) render(byte, slot);
        return slot.glyph;
    }
    int advance(unsigned char byte) { return glyph(byte).advance; }
    // The width of a run of 8-bit text, its spacing corrected as it is drawn.
    int runWidth(std::string_view text);

    // Mean advance over A-Z and a-z: what dialog base units are measured by.
    double averageLetterWidth();

private:
    struct Slot {
        bool ready = false;
        Glyph glyph;
    };
    void render(unsigned char byte, Slot& slot);

    FT_FaceRec_* face_ = nullptr; // owned by the font library
    FT_SizeRec_* size_ = nullptr;
    int pixelSize_;
    int ascent_;
    int descent_;
    bool bold_ = false;
    std::string family_;
    std::array<Slot, 256> glyphs_;
};

} // namespace kavro::platform::gdi
