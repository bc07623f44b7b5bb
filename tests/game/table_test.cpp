// The table's views, the deal and the rule of play, on real windows of the layer.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "game/deck.h"
#include "game/rules.h"
#include "game/table.h"
#include "ui/painting.h"

namespace {

// A window class stays registered for the whole process and registering its name again fails,
// hence the static flag. One structure serves all three calls, since RegisterClassExA copies it.
void registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "TableTestMain";
    RegisterClassExA(&wc);
    wc.lpfnWndProc = CardViewProc;
    wc.cbWndExtra = cardViewExtraBytes;
    wc.lpszClassName = "Card_Child";
    RegisterClassExA(&wc);
    wc.lpfnWndProc = StockViewProc;
    // Set back to 0 because the structure still carries the card view's extra bytes.
    wc.cbWndExtra = 0;
    wc.lpszClassName = "Stack_Child";
    RegisterClassExA(&wc);
}

// The sorted pack, with every rank set by the test where it matters.
void sortedDeck() {
    // The deck is global, so rebuilding it also removes ranks, suits and highlights left by an
    // earlier test.
    for (int k = 0; k < 52; k++) deck[k] = Card{k, k % 13 + 1, k / 13 + 1, 0, nullptr};
}

class Table : public ::testing::Test {
protected:
    // Classes must exist before the main window, the window before its child views, and the views
    // and deck before the deal that binds them. showPlayable is global and one test turns it off,
    // so it is set again here.
    void SetUp() override {
        kavro::platform::display::headlessForTests();
        registerClasses();
        main = CreateWindowExA(0, "TableTestMain", "Table", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                               CW_USEDEFAULT, 397, 340, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main, nullptr);
        createTableViews(main);
        sortedDeck();
        dealToSlots();
        showPlayable = 1;
        ShowWindow(main, SW_SHOWNORMAL);
        UpdateWindow(main);
        kavro::platform::display::settle();
    }
    void TearDown() override { DestroyWindow(main); }

    // GetWindowRect answers in screen coordinates; the corner is converted to the main window's
    // client area and the size carried over.
    RECT placeOf(HWND view) {
        RECT r;
        GetWindowRect(view, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(main, &topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
    }
    // Puts a card of the given rank at a pyramid slot's deck position, and one on the waste.
    void rankAt(int row, int column, int rank) { deck[24 + row * (row + 1) / 2 + column].rank = rank; }
    // Uses position 0, a stock card, so that no pyramid slot changes its rank. The view is shown
    // as well because it starts hidden.
    void wasteRank(int rank) {
        deck[0].rank = rank;
        setViewCard(wasteView, cardReference(0));
        ShowWindow(wasteView, SW_SHOW);
    }
    // Passing FALSE only asks: the update region stays, so a check does not alter what a later one
    // sees.
    bool pendingRepaint(HWND view) {
        RECT r;
        return GetUpdateRect(view, &r, FALSE) != 0;
    }

    HWND main = nullptr;
};

} // namespace

// The expected places follow x = 10 + 27 * (6 - row) + 54 * column and y = 10 + 20 * row: slot (5,
// 5) gives 10 + 27 + 270 = 307 and 110.
TEST_F(Table, ViewsStandWhereTheGeometrySaysWithTheirChildIds) {
    struct Expected {
        int row, column, x, y, id;
    } cases[] = {{6, 0, 10, 130, 6},  {0, 0, 172, 10, 27}, {6, 6, 334, 130, 0}, {5, 5, 307, 110, 7},
                 {1, 0, 145, 30, 26}, {1, 1, 199, 30, 25}, {3, 0, 91, 70, 21},  {4, 4, 280, 90, 13}};
    for (const Expected& e : cases) {
        HWND view = slotView(e.row, e.column);
        RECT place = placeOf(view);
        EXPECT_EQ(place.left, e.x) << e.row << "," << e.column;
        EXPECT_EQ(place.top, e.y) << e.row << "," << e.column;
        EXPECT_EQ(place.right - place.left, 49);
        EXPECT_EQ(place.bottom - place.top, 67);
        EXPECT_EQ(GetDlgCtrlID(view), e.id) << e.row << "," << e.column;
    }
    for (int row = 0; row < 7; row++) {
        for (int column = 0; column < 7; column++) {
            HWND view = slotTable[row * 7 + column];
            if (column > row) {
                EXPECT_EQ(view, nullptr);
                continue;
            }
            // Ids count from the bottom right slot leftwards and then up: (6, 6) is 0, (6, 0) is
            // 6, (5, 5) is 28 - 21 + 0 = 7 and the top card is 27.
            EXPECT_EQ(GetDlgCtrlID(view), 28 - (row + 1) * (row + 2) / 2 + (row - column));
            EXPECT_EQ(GetWindowLongA(view, viewRowValue), row);
            EXPECT_EQ(GetWindowLongA(view, viewColumnValue), column);
            EXPECT_TRUE(IsWindowVisible(view));
            // Windows passes mouse input over a disabled child to its parent, so clicks on pyramid
            // cards reach the main window.
            EXPECT_FALSE(IsWindowEnabled(view));
        }
    }
    RECT stock = placeOf(stockView), waste = placeOf(wasteView);
    EXPECT_EQ(stock.left, 140);
    EXPECT_EQ(stock.top, 215);
    EXPECT_EQ(waste.left, 205);
    EXPECT_EQ(waste.top, 215);
    EXPECT_EQ(GetDlgCtrlID(stockView), 50);
    EXPECT_EQ(GetDlgCtrlID(wasteView), 51);
    EXPECT_TRUE(IsWindowVisible(stockView));
    EXPECT_TRUE(IsWindowEnabled(stockView));
    EXPECT_FALSE(IsWindowVisible(wasteView));
    EXPECT_TRUE(IsWindowEnabled(wasteView));
    EXPECT_EQ(viewCard(wasteView), noCard);
}

TEST_F(Table, TheDealBindsEachSlotToItsDeckPosition) {
    // Subtracting the deck's start from a card pointer gives its position. Cells with column > row
    // stay unset and are not read.
    int positions[7][7];
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++)
            positions[row][column] = referencedCard(viewCard(slotView(row, column))) - deck;
    EXPECT_EQ(positions[0][0], 24);
    EXPECT_EQ(positions[1][0], 25);
    EXPECT_EQ(positions[1][1], 26);
    EXPECT_EQ(positions[4][0], 34);
    EXPECT_EQ(positions[4][4], 38);
    EXPECT_EQ(positions[6][0], 45);
    EXPECT_EQ(positions[6][6], 51);
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++)
            EXPECT_EQ(positions[row][column], 24 + row * (row + 1) / 2 + column);
}

