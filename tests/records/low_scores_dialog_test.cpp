// The two dialogs on the layer's own headless display, in this process: what the name
// prompt and the Low Scores list hold while they are open.
#include <cstring>
#include <functional>
#include <string>

#include "support/harness.h"
#include "game/player.h"
#include "records/low_scores.h"
#include "records_fixture.h"
#include "ui/app_state.h"

using namespace recordstest;
using kavro::platform::display::headlessForTests;
using kavro::platform::runner::HeadlessRunner;

namespace {

// The dialogs are modal, so the call that opens one returns only after it closes. The tests
// therefore look at the dialog from the display's idle handler, which runs while the dialog waits
// for input.
class OpenDialog : public RecordsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the table, the name and the current directory are fresh
        // before a dialog can use them.
        RecordsTest::SetUp();
        HeadlessRunner& display = headlessForTests();
        appInstance = GetModuleHandleA(NULL);
        mainWindow = NULL;
        display_ = &display;
    }
    void TearDown() override {
        // The display outlives the test, and the handler left by whileOpen holds references to
        // that call's locals. Replacing it here drops those references, and a dialog that waits
        // when no handler of a test is in place ends the process instead of hanging.
        display_->setIdleHandler([] {
            ADD_FAILURE() << "a dialog waits for input that no test gives";
            std::abort();
            return false;
        });
        RecordsTest::TearDown();
    }
    // Runs `open`; once its dialog waits for input, `look` sees it and the keys are given.
    void whileOpen(const std::function<void()>& open, const std::function<void(HWND)>& look,
                   std::initializer_list<std::string> keys) {
        // The handler can run more than once while the dialog is open. This flag makes the look
        // and the keys happen once; later calls return false and queue nothing.
        bool looked = false;
        display_->setIdleHandler([&] {
            if (looked) return false;
            looked = true;
            // The look comes before the keys are queued, so it sees the dialog as it opened, with
            // no input given yet.
            look(GetActiveWindow());
            for (const std::string& key : keys) display_->queueCommand(key);
            return true;
        });
        open();
        // If `open` returned without its dialog ever waiting, the look would not have run and the
        // values it collects would still be unset.
        EXPECT_TRUE(looked);
    }

    HeadlessRunner* display_ = nullptr;
};

