// Script errors: every fault in a script stops the compiler with the file, the line and
// what was expected there. Inside the compiler they travel as one exception type that
// compileScript() turns into its result.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace kavro::rc {

struct SourcePos {
    std::shared_ptr<const std::string> file;
    int line = 0;

    std::string fileName() const { return file ? *file : std::string("<input>"); }
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(const SourcePos& pos, const std::string& what)
        : std::runtime_error(pos.fileName() + ":" + std::to_string(pos.line) + ": " + what), pos_(pos) {}
    const SourcePos& pos() const { return pos_; }

private:
    SourcePos pos_;
};

[[noreturn]] inline void fail(const SourcePos& pos, const std::string& what) { throw ScriptError(pos, what); }

} // namespace kavro::rc
