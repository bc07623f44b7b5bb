// What the resource compiler's tests share: the real script's paths and compile options.
#pragma once

#include <string>

#include "tools/rc/compiler.h"

namespace kavro::rc::testing {

inline std::string sourcePath(const std::string& relative) { return std::string(KAVRO_SOURCE_DIR) + "/" + relative; }
inline std::string realScript() { return sourcePath("resources/kavro.rc"); }

inline CompileOptions symbolOptions() {
    CompileOptions o;
    o.symbolHeaders.push_back(sourcePath("platform/api/win32/win32_constants.h"));
    return o;
}

} // namespace kavro::rc::testing
