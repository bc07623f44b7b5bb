#include "support/program_state.h"

#include <cstdlib>
#include <map>

namespace support {

namespace {

// Just enough JSON for the state line: objects, arrays, integers and strings.
struct Value {
    enum Kind { Number, String, Array, Object } kind = Number;
    long long number = 0;
    std::string text;
    std::vector<Value> items;
    std::map<std::string, Value> fields;
};

class Reader {
public:
    explicit Reader(const std::string& text) : s_(text) {}
    bool value(Value& v) {
        skip();
        if (at_ >= s_.size()) return false;
        char c = s_[at_];
        if (c == '{') return object(v);
        if (c == '[') return array(v);
        if (c == '"') {
            v.kind = Value::String;
            return string(v.text);
        }
        v.kind = Value::Number;
        char* end = nullptr;
        v.number = std::strtoll(s_.c_str() + at_, &end, 10);
        if (end == s_.c_str() + at_) return false;
        at_ = static_cast<size_t>(end - s_.c_str());
        return true;
    }
    bool atEnd() {
        skip();
        return at_ == s_.size();
    }

private:
    void skip() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r')) at_++;
    }
    bool expect(char c) {
        skip();
        if (at_ < s_.size() && s_[at_] == c) {
            at_++;
            return true;
        }
        return false;
    }
    bool string(std::string& out) {
        if (!expect('"')) return false;
        while (at_ < s_.size() && s_[at_] != '"') {
            char c = s_[at_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) return false;
            char e = s_[at_++];
            if (e == 'u') {
                if (at_ + 4 > s_.size()) return false;
                long code = std::strtol(s_.substr(at_, 4).c_str(), nullptr, 16);
                at_ += 4;
                if (code > 0xFF) return false; // 8-bit text only
                out += static_cast<char>(code);
            } else if (e == 'n') {
                out += '\n';
            } else if (e == 'r') {
                out += '\r';
            } else if (e == 't') {
                out += '\t';
            } else {
                out += e;
            }
        }
        return expect('"');
    }
    bool array(Value& v) {
        v.kind = Value::Array;
        expect('[');
        if (expect(']')) return true;
        for (;;) {
            Value item;
            if (!value(item)) return false;
            v.items.push_back(std::move(item));
            if (expect(']')) return true;
            if (!expect(',')) return false;
        }
    }
    bool object(Value& v) {
        v.kind = Value::Object;
        expect('{');
        if (expect('}')) return true;
        for (;;) {
            std::string name;
            skip();
            if (!string(name) || !expect(':')) return false;
            Value field;
            if (!value(field)) return false;
            v.fields[name] = std::move(field);
            if (expect('}')) return true;
            if (!expect(',')) return false;
        }
    }

    const std::string& s_;
    size_t at_ = 0;
};

const Value* field(const Value& object, const char* name, Value::Kind kind, std::string& error) {
    auto it = object.fields.find(name);
    if (it == object.fields.end() || it->second.kind != kind) {
        error = std::string("no field '") + name + "' of the right kind";
        return nullptr;
    }
    return &it->second;
}

bool numbers(const Value& object, const char* name, std::vector<int>& out, std::string& error) {
    const Value* list = field(object, name, Value::Array, error);
    if (!list) return false;
    out.clear();
    for (const Value& item : list->items) {
        if (item.kind != Value::Number) {
            error = std::string("'") + name + "' holds something else than numbers";
            return false;
        }
        out.push_back(static_cast<int>(item.number));
    }
    return true;
}

template <typename T>
bool number(const Value& object, const char* name, T& out, std::string& error) {
    const Value* v = field(object, name, Value::Number, error);
    if (v) out = static_cast<T>(v->number);
    return v != nullptr;
}

} // namespace

bool parseState(const std::string& line, ProgramState& s, std::string& error) {
    Value root;
    Reader reader(line);
    if (!reader.value(root) || !reader.atEnd() || root.kind != Value::Object) {
        error = "not one JSON object";
        return false;
    }
    const Value* active = field(root, "active", Value::String, error);
    const Value* name = field(root, "playerName", Value::String, error);
    const Value* clipboard = field(root, "clipboard", Value::String, error);
    const Value* undo = field(root, "undo", Value::Object, error);
    if (!active || !name || !clipboard || !undo) return false;
    s = ProgramState{};
    s.active = active->text;
    s.playerName = name->text;
    s.clipboard = clipboard->text;
    std::vector<int> highlight;
    bool ok = number(root, "pyramidCount", s.pyramidCount, error) && number(root, "stockCount", s.stockCount, error) &&
              number(root, "showPlayable", s.showPlayable, error) && numbers(root, "deck", s.deck, error) &&
              numbers(root, "pyramid", s.pyramid, error) && number(root, "waste", s.waste, error) &&
              number(root, "wasteShown", s.wasteShown, error) && number(root, "stockShown", s.stockShown, error) &&
              numbers(root, "highlight", highlight, error) && number(*undo, "kind", s.undoKind, error) &&
              number(*undo, "prevWaste", s.undoPrevWaste, error) && number(*undo, "row", s.undoRow, error) &&
              number(*undo, "column", s.undoColumn, error) && number(root, "undoEnabled", s.undoEnabled, error) &&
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

bool sameTable(const ProgramState& a, const ProgramState& b) {
    return a.pyramidCount == b.pyramidCount && a.stockCount == b.stockCount && a.showPlayable == b.showPlayable &&
           a.deck == b.deck && a.pyramid == b.pyramid && a.waste == b.waste && a.wasteShown == b.wasteShown &&
           a.stockShown == b.stockShown && a.highlight == b.highlight && a.undoKind == b.undoKind &&
           a.undoPrevWaste == b.undoPrevWaste && a.undoRow == b.undoRow && a.undoColumn == b.undoColumn &&
           a.undoEnabled == b.undoEnabled && a.showPlayableChecked == b.showPlayableChecked;
}

} // namespace support
