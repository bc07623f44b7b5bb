// Icons and cursors. A program icon is decoded once per instance and name and shared, as
// icons loaded by name are; cursors are the system's shapes, which the displays draw.
#include <map>
#include <memory>
#include <utility>

#include "base/handle_table.h"
#include "resources/ico_decoder.h"
#include "resources/resources.h"

namespace kavro::platform::res {

namespace {

constexpr uint16_t kSystemIconApplication = 32512;
constexpr uint16_t kCursorArrow = 32512, kCursorIBeam = 32513, kLastSystemCursor = 32651;

// Icons and cursors share one handle table, so a handle alone does not tell them apart; a set
// `cursor` does. A cursor object leaves both surfaces default-constructed, and an icon leaves
// `cursor` empty.
struct IconObject {
    Surface picture;
    Surface mask;
    std::optional<CursorShape> cursor;
};

struct IconStore {
    HandleTable<IconObject> table{kIconHandleBase};
    // Each handle here must still have its object in `table`: LoadIconA returns a found entry
    // without looking at the object again.
    std::map<std::pair<uintptr_t, uint16_t>, uint32_t> loaded; // (instance, id) -> handle
    std::map<CursorShape, uint32_t> cursors;
    // 0 until applicationIcon() first draws the icon.
    uint32_t applicationIcon = 0;
};

IconStore& store() {
    static IconStore s;
    return s;
}

IconObject* iconOf(HICON icon) { return store().table.get(fromHandle(icon)); }

// The system's application icon: a plain window with a blue title bar.
uint32_t applicationIcon() {
    IconStore& s = store();
    if (s.applicationIcon) return s.applicationIcon;
    auto icon = std::make_unique<IconObject>();
    icon->picture = Surface(32, 32, 0);
    // The mask starts see-through everywhere; the loop below turns only the window's rectangle
    // opaque.
    icon->mask = Surface(32, 32, 0xFFFFFF);
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            // The window covers x 2 to 29 and y 3 to 28. Inside the black edge, rows 4 to 8 are
            // the blue title bar and rows 9 to 27 are white.
            bool edge = x == 2 || x == 29 || y == 3 || y == 28;
            icon->picture.set(x, y, edge ? 0x000000 : y < 9 ? 0x000080 : 0xFFFFFF);
            icon->mask.set(x, y, 0);
        }
    s.applicationIcon = s.table.add(std::move(icon));
    return s.applicationIcon;
}

uint32_t cursor(CursorShape shape) {
    IconStore& s = store();
    auto it = s.cursors.find(shape);
    if (it != s.cursors.end()) return it->second;
    auto object = std::make_unique<IconObject>();
    object->cursor = shape;
    return s.cursors[shape] = s.table.add(std::move(object));
}

} // namespace

void forgetIconsOf(HINSTANCE instance) {
    IconStore& s = store();
    uintptr_t value = fromHandle(instance);
    for (auto it = s.loaded.begin(); it != s.loaded.end();) {
        if (it->first.first == value) {
            // Object and map entry go together; an entry left behind would make LoadIconA hand out
            // a removed handle.
            s.table.remove(it->second);
            it = s.loaded.erase(it);
        } else {
            ++it;
        }
    }
}

// Null for a cursor's handle as well, which is how drawIcon comes to refuse cursors.
const Surface* iconPicture(HICON icon) {
    IconObject* o = iconOf(icon);
    return o && !o->cursor ? &o->picture : nullptr;
}

const Surface* iconMask(HICON icon) {
    IconObject* o = iconOf(icon);
    return o && !o->cursor ? &o->mask : nullptr;
}

bool drawIcon(Surface& target, Point at, HICON icon) {
    const Surface* picture = iconPicture(icon);
    const Surface* mask = iconMask(icon);
    if (!picture || !mask) return false;
    // Cutting to the target also keeps sx and sy inside the icon: with at.x = -5 the loop starts
    // at x = 0, so sx starts at 5.
    Rect area = Rect::ofSize(at.x, at.y, picture->width(), picture->height()).intersected(target.bounds());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            int sx = x - at.x, sy = y - at.y;
            // Opaque pixel: mask 0 clears the target, and the XOR leaves the picture's colour.
            // See-through pixel: mask 0xFFFFFF keeps the target's colour, and XOR with 0 changes
            // nothing.
            target.set(x, y, (target.at(x, y) & mask->at(sx, sy)) ^ picture->at(sx, sy));
        }
    return true;
}

std::optional<CursorShape> cursorShape(HCURSOR c) {
    IconObject* o = iconOf(c);
    return o ? o->cursor : std::nullopt;
}

} // namespace kavro::platform::res

using namespace kavro::platform;

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    auto id = res::resourceOrdinal(name);
    if (!id) return nullptr;
    // Null means the system here, whereas resourceTable takes it for the program; so this must be
    // settled before findIcon is called.
    if (!instance) // the system's icons
        return *id == res::kSystemIconApplication ? toHandle<HICON>(res::applicationIcon()) : nullptr;
    res::IconStore& s = res::store();
    // Keyed by ordinal, not by the name's pointer, so MAKEINTRESOURCE(5) and "#5" share one icon.
    auto key = std::make_pair(fromHandle(instance), *id);
    if (auto it = s.loaded.find(key); it != s.loaded.end()) return toHandle<HICON>(it->second);
    const res::BlobDef* blob = res::findIcon(instance, name);
    if (!blob) return nullptr;
    auto decoded = res::decodeIco(blob->data, blob->size);
    // Failures are not remembered; the next call for this name looks up and decodes again.
    if (!decoded) return nullptr;
    auto object = std::make_unique<res::IconObject>();
    object->picture = std::move(decoded->picture);
    object->mask = std::move(decoded->mask);
    uint32_t handle = s.table.add(std::move(object));
    s.loaded[key] = handle;
    return toHandle<HICON>(handle);
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    auto id = res::resourceOrdinal(name);
    // The program has no cursors of its own; of the system's, the text beam is drawn as
    // such and every other shape as the arrow.
    if (instance || !id || *id < res::kCursorArrow || *id > res::kLastSystemCursor) return nullptr;
    return toHandle<HCURSOR>(res::cursor(*id == res::kCursorIBeam ? res::CursorShape::IBeam : res::CursorShape::Arrow));
}
