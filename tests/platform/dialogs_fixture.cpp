/*
 * Gives dialog tests a real owner window and turns waiting for input into the moment when the test
 * acts. A test queues closures and then opens a modal dialog; whenever its loop runs out of work,
 * the display's idle handler runs the next closure, which queues key or click commands. The window
 * procedures record what they receive in one shared journal, which is also how the open dialog is
 * found. Steps must therefore be queued before the dialog opens, since that call returns only once
 * the dialog has ended.
 */
#include "dialogs_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "resources/resources.h"

namespace kavro::platform::dialogs::testing {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

// Positions and sizes are dialog units, not pixels: at 6 x 13 base units a width of 148 becomes
// 148 * 6 / 4 = 222 pixels.
const res::ControlDef promptControls[] = {
    {"BUTTON", "OK", -1, IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 49, 57, 50, 14},
    {"STATIC", "Your name, please:", -1, -1, kChild | SS_LEFT, 0, 7, 7, 102, 8},
    {"STATIC", "Name:", -1, -1, kChild | SS_LEFT, 0, 7, 18, 54, 8},
    {"EDIT", "", -1, kEditId, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 32, 134, 14},
};
const res::ControlDef infoControls[] = {
    {"BUTTON", "OK", -1, IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 10, 40, 50, 14},
    {"BUTTON", "Help", -1, kHelpId, kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 70, 40, 50, 14},
    {"STATIC", "First line\rSecond line", -1, -1, kChild | SS_LEFT | WS_GROUP, 0, 5, 5, 100, 16},
    {"STATIC", "Words that wrap at spaces", -1, -1, kChild | SS_LEFT | WS_GROUP, 0, 5, 22, 40, 16},
};
const res::ControlDef plainControls[] = {
    {"STATIC", "Nothing to choose", -1, -1, kChild | SS_LEFT, 0, 5, 5, 80, 8},
    {"EDIT", "", -1, 7, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 5, 20, 80, 14},
};
// The last number of each row is the length of its control array and has to change with it.
const res::DialogDef dialogs[] = {
    {kPromptDialog, kDialogStyle, 0, 0, 0, 148, 78, "Prompt", "MS Sans Serif", 8, promptControls, 4},
    {kInfoDialog, kDialogStyle, 0, 10, 20, 130, 60, "Info", "MS Sans Serif", 8, infoControls, 4},
    {kPlainDialog, kDialogStyle, 0, 0, 0, 100, 40, "Plain", "MS Sans Serif", 8, plainControls, 2},
};
const res::ResourceTable testTable{nullptr, 0, nullptr, 0, dialogs, std::size(dialogs), nullptr, 0, nullptr, 0};

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        ++journal().ownerPaints;
        PAINTSTRUCT ps;
        // Even with nothing to draw, this pair validates the update region; without it WM_PAINT
        // would keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        ++journal().ownerClicks;
        return 0;
    case WM_COMMAND:
        journal().ownerCommands.push_back(wParam);
        journal().ownerCommandFrom.push_back(lParam);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void registerOwnerClass() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ownerProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "DialogTestOwner";
    RegisterClassExA(&wc);
}

} // namespace

Journal& journal() {
    static Journal j;
    return j;
}

HINSTANCE DialogTest::table() {
    static HINSTANCE instance = res::registerResourceTable(testTable);
    return instance;
}

void DialogTest::SetUp() {
    runner::HeadlessRunner& d = screen();
    registerOwnerClass();
    owner = CreateWindowExA(0, "DialogTestOwner", "Owner", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            100, 80, 397, 340, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOWNORMAL);
    UpdateWindow(owner);
    display::settle();
    // Cleared only after the owner has settled, so its first paint is not counted in ownerPaints.
    journal() = Journal{};
    d.setIdleHandler([this] {
        if (!steps_.empty()) {
            // Taken off the queue before it runs, so a step that opens another modal loop lets
            // that loop go on to the next step instead of repeating this one.
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        }
        // Out of steps while a dialog still waits: a failure, but close it so that the
        // remaining tests can run.
        if (activeDialog() && rescue_++ < 4) {
            // At most four Escapes per test, as rescue_ is not reset between dialogs; the next
            // idle wait aborts.
            ADD_FAILURE() << "a dialog still waits for input after the last step";
            screen().queueCommand("key escape");
            return true;
        }
        // Also reached at once when the waiting dialog's procedure did not add it to the journal,
        // because activeDialog() then finds nothing.
        std::fprintf(stderr, "dialogs test: the program waits for input that no test gives\n");
        std::abort();
        return false;
    });
}

void DialogTest::TearDown() {
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps were never reached";
    if (IsWindow(owner)) DestroyWindow(owner);
    display::settle();
    // The handler set in SetUp captures this fixture, so it is replaced before the object goes
    // away.
    screen().setIdleHandler([] {
        std::fprintf(stderr, "headless test display: the program waits for input that no test gives\n");
        std::abort();
        return false;
    });
}

void DialogTest::steps(std::vector<std::function<void()>> list) {
    for (auto& s : list) steps_.push_back(std::move(s));
}

INT_PTR DialogTest::run(int templateId, DLGPROC proc, LPARAM param, HWND dialogOwner) {
    return DialogBoxParamA(table(), MAKEINTRESOURCEA(templateId), dialogOwner ? dialogOwner : owner, proc, param);
}

// Searches from the newest entry back, since closed dialogs stay in the journal: with a nested
// dialog ended, the one beneath it is found again.
HWND DialogTest::activeDialog() const {
    const auto& all = journal().dialogs;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (IsWindow(*it)) return *it;
    return nullptr;
}

INT_PTR CALLBACK endingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        journal().dialogs.push_back(dialog);
        journal().initParams.push_back(lParam);
        return TRUE;
    case WM_COMMAND:
        // Keeps the control id alone, dropping the notification code in the high word; the owner's
        // journal stores wParam whole.
        journal().commands.push_back(LOWORD(wParam));
        journal().commandFrom.push_back(lParam);
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace kavro::platform::dialogs::testing
