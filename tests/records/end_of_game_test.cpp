// Whole games on the headless runner that end at the low-score table: the name prompt, the
// entry in the file, the Low Scores list and its clearing, and the option across restarts.
#include <cstring>

#include "known_deals.h"
#include "records_fixture.h"

using namespace recordstest;

namespace {

// The epoch sets both the runner's clock and its deal, so a search for a deal starts here and
// moves on by whole seconds.
const long long march5th1996 = 826033530; // 1996-03-05 13:45:30 UTC, a Tuesday
const char* const state = "state\n";

// The expected KavroPrf.dat: a four-byte flag, 1 while playable cards are shown, then the name
// from offset 4, padded with zeros to 104 bytes. The name overwrites as many zeros as it has
// letters, which keeps the length, so it must fit in the 100 bytes after the flag.
std::string prefsBytes(uint32_t flag, const std::string& name) {
    std::string bytes(104, '\0');
    memcpy(&bytes[0], &flag, 4);
    bytes.replace(4, name.size(), name);
    return bytes;
}

// Entries are 52 bytes apart, so position 2 starts at byte 104. Going through c_str() ends the
// name at its first zero byte and leaves out the rest of the entry.
std::string storedName(const std::string& file, int position) { return std::string(file.c_str() + position * 52); }

// Every entry empty as the game empties one: first name byte 0, score 29, wYear 0.
void expectAllEmpty(const std::string& file) {
    // Ten entries of 52 bytes. The fatal check leaves this helper before the loop could index past
    // the end of a shorter file.
    ASSERT_EQ(file.size(), 520u);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(file[i * 52], '\0') << "entry " << i;
        EXPECT_EQ(storedScore(file, i), 29) << "entry " << i;
        EXPECT_EQ(file[i * 52 + 36], '\0');
        EXPECT_EQ(file[i * 52 + 37], '\0');
    }
}

class EndOfGame : public RecordsTest {
protected:
    // A bad exit status is reported but does not stop the test, so callers assert the number of
    // states before indexing them.
    ScriptRun run(const std::string& script, long long epoch) {
        ScriptRun r = runScript(script, epoch, dir());
        EXPECT_EQ(r.status, 0) << r.errors;
        return r;
    }
};

TEST_F(EndOfGame, AFirstGameWithNeitherFileEntersTheNameAndShowsTheList) {
    long long epoch = blockedByDrawsEpoch(march5th1996);
    // Each state line adds one snapshot: before the first draw, at the name prompt, at the list,
    // and after Enter closes it.
    ScriptRun r = run(state + drawAll() + state + "type Ann\nkey enter\n" + state + "key enter\n" + state, epoch);
    ASSERT_EQ(r.states.size(), 4u) << r.output << r.errors;
    EXPECT_EQ(r.states[0].active, "Kavro");
    EXPECT_EQ(r.states[1].pyramidCount, 28);
    EXPECT_EQ(r.states[1].active, "Low Score!!!");
    EXPECT_EQ(r.states[1].playerName, ""); // the prompt opened on an empty name
    EXPECT_EQ(r.states[1].undoEnabled, 0);
    EXPECT_EQ(r.states[2].active, "Low Scores");
    EXPECT_EQ(r.states[2].playerName, "Ann");
    EXPECT_EQ(r.states[3].active, "Kavro");

    EXPECT_EQ(readFile("KavroPrf.dat"), prefsBytes(1, "Ann"));
    // No card was played, so the score is the 28 cards left in the pyramid, which beats the 29 of
    // an empty entry.
    ScoreRecord entry = makeRecord("Ann", 28, 1996, 3, 5);
    entry.date.wDayOfWeek = 2;
    entry.date.wHour = 13;
    entry.date.wMinute = 45;
    // The search may have moved the start: four seconds on, the entry must read 34. A shift of 30
    // or more would change the minute too, which the next check rules out before the score file is
    // compared.
    entry.date.wSecond = static_cast<WORD>(30 + (epoch - march5th1996));
    ASSERT_LT(epoch - march5th1996, 30) << "the search for a deal left the minute";
    EXPECT_EQ(readFile("KavroSco.dat"), tableBytes({entry}));
}