// Slot (6, 3) is in the bottom row, where nothing covers it, so rank alone decides. The last cases
// guard the edges of the wrap: a 2 takes no King and a Queen no Ace.
TEST_F(Table, PlayabilityByRank) {
    struct Case {
        int waste, pyramid, playable;
    } cases[] = {
        {1, 13, 1},  {1, 2, 1},  {1, 1, 0},  {1, 12, 0},  {1, 3, 0},   // Ace: King or 2
        {13, 12, 1}, {13, 1, 1}, {13, 2, 0}, {13, 13, 0}, {13, 11, 0}, // King: Queen or Ace
        {7, 6, 1},   {7, 8, 1},  {7, 7, 0},  {7, 5, 0},   {7, 9, 0},   // plain neighbours
        {2, 1, 1},   {2, 3, 1},  {2, 13, 0}, {12, 13, 1}, {12, 11, 1}, {12, 1, 0},
    };
    for (const Case& c : cases) {
        wasteRank(c.waste);
        rankAt(6, 3, c.pyramid);
        EXPECT_EQ(isPlayable(6, 3), c.playable) << "waste " << c.waste << ", card " << c.pyramid;
    }
    // Suits are never compared: the same rank pair plays in every suit.
    for (int suit = 1; suit <= 4; suit++) {
        // Position 48 is slot (6, 3). The waste card keeps suit 1, so the loop tries one equal
        // suit and three different ones.
        deck[24 + 21 + 3].suit = suit;
        wasteRank(5);
        rankAt(6, 3, 4);
        EXPECT_EQ(isPlayable(6, 3), 1);
    }
}

TEST_F(Table, NothingIsPlayableWithoutAWasteCard) {
    // A 2 would fit the Ace at position 0, so a rule that took an undrawn card for the waste would
    // fail here.
    rankAt(6, 3, 2);
    EXPECT_EQ(isPlayable(6, 3), 0);
    EXPECT_EQ(scanPlayable(), 0);
}

TEST_F(Table, ACardIsUncoveredOnlyWhenBothCoveringCardsAreGone) {
    EXPECT_TRUE(isUncovered(6, 2));
    EXPECT_FALSE(isUncovered(5, 2));
    ShowWindow(slotView(6, 2), SW_HIDE);
    EXPECT_FALSE(isUncovered(5, 2));
    ShowWindow(slotView(6, 3), SW_HIDE);
    EXPECT_TRUE(isUncovered(5, 2));
    EXPECT_FALSE(isUncovered(6, 2)); // a played card is not on the table
    ShowWindow(slotView(6, 2), SW_SHOW);
    EXPECT_FALSE(isUncovered(5, 2));
}

