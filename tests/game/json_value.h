// Just enough JSON to read the runner's `state` lines.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    double number = 0;
    bool boolean = false;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;

    const Json& operator[](const std::string& name) const;
    const Json& operator[](size_t index) const { return items.at(index); }
    long integer() const { return static_cast<long>(number); }
    std::vector<long> integers() const;
    bool has(const std::string& name) const { return members.count(name) != 0; }
};

// Throws std::runtime_error on malformed input.
Json parseJson(const std::string& text);

} // namespace gametest
