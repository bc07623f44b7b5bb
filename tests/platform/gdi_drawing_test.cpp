// Shapes, fills, lines, pixels and pixel copies: exact colours, exact edges, clipping.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

using namespace kavro::platform;
using namespace kavro::platform::gdi;
using kavro::platform::gdi::testing::GdiTest;
using kavro::platform::gdi::testing::kBackdrop;

namespace {

using Drawing = GdiTest;

// Draws into an 80 by 60 picture through the fixture's context and reads single pixels back to
// check colours and edges. The picture starts filled with kBackdrop, so a pixel that still has
// that value was not touched, and changedIn counts the ones that were. Pixels read with at() are
// 0xRRGGBB, while RGB() builds a COLORREF with red in the low byte, so the same colour looks
// different in the two forms. Objects that were selected are taken out of their context, or the
// context is deleted, before they are deleted themselves.
TEST_F(Drawing, RectangleHasTheDefaultOutlineOnItsOutermostPixelsAndIsWhiteInside) {
    ASSERT_TRUE(Rectangle(hdc, 10, 10, 59, 47));
    EXPECT_EQ(at(10, 10), 0x000000u);
    EXPECT_EQ(at(58, 10), 0x000000u); // right edge is the last pixel before `right`
    EXPECT_EQ(at(10, 46), 0x000000u);
    EXPECT_EQ(at(58, 46), 0x000000u);
    EXPECT_EQ(at(11, 11), 0xFFFFFFu);
    EXPECT_EQ(at(57, 45), 0xFFFFFFu);
    EXPECT_EQ(at(59, 20), kBackdrop); // right and bottom are exclusive
    EXPECT_EQ(at(20, 47), kBackdrop);
    EXPECT_EQ(at(9, 20), kBackdrop);
}

TEST_F(Drawing, RectangleUsesTheSelectedPenAndBrushAndANullPenFillsOneLessEachWay) {
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ oldBrush = SelectObject(hdc, grey);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    // The box covers 0 to 9 each way. Without a pen the fill stops one pixel earlier, so 8 is
    // painted and 9 keeps the backdrop.
    Rectangle(hdc, 0, 0, 10, 10);
    EXPECT_EQ(at(0, 0), 0xC0C0C0u);
    EXPECT_EQ(at(8, 8), 0xC0C0C0u);
    EXPECT_EQ(at(9, 5), kBackdrop);
    EXPECT_EQ(at(5, 9), kBackdrop);

    HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    SelectObject(hdc, red);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // The box covers pixels 20 to 29 and the pen is 2 wide, drawn inward: 20 and 21 are red on the
    // near sides, 28 and 29 on the far sides, and 22 is the first pixel inside.
    Rectangle(hdc, 20, 20, 30, 30);
    EXPECT_EQ(at(20, 20), 0xFF0000u);
    EXPECT_EQ(at(21, 21), 0xFF0000u);
    EXPECT_EQ(at(28, 28), 0xFF0000u);
    EXPECT_EQ(at(22, 22), kBackdrop); // hollow brush: the inside stays

    // Putting the first pen and brush back frees the created ones; DeleteObject refuses an object
    // that is still selected, and the two checks below would fail.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    EXPECT_TRUE(DeleteObject(grey));
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(Drawing, FillRectTakesBrushesAndSystemColourIndexes) {
    struct Case {
        HBRUSH brush;
        uint32_t pixel;
    };
    HBRUSH made = CreateSolidBrush(RGB(192, 192, 192));
    // FillRect also accepts a system colour index plus 1 in place of a brush handle. The 1 keeps
    // index 0 apart from a null handle.
    const Case cases[] = {
        {made, 0xC0C0C0},
        {reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1), 0x808080},
        {reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1), 0x000080},
        {GetSysColorBrush(COLOR_BTNHIGHLIGHT), 0xFFFFFF},
        {static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), 0xC0C0C0},
        {static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), 0x808080},
        {static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)), 0x404040},
        {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 0x000000},
    };
    for (const Case& c : cases) {
        RECT r{5, 5, 15, 12};
        // The cases paint over one another without a reset, which works because each fill is solid
        // and covers the same pixels, x 5 to 14 and y 5 to 11.
        EXPECT_TRUE(FillRect(hdc, &r, c.brush));
        EXPECT_EQ(at(5, 5), c.pixel);
        EXPECT_EQ(at(14, 11), c.pixel);
        EXPECT_EQ(at(15, 8), kBackdrop);
        EXPECT_EQ(at(8, 12), kBackdrop);
    }
    DeleteObject(made);
}

