// The classic look: bevel colours where a person sees them, focus dots, embossing,
// caption and frame.
#include <gtest/gtest.h>

#include <set>

#include "gdi/style.h"
#include "gdi_fixture.h"

using namespace kavro::platform;
using namespace kavro::platform::gdi;
using kavro::platform::gdi::testing::GdiTest;
using kavro::platform::gdi::testing::kBackdrop;

namespace {

// Draws one classic control at a time into the fixture's in-memory picture and compares single
// pixels, or counts of them, with the classic greys, black, white and navy. The fixture opens a
// context before each test and closes it afterwards, so a test starts from the plain backdrop.
// Several tests also ask the layer for a rectangle (label, focus, interior, caption button) and
// check it against what was drawn. Pixels read back as 0xRRGGBB, unlike the COLORREF values that
// GDI calls take.
constexpr uint32_t kWhite = 0xFFFFFF, kFace = 0xC0C0C0, kShadow = 0x808080, kBlack = 0x000000;

using Style = GdiTest;

// Right and bottom of a RECT are exclusive, so the 30 by 20 button ends at pixel (29, 19). The
// outer shadow owns the corners (29, 0) and (0, 19), which is why the highlight stops at x = 28.
TEST_F(Style, APushButtonIsRaisedAndTheDefaultOneFramedInBlack) {
    style::ButtonState rest;
    style::drawButtonFace(hdc, RECT{0, 0, 30, 20}, rest);
    EXPECT_EQ(at(0, 0), kWhite); // outer highlight
    EXPECT_EQ(at(28, 0), kWhite);
    EXPECT_EQ(at(29, 0), kBlack); // outer shadow, corner included
    EXPECT_EQ(at(29, 19), kBlack);
    EXPECT_EQ(at(0, 19), kBlack);
    EXPECT_EQ(at(1, 1), kFace);     // inner light grey
    EXPECT_EQ(at(28, 18), kShadow); // inner shadow
    EXPECT_EQ(at(1, 18), kShadow);
    EXPECT_EQ(at(15, 10), kFace);
    EXPECT_EQ(at(30, 10), kBackdrop);

    // The black frame takes one pixel on each side and pushes the bevel inwards: the highlight
    // moves from the corner to (41, 1), the outer shadow from x = 69 to 68 and the inner one from
    // 68 to 67.
    style::ButtonState byDefault;
    byDefault.isDefault = true;
    style::drawButtonFace(hdc, RECT{40, 0, 70, 20}, byDefault);
    EXPECT_EQ(at(40, 0), kBlack);
    EXPECT_EQ(at(40, 10), kBlack);
    EXPECT_EQ(at(41, 1), kWhite);
    EXPECT_EQ(at(68, 18), kBlack);
    EXPECT_EQ(at(67, 17), kShadow);

    // Copied from the default button, so the black frame stays and the flat grey edge lies one
    // pixel inside it.
    style::ButtonState pushed = byDefault;
    pushed.pushed = true;
    style::drawButtonFace(hdc, RECT{0, 30, 30, 50}, pushed);
    EXPECT_EQ(at(0, 30), kBlack);
    EXPECT_EQ(at(1, 31), kShadow); // flat: grey all round, no highlight
    EXPECT_EQ(at(28, 48), kShadow);
    EXPECT_EQ(at(2, 32), kFace);
    RECT atRest = style::buttonLabelRect(RECT{0, 0, 30, 20}, byDefault);
    RECT down = style::buttonLabelRect(RECT{0, 0, 30, 20}, pushed);
    EXPECT_EQ(down.left, atRest.left + 1);
    EXPECT_EQ(down.top, atRest.top + 1);
}

TEST_F(Style, TheFocusRectangleInvertsEveryOtherPixelAndASecondDrawingRemovesIt) {
    const RECT face{0, 0, 40, 30};
    style::fillSysColor(hdc, face, COLOR_BTNFACE);
    const Surface before = picture;
    // Odd corners and sizes, and the thin cases whose lines meet.
    const RECT cases[] = {{10, 10, 20, 16}, {3, 5, 14, 8}, {21, 3, 30, 4}, {33, 2, 34, 12}, {25, 20, 26, 21}};
    // The cases share one picture, so each must leave a clean face for the next. In {33, 2, 34,
    // 12} the left and right edges are the same column: inverting it once per edge would cancel
    // the dots.
    for (const RECT& r : cases) {
        SCOPED_TRACE(::testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        style::drawFocusRect(hdc, r);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // The dots follow the parity of x + y in the picture, not the distance from the
                // rectangle's corner. At (10, 10) the sum is even and the face stays; (11, 10) is
                // inverted, 0xC0 becoming 0x3F in each channel. The one-pixel case at (25, 20)
                // sums to 45, so it is a dot.
                const bool outline = x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                                     (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
                const uint32_t want = outline && (x + y) % 2 != 0 ? 0x3F3F3Fu : kFace;
                ASSERT_EQ(at(x, y), want) << "at " << x << "," << y;
            }
        // Inverting the same pixels again restores them, so a caller must pass the identical
        // rectangle to erase the focus.
        style::drawFocusRect(hdc, r);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(at(x, y), before.at(x, y)) << "removed, at " << x << "," << y;
    }
}

TEST_F(Style, AFocusedButtonShowsItsLabelAndFocusInsideItsFace) {
    SelectObject(hdc, dialogFont("MS Sans Serif", 8));
    style::ButtonState state;
    state.focused = true;
    style::drawButton(hdc, RECT{0, 0, 75, 23}, "&Help", state);
    // On the face's outer pixels, just inside the bevel; inside the black frame of a
    // default button.
    RECT focus = style::buttonFocusRect(RECT{0, 0, 75, 23}, state);
    EXPECT_EQ(focus.left, 2);
    EXPECT_EQ(focus.bottom, 21);
    // Nothing is redrawn after this change. The pixel checks below still use the rectangle taken
    // for the plain button.
    state.isDefault = true;
    EXPECT_EQ(style::buttonFocusRect(RECT{0, 0, 75, 23}, state).top, 3);
    EXPECT_EQ(at(focus.left + 1, focus.top), 0x3F3F3Fu);
    EXPECT_EQ(at(focus.left, focus.top), kFace);
    // The scan starts one pixel inside the focus rectangle on every side, or its dots would count
    // as label ink.
    int ink = 0; // the label, inside the focus rectangle
    for (int y = focus.top + 1; y < focus.bottom - 1; ++y)
        for (int x = focus.left + 1; x < focus.right - 1; ++x) ink += at(x, y) != kFace;
    EXPECT_GT(ink, 10);
    // The context's text settings are left as they were.
    EXPECT_EQ(GetBkMode(hdc), OPAQUE);
    // The test sets neither the mode nor the colour, so these are the defaults of a new context.
    EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
}

TEST_F(Style, DisabledTextIsEmbossedWhiteUnderGrey) {
    RECT r{0, 0, 80, 30};
    style::fillSysColor(hdc, r, COLOR_BTNFACE);
    style::drawEmbossedText(hdc, "Undo", -1, r, DT_SINGLELINE);
    // Only the presence of colours matters here, not their place. The fill is face grey, so white
    // and shadow grey can come only from the two copies of the text.
    std::set<uint32_t> full;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) full.insert(at(x, y));
    EXPECT_TRUE(full.count(kWhite));
    EXPECT_TRUE(full.count(kShadow));
    EXPECT_FALSE(full.count(kBlack));
}

// The button's bevel turned round: dark edges at the top left, light ones at the bottom right.
// They are two pixels deep, so the interior of a 20-pixel-high field runs from 2 to 18.
TEST_F(Style, AnEditFieldIsSunkenAndWhiteInside) {
    style::drawField(hdc, RECT{0, 0, 40, 20});
    EXPECT_EQ(at(0, 0), kShadow);
    EXPECT_EQ(at(39, 19), kWhite);
    EXPECT_EQ(at(1, 1), kBlack);
    EXPECT_EQ(at(38, 18), kFace);
    EXPECT_EQ(at(2, 2), kWhite);
    RECT inside = style::fieldInterior(RECT{0, 0, 40, 20});
    EXPECT_EQ(inside.left, 2);
    EXPECT_EQ(inside.bottom, 18);
}

TEST_F(Style, CaptionAndFrameOfATopLevelWindow) {
    style::drawWindowFrame(hdc, RECT{0, 0, 80, 60});
    EXPECT_EQ(at(0, 0), kFace);
    EXPECT_EQ(at(79, 59), kBlack);
    EXPECT_EQ(at(1, 1), kWhite);
    EXPECT_EQ(at(78, 58), kShadow);
    EXPECT_EQ(at(2, 2), kFace);
    EXPECT_EQ(at(3, 3), kBackdrop); // the frame is three pixels

    // The caption fits inside the three-pixel frame: 80 - 3 gives the right edge 77. Its last row
    // is y = 21, as bottom is exclusive.
    const RECT caption{3, 3, 77, 22};
    style::CaptionButtons closeOnly;
    closeOnly.close = true;
    style::drawCaption(hdc, caption, "Kavro", true, closeOnly);
    EXPECT_EQ(at(4, 4), 0x000080u); // navy
    EXPECT_EQ(at(40, 21), kFace);   // the caption's bottom line
    RECT close = style::captionButtonRect(caption, style::CaptionButton::Close, closeOnly);
    EXPECT_EQ(close.right, caption.right - 2);
    EXPECT_EQ(close.right - close.left, style::kCaptionButtonWidth);
    EXPECT_EQ(close.bottom - close.top, style::kCaptionButtonHeight);
    EXPECT_EQ(at(close.left, close.top), kWhite);
    EXPECT_EQ(at(close.right - 1, close.bottom - 1), kBlack);
    // Only the left part is scanned, to keep the Close button's white highlight out of the count.
    int white = 0;
    for (int y = 5; y < 20; ++y)
        for (int x = 4; x < 40; ++x) white += at(x, y) == kWhite;
    EXPECT_GT(white, 15); // the white title
    // A right edge of 0 marks a button that isn't there. A present one can't be mistaken for it,
    // as this caption starts at x = 3.
    EXPECT_EQ(style::captionButtonRect(caption, style::CaptionButton::Minimize, closeOnly).right, 0);

    style::drawCaption(hdc, caption, "Kavro", false, closeOnly);
    EXPECT_EQ(at(4, 4), kShadow); // inactive grey
    style::CaptionButtons none;
    EXPECT_EQ(style::captionButtonRect(caption, style::CaptionButton::Close, none).right, 0)
        << "no buttons without a system menu";
}

// Ink of a caption button's glyph: black, or the grey of a greyed one (over its white copy).
int glyphPixels(const Surface& s, const RECT& r, uint32_t ink) {
    int n = 0;
    // Skips the two-pixel bevel, whose black and grey shadows would pass for glyph ink.
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x) n += s.at(x, y) == ink;
    return n;
}

