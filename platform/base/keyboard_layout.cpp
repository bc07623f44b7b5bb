/*
 * Converts between virtual keys and characters for one fixed keyboard layout. Both directions read
 * the same digit and punctuation tables, so a change there affects typed and looked-up characters
 * alike. They are not full inverses: charForKey also yields control codes, while keyForChar knows
 * only tab among them and otherwise reports failure.
 */
#include "base/keyboard_layout.h"

#include <cstring>

#include "api/windows_api.h"

namespace kavro::platform {
namespace {

struct Punctuation {
    int key;
    char plain;
    char shifted;
};

constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
};
// Indexed by digit, so the string starts with the shifted 0: Shift+2 reads entry 2, '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

} // namespace

unsigned charForKey(int vk, unsigned mods) {
    bool shift = mods & ModShift;
    bool ctrl = mods & ModCtrl;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl wins over Shift: Ctrl+A gives 1 and Ctrl+Z gives 26 either way.
        if (ctrl) return static_cast<unsigned>(vk - 'A' + 1);
        return static_cast<unsigned>(shift ? vk : vk - 'A' + 'a');
    }
    if (ctrl) {
        if (vk == VK_RETURN) return '\n';
        if (vk == VK_BACK) return 0x7F;
        if (vk == VK_OEM_4) return 27;
        if (vk == VK_OEM_5) return 28;
        if (vk == VK_OEM_6) return 29;
        // Stops here so that Ctrl with a digit or any remaining key yields no character.
        return 0;
    }
    if (vk >= '0' && vk <= '9') return static_cast<unsigned char>(shift ? kShiftedDigits[vk - '0'] : vk);
    switch (vk) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_ESCAPE:
        return 27;
    default:
        break;
    }
    for (const Punctuation& p : kPunctuation)
        if (p.key == vk) return static_cast<unsigned char>(shift ? p.shifted : p.plain);
    return 0;
}

bool keyForChar(unsigned ch, int& vk, unsigned& mods) {
    mods = 0;
    if (ch >= 'a' && ch <= 'z') {
        vk = static_cast<int>(ch - 'a' + 'A');
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        vk = static_cast<int>(ch);
        mods = ModShift;
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        vk = static_cast<int>(ch);
        return true;
    }
    if (ch == ' ') {
        vk = VK_SPACE;
        return true;
    }
    if (ch == '\t') {
        vk = VK_TAB;
        return true;
    }
    // The zero test matters because strchr also finds the closing zero, which would turn ch = 0
    // into index 10, past the digit keys.
    if (const char* d = ch ? std::strchr(kShiftedDigits, static_cast<int>(ch)) : nullptr) {
        vk = '0' + static_cast<int>(d - kShiftedDigits);
        mods = ModShift;
        return true;
    }
    for (const Punctuation& p : kPunctuation) {
        if (static_cast<unsigned char>(p.plain) == ch) {
            vk = p.key;
            return true;
        }
        // For '+' the plain '=' fails first, then this matches and adds Shift to the same key.
        if (static_cast<unsigned char>(p.shifted) == ch) {
            vk = p.key;
            mods = ModShift;
            return true;
        }
    }
    // No key found: vk keeps the caller's value and mods is 0.
    return false;
}

} // namespace kavro::platform
