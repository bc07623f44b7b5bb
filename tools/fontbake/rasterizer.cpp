#include "rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <memory>

#include "bold_smear.h"
#include "gdi/codepage.h"

namespace kavro::fontbake {

namespace {

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Printable ASCII kept, line breaks and other controls made one space.
void append(std::string& text, unsigned char c) {
    if (c >= 0x20 && c < 0x7F) text.push_back(static_cast<char>(c));
    else if (c < 0x20 && !text.empty() && text.back() != ' ') text.push_back(' ');
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// An entry of the file's name table (its Windows English or Macintosh Roman one, both
// readable as ASCII), or "" when it has none.
std::string nameEntry(FT_Face face, FT_UShort id) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    std::string mac;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id) continue;
        if (name.platform_id == TT_PLATFORM_MICROSOFT && name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) {
            std::string text; // UTF-16 big-endian, of which the ASCII is kept
            for (FT_UInt at = 0; at + 1 < name.string_len; at += 2)
                if (name.string[at] == 0) append(text, name.string[at + 1]);
            return trimmed(text);
        }
        if (name.platform_id == TT_PLATFORM_MACINTOSH && mac.empty())
            for (FT_UInt at = 0; at < name.string_len; ++at) append(mac, name.string[at]);
    }
    return trimmed(mac);
}

void renderGlyph(FT_Face face, unsigned char byte, RenderedGlyph& g) {
    if (byte < 0x20 || byte == 0x7F) return; // control characters are empty and take no room
    FT_UInt index = FT_Get_Char_Index(face, platform::gdi::unicodeFromCp1252(byte));
    // Monochrome hinting and rendering, as the classic system fonts draw: every pixel ink or
    // none, so text stays sharp however far the display enlarges it. FreeType's hinter in
    // its monochrome mode snaps every stem of a face to the same whole pixels; the fonts'
    // own instructions, run in that mode, leave one-pixel and two-pixel stems side by side
    // in the same bold face and set the text wider than the templates allow.
    if (FT_Load_Glyph(face, index, FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
    // Hinting moved the glyph's origin and advance point against its outline by
    // lsb_delta and rsb_delta; taking each back to the nearest pixel here spaces the glyph
    // as its unhinted design does, so a run is as wide as its characters added up.
    const int originShift = static_cast<int>((slot->lsb_delta + 32) >> 6);
    const int endShift = static_cast<int>((slot->rsb_delta + 32) >> 6);
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6) - endShift + originShift;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left + originShift;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.coverage.assign(size_t(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
        uint8_t* dst = g.coverage.data() + size_t(y) * g.width;
        for (int x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
}

// How wide the face's upright stem is: the ink of the lowercase l across its middle row.
int stemWidth(const RenderedGlyph& l) {
    if (l.height == 0) return 0;
    const uint8_t* row = l.coverage.data() + size_t(l.height / 2) * l.width;
    int ink = 0;
    for (int x = 0; x < l.width; ++x) ink += row[x] != 0;
    return ink;
}

} // namespace

double Strike::averageLetterWidth() const {
    int total = 0;
    for (unsigned char c = 'A'; c <= 'Z'; ++c) total += glyphs[c].advance + glyphs[c + 32].advance;
    return total / 52.0;
}

Rasterizer::Rasterizer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    library_ = library;
}

Rasterizer::~Rasterizer() {
    if (library_) FT_Done_FreeType(library_);
}

std::optional<Strike> Rasterizer::render(const FontFile& file, int pixelSize) {
    std::optional<Strike> strike = renderHinted(file, pixelSize);
    // At the smallest sizes the hinter rounds a bold face's stems down to the one pixel of
    // the regular face, and the bold no longer reads as bold.
    if (strike && strike->bold && stemWidth(strike->glyphs['l']) < 2)
        for (RenderedGlyph& g : strike->glyphs) g = smearedAcross(g);
    return strike;
}

std::optional<Strike> Rasterizer::renderHinted(const FontFile& file, int pixelSize) {
    FT_Face opened = nullptr;
    if (!library_ || FT_New_Face(library_, file.path.c_str(), file.index, &opened) != 0) return std::nullopt;
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(opened);
    if (FT_Set_Pixel_Sizes(opened, 0, static_cast<FT_UInt>(pixelSize)) != 0) return std::nullopt;
    Strike strike;
    strike.family = opened->family_name ? opened->family_name : file.family;
    strike.bold = (opened->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    strike.pixelSize = pixelSize;
    strike.ascent = static_cast<int>(opened->size->metrics.ascender >> 6);
    strike.descent = static_cast<int>(-(opened->size->metrics.descender >> 6));
    strike.notice = nameEntry(opened, TT_NAME_ID_COPYRIGHT);
    strike.licence = nameEntry(opened, TT_NAME_ID_LICENSE);
    for (int byte = 0; byte < 256; ++byte) renderGlyph(opened, static_cast<unsigned char>(byte), strike.glyphs[byte]);
    return strike;
}

} // namespace kavro::fontbake