TEST_F(Style, AMinimizeOrAMaximizeBoxShowsThePairTheOneMissingGreyed) {
    picture = Surface(200, 30, kBackdrop);
    // The clip region is taken from the picture's bounds on opening, so without this it would
    // still be the 80 by 60 of the first context.
    open();
    const RECT caption{0, 0, 200, 19};
    struct Case {
        bool minimize, maximize;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minimize << c.maximize);
        style::CaptionButtons b;
        b.close = b.pair = true;
        b.canMinimize = c.minimize;
        b.canMaximize = c.maximize;
        style::drawCaption(hdc, caption, "Kavro", true, b);
        RECT close = style::captionButtonRect(caption, style::CaptionButton::Close, b);
        RECT maximize = style::captionButtonRect(caption, style::CaptionButton::Maximize, b);
        RECT minimize = style::captionButtonRect(caption, style::CaptionButton::Minimize, b);
        EXPECT_EQ(maximize.right, close.left - 2) << "Close stands apart";
        EXPECT_EQ(minimize.right, maximize.left) << "the pair side by side";
        EXPECT_EQ(minimize.right - minimize.left, style::kCaptionButtonWidth);
        // Each box must hold ink of exactly one kind. For {true, false} the minimize glyph has
        // black and no shadow grey, the maximize glyph grey and no black.
        for (const auto& [r, enabled] : {std::pair{minimize, c.minimize}, std::pair{maximize, c.maximize}}) {
            EXPECT_EQ(glyphPixels(picture, r, kBlack) > 0, enabled);
            EXPECT_EQ(glyphPixels(picture, r, kShadow) > 0, !enabled) << "greyed";
        }
        EXPECT_GT(glyphPixels(picture, close, kBlack), 0);
    }
}

