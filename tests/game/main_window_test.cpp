// The main window in the test's own process: command routing and the rules dialog's text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/program_state.h"
#include "resources/resource_ids.h"
#include "support/harness.h"
#include "game/deck.h"
#include "game/table.h"
#include "support/temp_folder.h"
#include "ui/app_state.h"
#include "ui/info_dialogs.h"
#include "ui/painting.h"

// Declared here so that registerClasses can name it as a window procedure. The signature has to
// match the definition exactly, or the program does not link.
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

using kavro::platform::display::headlessForTests;
using kavro::platform::display::settle;

void registerClasses(HINSTANCE instance) {
    // A window class stays registered for the whole process, while SetUp runs once per test, so
    // later calls return at once.
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszMenuName = MAKEINTRESOURCEA(mainMenuResource);
    wc.lpszClassName = "Kavro";
    RegisterClassExA(&wc);
    // The same structure serves all three classes, so whatever the main window alone needs must be
    // reset before the next registration. Style, cursor and background carry over to the two child
    // classes on purpose of sharing one setup.
    wc.lpszMenuName = nullptr;
    wc.lpfnWndProc = CardViewProc;
    wc.cbWndExtra = cardViewExtraBytes;
    wc.lpszClassName = "Card_Child";
    RegisterClassExA(&wc);
    wc.lpfnWndProc = StockViewProc;
    wc.cbWndExtra = 0;
    wc.lpszClassName = "Stack_Child";
    RegisterClassExA(&wc);
}

// A main window made as start-up makes it, in a directory of its own.
class MainWindow : public ::testing::Test {
protected:
    // The card pictures, the classes and the counts are ready before the window is created,
    // because CreateWindowExA already sends messages to MainWndProc before it returns. The counts
    // split the pack: 28 in the pyramid and 24 in the stock make 52.
    void SetUp() override {
        headlessForTests();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        loadDeck(instance);
        cardBack = LoadBitmapA(instance, MAKEINTRESOURCEA(cardBackBitmap));
        registerClasses(instance);
        pyramidCount = 28;
        stockCount = 24;
        showPlayable = 1;
        mainWindow = CreateWindowExA(0, "Kavro", "Kavro", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, 397, 340, nullptr, nullptr, instance, nullptr);
        ASSERT_NE(mainWindow, nullptr);
        ShowWindow(mainWindow, SW_SHOWNORMAL);
        UpdateWindow(mainWindow);
        settle();
    }
    void TearDown() override {
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
        MSG quit;
        // A WM_QUIT left in the queue would end the message loop of a dialog that a later test
        // opens in this same process.
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE); // WM_DESTROY posted one
        ASSERT_EQ(chdir(previous.c_str()), 0);
    }
    std::string programState() {
        std::string json;
        kavro::describeProgramState(json);
        return json;
    }

    // Destroyed after TearDown has run, so the process has already gone back to its previous
    // directory by then.
    support::TempFolder dir;
    std::string previous;
};

// A long text control of an open dialog, as laid out and as seen on the screen.
struct TextSeen {
    std::string text;
    RECT place{};
    int lineHeight = 0;
    std::vector<std::string> lines; // laid out by words, with their widths
    std::vector<int> widths;
    std::vector<int> inkRight; // per line: the rightmost pixel drawn, relative to the control, -1 none
    int inkBelowLines = 0;     // pixels drawn below the last line, inside the control
};
// Filled from inside the dialog procedure, which has no other way to hand results to the test. A
// test clears it before opening the dialog.
std::vector<TextSeen> seen;

RECT placeIn(HWND dialog, HWND control);
std::vector<std::string> wrapAtWords(HDC hdc, const std::string& text, int width);

