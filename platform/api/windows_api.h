// The one header the game includes for the window system.
// On Windows it is the real system header; elsewhere it declares our own layer
// under the same names, types and signatures, so one set of game sources builds both ways.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "win32/win32_types.h"
#include "win32/win32_constants.h"
#include "win32/win32_functions.h"
#endif
