#include "menus/accelerators.h"

#include <memory>

#include "menus/menu_store.h"
#include "resources/resources.h"

namespace kavro::platform::menus {

AccelStore& AccelStore::instance() {
    static AccelStore store;
    return store;
}

HACCEL AccelStore::create(const res::AccelTableDef& def) {
    if (def.count > 0 && !def.entries) return nullptr;
    auto table = std::make_unique<AccelTable>();
    for (uint16_t i = 0; i < def.count; ++i)
        table->entries.push_back(ACCEL{def.entries[i].fVirt, def.entries[i].key, def.entries[i].cmd});
    return toHandle<HACCEL>(tables_.add(std::move(table)));
}

bool AccelStore::destroy(HACCEL accel) { return tables_.remove(fromHandle(accel)) != nullptr; }

const AccelTable* AccelStore::find(HACCEL accel) const { return tables_.get(fromHandle(accel)); }

BYTE modifierFlags(bool shift, bool ctrl, bool alt) {
    return static_cast<BYTE>((shift ? FSHIFT : 0) | (ctrl ? FCONTROL : 0) | (alt ? FALT : 0));
}

const ACCEL* matchAccelerator(const AccelTable& table, UINT message, WPARAM wParam, BYTE modifiers) {
    constexpr BYTE mods = FSHIFT | FCONTROL | FALT;
    bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool character = message == WM_CHAR || message == WM_SYSCHAR;
    if (!keyDown && !character) return nullptr;
    for (const ACCEL& entry : table.entries) {
        if (entry.key != wParam) continue;
        if (entry.fVirt & FVIRTKEY) {
            if (keyDown && (entry.fVirt & mods) == modifiers) return &entry;
        } else if (character && ((entry.fVirt & FALT) != 0) == (message == WM_SYSCHAR)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace kavro::platform::menus

using kavro::platform::menus::AccelStore;

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    const kavro::platform::res::AccelTableDef* def = kavro::platform::res::findAccelerators(instance, name);
    return def ? AccelStore::instance().create(*def) : nullptr;
}

BOOL DestroyAcceleratorTable(HACCEL accel) { return AccelStore::instance().destroy(accel) ? TRUE : FALSE; }

// A matching entry is the message's end: it is used up (1) whether or not a command is
// sent. No command is sent when the entry's command is a greyed or disabled item of the
// window's menu, so a key whose menu item is grey does nothing at all. While the window is
// disabled (a modal dialog is up) the table is not consulted.
int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg) {
    const kavro::platform::menus::AccelTable* table = AccelStore::instance().find(accel);
    if (!table || !msg || !IsWindow(hwnd) || !IsWindowEnabled(hwnd)) return 0;
    BYTE modifiers = kavro::platform::menus::modifierFlags((GetKeyState(VK_SHIFT) & 0x8000) != 0,
                                                           (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                                                           (GetKeyState(VK_MENU) & 0x8000) != 0);
    const ACCEL* entry = kavro::platform::menus::matchAccelerator(*table, msg->message, msg->wParam, modifiers);
    if (!entry) return 0;
    kavro::platform::menus::ItemRef item =
        kavro::platform::menus::MenuStore::instance().byCommand(GetMenu(hwnd), entry->cmd);
    if (item && item.item().isInactive()) return 1;
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(entry->cmd, 1), 0);
    return 1;
}
