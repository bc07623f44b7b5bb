// The script's top level: LANGUAGE statements and resources "id TYPE ...".
#include "parser.h"

#include <cctype>
#include <set>
#include <utility>

#include "parser_base.h"

namespace kavro::rc {

namespace {

// Starts after the type keyword. The position is taken before the name is consumed, so that
// loadPicture() can later report a missing or unsuitable file at the name in the script.
void picture(ParserBase& p, uint16_t id, std::vector<Picture>& into, const char* type) {
    Picture pic;
    pic.id = id;
    pic.language = p.language;
    p.skipMemoryOptions();
    pic.pos = p.peek().pos;
    pic.fileName = p.string((std::string("the ") + type + " file's name in quotes").c_str());
    if (pic.fileName.empty()) fail(pic.pos, "a file name expected, found \"\"");
    into.push_back(std::move(pic));
}

// Listed apart from unknown words so that the message can say the type is recognised but not
// supported. The comparison is exact, so entries must be in upper case.
const char* const kUnsupportedTypes[] = {"MENUEX", "STRINGTABLE",  "CURSOR", "RCDATA",  "VERSIONINFO",
                                         "FONT",   "MESSAGETABLE", "HTML",   "TOOLBAR", "DLGINIT"};

} // namespace

void parseScript(const std::vector<Token>& tokens, const Preprocessor& symbols, Script& script) {
    ParserBase p(tokens, symbols);
    // Kind and number together form the key: MENU 1 and ICON 1 may coexist, a second MENU 1 may
    // not.
    std::set<std::pair<std::string, uint16_t>> seen;
    while (!p.cursor().atEnd()) {
        if (p.cursor().acceptKeyword("LANGUAGE")) {
            // Stays in force for the resources that follow, until the next top-level LANGUAGE.
            p.language = p.languageStatement();
            continue;
        }
        // A string table has no number in front, so it must be caught before the number is read;
        // the list of unsupported types is consulted only after one.
        if (p.cursor().peekKeyword("STRINGTABLE"))
            p.cursor().failHere("a resource number (string tables are not supported)");
        const Token& idToken = p.peek();
        // The preprocessor passes names without a macro through unchanged, so an undefined
        // resource name arrives here as an identifier. Testing for it first gives a clearer
        // message than the number reader would.
        if (idToken.kind == TokenKind::Identifier || idToken.kind == TokenKind::String)
            fail(idToken.pos, "a resource number or LANGUAGE expected, found " + describe(idToken) +
                                  " (resources are numbered; an unknown name has no number)");
        auto id = static_cast<uint16_t>(p.number("a resource number", 1, 0xFFFF));
        const Token& type = p.peek();
        if (type.kind != TokenKind::Identifier)
            p.cursor().failHere("a resource type (MENU, ACCELERATORS, DIALOG, DIALOGEX, BITMAP, ICON)");
        std::string typeName;
        // Type names match in either case. The cast to unsigned char is needed because toupper()
        // is undefined for negative char values.
        for (char ch : type.text) typeName += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (const char* unsupported : kUnsupportedTypes)
            if (typeName == unsupported)
                fail(type.pos, "MENU, ACCELERATORS, DIALOG, DIALOGEX, BITMAP or ICON expected (" + typeName +
                                   " resources are not supported)");
        // Both dialog forms share one set of numbers, so DIALOG 5 followed by DIALOGEX 5 counts as
        // a duplicate.
        std::string kind = typeName == "DIALOGEX" ? "DIALOG" : typeName;
        if (!seen.insert({kind, id}).second)
            fail(idToken.pos, "a new number expected; " + kind + " " + std::to_string(id) + " is defined twice");
        // The type is consumed only after the checks; the statement parsers below all begin at the
        // token behind it.
        p.cursor().next();
        if (typeName == "MENU") parseMenu(p, id, script);
        else if (typeName == "ACCELERATORS") parseAccelerators(p, id, script);
        else if (typeName == "DIALOG") parseDialog(p, id, false, script);
        else if (typeName == "DIALOGEX") parseDialog(p, id, true, script);
        else if (typeName == "BITMAP") picture(p, id, script.bitmaps, "bitmap");
        else if (typeName == "ICON") picture(p, id, script.icons, "icon");
        else
            fail(type.pos, "a resource type (MENU, ACCELERATORS, DIALOG, DIALOGEX, BITMAP, ICON) expected, found " +
                               describe(type));
    }
}

} // namespace kavro::rc
