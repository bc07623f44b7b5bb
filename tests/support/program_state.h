// One `state` line of the headless runner in typed form: the one reading of it for every
// test (a new field of the line is one change here).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace support {

struct ProgramState {
    std::string active; // the active window's title
    long pyramidCount = 0, stockCount = 0, showPlayable = 0;
    std::vector<int> deck;    // card ids by deck position
    std::vector<int> pyramid; // card id by slot, row by row from the apex; -1 for an empty slot
    int waste = -1;
    int wasteShown = 0, stockShown = 0;
    std::set<int> highlight;
    std::vector<int> uncovered, playable; // by slot, 0 or 1: what the game's rule says of each
    int ended = 0;                        // the game says it is over
    long undoKind = 0, undoPrevWaste = -1, undoRow = -1, undoColumn = -1;
    int undoEnabled = 0, showPlayableChecked = 0;
    std::string playerName; // 8-bit text
    std::string clipboard;  // the runner's clipboard, 8-bit text
};

// False with the reason in `error` when the line is not a state line of this form.
bool parseState(const std::string& line, ProgramState& state, std::string& error);

// The same table: cards, counters, undo and option (not the window that is active).
bool sameTable(const ProgramState& a, const ProgramState& b);

} // namespace support
