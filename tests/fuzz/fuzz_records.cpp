// Fuzz target: a score file and a preferences file of any content and length, loaded as at
// start-up; the Low Scores dialog shown (and perhaps cleared); a finished game's score
// entered through the name prompt; and the files checked against the tables in memory.
//
// Input: one byte of choices, the score of the finished game, the name typed, the table that
// another copy of the program stores before the game ends (when chosen), the length of the
// score file, then the score file's bytes and the preferences file's bytes.
#include <cstring>
#include <string>

#include "support/harness.h"
#include "fuzz_support.h"
#include "support/files.h"
#include "game/player.h"
#include "game/table.h"
#include "game/undo.h"
#include "records/low_scores.h"
#include "records/preferences.h"
#include "records/score_table.h"
#include "ui/app_state.h"

using fuzzsupport::InputReader;
using kavro::platform::display::headlessForTests;
using kavro::platform::runner::HeadlessRunner;

namespace {

enum Choice : uint8_t {
    scoreFilePresent = 1,
    prefsFilePresent = 2,
    listAnsweredByClear = 4, // else by OK, or by the close box with listByCloseBox
    listByCloseBox = 8,
    gameEnds = 16,
    nameByCloseBox = 32,  // else by Enter
    otherCopyStores = 64, // another copy of the program writes its table before the game ends
};

const size_t tableBytes = sizeof(ScoreTable);

std::string tableAsBytes() { return std::string(reinterpret_cast<const char*>(scoreTable), tableBytes); }

std::string emptyTableBytes() {
    std::string bytes(tableBytes, '\0');
    for (size_t i = 0; i < 10; i++) bytes[i * 52 + 34] = static_cast<char>(emptyEntryScore);
    return bytes;
}

// Ten empty entries: first name byte 0, score 29, wYear 0; clearing leaves the other
// bytes of each record as they were.
bool allEmpty(const std::string& bytes) {
    if (bytes.size() != tableBytes) return false;
    for (size_t i = 0; i < 10; i++) {
        const char* entry = bytes.data() + i * 52;
        if (entry[0] != '\0' || entry[34] != emptyEntryScore || entry[35] != 0 || entry[36] != 0 || entry[37] != 0)
            return false;
    }
    return true;
}

std::string itemText(HWND dialog, int id) {
    char text[scoreColumnBytes + 8];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// While a list is shown, its three columns must hold exactly what the table formats to,
// and each fits the ten lines the dialog has room for.
void checkList(HWND dialog) {
    const int columns[3] = {nameColumn, dateColumn, scoreColumn};
    for (int column = 1; column <= 3; column++) {
        char expected[scoreColumnBytes];
        std::memset(expected, 'x', sizeof expected);
        formatScoreColumn(expected, column);
        FUZZ_CHECK(std::memchr(expected, '\0', sizeof expected) != nullptr, "a column without its NUL");
        std::string shown = itemText(dialog, columns[column - 1]);
        FUZZ_CHECK(shown == expected, "column " + std::to_string(column) + " shows '" + shown + "'");
        // A stored name's own control characters show as spaces: every column has a line an entry.
        size_t lines = 0;
        for (char c : shown) lines += c == '\r';
        FUZZ_CHECK(lines <= 10, "more than ten lines in column " + std::to_string(column));
        FUZZ_CHECK(shown.empty() || shown.back() == '\r', "a column whose last line has no carriage return");
    }
}

// The stored name as loading takes it: up to the first NUL, at most 31 characters.
std::string expectedName(const std::string& prefs) {
    std::string field = prefs.size() > 4 ? prefs.substr(4, 100) : "";
    field = field.substr(0, field.find('\0'));
    return field.substr(0, 31);
}

// The bytes a save of the preferences writes over the start of the file.
void checkPrefsFile(const std::string& before) {
    std::string now = support::readFile(prefsFileName);
    FUZZ_CHECK(now.size() >= 104 && now.size() == std::max<size_t>(before.size(), 104),
               "preferences file of " + std::to_string(now.size()) + " bytes");
    FUZZ_CHECK(now.compare(0, 4, std::string(showPlayable ? "\1" : "\0", 1) + std::string(3, '\0')) == 0,
               "stored option differs from the option in memory");
    FUZZ_CHECK(now.compare(4, std::strlen(playerName) + 1, playerName, std::strlen(playerName) + 1) == 0,
               "stored name differs from '" + std::string(playerName) + "'");
    if (before.size() > 104)
        FUZZ_CHECK(now.compare(104, std::string::npos, before, 104) == 0, "bytes past the record changed");
}

// The file always holds the table as it is in memory, as far as the file reaches.
void checkScoreFile(const std::string& before, bool saved) {
    std::string now = support::readFile(scoreFileName);
    std::string table = tableAsBytes();
    if (saved) FUZZ_CHECK(now.size() >= tableBytes, "a saved table left " + std::to_string(now.size()) + " bytes");
    size_t shared = std::min(now.size(), tableBytes);
    FUZZ_CHECK(now.compare(0, shared, table, 0, shared) == 0, "the file differs from the table in memory");
    if (before.size() > tableBytes)
        FUZZ_CHECK(now.size() == before.size() && now.compare(tableBytes, std::string::npos, before, tableBytes) == 0,
                   "bytes past the table changed");
}

class Session {
public:
    explicit Session(HeadlessRunner& display) : display_(display) {}

    // Answers whatever dialog waits for input, as the input chose.
    void answerDialogs(uint8_t choices, const std::string& typedName) {
        display_.setIdleHandler([this, choices, typedName] {
            char title[64] = "";
            HWND active = GetActiveWindow();
            GetWindowTextA(active, title, sizeof title);
            if (std::strcmp(title, "Low Scores") == 0) {
                checkList(active);
                listsShown_++;
                if (choices & listAnsweredByClear) {
                    // Tab from OK to Clear Low Scores, then press it.
                    display_.queueCommands({"key tab", "key space"});
                    cleared_ = true;
                } else {
                    display_.queueCommand(choices & listByCloseBox ? "close" : "key enter");
                }
            } else if (std::strcmp(title, "Low Score!!!") == 0) {
                namePrompts_++;
                if (!typedName.empty()) display_.queueCommand("type " + typedName);
                display_.queueCommand(choices & nameByCloseBox ? "close" : "key enter");
            } else {
                fuzzsupport::failCheck(__FILE__, __LINE__, "a known dialog waits", title);
            }
            FUZZ_CHECK(++answers_ < 8, "the dialogs do not close");
            return true;
        });
    }

    int listsShown_ = 0;
    int namePrompts_ = 0;
    int answers_ = 0;
    bool cleared_ = false;

private:
    HeadlessRunner& display_;
};

// A name from the input without control characters, which would move the focus or close
// the prompt before its answer comes.
std::string typeableName(const std::string& name) {
    std::string out;
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::enterWorkFolder("kavro-fuzz-records");
    headlessForTests();
    appInstance = GetModuleHandleA(NULL);
    mainWindow = NULL;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    HeadlessRunner& display = headlessForTests();
    InputReader input(data, size);
    uint8_t choices = input.byte();
    int16_t finalScore = static_cast<int16_t>(input.word());
    std::string typedName = typeableName(input.bytes(input.byte() % 48));
    std::string otherTable = choices & otherCopyStores ? input.bytes(tableBytes) : "";
    otherTable.resize(choices & otherCopyStores ? tableBytes : 0, '\0');
    size_t scoreLength = input.word() % (input.left() + 1);
    std::string scoreFile = input.bytes(scoreLength);
    std::string prefsFile = input.rest();

    // The state of a fresh start, and files as the input gives them.
    std::memset(scoreTable, 0, sizeof scoreTable);
    scoreFileUnread = 0;
    knownScoreFileBytes = 0;
    std::memset(playerName, 0, sizeof playerName);
    showPlayable = 1;
    undoRecord.kind = undoNone;
    fuzzsupport::removeFile(scoreFileName);
    fuzzsupport::removeFile(prefsFileName);
    if (choices & scoreFilePresent) support::writeFile(scoreFileName, scoreFile);
    else scoreFile.clear();
    if (choices & prefsFilePresent) support::writeFile(prefsFileName, prefsFile);
    else prefsFile.clear();

    loadScoreTable();
    FUZZ_CHECK(!scoreFileUnread, "a file in a writable folder counted as unread");
    if (scoreFile.empty()) {
        FUZZ_CHECK(tableAsBytes() == emptyTableBytes(), "an empty file did not give ten empty entries");
        FUZZ_CHECK(support::readFile(scoreFileName) == emptyTableBytes(), "empty entries not stored");
    } else {
        FUZZ_CHECK(support::readFile(scoreFileName) == scoreFile, "loading changed a file that had bytes");
        checkScoreFile(scoreFile, false);
    }

    loadPreferences(mainWindow);
    if (!prefsFile.empty()) {
        FUZZ_CHECK(expectedName(prefsFile) == playerName, "the name restored is '" + std::string(playerName) + "'");
        LONG flag = 0;
        std::memcpy(&flag, prefsFile.data(), std::min<size_t>(4, prefsFile.size()));
        FUZZ_CHECK(showPlayable == (flag != 0 ? 1 : 0), "the option restored wrongly");
    } else {
        FUZZ_CHECK(playerName[0] == '\0' && showPlayable == 1, "settings changed without a file");
    }
    FUZZ_CHECK(support::readFile(prefsFileName) == prefsFile, "loading the preferences wrote them");

    Session session(display);
    session.answerDialogs(choices, typedName);
    showLowScores();
    FUZZ_CHECK(session.listsShown_ == 1, "the list did not open");
    if (session.cleared_) {
        FUZZ_CHECK(allEmpty(tableAsBytes()), "clearing left entries in memory");
        scoreFile = support::readFile(scoreFileName);
        FUZZ_CHECK(scoreFile == tableAsBytes(), "clearing did not store the emptied table");
    }
    checkScoreFile(scoreFile, false);

    if ((choices & gameEnds) && (choices & otherCopyStores)) {
        // The file changed under this run: the entry goes into the table the file holds
        // now, with this run's entries it lacks; nothing else appears, nothing is torn.
        pyramidCount = finalScore % 53 - 24;
        ScoreTable before;
        std::memcpy(before, scoreTable, sizeof before);
        support::writeFile(scoreFileName, otherTable);
        session.cleared_ = false;
        endOfGame();
        ScoreRecord made;
        std::memset(&made, 0, sizeof made);
        std::memcpy(made.name, playerName, sizeof playerName);
        made.name[sizeof playerName - 1] = '\0';
        made.score = static_cast<SHORT>(pyramidCount);
        GetSystemTime(&made.date);
        for (int i = 0; i < scoreEntries && !session.cleared_; i++) {
            bool known = std::memcmp(&scoreTable[i], &made, sizeof made) == 0;
            for (int j = 0; j < scoreEntries && !known; j++)
                known = std::memcmp(&scoreTable[i], otherTable.data() + j * 52, 52) == 0 ||
                        std::memcmp(&scoreTable[i], &before[j], 52) == 0;
            FUZZ_CHECK(known, "entry " + std::to_string(i) + " came from nowhere");
        }
        if (session.namePrompts_ == 1 && !session.cleared_)
            FUZZ_CHECK(support::readFile(scoreFileName) == tableAsBytes(), "the entry was not stored");
    } else if (choices & gameEnds) {
        // A finished game: pyramid cards left, or minus the stock left.
        pyramidCount = finalScore % 53 - 24;
        std::string prefsBefore = support::readFile(prefsFileName);
        ScoreTable before;
        std::memcpy(before, scoreTable, sizeof before);
        SHORT rank = findScoreRank();
        session.cleared_ = false;
        endOfGame();
        if (rank < 0) {
            FUZZ_CHECK(session.namePrompts_ == 0 && session.listsShown_ == 1,
                       "a dialog for a score that does not enter");
            FUZZ_CHECK(std::memcmp(before, scoreTable, sizeof before) == 0,
                       "a score that does not enter changed the table");
        } else {
            FUZZ_CHECK(session.namePrompts_ == 1 && session.listsShown_ == 2, "the entry's dialogs did not run");
            checkPrefsFile(prefsBefore);
            if (session.cleared_) {
                FUZZ_CHECK(allEmpty(tableAsBytes()), "clearing after an entry left entries");
            } else {
                const ScoreRecord& entered = scoreTable[rank];
                FUZZ_CHECK(entered.score == pyramidCount && std::strcmp(entered.name, playerName) == 0,
                           "the new entry is not at its rank");
                FUZZ_CHECK(rank == 9 || std::memcmp(&scoreTable[rank + 1], &before[rank], 52 * (9 - rank)) == 0,
                           "the entries below did not move down by one");
            }
            checkScoreFile(session.cleared_ ? tableAsBytes() : scoreFile, true);
        }
    }
    display.setIdleHandler([] {
        fuzzsupport::failCheck(__FILE__, __LINE__, "no dialog is open between inputs", "");
        return false;
    });
    return 0;
}
