// kavro-soak: a long random session through kavro-headless. Clicks anywhere (menu bar and
// caption included), every key with every modifier, the commands, the dialogs opened and
// answered, names typed, the table cleared, and restarts between runs. After every input
// the state must keep the rules, and the data files must hold what a model of them holds.
//
//   kavro-soak --headless PATH [--inputs N] [--seed S] [--dir DIR] [--repaint-every K]
//              [--longest-run N] [--quiet]
//
// Ends with status 0 and a summary, or 1 at the first fault with the inputs that led to it.
#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>

#include "support/data_files.h"
#include "support/files.h"
#include "support/rules.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace support;

namespace {

// run() picks the kind of input by comparing the active window's title with these, and checkStep()
// uses them to tell when a dialog opened or closed. Another title counts as an information box and
// gets infoInput().
const char* const mainTitle = "Kavro";
const char* const promptTitle = "Low Score!!!";
const char* const listTitle = "Low Scores";

struct Options {
    std::string headless;
    long long inputs = 5000;
    unsigned seed = 1;
    std::string dir;
    // Zero or less turns the repaint check off; run() tests for that before it takes the
    // remainder.
    int repaintEvery = 50;
    // Must be at least 100, because run() draws a run's length with between(100, longestRun): at
    // 99 that would become below(0), a remainder by zero. main() raises smaller values to 100.
    int longestRun = 3000;
    bool quiet = false;
};

struct Counts {
    long long inputs = 0, runs = 0, gameEnds = 0, entries = 0, notEntered = 0, clears = 0, lists = 0;
    long long repaintChecks = 0, fileChecks = 0, toggles = 0, exitsByInput = 0, tablesWritten = 0;
};

// The order matters: listInput() takes the first 36 names as letters and digits (26 + 10), so a
// new key belongs after "9". One put earlier would push a digit out of that range, and one removed
// would let "enter" in.
const char* const keyNames[] = {
    "a",     "b",         "c",      "d",    "e",     "f",   "g",    "h",    "i",   "j",    "k",     "l",      "m",
    "n",     "o",         "p",      "q",    "r",     "s",   "t",    "u",    "v",   "w",    "x",     "y",      "z",
    "0",     "1",         "2",      "3",    "4",     "5",   "6",    "7",    "8",   "9",    "enter", "escape", "tab",
    "space", "backspace", "delete", "left", "right", "up",  "down", "home", "end", "f1",   "f2",    "f3",     "f4",
    "f5",    "f6",        "f7",     "f8",   "f9",    "f10", "f11",  "f12",  "alt", "ctrl", "shift"};
// The empty string stands here four times among eleven entries, so about 36% of the keys from
// anyKey() go out without a modifier.
const char* const modifierSets[] = {
    "", "", "", "", "ctrl+", "shift+", "alt+", "ctrl+shift+", "ctrl+alt+", "shift+alt+", "ctrl+shift+alt+"};

// Drives one program through many runs and keeps its own model of the two data files beside it. An
// input is chosen from the state before it, sent, and judged by checkStep(), which changes the
// models just where the program should have changed its files and then compares. The models
// outlive a run, so a restart is held to what the earlier runs left.
class Soak {
public:
    explicit Soak(const Options& o) : options_(o), random_(o.seed) {}
    int run();

private:
    // Gives 0 to n - 1; n must be positive. The choices share one generator, so a draw added or
    // removed anywhere changes what a given seed does from there on.
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Both ends are included: between(-19, -1) is -19 + below(19), so -19 to -1.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }
    std::string anyKey() {
        return std::string("key ") + modifierSets[below(std::size(modifierSets))] +
               keyNames[below(std::size(keyNames))];
    }
    std::string randomText(int length);

    std::string mainWindowInput();
    std::string promptInput();
    std::string listInput();
    std::string infoInput();

    bool startRun();
    bool endRun(bool byInput);
    bool checkStep(const std::string& input, const ProgramState& before);
    bool checkFiles(const char* when);
    bool fail(const std::string& what);
    void prepareFiles();

