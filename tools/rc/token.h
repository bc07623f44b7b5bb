// The tokens of the resource-script language and of the C preprocessor lines around it.
#pragma once

#include <cstdint>
#include <string>

#include "diagnostics.h"

namespace kavro::rc {

enum class TokenKind { Identifier, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // identifier name, punctuator, or the decoded string contents
    int64_t value = 0; // numbers
    SourcePos pos;
    bool lineStart = false;   // first token of its source line (directives start so)
    bool spaceBefore = false; // blanks or a comment right before it (NAME( vs NAME ( in #define)

    bool is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool isPunct(const char* p) const { return is(TokenKind::Punct, p); }
};

// How a token is named in messages: 'BEGIN', "text", 12, or the end of the file.
std::string describe(const Token& token);

} // namespace kavro::rc
