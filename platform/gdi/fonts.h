// The faces behind the layer's fonts, all of them baked (see gdi/font_library.h). The
// dialog templates ask for 8-point "MS Sans Serif": a metric-compatible sans face stands in,
// at a size at which every template text fits the 6 x 13 pixel base units.
#pragma once

#include <string_view>

#include "api/windows_api.h"
#include "gdi/font_face.h"

namespace kavro::platform::gdi {

FontFace& systemFace(); // the paint default, bold
FontFace& dialogFace(std::string_view faceName, int pointSize, bool bold);
FontFace& fixedFace(); // OEM_FIXED_FONT, ANSI_FIXED_FONT

// The face behind an HFONT; the system face for anything that is not a font.
FontFace& faceOf(HFONT font);

} // namespace kavro::platform::gdi