    Options options_;
    std::mt19937 random_;
    // Not owned: it points to the Session local to run() and is null outside that. fail() tests it
    // before asking for the program's error output.
    Session* session_ = nullptr;
    Counts counts_;
    ScoreModel scores_;
    // While `written` is false, startRun() expects the option on and no name. An entry or a change
    // of the option sets it.
    PrefsModel prefs_;
    std::deque<std::string> recent_; // the last inputs, to show how a fault came about
    // Only ever moves forward, across runs too, so each start and each clock input brings a later
    // second than the one before.
    long long clock_ = 800000000;
    bool clearPressed_ = false; // the last input pressed Clear Low Scores
    // Set when Tab is sent in the list. run() then sends Space as the next input there and puts
    // off a planned restart until the list has closed.
    bool tabbedToClear_ = false;
    // Sent before a new input is chosen, whatever window is active by then, and dropped when the
    // program ends.
    std::vector<std::string> pending_; // the rest of a multi-key action
    std::string scoreFile_, prefsFile_;
};

// One character in about twenty comes from the upper half of the 8-bit set, the rest from
// printable ASCII. Control characters are left out, so the text cannot break the one-line command
// it is put into.
std::string Soak::randomText(int length) {
    std::string text;
    for (int i = 0; i < length; i++) {
        int pick = below(20);
        if (pick == 0) text += static_cast<char>(between(0xA0, 0xFF)); // Latin-1 letters and signs
        else text += static_cast<char>(between(0x20, 0x7E));
    }
    return text;
}

// The limits are running totals out of 1000, so a branch's share is the difference to the limit
// before it: 330 to 580 gives stock clicks 25%. Most of the weight is on play that moves a game
// along, or few games would reach an end.
std::string Soak::mainWindowInput() {
    const ProgramState& s = session_->state();
    int pick = below(1000);
    if (pick < 330) {
        std::set<int> playable = playableIds(s);
        // Goes from the bottom row up and takes each playable card with a chance of 60%. With two
        // playable cards the first is clicked 60% of the time, the second 24%, and in the other
        // 16% the stock is clicked although a play was possible.
        for (int row = 6; row >= 0 && !playable.empty(); row--)
            for (int column = 0; column <= row; column++)
                if (playable.count(s.pyramid[static_cast<size_t>(slotIndex(row, column))]) && chance(60))
                    return click(slotLeft(row, column) + below(cardWidth), slotTop(row) + below(cardHeight));
        return click(stockViewX + below(cardWidth), stockViewY + below(cardHeight));
    }
    if (pick < 580) return click(stockViewX + below(cardWidth), stockViewY + below(cardHeight));
    // Any slot at all, covered and empty ones included, so that clicks which must not play a card
    // are tried too.
    if (pick < 620) {
        int row = below(7), column = below(row + 1);
        return click(slotLeft(row, column) + below(cardWidth), slotTop(row) + below(cardHeight));
    }
    if (pick < 660) return click(between(-30, 430), between(-60, 330)); // anywhere, frame and caption too
    if (pick < 680) return click(between(0, 250), between(-19, -1));    // the menu bar
    if (pick < 686) return click(between(285, 384), chance(50) ? between(5, 24) : between(30, 49)); // New Deal, Redeal
    if (pick < 726) return "key ctrl+z";
    if (pick < 746) return "key ctrl+s";
    // The clock input goes first and Ctrl+N waits in pending_, so the key reaches the program at a
    // later second than any before.
    if (pick < 750) {
        clock_ += between(1, 100000);
        pending_.push_back("key ctrl+n");
        return "clock " + std::to_string(clock_);
    }
    if (pick < 754) return "key ctrl+r";
    if (pick < 844) return anyKey();
    if (pick < 874) {
        const char* menus[] = {"key alt+g", "key alt+e", "key alt+o", "key alt+h", "key alt", "key f10"};
        return menus[below(std::size(menus))];
    }
    if (pick < 934) {
        const char* moves[] = {"key down", "key up", "key left", "key right", "key enter", "key escape"};
        return moves[below(std::size(moves))];
    }
    if (pick < 939) {
        pending_ = {"key down", "key enter"};
        return "key alt+o"; // Low Scores...
    }
    if (pick < 964) {
        pending_ = {chance(50) ? "key up" : "key down", "key enter"};
        return "key alt+h"; // About or How to Play
    }
    if (pick < 984) return "type " + randomText(below(8));
    clock_ += between(1, 3600);
    return "clock " + std::to_string(clock_);
}

