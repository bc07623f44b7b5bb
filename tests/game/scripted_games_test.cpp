// Whole games played through the headless runner, checked against the rules.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "table_model.h"

using namespace gametest;

namespace {

// The card id dealt to slot (row, column).
long dealtTo(const std::vector<int>& deck, int row, int column)
{
    return deck[24 + row * (row + 1) / 2 + column];
}

} // namespace

TEST(StartUp, FirstDealAndEmptyUndo)
{
    const unsigned epoch = 1000000007u;
    TempDir dir;
    RunResult run = runHeadless(state, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 1u) << run.output << run.errors;
    const Json& s = run.states[0];
    EXPECT_EQ(s["active"].text, "Kavro");
    EXPECT_EQ(s["playerName"].text, "");
    EXPECT_EQ(s["undo"]["kind"].integer(), 0);
    EXPECT_EQ(s["undo"]["prevWaste"].integer(), -1);
    EXPECT_EQ(s["undo"]["row"].integer(), -1);
    EXPECT_EQ(s["undo"]["column"].integer(), -1);
    TableModel model(epoch);
    EXPECT_EQ(model.compare(s), "");
    std::vector<int> deck = dealtDeck(epoch);
    EXPECT_EQ(s["pyramid"][0].integer(), dealtTo(deck, 0, 0));
    EXPECT_EQ(s["pyramid"][27].integer(), dealtTo(deck, 6, 6));
    EXPECT_EQ(readFile(dir.path() + "/KavroSco.dat").size(), 520u);
}

TEST(Stock, DrawsTurnFromTheTopAndTheLastHidesTheStock)
{
    const unsigned epoch = 1000000011u;
    TempDir dir;
    writeUnbeatableScores(dir.path());
    std::string script;
    for (int i = 0; i < 24; i++)
        script += clickOnStock() + state;
    RunResult run = runHeadless(script, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 24u) << run.output << run.errors;
    TableModel model(epoch);
    for (int i = 0; i < 24; i++) {
        model.click(150, 225, epoch);
        EXPECT_EQ(model.compare(run.states[i]), "") << "after draw " << i + 1;
    }
    EXPECT_EQ(run.states[0]["waste"].integer(), model.deck[23]);
    EXPECT_EQ(run.states[0]["wasteShown"].integer(), 1);
    EXPECT_EQ(run.states[23]["waste"].integer(), model.deck[0]);
    EXPECT_EQ(run.states[22]["stockShown"].integer(), 1);
    EXPECT_EQ(run.states[23]["stockShown"].integer(), 0);
    EXPECT_EQ(run.states[23]["pyramidCount"].integer(), 28);
}

TEST(Clearing, WithStockLeftScoresMinusTheStockAndEndsOnce)
{
    const KnownDeal& known = knownDeal(Goal::ClearWithStockLeft);
    int drawsMade = 0;
    for (const Move& move : known.moves)
        drawsMade += move.draw;
    TempDir dir;
    std::string script = movesScript(known.moves) + state + "type Ann\nkey enter\n" + state + "key enter\n" + state +
                         clickOnStock() + state;
    RunResult run = runHeadless(withRepaintChecks(script), known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 4u) << run.output << run.errors;
    for (size_t i = 0; i < run.repaints.size(); i++)
        EXPECT_EQ(run.repaints[i], "") << "after input " << i;
    const Json& cleared = run.states[0];
    EXPECT_EQ(cleared["pyramidCount"].integer(), -(24 - drawsMade));
    EXPECT_EQ(cleared["active"].text, "Low Score!!!");
    EXPECT_EQ(cleared["undoEnabled"].integer(), 0); // the entry took the last move away
    EXPECT_EQ(run.states[1]["active"].text, "Low Scores");
    const Json& after = run.states[2];
    EXPECT_EQ(after["active"].text, "Kavro");
    EXPECT_EQ(after["playerName"].text, "Ann");
    EXPECT_EQ(after["stockShown"].integer(), 1);
    // The stock still shows its cards but no longer turns.
    EXPECT_EQ(run.states[3]["stockCount"].integer(), 24 - drawsMade);
    EXPECT_EQ(run.states[3]["waste"].integer(), after["waste"].integer());
    EXPECT_EQ(run.states[3]["active"].text, "Kavro");
    EXPECT_EQ(storedScores(dir.path()), (std::vector<int>{-(24 - drawsMade)}));
}

