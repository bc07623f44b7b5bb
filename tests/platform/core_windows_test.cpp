// The window core: repaints, erasing, click routing and message order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/table.h"
#include "api/windows_api.h"
#include "core/window_system.h"
#include "support/harness.h"

using namespace kavro::platform;

namespace {

// What the scene's windows record, in order.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

uint32_t tileColourOf(LONG shade) {
    return (uint32_t(40 + (shade * 37) % 200) << 16) | (uint32_t((shade * 91) % 256) << 8) |
           uint32_t(255 - (shade * 53) % 200);
}

uint32_t tileColour(HWND tile) { return tileColourOf(GetWindowLongA(tile, 0)); }

// A card-like child: paints its whole rectangle in a colour of its own, with a frame,
// so any wrong overlap shows in the picture.
LRESULT CALLBACK tileProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        uint32_t c = tileColourOf(GetWindowLongA(hwnd, 0));
        HBRUSH b = CreateSolidBrush(RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
        HGDIOBJ old = SelectObject(hdc, b);
        Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        SelectObject(hdc, old);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        journal().push_back("paint " + std::to_string(GetDlgCtrlID(hwnd)));
        return 0;
    }
    case WM_LBUTTONDOWN:
        journal().push_back("tile click " + std::to_string(GetDlgCtrlID(hwnd)) + " " + std::to_string(LOWORD(lParam)) +
                            "," + std::to_string(HIWORD(lParam)));
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND:
        journal().push_back("erase main");
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        journal().push_back("paint main");
        return 0;
    }
    case WM_LBUTTONDOWN:
        journal().push_back("main click " + std::to_string(LOWORD(lParam)) + "," + std::to_string(HIWORD(lParam)));
        return 0;
    case WM_USER:
        journal().push_back("user");
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void registerOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = frameProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "TestFrame";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    wc.lpfnWndProc = tileProc;
    wc.cbWndExtra = 4;
    wc.lpszClassName = "TestTile";
    ASSERT_NE(RegisterClassExA(&wc), 0);
}

// The pyramid's slots where the game puts them.
int slotX(int row, int column) { return slotLeft(row, column); }
int slotY(int row) { return slotTop(row); }

// A main window with a pyramid of overlapping, unclipped tiles, made as the game makes
// its views: bottom row first, right to left, each raised right after creation.
class PyramidScene : public ::testing::Test {
protected:
    void SetUp() override {
        display::headlessForTests();
        registerOnce();
        main = CreateWindowExA(0, "TestFrame", "Scene", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                               CW_USEDEFAULT, 397, 340, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(main, nullptr);
        int id = 0;
        for (int row = 6; row >= 0; --row)
            for (int column = row; column >= 0; --column) {
                HWND t = CreateWindowExA(0, "TestTile", nullptr, WS_CHILD | WS_VISIBLE | WS_DISABLED,
                                         slotX(row, column), slotY(row), 49, 67, main,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
                BringWindowToTop(t);
                SetWindowLongA(t, 0, id);
                slot[row][column] = t;
                ++id;
            }
        ShowWindow(main, SW_SHOWNORMAL);
        UpdateWindow(main);
        display::settle();
        journal().clear();
    }
    void TearDown() override { DestroyWindow(main); }

    uint32_t pixelAt(int x, int y) {
        auto& d = display::headlessForTests();
        Surface s = d.clientShot(d.activeWindow());
        return s.at(x, y);
    }
    std::string fullRepaintDifference() { return core::verifyRepaint(); }

    HWND main = nullptr;
    HWND slot[7][7] = {};
};

TEST_F(PyramidScene, CoveringCardsLieOverTheCardsTheyCover) {
    // Every pixel of the pyramid shows the card of the lowest row there: its frame or its fill.
    auto check = [&](const char* when) {
        auto& d = display::headlessForTests();
        Surface shot = d.clientShot(d.activeWindow());
        for (int y = 10; y < 197; y += 3)
            for (int x = 10; x < 383; x += 3) {
                int ownerRow = -1, ownerColumn = -1;
                for (int r = 0; r < 7; ++r)
                    for (int c = 0; c <= r; ++c)
                        if (x >= slotX(r, c) && x < slotX(r, c) + 49 && y >= slotY(r) && y < slotY(r) + 67) {
                            ownerRow = r;
                            ownerColumn = c;
                        }
                if (ownerRow < 0) continue;
                int lx = x - slotX(ownerRow, ownerColumn), ly = y - slotY(ownerRow);
                bool edge = lx == 0 || ly == 0 || lx == 48 || ly == 66;
                ASSERT_EQ(shot.at(x, y), edge ? 0u : tileColour(slot[ownerRow][ownerColumn]))
                    << when << ": pixel " << x << "," << y << " should show slot " << ownerRow << "," << ownerColumn;
            }
    };
    check("after the first paint");
    // Repainting only covered cards keeps the covering cards on top.
    InvalidateRect(slot[3][1], nullptr, FALSE);
    InvalidateRect(slot[0][0], nullptr, TRUE);
    display::settle();
    check("after repainting two covered cards");
    ShowWindow(slot[6][3], SW_HIDE);
    ShowWindow(slot[6][3], SW_SHOW);
    display::settle();
    check("after hiding and showing a card");
}

TEST_F(PyramidScene, AnySequenceOfChangesLeavesTheFullRepaintPicture) {
    std::mt19937 rng(12345);
    std::vector<HWND> tiles;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c <= r; ++c) tiles.push_back(slot[r][c]);
    for (int step = 0; step < 400; ++step) {
        HWND t = tiles[rng() % tiles.size()];
        int op = static_cast<int>(rng() % 6);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op) + " tile " +
                     std::to_string(GetDlgCtrlID(t)));
        switch (op) {
        case 0:
            InvalidateRect(t, nullptr, FALSE);
            break;
        case 1:
            ShowWindow(t, SW_HIDE);
            break;
        case 2:
            ShowWindow(t, SW_SHOW);
            break;
        case 3:
            BringWindowToTop(t);
            break;
        case 4:
            SetWindowLongA(t, 0, static_cast<LONG>(rng() % 1000));
            InvalidateRect(t, nullptr, FALSE);
            break;
        case 5: {
            RECT part{static_cast<LONG>(rng() % 40), static_cast<LONG>(rng() % 60), 49, 67};
            InvalidateRect(t, &part, rng() % 2);
            break;
        }
        }
        if (rng() % 3 == 0) continue; // several changes may wait for one repaint
        display::settle();
        ASSERT_EQ(fullRepaintDifference(), "") << "after step " << step;
    }
}

