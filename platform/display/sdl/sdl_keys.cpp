/*
 * Translates keyboard input between SDL's terms and the layer's. A key press goes through an
 * ordered series of lookups: named keys, the keypad, the character the layout gives, then the
 * physical position; the first match decides. Text takes a separate path, decoded from UTF-8 into
 * code points and from there into Windows-1252 bytes, or the reverse, with both directions relying
 * on the same gdi conversion so that they agree. Nothing is kept between calls.
 */
#include "display/sdl/sdl_keys.h"

#include "api/win32/win32_constants.h"
#include "display/display.h"
#include "gdi/codepage.h"

namespace kavro::platform::display::sdl {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Left and right modifiers share one code, as do the two Enter keys, so the side is lost here.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},       {SDLK_SPACE, VK_SPACE},     {SDLK_DELETE, VK_DELETE}, {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},         {SDLK_PAGEUP, VK_PRIOR},  {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_SHIFT},  {SDLK_RSHIFT, VK_SHIFT},    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},       {SDLK_F1, VK_F1},         {SDLK_F2, VK_F2},
    {SDLK_F3, VK_F3},         {SDLK_F4, VK_F4},           {SDLK_F5, VK_F5},         {SDLK_F6, VK_F6},
    {SDLK_F7, VK_F7},         {SDLK_F8, VK_F8},           {SDLK_F9, VK_F9},         {SDLK_F10, VK_F10},
    {SDLK_F11, VK_F11},       {SDLK_F12, VK_F12},
};

// The keypad: digits while Num Lock is on, the cursor keys printed on them while off.
struct KeypadKey {
    SDL_Keycode sdl;
    int digit;
    int cursor;
};

// A 0 under `cursor` means no code: keypad 5 gives nothing while Num Lock is off.
constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_0, '0', VK_INSERT}, {SDLK_KP_1, '1', VK_END},   {SDLK_KP_2, '2', VK_DOWN},      {SDLK_KP_3, '3', VK_NEXT},
    {SDLK_KP_4, '4', VK_LEFT},   {SDLK_KP_5, '5', 0},        {SDLK_KP_6, '6', VK_RIGHT},     {SDLK_KP_7, '7', VK_HOME},
    {SDLK_KP_8, '8', VK_UP},     {SDLK_KP_9, '9', VK_PRIOR}, {SDLK_KP_PERIOD, 0, VK_DELETE},
};

// The punctuation keys: the character a key gives unshifted, and where it sits on the
// layer's own (US) keyboard.
struct PunctuationKey {
    SDL_Keycode sdl;
    SDL_Scancode position;
    int vk;
};

// Searched by either of the first two columns: byCharacter matches `sdl`, byPosition matches
// `position`, and both give the same code.
constexpr PunctuationKey kPunctuation[] = {
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, VK_OEM_1}, {SDLK_EQUALS, SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, VK_OEM_COMMA},     {SDLK_MINUS, SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},  {SDLK_SLASH, SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, VK_OEM_3},     {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, VK_OEM_5}, {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

// Letter and digit codes equal the upper-case ASCII characters, while SDL's letter keycodes are
// lower case: SDLK_c gives 'A' + 2, which is 'C'.
int byCharacter(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    for (const PunctuationKey& p : kPunctuation)
        if (p.sdl == k) return p.vk;
    return 0;
}

int byPosition(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
    // SDL's scancodes put 0 after 9, so it cannot share the range above.
    if (s == SDL_SCANCODE_0) return '0';
    for (const PunctuationKey& p : kPunctuation)
        if (p.position == s) return p.vk;
    return 0;
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// -1 when the code page has no byte for c.
int cp1252ByteOf(char32_t c) {
    // Windows-1252 agrees with Unicode in these ranges; only 0x80 to 0x9F needs the search below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int b = 0x80; b <= 0x9F; ++b)
        if (gdi::unicodeFromCp1252((unsigned char)b) == c) return b;
    return -1;
}

} // namespace

int virtualKeyOf(const SDL_Keysym& key) {
    for (const KeyPair& p : kNamedKeys)
        if (p.sdl == key.sym) return p.vk;
    // A keypad match ends the lookup even when it yields 0.
    for (const KeypadKey& k : kKeypad)
        if (k.sdl == key.sym) return (key.mod & KMOD_NUM) && k.digit ? k.digit : k.cursor;
    // The layout goes before the position: on a French keyboard the key that types A gives 'A',
    // though it sits where a US keyboard has Q.
    if (int vk = byCharacter(key.sym)) return vk;
    // A key whose character the US keyboard lacks (a Cyrillic letter, an accented one, the
    // digit row of a French keyboard) is named by where it sits, so shortcuts still work;
    // what it types comes as text.
    if (key.sym & SDLK_SCANCODE_MASK) return 0;
    // For example, the French key that types an e with an acute accent sits at SDL_SCANCODE_2 and
    // gives '2'.
    return byPosition(key.scancode);
}

// Each SDL mask covers the left and right key, so either one sets the bit; lock states such as Num
// Lock are left out.
unsigned modsOf(Uint16 m) {
    unsigned mods = 0;
    if (m & KMOD_SHIFT) mods |= ModShift;
    if (m & KMOD_CTRL) mods |= ModCtrl;
    if (m & KMOD_ALT) mods |= ModAlt;
    return mods;
}

// `s` must be non-null and end in a zero byte. C3 A9 decodes as (3 << 6) | 0x29 = 0xE9, which is a
// single byte in the code page.
std::string cp1252FromUtf8(const char* s) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c;
        int extra;
        if (*p < 0x80) {
            c = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            c = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            c = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            c = *p & 0x07;
            extra = 3;
        } else {
            ++p;
            continue;
        } // a stray continuation byte
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // The terminating zero fails this test too, so a sequence cut short cannot carry the
            // read past the end.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        // `p` still points at the byte that broke the sequence, which is then read as a new start:
        // C3 41 loses the C3 and keeps the 'A'.
        if (!ok) continue;
        int b = cp1252ByteOf(c);
        if (b >= 0) out += char(b);
    }
    return out;
}

std::string utf8FromCp1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The cast matters where char is signed: 0xE9 would otherwise arrive as a negative number.
    for (char ch : text) appendUtf8(out, gdi::unicodeFromCp1252((unsigned char)ch));
    return out;
}

} // namespace kavro::platform::display::sdl
