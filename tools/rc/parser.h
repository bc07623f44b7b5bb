// Reads the statements of a preprocessed script into a Script. Pictures are only named
// here; compileScript() reads their files.
#pragma once

#include <vector>

#include "preprocessor.h"
#include "script.h"
#include "token.h"

namespace kavro::rc {

void parseScript(const std::vector<Token>& tokens, const Preprocessor& symbols, Script& script);

} // namespace kavro::rc
