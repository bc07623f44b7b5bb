// SDL's keyboard in the layer's terms: virtual-key codes, modifier bits, 8-bit characters.
#pragma once

#include <SDL.h>

#include <string>

namespace kavro::platform::display::sdl {

// The virtual-key code of a key, or 0 when the layer has no code for it. Letters and
// digits follow the keyboard layout; keys the layout gives no Latin letter or digit
// (another script) fall back to their position on the keyboard.
int virtualKeyOf(const SDL_Keysym& key);

// Event::mods bits of SDL's modifier state.
unsigned modsOf(Uint16 sdlMods);

// UTF-8 text as 8-bit Windows-1252 characters; characters the code page lacks are dropped.
std::string cp1252FromUtf8(const char* utf8);
std::string utf8FromCp1252(const std::string& text);

} // namespace kavro::platform::display::sdl
