// The Win32-named menu functions. GetMenu and SetMenu belong to the window core, which
// keeps each window's menu.
#include <algorithm>
#include <cstring>

#include "core/window_system.h"
#include "menus/context_menu.h"
#include "menus/menu_session.h"
#include "menus/menu_store.h"
#include "resources/resources.h"

using kavro::platform::menus::ItemRef;
using kavro::platform::menus::Menu;
using kavro::platform::menus::MenuItem;
using kavro::platform::menus::MenuSession;
using kavro::platform::menus::MenuStore;

namespace {

// A state change shows on the bar at once when the item is a bar title, and in an open
// pull-down at once; other pull-downs show it when they open next.
void stateChanged(const ItemRef& ref) {
    // The bar is redrawn only if that window still shows this very menu, since it may have been
    // given another one in the meantime.
    HWND bar = ref.menu->barWindow;
    if (bar && IsWindow(bar) && GetMenu(bar) == ref.owner) kavro::platform::core::invalidateMenuBar(bar);
    MenuSession::instance().menuChanged(ref.owner);
}

} // namespace

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    const kavro::platform::res::MenuDef* def = kavro::platform::res::findMenu(instance, name);
    return def ? MenuStore::instance().create(*def) : nullptr;
}

BOOL DestroyMenu(HMENU menu) {
    if (!MenuStore::instance().find(menu)) return FALSE;
    // The session must hear of it first: if this menu is in use, menu mode ends while the menu can
    // still be looked up.
    MenuSession::instance().menuDestroyed(menu);
    return MenuStore::instance().destroy(menu) ? TRUE : FALSE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = MenuStore::instance().find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return nullptr;
    return m->items[static_cast<size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = MenuStore::instance().find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    // Tested before the cast, which would turn a negative position into a huge unsigned one.
    if (position < 0) return static_cast<UINT>(-1);
    ItemRef ref = MenuStore::instance().locate(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // An item that opens a pull-down has no command to report, so it gives the same -1 as a
    // missing item.
    if (!ref || ref.item().isPopup()) return static_cast<UINT>(-1);
    return ref.item().id;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    ItemRef ref = MenuStore::instance().locate(menu, id, flags);
    if (!ref) return static_cast<UINT>(-1);
    const MenuItem& item = ref.item();
    if (item.isPopup()) {
        // As Windows does: the pop-up's item count in the high byte, its flags in the low.
        Menu* sub = MenuStore::instance().find(item.popup);
        UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // A pop-up with three items and no state flags gives (3 << 8) | 0x10 = 0x310.
        return (count << 8) | ((item.flags | MF_POPUP) & 0xFF);
    }
    return item.flags;
}

int GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int maxCount, UINT flags) {
    ItemRef ref = MenuStore::instance().locate(menu, id, flags);
    if (!ref) return 0;
    const std::string& text = ref.item().text;
    // Without a usable buffer the answer is the full length, which lets a caller size one; the
    // terminator is not counted.
    if (!buffer || maxCount <= 0) return static_cast<int>(text.size());
    // One place is kept for the terminator: "&File" with maxCount 4 copies "&Fi" and returns 3.
    size_t n = std::min(text.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    // The one argument carries both the new state and the MF_BYPOSITION choice, so it also serves
    // as the lookup flags.
    ItemRef ref = MenuStore::instance().locate(menu, id, enable);
    if (!ref) return static_cast<BOOL>(-1);
    constexpr UINT bits = MF_GRAYED | MF_DISABLED;
    MenuItem& item = ref.item();
    UINT previous = item.flags & bits;
    // MF_ENABLED is zero, so a call with neither bit set enables the item.
    UINT next = enable & bits;
    // Setting the state an item already has causes no redraw.
    if (next != previous) {
        item.flags = (item.flags & ~bits) | next;
        stateChanged(ref);
    }
    // The result is the state before the change, 0 for an enabled item; only an item that was not
    // found gives -1.
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    ItemRef ref = MenuStore::instance().locate(menu, id, check);
    if (!ref) return static_cast<DWORD>(-1);
    MenuItem& item = ref.item();
    DWORD previous = item.flags & MF_CHECKED;
    // MF_UNCHECKED is zero, so leaving out MF_CHECKED clears the mark.
    UINT next = check & MF_CHECKED;
    if (next != previous) {
        item.flags = (item.flags & ~static_cast<UINT>(MF_CHECKED)) | next;
        stateChanged(ref);
    }
    // Either MF_CHECKED or 0, as it stood before the call.
    return previous;
}

HMENU CreatePopupMenu(void) { return MenuStore::instance().createEmpty(); }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* m = MenuStore::instance().find(menu);
    if (!m || (flags & MF_POPUP)) return FALSE; // pop-ups come only from resources here
    MenuItem item;
    // Flags other than the state bits and the separator mark are dropped, so they cannot end up in
    // the stored item.
    item.flags = flags & (kavro::platform::menus::kStateBits | MF_SEPARATOR);
    // A separator ignores the id and text passed in and keeps the defaults of a new item.
    if (!(flags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(id);
        item.text = text ? text : "";
    }
    m->items.push_back(std::move(item));
    MenuSession::instance().menuChanged(menu);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect) {
    (void)reserved;
    (void)rect;
    // The meaning of the result depends on the flags: the command id itself with TPM_RETURNCMD,
    // otherwise whether a command was chosen.
    return static_cast<BOOL>(kavro::platform::menus::trackContextMenu(menu, flags, POINT{x, y}, owner));
}
