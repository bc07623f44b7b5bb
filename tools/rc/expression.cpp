/*
 * Works out expressions while it reads them: each precedence level is a method that takes its
 * operands from the next tighter level and folds them from left to right, so no tree is built. The
 * entry points differ in the level they start at, and all leave the cursor on the first token they
 * could not use, which the caller must check. Both sides of || and && are read and evaluated,
 * since reading is what moves the cursor. Results are cut to 32 bits after each step that can
 * outgrow them, and errors leave through fail, which does not return.
 */
#include "expression.h"

#include <cctype>

namespace kavro::rc {

// The word must be in capitals, as only text is raised. The final size test rejects longer words:
// ENDS matches END for three letters, but i is 3 and the size 4.
bool sameKeyword(const std::string& text, const char* word) {
    size_t i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return i == text.size();
}

bool TokenCursor::peekKeyword(const char* word, size_t ahead) const {
    const Token& t = peek(ahead);
    return t.kind == TokenKind::Identifier && sameKeyword(t.text, word);
}

bool isKeyword(const std::string& text) {
    static const char* const words[] = {
        "BEGIN",           "END",     "MENU",     "MENUEX",  "MENUITEM",     "POPUP",       "SEPARATOR",
        "CHECKED",         "GRAYED",  "INACTIVE", "HELP",    "MENUBARBREAK", "MENUBREAK",   "ACCELERATORS",
        "VIRTKEY",         "ASCII",   "NOINVERT", "SHIFT",   "CONTROL",      "ALT",         "DIALOG",
        "DIALOGEX",        "STYLE",   "EXSTYLE",  "CAPTION", "FONT",         "CLASS",       "LANGUAGE",
        "CHARACTERISTICS", "VERSION", "LTEXT",    "RTEXT",   "CTEXT",        "PUSHBUTTON",  "DEFPUSHBUTTON",
        "EDITTEXT",        "BITMAP",  "ICON",     "NOT",     "STRINGTABLE",  "DISCARDABLE", "MOVEABLE",
        "FIXED",           "PURE",    "IMPURE",   "PRELOAD", "LOADONCALL",   "SHARED",      "NONSHARED"};
    for (const char* w : words)
        if (sameKeyword(text, w)) return true;
    return false;
}

// Tokens arrive with macros expanded, so a name still here that is no keyword was never defined,
// and the message says so.
void TokenCursor::failHere(const std::string& expected) const {
    const Token& t = peek();
    if (t.kind == TokenKind::Identifier && !isKeyword(t.text))
        fail(t.pos, expected + " expected, found the unknown name '" + t.text + "'");
    fail(t.pos, expected + " expected, found " + describe(t));
}

// Must name the same operators as Evaluator::unary, plus the number and '(' of primary; the
// parsers use it to choose between an expression and other syntax.
bool startsExpression(const Token& t) {
    if (t.kind == TokenKind::Number) return true;
    if (t.kind != TokenKind::Punct) return false;
    return t.text == "(" || t.text == "-" || t.text == "+" || t.text == "~" || t.text == "!";
}

namespace {

// Keeps the low 32 bits and reads them as signed: 0xFFFFFFFF becomes -1 and 0x80000000 becomes
// -2147483648.
int64_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

class Evaluator {
public:
    Evaluator(TokenCursor& c, const char* what, ExprMode mode) : c_(c), what_(what), mode_(mode) {}

    int64_t expression() { return logicalOr(); }

