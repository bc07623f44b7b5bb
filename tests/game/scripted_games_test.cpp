// Whole games played through the headless runner, checked against the rules.
#include <gtest/gtest.h>

#include "game/table.h"
#include "game_fixture.h"
#include "table_model.h"

using namespace gametest;

namespace {

// The card id dealt to slot (row, column).
long dealtTo(const std::vector<int>& deck, int row, int column) { return deck[24 + row * (row + 1) / 2 + column]; }

} // namespace

// Plays scripted games through the headless runner and checks the states it reports, from start-up
// through draws, cleared and blocked pyramids to undo. A test prepares the score table, builds a
// script with state requests between the inputs, runs it once and asserts the number of states
// before indexing them. The table decides what the end of a game looks like: an empty one lets the
// score in and opens the name prompt, an unbeatable one leaves the main window active. Expected
// values come from a model or the dealt deck, whose first 24 cards are the stock and the rest the
// pyramid, row by row.
TEST(StartUp, FirstDealAndEmptyUndo) {
    const unsigned epoch = 1000000007u;
    TempFolder dir;
    ScriptRun run = runScript(state, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 1u) << run.output << run.errors;
    const ProgramState& s = run.states[0];
    EXPECT_EQ(s.active, "Kavro");
    EXPECT_EQ(s.playerName, "");
    EXPECT_EQ(s.undoKind, 0);
    EXPECT_EQ(s.undoPrevWaste, -1);
    EXPECT_EQ(s.undoRow, -1);
    EXPECT_EQ(s.undoColumn, -1);
    TableModel model(epoch);
    EXPECT_EQ(model.compare(s), "");
    std::vector<int> deck = dealtDeck(epoch);
    EXPECT_EQ(s.pyramid[0], dealtTo(deck, 0, 0));
    // Slot (6, 6) is deck index 24 + 21 + 6 = 51, the last card, and pyramid index 27.
    EXPECT_EQ(s.pyramid[27], dealtTo(deck, 6, 6));
    // The folder started empty, so the program itself wrote the table: ten records of 52 bytes.
    EXPECT_EQ(readFile(dir.path() + "/KavroSco.dat").size(), 520u);
}

TEST(Stock, DrawsTurnFromTheTopAndTheLastHidesTheStock) {
    const unsigned epoch = 1000000011u;
    TempFolder dir;
    // Drawing the whole stock may block the game, and a name prompt would then cover the main
    // window.
    writeUnbeatableScores(dir.path());
    std::string script;
    for (int i = 0; i < 24; i++) script += clickOnStock() + state;
    ScriptRun run = runScript(script, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 24u) << run.output << run.errors;
    TableModel model(epoch);
    for (int i = 0; i < 24; i++) {
        model.click(150, 225, epoch);
        EXPECT_EQ(model.compare(run.states[i]), "") << "after draw " << i + 1;
    }
    // The stock turns from its end: the first draw shows index 23 and the twenty-fourth index 0.
    EXPECT_EQ(run.states[0].waste, model.deck[23]);
    EXPECT_EQ(run.states[0].wasteShown, 1);
    EXPECT_EQ(run.states[23].waste, model.deck[0]);
    // After 23 draws one card is left, so the stock is still shown; the next draw hides it.
    EXPECT_EQ(run.states[22].stockShown, 1);
    EXPECT_EQ(run.states[23].stockShown, 0);
    EXPECT_EQ(run.states[23].pyramidCount, 28);
}

