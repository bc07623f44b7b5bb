// The small C preprocessor a resource script needs: #define of object-like macros,
// #undef, #ifdef/#ifndef/#if/#elif/#else/#endif, #include of the script's own headers,
// #error and #pragma. Headers in angle brackets (<windows.h>) are skipped: the names they
// would give come from the symbol header instead, so both builds read the same values.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "token.h"

namespace kavro::rc {

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::string> includeDirs);

    void define(const std::string& name, const std::string& valueText);
    // Reads a header for its #define lines only (the symbol header of style names).
    void readSymbols(const std::string& path);
    // The script's tokens with macros expanded, ending with an End token.
    std::vector<Token> run(const std::string& path);
    // The same for script text held in memory; `name` stands for its file in messages.
    std::vector<Token> runText(const std::string& text, const std::string& name);

    // The value of a macro as a number, for names the compiler asks for itself
    // (WS_CHILD for the implied styles, MF_GRAYED for menu options). Null when undefined.
    std::optional<int64_t> symbolValue(const std::string& name) const;
    bool isDefined(const std::string& name) const { return macros_.count(name) != 0; }

    // Every file read so far, for the build's dependency list.
    const std::vector<std::string>& filesRead() const { return filesRead_; }

private:
    struct Macro {
        std::vector<Token> body;
        bool functionLike = false;
    };
    struct Conditional {
        SourcePos pos;
        bool parentActive;
        bool active; // this branch is being read
        bool taken;  // some branch was active already
        bool elseSeen;
    };

    void processFile(const std::string& path, const SourcePos* includedFrom, bool symbolsOnly, std::vector<Token>& out);
    void processText(const std::string& text, const std::string& path, bool symbolsOnly, std::vector<Token>& out);
    std::vector<Token> finish(std::vector<Token> out, const std::string& path);
    void directive(const std::vector<Token>& line, const std::string& currentPath, bool symbolsOnly,
                   std::vector<Conditional>& conds, std::vector<Token>& out);
    void defineDirective(const std::vector<Token>& line);
    void includeDirective(const std::vector<Token>& line, const std::string& currentPath, bool symbolsOnly,
                          std::vector<Token>& out);
    bool conditionValue(const std::vector<Token>& line, size_t from);
    void expand(const Token& use, std::vector<Token>& out, std::set<std::string>& active, size_t& budget) const;
    std::optional<std::string> findInclude(const std::string& name, const std::string& currentPath) const;

    std::vector<std::string> includeDirs_;
    std::map<std::string, Macro> macros_;
    std::vector<std::string> filesRead_;
    std::set<std::string> onceOnly_; // files that said #pragma once
    int depth_ = 0;
};

std::optional<std::string> readWholeFile(const std::string& path);

} // namespace kavro::rc
