/*
 * Turns a resource script into a Script by preprocessing, parsing and, if asked, loading its
 * pictures. The two public functions share one pipeline and differ only in the callable that
 * yields the tokens, from a file or from text in memory. A ScriptError from any stage ends up as
 * the result's error text.
 */
#include "compiler.h"

#include "parser.h"
#include "pictures.h"
#include "preprocessor.h"

namespace kavro::rc {

namespace {

template <class Tokens>
CompileResult compile(const std::string& scriptPath, const CompileOptions& options, Tokens&& tokensOf) {
    CompileResult result;
    try {
        Preprocessor pp(options.includeDirs);
        pp.define("RC_INVOKED", "1");
        for (const auto& [name, value] : options.defines) pp.define(name, value);
        for (const std::string& header : options.symbolHeaders) pp.readSymbols(header);
        std::vector<Token> tokens = tokensOf(pp);
        parseScript(tokens, pp, result.script);
        // This assignment replaces the whole list, so it has to come before the picture paths are
        // appended.
        result.script.filesRead = pp.filesRead();
        if (options.readPictures) {
            for (Picture& pic : result.script.bitmaps) {
                loadPicture(pic, PictureKind::Bitmap, scriptPath, options.includeDirs);
                result.script.filesRead.push_back(pic.path);
            }
            for (Picture& pic : result.script.icons) {
                loadPicture(pic, PictureKind::Icon, scriptPath, options.includeDirs);
                result.script.filesRead.push_back(pic.path);
            }
        }
        result.ok = true;
    } catch (const ScriptError& e) {
        // Drops whatever was parsed so far, so a failed result carries an empty script and ok
        // stays false. Exceptions of other types pass through to the caller.
        result = CompileResult{};
        result.error = e.what();
    }
    return result;
}

} // namespace

CompileResult compileScript(const std::string& scriptPath, const CompileOptions& options) {
    return compile(scriptPath, options, [&](Preprocessor& pp) { return pp.run(scriptPath); });
}

CompileResult compileScriptText(const std::string& text, const std::string& name, const CompileOptions& options) {
    return compile(name, options, [&](Preprocessor& pp) { return pp.runText(text, name); });
}

} // namespace kavro::rc
