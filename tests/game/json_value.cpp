/*
 * A recursive descent parser that builds a tree of Json values. value() picks the kind from the
 * next character and calls itself for nested items, while all methods advance one shared position
 * and leave it just past what they read. Any error is thrown with that position and the whole
 * text.
 */
#include "json_value.h"

#include <cstdlib>
#include <stdexcept>

namespace gametest {

// Unlike the operator of std::map, this adds nothing: a missing name throws, so a misspelt member
// cannot read as zero.
const Json& Json::operator[](const std::string& name) const
{
    auto found = members.find(name);
    if (found == members.end())
        throw std::runtime_error("no member " + name);
    return found->second;
}

// Fractions are cut off toward zero, and an item that is neither a number nor true gives 0.
std::vector<long> Json::integers() const
{
    std::vector<long> values;
    for (const Json& item : items)
        values.push_back(item.integer());
    return values;
}

namespace {

struct Parser {
    // Held by reference, so the text must outlive the parser, as it does in parseJson.
    const std::string& s;
    size_t at = 0;

    void fail(const char* what) { throw std::runtime_error(std::string(what) + " at " + std::to_string(at) + ": " + s); }
    void space()
    {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r'))
            at++;
    }
    // Skips white space first, and stays past it even when the character does not match.
    bool take(char c)
    {
        space();
        if (at < s.size() && s[at] == c) {
            at++;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c))
            fail("expected character");
    }

    std::string string()
    {
        expect('"');
        std::string out;
        // Reads the text directly, not through take, so spaces inside a string are kept. If the
        // text ends early, the loop stops and the expect below throws.
        while (at < s.size() && s[at] != '"') {
            char c = s[at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= s.size())
                fail("bad escape");
            char e = s[at++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (at + 4 > s.size())
                    fail("bad escape");
                unsigned code = std::strtoul(s.substr(at, 4).c_str(), nullptr, 16);
                at += 4;
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            // Covers the escaped quote, backslash and slash, which stand for themselves.
            default: out += e;
            }
        }
        expect('"');
        return out;
    }

    Json value()
    {
        Json v;
        space();
        if (at >= s.size())
            fail("unexpected end");
        char c = s[at];
        if (c == '{') {
            at++;
            v.type = Json::Type::Object;
            // The empty object is settled here because the loop below demands a member; for the
            // same reason a comma before the closing brace throws.
            if (take('}'))
                return v;
            do {
                space();
                std::string name = string();
                expect(':');
                // A repeated name keeps its last value.
                v.members[name] = value();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            at++;
            v.type = Json::Type::Array;
            if (take(']'))
                return v;
            do
                v.items.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.type = Json::Type::String;
            v.text = string();
        } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0) {
            v.type = Json::Type::Bool;
            v.boolean = s[at] == 't';
            v.number = v.boolean ? 1 : 0;
            at += v.boolean ? 4 : 5;
        } else if (s.compare(at, 4, "null") == 0) {
            // The type is already Null by default.
            at += 4;
        } else {
            char* end = nullptr;
            v.type = Json::Type::Number;
            v.number = std::strtod(s.c_str() + at, &end);
            // strtod leaves end at the start when it finds no number, which also catches stray
            // characters such as the bracket in "[1,]".
            if (end == s.c_str() + at)
                fail("bad value");
            at = static_cast<size_t>(end - s.c_str());
        }
        return v;
    }
};

} // namespace

Json parseJson(const std::string& text)
{
    Parser parser{text};
    Json v = parser.value();
    // White space after the value is allowed; anything else there is an error.
    parser.space();
    if (parser.at != text.size())
        parser.fail("trailing text");
    return v;
}

} // namespace gametest
