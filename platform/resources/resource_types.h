// The compiled form of the resource script: plain constant tables that the resource
// compiler writes as C++ and the layer reads through the Load* functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kavro::platform::res {

struct MenuItemDef {
    const char* text;         // null for a separator
    uint16_t id;              // command id; 0 for pop-ups and separators
    uint32_t flags;           // MF_POPUP, MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_HELP
    const MenuItemDef* items; // a pop-up's items
    uint16_t itemCount;
};

struct MenuDef {
    uint16_t id;
    const MenuItemDef* items;
    uint16_t itemCount;
};

struct AccelDef {
    uint8_t fVirt; // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    uint16_t key;  // virtual key with FVIRTKEY, else a character code
    uint16_t cmd;
};

struct AccelTableDef {
    uint16_t id;
    const AccelDef* entries;
    uint16_t count;
};

struct ControlDef {
    const char* className; // "BUTTON", "STATIC", "EDIT", or a registered class
    const char* text;      // the control's text; null when textId names a resource
    int32_t textId;        // resource ordinal used as text (SS_BITMAP pictures), -1 for none
    int32_t id;            // control id (-1 for static texts)
    uint32_t style;        // full style, WS_CHILD | WS_VISIBLE included as the script gives them
    uint32_t exStyle;
    int16_t x, y, cx, cy; // dialog units
};

struct DialogDef {
    uint16_t id;
    uint32_t style;
    uint32_t exStyle;
    int16_t x, y, cx, cy; // dialog units
    const char* caption;
    const char* fontName; // with DS_SETFONT
    uint16_t pointSize;
    const ControlDef* controls;
    uint16_t controlCount;
};

// Picture files as the script names them: a BMP file for BITMAP, an ICO file for ICON.
struct BlobDef {
    uint16_t id;
    const unsigned char* data;
    uint32_t size;
};

struct ResourceTable {
    const MenuDef* menus;
    size_t menuCount;
    const AccelTableDef* accelerators;
    size_t acceleratorCount;
    const DialogDef* dialogs;
    size_t dialogCount;
    const BlobDef* bitmaps;
    size_t bitmapCount;
    const BlobDef* icons;
    size_t iconCount;
};

// The program's own table, written by the resource compiler into the program's build;
// its main() hands it to the layer (setProgramResources).
extern const ResourceTable programResources;

} // namespace kavro::platform::res