// Enter, Escape, close and Alt+F4 together make up 32% of the inputs, so the prompt mostly stays
// open for a few edits. Typed text runs to 41 characters, beyond the 31 that startRun() expects to
// come back.
std::string Soak::promptInput() {
    int pick = below(100);
    if (pick < 35) return "type " + randomText(below(42));
    if (pick < 50) {
        const char* edits[] = {"key backspace", "key delete",     "key left",        "key right",      "key home",
                               "key end",       "key shift+left", "key shift+right", "key shift+home", "key shift+end",
                               "key ctrl+z",    "key ctrl+n",     "key ctrl+x"};
        return edits[below(std::size(edits))];
    }
    if (pick < 56) return click(between(-10, 230), between(-30, 135));
    if (pick < 72) return "key enter";
    if (pick < 80) return "key escape";
    if (pick < 85) return "close";
    if (pick < 88) return "key alt+f4";
    // Time passes while the prompt is open, which tells an entry dated at the prompt's closing
    // from one dated at the game's end.
    if (pick < 92) {
        clock_ += between(1, 400000);
        return "clock " + std::to_string(clock_);
    }
    return anyKey();
}

// The list's buttons move the focus and Enter presses the focused one, so the list only
// gets keys whose effect is known, and clicks beside the buttons or on their middles.
std::string Soak::listInput() {
    int pick = below(100);
    if (pick < 30) return "key enter";
    if (pick < 40) return "key escape";
    if (pick < 45) return "close";
    if (pick < 55) return click(330, 190); // OK
    if (pick < 59) {
        tabbedToClear_ = true;
        return "key tab";
    }
    if (pick < 61) {
        // Noted here because checkStep() sees only the text of a click and does not work out which
        // button it hit.
        clearPressed_ = true;
        return click(64, 190); // Clear Low Scores
    }
    // Ends at y 160, above the buttons, whose middles are at y 190.
    if (pick < 85) return click(between(0, 379), between(0, 160));
    return std::string("key ") + keyNames[below(36)]; // letters and digits
}

std::string Soak::infoInput() {
    int pick = below(100);
    if (pick < 30) return "key enter";
    if (pick < 45) return "key escape";
    if (pick < 55) return "close";
    if (pick < 80) return click(between(-10, 545), between(-30, 345));
    return anyKey();
}

// Returns false in every case, so a check can report and give up in one statement. The count, seed
// and run number printed first help to repeat the session.
bool Soak::fail(const std::string& what) {
    std::fprintf(stderr, "kavro-soak: FAULT after %lld inputs (seed %u, run %lld): %s\n", counts_.inputs, options_.seed,
                 counts_.runs, what.c_str());
    std::fprintf(stderr, "the last inputs:\n");
    for (const std::string& line : recent_) std::fprintf(stderr, "  %s\n", line.c_str());
    if (session_) {
        std::string errors = session_->errorOutput();
        if (!errors.empty()) std::fprintf(stderr, "the program's standard error:\n%s\n", errors.c_str());
    }
    return false;
}

// The compare functions answer with an empty string when file and model agree. A model must
// therefore be brought up to date before this is called, or a correct file is reported as a fault.
bool Soak::checkFiles(const char* when) {
    counts_.fileChecks++;
    std::string problem = compareScoreFile(readFile(scoreFile_), scores_);
    if (!problem.empty()) return fail(std::string("the score file ") + when + ": " + problem);
    problem = comparePrefsFile(readFile(prefsFile_), prefs_);
    if (!problem.empty()) return fail(std::string("the preferences file ") + when + ": " + problem);
    return true;
}

// Between runs, now and then a table of its own: full ones, so that scores also fail to enter.
void Soak::prepareFiles() {
    // Runs while no program is running. In the other 60% of cases the score file stays as the last
    // run left it, which tests that it carries over.
    if (!chance(40)) return;
    scores_.clear();
    // Half the time ten entries, otherwise 0 to 10, so about 55% of these tables are full.
    int filled = chance(50) ? 10 : below(11);
    for (int i = 0; i < filled; i++) {
        Entry e;
        e.name = randomText(below(32));
        e.score = static_cast<int16_t>(between(-24, 28));
        e.date = systemTimeOf(between(0, 2000000000));
        // Placing each entry by its rank keeps the table in order, whatever order the scores were
        // drawn in.
        int at = scores_.rank(e.score);
        if (at >= 0) scores_.insert(e, at);
    }
    writeFile(scoreFile_, scores_.bytes());
    counts_.tablesWritten++;
}

