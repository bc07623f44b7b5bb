// Drawing objects and contexts: stock objects, deletion rules, bitmaps, modes, colours.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

using namespace kavro::platform;
using namespace kavro::platform::gdi;
using kavro::platform::gdi::testing::GdiTest;

namespace {

using Objects = GdiTest;

// Checks how long drawing objects live and what contexts and objects report about themselves.
// Stock objects and system colour brushes belong to the layer: deleting them reports success but
// leaves them in place. Created objects belong to the caller and can be deleted once no context
// holds them. SelectObject ties these rules together, since it returns the object it replaces, and
// selecting that one again is how a test frees its own. Failing calls are checked by their return
// values: null, 0, FALSE or CLR_INVALID.
TEST_F(Objects, StockObjectsHaveTheirKindsAndSurviveDeletion) {
    struct Case {
        int index;
        DWORD type;
    };
    const Case cases[] = {
        {WHITE_BRUSH, OBJ_BRUSH}, {LTGRAY_BRUSH, OBJ_BRUSH}, {GRAY_BRUSH, OBJ_BRUSH},      {DKGRAY_BRUSH, OBJ_BRUSH},
        {BLACK_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH},   {WHITE_PEN, OBJ_PEN},         {BLACK_PEN, OBJ_PEN},
        {NULL_PEN, OBJ_PEN},      {SYSTEM_FONT, OBJ_FONT},   {DEFAULT_GUI_FONT, OBJ_FONT}, {ANSI_VAR_FONT, OBJ_FONT},
    };
    for (const Case& c : cases) {
        HGDIOBJ object = GetStockObject(c.index);
        ASSERT_NE(object, nullptr) << c.index;
        EXPECT_EQ(GetObjectType(object), c.type) << c.index;
        // Code that deletes whatever it was handed may do this to a stock object, so the call
        // succeeds, and the two checks after it show the same handle with its kind unchanged.
        EXPECT_TRUE(DeleteObject(object)) << c.index;
        EXPECT_EQ(GetStockObject(c.index), object) << c.index;
        EXPECT_EQ(GetObjectType(object), c.type) << c.index;
    }
    // The stock numbers have a gap at 9, between NULL_PEN and OEM_FIXED_FONT.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetObjectType(nullptr), 0u);
    // The system font is the paint default.
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), systemFont());
}

TEST_F(Objects, AnObjectSelectedIntoAContextIsNotDeleted) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ previous = SelectObject(hdc, brush);
    EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH)); // the default brush
    // The refusal leaves the brush whole, which the rectangle below proves by still being filled
    // with it.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    Rectangle(hdc, 0, 0, 4, 4);
    // The 4 x 4 box has a one pixel outline, so (1, 1) is the first pixel painted by the brush.
    EXPECT_EQ(at(1, 1), 0x010203u);
    EXPECT_EQ(SelectObject(hdc, previous), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // From here on the handle is stale: it has no type any more, and deleting it again fails.
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_FALSE(DeleteObject(brush));

    // Closing a context lets go of what was selected into it.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(hdc, pen);
    // The fixture's close also sets hdc to null, so TearDown finds nothing left to close.
    close();
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(Objects, SelectObjectRefusesWhatDoesNotFit) {
    EXPECT_EQ(SelectObject(hdc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
    HBITMAP bitmap = createBitmap(Surface(3, 3), 8);
    // A window's context draws into its picture only.
    EXPECT_EQ(SelectObject(hdc, bitmap), nullptr);
    // A bitmap is in one memory context at a time.
    HDC first = CreateCompatibleDC(hdc);
    // A memory context can also be made without a reference context.
    HDC second = CreateCompatibleDC(nullptr);
    // The return value is the bitmap that was selected before, so anything but null means that the
    // selection took place.
    EXPECT_NE(SelectObject(first, bitmap), nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    // Deleting the context releases the bitmap without deleting it, and so the second context can
    // now take it.
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(bitmap));
    // Window contexts are given back by their owner, not deleted.
    EXPECT_FALSE(DeleteDC(hdc));
    // Neither the refused bitmap nor the refused DeleteDC has changed what the context draws into.
    EXPECT_EQ(dcSurface(hdc), &picture);
}

TEST_F(Objects, BitmapsDescribeThemselves) {
    struct Case {
        int width, height, bits, widthBytes;
    };
    // A row is rounded up to whole 16-bit words. 49 pixels of 4 bits are 196 bits, so 13 words or
    // 26 bytes; 3 pixels of 24 bits are 72 bits, so 5 words or 10 bytes.
    const Case cases[] = {{49, 67, 4, 26}, {208, 95, 8, 208}, {1, 1, 1, 2}, {3, 2, 24, 10}, {5, 5, 32, 20}};
    for (const Case& c : cases) {
        HBITMAP bitmap = createBitmap(Surface(c.width, c.height), c.bits);
        BITMAP info{};
        // Set to something other than null beforehand, so that the null found afterwards must have
        // been written by GetObjectA.
        info.bmBits = &info;
        ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof(BITMAP)));
        EXPECT_EQ(info.bmType, 0);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes) << c.width << "x" << c.bits;
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmBits, nullptr);
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        DeleteObject(bitmap);
    }
    HBITMAP bitmap = createBitmap(Surface(2, 2), 8);
    BITMAP small{};
    // A buffer too small for a BITMAP gets nothing and the result is 0, while a null buffer, as in
    // the next call, asks for the size needed.
    EXPECT_EQ(GetObjectA(bitmap, 4, &small), 0);
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(GetObjectA(GetStockObject(WHITE_BRUSH), sizeof small, &small), 0);
    DeleteObject(bitmap);
    EXPECT_EQ(createBitmap(Surface(), 8), nullptr);
}

