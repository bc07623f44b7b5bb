// Accelerator tables behind HACCEL handles, and the matching of a key message against one.
#pragma once

#include <vector>

#include "api/windows_api.h"
#include "base/handle_table.h"
#include "resources/resource_types.h"

namespace kavro::platform::menus {

struct AccelTable {
    std::vector<ACCEL> entries;
};

class AccelStore {
public:
    static AccelStore& instance();
    HACCEL create(const res::AccelTableDef& def);
    bool destroy(HACCEL accel);
    const AccelTable* find(HACCEL accel) const;

private:
    HandleTable<AccelTable> tables_{kAccelHandleBase};
};

// The modifier keys of a message, as FSHIFT | FCONTROL | FALT.
BYTE modifierFlags(bool shift, bool ctrl, bool alt);

// The entry of `table` that a message matches, null when none. Virtual-key entries take
// key-down messages with exactly the given modifiers; character entries take character
// messages with their code (WM_SYSCHAR for an entry with FALT, WM_CHAR otherwise).
const ACCEL* matchAccelerator(const AccelTable& table, UINT message, WPARAM wParam, BYTE modifiers);

} // namespace kavro::platform::menus
