/*
 * Draws a push button by translating its look into the style's button state and handing that to
 * the style code, with the chosen font selected for the call and the previous one restored.
 */
#include "controls/button_paint.h"

#include "gdi/gdi.h"
#include "gdi/style.h"

namespace kavro::platform::controls {

void paintButton(HDC hdc, const ButtonLook& look) {
    gdi::style::ButtonState state;
    state.pushed = look.pushed;
    state.isDefault = look.isDefault;
    state.focused = look.focused;
    state.enabled = look.enabled;
    HGDIOBJ previous = SelectObject(hdc, look.font ? look.font : gdi::systemFont());
    gdi::style::drawButton(hdc, look.bounds, look.text, state);
    SelectObject(hdc, previous);
}

} // namespace kavro::platform::controls
