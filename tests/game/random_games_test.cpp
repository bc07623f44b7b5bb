// Long random games: after every input the state follows the rules and the screen equals a full repaint.
#include <gtest/gtest.h>

#include <random>

#include "game/table.h"
#include "game_fixture.h"
#include "table_model.h"

using namespace gametest;

namespace {

// Generates 400 random inputs per epoch, plays them through the runner in one script and compares
// each reported state with a rules model. The inputs are made beforehand against a guide model,
// which tells which cards are playable at that point. The test then replays the same list on a
// fresh model, and both passes go through apply, so they treat an input alike. An input therefore
// holds both its script line and what the model needs: kind, position and clock.
struct Input {
    std::string line;
    enum { Click, Undo, Toggle, NewDeal, Redeal } kind;
    int x = 0, y = 0;
    unsigned clock = 0;
};

void apply(TableModel& model, const Input& input);

// Mostly clicks on and around the cards, with every other input mixed in. A model of the
// game steers a share of the clicks onto playable cards, so that games get far.
std::vector<Input> randomInputs(unsigned seed, int count, unsigned epoch) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must be positive. The plain remainder keeps the sequence the same
    // with every standard library, which the standard distributions do not promise.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Input> inputs;
    unsigned clock = epoch;
    TableModel guide(epoch);
    for (int i = 0; i < count; i++) {
        Input input{"", Input::Click};
        int pick = below(100);
        std::vector<std::pair<int, int>> playable;
        for (int row = 0; row < 7; row++)
            for (int column = 0; column <= row; column++)
                if (guide.uncovered(row, column) && guide.playable(row, column)) playable.emplace_back(row, column);
        // With nothing playable, picks 0 to 29 fall through to the next branch, so random slots,
        // empty or covered ones included, get 40 picks in 100 instead of 10.
        if (pick < 30 && !playable.empty()) {
            auto [row, column] = playable[static_cast<size_t>(below(static_cast<int>(playable.size())))];
            input.x = slotLeft(row, column) + below(49);
            input.y = slotTop(row) + below(67);
        } else if (pick < 40) {
            int row = below(7), column = below(row + 1);
            input.x = slotLeft(row, column) + below(49);
            input.y = slotTop(row) + below(67);
        } else if (pick < 62) {
            input.x = 140 + below(49);
            input.y = 215 + below(67);
        } else if (pick < 72) {
            input.x = below(391);
            input.y = below(296);
        } else if (pick < 75) {
            input.x = 205 + below(49);
            input.y = 215 + below(67);
        } else if (pick < 88) {
            input.kind = Input::Undo;
            input.line = "key ctrl+z\n";
        } else if (pick < 93) {
            input.kind = Input::Toggle;
            input.line = "key ctrl+s\n";
        } else if (pick < 97) {
            input.kind = Input::NewDeal;
            // Moves on by 1 to 3, so a new deal never reuses the previous deal's clock value. The
            // script sets the clock before the key that deals.
            clock += 1 + below(3);
            input.line = "clock " + std::to_string(clock) + "\nkey ctrl+n\n";
        } else {
            input.kind = Input::Redeal;
            input.line = "key ctrl+r\n";
        }
        input.clock = clock;
        if (input.kind == Input::Click)
            input.line = "click " + std::to_string(input.x) + " " + std::to_string(input.y) + "\n";
        // The guide has to take the input before the next round, or its list of playable cards
        // would be out of date.
        apply(guide, input);
        inputs.push_back(input);
    }
    return inputs;
}

void apply(TableModel& model, const Input& input) {
    switch (input.kind) {
    case Input::Click:
        model.click(input.x, input.y, input.clock);
        break;
    case Input::Undo:
        // With no move held, the key is expected to change nothing, so the model is left alone.
        if (model.undo.kind != 0) model.undoLastMove();
        break;
    case Input::Toggle:
        model.toggleShowPlayable();
        break;
    case Input::NewDeal:
        model.newDeal(input.clock);
        break;
    case Input::Redeal:
        model.redeal();
        break;
    }
}

} // namespace

TEST(RandomGames, StateFollowsTheRulesAndTheScreenEqualsAFullRepaintAfterEveryInput) {
    const unsigned epochs[] = {1000000003u, 1000000031u, 1234567890u};
    for (unsigned epoch : epochs) {
        std::vector<Input> inputs = randomInputs(epoch, 400, epoch);
        std::string script = state;
        // One state comes before the first input and one after each, so states[i + 1] and
        // repaints[i] belong to input i.
        for (const Input& input : inputs) script += input.line + "check-repaint\n" + state;
        TempFolder dir;
        // Keeps a finished game from opening the name prompt, which would take the inputs that
        // follow.
        writeUnbeatableScores(dir.path());
        ScriptRun run = runScript(script, epoch, dir.path());
        ASSERT_EQ(run.states.size(), inputs.size() + 1) << run.output << run.errors;
        ASSERT_EQ(run.repaints.size(), inputs.size());
        TableModel model(epoch);
        ASSERT_EQ(model.compare(run.states[0]), "");
        int plays = 0;
        for (size_t i = 0; i < inputs.size(); i++) {
            int before = model.pyramidCount;
            apply(model, inputs[i]);
            // Counts inputs that took cards off; undo and new deals raise the number or leave it.
            plays += model.pyramidCount < before;
            ASSERT_EQ(model.compare(run.states[i + 1]), "")
                << "epoch " << epoch << ", input " << i << ": " << inputs[i].line;
            ASSERT_EQ(run.states[i + 1].active, "Kavro");
            ASSERT_EQ(run.repaints[i], "")
                << "the screen after input " << i << " (" << inputs[i].line << ") differs from a full repaint";
        }
        EXPECT_GT(plays, 10) << "the random game should play cards, not only draw";
    }
}
