/*
 * Creates the window that the menu tests drive, and turns their steps into input for it. The
 * window procedure writes commands, menu notices, clicks and characters into one shared journal,
 * which the tests read back. Since menu mode waits for input in the middle of a call, run() queues
 * steps, and the idle handler installed by SetUp plays one each time the program has nothing to
 * do.
 */
#include "menus_fixture.h"
#include "resources/resource_ids.h"

#include <cstdio>
#include <cstdlib>

namespace kavro::platform::menus::testing {
namespace {

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // Choosing item 7 from a menu gives "command 7 0 0", and by an accelerator "command 7 1
        // 0". commandSent() and commandCount() rely on this form.
        journal().push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) + " " +
                            std::to_string(lParam));
        return 0;
    case WM_INITMENU:
        journal().push_back("initmenu");
        return 0;
    case WM_INITMENUPOPUP:
        // The low word is the position of the pull-down in its parent menu, counted from 0.
        journal().push_back("initpopup " + std::to_string(LOWORD(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        journal().push_back("click");
        return 0;
    case WM_CHAR:
        journal().push_back("char " + std::to_string(wParam));
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void registerOnce() {
    // SetUp runs for each test, but a class name can be registered only once in a process.
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = frameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    wc.lpszClassName = "MenuTestFrame";
    ASSERT_NE(RegisterClassExA(&wc), 0);
}

} // namespace

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void MenuWindow::SetUp() {
    runner::HeadlessRunner& d = screen();
    registerOnce();
    main =
        CreateWindowExA(0, "MenuTestFrame", "Kavro", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        CW_USEDEFAULT, CW_USEDEFAULT, 397, 340, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(GetMenu(main), nullptr) << "the class menu IDR_MAINMENU was not loaded";
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    display::settle();
    journal().clear();
    d.setIdleHandler([this] {
        if (!steps_.empty()) {
            // Moved out before pop_front destroys it, and removed before it runs, so a step that
            // leads back here is not played twice.
            auto step = std::move(steps_.front());
            steps_.pop_front();
            inStep_ = true;
            step();
            inStep_ = false;
            return true;
        }
        // Out of steps while the menu still waits: a failure, but leave the menu so the
        // remaining tests can run.
        if (MenuSession::instance().active() && rescue_++ < 4) {
            ADD_FAILURE() << "menu mode still waits for input after the last step";
            screen().queueCommand("key escape");
            return true;
        }
        std::fprintf(stderr, "menus test: the program waits for input that no test gives\n");
        std::abort();
    });
}

void MenuWindow::TearDown() {
    EXPECT_FALSE(MenuSession::instance().active());
    // The handler from SetUp captured this object, which is deleted after the test, so it must not
    // stay installed.
    screen().setIdleHandler([] {
        std::fprintf(stderr, "headless test display: the program waits for input that no test gives\n");
        std::abort();
        return false;
    });
    DestroyWindow(main);
    display::settle();
}

Rect MenuWindow::title(int index) const {
    Menu* m = MenuStore::instance().find(menu());
    std::vector<Rect> titles = m ? layoutBar(*m, bar()) : std::vector<Rect>{};
    return index >= 0 && index < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(index)] : Rect{};
}

void MenuWindow::clickAt(Point p) {
    // The click command counts from the client area's corner, so a point on the menu bar gets a
    // negative y: with the client top at 60, y 50 becomes -10.
    Rect client = core::frameLayout(main).client;
    command("click " + std::to_string(p.x - client.left) + " " + std::to_string(p.y - client.top));
}

// Inside a step the program waits in the display for its next command; outside, input
// goes straight to the display's pending events for settle() to take.
void MenuWindow::command(const std::string& line) {
    if (inStep_) screen().queueCommand(line);
    else ASSERT_EQ(screen().perform(line), "");
}

void MenuWindow::clickTitle(int index) { clickAt(centre(title(index))); }

void MenuWindow::clickItem(int index) {
    // The pull-down must be open already. A step's input is queued for the waiting program, so the
    // click that opens it belongs in an earlier step.
    Rect r = MenuSession::instance().popupItemRect(index);
    ASSERT_FALSE(r.empty()) << "no item " << index << " in an open pull-down";
    clickAt(centre(r));
}

void MenuWindow::key(const std::string& name) { command("key " + name); }

void MenuWindow::moveTo(Point p) {
    display::Event e;
    e.type = display::EventType::MouseMove;
    e.window = screen().activeWindow();
    e.x = p.x;
    e.y = p.y;
    // The point goes straight to the menu session, without the client offset that clickAt()
    // subtracts.
    MenuSession::instance().onInput(main, e);
    // A key the menu ignores wakes the loop, so the screen is brought up to date.
    key("shift");
}

void MenuWindow::run(std::vector<std::function<void()>> steps) {
    steps_.assign(steps.begin(), steps.end());
    rescue_ = 0;
    display::settle();
    // Steps are left over when the program stops waiting too soon, for example because the menu
    // closed early. They are dropped so that no later wait plays them.
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps were never reached";
    steps_.clear();
}

bool MenuWindow::commandSent(int id) const {
    // The blank after the id keeps 1 from matching "command 10 0 0", and rfind from position 0
    // tests only the start of the line.
    for (const std::string& line : journal())
        if (line.rfind("command " + std::to_string(id) + " ", 0) == 0) return true;
    return false;
}

int MenuWindow::commandCount() const {
    int n = 0;
    for (const std::string& line : journal()) n += line.rfind("command ", 0) == 0;
    return n;
}

} // namespace kavro::platform::menus::testing
