// Numeric expressions as scripts and preprocessor lines write them: C operators and
// precedence over 32-bit values, evaluated on tokens whose macros are already expanded.
#pragma once

#include <cstdint>
#include <vector>

#include "token.h"

namespace kavro::rc {

class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

    const Token& peek(size_t ahead = 0) const {
        size_t i = at_ + ahead;
        return i < tokens_.size() ? tokens_[i] : tokens_.back();
    }
    const Token& next() {
        const Token& t = peek();
        if (at_ < tokens_.size() - 1) ++at_;
        return t;
    }
    bool atEnd() const { return peek().kind == TokenKind::End; }
    bool acceptPunct(const char* p) {
        if (!peek().isPunct(p)) return false;
        next();
        return true;
    }
    // Keywords of the script language are not case sensitive.
    bool peekKeyword(const char* word, size_t ahead = 0) const;
    bool acceptKeyword(const char* word) {
        if (!peekKeyword(word)) return false;
        next();
        return true;
    }
    [[noreturn]] void failHere(const std::string& expected) const;

private:
    const std::vector<Token>& tokens_;
    size_t at_ = 0;
};

bool sameKeyword(const std::string& text, const char* word);
// A word of the script language (BEGIN, MENUITEM, NOT ...), as opposed to a symbol.
bool isKeyword(const std::string& text);

enum class ExprMode {
    Script,       // an unknown name is an error
    Preprocessor, // an unknown name counts 0, as in #if lines
};

// Evaluates one expression (what = the value it stands for, for messages). The result is
// the 32-bit value read as signed.
int64_t evaluate(TokenCursor& cursor, const char* what, ExprMode mode = ExprMode::Script);

// One operand of '|' (anything binding tighter than '|'), for style lists.
int64_t evaluateOrOperand(TokenCursor& cursor, const char* what);
// A unary operand: a number, a parenthesised expression, or an operator applied to one.
int64_t evaluateUnary(TokenCursor& cursor, const char* what);

// True when the next token can start an expression.
bool startsExpression(const Token& token);

} // namespace kavro::rc
