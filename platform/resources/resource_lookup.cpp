// Finding resources of an instance by name.
#include <charconv>
#include <cstring>

#include "resources/resources.h"

namespace kavro::platform::res {

// Both ways of writing a name end in the same number, so callers can compare and store ordinals
// alone.
std::optional<uint16_t> resourceOrdinal(LPCSTR name) {
    if (!name) return std::nullopt;
    // An ordinal is a small number in a pointer's place, not an address, so this test must come
    // before name[0] is read.
    if (IS_INTRESOURCE(name)) return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
    if (name[0] != '#') return std::nullopt;
    const char* digits = name + 1;
    const char* end = digits + std::strlen(digits);
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(digits, end, value);
    // The digits must fill the rest of the string and fit 16 bits: "#123" gives 123, while "#",
    // "#12a" and "#70000" give nothing.
    if (ec != std::errc() || ptr != end || ptr == digits || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

namespace {

// Works for every table type with an `id` member. The scan is linear, and of duplicate ids the
// first wins.
template <class T>
const T* findIn(const T* items, size_t count, LPCSTR name) {
    auto id = resourceOrdinal(name);
    if (!id || !items) return nullptr;
    for (size_t i = 0; i < count; ++i)
        if (items[i].id == *id) return &items[i];
    return nullptr;
}

} // namespace

const MenuDef* findMenu(HINSTANCE instance, LPCSTR name) {
    const ResourceTable* t = resourceTable(instance);
    // The table is null for an unregistered instance, and for the program's until
    // setProgramResources has run. The result points into the table itself.
    return t ? findIn(t->menus, t->menuCount, name) : nullptr;
}

const AccelTableDef* findAccelerators(HINSTANCE instance, LPCSTR name) {
    const ResourceTable* t = resourceTable(instance);
    return t ? findIn(t->accelerators, t->acceleratorCount, name) : nullptr;
}

const DialogDef* findDialog(HINSTANCE instance, LPCSTR name) {
    const ResourceTable* t = resourceTable(instance);
    return t ? findIn(t->dialogs, t->dialogCount, name) : nullptr;
}

const BlobDef* findBitmap(HINSTANCE instance, LPCSTR name) {
    const ResourceTable* t = resourceTable(instance);
    return t ? findIn(t->bitmaps, t->bitmapCount, name) : nullptr;
}

const BlobDef* findIcon(HINSTANCE instance, LPCSTR name) {
    const ResourceTable* t = resourceTable(instance);
    return t ? findIn(t->icons, t->iconCount, name) : nullptr;
}

} // namespace kavro::platform::res
