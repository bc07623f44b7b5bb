// The rules of play as the tests know them, independent of the game's code: which
// pyramid cards are uncovered and which can be played, when the game is over, and every
// way a program state can break the rules. The game tests' model of a game and the soak's
// checks both stand on these.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "support/program_state.h"

namespace support {

// The pyramid's 28 slots, row by row from the apex (row 0 to 6, column 0 to row).
int slotIndex(int row, int column);
using FilledSlots = std::array<bool, 28>; // which slots still hold their card

int rankOf(int cardId); // 1 Ace .. 13 King
// Whether a card can be played on the waste card: one rank above or below, Ace and King
// neighbours.
bool ranksAdjacent(int wasteId, int cardId);
// A slot's card is uncovered when neither card of the row below lies on it.
bool uncovered(const FilledSlots& filled, int row, int column);
// The ids of the uncovered cards that can be played on the waste card (none for -1);
// `ids[slot]` is the card dealt to each slot.
std::set<int> playableIds(const FilledSlots& filled, const std::array<int, 28>& ids, int wasteId);

// The same of a program's state.
FilledSlots filledSlots(const ProgramState& s);
bool slotShown(const ProgramState& s, int row, int column);
bool uncovered(const ProgramState& s, int row, int column);
std::set<int> playableIds(const ProgramState& s);
int cardsInPyramid(const ProgramState& s);
// The game is over: the pyramid is empty, or the stock is and nothing can be played.
bool gameOver(const ProgramState& s);

// Every way the state breaks the rules; empty when it keeps them all.
std::vector<std::string> ruleViolations(const ProgramState& s);

} // namespace support
