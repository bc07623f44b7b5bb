// The two data files as the rules give them, kept as a model beside the program: the
// low-score table (ten entries of name, score and date) and the preferences (the option
// and the last name). Only the bytes that carry meaning are compared.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace support {

struct Entry {
    std::string name; // up to the first NUL of its 34 bytes
    int16_t score = 29;
    std::array<uint16_t, 8> date{}; // wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds
    bool empty() const { return date[0] == 0; }
};

struct ScoreModel {
    std::array<Entry, 10> entries;

    // Where a score enters (0..9), or -1: below the lowest filled entry not above it.
    int rank(int score) const;
    void insert(const Entry& entry, int position);
    void clear();              // ten empty entries, score 29
    std::string bytes() const; // 520 bytes, the insignificant ones zero
};

// The date the program stores for a clock in whole seconds since 1970 (UTC).
std::array<uint16_t, 8> systemTimeOf(long long seconds);

// The differences between the file's bytes and the model, as text; empty when none.
std::string compareScoreFile(const std::string& bytes, const ScoreModel& model);
bool parseScoreFile(const std::string& bytes, ScoreModel& model); // false unless 520 bytes

struct PrefsModel {
    bool written = false; // the file holds a record (until then it is empty or absent)
    int showPlayable = 1;
    std::string name;
};
std::string comparePrefsFile(const std::string& bytes, const PrefsModel& model);

} // namespace support