// The score file is prepared before the program starts, since the first state and the file check
// that follows are judged against the model prepared with it.
bool Soak::startRun() {
    prepareFiles();
    counts_.runs++;
    clock_ += between(1, 1000000);
    if (!session_->start(clock_)) return fail("the program did not start: " + session_->error());
    const ProgramState& s = session_->state();
    // The preferences come back; the table was read (and an absent file created).
    if (s.active != mainTitle) return fail("the program started with '" + s.active + "' active");
    int option = prefs_.written ? (prefs_.showPlayable != 0) : 1;
    if (s.showPlayable != option || s.playerName != (prefs_.written ? prefs_.name.substr(0, 31) : ""))
        return fail("the preferences did not survive the restart: option " + std::to_string(s.showPlayable) +
                    ", name '" + s.playerName + "'");
    std::vector<std::string> problems = ruleViolations(s);
    if (!problems.empty()) return fail("at start: " + problems.front());
    // 24 stock cards and 28 in the pyramid make up the whole deck of 52, and no move has been made
    // that Undo could hold.
    if (s.stockCount != 24 || s.pyramidCount != 28 || s.undoKind != 0) return fail("the first deal is not a fresh one");
    return checkFiles("at start");
}

bool Soak::endRun(bool byInput) {
    // After an input that ended the program there is only its exit to wait for; otherwise finish()
    // has to bring the end about.
    int status = byInput ? session_->waitForExit() : session_->finish();
    if (byInput && session_->exitLine() != 0)
        return fail("the program ended with 'exit " + std::to_string(session_->exitLine()) + "'");
    // -1 is tested first because it is not a wait status that the macros could take apart.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail("the program " + describeStatus(status));
    // Any output there is a fault, even when the exit status is 0.
    std::string errors = session_->errorOutput();
    if (!errors.empty()) return fail("the program wrote to standard error: " + errors.substr(0, 2000));
    return checkFiles("after the run");
}

