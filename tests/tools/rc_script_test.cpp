// The real resource script through the compiler: every resource with the ids, texts,
// styles, positions and sizes the game relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/windows_api.h"
#include "rc_test_support.h"
#include "resources/resource_ids.h"

namespace kavro::rc {
namespace {

using testing::realScript;
using testing::symbolOptions;

// Compiles the real resource script once for all tests of the suite and compares the parsed result
// with tables written out by hand. The single CompileResult lives behind a static pointer, made
// before the first test and freed after the last. SetUp runs before each test and stops it when
// the compile failed, so the test bodies can rely on a finished script. The tests only read the
// shared result, through script() and dialog(), and so do not depend on the order they run in.
class RealScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CompileOptions options = symbolOptions();
        options.readPictures = false; // names only; the pictures are checked where they are embedded
        // SetUpTestSuite is static and has no fixture object to store into, hence the static
        // pointer.
        result_ = new CompileResult(compileScript(realScript(), options));
    }
    static void TearDownTestSuite() {
        delete result_;
        // Clearing the pointer leaves no dangling address behind if the suite is run again in the
        // same process.
        result_ = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, so the error text of the compile
    // appears instead of many follow-up failures.
    void SetUp() override { ASSERT_TRUE(result_->ok) << result_->error; }
    const Script& script() const { return result_->script; }

    // Returns the first dialog with this id, or null when there is none, so callers must check.
    // The pointer leads into the shared result and lasts until the suite is torn down.
    const Dialog* dialog(uint16_t id) const {
        for (const Dialog& d : script().dialogs)
            if (d.id == id) return &d;
        return nullptr;
    }

    static CompileResult* result_;
};
CompileResult* RealScript::result_ = nullptr;

// The bits shared by every expected control; the control tables leave them out and the comparison
// adds them back.
constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;
// DS_SETFONT is part of it because each of these templates names a font.
constexpr uint32_t kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

// Items are compared by index, so their order in the script counts as well as their content.
TEST_F(RealScript, MainMenuHasTheFourPopupsWithTheirItems) {
    ASSERT_EQ(script().menus.size(), 1u);
    const Menu& menu = script().menus[0];
    EXPECT_EQ(menu.id, IDR_MAINMENU);

    struct Item {
        const char* text; // null: separator
        // Zero for a separator, which sends no command.
        uint16_t id;
        uint32_t flags;
    };
    struct Popup {
        const char* title;
        std::vector<Item> items;
    };
    // The part of a text after the tab is only the label shown at the right of the menu. The key
    // itself works through the accelerator table, which has to be kept in step with it.
    const std::vector<Popup> expected = {
        {"&Game",
         {{"&New Deal\tCtrl+N", IDM_NEWDEAL, 0},
          {"&Redeal\tCtrl+R", IDM_REDEAL, 0},
          {nullptr, 0, MF_SEPARATOR},
          {"E&xit\tCtrl+X", IDM_EXIT, 0}}},
        {"&Edit", {{"&Undo\tCtrl+Z", IDM_UNDO, MF_GRAYED}}},
        {"&Option",
         {{"&Show Playable Cards\tCtrl+S", IDM_SHOWPLAYABLE, MF_CHECKED}, {"Low Scores...", IDM_LOWSCORES, 0}}},
        {"&Help", {{"How to Play...", IDM_HOWTOPLAY, 0}, {nullptr, 0, MF_SEPARATOR}, {"About Kavro...", IDM_ABOUT, 0}}},
    };
    ASSERT_EQ(menu.items.size(), expected.size());
    for (size_t p = 0; p < expected.size(); ++p) {
        const MenuItem& popup = menu.items[p];
        SCOPED_TRACE(expected[p].title);
        EXPECT_EQ(popup.text, expected[p].title);
        EXPECT_EQ(popup.flags, uint32_t(MF_POPUP));
        // A popup opens its items and has no command of its own.
        EXPECT_EQ(popup.id, 0);
        // The loop below indexes both lists with one counter, so differing lengths must end the
        // test here.
        ASSERT_EQ(popup.items.size(), expected[p].items.size());
        for (size_t i = 0; i < popup.items.size(); ++i) {
            const Item& want = expected[p].items[i];
            const MenuItem& got = popup.items[i];
            SCOPED_TRACE(i);
            // A separator has no text at all, which is not the same as an empty text.
            if (want.text) EXPECT_EQ(got.text, want.text);
            else EXPECT_FALSE(got.text.has_value());
            EXPECT_EQ(got.id, want.id);
            EXPECT_EQ(got.flags, want.flags);
            EXPECT_TRUE(got.items.empty());
        }
    }
}

// Four entries are virtual keys with Ctrl. Undo is matched as a typed character instead, so it
// carries neither FVIRTKEY nor FCONTROL: Z is 90, and less 64 that gives 26.
TEST_F(RealScript, AcceleratorsAreTheFiveKeysWithoutInversion) {
    ASSERT_EQ(script().accelerators.size(), 1u);
    const AcceleratorTable& table = script().accelerators[0];
    EXPECT_EQ(table.id, IDR_ACCELERATORS);
    const std::vector<Accelerator> expected = {
        {FVIRTKEY | FCONTROL | FNOINVERT, 'N', IDM_NEWDEAL},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'R', IDM_REDEAL},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'S', IDM_SHOWPLAYABLE},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'X', IDM_EXIT},
        {FNOINVERT, 26, IDM_UNDO}, // the character Ctrl+Z types
    };
    ASSERT_EQ(table.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.entries[i].flags, expected[i].flags);
        EXPECT_EQ(table.entries[i].key, expected[i].key);
        EXPECT_EQ(table.entries[i].cmd, expected[i].cmd);
    }
}

