/*
 * Predicts what the program's score and preferences files should hold and compares the bytes
 * really stored with that prediction. A score goes through rank, whose result is the position
 * insert takes, and the table is then turned into bytes or checked against a file. Writing and
 * parsing share one layout of ten 52-byte records, so a change to one must be made in the other.
 * The comparisons return an empty string for a match and otherwise a text naming the differences.
 */
#include "support/data_files.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

namespace support {

namespace {

uint16_t word(const std::string& b, size_t at) {
    // Low byte first. Going through unsigned char keeps a byte of 0x80 or more from being
    // sign-extended and filling the high byte with ones.
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void putWord(std::string& b, size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

std::string describe(const Entry& e) {
    if (e.empty()) return "(empty, score " + std::to_string(e.score) + ")";
    std::string d = "'" + e.name + "' " + std::to_string(e.score) + " on";
    for (uint16_t v : e.date) d += " " + std::to_string(v);
    return d;
}

} // namespace

int ScoreModel::rank(int score) const {
    // Lower scores are better, and -1 means no place, which includes a tie with the last entry.
    // Otherwise the search runs upwards to the lowest filled entry that is no worse and returns
    // the index below it, so a tie goes under the older score: 3, 7 and then empties give 2 for a
    // 7.
    if (score >= entries[9].score) return -1;
    for (int i = 9; i >= 0; i--) {
        if (entries[static_cast<size_t>(i)].empty()) continue;
        if (entries[static_cast<size_t>(i)].score <= score) return i + 1;
    }
    return 0;
}

void ScoreModel::insert(const Entry& entry, int position) {
    // Moves entries down from the bottom so none is overwritten before it is copied; the last one
    // drops out. The position must be 0 to 9, so rank's -1 has to be handled before the call.
    for (int i = 8; i >= position; i--) entries[static_cast<size_t>(i + 1)] = entries[static_cast<size_t>(i)];
    entries[static_cast<size_t>(position)] = entry;
}

void ScoreModel::clear() {
    for (Entry& e : entries) e = Entry{};
}

std::string ScoreModel::bytes() const {
    // Each record has 34 bytes of name, 2 of score and 16 of date. The zero fill pads shorter
    // names.
    std::string b(520, '\0');
    for (size_t i = 0; i < 10; i++) {
        const Entry& e = entries[i];
        b.replace(i * 52, e.name.size(), e.name);
        putWord(b, i * 52 + 34, static_cast<uint16_t>(e.score));
        for (size_t f = 0; f < 8; f++) putWord(b, i * 52 + 36 + 2 * f, e.date[f]);
    }
    return b;
}

std::array<uint16_t, 8> systemTimeOf(long long seconds) {
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    gmtime_r(&t, &parts);
    // The field order of a Windows SYSTEMTIME, in UTC, with the weekday before the day and
    // milliseconds last. tm counts years from 1900 and months from 0, hence the additions.
    return {static_cast<uint16_t>(parts.tm_year + 1900), static_cast<uint16_t>(parts.tm_mon + 1),
            static_cast<uint16_t>(parts.tm_wday),        static_cast<uint16_t>(parts.tm_mday),
            static_cast<uint16_t>(parts.tm_hour),        static_cast<uint16_t>(parts.tm_min),
            static_cast<uint16_t>(parts.tm_sec),         0};
}

bool parseScoreFile(const std::string& bytes, ScoreModel& model) {
    // A wrong size is refused before the model is touched.
    if (bytes.size() != 520) return false;
    for (size_t i = 0; i < 10; i++) {
        Entry& e = model.entries[i];
        const char* name = bytes.data() + i * 52;
        e.name.assign(name, strnlen(name, 34));
        // The signed cast brings back scores below zero: 65531 is read as -5.
        e.score = static_cast<int16_t>(word(bytes, i * 52 + 34));
        for (size_t f = 0; f < 8; f++) e.date[f] = word(bytes, i * 52 + 36 + 2 * f);
    }
    return true;
}

std::string compareScoreFile(const std::string& bytes, const ScoreModel& model) {
    ScoreModel stored;
    if (!parseScoreFile(bytes, stored))
        return "the score file holds " + std::to_string(bytes.size()) + " bytes, not 520";
    std::string out;
    for (size_t i = 0; i < 10; i++) {
        const Entry& want = model.entries[i];
        const Entry& got = stored.entries[i];
        // An entry expected to be empty is not checked for its date, while a filled one must match
        // in all three fields.
        bool same = want.empty() ? got.empty() && got.score == want.score && got.name.empty()
                                 : got.name == want.name && got.score == want.score && got.date == want.date;
        if (!same)
            out += "entry " + std::to_string(i) + ": stored " + describe(got) + ", expected " + describe(want) + "; ";
    }
    return out;
}

std::string comparePrefsFile(const std::string& bytes, const PrefsModel& model) {
    // Until something is saved, the only correct content is none at all.
    if (!model.written)
        return bytes.empty() ? "" : "preferences of " + std::to_string(bytes.size()) + " bytes before any save";
    if (bytes.size() != 104) return "preferences of " + std::to_string(bytes.size()) + " bytes, not 104";
    // Four bytes of option, low word first, then up to 100 of name, make the 104.
    uint32_t flag = word(bytes, 0) | static_cast<uint32_t>(word(bytes, 2)) << 16;
    std::string name(bytes.data() + 4, strnlen(bytes.data() + 4, 100));
    std::string out;
    if (flag != static_cast<uint32_t>(model.showPlayable))
        out += "stored option " + std::to_string(flag) + ", expected " + std::to_string(model.showPlayable) + "; ";
    if (name != model.name) out += "stored name '" + name + "', expected '" + model.name + "'; ";
    return out;
}

} // namespace support
