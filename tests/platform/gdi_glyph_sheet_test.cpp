// Every character of Windows-1252 in each font the layer draws with, the same pixel for
// pixel as the stored sheet: each glyph's pixels, its place, its advance and the spacing
// between neighbours, and in opaque mode each run's cell (its width and line height).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runner/png_file.h"
#include "gdi_fixture.h"
#include "pictures/stored_picture.h"

using namespace kavro::platform;
using namespace kavro::platform::gdi;

namespace {

TEST(GlyphSheet, EveryCharacterOfEveryFontIsTheStoredOne) {
    struct Face {
        const char* name;
        HFONT font;
    };
    const Face faces[] = {
        {"system", reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT))},
        {"dialog", dialogFont("MS Sans Serif", 8)},
        {"dialog bold", dialogFont("MS Sans Serif", 8, true)},
        {"fixed", reinterpret_cast<HFONT>(GetStockObject(OEM_FIXED_FONT))},
    };
    int height = 2;
    for (const Face& face : faces) height += 15 * fontHeight(face.font) + 2;
    Surface sheet(260, height, 0xFFFFFF);
    HDC hdc = openSurfaceDC(sheet, {}, Region(sheet.bounds()));
    SetBkColor(hdc, RGB(255, 255, 192));
    int y = 2;
    for (const Face& face : faces) {
        SelectObject(hdc, face.font);
        // Rows of 16 bytes from the space on, one run each so neighbours are spaced as in text.
        for (int first = 0x20; first < 0x100; first += 16) {
            char run[16];
            for (int i = 0; i < 16; ++i) run[i] = static_cast<char>(first + i);
            SetBkMode(hdc, first % 32 == 0 ? OPAQUE : TRANSPARENT);
            ASSERT_TRUE(TextOutA(hdc, 2, y, run, 16)) << face.name;
            y += fontHeight(face.font);
        }
        // A mnemonic's underline, at the face's baseline.
        RECT r{2, y, 258, y + 20};
        SetBkMode(hdc, TRANSPARENT);
        DrawTextA(hdc, "&Mnemonic &under &Wg", -1, &r, DT_SINGLELINE);
        y += fontHeight(face.font) + 2;
    }
    closeSurfaceDC(hdc);
    ASSERT_EQ(y, sheet.height());
    std::string shot = (std::filesystem::temp_directory_path() / "kavro-glyph-sheet.png").string();
    ASSERT_TRUE(runner::writePng(shot, sheet, sheet.bounds()));
    EXPECT_EQ(storedpicture::compareWithStored(shot, "glyphs"), "");
    std::filesystem::remove(shot);
}

} // namespace