TEST_F(EndOfGame, ThePromptOffersTheLastNameSelectedAndEveryWayOutTakesTheField) {
    long long epoch = blockedByDrawsEpoch(march5th1996);
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    struct Case {
        const char* label;
        const char* keys;
        std::string name;
    };
    // The stored name comes up wholly selected, so typing replaces Zed and one backspace empties
    // the field, while End drops the selection and lets the s be appended. Null keys mark the case
    // whose text the loop builds from forty.
    const Case cases[] = {
        {"typing replaces the selected name", "type Bob\nkey enter\n", "Bob"},
        {"Enter keeps it", "key enter\n", "Zed"},
        {"Escape takes it like OK", "key escape\n", "Zed"},
        {"the close box takes it like OK", "close\n", "Zed"},
        {"the caret is in the field", "key end\ntype s\nkey enter\n", "Zeds"},
        {"40 characters keep the first 31", nullptr, forty.substr(0, 31)},
        {"an empty field gives an empty name", "key backspace\nkey enter\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts with no score file and the name Zed, as the case before has left its
        // own entry and name behind.
        std::remove("KavroSco.dat");
        writeFile("KavroPrf.dat", prefsBytes(1, "Zed"));
        std::string keys = c.keys != nullptr ? c.keys : "type " + forty + "\nkey enter\n";
        ScriptRun r = run(drawAll() + state + keys + state + "key enter\n" + state, epoch);
        ASSERT_EQ(r.states.size(), 3u) << r.output << r.errors;
        EXPECT_EQ(r.states[0].playerName, "Zed");
        EXPECT_EQ(r.states[0].active, "Low Score!!!");
        EXPECT_EQ(r.states[1].active, "Low Scores");
        EXPECT_EQ(r.states[2].playerName, c.name);
        std::string scores = readFile("KavroSco.dat");
        EXPECT_EQ(storedName(scores, 0), c.name);
        EXPECT_EQ(storedScore(scores, 0), 28);
        EXPECT_EQ(readFile("KavroPrf.dat"), prefsBytes(1, c.name));
    }
}

TEST_F(EndOfGame, AScoreThatDoesNotEnterShowsNothingAndKeepsUndo) {
    ScoreRecord r[10];
    // Lower scores are better, so a full table of 0 to 9 has no place for the 28 of an unplayed
    // pyramid.
    for (int i = 0; i < 10; i++) r[i] = makeRecord("Old", i, 1995, 1, i + 1);
    std::string full = tableBytes({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]});
    writeFile("KavroSco.dat", full);
    ScriptRun result = run(drawAll() + state + "key ctrl+z\n" + state, blockedByDrawsEpoch(march5th1996));
    ASSERT_EQ(result.states.size(), 2u) << result.output << result.errors;
    EXPECT_EQ(result.states[0].active, "Kavro");
    EXPECT_EQ(result.states[0].stockCount, 0);
    EXPECT_EQ(result.states[0].undoEnabled, 1);
    EXPECT_EQ(result.states[1].stockCount, 1); // the last draw was taken back
    EXPECT_EQ(readFile("KavroSco.dat"), full);
    EXPECT_EQ(readFile("KavroPrf.dat"), ""); // no prompt, so no name was saved
}

