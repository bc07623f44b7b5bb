// What a player's program sets up of its own before its display opens: the options that
// belong to neither the launcher nor the display, and where its files are kept. Each
// player's program links exactly one definition: desktop_port.cpp (kavro on Linux) or
// web_port.cpp (the web page).
#pragma once

#include "entry/launcher.h"

namespace kavro::platform::entry {

// Takes the port's own options out of `launch.args` wherever they stand, leaving the rest
// in order for the display. On a bad option it prints one line and returns false with
// `exitCode` set.
bool preparePort(LaunchOptions& launch, int& exitCode);

} // namespace kavro::platform::entry
