/*
 * Builds menus from compiled tables, keeps them behind handles and finds their items again. Each
 * pop-up is a menu with its own handle, which the item opening it holds, so building, destroying
 * and searching by command all recurse through the pop-ups. A lookup gives an ItemRef, empty when
 * nothing matches. It points into the live menu, so don't keep it once that menu is destroyed.
 */
#include "menus/menu_store.h"

#include <memory>

namespace kavro::platform::menus {
namespace {

// A compiled table cannot nest without end, but a hand-made one could loop; stop deep nests.
constexpr int kMaxDepth = 16;

} // namespace

MenuStore& MenuStore::instance() {
    static MenuStore store;
    return store;
}

HMENU MenuStore::create(const res::MenuDef& def) { return createItems(def.items, def.itemCount, 0); }

HMENU MenuStore::createEmpty() { return toHandle<HMENU>(menus_.add(std::make_unique<Menu>())); }

HMENU MenuStore::createItems(const res::MenuItemDef* items, uint16_t count, int depth) {
    // The top menu is depth 0, so depth 16 is still built and depth 17 fails the whole tree.
    if (depth > kMaxDepth || (count > 0 && !items)) return nullptr;
    auto menu = std::make_unique<Menu>();
    for (uint16_t i = 0; i < count; ++i) {
        const res::MenuItemDef& def = items[i];
        MenuItem item;
        item.flags = def.flags & (kStateBits | MF_POPUP | MF_SEPARATOR | MF_HELP | MF_MENUBARBREAK);
        // An entry with neither text nor the pop-up flag counts as a separator, whatever its flags
        // say.
        if (!def.text && !(def.flags & MF_POPUP)) item.flags |= MF_SEPARATOR;
        if (def.text) item.text = def.text;
        if (item.flags & MF_POPUP) {
            item.popup = createItems(def.items, def.itemCount, depth + 1);
            // This menu has no handle yet, but the pop-ups of its earlier items do, so they must
            // be destroyed one by one or they would stay in the table.
            if (!item.popup) {
                for (MenuItem& made : menu->items)
                    if (made.popup) destroy(made.popup);
                return nullptr;
            }
        } else if (!(item.flags & MF_SEPARATOR)) {
            item.id = def.id;
        }
        menu->items.push_back(std::move(item));
    }
    return toHandle<HMENU>(menus_.add(std::move(menu)));
}

bool MenuStore::destroy(HMENU handle) {
    std::unique_ptr<Menu> menu = menus_.remove(fromHandle(handle));
    if (!menu) return false;
    for (MenuItem& item : menu->items)
        if (item.popup) destroy(item.popup);
    return true;
}

Menu* MenuStore::find(HMENU menu) const { return menus_.get(fromHandle(menu)); }

ItemRef MenuStore::locate(HMENU menu, UINT idOrPosition, UINT flags) const {
    if (!(flags & MF_BYPOSITION)) return byCommand(menu, idOrPosition);
    Menu* m = find(menu);
    if (!m || idOrPosition >= m->items.size()) return {};
    return {menu, m, static_cast<int>(idOrPosition)};
}

ItemRef MenuStore::byCommand(HMENU menu, UINT id) const {
    Menu* m = find(menu);
    if (!m) return {};
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.popup) {
            // The match is the item in the parent menu, not anything inside the pop-up.
            if (static_cast<UINT>(fromHandle(item.popup)) == id) return {menu, m, static_cast<int>(i)};
            if (ItemRef inner = byCommand(item.popup, id)) return inner;
        } else if (!item.isSeparator() && item.id == id) {
            // Separators keep id 0 and are passed over, so a search for 0 does not stop at one.
            return {menu, m, static_cast<int>(i)};
        }
    }
    return {};
}

} // namespace kavro::platform::menus