// Text longer than the buffer is cut, and what is returned then ends at scoreColumnBytes - 1
// characters.
std::string itemText(HWND dialog, int id) {
    char text[scoreColumnBytes];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

TEST_F(OpenDialog, TheListShowsItsThreeColumnsWithTheFocusOnOk) {
    // Score 29 with year 0 is an empty entry, and such entries get no line in the list. The later
    // tests fill the table the same way.
    for (int i = 0; i < scoreEntries; i++) scoreTable[i] = makeRecord("", 29, 0, 0, 0);
    scoreTable[0] = makeRecord("Ann", -3, 1996, 3, 5);
    // An entry without a name but with a year still counts as a score, so it must keep its line.
    scoreTable[1] = makeRecord("", 12, 2024, 12, 31);
    std::string names, dates, scores;
    HWND focus = NULL, ok = NULL;
    whileOpen(showLowScores,
              [&](HWND dialog) {
                  // The controls exist only while the dialog is open, so everything is copied out
                  // here and compared after it has closed.
                  names = itemText(dialog, nameColumn);
                  dates = itemText(dialog, dateColumn);
                  scores = itemText(dialog, scoreColumn);
                  focus = GetFocus();
                  ok = GetDlgItem(dialog, IDOK);
              },
              {"key enter"});
    // Each entry ends with \r in every column. The second \r here is the empty name of entry 1,
    // which keeps the names level with the two dates and the two scores.
    EXPECT_EQ(names, "Ann\r\r");
    EXPECT_EQ(dates, "3/5/1996\r12/31/2024\r");
    EXPECT_EQ(scores, "-3\r12\r");
    EXPECT_NE(ok, nullptr);
    EXPECT_EQ(focus, ok);
}

// Which of a column's ten line bands hold any ink, as the screen shows the open dialog.
std::string inkedLines(HWND dialog, int id) {
    // Gives one character per table entry, '#' for a band with ink and '.' for one without, so
    // three filled lines read "###.......".
    HeadlessRunner& display = headlessForTests();
    const kavro::platform::Surface* screen = display.screen(display.activeWindow());
    const kavro::platform::Rect client = display.setup(display.activeWindow())->client;
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // GetWindowRect gives desktop coordinates. Subtracting the dialog's client origin makes them
    // relative to the client area, and adding the client's place on the screen surface gives the
    // pixel to read.
    const int left = client.left + r.left - origin.x, top = client.top + r.top - origin.y;
    // The division rounds down, so up to nine pixel rows at the bottom of the control belong to no
    // band.
    const int width = r.right - r.left, line = (r.bottom - r.top) / scoreEntries;
    // This pixel is the background all others are compared with, so it has to be free of text; a
    // glyph there would turn the whole result round.
    const uint32_t face = screen->at(left, top + (r.bottom - r.top) - 1); // the grey under the last line
    std::string lines;
    for (int k = 0; k < scoreEntries; k++) {
        bool ink = false;
        for (int y = top + k * line; y < top + (k + 1) * line; y++)
            for (int x = left; x < left + width; x++) ink = ink || screen->at(x, y) != face;
        lines += ink ? '#' : '.';
    }
    return lines;
}

TEST_F(OpenDialog, EachNameStaysOnTheLineOfItsDateAndScore) {
    struct Case {
        const char* label;
        std::string name;
        std::string shown;
    };
    // 33 letters and the NUL fill the 34-byte name field exactly, the longest name a record can
    // hold.
    const std::string wide(33, 'W'), words = "Wilhelmina Wolfgang Wainwright";
    const Case cases[] = {
        {"a name wider than its column, without spaces", wide, wide},
        {"a name wider than its column, with spaces", words, words},
        {"a damaged name with line breaks", "Ann\rBob\nCy\x01", "Ann Bob Cy "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int i = 0; i < scoreEntries; i++) scoreTable[i] = makeRecord("", 29, 0, 0, 0);
        scoreTable[0] = makeRecord("", 1, 1996, 3, 5);
        // Copies the name with its NUL straight into the record, control characters included. In
        // the last case \r, \n and \x01 must each come out as one space, so that the name adds no
        // line of its own.
        memcpy(scoreTable[0].name, c.name.c_str(), c.name.size() + 1);
        scoreTable[1] = makeRecord("Zed", 2, 1996, 3, 6);
        scoreTable[2] = makeRecord("Max", 3, 1996, 3, 7);
        std::string names, nameInk, dateInk;
        whileOpen(showLowScores,
                  [&](HWND dialog) {
                      names = itemText(dialog, nameColumn);
                      nameInk = inkedLines(dialog, nameColumn);
                      dateInk = inkedLines(dialog, dateColumn);
                  },
                  {"key enter"});
        EXPECT_EQ(names, c.shown + "\rZed\rMax\r");
        // Three entries ink three lines. A name that wrapped would push Zed and Max down and ink a
        // fourth line, giving "####......" beside the dates' "###.......".
        EXPECT_EQ(dateInk, "###.......");
        EXPECT_EQ(nameInk, dateInk);
    }
}

TEST_F(OpenDialog, TheListOpenedFromTheMenuShowsWhatAnotherCopyStoredSince) {
    writeFile("KavroSco.dat", tableBytes({makeRecord("Ann", 5, 1996, 3, 5)}));
    loadScoreTable();
    // The table in memory still holds only Ann after this. Bob can reach the list only if opening
    // it reads the file again.
    writeFile("KavroSco.dat", tableBytes({makeRecord("Bob", 2, 1997, 4, 6), makeRecord("Ann", 5, 1996, 3, 5)}));
    std::string names;
    whileOpen(showLowScores, [&](HWND dialog) { names = itemText(dialog, nameColumn); }, {"key enter"});
    EXPECT_EQ(names, "Bob\rAnn\r");
}

TEST_F(OpenDialog, AnEmptyTableShowsNoTemplateText) {
    // With no entry to show, all three columns must be set to empty text, or the text from the
    // dialog template would stay visible.
    for (int i = 0; i < scoreEntries; i++) scoreTable[i] = makeRecord("", 29, 0, 0, 0);
    std::string texts;
    whileOpen(showLowScores,
              [&](HWND dialog) {
                  texts = itemText(dialog, nameColumn) + "|" + itemText(dialog, dateColumn) + "|" +
                          itemText(dialog, scoreColumn);
              },
              {"key escape"});
    EXPECT_EQ(texts, "||");
}

TEST_F(OpenDialog, ThePromptOffersTheLastNameSelectedInTheFocusedField) {
    strcpy(playerName, "Zed");
    std::string text;
    // 99 lies beyond any selection in "Zed", so a message that filled in nothing cannot pass for a
    // result.
    DWORD start = 99, end = 99;
    HWND focus = NULL, edit = NULL;
    char name[32];
    whileOpen([&] { askPlayerName(name); },
              [&](HWND dialog) {
                  text = itemText(dialog, nameEdit);
                  edit = GetDlgItem(dialog, nameEdit);
                  focus = GetFocus();
                  // EM_GETSEL writes the two ends of the selection through these pointers. 0 and 3
                  // mean that all of "Zed" is selected, which is why typing Bob replaces it.
                  SendMessageA(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
              },
              {"type Bob", "key enter"});
    EXPECT_EQ(text, "Zed");
    EXPECT_NE(edit, nullptr);
    EXPECT_EQ(focus, edit);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    EXPECT_STREQ(name, "Bob");
    EXPECT_STREQ(playerName, "Bob");
    // The first four bytes are the option, 1 from the fixture, and the name follows. The length 8
    // is given because the literal contains NULs that would otherwise end it.
    EXPECT_EQ(readFile("KavroPrf.dat").substr(0, 8), std::string("\1\0\0\0Bob\0", 8)); // saved at once
}

} // namespace
