// 8-bit text is Windows-1252: the game and the resources speak it, glyph lookup wants Unicode.
#pragma once

namespace kavro::platform::gdi {

// The code point of one 1252 byte. The five bytes the code page leaves unassigned map to
// themselves (C1 controls), as Windows' own conversion does.
char32_t unicodeFromCp1252(unsigned char byte);

} // namespace kavro::platform::gdi
