// One line of 8-bit text drawn with a context's font and colours.
#pragma once

#include <string_view>

#include "gdi/dc.h"
#include "gdi/font_face.h"

namespace kavro::platform::gdi {

int runWidth(FontFace& face, std::string_view text);

// Draws `text` with its cell's top-left corner at device point `at`: in OPAQUE mode
// the cell is first filled with the background colour. `underline`, when not null,
// holds one flag per byte: those characters get the mnemonic underline.
void drawRun(DeviceContext& dc, Canvas& canvas, Point at, std::string_view text,
             const unsigned char* underline = nullptr);

} // namespace kavro::platform::gdi
