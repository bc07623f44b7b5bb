// How every program on the layer starts on its display: the program's compiled resources
// handed to the layer (the layer names no program), the window core started, and the
// layer's own window classes and hooks installed. Then the program's WinMain may run.
#pragma once

#include "display/display.h"

namespace kavro::platform::entry {

void startLayer(display::Display& display);

} // namespace kavro::platform::entry
