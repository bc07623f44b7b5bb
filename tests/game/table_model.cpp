/*
 * Plays the game on plain data so that a test can predict the program's state after each input. A
 * click is routed to a button, the stock, the waste or the pyramid, and the moves update the
 * counts, the shown slots, the waste position and a single undo record. Cards stay in place during
 * a deal: a draw or a play just points `waste` at another deck position, 0 to 23 for the stock and
 * 24 to 51 for the pyramid. At the end compare turns positions into card ids and reports what
 * differs.
 */
#include "table_model.h"

#include "game/table.h"
#include "solver.h"
#include "support/rules.h"

namespace gametest {

namespace {

int slot(int row, int column) { return support::slotIndex(row, column); }

bool inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

} // namespace

TableModel::TableModel(unsigned epoch) : deck(dealtDeck(epoch)) { shown.fill(true); }

void TableModel::deal() {
    shown.fill(true);
    pyramidCount = 28;
    stockCount = 24;
    waste = -1;
    wasteShown = false;
    stockShown = true;
    undo.kind = 0;
}

// Shuffles the deck as it now lies, not a sorted pack: if permutation[0] is 17, the card at
// position 17 moves to 0. The separate `next` keeps cards from being overwritten before they are
// read.
void TableModel::newDeal(unsigned epoch) {
    std::vector<int> permutation = dealtDeck(epoch);
    std::vector<int> next(52);
    for (int k = 0; k < 52; k++) next[k] = deck[permutation[k]];
    deck = next;
    deal();
}

void TableModel::redeal() { deal(); }

bool TableModel::uncovered(int row, int column) const { return support::uncovered(shown, row, column); }

bool TableModel::playable(int row, int column) const {
    return waste >= 0 && support::ranksAdjacent(deck[waste], deck[24 + slot(row, column)]);
}

std::set<int> TableModel::playableIds() const {
    std::array<int, 28> ids{};
    for (size_t i = 0; i < 28; i++) ids[i] = deck[24 + i];
    return support::playableIds(shown, ids, waste >= 0 ? deck[waste] : -1);
}

// The order of the tests matters: a hidden stock or waste lets the click through to the pyramid,
// while a shown one swallows it even when nothing happens.
void TableModel::click(int x, int y, unsigned clock) {
    if (inside(x, y, 285, 5, 100, 20)) return newDeal(clock);
    if (inside(x, y, 285, 30, 100, 20)) return redeal();
    if (stockShown && inside(x, y, stockViewX, stockViewY, cardWidth, cardHeight)) {
        if (pyramidCount > 0) drawFromStock();
        return;
    }
    if (wasteShown && inside(x, y, wasteViewX, wasteViewY, cardWidth, cardHeight)) return;
    playFromPyramid(x, y);
}

// Expects a card in the stock, which click ensures through stockShown. With 24 cards the draw
// takes position 23, and the last draw takes 0.
void TableModel::drawFromStock() {
    undo.kind = 1;
    undo.prevWaste = waste;
    waste = stockCount - 1;
    stockCount--;
    wasteShown = true;
    bool any = !playableIds().empty();
    if (stockCount > 0) return;
    stockShown = false;
    if (!any) endsOfGame++;
}

void TableModel::playFromPyramid(int x, int y) {
    for (int row = 6; row >= 0; row--) {
        for (int column = row; column >= 0; column--) {
            if (!inside(x, y, slotLeft(row, column), slotTop(row), cardWidth, cardHeight) || !uncovered(row, column) ||
                !playable(row, column))
                continue;
            undo = {2, waste, row, column};
            shown[slot(row, column)] = false;
            pyramidCount--;
            waste = 24 + slot(row, column);
            bool any = !playableIds().empty();
            if (pyramidCount == 0) {
                // Clearing with 5 cards in the stock gives -5, and with none 0, so a count of 0 or
                // less means a cleared pyramid.
                pyramidCount = -stockCount;
                endsOfGame++;
            } else if (stockCount == 0 && !any) {
                endsOfGame++;
            }
            return;
        }
    }
}

void TableModel::undoLastMove() {
    if (undo.kind == 1) {
        waste = undo.prevWaste;
        stockCount++;
        // A count back at 24 means the first draw was undone, so no waste card is left; back at 1,
        // the emptied stock reappears.
        if (stockCount == 24) wasteShown = false;
        else if (stockCount == 1) stockShown = true;
    } else if (undo.kind == 2) {
        waste = undo.prevWaste;
        shown[slot(undo.row, undo.column)] = true;
        // After a clear the count holds the negated stock, so the one restored card sets it to 1
        // instead of adding to it.
        pyramidCount = pyramidCount <= 0 ? 1 : pyramidCount + 1;
    }
    undo.kind = 0;
}

void TableModel::toggleShowPlayable() { showPlayable = !showPlayable; }

std::string TableModel::compare(const ProgramState& state) const {
    std::string diff;
    auto check = [&](const char* name, long actual, long expected) {
        if (actual != expected)
            diff +=
                std::string(name) + " is " + std::to_string(actual) + ", expected " + std::to_string(expected) + "\n";
    };
    check("pyramidCount", state.pyramidCount, pyramidCount);
    check("stockCount", state.stockCount, stockCount);
    check("showPlayable", state.showPlayable, showPlayable);
    check("showPlayableChecked", state.showPlayableChecked, showPlayable);
    for (int k = 0; k < 52; k++) check(("deck[" + std::to_string(k) + "]").c_str(), state.deck.at(k), deck[k]);
    for (int i = 0; i < 28; i++)
        check(("pyramid[" + std::to_string(i) + "]").c_str(), state.pyramid.at(i), shown[i] ? deck[24 + i] : -1);
    check("waste", state.waste, waste >= 0 ? deck[waste] : -1);
    check("wasteShown", state.wasteShown, wasteShown);
    check("stockShown", state.stockShown, stockShown);
    std::set<int> expectedHighlight = showPlayable ? playableIds() : std::set<int>{};
    if (state.highlight != expectedHighlight) diff += "highlight differs\n";
    check("undo.kind", state.undoKind, undo.kind);
    check("undoEnabled", state.undoEnabled, undo.kind != 0);
    // With no move to undo the other fields may hold leftovers, so they are not compared.
    if (undo.kind != 0) {
        check("undo.prevWaste", state.undoPrevWaste, undo.prevWaste >= 0 ? deck[undo.prevWaste] : -1);
        if (undo.kind == 2) {
            check("undo.row", state.undoRow, undo.row);
            check("undo.column", state.undoColumn, undo.column);
        }
    }
    return diff;
}

} // namespace gametest
