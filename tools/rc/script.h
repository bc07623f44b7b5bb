// What a compiled resource script holds, before it is written out as C++ tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace kavro::rc {

struct MenuItem {
    std::optional<std::string> text; // none for a separator
    uint16_t id = 0;                 // 0 for pop-ups and separators
    uint32_t flags = 0;              // MF_* as the menu options give them
    std::vector<MenuItem> items;     // a pop-up's own items
};

struct Menu {
    uint16_t id = 0;
    uint16_t language = 0;
    std::vector<MenuItem> items;
};

struct Accelerator {
    uint8_t flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
    uint16_t key = 0;
    uint16_t cmd = 0;
};

struct AcceleratorTable {
    uint16_t id = 0;
    uint16_t language = 0;
    std::vector<Accelerator> entries;
};

struct Control {
    std::string className;           // "BUTTON", "STATIC", "EDIT" for the predefined ones
    std::optional<std::string> text; // none when textId names a resource
    int32_t textId = -1;
    int32_t id = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    uint16_t id = 0;
    uint16_t language = 0;
    bool extended = false; // DIALOGEX
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::optional<std::string> caption;
    std::optional<std::string> fontName;
    uint16_t pointSize = 0;
    std::vector<Control> controls;
};

struct Picture {
    uint16_t id = 0;
    uint16_t language = 0;
    std::string fileName;             // as the script names it
    std::string path;                 // where it was found
    std::vector<unsigned char> bytes; // the whole file
    SourcePos pos;
};

struct Script {
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<Dialog> dialogs;
    std::vector<Picture> bitmaps;
    std::vector<Picture> icons;
    std::vector<std::string> filesRead; // script, headers and pictures
};

} // namespace kavro::rc