// One row of a dialog's control table. Either text is set and textId is -1, or text is null and
// textId is the number of the bitmap to show.
struct ExpectedControl {
    const char* className;
    const char* text; // null with a picture number
    int32_t textId;
    int32_t id;
    uint32_t style; // besides WS_CHILD | WS_VISIBLE
    int16_t x, y, cx, cy;
};

// Holds only what differs between the dialogs; style, font and position are the same for all of
// them and are checked directly in the test.
struct ExpectedDialog {
    uint16_t id;
    const char* caption;
    int16_t cx, cy;
    std::vector<ExpectedControl> controls;
};

// The text is compared exactly, including the two spaces between the sentences, so a change of
// wording in the script has to be made here too.
const char* const kRules1 =
    "To play, turn over cards for the deck.  Play cards off the pyramid that are either one higher or one lower in "
    "value than the card you turned over, but only if no other pyramid card is on top of the card you want to play.";
const char* const kRules2 =
    "Continue to play until either you run out of cards in the deck or the pyramid has been cleared.";

// Built on the first call and then shared by reference. The rows follow the order of the script
// because controls are compared by index; that order is also the tab order Windows uses. Positions
// and sizes are dialog units, not pixels. The id -1 is shared by several static controls, so it
// does not identify one of them.
const std::vector<ExpectedDialog>& expectedDialogs() {
    static const std::vector<ExpectedDialog> dialogs = {
        {IDD_NAME,
         "Low Score!!!",
         148,
         78,
         {
             {"BUTTON", "OK", -1, 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 49, 57, 50, 14},
             {"STATIC", "Your Score is on of the ten best!", -1, -1, SS_LEFT, 7, 7, 102, 8},
             {"STATIC", "Enter your name:", -1, -1, SS_LEFT, 7, 18, 54, 8},
             {"EDIT", "", -1, IDC_NAME_EDIT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 32, 134, 14},
         }},
        {IDD_LOWSCORES,
         "Low Scores",
         253,
         126,
         {
             {"BUTTON", "OK", -1, 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 195, 110, 50, 14},
             {"BUTTON", "Clear Low Scores", -1, IDC_CLEAR_SCORES, BS_PUSHBUTTON | WS_TABSTOP, 5, 110, 76, 14},
             {"STATIC", "", -1, IDC_NAME_COLUMN, SS_LEFTNOWORDWRAP | WS_GROUP, 5, 20, 89, 80},
             {"STATIC", "Static", -1, IDC_SCORE_COLUMN, SS_LEFT | WS_GROUP, 200, 20, 41, 80},
             {"STATIC", "Static", -1, IDC_DATE_COLUMN, SS_LEFT | WS_GROUP, 115, 20, 56, 80},
             {"STATIC", "Name", -1, -1, SS_LEFT | WS_GROUP, 5, 5, 20, 8},
             {"STATIC", "Date", -1, -1, SS_LEFT | WS_GROUP, 115, 5, 16, 8},
             {"STATIC", "Score", -1, -1, SS_LEFT | WS_GROUP, 195, 5, 20, 8},
         }},
        {IDD_ABOUT,
         "About Kavro",
         353,
         191,
         {
             {"BUTTON", "OK", -1, 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 170, 50, 14},
             {"BUTTON", "Help", -1, IDC_ABOUT_HELP, BS_PUSHBUTTON | WS_TABSTOP, 255, 170, 90, 14},
             {"STATIC", nullptr, IDB_BANNER, -1, SS_BITMAP, 12, 0, 337, 60},
             {"STATIC", nullptr, IDB_TITLE, -1, SS_BITMAP, 111, 64, 139, 58},
             {"STATIC", "Presents", -1, -1, SS_LEFT | WS_GROUP, 110, 62, 28, 8},
             {"STATIC", "Version 1.0", -1, -1, SS_LEFT | WS_GROUP, 214, 113, 36, 8},
         }},
        {IDD_HOWTOPLAY,
         "How to Play Kavro",
         353,
         191,
         {
             {"BUTTON", "OK", -1, 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 170, 50, 14},
             {"BUTTON", "About Kavro", -1, IDC_HOWTOPLAY_ABOUT, BS_PUSHBUTTON | WS_TABSTOP, 255, 170, 90, 14},
             {"STATIC", nullptr, IDB_BANNER, -1, SS_BITMAP, 12, 0, 337, 60},
             {"STATIC", nullptr, IDB_TITLE, -1, SS_BITMAP, 111, 64, 139, 58},
             {"STATIC", kRules1, -1, -1, SS_LEFT | WS_GROUP, 5, 135, 340, 17},
             {"STATIC", kRules2, -1, -1, SS_LEFT | WS_GROUP, 5, 152, 345, 13},
             {"STATIC", "Presents", -1, -1, SS_LEFT | WS_GROUP, 110, 62, 28, 8},
             {"STATIC", "Version 1.0", -1, -1, SS_LEFT | WS_GROUP, 214, 113, 36, 8},
         }},
    };
    return dialogs;
}

