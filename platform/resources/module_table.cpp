// Module instances and their resource tables. The program's instance is the number a
// 32-bit program's image usually loads at, so it fits a LONG like every handle here.
#include <vector>

#include "base/handle_table.h"
#include "resources/resources.h"

namespace kavro::platform::res {

namespace {

constexpr uintptr_t kProgramInstance = 0x00400000;
constexpr uintptr_t kInstanceStep = 0x00010000;

struct Module {
    uintptr_t instance;
    const ResourceTable* table;
};

struct ModuleTable {
    std::vector<Module> modules{{kProgramInstance, nullptr}};  // the table comes at start
    uintptr_t nextInstance = kProgramInstance + kInstanceStep; // never reused: a stale instance finds nothing
};

ModuleTable& modules() {
    static ModuleTable table;
    return table;
}

} // namespace

void setProgramResources(const ResourceTable& table) { modules().modules.front().table = &table; }

HINSTANCE programInstance() { return toHandle<HINSTANCE>(static_cast<uint32_t>(kProgramInstance)); }

HINSTANCE registerResourceTable(const ResourceTable& table) {
    ModuleTable& m = modules();
    if (m.nextInstance > 0x7FFF0000) return nullptr;
    uintptr_t instance = m.nextInstance;
    m.nextInstance += kInstanceStep;
    m.modules.push_back({instance, &table});
    return toHandle<HINSTANCE>(static_cast<uint32_t>(instance));
}

void unregisterResourceTable(HINSTANCE instance) {
    uintptr_t value = fromHandle(instance);
    if (value == kProgramInstance) return;
    std::vector<Module>& list = modules().modules;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->instance == value) {
            list.erase(it);
            forgetIconsOf(instance);
            return;
        }
    }
}

const ResourceTable* resourceTable(HINSTANCE instance) {
    uintptr_t value = instance ? fromHandle(instance) : kProgramInstance;
    for (const Module& m : modules().modules)
        if (m.instance == value) return m.table;
    return nullptr;
}

} // namespace kavro::platform::res

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    // Only the program itself is a module here; no library is ever loaded.
    return moduleName ? nullptr : kavro::platform::res::programInstance();
}
