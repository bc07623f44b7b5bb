/*
 * Runs a shortcut menu in a nested message loop. trackContextMenu checks the handles, tells the
 * owner which menu is about to open, converts the screen point to the window's picture coordinates
 * and runs a temporary ContextMenu. While its loop pumps messages, an input hook turns mouse and
 * key events into a highlighted item or into an end with a command. The end is only recorded and
 * the loop woken; the loop then takes away hook and overlay and returns the command, 0 standing
 * for none.
 */
#include "menus/context_menu.h"

#include <cctype>

#include "core/window_system.h"
#include "menus/menu_layout.h"
#include "menus/menu_painter.h"
#include "menus/menu_store.h"
#include "menus/menu_text.h"

namespace kavro::platform::menus {
namespace {

bool selectable(const MenuItem& item) { return !item.isSeparator() && !item.isInactive(); }

// One open shortcut menu: what it shows, and the input hook's answers while it is open.
class ContextMenu {
public:
    ContextMenu(HMENU menu, HWND topLevel, Point at, bool rightButton)
        : menu_(menu), top_(topLevel), rightButton_(rightButton) {
        // Measured once, here: each redraw and hit test afterwards uses this same layout and
        // position.
        if (Menu* m = items()) layout_ = layoutPopup(*m);
        // Its corner at the point, reaching past the window if need be, within the screen.
        Rect point{at.x, at.y, at.x, at.y};
        at_ = placePopup(point, layout_.width, layout_.height, core::screenAreaOf(top_));
    }

    UINT run() {
        // The hook captures this object, a temporary of trackContextMenu, so it has to be removed
        // before run returns.
        core::setInputHook([this](HWND top, const display::Event& e) { return onInput(top, e); });
        show();
        while (open_) {
            MSG msg;
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got <= 0) {
                if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop must see it too
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            // A dispatched message can destroy the window or the menu; the loop then stops with
            // chosen_ still 0, unless a command was already picked.
            if (!IsWindow(top_) || !items()) break;
        }
        core::setInputHook({});
        // The overlay was given the address of picture_, so it must go before this object does.
        if (IsWindow(top_)) core::setOverlays(top_, {});
        return chosen_;
    }

private:
    // Looked up afresh at each use, because messages handled by the loop may destroy the menu;
    // callers test for null.
    Menu* items() const { return MenuStore::instance().find(menu_); }

    void show() {
        if (Menu* m = items()) {
            picture_ = renderPopup(*m, layout_, item_);
            core::setOverlays(top_, {core::Overlay{&picture_, at_}});
        }
    }
    void close(UINT command) {
        // The first end wins: a later call cannot replace the recorded command.
        if (!open_) return;
        open_ = false;
        chosen_ = command;
        PostMessageA(nullptr, WM_NULL, 0, 0); // wakes the loop so it sees the end
    }
    void select(int index) {
        if (index == item_) return;
        item_ = index;
        show();
    }
    void step(int by) {
        Menu* m = items();
        if (!m || m->items.empty()) return;
        int n = static_cast<int>(m->items.size());
        // With five items and none highlighted, a step down starts from -1 and tries 0 first,
        // while a step up starts from 5 and tries (5 - 1 + 5) % 5 = 4. After n tries without a
        // selectable item the highlight stays as it was.
        int next = item_ < 0 ? (by > 0 ? -1 : n) : item_;
        for (int tries = 0; tries < n; ++tries) {
            next = (next + by + n) % n;
            if (selectable(m->items[static_cast<size_t>(next)])) return select(next);
        }
    }
    void choose(int index) {
        // Enter with nothing highlighted arrives here as -1, which leaves the menu open.
        Menu* m = items();
        if (m && index >= 0 && index < static_cast<int>(m->items.size()) && selectable(m->items[size_t(index)]))
            close(m->items[size_t(index)].id);
    }
    void mnemonic(unsigned ch) {
        Menu* m = items();
        if (!m) return;
        // The first match decides: if that item is greyed, choose refuses it and no later item
        // with the same letter is tried.
        for (size_t i = 0; i < m->items.size(); ++i)
            if (!m->items[i].isSeparator() && mnemonicMatches(parseItemText(m->items[i].text), ch))
                return choose(static_cast<int>(i));
    }

    // True means the event is used up; false lets the window system handle it as well.
    bool onInput(HWND top, const display::Event& e) {
        if (!open_) return false;
        using display::EventType;
        Point p{e.x, e.y};
        bool inside = top == top_ && Rect::ofSize(at_.x, at_.y, layout_.width, layout_.height).contains(p);
        int item = inside ? popupItemAt(layout_, {p.x - at_.x, p.y - at_.y}) : -1;
        Menu* m = items();
        bool usable = m && item >= 0 && selectable(m->items[static_cast<size_t>(item)]);
        switch (e.type) {
        case EventType::MouseMove:
            // Over a separator or an inactive item the highlight goes out; outside the menu it
            // stays where it was.
            if (inside) select(usable ? item : -1);
            return true;
        case EventType::MouseDown:
            if (!inside) close(0); // a press elsewhere dismisses the menu and is used up
            return true;
        case EventType::MouseUp:
            // Choosing on release lets the user press, drag to an item and let go. Buttons other
            // than the left count only with TPM_RIGHTBUTTON.
            if (inside && usable && (e.button == 1 || rightButton_)) choose(item);
            return true;
        case EventType::KeyDown:
            switch (e.key) {
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10:
                close(0);
                break;
            case VK_UP:
                step(-1);
                break;
            case VK_DOWN:
                step(1);
                break;
            case VK_RETURN:
                choose(item_);
                break;
            default:
                if ((e.key >= 'A' && e.key <= 'Z') || (e.key >= '0' && e.key <= '9'))
                    mnemonic(static_cast<unsigned>(std::tolower(e.key)));
                break;
            }
            return true;
        case EventType::KeyUp:
            return false; // the window system keeps the keys' up-and-down state
        case EventType::Char:
            mnemonic(e.ch);
            return true;
        case EventType::Close:
        case EventType::Minimize:
            // The menu goes away, but the window still gets its close or minimize event.
            close(0);
            return false;
        default:
            return false;
        }
    }

    HMENU menu_;
    HWND top_;
    bool rightButton_;
    PopupLayout layout_;
    Point at_;
    Surface picture_;
    int item_ = -1;
    bool open_ = true;
    UINT chosen_ = 0;
};

} // namespace

UINT trackContextMenu(HMENU menu, UINT flags, POINT at, HWND owner) {
    Menu* m = MenuStore::instance().find(menu);
    HWND top = owner ? core::topLevelOf(owner) : nullptr;
    if (!m || !top || !IsWindow(top)) return 0;
    if (!(flags & TPM_NONOTIFY)) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    POINT client = at;
    ScreenToClient(top, &client);
    Rect area = core::frameLayout(top).client;
    // If the client area begins at (4, 42) in the picture, a client point of (10, 20) becomes (14,
    // 62).
    UINT command = ContextMenu(menu, top, {area.left + client.x, area.top + client.y}, flags & TPM_RIGHTBUTTON).run();
    if (flags & TPM_RETURNCMD) return command;
    // Posted rather than sent, so the owner handles the command after this call has returned; the
    // owner may have been destroyed while the loop ran.
    if (command != 0 && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return command != 0;
}

} // namespace kavro::platform::menus
