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
using kavro::platform::runner::HeadlessRunner;
using kavro::platform::display::headlessForTests;

namespace {

class OpenDialog : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        HeadlessRunner& display = headlessForTests();
        appInstance = GetModuleHandleA(NULL);
        mainWindow = NULL;
        display_ = &display;
    }
    void TearDown() override
    {
        display_->setIdleHandler([] {
            ADD_FAILURE() << "a dialog waits for input that no test gives";
            std::abort();
            return false;
        });
        RecordsTest::TearDown();
    }
    // Runs `open`; once its dialog waits for input, `look` sees it and the keys are given.
    void whileOpen(const std::function<void()>& open, const std::function<void(HWND)>& look,
                   std::initializer_list<std::string> keys)
    {
        bool looked = false;
        display_->setIdleHandler([&] {
            if (looked)
                return false;
            looked = true;
            look(GetActiveWindow());
            for (const std::string& key : keys)
                display_->queueCommand(key);
            return true;
        });
        open();
        EXPECT_TRUE(looked);
    }

    HeadlessRunner* display_ = nullptr;
};

std::string itemText(HWND dialog, int id)
{
    char text[scoreColumnBytes];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

TEST_F(OpenDialog, TheListShowsItsThreeColumnsWithTheFocusOnOk)
{
    for (int i = 0; i < scoreEntries; i++)
        scoreTable[i] = makeRecord("", 29, 0, 0, 0);
    scoreTable[0] = makeRecord("Ann", -3, 1996, 3, 5);
    scoreTable[1] = makeRecord("", 12, 2024, 12, 31);
    std::string names, dates, scores;
    HWND focus = NULL, ok = NULL;
    whileOpen(showLowScores,
              [&](HWND dialog) {
                  names = itemText(dialog, nameColumn);
                  dates = itemText(dialog, dateColumn);
                  scores = itemText(dialog, scoreColumn);
                  focus = GetFocus();
                  ok = GetDlgItem(dialog, IDOK);
              },
              {"key enter"});
    EXPECT_EQ(names, "Ann\r\r");
    EXPECT_EQ(dates, "3/5/1996\r12/31/2024\r");
    EXPECT_EQ(scores, "-3\r12\r");
    EXPECT_NE(ok, nullptr);
    EXPECT_EQ(focus, ok);
}

TEST_F(OpenDialog, AnEmptyTableShowsNoTemplateText)
{
    for (int i = 0; i < scoreEntries; i++)
        scoreTable[i] = makeRecord("", 29, 0, 0, 0);
    std::string texts;
    whileOpen(showLowScores,
              [&](HWND dialog) {
                  texts = itemText(dialog, nameColumn) + "|" + itemText(dialog, dateColumn) + "|" +
                          itemText(dialog, scoreColumn);
              },
              {"key escape"});
    EXPECT_EQ(texts, "||");
}

TEST_F(OpenDialog, ThePromptOffersTheLastNameSelectedInTheFocusedField)
{
    strcpy(playerName, "Zed");
    std::string text;
    DWORD start = 99, end = 99;
    HWND focus = NULL, edit = NULL;
    char name[32];
    whileOpen([&] { askPlayerName(name); },
              [&](HWND dialog) {
                  text = itemText(dialog, nameEdit);
                  edit = GetDlgItem(dialog, nameEdit);
                  focus = GetFocus();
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
    EXPECT_EQ(readFile("KavroPrf.dat").substr(0, 8), std::string("\1\0\0\0Bob\0", 8)); // saved at once
}

} // namespace
