// Splits script or header text into tokens: C comments and line splices are removed,
// strings are decoded with the script language's escapes ("" and \t \r \n \\ \" ...).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "token.h"

namespace kavro::rc {

std::vector<Token> lex(std::string_view text, std::shared_ptr<const std::string> fileName);

} // namespace kavro::rc