TEST_F(Drawing, FrameRectDrawsOnePixelInside) {
    // The frame runs along x 2 and 7 and y 2 and 6, so (3, 3) is the first pixel inside it.
    RECT r{2, 2, 8, 7};
    FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(at(2, 2), 0u);
    EXPECT_EQ(at(7, 6), 0u);
    EXPECT_EQ(at(3, 3), kBackdrop);
    EXPECT_EQ(at(8, 2), kBackdrop);
}

TEST_F(Drawing, EverythingIsClippedToTheRegionAndOffsetByTheOrigin) {
    Region clip(Rect{10, 10, 30, 30});
    clip.subtract(Rect{15, 15, 20, 20});
    // Replaces the context made in SetUp. The clip is given in picture coordinates and is not
    // shifted by the origin.
    open({10, 10}, &clip);
    // In the picture this reaches from -40 to 210, beyond every side, so the clip alone decides
    // what is painted.
    RECT all{-50, -50, 200, 200};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(at(10, 10), 0xFFFFFFu);
    EXPECT_EQ(at(29, 29), 0xFFFFFFu);
    EXPECT_EQ(at(17, 17), kBackdrop); // the hole
    EXPECT_EQ(at(9, 10), kBackdrop);
    EXPECT_EQ(at(30, 29), kBackdrop);
    // The clip is 20 x 20 = 400 pixels less the 5 x 5 hole, which leaves 375.
    EXPECT_EQ(changedIn(picture.bounds()), 20 * 20 - 5 * 5);

    // Logical (0, 0) is picture (10, 10); a pixel outside the clip is refused.
    EXPECT_EQ(SetPixel(hdc, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(at(10, 10), 0x010203u);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(1, 2, 3));
    // Logical (7, 7) is picture (17, 17), which lies in the hole.
    EXPECT_EQ(SetPixel(hdc, 7, 7, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(hdc, 7, 7), CLR_INVALID);
    // Logical (-1, 0) is picture (9, 10), inside the picture but one pixel left of the clip.
    EXPECT_EQ(SetPixel(hdc, -1, 0, 0), CLR_INVALID);
}

TEST_F(Drawing, LinesLeaveOutTheirEndPointAndMoveTheCurrentPosition) {
    POINT previous{-1, -1};
    MoveToEx(hdc, 5, 5, nullptr);
    MoveToEx(hdc, 2, 3, &previous);
    EXPECT_EQ(previous.x, 5);
    EXPECT_EQ(previous.y, 5);
    LineTo(hdc, 12, 3);
    EXPECT_EQ(at(2, 3), 0u);
    EXPECT_EQ(at(11, 3), 0u);
    EXPECT_EQ(at(12, 3), kBackdrop);
    LineTo(hdc, 12, 9); // goes on from (12, 3)
    EXPECT_EQ(at(12, 3), 0u);
    EXPECT_EQ(at(12, 8), 0u);
    EXPECT_EQ(at(12, 9), kBackdrop);
    LineTo(hdc, 18, 15); // a diagonal: one pixel per step
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(12 + i, 9 + i), 0u);
    // The three lines have 10, 6 and 6 pixels. None is counted twice, because a line leaves out
    // its end point and the next one starts by drawing it.
    EXPECT_EQ(changedIn(picture.bounds()), 10 + 6 + 6);

    SelectObject(hdc, GetStockObject(NULL_PEN));
    LineTo(hdc, 30, 15);
    EXPECT_EQ(at(20, 15), kBackdrop);
    // A wild end point is cut down, not walked pixel by pixel.
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    MoveToEx(hdc, 0, 40, nullptr);
    LineTo(hdc, 2000000000, 40);
    // The picture is 80 wide, so x 79 is its last column and the line must reach it.
    EXPECT_EQ(at(79, 40), 0u);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
}

// Source 0x00F0F0 over destination 0x0F0FF0, with a 0x123456 brush as the pattern.
TEST_F(Drawing, BitBltAppliesEachRasterOperation) {
    struct Case {
        DWORD rop;
        uint32_t expected;
    };
    // Worked byte by byte, SRCAND gives 00 & 0F = 00, F0 & 0F = 00 and F0 & F0 = F0, so 0x0000F0.
    // SRCINVERT gives 0F, FF and 00.
    const Case cases[] = {
        {SRCCOPY, 0x00F0F0},   {SRCAND, 0x0000F0},     {SRCPAINT, 0x0FFFF0},
        {SRCINVERT, 0x0FFF00}, {NOTSRCCOPY, 0xFF0F0F}, {BLACKNESS, 0x000000},
        {WHITENESS, 0xFFFFFF}, {PATCOPY, 0x123456},    {DSTINVERT, 0xF0F00F},
    };
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bitmap = createBitmap(Surface(4, 4, 0x00F0F0), 8);
    SelectObject(mem, bitmap);
    HBRUSH pattern = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    // PATCOPY takes its brush from the destination context. This colour equals kBackdrop, but the
    // area is filled with another colour before each copy, so a match can only come from the
    // brush.
    HGDIOBJ old = SelectObject(hdc, pattern);
    for (const Case& c : cases) {
        // The area is painted afresh for each case, since several operations combine with what is
        // already there and would otherwise work on the previous result.
        RECT r{0, 0, 10, 10};
        HBRUSH dest = CreateSolidBrush(RGB(0x0F, 0x0F, 0xF0));
        FillRect(hdc, &r, dest);
        DeleteObject(dest);
        EXPECT_TRUE(BitBlt(hdc, 2, 2, 4, 4, mem, 0, 0, c.rop)) << std::hex << c.rop;
        EXPECT_EQ(at(2, 2), c.expected) << std::hex << c.rop;
        EXPECT_EQ(at(5, 5), c.expected) << std::hex << c.rop;
        // The copy covers 2 to 5 each way, so (6, 6) must still show the fill.
        EXPECT_EQ(at(6, 6), 0x0F0FF0u) << std::hex << c.rop;
    }
    SelectObject(hdc, old);
    DeleteObject(pattern);
    // The bitmap is still selected into this context, so the context has to go first for the
    // bitmap to be deletable.
    DeleteDC(mem);
    DeleteObject(bitmap);
}

// The card picture drawn with SRCAND: white shows what lies under it, black stays black.
TEST_F(Drawing, SrcAndShadesTheWhiteOfAPictureAndKeepsItsBlack) {
    Surface face(49, 67, 0xFFFFFF);
    face.set(10, 10, 0x000000);
    face.set(11, 10, 0xFF0000);
    HBITMAP bitmap = createBitmap(std::move(face), 4);
    HBRUSH shade = CreateSolidBrush(RGB(192, 192, 192));
    RECT r{0, 0, 49, 67};
    FillRect(hdc, &r, shade);

    HDC mem = CreateCompatibleDC(hdc);
    SelectObject(mem, bitmap);
    // Gives both contexts the same mapping mode, so that the size and origin converted below are
    // in matching units. In MM_TEXT the conversion changes nothing and the size stays 49 x 67.
    SetMapMode(mem, GetMapMode(hdc));
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    POINT size{info.bmWidth, info.bmHeight};
    POINT origin{0, 0};
    EXPECT_TRUE(DPtoLP(hdc, &size, 1));
    EXPECT_TRUE(DPtoLP(mem, &origin, 1));
    BitBlt(hdc, 0, 0, size.x, size.y, mem, origin.x, origin.y, SRCAND);
    DeleteDC(mem);

    EXPECT_EQ(at(0, 0), 0xC0C0C0u);
    EXPECT_EQ(at(10, 10), 0x000000u);
    // Red 0xFF0000 over the shade is FF & C0 = C0 in the red byte and 00 in the others.
    EXPECT_EQ(at(11, 10), 0xC00000u);
    // The card has 67 rows but the picture only 60, so row 59 is the last that can be seen.
    EXPECT_EQ(at(48, 59), 0xC0C0C0u);
    // The bitmap outlives the memory context it was selected into.
    ASSERT_NE(bitmapPixels(bitmap), nullptr);
    EXPECT_EQ(bitmapPixels(bitmap)->at(10, 10), 0u);
    DeleteObject(shade);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(Drawing, BitBltIsClippedToTheDestinationAndToTheSource) {
    Region clip(Rect{0, 0, 20, 60});
    open({}, &clip);
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bitmap = createBitmap(Surface(10, 10, 0xABCDEF), 32);
    SelectObject(mem, bitmap);
    // 30 wide from (15, 0): only x 15..19 is inside the clip, and the source ends at 10.
    BitBlt(hdc, 15, 0, 30, 30, mem, 5, 5, SRCCOPY);
    EXPECT_EQ(at(15, 0), 0xABCDEFu);
    EXPECT_EQ(at(19, 4), 0xABCDEFu);
    EXPECT_EQ(at(19, 5), kBackdrop); // past the source's bottom
    EXPECT_EQ(at(20, 0), kBackdrop); // outside the clip
    // Starting at (5, 5), the 10 x 10 source has 5 columns and 5 rows left, and the clip also
    // leaves 5 columns.
    EXPECT_EQ(changedIn(picture.bounds()), 5 * 5);
    // A source area that starts before the bitmap skips those pixels.
    BitBlt(hdc, 0, 20, 10, 10, mem, -5, -5, SRCCOPY);
    EXPECT_EQ(at(4, 24), kBackdrop);
    // The source starts at -5, so the first 5 columns and rows have nothing to copy, and source
    // (0, 0) lands on (0 + 5, 20 + 5).
    EXPECT_EQ(at(5, 25), 0xABCDEFu);
    EXPECT_EQ(at(9, 29), 0xABCDEFu);
    // A source operation without a source context fails; one without a source needs none.
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(hdc, 0, 40, 4, 4, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(at(3, 43), 0u);
    DeleteDC(mem);
    DeleteObject(bitmap);
}

TEST_F(Drawing, BitBltBetweenMemoryContextsAndWithinOnePicture) {
    HDC a = CreateCompatibleDC(hdc);
    HDC b = CreateCompatibleDC(hdc);
    HBITMAP ba = createBitmap(Surface(8, 8, 0x111111), 32);
    HBITMAP bb = CreateCompatibleBitmap(hdc, 8, 8);
    SelectObject(a, ba);
    SelectObject(b, bb);
    // The bitmap is already selected, so this draws into it through its context.
    SetPixel(a, 3, 4, RGB(255, 0, 0));
    BitBlt(b, 0, 0, 8, 8, a, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(b, 3, 4), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(b, 0, 0), RGB(0x11, 0x11, 0x11));

    // An overlapping copy within one picture reads the picture as it was.
    for (int x = 0; x < 10; ++x) SetPixel(hdc, x, 0, RGB(x, 0, 0));
    BitBlt(hdc, 2, 0, 8, 1, hdc, 0, 0, SRCCOPY);
    // Pixel x must hold the old value of x - 2. If the copy read its own output from left to
    // right, x = 4 would get the 0 just written at 2 and not the 2 that stood there.
    for (int x = 2; x < 10; ++x) EXPECT_EQ(at(x, 0), uint32_t(x - 2) << 16) << x;
    DeleteDC(a);
    DeleteDC(b);
    DeleteObject(ba);
    DeleteObject(bb);
}

TEST_F(Drawing, PatBltPaintsWithTheBrushAndInvertsTheDestination) {
    SelectObject(hdc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(PatBlt(hdc, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(at(3, 3), 0x808080u);
    EXPECT_TRUE(PatBlt(hdc, 4, 0, -4, 2, DSTINVERT)); // a negative width extends to the left
    // From x 4 a width of -4 covers x 0 to 3, and the height of 2 covers rows 0 and 1. There 0x80
    // inverts to 0x7F, while row 2 keeps the grey.
    EXPECT_EQ(at(0, 0), 0x7F7F7Fu);
    EXPECT_EQ(at(3, 1), 0x7F7F7Fu);
    EXPECT_EQ(at(3, 2), 0x808080u);
    // PatBlt has no source to read, so an operation that needs one is refused.
    EXPECT_FALSE(PatBlt(hdc, 0, 0, 4, 4, SRCCOPY));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
}

} // namespace
