// What the page queues (see web_screen.js) and how it becomes the layer's events. Keys
// come with the character the browser's keyboard layout typed; the layer makes characters
// from key presses itself, as a US keyboard types them, so when the layout typed another
// (an accented letter, another layout's punctuation, Caps Lock) that character is passed
// on instead of the press, or both would be typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/display.h"

namespace kavro::platform::display::web {

enum class WebInputType : int32_t {
    MouseMove = 0,
    MouseDown = 1,
    MouseUp = 2,
    KeyDown = 3,
    KeyUp = 4,
    Restore = 8,
    Resize = 10,  // the page changed size or density
    Command = 11, // the page's mirror chose a menu command: its id in `key`
};

// Eight 32-bit fields, as the page writes them.
struct WebInput {
    WebInputType type;
    int32_t window;
    int32_t x, y;   // picture coordinates
    int32_t button; // 1 left, 2 right
    int32_t key;    // the layer's virtual-key code, 0 for a key it has none for
    int32_t mods;   // Mod bits
    int32_t typed;  // the Unicode character the key typed, 0 for none
};
static_assert(sizeof(WebInput) == 8 * sizeof(int32_t), "the page writes eight 32-bit fields");

class Keyboard {
public:
    // The event a key input becomes, or nothing for one the layer does not see.
    std::optional<Event> translate(const WebInput& in) const;
};

// The Windows-1252 byte of a Unicode character, or 0 when the code page has none.
unsigned char cp1252FromUnicode(char32_t c);

// Text between the page (UTF-8) and the layer (Windows-1252): characters the code page
// lacks become '?', as the platform's own conversion makes them.
std::string cp1252FromUtf8(const char* utf8);
void appendUtf8(std::string& out, char32_t c);

} // namespace kavro::platform::display::web