    int64_t logicalOr() {
        int64_t v = logicalAnd();
        while (c_.acceptPunct("||")) {
            int64_t r = logicalAnd();
            v = (v || r) ? 1 : 0;
        }
        return v;
    }
    int64_t logicalAnd() {
        int64_t v = bitOr();
        while (c_.acceptPunct("&&")) {
            int64_t r = bitOr();
            v = (v && r) ? 1 : 0;
        }
        return v;
    }
    int64_t bitOr() {
        int64_t v = bitXor();
        while (c_.acceptPunct("|")) v = wrap(v | bitXor());
        return v;
    }
    int64_t bitXor() {
        int64_t v = bitAnd();
        while (c_.acceptPunct("^")) v = wrap(v ^ bitAnd());
        return v;
    }
    int64_t bitAnd() {
        int64_t v = equality();
        while (c_.acceptPunct("&")) v = wrap(v & equality());
        return v;
    }
    int64_t equality() {
        int64_t v = relational();
        for (;;) {
            if (c_.acceptPunct("==")) v = v == relational();
            else if (c_.acceptPunct("!=")) v = v != relational();
            else return v;
        }
    }
    int64_t relational() {
        int64_t v = shift();
        for (;;) {
            if (c_.acceptPunct("<")) v = v < shift();
            else if (c_.acceptPunct(">")) v = v > shift();
            else if (c_.acceptPunct("<=")) v = v <= shift();
            else if (c_.acceptPunct(">=")) v = v >= shift();
            else return v;
        }
    }
    int64_t shift() {
        int64_t v = additive();
        for (;;) {
            // The count is masked to 0..31, so 1 << 33 gives 2. The left shift runs on unsigned
            // bits; the right shift works on the signed value, so -8 >> 1 is -4.
            if (c_.acceptPunct("<<")) v = wrap(static_cast<int64_t>(static_cast<uint32_t>(v) << (additive() & 31)));
            else if (c_.acceptPunct(">>")) v = wrap(v >> (additive() & 31));
            else return v;
        }
    }
    int64_t additive() {
        int64_t v = multiplicative();
        for (;;) {
            if (c_.acceptPunct("+")) v = wrap(v + multiplicative());
            else if (c_.acceptPunct("-")) v = wrap(v - multiplicative());
            else return v;
        }
    }
    int64_t multiplicative() {
        int64_t v = unary();
        for (;;) {
            bool div = c_.peek().isPunct("/"), mod = c_.peek().isPunct("%");
            if (c_.acceptPunct("*")) {
                v = wrap(v * unary());
            } else if (div || mod) {
                const Token& op = c_.next();
                int64_t r = unary();
                // Also raised where the result could not matter, as in 0 && 1 / 0, because both
                // sides are evaluated.
                if (r == 0) fail(op.pos, "a divisor other than 0 expected");
                // The 64-bit division keeps -2147483648 / -1 from overflowing; its quotient
                // 2147483648 then wraps back to -2147483648.
                v = wrap(div ? v / r : v % r);
            } else {
                return v;
            }
        }
    }
    int64_t unary() {
        if (c_.acceptPunct("-")) return wrap(-unary());
        if (c_.acceptPunct("+")) return unary();
        if (c_.acceptPunct("~")) return wrap(~unary());
        if (c_.acceptPunct("!")) return unary() == 0 ? 1 : 0;
        return primary();
    }
    int64_t primary() {
        const Token& t = c_.peek();
        if (t.kind == TokenKind::Number) {
            c_.next();
            return wrap(t.value);
        }
        if (t.isPunct("(")) {
            c_.next();
            int64_t v = expression();
            if (!c_.acceptPunct(")")) c_.failHere("')'");
            return v;
        }
        if (t.kind == TokenKind::Identifier && mode_ == ExprMode::Preprocessor) {
            // Takes just the name: FOO(3) gives 0 and leaves the cursor on '('.
            c_.next();
            return 0;
        }
        c_.failHere(what_);
    }

private:
    TokenCursor& c_;
    const char* what_;
    ExprMode mode_;
};

} // namespace

int64_t evaluate(TokenCursor& cursor, const char* what, ExprMode mode) {
    return Evaluator(cursor, what, mode).expression();
}

// Starts one level below '|': for 1 ^ 3 | 4 it returns 2 and leaves the cursor on '|', so the
// caller can look at what follows before it reads the next operand.
int64_t evaluateOrOperand(TokenCursor& cursor, const char* what) {
    return Evaluator(cursor, what, ExprMode::Script).bitXor();
}

int64_t evaluateUnary(TokenCursor& cursor, const char* what) {
    return Evaluator(cursor, what, ExprMode::Script).unary();
}

} // namespace kavro::rc
