// A main window with the program's menu (IDR_MAINMENU) on the headless display, and a way to act
// while menu mode waits for input.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "api/windows_api.h"
#include "core/window_system.h"
#include "resources/resource_ids.h"
#include "support/harness.h"
#include "menus/menu_layout.h"
#include "menus/menu_session.h"
#include "menus/menu_store.h"

namespace kavro::platform::menus::testing {

std::vector<std::string>& journal();

enum Title { Game, Edit, Option, Help }; // the titles of the program's menu
inline MenuSession& session() { return MenuSession::instance(); }

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    runner::HeadlessRunner& screen() { return display::headlessForTests(); }
    HMENU menu() const { return GetMenu(main); }
    Rect bar() const { return core::frameLayout(main).menuBar; }
    Rect title(int index) const;
    // A runner click at a point of the window's picture.
    void clickAt(Point picture);
    void clickTitle(int index);
    void clickItem(int index); // of the open pull-down
    void key(const std::string& name);
    // A mouse move straight to the raw-input path, as the display gives it.
    void moveTo(Point picture);

    // Steps to run, one each time the program waits for input (inside menu mode), then
    // whatever the queued input does; returns when the program would wait with no step left.
    void run(std::vector<std::function<void()>> steps);

    bool commandSent(int id) const;
    int commandCount() const;
    // The main window as the screen shows it, the pop-up menus in front.
    Surface picture() { return screen().activeShot(screen().screen(screen().activeWindow())->bounds()); }

    HWND main = nullptr;

private:
    void command(const std::string& line);

    std::deque<std::function<void()>> steps_;
    bool inStep_ = false;
    int rescue_ = 0;
};

Point centre(const Rect& r);

} // namespace kavro::platform::menus::testing
