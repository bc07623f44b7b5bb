// Every best line kavro-solve prints, replayed in the game itself through the headless
// runner: the game must end with exactly the score claimed, on the deal the solver took.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "solver/cli/report.h"
#include "solver/search.h"
#include "solver/state_line.h"

using namespace kavro::solver;
using nlohmann::json;

namespace {

const std::string kHeadless = KAVRO_HEADLESS_PATH;
const std::string kSolve = KAVRO_SOLVE_PATH;

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavro-replay-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a command line in `folder` with `input` on standard input; its standard output.
std::string run(const Folder& folder, const std::string& command, const std::string& input = "") {
    std::ofstream(folder.file("in")) << input;
    std::string line = "cd '" + folder.path() + "' && " + command + " <in >out 2>err";
    int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << ": " << readAll(folder.file("err"));
    return readAll(folder.file("out"));
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

// The runner's last `state` line after a script, in a fresh folder (no scores yet, so
// any end of game asks for a name).
json finalState(uint32_t second, const std::string& script) {
    Folder folder;
    std::vector<std::string> out =
        lines(run(folder, "'" + kHeadless + "' --epoch " + std::to_string(second), script + "state\n"));
    if (out.empty() || out.back().empty() || out.back()[0] != '{') return json();
    return json::parse(out.back());
}

void expectEndedWith(const json& state, uint32_t second, int best) {
    ASSERT_TRUE(state.is_object());
    DeckOrder dealt = dealOfSecond(second);
    std::vector<int> deck(dealt.begin(), dealt.end());
    EXPECT_EQ(state["deck"].get<std::vector<int>>(), deck) << "the game dealt another deck";
    EXPECT_EQ(state["pyramidCount"], best);
    // The game's own end of game: the name prompt of a score that enters the table.
    EXPECT_EQ(state["active"], "Low Score!!!");
}

// Several hundred consecutive seconds in batches, each batch one solver run.
class ReplayBatch : public ::testing::TestWithParam<int> {};

TEST_P(ReplayBatch, TheScriptEndsTheGameWithTheScoreClaimed) {
    const uint32_t first = 1700000000u + 50u * static_cast<uint32_t>(GetParam());
    std::string seconds;
    for (uint32_t s = first; s < first + 50; ++s) seconds += " " + std::to_string(s);
    Folder folder;
    std::vector<std::string> claims = lines(run(folder, "'" + kSolve + "' --json" + seconds));
    std::string scripts = run(folder, "'" + kSolve + "' --script" + seconds);
    ASSERT_EQ(claims.size(), 50u);

    // Each script starts with its comment line naming the runner's command.
    std::vector<std::string> byDeal;
    for (const std::string& line : lines(scripts)) {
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

INSTANTIATE_TEST_SUITE_P(Seconds, ReplayBatch, ::testing::Range(0, 6));

// A game in progress: its `state` line to `kavro-solve --state -`, whose script then
// finishes that same game.
TEST(ReplayState, AGameInProgressIsFinishedWithTheScoreClaimed) {
    std::mt19937 random(17);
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
        std::string openingScript = scriptReport(opening);
        Folder folder;
        std::vector<std::string> out = lines(
            run(folder, "'" + kHeadless + "' --epoch " + std::to_string(second), openingScript + "state\n"));
        ASSERT_FALSE(out.empty());
        std::string stateLine = out.back();

        std::string rest = run(folder, "'" + kSolve + "' --script --state -", stateLine + "\n");
        json claim = json::parse(run(folder, "'" + kSolve + "' --json --state -", stateLine + "\n"));
        EXPECT_EQ(claim["best"], Solver().solve(deck, position).best);
        EXPECT_FALSE(claim.contains("seconds"));
        expectEndedWith(finalState(second, openingScript + rest), second, claim["best"]);
    }
}

} // namespace