// `before` is the state the input was sent in. The order of the steps counts: a game's end is
// judged against the score model as it stood before the entry, and the entry goes into the model
// only at the later step that closes the prompt.
bool Soak::checkStep(const std::string& input, const ProgramState& before) {
    const ProgramState& now = session_->state();
    std::vector<std::string> problems = ruleViolations(now);
    if (!problems.empty()) return fail(problems.front());
    bool inDialog = before.active != mainTitle;
    if (inDialog && !sameTable(before, now)) return fail("the table changed while '" + before.active + "' was open");
    if (now.active.empty()) return fail("no window is active");

    // True only for the step that takes a game from going on to over. Later steps in a finished
    // game do not count again, and a dialog cannot end a game.
    bool moved = !inDialog && !gameOver(before) && gameOver(now);
    if (now.active == promptTitle && before.active != promptTitle) {
        if (!moved) return fail("the name prompt opened without a game's end");
        if (now.undoKind != 0 || now.undoEnabled != 0) return fail("the name prompt opened with Undo still held");
    }
    if (moved) {
        counts_.gameEnds++;
        int rank = scores_.rank(static_cast<int>(now.pyramidCount));
        if (rank >= 0 && now.active != promptTitle)
            return fail("score " + std::to_string(now.pyramidCount) + " enters at " + std::to_string(rank) +
                        " but no name prompt opened");
        if (rank < 0) {
            counts_.notEntered++;
            if (now.active != mainTitle)
                return fail("score " + std::to_string(now.pyramidCount) + " does not enter but '" + now.active +
                            "' opened");
            // Holds only if Undo had something before the last move and has nothing after it. Undo
            // is given up for a score that enters, not for one that stays out.
            if (now.undoKind != before.undoKind && now.undoKind == 0)
                return fail("a score that does not enter took Undo away");
        }
    }
    // Every way of closing the prompt counts as an entry, Escape and close included. The name
    // comes from the new state, since the typing and editing are not modelled here.
    if (before.active == promptTitle && now.active != promptTitle) {
        // The entry is made as the prompt closes: its name, the score, the clock's date.
        Entry entry;
        entry.name = now.playerName;
        entry.score = static_cast<int16_t>(now.pyramidCount);
        entry.date = systemTimeOf(session_->clock());
        int rank = scores_.rank(entry.score);
        if (rank < 0) return fail("an entry was asked for a score that does not enter");
        scores_.insert(entry, rank);
        // An entry also saves the preferences, so both models change before the files are
        // compared.
        prefs_ = PrefsModel{true, static_cast<int>(now.showPlayable), now.playerName};
        counts_.entries++;
        if (now.active != listTitle) return fail("after the name prompt '" + now.active + "' is active, not the list");
        if (!checkFiles("after an entry")) return false;
    }
    if (now.showPlayable != before.showPlayable) {
        counts_.toggles++;
        prefs_ = PrefsModel{true, static_cast<int>(now.showPlayable), now.playerName};
        if (!checkFiles("after the option changed")) return false;
    }
    if (now.active == listTitle && before.active != listTitle) counts_.lists++;
    if (before.active == listTitle && now.active != listTitle) {
        // Counted as a clear only when the list closed on that input: the click on the button, or
        // Space after Tab. The files are compared after other closings too, to show that looking
        // at the list changes nothing.
        bool cleared = clearPressed_ || (tabbedToClear_ && input == "key space");
        if (cleared) {
            scores_.clear();
            counts_.clears++;
        }
        tabbedToClear_ = false;
        if (!checkFiles(cleared ? "after Clear Low Scores" : "after the list")) return false;
    }
    // The click speaks for one input only; left set, it would turn a later closing of the list
    // into a clear.
    clearPressed_ = false;
    return true;
}