TEST(Clearing, WithStockEmptyScoresZeroAndEndsOnce)
{
    const KnownDeal& known = knownDeal(Goal::ClearWithStockEmpty);
    TempDir dir;
    std::string script = movesScript(known.moves) + state + "key enter\nkey enter\n" + state;
    RunResult run = runHeadless(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 2u) << run.output << run.errors;
    EXPECT_EQ(run.states[0]["pyramidCount"].integer(), 0);
    EXPECT_EQ(run.states[0]["stockShown"].integer(), 0);
    EXPECT_EQ(run.states[0]["active"].text, "Low Score!!!");
    EXPECT_EQ(run.states[1]["active"].text, "Kavro");
    EXPECT_EQ(storedScores(dir.path()), (std::vector<int>{0}));
}

TEST(Clearing, UndoWhenTheScoreDoesNotEnterRestoresOneCard)
{
    const KnownDeal& known = knownDeal(Goal::ClearWithStockLeft);
    int drawsMade = 0;
    for (const Move& move : known.moves)
        drawsMade += move.draw;
    const Move& last = known.moves.back();
    TempDir dir;
    writeUnbeatableScores(dir.path());
    std::string script = movesScript(known.moves) + state + undoKey + state + clickOnStock() + state;
    RunResult run = runHeadless(withRepaintChecks(script), known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 3u) << run.output << run.errors;
    // Down to the end message and back: every step leaves the picture of a full repaint.
    ASSERT_EQ(run.repaints.size(), known.moves.size() + 2);
    for (size_t i = 0; i < run.repaints.size(); i++)
        EXPECT_EQ(run.repaints[i], "") << "after input " << i;
    EXPECT_EQ(run.states[0]["active"].text, "Kavro");
    EXPECT_EQ(run.states[0]["pyramidCount"].integer(), -(24 - drawsMade));
    EXPECT_EQ(run.states[0]["undoEnabled"].integer(), 1);
    const Json& undone = run.states[1];
    EXPECT_EQ(undone["pyramidCount"].integer(), 1);
    EXPECT_EQ(undone["undoEnabled"].integer(), 0);
    std::vector<int> deck = dealtDeck(known.epoch);
    EXPECT_EQ(undone["pyramid"][last.row * (last.row + 1) / 2 + last.column].integer(),
              dealtTo(deck, last.row, last.column));
    // The game goes on: the stock turns again and the score stays 1.
    EXPECT_EQ(run.states[2]["stockCount"].integer(), 24 - drawsMade - 1);
    EXPECT_EQ(run.states[2]["pyramidCount"].integer(), 1);
}

TEST(StockOut, TheLastDrawWithACardPlayableDoesNotEndTheGame)
{
    const KnownDeal& known = knownDeal(Goal::StockOutThenClear);
    TempDir dir; // an empty low-score table: any end of game would open the name prompt
    std::string script;
    int drawsMade = 0;
    size_t lastDraw = 0;
    for (size_t i = 0; i < known.moves.size(); i++)
        if (known.moves[i].draw)
            lastDraw = i;
    for (size_t i = 0; i < known.moves.size(); i++) {
        std::vector<Move> one{known.moves[i]};
        script += movesScript(one);
        drawsMade += known.moves[i].draw;
        if (i == lastDraw)
            script += state;
    }
    script += state;
    RunResult run = runHeadless(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 2u) << run.output << run.errors;
    EXPECT_EQ(drawsMade, 24);
    EXPECT_EQ(run.states[0]["stockShown"].integer(), 0);
    EXPECT_EQ(run.states[0]["active"].text, "Kavro");
    EXPECT_GT(run.states[0]["pyramidCount"].integer(), 0);
    EXPECT_EQ(run.states[1]["pyramidCount"].integer(), 0);
    EXPECT_EQ(run.states[1]["active"].text, "Low Score!!!");
}

TEST(Blocked, TheLastDrawWithNothingPlayableEndsTheGameAndCanBeUndone)
{
    const unsigned epoch = blockedByDrawsEpoch();
    {
        TempDir dir;
        RunResult run = runHeadless(draws(24) + state, epoch, dir.path());
        ASSERT_EQ(run.states.size(), 1u) << run.output << run.errors;
        EXPECT_EQ(run.states[0]["active"].text, "Low Score!!!");
        EXPECT_EQ(run.states[0]["pyramidCount"].integer(), 28);
    }
    TempDir dir;
    writeUnbeatableScores(dir.path());
    std::string script = draws(24) + state + undoKey + state + clickOnStock() + state;
    RunResult run = runHeadless(script, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 3u) << run.output << run.errors;
    EXPECT_EQ(run.states[0]["active"].text, "Kavro");
    EXPECT_EQ(run.states[0]["undoEnabled"].integer(), 1);
    EXPECT_EQ(run.states[1]["stockCount"].integer(), 1);
    EXPECT_EQ(run.states[1]["stockShown"].integer(), 1);
    EXPECT_EQ(run.states[1]["waste"].integer(), dealtDeck(epoch)[1]);
    // The same card turns again.
    EXPECT_EQ(run.states[2]["waste"].integer(), dealtDeck(epoch)[0]);
    EXPECT_EQ(run.states[2]["stockShown"].integer(), 0);
}