TEST_F(RealScript, DialogTemplatesMatchTheirControlTables) {
    // Dialogs are looked up by id, so their order is free; only this count reveals a dialog that
    // the table does not list.
    EXPECT_EQ(script().dialogs.size(), expectedDialogs().size());
    for (const ExpectedDialog& want : expectedDialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(want.id));
        const Dialog* d = dialog(want.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->style, kDialogStyle);
        EXPECT_EQ(d->exStyle, 0u);
        EXPECT_EQ(d->caption, want.caption);
        EXPECT_EQ(d->fontName, "MS Sans Serif");
        EXPECT_EQ(d->pointSize, 8);
        EXPECT_EQ(d->x, 0);
        EXPECT_EQ(d->y, 0);
        EXPECT_EQ(d->cx, want.cx);
        EXPECT_EQ(d->cy, want.cy);
        // Needed before the loop, which reads both lists at the same index.
        ASSERT_EQ(d->controls.size(), want.controls.size());
        for (size_t i = 0; i < want.controls.size(); ++i) {
            const ExpectedControl& w = want.controls[i];
            const Control& c = d->controls[i];
            SCOPED_TRACE("control " + std::to_string(i));
            EXPECT_EQ(c.className, w.className);
            if (w.text) EXPECT_EQ(c.text, w.text);
            else EXPECT_FALSE(c.text.has_value());
            EXPECT_EQ(c.textId, w.textId);
            EXPECT_EQ(c.id, w.id);
            // An OK button, for example, must come to 0x50010001: child 0x40000000, visible
            // 0x10000000, tab stop 0x00010000 and default push button 1.
            EXPECT_EQ(c.style, kChildVisible | w.style) << std::hex << c.style;
            EXPECT_EQ(c.exStyle, 0u);
            EXPECT_EQ(c.x, w.x);
            EXPECT_EQ(c.y, w.y);
            EXPECT_EQ(c.cx, w.cx);
            EXPECT_EQ(c.cy, w.cy);
        }
    }
}

// Pictures are not read in this suite, so only ids and file names are compared. The vectors are
// compared whole, so a missing, extra or reordered bitmap fails as well.
TEST_F(RealScript, PicturesAreTheCardsTheBackTheTwoTitlesAndTheIcon) {
    std::vector<std::pair<uint16_t, std::string>> expected;
    // Face ids run without a gap: card 0 has IDB_FIRST_FACE and card_0.bmp, card 51 has
    // IDB_FIRST_FACE + 51 and card_51.bmp.
    for (int card = 0; card < 52; ++card)
        expected.emplace_back(IDB_FIRST_FACE + card, "card_" + std::to_string(card) + ".bmp");
    expected.emplace_back(IDB_CARD_BACK, "card_back.bmp");
    expected.emplace_back(IDB_TITLE, "title.bmp");
    expected.emplace_back(IDB_BANNER, "banner.bmp");
    std::vector<std::pair<uint16_t, std::string>> got;
    for (const Picture& p : script().bitmaps) got.emplace_back(p.id, p.fileName);
    EXPECT_EQ(got, expected);
    ASSERT_EQ(script().icons.size(), 1u);
    EXPECT_EQ(script().icons[0].id, IDI_KAVRO);
    EXPECT_EQ(script().icons[0].fileName, "kavro.ico");
}

// 1033 is 0x0409: primary language 9, English, with sublanguage 1, US, shifted left by ten bits,
// so 1024 + 9.
TEST_F(RealScript, EveryResourceIsInUsEnglish) {
    std::vector<uint16_t> languages;
    for (const Menu& m : script().menus) languages.push_back(m.language);
    for (const AcceleratorTable& a : script().accelerators) languages.push_back(a.language);
    for (const Dialog& d : script().dialogs) languages.push_back(d.language);
    for (const Picture& p : script().bitmaps) languages.push_back(p.language);
    for (const Picture& p : script().icons) languages.push_back(p.language);
    // One menu, one accelerator table, four dialogs, 55 bitmaps and one icon make 62. Without this
    // count the loop below would also pass on empty lists.
    EXPECT_EQ(languages.size(), 1u + 1u + 4u + 55u + 1u);
    for (uint16_t l : languages) EXPECT_EQ(l, 1033);
}

} // namespace
} // namespace kavro::rc
