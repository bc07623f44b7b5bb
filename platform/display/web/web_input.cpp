/*
 * Turns the page's key inputs into the layer's events and converts text between UTF-8, Unicode and
 * Windows-1252. Key translation and text decoding rest on the same reverse lookup, whose 0 means
 * the code page has no such character: a key then types nothing, while decoded text gets '?'. The
 * only state kept is the lookup table, filled once.
 */
#include "display/web/web_input.h"

#include <array>

#include "base/keyboard_layout.h"
#include "gdi/codepage.h"

namespace kavro::platform::display::web {

unsigned char cp1252FromUnicode(char32_t c) {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b) t[b] = gdi::unicodeFromCp1252(static_cast<unsigned char>(b));
        return t;
    }();
    // Below 0x80 the two sets agree, so only the upper half is searched.
    if (c < 0x80) return static_cast<unsigned char>(c);
    for (unsigned b = 0x80; b < 256; ++b)
        if (table[b] == c) return static_cast<unsigned char>(b);
    return 0;
}

std::string cp1252FromUtf8(const char* utf8) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t c = *p;
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0) { // a stray continuation byte
            out += '?';
            ++p;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, C3 leaves 3, and 3 << 6
        // | 0x29 gives 0xE9.
        if (more > 0) c &= 0x3F >> more;
        ++p;
        for (int i = 0; i < more; ++i, ++p) {
            // The ending zero fails this test too, so a cut sequence never reads past the text; p
            // stays on the offending byte, which is decoded afresh.
            if ((*p & 0xC0) != 0x80) {
                more = -1;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        if (more < 0) {
            out += '?';
            continue;
        }
        unsigned char b = cp1252FromUnicode(c);
        out += static_cast<char>(b != 0 || c == 0 ? b : '?');
    }
    return out;
}

// Writes at most three bytes, so c must not exceed 0xFFFF; 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<Event> Keyboard::translate(const WebInput& in) const {
    Event out;
    out.window = static_cast<WindowId>(in.window);
    out.key = in.key;
    out.mods = static_cast<unsigned>(in.mods) & (ModShift | ModCtrl | ModAlt);
    if (in.type == WebInputType::KeyUp) {
        if (in.key == 0) return std::nullopt;
        out.type = EventType::KeyUp;
        return out;
    }
    // With Ctrl or Alt held the typed character is ignored and the press itself goes on.
    if (in.typed != 0 && !(out.mods & (ModCtrl | ModAlt))) {
        unsigned char typed = cp1252FromUnicode(static_cast<char32_t>(in.typed));
        unsigned own = in.key != 0 ? charForKey(in.key, out.mods) : 0;
        if (own == 0 || own != typed) {
            // The layout typed another character than the layer would (or one the code
            // page lacks, which is not typed at all).
            if (typed < 0x20 || typed == 0x7F) return std::nullopt;
            out.type = EventType::Char;
            out.key = 0;
            out.ch = typed;
            return out;
        }
    }
    if (in.key == 0) return std::nullopt;
    out.type = EventType::KeyDown;
    return out;
}

} // namespace kavro::platform::display::web
