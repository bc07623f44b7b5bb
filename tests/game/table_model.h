// An account of a game, kept by the tests' own rules (support/rules.h), to follow it input
// by input and compare the program's `state` with it. It assumes that no score enters the low-score table (the
// tests that use it start with a full table of better scores), so no dialog ever opens.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "support/program_state.h"
#include "support/rules.h"

namespace gametest {

using support::ProgramState;

struct TableModel {
    std::vector<int> deck;        // card ids by position
    support::FilledSlots shown{}; // pyramid slot at index row * (row + 1) / 2 + column
    int pyramidCount = 28;
    int stockCount = 24;
    int waste = -1; // deck position, -1 for none
    bool wasteShown = false;
    bool stockShown = true;
    bool showPlayable = true;
    struct {
        int kind = 0, prevWaste = -1, row = -1, column = -1;
    } undo;
    int endsOfGame = 0;

    explicit TableModel(unsigned epoch);
    void newDeal(unsigned epoch);
    void redeal();
    void click(int x, int y, unsigned clock); // anywhere in the client area; clock seeds a New Deal
    void undoLastMove();                      // the command, when its item is enabled
    void toggleShowPlayable();

    bool uncovered(int row, int column) const;
    bool playable(int row, int column) const;
    std::set<int> playableIds() const;
    // Differences from a `state` line, as readable text; empty when they agree.
    std::string compare(const ProgramState& state) const;

private:
    void deal();
    void drawFromStock();
    void playFromPyramid(int x, int y);
};

} // namespace gametest
