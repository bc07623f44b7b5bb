// Dialog units: a quarter of the dialog font's mean character width across and an eighth
// of its height down. The 8-point dialog font has base units of 6 x 13 pixels, the size
// the templates are drawn for; other sizes scale from it.
#pragma once

#include "api/windows_api.h"

namespace kavro::platform::dialogs {

struct BaseUnits {
    int x = 6;
    int y = 13;
};

BaseUnits baseUnitsForPoints(int pointSize);

// MulDiv rounding, as Windows converts: halves away from zero.
int scaleRounded(int value, int numerator, int denominator);

inline int unitsToPixelsX(int du, BaseUnits b) { return scaleRounded(du, b.x, 4); }
inline int unitsToPixelsY(int du, BaseUnits b) { return scaleRounded(du, b.y, 8); }

} // namespace kavro::platform::dialogs
