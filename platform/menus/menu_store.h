// Menu objects behind HMENU handles. A menu owns its pop-ups: destroying a menu destroys
// them too, as Windows does.
#pragma once

#include <string>
#include <vector>

#include "api/windows_api.h"
#include "base/handle_table.h"
#include "resources/resource_types.h"

namespace kavro::platform::menus {

// The state bits an item keeps; kind bits (MF_POPUP, MF_SEPARATOR, MF_HELP) never change.
inline constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

struct MenuItem {
    std::string text;       // as the resource gives it, '&' and '\t' included
    UINT id = 0;            // command id; 0 for separators and pop-ups
    UINT flags = 0;         // MF_* state and kind bits
    HMENU popup = nullptr;  // the pop-up this item opens
    bool byDefault = false; // the default item, drawn bold (the system menu's Close)

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isPopup() const { return popup != nullptr; }
    bool isInactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; } // does nothing
    bool isGreyed() const { return (flags & MF_GRAYED) != 0; }                   // and looks it
};

struct Menu {
    std::vector<MenuItem> items;
    HWND barWindow = nullptr; // the window whose bar last showed this menu
};

// Where an item lives: in `menu` (whose handle is `owner`) at `index`.
struct ItemRef {
    HMENU owner = nullptr;
    Menu* menu = nullptr;
    int index = -1;
    explicit operator bool() const { return menu != nullptr; }
    MenuItem& item() const { return menu->items[static_cast<size_t>(index)]; }
};

class MenuStore {
public:
    static MenuStore& instance();

    HMENU create(const res::MenuDef& def);
    HMENU createEmpty(); // CreatePopupMenu: items come by AppendMenuA
    bool destroy(HMENU menu);
    Menu* find(HMENU menu) const;

    // MF_BYPOSITION in `flags` picks the item by index in `menu`; otherwise by command id,
    // searching pop-ups depth first. A pop-up item also answers to its pop-up's handle.
    ItemRef locate(HMENU menu, UINT idOrPosition, UINT flags) const;
    ItemRef byCommand(HMENU menu, UINT id) const;

private:
    HMENU createItems(const res::MenuItemDef* items, uint16_t count, int depth);
    HandleTable<Menu> menus_{kMenuHandleBase};
};

} // namespace kavro::platform::menus
