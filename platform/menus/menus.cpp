/*
 * Connects the window core to the menu module. install hands the core four functions: one looks
 * the menu up in MenuStore and paints its bar, the other three pass presses, keys and system-menu
 * clicks to the single MenuSession.
 */
#include "menus/menus.h"

#include "core/window_system.h"
#include "menus/menu_painter.h"
#include "menus/menu_session.h"
#include "menus/menu_store.h"

namespace kavro::platform::menus {
namespace {

void paintBarHook(HWND topLevel, HMENU menu, HDC hdc, const Rect& bar) {
    // A handle the store doesn't know draws nothing, and no window is recorded for it.
    Menu* m = MenuStore::instance().find(menu);
    if (!m) return;
    m->barWindow = topLevel; // so that a later state change knows which bar to redraw
    paintBar(hdc, *m, bar, MenuSession::instance().highlightedTitle(topLevel, menu));
}

void pressOnBarHook(HWND topLevel, Point at) { MenuSession::instance().enterByMouse(topLevel, at); }

void keyboardEntryHook(HWND topLevel, unsigned ch) { MenuSession::instance().enterByKeyboard(topLevel, ch); }

void systemMenuHook(HWND topLevel, const display::Event* click) {
    MenuSession::instance().enterSystemMenu(topLevel, click);
}

} // namespace

void install() {
    core::MenuHooks hooks;
    hooks.paintBar = paintBarHook;
    hooks.pressOnBar = pressOnBarHook;
    hooks.keyboardEntry = keyboardEntryHook;
    hooks.openSystemMenu = systemMenuHook;
    core::setMenuHooks(hooks);
}

} // namespace kavro::platform::menus
