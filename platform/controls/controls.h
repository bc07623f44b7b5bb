// The predefined control classes of the layer: BUTTON, STATIC and EDIT.
#pragma once

namespace kavro::platform::controls {

// Registers the three classes. Called once by the core at start.
void registerClasses();

void registerButtonClass();
void registerStaticClass();
void registerEditClass();

} // namespace kavro::platform::controls
