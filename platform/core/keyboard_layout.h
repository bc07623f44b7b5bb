// The keyboard layout of the layer (US): which character a key makes, and back.
#pragma once

namespace kavro::platform::core {

// The character TranslateMessage makes of a key with modifiers (display::Mod bits),
// or 0 when the key makes none. Ctrl+letter gives 1 to 26.
unsigned charForKey(int virtualKey, unsigned mods);

// The key and Shift state that type `ch` without Ctrl or Alt; false for characters the
// layout has no key for.
bool keyForChar(unsigned ch, int& virtualKey, unsigned& mods);

} // namespace kavro::platform::core
