// About and How to Play: opening, closing and switching between them.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "table_model.h"

using namespace gametest;

namespace {

// Enter takes the first item of the opened menu; the extra Down in the next script moves to the
// second.
const char* const openHowToPlay = "key alt+h\nkey enter\n";
const char* const openAbout = "key alt+h\nkey down\nkey enter\n";
// Tab moves the focus off the default button and Space presses the one reached, so the same keys
// switch in either direction.
const char* const pressSecondButton = "key tab\nkey space\n"; // Help, or About Kavro

} // namespace

// The six states are About open, then the game after Enter, Escape and the close box in turn, then
// How to Play open and the game again after Escape.
TEST(InfoDialogs, OpenFromTheHelpMenuAndCloseEveryWay) {
    std::string script = std::string(openAbout) + state + "key enter\n" + state + openAbout + "key escape\n" + state +
                         openAbout + "close\n" + state + openHowToPlay + state + "key escape\n" + state;
    ScriptRun run = runScript(script, 1000000021u);
    ASSERT_EQ(run.states.size(), 6u) << run.output << run.errors;
    const char* expected[] = {"About Kavro", "Kavro", "Kavro", "Kavro", "How to Play Kavro", "Kavro"};
    for (size_t i = 0; i < 6; i++) EXPECT_EQ(run.states[i].active, expected[i]) << "state " << i;
}

// A dialog's system menu holds Move and Close only: Minimize's letter does nothing there.
// Alt+Space opens it, and so does a right click on the caption, which has no icon.
TEST(InfoDialogs, TheSystemMenuOfADialogClosesIt) {
    std::string script = std::string(openAbout) + "key alt+space\nkey n\n" + state + "key escape\nkey escape\n" +
                         state + "key alt+space\nkey c\n" + state + openAbout + "click 100 -10 right\nkey c\n" + state;
    ScriptRun run = runScript(script, 1000000021u);
    ASSERT_EQ(run.states.size(), 4u) << run.output << run.errors;
    const char* expected[] = {"About Kavro", "About Kavro", "Kavro", "Kavro"};
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(run.states[i].active, expected[i]) << "state " << i;
}

TEST(InfoDialogs, AnyNumberOfSwitchesThenOneOkReturnsToTheGame) {
    const unsigned epoch = 1000000021u;
    TempFolder dir;
    // The yardstick for the files: the same deal and draw without opening a dialog.
    ScriptRun before = runScript(std::string(clickOnStock()) + state, epoch, dir.path());
    std::string script = std::string(clickOnStock()) + openAbout;
    std::vector<std::string> captions;
    for (int i = 0; i < 25; i++) {
        script += pressSecondButton + std::string(state);
        // The run starts in About, so the first switch (i = 0) lands in How to Play, and so does
        // the last (i = 24).
        captions.push_back(i % 2 == 0 ? "How to Play Kavro" : "About Kavro");
    }
    // A single Enter has to lead back to the game, which would fail if each switch left another
    // dialog open underneath.
    script += std::string("key enter\n") + state + clickOnStock() + state;
    TempFolder playDir;
    ScriptRun run = runScript(script, epoch, playDir.path());
    // 27 states: 25 after the switches, one after OK and one after the second draw.
    ASSERT_EQ(run.states.size(), captions.size() + 2) << run.output << run.errors;
    for (size_t i = 0; i < captions.size(); i++)
        EXPECT_EQ(run.states[i].active, captions[i]) << "after switch " << i + 1;
    const ProgramState& back = run.states[captions.size()];
    EXPECT_EQ(back.active, "Kavro");
    TableModel model(epoch);
    model.click(150, 225, epoch);
    EXPECT_EQ(model.compare(back), ""); // nothing in the dialogs changed the game
    model.click(150, 225, epoch);
    EXPECT_EQ(model.compare(run.states.back()), ""); // and the table takes input again
    // This run drew twice and the yardstick once, so equal files also show that the extra draw
    // left them alone.
    EXPECT_EQ(readFile(playDir.path() + "/KavroPrf.dat"), readFile(dir.path() + "/KavroPrf.dat"));
    EXPECT_EQ(readFile(playDir.path() + "/KavroSco.dat"), readFile(dir.path() + "/KavroSco.dat"));
}
