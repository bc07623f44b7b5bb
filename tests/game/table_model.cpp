#include "table_model.h"

#include "solver.h"

namespace gametest {

namespace {

int slot(int row, int column)
{
    return row * (row + 1) / 2 + column;
}

int rankOf(int id)
{
    return id % 13 + 1;
}

bool inside(int x, int y, int left, int top, int width, int height)
{
    return x >= left && x < left + width && y >= top && y < top + height;
}

int slotX(int row, int column)
{
    return 172 + 27 * (2 * column - row);
}

int slotY(int row)
{
    return 10 + 20 * row;
}

} // namespace

TableModel::TableModel(unsigned epoch) : deck(dealtDeck(epoch))
{
    for (bool& s : shown)
        s = true;
}

void TableModel::deal()
{
    for (bool& s : shown)
        s = true;
    pyramidCount = 28;
    stockCount = 24;
    waste = -1;
    wasteShown = false;
    stockShown = true;
    undo.kind = 0;
}

void TableModel::newDeal(unsigned epoch)
{
    std::vector<int> permutation = dealtDeck(epoch);
    std::vector<int> next(52);
    for (int k = 0; k < 52; k++)
        next[k] = deck[permutation[k]];
    deck = next;
    deal();
}

void TableModel::redeal()
{
    deal();
}

bool TableModel::uncovered(int row, int column) const
{
    if (!shown[slot(row, column)])
        return false;
    return row == 6 || (!shown[slot(row + 1, column)] && !shown[slot(row + 1, column + 1)]);
}

bool TableModel::playable(int row, int column) const
{
    return waste >= 0 && ranksAdjacent(rankOf(deck[waste]), rankOf(deck[24 + slot(row, column)]));
}

std::set<int> TableModel::playableIds() const
{
    std::set<int> ids;
    for (int row = 0; row < 7; row++)
        for (int column = 0; column <= row; column++)
            if (uncovered(row, column) && playable(row, column))
                ids.insert(deck[24 + slot(row, column)]);
    return ids;
}

void TableModel::click(int x, int y, unsigned clock)
{
    if (inside(x, y, 285, 5, 100, 20))
        return newDeal(clock);
    if (inside(x, y, 285, 30, 100, 20))
        return redeal();
    if (stockShown && inside(x, y, 140, 215, 49, 67)) {
        if (pyramidCount > 0)
            drawFromStock();
        return;
    }
    if (wasteShown && inside(x, y, 205, 215, 49, 67))
        return;
    playFromPyramid(x, y);
}

void TableModel::drawFromStock()
{
    undo.kind = 1;
    undo.prevWaste = waste;
    waste = stockCount - 1;
    stockCount--;
    wasteShown = true;
    bool any = !playableIds().empty();
    if (stockCount > 0)
        return;
    stockShown = false;
    if (!any)
        endsOfGame++;
}

void TableModel::playFromPyramid(int x, int y)
{
    for (int row = 6; row >= 0; row--) {
        for (int column = row; column >= 0; column--) {
            if (!inside(x, y, slotX(row, column), slotY(row), 49, 67) || !uncovered(row, column) ||
                !playable(row, column))
                continue;
            undo = {2, waste, row, column};
            shown[slot(row, column)] = false;
            pyramidCount--;
            waste = 24 + slot(row, column);
            bool any = !playableIds().empty();
            if (pyramidCount == 0) {
                pyramidCount = -stockCount;
                endsOfGame++;
            } else if (stockCount == 0 && !any) {
                endsOfGame++;
            }
            return;
        }
    }
}

void TableModel::undoLastMove()
{
    if (undo.kind == 1) {
        waste = undo.prevWaste;
        stockCount++;
        if (stockCount == 24)
            wasteShown = false;
        else if (stockCount == 1)
            stockShown = true;
    } else if (undo.kind == 2) {
        waste = undo.prevWaste;
        shown[slot(undo.row, undo.column)] = true;
        pyramidCount = pyramidCount <= 0 ? 1 : pyramidCount + 1;
    }
    undo.kind = 0;
}

void TableModel::toggleShowPlayable()
{
    showPlayable = !showPlayable;
}

std::string TableModel::compare(const Json& state) const
{
    std::string diff;
    auto check = [&](const char* name, long actual, long expected) {
        if (actual != expected)
            diff += std::string(name) + " is " + std::to_string(actual) + ", expected " + std::to_string(expected) + "\n";
    };
    check("pyramidCount", state["pyramidCount"].integer(), pyramidCount);
    check("stockCount", state["stockCount"].integer(), stockCount);
    check("showPlayable", state["showPlayable"].integer(), showPlayable);
    check("showPlayableChecked", state["showPlayableChecked"].integer(), showPlayable);
    std::vector<long> stateDeck = state["deck"].integers();
    for (int k = 0; k < 52; k++)
        check(("deck[" + std::to_string(k) + "]").c_str(), stateDeck.at(k), deck[k]);
    std::vector<long> pyramid = state["pyramid"].integers();
    for (int i = 0; i < 28; i++)
        check(("pyramid[" + std::to_string(i) + "]").c_str(), pyramid.at(i), shown[i] ? deck[24 + i] : -1);
    check("waste", state["waste"].integer(), waste >= 0 ? deck[waste] : -1);
    check("wasteShown", state["wasteShown"].integer(), wasteShown);
    check("stockShown", state["stockShown"].integer(), stockShown);
    std::vector<long> expectedHighlight;
    if (showPlayable)
        for (int id : playableIds())
            expectedHighlight.push_back(id);
    if (state["highlight"].integers() != expectedHighlight)
        diff += "highlight differs\n";
    check("undo.kind", state["undo"]["kind"].integer(), undo.kind);
    check("undoEnabled", state["undoEnabled"].integer(), undo.kind != 0);
    if (undo.kind != 0) {
        check("undo.prevWaste", state["undo"]["prevWaste"].integer(), undo.prevWaste >= 0 ? deck[undo.prevWaste] : -1);
        if (undo.kind == 2) {
            check("undo.row", state["undo"]["row"].integer(), undo.row);
            check("undo.column", state["undo"]["column"].integer(), undo.column);
        }
    }
    return diff;
}

} // namespace gametest
