// The keyboard of the layer (US layout): the modifier bits input events carry, which
// character a key makes, and back. The window core and every display share it.
#pragma once

namespace kavro::platform {

// Modifier bits of an input event (display::Event::mods).
enum Mod : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

// The character TranslateMessage makes of a key with modifiers (Mod bits), or 0 when the
// key makes none. Ctrl+letter gives 1 to 26.
unsigned charForKey(int virtualKey, unsigned mods);

// The key and Shift state that type `ch` without Ctrl or Alt; false for characters the
// layout has no key for.
bool keyForChar(unsigned ch, int& virtualKey, unsigned& mods);

} // namespace kavro::platform