TEST(Clearing, WithStockLeftScoresMinusTheStockAndEndsOnce) {
    const KnownDeal& known = knownDeal(Goal::ClearWithStockLeft);
    int drawsMade = 0;
    // A draw counts as 1 and a play as 0. With 20 draws, 4 cards would be left in the stock and
    // the score would be -4.
    for (const Move& move : known.moves) drawsMade += move.draw;
    TempFolder dir;
    // The first Enter accepts the name and leads to the score list, the second closes the list.
    // The click on the stock then tests that the finished game stays finished.
    std::string script = movesScript(known.moves) + state + "type Ann\nkey enter\n" + state + "key enter\n" + state +
                         clickOnStock() + state;
    ScriptRun run = runScript(withRepaintChecks(script), known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 4u) << run.output << run.errors;
    for (size_t i = 0; i < run.repaints.size(); i++) EXPECT_EQ(run.repaints[i], "") << "after input " << i;
    const ProgramState& cleared = run.states[0];
    EXPECT_EQ(cleared.pyramidCount, -(24 - drawsMade));
    EXPECT_EQ(cleared.active, "Low Score!!!");
    EXPECT_EQ(cleared.undoEnabled, 0); // the entry took the last move away
    EXPECT_EQ(run.states[1].active, "Low Scores");
    const ProgramState& after = run.states[2];
    EXPECT_EQ(after.active, "Kavro");
    EXPECT_EQ(after.playerName, "Ann");
    EXPECT_EQ(after.stockShown, 1);
    // The stock still shows its cards but no longer turns.
    EXPECT_EQ(run.states[3].stockCount, 24 - drawsMade);
    EXPECT_EQ(run.states[3].waste, after.waste);
    EXPECT_EQ(run.states[3].active, "Kavro");
    // Exactly one entry shows that the end of the game was handled once.
    EXPECT_EQ(storedScores(dir.path()), (std::vector<int>{-(24 - drawsMade)}));
}

TEST(Clearing, WithStockEmptyScoresZeroAndEndsOnce) {
    const KnownDeal& known = knownDeal(Goal::ClearWithStockEmpty);
    TempFolder dir;
    // No name is typed here: one Enter accepts the prompt as it stands, the other closes the score
    // list.
    std::string script = movesScript(known.moves) + state + "key enter\nkey enter\n" + state;
    ScriptRun run = runScript(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 2u) << run.output << run.errors;
    EXPECT_EQ(run.states[0].pyramidCount, 0);
    EXPECT_EQ(run.states[0].stockShown, 0);
    EXPECT_EQ(run.states[0].active, "Low Score!!!");
    EXPECT_EQ(run.states[1].active, "Kavro");
    EXPECT_EQ(storedScores(dir.path()), (std::vector<int>{0}));
}

TEST(Clearing, UndoWhenTheScoreDoesNotEnterRestoresOneCard) {
    const KnownDeal& known = knownDeal(Goal::ClearWithStockLeft);
    int drawsMade = 0;
    for (const Move& move : known.moves) drawsMade += move.draw;
    const Move& last = known.moves.back();
    TempFolder dir;
    // The score must not enter, because an entry takes away the move that this test wants to undo.
    writeUnbeatableScores(dir.path());
    std::string script = movesScript(known.moves) + state + undoKey + state + clickOnStock() + state;
    ScriptRun run = runScript(withRepaintChecks(script), known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 3u) << run.output << run.errors;
    // Down to the end message and back: every step leaves the picture of a full repaint.
    ASSERT_EQ(run.repaints.size(), known.moves.size() + 2);
    for (size_t i = 0; i < run.repaints.size(); i++) EXPECT_EQ(run.repaints[i], "") << "after input " << i;
    EXPECT_EQ(run.states[0].active, "Kavro");
    EXPECT_EQ(run.states[0].pyramidCount, -(24 - drawsMade));
    EXPECT_EQ(run.states[0].undoEnabled, 1);
    const ProgramState& undone = run.states[1];
    // The count goes from minus the stock left straight to 1, the single card put back, and not to
    // one more than the negative score.
    EXPECT_EQ(undone.pyramidCount, 1);
    // Undo holds a single move, so nothing is left to take back.
    EXPECT_EQ(undone.undoEnabled, 0);
    std::vector<int> deck = dealtDeck(known.epoch);
    EXPECT_EQ(undone.pyramid[last.row * (last.row + 1) / 2 + last.column], dealtTo(deck, last.row, last.column));
    // The game goes on: the stock turns again and the score stays 1.
    EXPECT_EQ(run.states[2].stockCount, 24 - drawsMade - 1);
    EXPECT_EQ(run.states[2].pyramidCount, 1);
}

