/*
 * Scales the 8-point base units to other font sizes in rounded integer arithmetic.
 */
#include "dialogs/dialog_units.h"

namespace kavro::platform::dialogs {

BaseUnits baseUnitsForPoints(int pointSize) {
    if (pointSize <= 0 || pointSize == 8) return {};
    return {scaleRounded(6, pointSize, 8), scaleRounded(13, pointSize, 8)};
}

int scaleRounded(int value, int numerator, int denominator) {
    if (denominator == 0) return 0;
    long long p = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    // Division truncates toward zero, so negatives round by magnitude: -6 over 4 gives -((6 + 2) /
    // 4) = -2.
    long long q = p >= 0 ? (p + half) / denominator : -((-p + half) / denominator);
    return static_cast<int>(q);
}

} // namespace kavro::platform::dialogs
