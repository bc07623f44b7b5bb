// The layer's own window classes and hooks, installed once before the program starts.
#include "entry/modules.h"

#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "menus/menus.h"

namespace kavro::platform {

void installModules() {
    controls::registerClasses();
    dialogs::registerClasses();
    menus::install();
}

} // namespace kavro::platform