TEST_F(PyramidScene, HidingAViewErasesWhatItUncoveredAndThePendingRepaint) {
    RECT score{0, 0, 75, 30};
    InvalidateRect(main, &score, FALSE);
    ShowWindow(slot[6][0], SW_HIDE);
    display::settle();
    // One erase covers the whole update region of the main window: the score area and the hole.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "erase main"), 1);
    EXPECT_EQ(pixelAt(slotX(6, 0) + 2, slotY(6) + 60), 0xC0C0C0u);
    // The neighbour that shared the area is painted again over the erased background.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "paint 12"), journal().end()); // slot (5, 0)
    EXPECT_EQ(fullRepaintDifference(), "");
}

TEST_F(PyramidScene, InvalidatingWithoutEraseLeavesTheBackground) {
    InvalidateRect(main, nullptr, FALSE);
    display::settle();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "erase main"), 0);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "paint main"), journal().end());
    // A parent without WS_CLIPCHILDREN paints under its children, so they paint again.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "paint 27"), journal().end());
}

TEST_F(PyramidScene, ClicksOverDisabledViewsReachTheMainWindowInItsCoordinates) {
    auto& d = display::headlessForTests();
    std::string error = d.perform("click " + std::to_string(slotX(6, 3) + 5) + " " + std::to_string(slotY(6) + 7));
    ASSERT_EQ(error, "");
    display::settle();
    std::string expected = "main click " + std::to_string(slotX(6, 3) + 5) + "," + std::to_string(slotY(6) + 7);
    EXPECT_NE(std::find(journal().begin(), journal().end(), expected), journal().end());

    // An enabled view takes its own clicks, in its own coordinates; the topmost of two overlapping ones.
    EnableWindow(slot[6][3], TRUE);
    journal().clear();
    d.perform("click " + std::to_string(slotX(6, 3) + 5) + " " + std::to_string(slotY(6) + 50));
    display::settle();
    EXPECT_NE(std::find(journal().begin(), journal().end(), "tile click 3 5,50"), journal().end());
}

TEST_F(PyramidScene, PaintComesAfterPostedMessages) {
    InvalidateRect(slot[0][0], nullptr, FALSE);
    PostMessageA(main, WM_USER, 0, 0);
    display::settle();
    ASSERT_GE(journal().size(), 2u);
    EXPECT_EQ(journal().front(), "user");
    EXPECT_EQ(journal()[1], "paint 27");
}

TEST_F(PyramidScene, WindowValuesStartAtZeroAndAreThirtyTwoBits) {
    HWND t = CreateWindowExA(0, "TestTile", nullptr, WS_CHILD, 0, 0, 10, 10, main, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowLongA(t, 0), 0);
    SetWindowLongA(t, 0, -7);
    EXPECT_EQ(GetWindowLongA(t, 0), -7);
    EXPECT_EQ(IsWindowVisible(t), FALSE);
    ShowWindow(t, SW_SHOW);
    EXPECT_EQ(IsWindowVisible(t), TRUE);
    ShowWindow(main, SW_HIDE);
    EXPECT_EQ(IsWindowVisible(t), FALSE); // shown, but its parent is not
}

