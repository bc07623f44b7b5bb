/*
 * Turns a line of JSON into a ProgramState and compares two such states. parseState fetches the
 * values by name through small typed readers, which rely on field for the lookup and the check of
 * the kind. A reader that fails leaves the reason in the shared error string and returns false,
 * which ends the parse. The list lengths are checked last, so a state returned with true can be
 * indexed by slot and by deck position.
 */
#include "support/program_state.h"

#include <nlohmann/json.hpp>

namespace support {

namespace {

using nlohmann::json;

// The line's strings are 8-bit text written as Latin-1, so each character is one byte
// again; a code point above 255 is not text the program holds.
bool latin1(const std::string& utf8, std::string& out) {
    out.clear();
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && c <= 0xC3 && i + 1 < utf8.size()) {
            // Characters 128 to 255 take two bytes in UTF-8, led by 0xC2 or 0xC3. For C3 A9, the
            // low two bits of C3 give C0 and the low six of A9 give 29, together E9.
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// The parser stores negative integers as number_integer and the others as number_unsigned, so
// asking for number_integer accepts both: -1 and 24 fit, 24.0 does not. The pointer leads into the
// object and is valid only while that lives.
const json* field(const json& object, const char* name, json::value_t kind, std::string& error) {
    auto it = object.find(name);
    bool fits =
        it != object.end() &&
        (it->type() == kind || (kind == json::value_t::number_integer && it->type() == json::value_t::number_unsigned));
    if (!fits) {
        error = std::string("no field '") + name + "' of the right kind";
        return nullptr;
    }
    return &*it;
}

bool text(const json& object, const char* name, std::string& out, std::string& error) {
    const json* v = field(object, name, json::value_t::string, error);
    if (v && !latin1(v->get_ref<const std::string&>(), out)) {
        error = std::string("'") + name + "' holds more than 8-bit text";
        return false;
    }
    return v != nullptr;
}

bool numbers(const json& object, const char* name, std::vector<int>& out, std::string& error) {
    const json* list = field(object, name, json::value_t::array, error);
    if (!list) return false;
    out.clear();
    for (const json& item : *list) {
        if (!item.is_number_integer()) {
            error = std::string("'") + name + "' holds something else than numbers";
            return false;
        }
        out.push_back(item.get<int>());
    }
    return true;
}

// T follows the member being filled, int or long; out keeps its earlier value when the field does
// not fit.
template <typename T>
bool number(const json& object, const char* name, T& out, std::string& error) {
    const json* v = field(object, name, json::value_t::number_integer, error);
    if (v) out = v->get<T>();
    return v != nullptr;
}

} // namespace

bool parseState(const std::string& line, ProgramState& s, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, so it
    // is reported like other bad input.
    json root = json::parse(line, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not one JSON object";
        return false;
    }
    const json* undo = field(root, "undo", json::value_t::object, error);
    if (!undo) return false;
    // Drops what an earlier line left in s. Failures before this point leave s alone; later ones
    // can leave it partly filled.
    s = ProgramState{};
    std::vector<int> highlight;
    // The chain stops at the first reader that fails, so error names that field and no later one
    // overwrites it.
    bool ok = text(root, "active", s.active, error) && text(root, "playerName", s.playerName, error) &&
              text(root, "clipboard", s.clipboard, error) && number(root, "pyramidCount", s.pyramidCount, error) &&
              number(root, "stockCount", s.stockCount, error) && number(root, "showPlayable", s.showPlayable, error) &&
              numbers(root, "deck", s.deck, error) && numbers(root, "pyramid", s.pyramid, error) &&
              number(root, "waste", s.waste, error) && number(root, "wasteShown", s.wasteShown, error) &&
              number(root, "stockShown", s.stockShown, error) && numbers(root, "highlight", highlight, error) &&
              number(*undo, "kind", s.undoKind, error) && number(*undo, "prevWaste", s.undoPrevWaste, error) &&
              number(*undo, "row", s.undoRow, error) && number(*undo, "column", s.undoColumn, error) &&
              number(root, "undoEnabled", s.undoEnabled, error) &&
              number(root, "showPlayableChecked", s.showPlayableChecked, error) &&
              numbers(root, "uncovered", s.uncovered, error) && numbers(root, "playable", s.playable, error) &&
              number(root, "ended", s.ended, error);
    if (!ok) return false;
    s.highlight.insert(highlight.begin(), highlight.end());
    if (s.uncovered.size() != 28 || s.playable.size() != 28) {
        error = "slot flags for " + std::to_string(s.uncovered.size()) + " and " + std::to_string(s.playable.size()) +
                " slots";
        return false;
    }
    if (s.deck.size() != 52 || s.pyramid.size() != 28) {
        error = "a deck of " + std::to_string(s.deck.size()) + " and a pyramid of " + std::to_string(s.pyramid.size());
        return false;
    }
    return true;
}

// The slot flags, ended, playerName and clipboard do not count either. Highlight is a set, so the
// order of its list makes no difference.
bool sameTable(const ProgramState& a, const ProgramState& b) {
    return a.pyramidCount == b.pyramidCount && a.stockCount == b.stockCount && a.showPlayable == b.showPlayable &&
           a.deck == b.deck && a.pyramid == b.pyramid && a.waste == b.waste && a.wasteShown == b.wasteShown &&
           a.stockShown == b.stockShown && a.highlight == b.highlight && a.undoKind == b.undoKind &&
           a.undoPrevWaste == b.undoPrevWaste && a.undoRow == b.undoRow && a.undoColumn == b.undoColumn &&
           a.undoEnabled == b.undoEnabled && a.showPlayableChecked == b.showPlayableChecked;
}

} // namespace support
