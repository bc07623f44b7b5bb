// Keys, buttons and the ways out of the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "table_model.h"

using namespace gametest;

namespace {

const char* const clickRedealButton = "click 335 40\n";
const char* const clickNewDealButton = "click 335 15\n";

// Names and contents of the files in a directory.
std::vector<std::pair<std::string, std::string>> snapshot(const TempFolder& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : dir.files()) files.emplace_back(name, readFile(dir.path() + "/" + name));
    // Sorted so that two folders compare equal whatever order their files are listed in.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Clicks on the two buttons come between the key presses, so the shortcuts are tried with the
// focus away from the table. Each state is held against a model taken through only the steps that
// should have lasted.
TEST(Keys, AcceleratorsWorkWhileAPushButtonHasTheFocus) {
    const unsigned epoch = 1000000021u;
    TempFolder dir;
    // Keeps the games given up here out of the low-score table, whatever their score.
    writeUnbeatableScores(dir.path());
    std::string script = std::string(clickRedealButton) + clickOnStock() + clickRedealButton + "key ctrl+s\n" + state +
                         clickOnStock() + "key ctrl+z\n" + state + "key ctrl+s\n" + clickOnStock() + "key ctrl+r\n" +
                         state + "clock " + std::to_string(epoch + 5) + "\nkey ctrl+n\n" + state + clickNewDealButton +
                         state + "key ctrl+x\n" + state;
    ScriptRun run = runScript(script, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 5u) << run.output << run.errors;
    TableModel model(epoch);
    // The draw before the first state needs no counterpart in the model, because the second redeal
    // wipes it out.
    model.toggleShowPlayable();
    EXPECT_EQ(model.compare(run.states[0]), ""); // ctrl+s switched the option off
    EXPECT_EQ(run.states[0].showPlayable, 0);
    EXPECT_EQ(model.compare(run.states[1]), ""); // ctrl+z took the draw back
    // The second ctrl+s turns the option back on; ctrl+r then discards the draw, leaving the first
    // deal untouched.
    model.toggleShowPlayable();
    EXPECT_EQ(model.compare(run.states[2]), ""); // ctrl+r dealt again
    model.newDeal(epoch + 5);
    EXPECT_EQ(model.compare(run.states[3]), ""); // ctrl+n shuffled with the new clock
    // The clock has not moved, yet the table differs from the last one: a shuffle works on the
    // current card order, so the same seed applied again permutes it further.
    model.newDeal(epoch + 5);
    EXPECT_EQ(model.compare(run.states[4]), ""); // the button shuffled once more
    // A state line follows ctrl+x in the script, so the count of five above also shows that
    // nothing ran after it.
    EXPECT_EQ(run.exitLine, 0);                  // ctrl+x ended the program
    EXPECT_EQ(run.status, 0);
}

TEST(Keys, UndoKeyDoesNothingWhileUndoIsGrey) {
    const unsigned epoch = 1000000021u;
    ScriptRun run = runScript(std::string(state) + undoKey + state + clickOnStock() + undoKey + undoKey + state, epoch);
    ASSERT_EQ(run.states.size(), 3u) << run.output << run.errors;
    // The model never moves: the first undo comes before any play, and the last one after the only
    // draw was already taken back.
    TableModel model(epoch);
    EXPECT_EQ(model.compare(run.states[1]), "");
    EXPECT_EQ(model.compare(run.states[2]), "");
}

TEST(Exit, EveryWayOutEndsWithZeroAndWritesNoFile) {
    const unsigned epoch = 1000000021u;
    TempFolder reference;
    // Plays the same draw without an exit command. Files that both runs write are accepted; one
    // that a way out adds or changes shows as a difference.
    runScript(std::string(clickOnStock()) + state, epoch, reference.path());
    // The shortcut, the close box, the system key, and the menu item chosen by its letter.
    const char* ways[] = {"key ctrl+x\n", "close\n", "key alt+f4\n", "key alt+g\nkey x\n"};
    for (const char* way : ways) {
        TempFolder dir;
        ScriptRun run = runScript(std::string(clickOnStock()) + way + state, epoch, dir.path());
        EXPECT_EQ(run.exitLine, 0) << way << run.output << run.errors;
        EXPECT_EQ(run.status, 0) << way;
        // The state line stands after the way out, so it would be answered only if the program
        // were still running.
        EXPECT_TRUE(run.states.empty()) << way << "the script goes on after the program ended";
        EXPECT_EQ(snapshot(dir), snapshot(reference)) << way;
    }
}

TEST(Menu, EveryItemDoesWhatItsCommandDoes) {
    const unsigned epoch = 1000000021u;
    TempFolder dir;
    writeUnbeatableScores(dir.path());
    // Enter takes a menu's first item and each Down moves one further. The clock is moved before
    // New Deal so that its seed differs from the first deal's. Each dialog is closed with Enter
    // before the next menu opens.
    std::string script = std::string(clickOnStock()) + "key alt+e\nkey enter\n" + state +            // Undo
                         clickOnStock() + "key alt+g\nkey down\nkey enter\n" + state +               // Redeal
                         "clock " + std::to_string(epoch + 9) + "\nkey alt+g\nkey enter\n" + state + // New Deal
                         "key alt+o\nkey enter\n" + state +                                  // Show Playable Cards
                         "key alt+o\nkey down\nkey enter\n" + state + "key enter\n" +        // Low Scores...
                         "key alt+h\nkey enter\n" + state + "key enter\n" +                  // How to Play...
                         "key alt+h\nkey down\nkey enter\n" + state + "key enter\n" + state; // About Kavro...
    ScriptRun run = runScript(script, epoch, dir.path());
    ASSERT_EQ(run.states.size(), 8u) << run.output << run.errors;
    TableModel model(epoch);
    // Undo took back the only draw, so the model is still at the fresh deal.
    EXPECT_EQ(model.compare(run.states[0]), "");
    // Follows the script's second draw, which Redeal then clears.
    model.click(150, 225, epoch);
    model.redeal();
    EXPECT_EQ(model.compare(run.states[1]), "");
    model.newDeal(epoch + 9);
    EXPECT_EQ(model.compare(run.states[2]), "");
    model.toggleShowPlayable();
    EXPECT_EQ(model.compare(run.states[3]), "");
    EXPECT_EQ(run.states[4].active, "Low Scores");
    EXPECT_EQ(run.states[5].active, "How to Play Kavro");
    EXPECT_EQ(run.states[6].active, "About Kavro");
    EXPECT_EQ(run.states[7].active, "Kavro");
    // After three dialogs the table must still match the model as it stood when the option was
    // switched.
    EXPECT_EQ(model.compare(run.states[7]), "");
}
