// What every statement parser shares: the token cursor, the symbol table, and the
// small pieces of grammar (numbers in a range, strings, commas, style lists, BEGIN/END).
#pragma once

#include <cstdint>
#include <string>

#include "expression.h"
#include "preprocessor.h"
#include "script.h"

namespace kavro::rc {

class ParserBase {
public:
    ParserBase(const std::vector<Token>& tokens, const Preprocessor& symbols) : cursor_(tokens), symbols_(symbols) {}

    TokenCursor& cursor() { return cursor_; }
    const Token& peek(size_t ahead = 0) const { return cursor_.peek(ahead); }

    // A name the compiler needs from the symbol header (WS_CHILD, MF_GRAYED ...).
    uint32_t symbol(const char* name) const;

    int64_t number(const char* what, int64_t min, int64_t max);
    std::string string(const char* what);
    void comma(const char* before);
    bool acceptComma() { return cursor_.acceptPunct(","); }
    // A style list: terms joined by '|', each a value to add or NOT value to take away,
    // applied in order to `base`.
    uint32_t styles(uint32_t base, const char* what);

    // Load and memory options (DISCARDABLE, MOVEABLE ...) mean nothing to us.
    void skipMemoryOptions();
    bool acceptBegin() { return cursor_.acceptKeyword("BEGIN") || cursor_.acceptPunct("{"); }
    bool acceptEnd() { return cursor_.acceptKeyword("END") || cursor_.acceptPunct("}"); }
    void begin(const char* of);
    // LANGUAGE primary, sub as MAKELANGID gives it.
    uint16_t languageStatement();

    uint16_t language = 0x0409;

private:
    TokenCursor cursor_;
    const Preprocessor& symbols_;
};

void parseMenu(ParserBase& p, uint16_t id, Script& script);
void parseAccelerators(ParserBase& p, uint16_t id, Script& script);
void parseDialog(ParserBase& p, uint16_t id, bool extended, Script& script);

} // namespace kavro::rc
