// Writes a compiled Script as C++: the constant tables of resources/resource_types.h,
// picture files embedded as byte arrays, and one ResourceTable that points at them.
#pragma once

#include <string>

#include "script.h"

namespace kavro::rc {

struct EmitOptions {
    std::string tableName = "programResources"; // defined in kavro::platform::res
    std::string scriptName;                     // named in the header comment
    // Bitmaps in the layer's compact form where it is smaller (tools/rc/compact_bitmaps.h).
    bool compactBitmaps = false;
};

// False, with the reason in `error`, only when a table outgrows its 16-bit count.
bool emitCpp(const Script& script, const EmitOptions& options, std::string& out, std::string& error);

// A C++ string literal of 8-bit text.
std::string cppString(const std::string& text);

} // namespace kavro::rc
