/*
 * Works out from a program state which cards are open, which can be played and whether the game
 * has ended, then holds the state's own claims against that. The functions on FilledSlots carry
 * the rules; their namesakes on ProgramState turn the pyramid into filled flags and card ids and
 * call them. ruleViolations builds on both and gathers a message for each check that fails. Slots
 * and deck positions are indexed without a bounds check, so a state needs its 28 and 52 entries
 * first, as parseState demands.
 */
#include "support/rules.h"

namespace support {

// The rows above hold 1 + 2 + ... + row slots, which is where this row starts: row 3, column 2
// gives 6 + 2 = 8, and the last slot, row 6, column 6, gives 27.
int slotIndex(int row, int column) { return row * (row + 1) / 2 + column; }

// Ids 0, 13, 26 and 39 are the Aces; 12, 25, 38 and 51 are the Kings.
int rankOf(int cardId) { return cardId % 13 + 1; }

bool ranksAdjacent(int wasteId, int cardId) {
    int w = rankOf(wasteId), p = rankOf(cardId);
    if (w == 1) return p == 13 || p == 2;
    if (w == 13) return p == 12 || p == 1;
    return p == w - 1 || p == w + 1;
}

bool uncovered(const FilledSlots& filled, int row, int column) {
    if (!filled[static_cast<size_t>(slotIndex(row, column))]) return false;
    // Row 6 has to be answered first: slotIndex(7, 0) is 28, past the end of filled.
    return row == 6 || (!filled[static_cast<size_t>(slotIndex(row + 1, column))] &&
                        !filled[static_cast<size_t>(slotIndex(row + 1, column + 1))]);
}

std::set<int> playableIds(const FilledSlots& filled, const std::array<int, 28>& ids, int wasteId) {
    std::set<int> playable;
    // Without this, -1 would get the rank -1 % 13 + 1 = 0, and every uncovered Ace would count as
    // playable.
    if (wasteId < 0) return playable;
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++) {
            int id = ids[static_cast<size_t>(slotIndex(row, column))];
            if (uncovered(filled, row, column) && ranksAdjacent(wasteId, id)) playable.insert(id);
        }
    return playable;
}

FilledSlots filledSlots(const ProgramState& s) {
    FilledSlots filled{};
    for (size_t i = 0; i < 28; i++) filled[i] = s.pyramid[i] != -1;
    return filled;
}

bool slotShown(const ProgramState& s, int row, int column) {
    return s.pyramid[static_cast<size_t>(slotIndex(row, column))] != -1;
}

bool uncovered(const ProgramState& s, int row, int column) { return uncovered(filledSlots(s), row, column); }

std::set<int> playableIds(const ProgramState& s) {
    std::array<int, 28> ids{};
    for (size_t i = 0; i < 28; i++) ids[i] = s.pyramid[i];
    return playableIds(filledSlots(s), ids, s.waste);
}

int cardsInPyramid(const ProgramState& s) {
    int n = 0;
    for (int id : s.pyramid) n += id != -1;
    return n;
}

bool gameOver(const ProgramState& s) { return cardsInPyramid(s) == 0 || (s.stockCount == 0 && playableIds(s).empty()); }