int Soak::run() {
    std::string dir = options_.dir;
    // Declared before the Session, so it is destroyed after it and the folder outlives the
    // program's session.
    std::unique_ptr<TempFolder> scratch;
    if (dir.empty()) {
        scratch = std::make_unique<TempFolder>("kavro-soak");
        dir = scratch->path();
    }
    fs::create_directories(dir + "/data");
    scoreFile_ = dir + "/data/KavroSco.dat";
    prefsFile_ = dir + "/data/KavroPrf.dat";
    // A folder given with --dir may hold files from an earlier session, while the models start out
    // empty.
    fs::remove(scoreFile_);
    fs::remove(prefsFile_);
    Session session(options_.headless, dir + "/data", dir + "/stderr.txt");
    session_ = &session;

    bool ok = startRun();
    long long runInputs = 0, runLength = between(100, options_.longestRun);
    while (ok && counts_.inputs < options_.inputs) {
        // A copy, because step() replaces the session's state and checkStep() needs both.
        const ProgramState before = session.state();
        std::string input;
        if (!pending_.empty()) {
            input = pending_.front();
            pending_.erase(pending_.begin());
        } else if (before.active == mainTitle) {
            input = mainWindowInput();
        } else if (before.active == promptTitle) {
            input = promptInput();
        } else if (before.active == listTitle) {
            input = tabbedToClear_ ? "key space" : listInput();
        } else {
            input = infoInput();
        }
        // Recorded before it is sent, so a fault's list ends with the input that caused it.
        recent_.push_back(input);
        if (recent_.size() > 30) recent_.pop_front();
        counts_.inputs++;
        runInputs++;
        // Setting the clock brings no new state to judge, so the rest of the loop, the repaint
        // check and restart included, is skipped for this input.
        if (input.rfind("clock ", 0) == 0) {
            ok = session.setClock(std::atoll(input.c_str() + 6));
            if (!ok) fail("the clock could not be set");
            continue;
        }
        // No state came back. A negative exit line means that the program did not announce its end
        // either, which is a fault; otherwise the input closed it, as a random Alt+F4 may.
        if (!session.step(input)) {
            if (session.exitLine() < 0) {
                ok = fail("no state after '" + input + "': " + session.error());
                break;
            }
            counts_.exitsByInput++;
            pending_.clear();
            tabbedToClear_ = clearPressed_ = false;
            // A new run starts only while inputs are left. If none are, the program stays ended
            // and the test of ended() after the loop keeps endRun() from being called twice.
            ok = endRun(true) && (counts_.inputs >= options_.inputs || startRun());
            runInputs = 0;
            continue;
        }
        ok = checkStep(input, before);
        if (ok && options_.repaintEvery > 0 && counts_.inputs % options_.repaintEvery == 0) {
            std::string answer;
            counts_.repaintChecks++;
            if (!session.ask("check-repaint", answer) || answer != "repaint ok")
                ok = fail("check-repaint: " + (answer.empty() ? session.error() : answer));
        }
        if (ok && !options_.quiet && counts_.inputs % 100000 == 0)
            std::fprintf(stderr, "kavro-soak: %lld inputs, %lld runs, %lld game ends, %lld entries\n", counts_.inputs,
                         counts_.runs, counts_.gameEnds, counts_.entries);
        // Waits until a multi-key action and a Tab and Space pair are complete, so a restart does
        // not cut them in half.
        if (ok && runInputs >= runLength && pending_.empty() && !tabbedToClear_) {
            // A restart: the end of the input, or Exit when the table is in front. A menu
            // may be open (the state does not tell), and takes the keys: Escape leaves it.
            if (session.state().active == mainTitle && chance(50)) {
                recent_.push_back("key escape (twice)");
                recent_.push_back("key ctrl+x");
                // These keys go straight to the session: they are not counted as inputs and
                // checkStep() does not see them. For Ctrl+X the sense is reversed, since a state
                // coming back means that the program is still running.
                if (!session.step("key escape") || !session.step("key escape"))
                    ok = fail("no state after Escape: " + session.error());
                else if (session.step("key ctrl+x") || session.exitLine() != 0)
                    ok = fail("Ctrl+X did not end the program: " + session.error());
                else ok = endRun(true);
            } else {
                recent_.push_back("(end of input)");
                ok = endRun(false);
            }
            ok = ok && (counts_.inputs >= options_.inputs || startRun());
            runInputs = 0;
            runLength = between(100, options_.longestRun);
        }
    }
    // The input limit usually falls in the middle of a run, which still has to end properly and
    // leave the right files.
    if (ok && !session.ended()) ok = endRun(false);
    session_ = nullptr;
    std::printf("kavro-soak: %s: %lld inputs (seed %u) in %lld runs; %lld game ends, %lld entries, %lld not "
                "entering, %lld lists, %lld clears, %lld option changes, %lld exits by input, %lld tables "
                "written between runs; %lld repaint checks, %lld file checks\n",
                ok ? "ok" : "FAULT", counts_.inputs, options_.seed, counts_.runs, counts_.gameEnds, counts_.entries,
                counts_.notEntered, counts_.lists, counts_.clears, counts_.toggles, counts_.exitsByInput,
                counts_.tablesWritten, counts_.repaintChecks, counts_.fileChecks);
    if (!ok && scratch) scratch->keep(); // what the fault left stays for a look
    return ok ? 0 : 1;
}

// Status 2 keeps a wrong command line apart from a fault, which ends with 1.
int usage() {
    std::fprintf(stderr, "usage: kavro-soak --headless PATH [--inputs N] [--seed S] [--dir DIR] "
                         "[--repaint-every K] [--longest-run N] [--quiet]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and ends in usage(), so
        // argv is not read past its end.
        bool hasValue = i + 1 < argc;
        if (a == "--headless" && hasValue) options.headless = argv[++i];
        else if (a == "--inputs" && hasValue) options.inputs = std::atoll(argv[++i]);
        else if (a == "--seed" && hasValue) options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--dir" && hasValue) options.dir = argv[++i];
        else if (a == "--repaint-every" && hasValue) options.repaintEvery = std::atoi(argv[++i]);
        else if (a == "--longest-run" && hasValue) options.longestRun = std::max(100, std::atoi(argv[++i]));
        else if (a == "--quiet") options.quiet = true;
        else return usage();
    }
    if (options.headless.empty()) return usage();
    options.headless = fs::absolute(options.headless).string(); // the program runs in its data folder
    return Soak(options).run();
}
