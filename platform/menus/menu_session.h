// Menu mode: while a window's menu is open, its bar title is selected, at most one
// pull-down is shown as an overlay, and all raw input goes to the menu. A nested message
// loop keeps paints and posted messages going until the menu closes.
#pragma once

#include <optional>

#include "api/windows_api.h"
#include "base/geometry.h"
#include "display/display.h"
#include "base/surface.h"
#include "menus/menu_layout.h"

namespace kavro::platform::menus {

class MenuSession {
public:
    static MenuSession& instance();

    bool active() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    // The bar title to draw highlighted for this window and menu, -1 for none.
    int highlightedTitle(HWND topLevel, HMENU menu) const;
    // What is shown now (picture coordinates), for tests and the runner's state line.
    int selectedTitle() const { return active() ? title_ : -1; }
    HMENU openPopup() const { return popupOpen_ ? popup_ : nullptr; }
    int selectedItem() const { return item_; }
    Rect popupRect() const;
    Rect popupItemRect(int index) const;

    // Entries, each of which runs menu mode to its end before returning.
    void enterByMouse(HWND topLevel, Point at);
    void enterByKeyboard(HWND topLevel, unsigned ch);
    // The window's system menu, open under the caption's left end; its commands go to the
    // window as WM_SYSCOMMAND. `click` is what opened it (null from the keyboard): a press on
    // the caption's icon, which a second one soon after makes a choice of the default, Close;
    // or a right click on the caption, where the menu then opens.
    void enterSystemMenu(HWND topLevel, const display::Event* click);
    bool systemMenuOpen() const { return active() && system_; }

    // The raw-input hook while menu mode lasts.
    bool onInput(HWND topLevel, const display::Event& event);

    // An item of `menu` changed its state, or `menu` is about to be destroyed.
    void menuChanged(HMENU menu);
    void menuDestroyed(HMENU menu);

private:
    bool begin(HWND topLevel, HMENU menu);
    void end();
    void runLoop();

    std::vector<Rect> titles() const;
    const MenuItem* titleItem(int index) const;
    Menu* popupMenu() const;

    void selectTitle(int index, bool open, bool selectFirst);
    void moveTitle(int step);
    void showPopup(bool selectFirst);
    void hidePopup();
    void selectItem(int index);
    void moveItem(int step);
    void refreshPopup();
    void choose(UINT id);
    void chooseItem(int index);
    void typeMnemonic(unsigned ch);
    void chooseDefault();

    bool onMouse(HWND topLevel, const display::Event& event);
    bool onKeyDown(int key);

    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    int title_ = -1; // selected title, -1 none
    bool popupOpen_ = false;
    HMENU popup_ = nullptr;
    int item_ = -1; // selected item of the pull-down, -1 none
    PopupLayout layout_;
    Point popupAt_;
    Surface picture_;
    bool altAlone_ = false; // Alt went down in menu mode and nothing else since
    bool system_ = false;   // the system menu: one title, at the caption's left end
    struct IconPress {
        Point at;
        uint32_t millis;
    };
    std::optional<IconPress> iconPress_; // the click on the icon that opened the system menu
    std::optional<Point> systemAt_;      // the right click on the caption that opened it
};

} // namespace kavro::platform::menus