std::vector<std::string> ruleViolations(const ProgramState& s) {
    std::vector<std::string> out;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) out.push_back(what);
    };
    std::set<int> ids(s.deck.begin(), s.deck.end());
    // 52 different ids with 0 the lowest and 51 the highest can only be 0 to 51.
    expect(ids.size() == 52 && *ids.begin() == 0 && *ids.rbegin() == 51, "the deck is not the 52 cards once each");
    // Deck positions 24 to 51 belong to slots 0 to 27 in order, so slot 0 may show only deck[24];
    // the 24 positions before them are the stock.
    for (size_t i = 0; i < 28; i++)
        expect(s.pyramid[i] == -1 || s.pyramid[i] == s.deck[24 + i],
               "slot " + std::to_string(i) + " shows a card not dealt to it");
    for (int row = 0; row < 6; row++)
        for (int column = 0; column <= row; column++)
            expect(slotShown(s, row, column) || (!slotShown(s, row + 1, column) && !slotShown(s, row + 1, column + 1)),
                   "a card left at row " + std::to_string(row + 1) + " over the empty slot " + std::to_string(row) +
                       "," + std::to_string(column));

    int left = cardsInPyramid(s);
    expect(s.stockCount >= 0 && s.stockCount <= 24, "stock count " + std::to_string(s.stockCount));
    expect(s.pyramidCount >= -24 && s.pyramidCount <= 28, "pyramid count " + std::to_string(s.pyramidCount));
    // While cards remain, the count equals their number; once none do, it is minus the stock, so
    // clearing the pyramid with 5 in the stock gives -5. Hence the range of -24 to 28 above.
    if (left > 0)
        expect(s.pyramidCount == left,
               "score " + std::to_string(s.pyramidCount) + " with " + std::to_string(left) + " cards in the pyramid");
    else
        expect(s.pyramidCount == -s.stockCount, "a cleared pyramid scores " + std::to_string(s.pyramidCount) +
                                                    " with " + std::to_string(s.stockCount) + " in the stock");
    expect(s.stockShown == (s.stockCount > 0 ? 1 : 0),
           "the stock is shown: " + std::to_string(s.stockShown) + " with " + std::to_string(s.stockCount) + " cards");
    if (s.waste >= 0) {
        // The stock still holds positions 0 to stockCount - 1: with 20 left, the waste card must
        // not be at positions 0 to 19.
        for (long p = 0; p < s.stockCount; p++)
            expect(s.deck[static_cast<size_t>(p)] != s.waste, "the waste card is still in the stock");
        for (int id : s.pyramid) expect(id != s.waste, "the waste card is still in the pyramid");
    }
    expect(s.undoKind >= 0 && s.undoKind <= 2, "undo kind " + std::to_string(s.undoKind));
    expect(s.undoEnabled == (s.undoKind != 0 ? 1 : 0),
           "Undo enabled " + std::to_string(s.undoEnabled) + " while the kind is " + std::to_string(s.undoKind));
    expect(s.showPlayable == 0 || s.showPlayable == 1, "option " + std::to_string(s.showPlayable));
    expect(s.showPlayableChecked == s.showPlayable, "the option's check mark differs from the option");
    // With the option off nothing may be shaded, even when cards can be played.
    std::set<int> expected = s.showPlayable ? playableIds(s) : std::set<int>{};
    if (s.highlight != expected) {
        std::string shaded, playable;
        for (int id : s.highlight) shaded += std::to_string(id) + " ";
        for (int id : expected) playable += std::to_string(id) + " ";
        out.push_back("shaded [" + shaded + "] but playable [" + playable + "]");
    }
    expect(s.playerName.size() <= 31, "a name of " + std::to_string(s.playerName.size()) + " characters");
    // What the state line says of each slot and of the end, against the rules as told here.
    std::set<int> canPlay = playableIds(s);
    // These flags are checked whether the option is on or off, so they are held against canPlay
    // and not against expected, which is empty when it is off.
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++) {
            size_t slot = static_cast<size_t>(slotIndex(row, column));
            bool open = uncovered(s, row, column);
            bool play = open && canPlay.count(s.pyramid[slot]) > 0;
            expect(s.uncovered[slot] == (open ? 1 : 0),
                   "slot " + std::to_string(slot) + " told uncovered " + std::to_string(s.uncovered[slot]));
            expect(s.playable[slot] == (play ? 1 : 0),
                   "slot " + std::to_string(slot) + " told playable " + std::to_string(s.playable[slot]));
        }
    expect(s.ended == (gameOver(s) ? 1 : 0), "the game told over: " + std::to_string(s.ended));
    return out;
}

} // namespace support