TEST_F(Table, ScanMarksEveryPlayableCardAndOnlyThoseWhileTheOptionIsOn) {
    for (int column = 0; column <= 6; column++) rankAt(6, column, 10);
    rankAt(6, 1, 6);
    rankAt(6, 4, 8);
    rankAt(6, 5, 6);
    rankAt(5, 1, 6); // covered: not playable whatever its rank
    wasteRank(7);
    // Clears repaints left from the set-up, so that those found after the scan come from the scan.
    ValidateRect(main, nullptr);
    kavro::platform::display::settle();
    EXPECT_EQ(scanPlayable(), 1);
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++) {
            bool expected = row == 6 && (column == 1 || column == 4 || column == 5);
            Card* card = referencedCard(viewCard(slotView(row, column)));
            EXPECT_EQ(card->highlight, expected ? 1 : 0) << row << "," << column;
            EXPECT_EQ(pendingRepaint(slotView(row, column)), expected) << row << "," << column;
        }
    kavro::platform::display::settle();

    // With the option off the answer is the same and nothing is marked or repainted.
    clearHighlights();
    kavro::platform::display::settle();
    showPlayable = 0;
    EXPECT_EQ(scanPlayable(), 1);
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++) {
            EXPECT_EQ(referencedCard(viewCard(slotView(row, column)))->highlight, 0);
            EXPECT_FALSE(pendingRepaint(slotView(row, column)));
        }
}

TEST_F(Table, ClearingHighlightsRepaintsOnlyTheMarkedViews) {
    kavro::platform::display::settle();
    clearHighlights();
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++) EXPECT_FALSE(pendingRepaint(slotView(row, column)));
    referencedCard(viewCard(slotView(3, 1)))->highlight = 1;
    // No pyramid view shows this card, yet its mark must go too, which the loop over the whole
    // deck checks.
    deck[5].highlight = 1; // a stock card
    clearHighlights();
    EXPECT_TRUE(pendingRepaint(slotView(3, 1)));
    EXPECT_FALSE(pendingRepaint(slotView(3, 2)));
    for (const Card& card : deck) EXPECT_EQ(card.highlight, 0);
}

TEST_F(Table, HitTestTakesEdgesAndLooksPastPlayedCards) {
    // A 10 does not go onto a 7, so only slots given another rank below can be hit.
    for (int k = 24; k < 52; k++) deck[k].rank = 10;
    wasteRank(7);
    rankAt(6, 3, 8);
    int row = -1, column = -1;
    int left = slotLeft(6, 3), top = slotTop(6);
    EXPECT_EQ(hitTestPyramid(left, top, &row, &column), 1);
    EXPECT_EQ(row * 10 + column, 63);
    // A card is 49 by 67 pixels: offsets 48 and 66 are the last ones inside, 49 and 67 the first
    // outside. Cards in a row stand 54 apart, which leaves a gap of 5.
    EXPECT_EQ(hitTestPyramid(left + 48, top + 66, &row, &column), 1);
    EXPECT_EQ(hitTestPyramid(left + 49, top + 10, &row, &column), 0); // the gap to the next card
    EXPECT_EQ(hitTestPyramid(left + 10, top + 67, &row, &column), 0);
    EXPECT_EQ(hitTestPyramid(left - 1, top + 10, &row, &column), 0);

    // (4, 2) uncovered by playing (5, 2) and (5, 3); a point of (4, 2) under where (5, 2)
    // lay, and one where the still present (6, 3) overlaps it, both hit (4, 2).
    rankAt(6, 3, 10);
    rankAt(4, 2, 6);
    ShowWindow(slotView(5, 2), SW_HIDE);
    ShowWindow(slotView(5, 3), SW_HIDE);
    ASSERT_TRUE(isUncovered(4, 2));
    EXPECT_EQ(hitTestPyramid(slotLeft(4, 2) + 5, slotTop(5) + 5, &row, &column), 1);
    EXPECT_EQ(row * 10 + column, 42);
    // Point (182, 132) lies in both (6, 3) at (172, 130) and (4, 2) at (172, 90). The 10 on top is
    // not playable, so the search goes on to the 6 beneath.
    EXPECT_EQ(hitTestPyramid(slotLeft(6, 3) + 10, slotTop(6) + 2, &row, &column), 1);
    EXPECT_EQ(row * 10 + column, 42);
    // A covered card of the right rank is not hit.
    rankAt(3, 1, 6);
    // (4, 1) and (4, 2) still cover this card. The point is in its top 20 pixels, above both, so
    // the miss comes from the covering rule and not from a card in the way.
    EXPECT_EQ(hitTestPyramid(slotLeft(3, 1) + 24, slotTop(3) + 5, &row, &column), 0);
}