TEST_F(PyramidScene, FixedFrameMetrics) {
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 391);
    EXPECT_EQ(client.bottom, 296 + 19); // no menu in this scene: the bar's height is client area
}

} // namespace

namespace {

// Input at a point of the active window's picture, as a display gives it.
void mouseAt(display::EventType type, int x, int y) {
    display::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    display::headlessForTests().push(e);
    display::settle();
}

} // namespace

TEST_F(PyramidScene, DraggingTheCaptionMovesTheWindowAndNothingElseDoes) {
    auto& d = display::headlessForTests();
    RECT before;
    GetWindowRect(main, &before);
    // The caption taken at (60, 10) and the mouse moved twice; between moves the window has
    // come after it, so each position is the pointer's in the moved window.
    mouseAt(display::EventType::MouseDown, 60, 10);
    mouseAt(display::EventType::MouseMove, 90, 30);
    mouseAt(display::EventType::MouseMove, 65, 8);
    mouseAt(display::EventType::MouseUp, 65, 8);
    RECT after;
    GetWindowRect(main, &after);
    EXPECT_EQ(after.left - before.left, 35);
    EXPECT_EQ(after.top - before.top, 18);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(d.moved(d.activeWindow()).x, 35);
    EXPECT_EQ(d.moved(d.activeWindow()).y, 18);

    // Released, the mouse moves nothing; nor does a drag that starts in the client area.
    mouseAt(display::EventType::MouseMove, 10, 10);
    mouseAt(display::EventType::MouseDown, 100, 150);
    mouseAt(display::EventType::MouseMove, 140, 190);
    mouseAt(display::EventType::MouseUp, 140, 190);
    RECT still;
    GetWindowRect(main, &still);
    EXPECT_EQ(still.left, after.left);
    EXPECT_EQ(still.top, after.top);
    EXPECT_EQ(d.moved(d.activeWindow()).x, 35);
}

// A caption button is held down while the pointer stays on it and acts only when released
// there, as a push button does.
TEST_F(PyramidScene, TheCloseButtonActsWhenReleasedOverIt) {
    auto& d = display::headlessForTests();
    core::FrameLayout f = core::frameLayout(main);
    const int left = f.caption.right - 2 - 16, top = f.caption.top + 2; // the close button's corner
    auto corner = [&] { return d.screen(d.activeWindow())->at(left, top); };
    const uint32_t atRest = corner();
    EXPECT_EQ(atRest, 0xFFFFFFu);
    mouseAt(display::EventType::MouseDown, left + 8, top + 7);
    EXPECT_EQ(corner(), 0x000000u) << "held down";
    mouseAt(display::EventType::MouseMove, left - 30, top + 7);
    EXPECT_EQ(corner(), atRest) << "the pointer left it";
    mouseAt(display::EventType::MouseUp, left - 30, top + 7);
    EXPECT_TRUE(IsWindow(main)) << "released elsewhere: nothing";
    RECT still;
    GetWindowRect(main, &still);

    mouseAt(display::EventType::MouseDown, left + 8, top + 7);
    mouseAt(display::EventType::MouseMove, left - 30, top + 7);
    mouseAt(display::EventType::MouseMove, left + 4, top + 4);
    EXPECT_EQ(corner(), 0x000000u) << "back over it: held down again";
    EXPECT_TRUE(IsWindow(main));
    RECT held;
    GetWindowRect(main, &held);
    EXPECT_EQ(held.left, still.left) << "a held button drags nothing";
    mouseAt(display::EventType::MouseUp, left + 4, top + 4);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(PyramidScene, TheSystemMenuMovesTheWindowByKeysAndClosesIt) {
    auto& d = display::headlessForTests();
    // All the keys queued first: the menu's and the move's own loops take them in turn.
    auto keys = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_EQ(d.perform(std::string("key ") + name), "");
        display::settle();
    };
    RECT before, after;
    GetWindowRect(main, &before);
    // Alt+Space opens it on Move; each arrow then moves the window 8 pixels, Enter keeps it there.
    keys({"alt+space", "enter", "right", "right", "down", "enter"});
    GetWindowRect(main, &after);
    EXPECT_EQ(after.left - before.left, 16);
    EXPECT_EQ(after.top - before.top, 8);
    EXPECT_EQ(d.moved(d.activeWindow()).x, 16);
    EXPECT_EQ(d.moved(d.activeWindow()).y, 8);

    // Escape puts the window back where the move began.
    keys({"alt+space", "m", "left", "up", "up", "escape"});
    RECT back;
    GetWindowRect(main, &back);
    EXPECT_EQ(back.left, after.left);
    EXPECT_EQ(back.top, after.top);
    EXPECT_EQ(d.moved(d.activeWindow()).x, 16);

    // Close is the close box's command.
    keys({"alt+space", "c"});
    EXPECT_FALSE(IsWindow(main));
}