TEST_F(Style, MenuItemsHighlightInNavyAndMarkTheirChecks) {
    const int h = style::popupItemHeight();
    style::MenuItemState lit;
    lit.highlighted = true;
    lit.checked = true;
    style::drawPopupItem(hdc, RECT{0, 0, 80, h}, "&Show\tCtrl+S", lit);
    EXPECT_EQ(at(1, 1), 0x000080u);
    // The check mark is white on the highlight, in its column.
    int white = 0;
    // Limited to the check column, so white pixels of the label don't add to the exact count
    // below.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < style::kPopupCheckColumn; ++x) white += at(x, y) == kWhite;
    EXPECT_EQ(white, 21); // the seven-by-seven mark's pixels

    style::drawPopupSeparator(hdc, RECT{0, 30, 80, 30 + style::kPopupSeparatorHeight});
    // The groove is two rows at the middle, grey above white. With a height of 8, for example,
    // they would be rows 33 and 34.
    const int y = 30 + style::kPopupSeparatorHeight / 2 - 1;
    EXPECT_EQ(at(10, y), kShadow);
    EXPECT_EQ(at(10, y + 1), kWhite);
    // The shortcut after the tab needs room of its own, while the mnemonic's ampersand in a title
    // takes none.
    EXPECT_GT(style::popupItemWidth("&Show Playable Cards\tCtrl+S"), style::popupItemWidth("&Show Playable Cards"));
    EXPECT_EQ(style::menuTitleWidth("&Game"), style::menuTitleWidth("Game"));
}

} // namespace
