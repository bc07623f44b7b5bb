// Every best line kavro-solve prints, replayed in the game itself through the headless
// runner: the game must end with exactly the score claimed, on the deal the solver took.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "solver/cli/report.h"
#include "solver/search.h"
#include "support/files.h"
#include "support/rules.h"
#include "support/script_run.h"
#include "support/temp_folder.h"

using namespace kavro::solver;
using nlohmann::json;

namespace {

const std::string kSolve = KAVRO_SOLVE_PATH;

// kavro-solve with these arguments and `input` on standard input: its standard output.
std::string solve(const std::string& arguments, const std::string& input = "") {
    support::TempFolder io("kavro-solve");
    support::writeFile(io.path() + "/in", input);
    std::string command =
        "'" + kSolve + "' " + arguments + " <'" + io.path() + "/in' >'" + io.path() + "/out' 2>'" + io.path() + "/err'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "kavro-solve " << arguments << ": " << support::readFile(io.path() + "/err");
    return support::readFile(io.path() + "/out");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

// The game as the runner leaves it after the script, in a fresh folder (no scores yet,
// so any end of game asks for a name).
support::ProgramState finalState(uint32_t second, const std::string& script) {
    support::ScriptRun run = support::runScript(script + "state\n", second);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.states.empty() ? support::ProgramState{} : run.states.back();
}

void expectEndedWith(const support::ProgramState& state, uint32_t second, int best) {
    DeckOrder dealt = dealOfSecond(second);
    EXPECT_EQ(state.deck, std::vector<int>(dealt.begin(), dealt.end())) << "the game dealt another deck";
    EXPECT_TRUE(support::gameOver(state)) << "the game goes on after the line";
    EXPECT_EQ(state.pyramidCount, best);
    // The game's own end of game: the name prompt of a score that enters the table.
    EXPECT_EQ(state.active, "Low Score!!!");
}

// Several hundred consecutive seconds in batches, each batch one solver run.
class ReplayBatch : public ::testing::TestWithParam<int> {};

uint32_t batchStart(int batch) { return 1700000000u + 50u * static_cast<uint32_t>(batch); }

TEST_P(ReplayBatch, TheScriptEndsTheGameWithTheScoreClaimed) {
    const uint32_t first = batchStart(GetParam());
    std::string seconds;
    for (uint32_t s = first; s < first + 50; ++s) seconds += " " + std::to_string(s);
    std::vector<std::string> claims = lines(solve("--json" + seconds));
    ASSERT_EQ(claims.size(), 50u);

    // Each script starts with its comment line naming the runner's command.
    std::vector<std::string> byDeal;
    for (const std::string& line : lines(solve("--script" + seconds))) {
        if (line.rfind("# kavro-headless --epoch ", 0) == 0) byDeal.emplace_back();
        ASSERT_FALSE(byDeal.empty());
        byDeal.back() += line + "\n";
    }
    ASSERT_EQ(byDeal.size(), 50u);
    int clearable = 0;
    for (size_t k = 0; k < 50; ++k) {
        json claim = json::parse(claims[k]);
        uint32_t second = first + static_cast<uint32_t>(k);
        SCOPED_TRACE("second " + std::to_string(second));
        ASSERT_EQ(claim["seconds"], second);
        EXPECT_EQ(claim["clearable"], claim["best"].get<int>() <= 0);
        clearable += claim["clearable"].get<bool>();
        expectEndedWith(finalState(second, byDeal[k]), second, claim["best"]);
    }
    // Deals of both kinds in every batch, or a kind could go unchecked.
    EXPECT_GT(clearable, 0);
    EXPECT_LT(clearable, 50);
}

// Each batch named by its first second.
INSTANTIATE_TEST_SUITE_P(Seconds, ReplayBatch, ::testing::Range(0, 6), [](const ::testing::TestParamInfo<int>& info) {
    return "from" + std::to_string(batchStart(info.param));
});

// A game in progress: its `state` line to `kavro-solve --state -`, whose script then
// finishes that same game.
TEST(ReplayState, AGameInProgressIsFinishedWithTheScoreClaimed) {
    std::mt19937 random(17);
    int games = 0;
    for (uint32_t second = 1700001000; second < 1700001012; ++second) {
        SCOPED_TRACE("second " + std::to_string(second));
        // Some legal moves at random, from the deal.
        DeckOrder deck = dealOfSecond(second);
        Position position;
        Answer opening{std::nullopt, deck, Position{}, Solution{}};
        int moves = 3 + static_cast<int>(random() % 20);
        for (int k = 0; k < moves && !finalScore(deck, position); ++k) {
            std::vector<Move> legal = legalMoves(deck, position);
            Move move = legal[random() % legal.size()];
            opening.solution.moves.push_back(move);
            position = afterMove(position, move);
        }
        if (finalScore(deck, position)) continue;
        ++games;
        std::string openingScript = scriptReport(opening);
        std::vector<std::string> out = lines(support::runScript(openingScript + "state\n", second).output);
        ASSERT_FALSE(out.empty());
        std::string stateLine = out.back();

        std::string rest = solve("--script --state -", stateLine + "\n");
        json claim = json::parse(solve("--json --state -", stateLine + "\n"));
        EXPECT_EQ(claim["best"], Solver().solve(deck, position).best);
        EXPECT_FALSE(claim.contains("seconds"));
        expectEndedWith(finalState(second, openingScript + rest), second, claim["best"]);
    }
    EXPECT_GT(games, 6);
}

} // namespace
