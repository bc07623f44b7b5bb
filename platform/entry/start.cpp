/*
 * Brings the layer up in order: resources, then the window core, then the modules installed on it.
 */
#include "entry/start.h"

#include "core/window_system.h"
#include "entry/modules.h"
#include "resources/resources.h"

namespace kavro::platform::entry {

void startLayer(display::Display& display) {
    res::setProgramResources(res::programResources);
    core::start(display);
    installModules();
}

} // namespace kavro::platform::entry
