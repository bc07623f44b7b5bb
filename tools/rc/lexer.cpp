/*
 * Turns text into a flat token list in one pass. The run method alternates between skipSpace,
 * which eats what lies between tokens, and a reader chosen by the next character; they share the
 * offset at_ and the line count line_, which only skipSpace raises, because no token may run over
 * a line end. Each token carries its position, whether space came before it and whether it is the
 * first on its line. The list always closes with an End token, which TokenCursor relies on when it
 * peeks past the end. Input that fits no rule goes to fail, which does not return.
 */
#include "lexer.h"

#include <cctype>

namespace kavro::rc {

// Gives a number by value, not by spelling: 0x10 appears as 16. A string appears decoded.
std::string describe(const Token& token) {
    switch (token.kind) {
    case TokenKind::End:
        return "the end of the file";
    case TokenKind::String:
        return "\"" + token.text + "\"";
    case TokenKind::Number:
        return std::to_string(token.value);
    default:
        return "'" + token.text + "'";
    }
}

namespace {

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base, so a caller's test against 8, 10 or 16 also fails for the '\0' that
    // peek gives at the end.
    return 99;
}

class Lexer {
public:
    Lexer(std::string_view text, std::shared_ptr<const std::string> file) : text_(text), file_(std::move(file)) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        bool lineStart = true;
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3; // a UTF-8 mark some editors write first
        for (;;) {
            size_t before = at_;
            if (skipSpace()) lineStart = true;
            if (at_ >= text_.size()) break;
            Token t;
            t.spaceBefore = at_ != before;
            t.pos = {file_, line_};
            t.lineStart = lineStart;
            lineStart = false;
            char c = text_[at_];
            // Tested before identifiers, or the L of L"text" would become a name. The step over L
            // leaves at_ on the quote, where readString starts.
            if (c == 'L' && peek(1) == '"') {
                ++at_;
                readString(t);
            } else if (c == '"') {
                readString(t);
            } else if (isIdentStart(c)) {
                size_t start = at_;
                while (at_ < text_.size() && isIdentChar(text_[at_])) ++at_;
                t.kind = TokenKind::Identifier;
                t.text = std::string(text_.substr(start, at_ - start));
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                readNumber(t);
            } else {
                readPunct(t);
            }
            out.push_back(std::move(t));
        }
        // Marked as a line start, so code that looks for the next line also stops here.
        Token end;
        end.kind = TokenKind::End;
        end.pos = {file_, line_};
        end.lineStart = true;
        out.push_back(end);
        return out;
    }

private:
    char peek(size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
    SourcePos here() const { return {file_, line_}; }

    // Skips blanks, comments and line splices; true when a new line began.
    bool skipSpace() {
        bool newLine = false;
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
                newLine = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (c == '\\' && (peek(1) == '\n' || (peek(1) == '\r' && peek(2) == '\n'))) {
                // A splice counts the line for messages but leaves newLine alone, so what follows
                // still belongs to the line before.
                at_ += peek(1) == '\n' ? 2 : 3;
                ++line_;
            } else if (c == '/' && peek(1) == '/') {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else if (c == '/' && peek(1) == '*') {
                // Kept from before the loop, as line_ moves on and the message must name where the
                // comment opened.
                SourcePos start = here();
                at_ += 2;
                while (at_ < text_.size() && !(text_[at_] == '*' && peek(1) == '/')) {
                    if (text_[at_] == '\n') {
                        ++line_;
                        newLine = true;
                    }
                    ++at_;
                }
                if (at_ >= text_.size()) fail(start, "end of comment '*/' expected for this comment");
                at_ += 2;
            } else {
                break;
            }
        }
        return newLine;
    }

    void readString(Token& t) {
        t.kind = TokenKind::String;
        ++at_; // opening quote
        for (;;) {
            // Strings cannot span lines, so a forgotten quote is reported at its own string and
            // not further down.
            if (at_ >= text_.size() || text_[at_] == '\n') fail(t.pos, "closing '\"' expected for this string");
            char c = text_[at_++];
            if (c == '"') {
                // Here at_ is already past the quote. "a""b" reads as a"b, while "a" "b" with a
                // space between gives two tokens.
                if (peek(0) == '"') { // "" stands for one quote
                    t.text += '"';
                    ++at_;
                    continue;
                }
                return;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            readEscape(t);
        }
    }

    void readEscape(Token& t) {
        char e = peek(0);
        ++at_;
        switch (e) {
        case 'n':
            t.text += '\n';
            return;
        case 't':
            t.text += '\t';
            return;
        case 'r':
            t.text += '\r';
            return;
        case 'a':
            t.text += '\a';
            return;
        case 'b':
            t.text += '\b';
            return;
        case 'f':
            t.text += '\f';
            return;
        case 'v':
            t.text += '\v';
            return;
        case '\\':
            t.text += '\\';
            return;
        case '"':
            t.text += '"';
            return;
        case '\'':
            t.text += '\'';
            return;
        case 'x':
        case 'X': {
            int value = 0, digits = 0;
            // At most two digits are taken, so \x41B is 'A' followed by a plain B.
            while (digits < 2 && digitValue(peek(0)) < 16) {
                value = value * 16 + digitValue(peek(0));
                ++at_;
                ++digits;
            }
            if (digits == 0) fail(here(), "hexadecimal digits expected after \\x");
            t.text += static_cast<char>(value);
            return;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0', digits = 1;
                // Up to three octal digits: \101 is 64 + 1 = 65, 'A'. \777 is 511, which the mask
                // cuts to 255.
                while (digits < 3 && peek(0) >= '0' && peek(0) <= '7') {
                    value = value * 8 + (peek(0) - '0');
                    ++at_;
                    ++digits;
                }
                t.text += static_cast<char>(value & 0xFF);
                return;
            }
            fail(here(), std::string("a known escape (\\t \\r \\n \\\\ \\\" \\xhh) expected, found \\") +
                             (e == '\n' || e == '\0' ? std::string("at the end of the line") : std::string(1, e)));
        }
    }

    void readNumber(Token& t) {
        t.kind = TokenKind::Number;
        size_t start = at_;
        int base = 10;
        if (text_[at_] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            at_ += 2;
            if (digitValue(peek(0)) >= 16) fail(t.pos, "hexadecimal digits expected after 0x");
        } else if (text_[at_] == '0') {
            // A lone 0 comes here too and reads as 0. In 09 the digit loop stops at the 9, which
            // the identifier test below then rejects.
            base = 8;
        }
        uint64_t value = 0;
        while (at_ < text_.size() && digitValue(text_[at_]) < base) {
            value = value * base + digitValue(text_[at_]);
            // Checked on each digit, so value stays within 32 bits before the next multiplication
            // and cannot overflow its 64 bits.
            if (value > 0xFFFFFFFFull) fail(t.pos, "a number of at most 32 bits expected");
            ++at_;
        }
        while (at_ < text_.size() && (text_[at_] == 'L' || text_[at_] == 'l' || text_[at_] == 'U' || text_[at_] == 'u'))
            ++at_;
        if (at_ < text_.size() && isIdentChar(text_[at_]))
            fail(t.pos, "a number expected, found '" + std::string(text_.substr(start, at_ - start + 1)) + "'");
        // The value is 0..4294967295 here; the evaluator makes it signed. The text keeps the
        // spelling with prefix and suffixes.
        t.text = std::string(text_.substr(start, at_ - start));
        t.value = static_cast<int64_t>(value);
    }

    void readPunct(Token& t) {
        static const char* const twoChar[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##"};
        t.kind = TokenKind::Punct;
        // Pairs come first, or << would split into two < tokens. Three signs such as <<= give <<
        // and then =.
        for (const char* p : twoChar) {
            if (text_[at_] == p[0] && peek(1) == p[1]) {
                t.text = p;
                at_ += 2;
                return;
            }
        }
        char c = text_[at_];
        if (std::string_view(",|&^~!+-*/%()<>{}#.=?:;[]'\\@$`").find(c) == std::string_view::npos)
            fail(t.pos,
                 "a script token expected, found the character code " + std::to_string(static_cast<unsigned char>(c)));
        t.text = std::string(1, c);
        ++at_;
    }

    // Only a view: the caller's text must outlive the run, while the tokens own copies.
    std::string_view text_;
    std::shared_ptr<const std::string> file_;
    size_t at_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<Token> lex(std::string_view text, std::shared_ptr<const std::string> fileName) {
    return Lexer(text, std::move(fileName)).run();
}

} // namespace kavro::rc