// Lays each long text out by calculation, then reads the pixels in the same place, so a test can
// compare the expected wrapping with what was drawn. The dialog must be the active window, since
// the picture is taken of that window's client area.
void lookAtTexts(HWND dialog) {
    settle();
    auto& display = headlessForTests();
    kavro::platform::Surface shot = display.clientShot(display.activeWindow());
    // A pixel of any colour other than the button face counts as ink.
    uint32_t face = kavro::platform::pixelFromColorRef(GetSysColor(COLOR_BTNFACE));
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        char text[512];
        GetWindowTextA(control, text, sizeof text);
        // Short texts such as button captions are passed over; 60 characters is the least that
        // counts as a long text.
        if (std::string(text).size() < 60) continue;
        TextSeen t;
        t.text = text;
        t.place = placeIn(dialog, control);
        HDC hdc = GetDC(control);
        // A fresh device context does not carry the control's font, so it is selected before
        // measuring; otherwise the widths would belong to another font. The old one goes back in
        // before the context is released.
        HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
        SIZE line;
        GetTextExtentPoint32A(hdc, "Ag", 2, &line);
        t.lineHeight = line.cy;
        t.lines = wrapAtWords(hdc, t.text, t.place.right - t.place.left);
        for (const std::string& l : t.lines) {
            SIZE size;
            GetTextExtentPoint32A(hdc, l.c_str(), static_cast<int>(l.size()), &size);
            t.widths.push_back(size.cx);
        }
        SelectObject(hdc, old);
        ReleaseDC(control, hdc);
        for (size_t i = 0; i < t.lines.size(); i++) {
            int right = -1;
            for (int y = t.place.top + static_cast<int>(i) * t.lineHeight;
                 y < t.place.top + static_cast<int>(i + 1) * t.lineHeight && y < t.place.bottom; y++)
                for (int x = t.place.left; x < t.place.right; x++)
                    if (shot.at(x, y) != face) right = std::max(right, x - static_cast<int>(t.place.left));
            t.inkRight.push_back(right);
        }
        for (int y = t.place.top + static_cast<int>(t.lines.size()) * t.lineHeight; y < t.place.bottom; y++)
            for (int x = t.place.left; x < t.place.right; x++) t.inkBelowLines += shot.at(x, y) != face;
        seen.push_back(t);
    }
}

// Runs the real dialog procedure and adds a look at the finished dialog. During WM_INITDIALOG the
// dialog is not on the screen yet, so the look is put off with a posted message; WM_INITDIALOG
// itself still goes on to InfoDlgProc. EndDialog then lets DialogBoxParamA return without any
// input.
INT_PTR CALLBACK watchingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) PostMessageA(dialog, WM_USER + 7, 0, 0);
    if (message == WM_USER + 7) {
        lookAtTexts(dialog);
        EndDialog(dialog, 0);
        return TRUE;
    }
    return InfoDlgProc(dialog, message, wParam, lParam);
}

// Goes through screen coordinates to the dialog's client coordinates, the ones the client picture
// is indexed by.
RECT placeIn(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

// Lines as a word-wrapping text box lays them out: as many whole words as fit the width,
// breaking only at spaces, the spaces at a break dropped.
std::vector<std::string> wrapAtWords(HDC hdc, const std::string& text, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start, best = std::string::npos;
        while (end <= text.size()) {
            size_t next = text.find(' ', end);
            if (next == std::string::npos) next = text.size();
            SIZE size;
            GetTextExtentPoint32A(hdc, text.c_str() + start, static_cast<int>(next - start), &size);
            // With a width of 50, "aaaa bbbb" measuring 30 for the first word and 65 for both, the
            // second pass stops here and the line is "aaaa". A first word wider than the whole
            // width is still taken, so the outer loop moves forward.
            if (size.cx > width && best != std::string::npos) break;
            best = next;
            if (next == text.size()) break;
            end = next + 1;
        }
        lines.push_back(text.substr(start, best - start));
        start = best;
        while (start < text.size() && text[start] == ' ') start++;
    }
    return lines;
}

} // namespace

TEST_F(MainWindow, UnknownCommandsAndForeignNotificationsAreIgnored) {
    SendMessageA(mainWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(stockViewX + 5, stockViewY + 5)); // nothing there
    SendMessageA(stockView, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5)); // a draw, so there is a game to keep
    settle();
    // The full state text and the file list are the baseline: an ignored command may change
    // neither.
    std::string before = programState();
    std::vector<std::string> filesBefore = dir.files();
    HWND newDealButton = GetDlgItem(mainWindow, 100);
    ASSERT_NE(newDealButton, nullptr);
    const struct {
        WPARAM wParam;
        LPARAM lParam;
    } ignored[] = {
        {40009, 0},
        {40000, 0},
        {40011, 0},
        {100, 0},
        {101, 0},
        {0, 0},
        // From a control: only the two buttons count, whatever the id says otherwise.
        {MAKEWPARAM(102, BN_CLICKED), reinterpret_cast<LPARAM>(newDealButton)},
        {MAKEWPARAM(IDM_NEWDEAL, BN_CLICKED), reinterpret_cast<LPARAM>(newDealButton)},
        {MAKEWPARAM(IDM_UNDO, 0), reinterpret_cast<LPARAM>(newDealButton)},
    };
    for (const auto& command : ignored) {
        EXPECT_EQ(SendMessageA(mainWindow, WM_COMMAND, command.wParam, command.lParam), 0);
        settle();
        EXPECT_EQ(programState(), before) << "command " << LOWORD(command.wParam);
    }
    // A command that started or saved something could leave a new file behind even with the table
    // unchanged.
    EXPECT_EQ(dir.files(), filesBefore);
    // The same route does act on the ids it knows.
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(mainWindow, 101)));
    // The stock is full again after the earlier draw, which shows that the ignored commands failed
    // on their ids and not because the route was dead.
    EXPECT_EQ(stockCount, 24);
}