TEST(StockOut, TheLastDrawWithACardPlayableDoesNotEndTheGame) {
    const KnownDeal& known = knownDeal(Goal::StockOutThenClear);
    TempFolder dir; // an empty low-score table: any end of game would open the name prompt
    std::string script;
    int drawsMade = 0;
    size_t lastDraw = 0;
    for (size_t i = 0; i < known.moves.size(); i++)
        if (known.moves[i].draw) lastDraw = i;
    for (size_t i = 0; i < known.moves.size(); i++) {
        // Moves are added to the script one at a time, so that a state request can go in right
        // after the last draw.
        std::vector<Move> one{known.moves[i]};
        script += movesScript(one);
        drawsMade += known.moves[i].draw;
        if (i == lastDraw) script += state;
    }
    script += state;
    ScriptRun run = runScript(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 2u) << run.output << run.errors;
    // Confirms that the known game really empties the stock, without which the checks on the state
    // after the last draw would prove nothing.
    EXPECT_EQ(drawsMade, 24);
    EXPECT_EQ(run.states[0].stockShown, 0);
    EXPECT_EQ(run.states[0].active, "Kavro");
    EXPECT_GT(run.states[0].pyramidCount, 0);
    EXPECT_EQ(run.states[1].pyramidCount, 0);
    EXPECT_EQ(run.states[1].active, "Low Score!!!");
}

TEST(Blocked, TheLastDrawWithNothingPlayableEndsTheGameAndCanBeUndone) {
    const unsigned epoch = blockedByDrawsEpoch();
    {
        // The first run uses an empty table, so the name prompt proves that the game ended. The
        // second keeps the score out, so that the last draw can still be undone.
        TempFolder dir;
        ScriptRun run = runScript(draws(24) + state, epoch, dir.path());
        ASSERT_EQ(run.states.size(), 1u) << run.output << run.errors;
        EXPECT_EQ(run.states[0].active, "Low Score!!!");
        EXPECT_EQ(run.states[0].pyramidCount, 28);
    }
    TempFolder dir;
    writeUnbeatableScores(dir.path());
    std::string script = draws(24) + state + undoKey + state + clickOnStock() + state;
    ScriptRun run = runScript(script, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 3u) << run.output << run.errors;
    EXPECT_EQ(run.states[0].active, "Kavro");
    EXPECT_EQ(run.states[0].undoEnabled, 1);
    EXPECT_EQ(run.states[1].stockCount, 1);
    EXPECT_EQ(run.states[1].stockShown, 1);
    // Draws run down to index 0, so with the last one undone the card from index 1 is on top of
    // the waste again.
    EXPECT_EQ(run.states[1].waste, dealtDeck(epoch)[1]);
    // The same card turns again.
    EXPECT_EQ(run.states[2].waste, dealtDeck(epoch)[0]);
    EXPECT_EQ(run.states[2].stockShown, 0);
}

