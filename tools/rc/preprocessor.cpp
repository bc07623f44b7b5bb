/*
 * Turns a script and its quoted includes into one flat token list with macros replaced and
 * conditionals resolved. Each file is lexed whole, then walked: directive lines go to a handler
 * that may define macros, switch text on or off or process another file recursively, and other
 * tokens are expanded into the output. The macro table, the include depth and the set of once-only
 * files live in the object and carry over between calls, so symbols read first are visible to a
 * later run. A symbols-only pass obeys directives but emits no text.
 */
#include "preprocessor.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "expression.h"
#include "lexer.h"

namespace kavro::rc {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxIncludeDepth = 32;
// Nested macros can double at each level, so depth alone would not bound the work.
constexpr size_t kMaxExpansion = 100000; // tokens one macro use may become
} // namespace

// Gives nullopt for a missing, non-regular or unreadable file, while an empty file gives an empty
// string. Binary mode keeps the bytes exact, which the picture loader relies on.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

Preprocessor::Preprocessor(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

// Replaces any earlier definition of the name. An empty value is allowed and gives a macro with an
// empty body.
void Preprocessor::define(const std::string& name, const std::string& valueText) {
    auto origin = std::make_shared<const std::string>("<command line>");
    std::vector<Token> body = lex(valueText, origin);
    // The lexer's closing End token would otherwise be inserted wherever the macro is used.
    body.pop_back(); // End
    macros_[name] = Macro{std::move(body), false};
}

// Only the effect on the macro table is kept; the token list stays empty.
void Preprocessor::readSymbols(const std::string& path) {
    std::vector<Token> ignored;
    processFile(path, nullptr, true, ignored);
}

std::vector<Token> Preprocessor::run(const std::string& path) {
    std::vector<Token> out;
    processFile(path, nullptr, false, out);
    return finish(std::move(out), path);
}

std::vector<Token> Preprocessor::runText(const std::string& text, const std::string& name) {
    std::vector<Token> out;
    processText(text, name, false, out);
    return finish(std::move(out), name);
}

// Adds the single End token of the stream. Processing a text stops at its own End without copying
// it, so included files do not cut the list short. End takes the last token's position, giving
// messages about a premature end a useful place.
std::vector<Token> Preprocessor::finish(std::vector<Token> out, const std::string& path) {
    Token end;
    end.kind = TokenKind::End;
    end.pos = out.empty() ? SourcePos{std::make_shared<const std::string>(path), 1} : out.back().pos;
    out.push_back(end);
    return out;
}

// Returns nullopt only for an undefined name; a macro whose body is not a complete expression
// fails instead. Nested names are resolved at the time of the call: with A as (B | 1) and B as 4,
// A gives 5, whichever was defined first.
std::optional<int64_t> Preprocessor::symbolValue(const std::string& name) const {
    auto it = macros_.find(name);
    if (it == macros_.end()) return std::nullopt;
    Token use;
    use.kind = TokenKind::Identifier;
    use.text = name;
    use.pos = it->second.body.empty() ? SourcePos{} : it->second.body.front().pos;
    std::vector<Token> tokens;
    std::set<std::string> active;
    size_t budget = kMaxExpansion;
    expand(use, tokens, active, budget);
    Token end;
    end.pos = use.pos;
    tokens.push_back(end);
    TokenCursor c(tokens);
    int64_t v = evaluate(c, ("the value of " + name).c_str());
    // Rejects leftovers, such as the second number in a value of "1 2".
    if (!c.atEnd()) c.failHere("the end of the value of " + name);
    return v;
}

void Preprocessor::processFile(const std::string& path, const SourcePos* includedFrom, bool symbolsOnly,
                               std::vector<Token>& out) {
    std::error_code ec;
    std::string canonical = fs::weakly_canonical(path, ec).string();
    if (onceOnly_.count(ec ? path : canonical)) return;
    auto text = readWholeFile(path);
    if (!text) {
        // A failed include is reported at the #include, a failed top-level file at the file
        // itself.
        if (includedFrom) fail(*includedFrom, "a readable file expected, cannot read '" + path + "'");
        fail(SourcePos{std::make_shared<const std::string>(path), 0}, "cannot read the file");
    }
    filesRead_.push_back(path);
    processText(*text, path, symbolsOnly, out);
}

void Preprocessor::processText(const std::string& text, const std::string& path, bool symbolsOnly,
                               std::vector<Token>& out) {
    std::vector<Token> tokens = lex(text, std::make_shared<const std::string>(path));
    // Local to one text, so a conditional must be closed in the file that opened it.
    std::vector<Conditional> conds;
    // The innermost entry is enough, because its active flag already includes that of its parents.
    auto active = [&] { return conds.empty() || conds.back().active; };

    size_t i = 0;
    while (tokens[i].kind != TokenKind::End) {
        const Token& t = tokens[i];
        if (t.lineStart && t.isPunct("#")) {
            std::vector<Token> line{t};
            // Collects up to the next token that starts a line and leaves i there, so the
            // directive's tokens are not expanded as text.
            for (++i; tokens[i].kind != TokenKind::End && !tokens[i].lineStart; ++i) line.push_back(tokens[i]);
            directive(line, path, symbolsOnly, conds, out);
            continue;
        }
        if (active() && !symbolsOnly) {
            // Each token of the text starts with a fresh guard and budget; the limit is per macro
            // use, not per file.
            std::set<std::string> expanding;
            size_t budget = kMaxExpansion;
            expand(t, out, expanding, budget);
        }
        ++i;
    }
    if (!conds.empty()) fail(conds.back().pos, "#endif expected for this conditional before the end of the file");
}

// Conditionals are handled before the test for skipped text, so that nesting is still tracked
// inside a disabled block and its #endif closes the right entry.
void Preprocessor::directive(const std::vector<Token>& line, const std::string& currentPath, bool symbolsOnly,
                             std::vector<Conditional>& conds, std::vector<Token>& out) {
    const Token& hash = line[0];
    if (line.size() == 1) return; // a lone '#' is a null directive
    const Token& name = line[1];
    if (name.kind != TokenKind::Identifier) fail(name.pos, "a preprocessor directive name expected after '#'");
    const std::string& d = name.text;
    bool active = conds.empty() || conds.back().active;

    if (d == "ifdef" || d == "ifndef" || d == "if") {
        bool value = false;
        // In skipped text the condition is not evaluated, so a malformed one there does no harm;
        // the entry is still pushed for its #endif.
        if (active) {
            if (d == "if") {
                value = conditionValue(line, 2);
            } else {
                if (line.size() != 3 || line[2].kind != TokenKind::Identifier)
                    fail(name.pos, "one macro name expected after #" + d);
                value = isDefined(line[2].text) == (d == "ifdef");
            }
        }
        conds.push_back({hash.pos, active, active && value, active && value, false});
        return;
    }
    if (d == "elif" || d == "else" || d == "endif") {
        if (conds.empty()) fail(name.pos, "#if, #ifdef or #ifndef expected before #" + d);
        Conditional& c = conds.back();
        if (d == "endif") {
            if (line.size() > 2) fail(line[2].pos, "the end of the line expected after #endif");
            conds.pop_back();
            return;
        }
        if (c.elseSeen) fail(name.pos, "#endif expected after #else, found #" + d);
        if (d == "else") {
            c.elseSeen = true;
            c.active = c.parentActive && !c.taken;
        } else {
            // The condition is evaluated only if the parent is active and no earlier branch was
            // taken.
            c.active = c.parentActive && !c.taken && conditionValue(line, 2);
        }
        // Remembers that a branch has run. In "#if 0, #elif 1, #else" the #elif sets it, which
        // keeps the #else off.
        c.taken = c.taken || c.active;
        return;
    }
    // Beyond this point a directive takes effect, so #error and unknown names in skipped text are
    // ignored.
    if (!active) return;

    if (d == "define") {
        defineDirective(line);
    } else if (d == "undef") {
        if (line.size() != 3 || line[2].kind != TokenKind::Identifier)
            fail(name.pos, "one macro name expected after #undef");
        macros_.erase(line[2].text);
    } else if (d == "include") {
        includeDirective(line, currentPath, symbolsOnly, out);
    } else if (d == "pragma" && line.size() == 3 && line[2].kind == TokenKind::Identifier && line[2].text == "once") {
        std::error_code ec;
        std::string canonical = fs::weakly_canonical(currentPath, ec).string();
        onceOnly_.insert(ec ? currentPath : canonical);
    } else if (d == "pragma" || d == "line") {
        // Code pages and line markers change nothing in what we compile.
    } else if (d == "error") {
        std::string message;
        for (size_t k = 2; k < line.size(); ++k) message += (k > 2 ? " " : "") + line[k].text;
        fail(hash.pos, "#error " + message);
    } else {
        fail(name.pos, "a known preprocessor directive expected, found #" + d);
    }
}

// A later definition silently replaces an earlier one, and a name with nothing behind it gets an
// empty body.
void Preprocessor::defineDirective(const std::vector<Token>& line) {
    if (line.size() < 3 || line[2].kind != TokenKind::Identifier)
        fail(line[1].pos, "a macro name expected after #define");
    const Token& name = line[2];
    Macro m;
    size_t bodyStart = 3;
    // NAME( with no space between is a function-like macro; we keep it only to say so when used.
    if (line.size() > 3 && line[3].isPunct("(") && !line[3].spaceBefore) {
        m.functionLike = true;
        while (bodyStart < line.size() && !line[bodyStart].isPunct(")")) ++bodyStart;
        if (bodyStart == line.size()) fail(line[3].pos, "')' expected to close the macro's parameters");
        // Steps past ')' so that the body holds only what follows the parameter list.
        ++bodyStart;
    }
    m.body.assign(line.begin() + static_cast<long>(bodyStart), line.end());
    macros_[name.text] = std::move(m);
}

void Preprocessor::includeDirective(const std::vector<Token>& line, const std::string& currentPath, bool symbolsOnly,
                                    std::vector<Token>& out) {
    const Token& at = line[1];
    if (line.size() >= 3 && line[2].isPunct("<")) {
        size_t k = 3;
        while (k < line.size() && !line[k].isPunct(">")) ++k;
        if (k == line.size()) fail(at.pos, "'>' expected to close the header name");
        // Nothing is read or searched for; the line is only checked for its closing '>'.
        return; // a system header: its names come from the symbol header
    }
    if (line.size() != 3 || line[2].kind != TokenKind::String)
        fail(at.pos, "\"file\" or <file> expected after #include");
    // Also stops a file that includes itself without a guard.
    if (depth_ >= kMaxIncludeDepth) fail(at.pos, "#include nested less deeply expected (at most 32 levels)");
    auto path = findInclude(line[2].text, currentPath);
    if (!path) fail(line[2].pos, "an existing file expected, cannot find '" + line[2].text + "'");
    ++depth_;
    processFile(*path, &line[2].pos, symbolsOnly, out);
    --depth_;
}

// A relative name is looked for beside the including file first, then in the include directories
// in order; the first regular file wins. An absolute name is not searched for elsewhere.
std::optional<std::string> Preprocessor::findInclude(const std::string& name, const std::string& currentPath) const {
    std::error_code ec;
    fs::path p(name);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? std::optional(name) : std::nullopt;
    fs::path local = fs::path(currentPath).parent_path() / p;
    if (fs::is_regular_file(local, ec)) return local.string();
    for (const std::string& dir : includeDirs_) {
        fs::path candidate = fs::path(dir) / p;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

// `defined` is resolved before macros are expanded, since expansion would replace the very name it
// asks about. With A as 3, "defined(A) && A > 2" becomes "1 && 3 > 2" and holds.
bool Preprocessor::conditionValue(const std::vector<Token>& line, size_t from) {
    std::vector<Token> tokens;
    for (size_t k = from; k < line.size(); ++k) {
        const Token& t = line[k];
        if (t.kind == TokenKind::Identifier && t.text == "defined") {
            bool paren = k + 1 < line.size() && line[k + 1].isPunct("(");
            size_t nameAt = k + (paren ? 2 : 1);
            if (nameAt >= line.size() || line[nameAt].kind != TokenKind::Identifier)
                fail(t.pos, "a macro name expected after defined");
            if (paren && (nameAt + 1 >= line.size() || !line[nameAt + 1].isPunct(")")))
                fail(t.pos, "')' expected after defined(NAME");
            Token v = t;
            v.kind = TokenKind::Number;
            v.value = isDefined(line[nameAt].text) ? 1 : 0;
            v.text = std::to_string(v.value);
            tokens.push_back(v);
            // Leaves k on the last token used, the name or its ')'; the loop's increment moves
            // past it.
            k = nameAt + (paren ? 1 : 0);
            continue;
        }
        std::set<std::string> active;
        size_t budget = kMaxExpansion;
        expand(t, tokens, active, budget);
    }
    // Covers a bare #if as well as one whose macros expand to nothing.
    if (tokens.empty()) fail(line[1].pos, "a condition expected after #" + line[1].text);
    Token end;
    end.pos = line.back().pos;
    tokens.push_back(end);
    TokenCursor c(tokens);
    int64_t v = evaluate(c, "a condition", ExprMode::Preprocessor);
    if (!c.atEnd()) c.failHere("the end of the condition");
    return v != 0;
}

// Replaces a name recursively and appends the result to out. `active` holds the names being
// expanded: a macro that mentions itself, directly or through others, leaves that name as plain
// text instead of recursing forever.
void Preprocessor::expand(const Token& use, std::vector<Token>& out, std::set<std::string>& active,
                          size_t& budget) const {
    if (budget == 0) fail(use.pos, "a macro that expands to less than 100000 tokens expected");
    // Every call costs one, macro names included: with A as "B B" and B as 1, a use of A costs 1 +
    // 2 * 2 = 5.
    --budget;
    if (use.kind != TokenKind::Identifier) {
        out.push_back(use);
        return;
    }
    auto it = macros_.find(use.text);
    if (it == macros_.end() || active.count(use.text)) {
        out.push_back(use);
        return;
    }
    // Fails on use, not on definition, so headers may define such macros as long as no expanded
    // text names them.
    if (it->second.functionLike)
        fail(use.pos, "a name with a plain value expected; '" + use.text + "' is a macro with parameters");
    active.insert(use.text);
    for (Token t : it->second.body) {
        t.pos = use.pos; // messages point at the use, not at the header
        t.lineStart = false;
        expand(t, out, active, budget);
    }
    // Released once its body is done, so a second use beside the first expands too, as in "B + B".
    active.erase(use.text);
}

} // namespace kavro::rc
