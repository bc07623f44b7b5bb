/*
 * Defines programResources as a constant table initialized from empty braces.
 */
#include "resources/resource_types.h"

namespace kavro::platform::res {
const ResourceTable programResources{};
}