TEST(Blocked, APlayAfterTheLastDrawThatLeavesNothingPlayableEndsTheGameOnce)
{
    const KnownDeal& known = knownDeal(Goal::BlockedByPlay);
    std::vector<Move> allButLast(known.moves.begin(), known.moves.end() - 1);
    std::string clickEverywhere;
    for (int row = 6; row >= 0; row--)
        for (int column = row; column >= 0; column--)
            clickEverywhere += clickOnSlot(row, column);
    clickEverywhere += clickOnStock();
    TempDir dir; // an empty low-score table: the end of the game opens the name prompt
    std::string script = movesScript(allButLast) + state + movesScript({known.moves.back()}) + state +
                         "key enter\nkey enter\n" + state + clickEverywhere + state;
    RunResult run = runHeadless(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 4u) << run.output << run.errors;
    EXPECT_EQ(run.states[0]["active"].text, "Kavro");
    EXPECT_EQ(run.states[0]["stockCount"].integer(), 0);
    const Json& ended = run.states[1];
    EXPECT_EQ(ended["active"].text, "Low Score!!!");
    long left = ended["pyramidCount"].integer();
    EXPECT_EQ(left, run.states[0]["pyramidCount"].integer() - 1);
    EXPECT_GT(left, 0);
    EXPECT_EQ(run.states[2]["active"].text, "Kavro");
    // Nothing is left to play, and no input brings the end of the game back.
    EXPECT_EQ(run.states[3]["active"].text, "Kavro");
    EXPECT_EQ(run.states[3]["pyramid"].integers(), run.states[2]["pyramid"].integers());
    EXPECT_EQ(storedScores(dir.path()), (std::vector<int>{static_cast<int>(left)}));
}

TEST(Undo, TakesBackOneMoveAndNothingAfterADeal)
{
    const KnownDeal& known = knownDeal(Goal::ClearWithStockLeft);
    size_t firstPlay = 0;
    while (known.moves[firstPlay].draw)
        firstPlay++;
    std::vector<Move> upToPlay(known.moves.begin(), known.moves.begin() + static_cast<long>(firstPlay) + 1);
    TempDir dir;
    writeUnbeatableScores(dir.path());
    std::string script = std::string(undoKey) + state +          // nothing held
                         clickOnStock() + undoKey + state +      // the first draw
                         undoKey + state +                       // a second undo
                         movesScript(upToPlay) + state + undoKey + state + undoKey + state +
                         clickOnStock() + "key ctrl+r\n" + undoKey + state;
    RunResult run = runHeadless(script, known.epoch, dir.path());
    ASSERT_EQ(run.states.size(), 7u) << run.output << run.errors;
    TableModel model(known.epoch);
    EXPECT_EQ(model.compare(run.states[0]), "");
    EXPECT_EQ(run.states[1]["stockCount"].integer(), 24);
    EXPECT_EQ(run.states[1]["wasteShown"].integer(), 0);
    EXPECT_EQ(run.states[1]["waste"].integer(), -1);
    EXPECT_EQ(model.compare(run.states[1]), "");
    EXPECT_EQ(model.compare(run.states[2]), "");
    for (const Move& move : upToPlay)
        move.draw ? model.click(150, 225, known.epoch)
                  : model.click(172 + 27 * (2 * move.column - move.row) + 24, 10 + 20 * move.row + 10, known.epoch);
    EXPECT_EQ(model.compare(run.states[3]), "");
    EXPECT_EQ(run.states[3]["pyramidCount"].integer(), 27);
    EXPECT_EQ(run.states[3]["undo"]["kind"].integer(), 2);
    model.undoLastMove();
    EXPECT_EQ(model.compare(run.states[4]), "");
    EXPECT_EQ(run.states[4]["pyramidCount"].integer(), 28);
    EXPECT_EQ(model.compare(run.states[5]), "");
    model.redeal();
    EXPECT_EQ(model.compare(run.states[6]), "");
}