TEST_F(EndOfGame, ClearLowScoresEmptiesTheFileFromTheMenuAndAfterAnEntry) {
    ScoreRecord ann = makeRecord("Ann", 3, 1996, 3, 5);
    writeFile("KavroSco.dat", tableBytes({ann, ann}));
    ScriptRun menu =
        run(lowScoresMenu + std::string(state) + clearLowScores + state + lowScoresMenu + state + "key enter\n" + state,
            1000000000);
    ASSERT_EQ(menu.states.size(), 4u) << menu.output << menu.errors;
    EXPECT_EQ(menu.states[0].active, "Low Scores");
    EXPECT_EQ(menu.states[1].active, "Kavro"); // the list closes at once
    EXPECT_EQ(menu.states[2].active, "Low Scores");
    EXPECT_EQ(menu.states[3].active, "Kavro");
    expectAllEmpty(readFile("KavroSco.dat"));

    // The run above left the table empty, so Bob's 28 enters ahead of the 29s and there is an
    // entry to clear.
    ScriptRun game =
        run(drawAll() + "type Bob\nkey enter\n" + state + clearLowScores + state, blockedByDrawsEpoch(march5th1996));
    ASSERT_EQ(game.states.size(), 2u) << game.output << game.errors;
    EXPECT_EQ(game.states[0].active, "Low Scores");
    EXPECT_EQ(game.states[1].active, "Kavro");
    expectAllEmpty(readFile("KavroSco.dat")); // the entry just made went too
}

TEST_F(EndOfGame, ShowPlayableCardsSurvivesARestart) {
    // The first draw must make a bottom-row card playable, or an empty highlight would say nothing
    // about the option.
    long long epoch = playableAtFirstDrawEpoch(1000000000);
    const char* const draw = "click 150 225\n";
    // The option starts out on, so the first Ctrl+S stores 0.
    ScriptRun off = run(std::string("key ctrl+s\n") + state, epoch);
    ASSERT_EQ(off.states.size(), 1u) << off.output << off.errors;
    EXPECT_EQ(off.states[0].showPlayable, 0);
    EXPECT_EQ(readFile("KavroPrf.dat"), prefsBytes(0, ""));

    ScriptRun offAgain = run(state + std::string(draw) + state, epoch);
    ASSERT_EQ(offAgain.states.size(), 2u) << offAgain.output << offAgain.errors;
    EXPECT_EQ(offAgain.states[0].showPlayable, 0);
    EXPECT_EQ(offAgain.states[0].showPlayableChecked, 0);
    EXPECT_TRUE(offAgain.states[1].highlight.empty());

    run(std::string("key ctrl+s\n"), epoch);
    EXPECT_EQ(readFile("KavroPrf.dat"), prefsBytes(1, ""));
    // The same deal and draw with the option on: a highlight here shows that the option alone kept
    // it empty before.
    ScriptRun onAgain = run(state + std::string(draw) + state, epoch);
    ASSERT_EQ(onAgain.states.size(), 2u) << onAgain.output << onAgain.errors;
    EXPECT_EQ(onAgain.states[0].showPlayable, 1);
    EXPECT_EQ(onAgain.states[0].showPlayableChecked, 1);
    EXPECT_FALSE(onAgain.states[1].highlight.empty());
}

TEST_F(EndOfGame, AScoreFileHeldByAnotherCopyThroughoutKeepsItsScores) {
    ScoreRecord ann = makeRecord("Ann", 3, 1996, 3, 5);
    writeFile("KavroSco.dat", tableBytes({ann}));
    FileHolder holder("KavroSco.dat");
    // Without the hold the game could write its entry, and the test would not reach the case it is
    // for.
    ASSERT_TRUE(holder.held());
    ScriptRun r =
        run(drawAll() + "type Bob\nkey enter\n" + state + "key enter\n" + state, blockedByDrawsEpoch(march5th1996));
    ASSERT_EQ(r.states.size(), 2u) << r.output << r.errors;
    EXPECT_EQ(r.states[0].active, "Low Scores"); // entered against the table shown
    EXPECT_EQ(r.states[1].active, "Kavro");
    holder.release();
    EXPECT_EQ(readFile("KavroSco.dat"), tableBytes({ann}));
    // The name is saved even though the score was not.
    EXPECT_EQ(readFile("KavroPrf.dat"), prefsBytes(1, "Bob"));
}

} // namespace
