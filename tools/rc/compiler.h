// The resource compiler as a library: a script (and the pictures it names) in, the
// compiled Script or the first error ("file:line: what was expected") out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "script.h"

namespace kavro::rc {

struct CompileOptions {
    std::vector<std::string> includeDirs;   // for #include "..." and picture files, after the script's folder
    std::vector<std::string> symbolHeaders; // read for their #defines before the script (style names)
    std::vector<std::pair<std::string, std::string>> defines;
    bool readPictures = true; // false: pictures are named but not looked for
};

struct CompileResult {
    bool ok = false;
    std::string error;
    Script script;
};

CompileResult compileScript(const std::string& scriptPath, const CompileOptions& options);
// For scripts held in memory; `name` stands for the file in messages, its folder for includes.
CompileResult compileScriptText(const std::string& text, const std::string& name, const CompileOptions& options);

} // namespace kavro::rc
