/*
 * Implements the small grammar pieces the statement parsers are built from, all working on one
 * shared cursor. A piece either consumes what it expects and moves the cursor on, or fails at the
 * offending token with a text naming what was expected. Numbers are evaluated as 64-bit
 * expressions and range-checked before callers narrow them.
 */
#include "parser_base.h"

namespace kavro::rc {

// Consumes nothing; the current token only supplies a position for the message when the name is
// undefined.
uint32_t ParserBase::symbol(const char* name) const {
    auto v = symbols_.symbolValue(name);
    if (!v) fail(peek().pos, std::string("the symbol header to define ") + name + " (it is missing)");
    return static_cast<uint32_t>(*v);
}

// Accepts a whole expression, not just a literal. Both bounds are inclusive, and callers choose
// them so that their casts to narrower types lose nothing.
int64_t ParserBase::number(const char* what, int64_t min, int64_t max) {
    const Token& start = peek();
    if (!startsExpression(start)) cursor_.failHere(what);
    int64_t v = evaluate(cursor_, what);
    if (v < min || v > max)
        fail(start.pos, std::string(what) + " from " + std::to_string(min) + " to " + std::to_string(max) +
                            " expected, found " + std::to_string(v));
    return v;
}

std::string ParserBase::string(const char* what) {
    if (peek().kind != TokenKind::String) cursor_.failHere(what);
    return cursor_.next().text;
}

void ParserBase::comma(const char* before) {
    if (!cursor_.acceptPunct(",")) cursor_.failHere(std::string("',' and ") + before);
}

// Terms act from left to right, so order matters: base 5 with "NOT 1 | 8" gives 5, then 4, then
// 12, while "1 | NOT 1" ends with bit 0 clear. The loop consumes each '|' itself, so a term's
// evaluation has to stop in front of it.
uint32_t ParserBase::styles(uint32_t base, const char* what) {
    uint32_t style = base;
    do {
        if (cursor_.acceptKeyword("NOT")) {
            if (!startsExpression(peek())) cursor_.failHere(std::string(what) + " after NOT");
            style &= ~static_cast<uint32_t>(evaluateUnary(cursor_, what));
        } else {
            if (!startsExpression(peek())) cursor_.failHere(what);
            style |= static_cast<uint32_t>(evaluateOrOperand(cursor_, what));
        }
    } while (cursor_.acceptPunct("|"));
    return style;
}

void ParserBase::skipMemoryOptions() {
    static const char* const options[] = {"DISCARDABLE", "MOVEABLE",   "FIXED",  "PURE",     "IMPURE",
                                          "PRELOAD",     "LOADONCALL", "SHARED", "NONSHARED"};
    // Repeats until a full pass accepts nothing, which allows any order and repetition. "PURE
    // DISCARDABLE" needs a second pass, because DISCARDABLE stands earlier in the table.
    for (bool more = true; more;) {
        more = false;
        for (const char* o : options)
            if (cursor_.acceptKeyword(o)) more = true;
    }
}

void ParserBase::begin(const char* of) {
    if (!acceptBegin()) cursor_.failHere(std::string("BEGIN of ") + of);
}

// Called with the LANGUAGE keyword already consumed. The primary number fills the low 10 bits and
// the sublanguage the upper 6: "9, 1" gives (1 << 10) | 9 = 0x0409.
uint16_t ParserBase::languageStatement() {
    auto primary = number("a primary language number", 0, 0x3FF);
    comma("a sublanguage number");
    auto sub = number("a sublanguage number", 0, 0x3F);
    return static_cast<uint16_t>((sub << 10) | primary);
}

} // namespace kavro::rc
