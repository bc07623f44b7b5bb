// Linux builds only: the headless runner's `state` line. The program may define this to
// append its own fields, each as `,"name":value`; the layer's default appends nothing.
#pragma once

#include <string>

namespace kavro {
void describeProgramState(std::string& json);
}