// The focus rectangle on the Redeal button: its dots invert the face, on the client rows
// and from the column where the classic button draws them; losing the focus takes them away.
TEST_F(MainWindow, TheFocusRectangleOfAPushButtonInvertsItsFace) {
    HWND redeal = GetDlgItem(mainWindow, 101);
    ASSERT_NE(redeal, nullptr);
    auto& display = headlessForTests();
    // The dot is the face with every bit inverted: 0xC0C0C0 xor 0xFFFFFF is 0x3F3F3F.
    const uint32_t face = 0xC0C0C0u, dot = 0x3F3F3Fu;
    kavro::platform::Surface before = display.clientShot(display.activeWindow());
    SetFocus(redeal);
    settle();
    kavro::platform::Surface focused = display.clientShot(display.activeWindow());
    // Rows 32 and 47 are the top and bottom lines. Dots fall where column plus row is even: 288 +
    // 32 is 320, a dot, while 288 + 47 is 335, plain face. That is why the two rows expect
    // opposite colours at the same column.
    for (int y : {32, 47}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(focused.at(287, y), y == 32 ? face : dot);
        for (int x = 288; x < 383; x += 2) ASSERT_EQ(focused.at(x, y), y == 32 ? dot : face) << x;
    }
    EXPECT_EQ(focused.at(287, 33), dot) << "the left line";
    // This pixel and the next two lie one step outside the rectangle, to the left, above and
    // below, so a rectangle drawn a pixel too large is noticed.
    EXPECT_EQ(focused.at(286, 33), before.at(286, 33)) << "the bevel stays as it was";
    EXPECT_EQ(focused.at(287, 31), before.at(287, 31));
    EXPECT_EQ(focused.at(287, 48), before.at(287, 48));
    SetFocus(mainWindow);
    settle();
    kavro::platform::Surface after = display.clientShot(display.activeWindow());
    for (int y = 30; y < 50; y++)
        for (int x = 285; x < 385; x++) ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
}

TEST_F(MainWindow, FacesAndBackAreTheCardSize) {
    for (int k = 0; k < 52; k++) {
        BITMAP info{};
        ASSERT_NE(GetObjectA(deck[k].face, sizeof info, &info), 0) << "face of card " << deck[k].id;
        EXPECT_EQ(info.bmWidth, 49);
        EXPECT_EQ(info.bmHeight, 67);
    }
    BITMAP back{};
    ASSERT_NE(GetObjectA(cardBack, sizeof back, &back), 0);
    EXPECT_EQ(back.bmWidth, 49);
    EXPECT_EQ(back.bmHeight, 67);
}

TEST_F(MainWindow, HowToPlayTextWrapsAtWordsAndShowsWhole) {
    seen.clear();
    // Does not return until watchingDlgProc has ended the dialog, so the texts are already
    // collected on the next line.
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(howToPlayDialog), mainWindow, watchingDlgProc, 0);
    ASSERT_EQ(seen.size(), 2u) << "the two rule texts";
    // The larger of the two counts is used, so the test does not depend on the order of the
    // controls in the dialog.
    size_t mostLines = std::max(seen[0].lines.size(), seen[1].lines.size());
    EXPECT_GE(mostLines, 2u) << "the first rule is longer than its control is wide, so it wraps";
    for (const TextSeen& t : seen) {
        int height = t.place.bottom - t.place.top;
        EXPECT_LE(static_cast<int>(t.lines.size()) * t.lineHeight, height)
            << "\"" << t.text << "\" needs " << t.lines.size() << " lines of " << t.lineHeight << " pixels in "
            << height;
        // Ink under the last calculated line would mean that the control broke the text into more
        // lines than wrapAtWords did.
        EXPECT_EQ(t.inkBelowLines, 0) << t.text;
        for (size_t i = 0; i < t.lines.size(); i++) {
            // Each line ends on screen where its last word ends: wrapped at that word, nothing cut.
            EXPECT_NEAR(t.inkRight[i], t.widths[i] - 1, 2) << "line " << i << ": \"" << t.lines[i] << "\"";
            // Catches a single word wider than the control, which wrapAtWords lets through as a
            // line of its own.
            EXPECT_LE(t.widths[i], t.place.right - t.place.left);
        }
    }
}
