#include "gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <cstring>

#include "gdi/codepage.h"

namespace kavro::platform::gdi {

namespace {
// The hinter leaves a snapped one-pixel stem at about 90% coverage; stretching coverage
// a little makes such stems solid ink, as small text on the classic desktop is.
constexpr uint8_t stretched(unsigned coverage) {
    unsigned c = (coverage * 255 + 112) / 224;
    return static_cast<uint8_t>(c > 255 ? 255 : c);
}
} // namespace

FontFace::FontFace(FT_FaceRec_* file, int pixelSize)
    : pixelSize_(pixelSize), ascent_(pixelSize * 10 / 11), descent_(pixelSize - pixelSize * 10 / 11 + 2) {
    FT_Face face = file;
    FT_Size size = nullptr;
    if (!face || FT_New_Size(face, &size) != 0) return;
    if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Size(size);
        return;
    }
    face_ = face;
    size_ = size;
    ascent_ = static_cast<int>(size->metrics.ascender >> 6);
    descent_ = static_cast<int>(-(size->metrics.descender >> 6));
    bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    if (face->family_name) family_ = face->family_name;
}

FontFace::~FontFace() {
    if (size_) FT_Done_Size(size_);
}

int FontFace::runWidth(std::string_view text) {
    int width = 0;
    const Glyph* previous = nullptr;
    for (char c : text) {
        const Glyph& g = glyph(static_cast<unsigned char>(c));
        if (previous) width += pairAdjust(*previous, g);
        width += g.advance;
        previous = &g;
    }
    return width;
}

double FontFace::averageLetterWidth() {
    int total = 0;
    for (unsigned char c = 'A'; c <= 'Z'; ++c) total += advance(c) + advance(static_cast<unsigned char>(c + 32));
    return total / 52.0;
}

void FontFace::render(unsigned char byte, Slot& slot) {
    slot.ready = true;
    Glyph& g = slot.glyph;
    if (!face_) {
        g.advance = byte < 0x20 ? 0 : pixelSize_ / 2;
        return;
    }
    if (byte < 0x20 || byte == 0x7F) return;
    // The file's other sizes may have been used since: hint and render at this one.
    if (FT_Activate_Size(size_) != 0) return;
    FT_UInt index = FT_Get_Char_Index(face_, unicodeFromCp1252(byte));
    // FreeType's own hinter in its normal mode snaps stems to whole pixels across and down
    // (the fonts' built-in instructions leave them straddling pixels at these sizes), and
    // the coverage stays grayscale, so edges are smooth.
    if (FT_Load_Glyph(face_, index, FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_NORMAL) != 0) return;
    FT_GlyphSlot slotFt = face_->glyph;
    if (FT_Render_Glyph(slotFt, FT_RENDER_MODE_NORMAL) != 0) return;
    g.advance = static_cast<int>((slotFt->advance.x + 32) >> 6);
    g.lsbDelta = static_cast<int>(slotFt->lsb_delta);
    g.rsbDelta = static_cast<int>(slotFt->rsb_delta);
    const FT_Bitmap& bm = slotFt->bitmap;
    g.left = slotFt->bitmap_left;
    g.top = slotFt->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.coverage.assign(size_t(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
        uint8_t* dst = g.coverage.data() + size_t(y) * g.width;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) { // an embedded bitmap strike
            for (int x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (int x = 0; x < g.width; ++x) dst[x] = stretched(src[x]);
        }
    }
}

} // namespace kavro::platform::gdi
