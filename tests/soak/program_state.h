// One `state` line of the headless runner, and what the rules say of it.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace soak {

struct ProgramState {
    std::string active; // the active window's title
    long pyramidCount = 0, stockCount = 0, showPlayable = 0;
    std::vector<int> deck;    // card ids by deck position
    std::vector<int> pyramid; // card id by slot, row by row from the apex; -1 for an empty slot
    int waste = -1;
    int wasteShown = 0, stockShown = 0;
    std::set<int> highlight;
    long undoKind = 0, undoPrevWaste = -1, undoRow = -1, undoColumn = -1;
    int undoEnabled = 0, showPlayableChecked = 0;
    std::string playerName; // 8-bit text
};

// False with the reason in `error` when the line is not a state line of this form.
bool parseState(const std::string& line, ProgramState& state, std::string& error);

int slotIndex(int row, int column);
bool slotShown(const ProgramState& s, int row, int column);
bool uncovered(const ProgramState& s, int row, int column);
bool ranksAdjacent(int wasteId, int cardId);
// The ids of the pyramid cards that can be played now.
std::set<int> playableIds(const ProgramState& s);
int cardsInPyramid(const ProgramState& s);
// The game is over: the pyramid is empty, or the stock is and nothing can be played.
bool gameOver(const ProgramState& s);
// The same table: cards, counters, undo and option (not the window that is active).
bool sameTable(const ProgramState& a, const ProgramState& b);

// Every way the state breaks the rules; empty when it keeps them all.
std::vector<std::string> ruleViolations(const ProgramState& s);

} // namespace soak