TEST(Blocked, APlayAfterTheLastDrawThatLeavesNothingPlayableEndsTheGameOnce) {
    const KnownDeal& known = knownDeal(Goal::BlockedByPlay);
    // The last play is held back to get a state just before the game ends. This needs a known game
    // with at least one move.
    std::vector<Move> allButLast(known.moves.begin(), known.moves.end() - 1);
    std::string clickEverywhere;
    // Clicks all 28 slots and then the stock, so that any move still possible would change the
    // pyramid or end the game again.
    for (int row = 6; row >= 0; row--)
        for (int column = row; column >= 0; column--) clickEverywhere += clickOnSlot(row, column);
    clickEverywhere += clickOnStock();
    TempFolder dir; // an empty low-score table: the end of the game opens the name prompt
    std::string script = movesScript(allButLast) + state + movesScript({known.moves.back()}) + state +
                         "key enter\nkey enter\n" + state + clickEverywhere + state;
    ScriptRun run = runScript(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 4u) << run.output << run.errors;
    EXPECT_EQ(run.states[0].active, "Kavro");
    EXPECT_EQ(run.states[0].stockCount, 0);
    const ProgramState& ended = run.states[1];
    EXPECT_EQ(ended.active, "Low Score!!!");
    long left = ended.pyramidCount;
    EXPECT_EQ(left, run.states[0].pyramidCount - 1);
    EXPECT_GT(left, 0);
    EXPECT_EQ(run.states[2].active, "Kavro");
    // Nothing is left to play, and no input brings the end of the game back.
    EXPECT_EQ(run.states[3].active, "Kavro");
    EXPECT_EQ(run.states[3].pyramid, run.states[2].pyramid);
    // One stored score, equal to the cards left, shows that the clicks afterwards did not enter a
    // second one.
    EXPECT_EQ(storedScores(dir.path()), (std::vector<int>{static_cast<int>(left)}));
}

TEST(Undo, TakesBackOneMoveAndNothingAfterADeal) {
    const KnownDeal& known = knownDeal(Goal::ClearWithStockLeft);
    // Finds the first play; the moves up to and including it are any leading draws and that one
    // card. The loop relies on the known game having a play.
    size_t firstPlay = 0;
    while (known.moves[firstPlay].draw) firstPlay++;
    std::vector<Move> upToPlay(known.moves.begin(), known.moves.begin() + static_cast<long>(firstPlay) + 1);
    TempFolder dir;
    writeUnbeatableScores(dir.path());
    std::string script = std::string(undoKey) + state +     // nothing held
                         clickOnStock() + undoKey + state + // the first draw
                         undoKey + state +                  // a second undo
                         movesScript(upToPlay) + state + undoKey + state + undoKey + state + clickOnStock() +
                         "key ctrl+r\n" + undoKey + state;
    ScriptRun run = runScript(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 7u) << run.output << run.errors;
    // The first three states are all compared with the untouched model, because each undo there
    // leads back to the fresh deal or has nothing to undo.
    TableModel model(known.epoch);
    EXPECT_EQ(model.compare(run.states[0]), "");
    EXPECT_EQ(run.states[1].stockCount, 24);
    EXPECT_EQ(run.states[1].wasteShown, 0);
    EXPECT_EQ(run.states[1].waste, -1);
    EXPECT_EQ(model.compare(run.states[1]), "");
    EXPECT_EQ(model.compare(run.states[2]), "");
    // Brings the model to the same point as the script, clicking the stock or a spot near the top
    // of the card's slot.
    for (const Move& move : upToPlay)
        move.draw ? model.click(150, 225, known.epoch)
                  : model.click(slotLeft(move.row, move.column) + 24, slotTop(move.row) + 10, known.epoch);
    EXPECT_EQ(model.compare(run.states[3]), "");
    EXPECT_EQ(run.states[3].pyramidCount, 27);
    // The value held after a play; it is 0 when there is nothing to undo.
    EXPECT_EQ(run.states[3].undoKind, 2);
    model.undoLastMove();
    EXPECT_EQ(model.compare(run.states[4]), "");
    EXPECT_EQ(run.states[4].pyramidCount, 28);
    // The second undo in a row changes nothing, so the model is not moved.
    EXPECT_EQ(model.compare(run.states[5]), "");
    // The script also draws before dealing again, but the redeal wipes that out, and the undo
    // after it must not bring the draw back.
    model.redeal();
    EXPECT_EQ(model.compare(run.states[6]), "");
}
