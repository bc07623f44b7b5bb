/*
 * Tries epochs upward from 1000000000 until a deal has the course a test wants, and builds the
 * score files and script text that scripted games run on. Both searches shuffle through dealtDeck,
 * so the epoch they return stands for the deal and is handed to a run as its clock. The score
 * table is a row of 52-byte records with the score at byte 34 and the year at byte 36, low byte
 * first; the writing and the reading function must keep to the same offsets.
 */
#include "game_fixture.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "support/rules.h"

namespace gametest {

namespace {
const unsigned firstEpoch = 1000000000u;
}

const KnownDeal& knownDeal(Goal goal) {
    // Solving is repeated over many epochs, so each goal's result is kept for the life of the
    // process. Map entries do not move when others are added, so a returned reference stays valid.
    static std::map<Goal, KnownDeal> found;
    auto known = found.find(goal);
    if (known != found.end()) return known->second;
    for (unsigned epoch = firstEpoch; epoch < firstEpoch + 5000; epoch++) {
        std::vector<Move> moves = solve(dealtDeck(epoch), goal);
        if (!moves.empty()) return found[goal] = KnownDeal{epoch, moves};
    }
    throw std::runtime_error("no deal found for the goal");
}

unsigned blockedByDrawsEpoch() {
    // The loop has no upper limit and ends when an epoch fits. ids[0] is the card left showing
    // after the 24 draws, so no bottom-row card may be next to it in rank.
    for (unsigned epoch = firstEpoch;; epoch++) {
        std::vector<int> ids = dealtDeck(epoch);
        bool any = false;
        for (int position = 45; position < 52; position++) // the bottom row
            any = any || support::ranksAdjacent(ids[0], ids[position]);
        if (!any) return epoch;
    }
}

void writeUnbeatableScores(const std::string& dir) {
    std::string table;
    for (int i = 0; i < 10; i++) {
        std::string record(52, '\0');
        record.replace(0, 4, "Best");
        int16_t score = -24; // below the best possible game, -23
        // -24 is 0xFFE8 in 16 bits, so byte 34 gets 0xE8 and byte 35 gets 0xFF.
        record[34] = static_cast<char>(score & 0xFF);
        record[35] = static_cast<char>((score >> 8) & 0xFF);
        record[36] = static_cast<char>(2000 & 0xFF); // wYear
        record[37] = static_cast<char>(2000 >> 8);
        record[38] = 1; // wMonth
        record[42] = 1; // wDay
        table += record;
    }
    writeFile(dir + "/KavroSco.dat", table);
}

std::vector<int> storedScores(const std::string& dir) {
    std::string table = readFile(dir + "/KavroSco.dat");
    std::vector<int> scores;
    for (size_t at = 0; at + 52 <= table.size(); at += 52) {
        int year = static_cast<unsigned char>(table[at + 36]) | static_cast<unsigned char>(table[at + 37]) << 8;
        // Year 0 marks the first unfilled record; whatever follows it is not read.
        if (year == 0) break;
        // The cast to 16 bits brings the sign back: 0xE8 and 0xFF join to 65512, which becomes
        // -24.
        scores.push_back(static_cast<int16_t>(static_cast<unsigned char>(table[at + 34]) |
                                              static_cast<unsigned char>(table[at + 35]) << 8));
    }
    return scores;
}

std::string withRepaintChecks(const std::string& script) {
    std::string out;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        // A last line without a newline still counts as a line.
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(start, end - start);
        out += line + "\n";
        if (line != "state" && !line.empty()) out += "check-repaint\n";
        start = end + 1;
    }
    return out;
}

std::string draws(int count) {
    std::string script;
    for (int i = 0; i < count; i++) script += clickOnStock();
    return script;
}

} // namespace gametest