TEST_F(Objects, MemoryContextsStartWithAOnePixelMonochromeBitmap) {
    HDC mem = CreateCompatibleDC(hdc);
    ASSERT_NE(mem, nullptr);
    HBITMAP mine = createBitmap(Surface(2, 2), 8);
    // A new memory context already holds a bitmap, and selecting another is the way to get hold of
    // it.
    HGDIOBJ original = SelectObject(mem, mine);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(original, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // A compatible bitmap takes the format of what the context draws into.
    SelectObject(mem, original);
    // The context holds its 1-bit bitmap again, so that is the format taken here. With `mine`
    // still selected it would be 8 bits.
    HBITMAP mono = CreateCompatibleBitmap(mem, 10, 10);
    HBITMAP screen = CreateCompatibleBitmap(hdc, 10, 10);
    GetObjectA(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    GetObjectA(screen, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(CreateCompatibleBitmap(hdc, -1, 5), nullptr);
    // This would be 10,000,000,000 pixels, more than a 32-bit int can count; the answer is null,
    // as it is for the negative width.
    EXPECT_EQ(CreateCompatibleBitmap(hdc, 100000, 100000), nullptr);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteDC(mem));
    // `mine` was swapped out above and the other two were never selected, so nothing holds them.
    for (HBITMAP b : {mine, mono, screen}) EXPECT_TRUE(DeleteObject(b));
}

TEST_F(Objects, ContextDefaultsAndModes) {
    EXPECT_EQ(GetMapMode(hdc), MM_TEXT);
    EXPECT_EQ(GetBkMode(hdc), OPAQUE);
    EXPECT_EQ(GetBkColor(hdc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
    // The setters return the value they replace, so these checks cover the old default and the
    // change together.
    EXPECT_EQ(SetBkColor(hdc, RGB(192, 192, 192)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(hdc), RGB(192, 192, 192));
    EXPECT_EQ(SetTextColor(hdc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and is not stored, so the mode set just before is still there.
    EXPECT_EQ(SetBkMode(hdc, 77), 0);
    EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);

    // In MM_TEXT with no offset, logical and device points are the same, so the round trip must
    // return the second point unchanged, its negative x included.
    POINT points[2] = {{3, 4}, {-7, 9}};
    EXPECT_TRUE(DPtoLP(hdc, points, 2));
    EXPECT_TRUE(LPtoDP(hdc, points, 2));
    EXPECT_EQ(points[1].x, -7);
    EXPECT_EQ(points[1].y, 9);
    EXPECT_EQ(SetMapMode(hdc, MM_TEXT), MM_TEXT);
    // 0 is not a mapping mode. The call reports failure with 0 and keeps MM_TEXT, which the next
    // change then returns as the previous mode.
    EXPECT_EQ(SetMapMode(hdc, 0), 0);
    // Other mapping modes are stored; drawing in them is not offered, so no conversion is claimed.
    EXPECT_EQ(SetMapMode(hdc, MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(GetMapMode(hdc), MM_LOMETRIC);
    EXPECT_FALSE(DPtoLP(hdc, points, 1));
    // Calls on a context that does not exist fail the way Windows' calls do.
    EXPECT_EQ(GetMapMode(nullptr), 0);
    // CLR_INVALID marks the failure because 0 is a real colour, black.
    EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 1, 1));
}

TEST(SystemColours, AreTheClassicPalette) {
    struct Case {
        int index;
        COLORREF color;
    };
    const Case cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_MENU, RGB(192, 192, 192)},
        {COLOR_ACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(192, 192, 192)},
        {COLOR_APPWORKSPACE, RGB(128, 128, 128)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
        // GetSysColor gives a COLORREF and sysColorPixel a picture pixel, with red and blue in
        // opposite places: COLOR_HIGHLIGHT is 0x800000 in the first form and 0x000080 in the
        // second.
        EXPECT_EQ(sysColorPixel(c.index), pixelFromColorRef(c.color)) << c.index;
        EXPECT_EQ(GetObjectType(GetSysColorBrush(c.index)), static_cast<DWORD>(OBJ_BRUSH));
    }
    // The same handle comes back every time, so the brush is shared and no caller owns it; that is
    // why deleting it must leave it usable.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(500), nullptr);
}

} // namespace
