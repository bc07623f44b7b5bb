/*
 * Registers the layer's predefined window classes one after another.
 */
#include "controls/controls.h"

namespace kavro::platform::controls {

void registerClasses() {
    registerButtonClass();
    registerStaticClass();
    registerEditClass();
}

} // namespace kavro::platform::controls
