// What the rest of the layer asks of the resource module, the header its other folders
// include: the compiled tables of a module instance, the resources in them by name, and
// the pictures of loaded icons.
#pragma once

#include <cstdint>
#include <optional>

#include "api/windows_api.h"
#include "base/geometry.h"
#include "base/surface.h"
#include "resources/resource_types.h"

namespace kavro::platform::res {

// ---- Module instances. GetModuleHandleA(NULL) is the program's instance, whose table the
// layer's main() hands over at start (the program's build holds it; the layer names no
// program). Other tables (tests, tools) get instances of their own.
void setProgramResources(const ResourceTable& table); // the table must outlive the program
HINSTANCE programInstance();
HINSTANCE registerResourceTable(const ResourceTable& table); // the table must outlive its instance
void unregisterResourceTable(HINSTANCE instance);
// The table of an instance; a null instance means the program's, as FindResource has it.
const ResourceTable* resourceTable(HINSTANCE instance);

// ---- Names: MAKEINTRESOURCE ordinals, or strings "#123". Other string names name nothing
// (the tables hold numbered resources only).
std::optional<uint16_t> resourceOrdinal(LPCSTR name);

const MenuDef* findMenu(HINSTANCE instance, LPCSTR name);
const AccelTableDef* findAccelerators(HINSTANCE instance, LPCSTR name);
const DialogDef* findDialog(HINSTANCE instance, LPCSTR name);
const BlobDef* findBitmap(HINSTANCE instance, LPCSTR name);
const BlobDef* findIcon(HINSTANCE instance, LPCSTR name);

// ---- Icons (LoadIconA). An icon is a colour picture and a mask of the same size: mask
// pixels are 0x000000 where the icon is opaque and 0xFFFFFF where the background shows
// through, and the picture is 0 at those see-through pixels. Drawn the way icons are:
// destination = (destination AND mask) XOR picture. No alpha byte is used.
const Surface* iconPicture(HICON icon);
const Surface* iconMask(HICON icon);
// Draws an icon with its top-left corner at `at`, clipped to the target; false for a non-icon.
bool drawIcon(Surface& target, Point at, HICON icon);
// Drops the icons loaded from an instance's table, when the table goes.
void forgetIconsOf(HINSTANCE instance);

// ---- Cursors (LoadCursorA): the system's shapes only; a handle tells which one.
enum class CursorShape { Arrow, IBeam };
std::optional<CursorShape> cursorShape(HCURSOR cursor);

} // namespace kavro::platform::res
