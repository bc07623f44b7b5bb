// The name prompt's field as a player edits it, through the headless runner: the field's own
// undo, word moves, the clipboard, the shortcut menu, double clicks and the length kept.
#include <algorithm>
#include <cstring>

#include "known_deals.h"
#include "pictures/stored_picture.h"
#include "records_fixture.h"

using namespace recordstest;

namespace {

// Only the start of a search: blockedByDrawsEpoch counts up from here to the first deal that the
// 24 draws leave blocked, so the runs may use a later epoch. The shuffle is seeded by the epoch
// alone, so the search ends at the same one each time.
const long long march5th1996 = 826033530;

std::string prefsBytes(const std::string& name) {
    std::string bytes(104, '\0');
    bytes[0] = 1;
    // Replacing as many bytes as are put in keeps the length at 104, which holds for names of up
    // to 100 bytes. "Second" fills bytes 4 to 9, and the zero already at byte 10 ends it.
    bytes.replace(4, name.size(), name);
    return bytes;
}

// Drives one whole game per call of enter, so a case inherits no field text or undo state from the
// case before it.
class NameField : public RecordsTest {
protected:
    struct Result {
        std::string name;      // as stored with the score
        std::string clipboard; // as the runner's state reports it once the prompt is closed
    };
    // Ends a game, so that the prompt opens offering `offered` selected, then gives `keys`.
    Result enter(const std::string& offered, const std::string& keys) {
        // One test calls enter many times; a score file left by the previous case must not be
        // there when this run stores its own.
        std::remove("KavroSco.dat");
        writeFile("KavroPrf.dat", prefsBytes(offered));
        // The 24 draws end the game because epoch_ was picked for a blocked deal. The first state
        // line is taken with the prompt open and the second after the keys, so `keys` must close
        // the prompt and hold no state line itself.
        ScriptRun r = runScript(drawAll() + "state\n" + keys + "state\n", epoch_, dir());
        EXPECT_EQ(r.status, 0) << r.errors;
        // Both states are indexed below. GoogleTest's ASSERT macros need a function returning
        // void, so the failure is added by hand and an empty result returned.
        if (r.states.size() != 2) {
            ADD_FAILURE() << r.output << r.errors;
            return {};
        }
        EXPECT_EQ(r.states[0].active, "Low Score!!!");
        EXPECT_EQ(r.states[1].active, "Low Scores") << "the keys closed the prompt";
        std::string scores = readFile("KavroSco.dat");
        // Going through c_str() cuts the file's bytes at the first zero, which leaves the name at
        // its front; a zero as first byte gives the empty name.
        return {std::string(scores.c_str()), r.states[1].clipboard};
    }
    // GoogleTest builds a new fixture for each test, so the search runs once per test and the
    // calls of enter within it share the result.
    const long long epoch_ = blockedByDrawsEpoch(march5th1996);
};

// Client points of the prompt: inside the field, and over the second word of "Second Two".
const char* const rightClick = "click 60 62 right\n";
// Two of these in a row make the double click. The second word is there only after the case has
// typed it behind the offered "Second".
const char* const overTwo = "click 65 62\n";

TEST_F(NameField, TheTwoExamplesHoldExactly) {
    EXPECT_EQ(enter("", "type Ann\nkey ctrl+z\nkey enter\n").name, "");
    // The first space after `type` ends the command and the second is typed, giving "Second Two".
    // Ctrl+Left then stops before "Two", where the X goes in.
    EXPECT_EQ(enter("Second", "key end\ntype  Two\nkey ctrl+left\ntype X\nkey enter\n").name, "Second XTwo");
}

TEST_F(NameField, UndoWordMovesAndTheLengthKept) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    struct Case {
        const char* label;
        const char* offered;
        std::string keys;
        std::string name;
    };
    // The offered name starts out selected, so typing Bob replaces Zed. In the last case the field
    // stops at 31 characters and Backspace leaves 30; had it taken all forty, Backspace would have
    // removed the fortieth and the stored name would be longer than 30.
    const Case cases[] = {
        {"a second Ctrl+Z redoes", "Zed", "type Bob\nkey ctrl+z\nkey ctrl+z\nkey enter\n", "Bob"},
        {"Alt+Backspace undoes too", "Zed", "type Bob\nkey alt+backspace\nkey enter\n", "Zed"},
        {"an undo brings back the deleted selection", "Zed", "key delete\nkey ctrl+z\nkey enter\n", "Zed"},
        {"Ctrl+Right goes past the spaces to the next word", "Ann Lee", "key home\nkey ctrl+right\ntype X\nkey enter\n",
         "Ann XLee"},
        {"Shift extends the word moves", "Ann Lee", "key end\nkey ctrl+shift+left\ntype Bo\nkey enter\n", "Ann Bo"},
        {"the field holds no more than is kept", "", "type " + forty + "\nkey backspace\nkey enter\n",
         forty.substr(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(enter(c.offered, c.keys).name, c.name);
    }
}

// Each undo selects the text it put back, and so does the second (the redo): what is
// typed next replaces exactly that.
TEST_F(NameField, UndoSelectsWhatItPutsBack) {
    EXPECT_EQ(
        enter("", "type Ann Bo Cy\nkey ctrl+left\nkey ctrl+left\nkey ctrl+z\nkey ctrl+z\ntype X\nkey enter\n").name,
        "X");
    // Only the Delete is undone, not the 2 typed earlier: "econd2" becomes "Second2" with just the
    // S selected, though Shift+End had selected the whole text. Backspace removes that S, and Zed
    // goes in at the front.
    EXPECT_EQ(enter("Second", "key end\ntype 2\nkey home\nkey delete\nkey shift+end\nkey ctrl+z\nkey "
                              "backspace\ntype Zed\nkey enter\n")
                  .name,
              "Zedecond2");

    struct Case {
        const char* label;
        std::string keys;
        std::string name;
    };
    // Most cases move the caret away before undoing, so the X shows where the undo itself put the
    // selection. Three Backspaces count as one step: "ond" comes back selected and X makes "SecX".
    // Undoing typed text puts nothing back and leaves the caret where the text was. With "nd"
    // replaced by Ann, the undo selects "nd" and the redo selects "Ann", so both end as "SecoX".
    const Case cases[] = {
        {"undo of typing", "key end\ntype  Jr\nkey home\nkey ctrl+z\ntype X\nkey enter\n", "SecondX"},
        {"redo of typing", "key end\ntype Jr\nkey home\nkey ctrl+z\nkey ctrl+z\ntype X\nkey enter\n", "SecondX"},
        {"undo of Backspaces",
         "key end\nkey backspace\nkey backspace\nkey backspace\nkey home\nkey ctrl+z\ntype X\nkey enter\n", "SecX"},
        {"undo of a Delete", "key home\nkey delete\nkey end\nkey ctrl+z\ntype X\nkey enter\n", "Xecond"},
        {"undo of a paste", "clipboard Bob\nkey end\nkey ctrl+v\nkey home\nkey ctrl+z\ntype X\nkey enter\n", "SecondX"},
        {"redo of a paste", "clipboard Bob\nkey end\nkey ctrl+v\nkey home\nkey ctrl+z\nkey ctrl+z\ntype X\nkey enter\n",
         "SecondX"},
        {"undo of a cut",
         "key home\nkey shift+right\nkey shift+right\nkey shift+right\nkey ctrl+x\nkey end\nkey ctrl+z\ntype "
         "X\nkey enter\n",
         "Xond"},
        {"undo after a selection was replaced",
         "key end\nkey shift+left\nkey shift+left\ntype Ann\nkey home\nkey ctrl+z\ntype X\nkey enter\n", "SecoX"},
        {"redo after a selection was replaced",
         "key end\nkey shift+left\nkey shift+left\ntype Ann\nkey home\nkey ctrl+z\nkey ctrl+z\ntype X\nkey "
         "enter\n",
         "SecoX"},
        {"Alt+Backspace twice", "key end\ntype Jr\nkey home\nkey alt+backspace\nkey alt+backspace\ntype X\nkey enter\n",
         "SecondX"},
        {"the menu's Undo",
         "key end\nkey backspace\nkey backspace\n" + std::string(rightClick) + "key u\ntype X\nkey enter\n", "SecoX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(enter("Second", c.keys).name, c.name);
    }
}

TEST_F(NameField, TheClipboardKeysAndTheShortcutMenu) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    struct Case {
        const char* label;
        std::string keys;
        std::string name;
        std::string clipboard;
    };
    // "Second" starts out selected, so copy and cut take all of it unless a case moves the caret
    // first. A grey item leaves the menu open, hence the Escape before the Enter meant for the
    // prompt. The oversized paste stores 31 characters but leaves all forty on the clipboard.
    const Case cases[] = {
        {"Ctrl+C copies", "key ctrl+c\nkey enter\n", "Second", "Second"},
        {"Ctrl+Insert copies", "key ctrl+insert\nkey enter\n", "Second", "Second"},
        {"Ctrl+X cuts", "key ctrl+x\nkey enter\n", "", "Second"},
        {"Shift+Delete cuts", "key shift+delete\nkey enter\n", "", "Second"},
        {"Ctrl+V pastes over the selection", "clipboard Bob Lee\nkey ctrl+v\nkey enter\n", "Bob Lee", "Bob Lee"},
        {"Shift+Insert pastes at the caret", "clipboard Jr\nkey end\nkey shift+insert\nkey enter\n", "SecondJr", "Jr"},
        {"a paste stops at the field's limit", "clipboard " + forty + "\nkey ctrl+v\nkey enter\n", forty.substr(0, 31),
         forty},
        {"the menu's Cut", std::string(rightClick) + "key t\nkey enter\n", "", "Second"},
        {"the menu's Paste", "clipboard Bob\n" + std::string(rightClick) + "key p\nkey enter\n", "Bob", "Bob"},
        {"Paste is grey with nothing to paste", std::string(rightClick) + "key p\nkey escape\nkey enter\n", "Second",
         ""},
        {"Cut is grey with nothing selected", "key end\n" + std::string(rightClick) + "key t\nkey escape\nkey enter\n",
         "Second", ""},
        {"Select All, then Delete",
         "key end\n" + std::string(rightClick) + "key a\n" + rightClick + "key d\nkey enter\n", "", ""},
        {"the menu's Undo", "type Bob\n" + std::string(rightClick) + "key u\nkey enter\n", "Second", ""},
        {"a click elsewhere closes the menu", std::string(rightClick) + "click 5 5\nkey enter\n", "Second", ""},
        {"Shift+F10 opens the menu from the keyboard", "key shift+f10\nkey c\nkey enter\n", "Second", "Second"},
        {"a double click selects the word under the pointer",
         "key end\ntype  Two\n" + std::string(overTwo) + overTwo + "key ctrl+c\ntype Z\nkey enter\n", "Second Z",
         "Two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Result r = enter("Second", c.keys);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.clipboard, c.clipboard);
    }
}

// The box of the pixels that differ between two pictures of one size (empty when none do).
struct Box {
    // Right and bottom are exclusive: a single changed pixel at x 5 gives left 5, right 6 and
    // width 1.
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
};
Box changedBox(const storedpicture::Picture& a, const storedpicture::Picture& b) {
    // Starts inside out, so the first differing pixel sets all four edges through min and max. If
    // none differs the width stays negative, which the caller's check for more than 0 catches.
    Box box{a.width, a.height, 0, 0};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // Three bytes a pixel, rows without padding: in a picture 10 wide, pixel (2, 1) starts
            // at byte 36. The same index serves both pictures, so their sizes must agree.
            size_t at = (size_t(y) * a.width + x) * 3;
            if (a.rgb[at] == b.rgb[at] && a.rgb[at + 1] == b.rgb[at + 1] && a.rgb[at + 2] == b.rgb[at + 2]) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    return box;
}

TEST_F(NameField, TheShortcutMenuOpensAtTheClickReachingPastThePrompt) {
    // Near the field's right end: the menu is wider than what is left of the small dialog.
    std::remove("KavroSco.dat");
    writeFile("KavroPrf.dat", prefsBytes("Second"));
    std::string shots;
    for (const char* when : {"open", "closed"}) {
        for (const char* kind : {"shot", "shot-window", "shot-screen"})
            shots += std::string(kind) + " " + dir() + "/" + when + "-" + kind + ".png\n";
        // Escape closes just the menu between the two rounds of shots, so the prompt stays up and
        // the pictures of one kind differ by the menu.
        if (std::string(when) == "open") shots += "key escape\n";
    }
    ScriptRun r = runScript(drawAll() + "click 180 62 right\n" + shots + "key enter\n", epoch_, dir());
    ASSERT_EQ(r.status, 0) << r.errors;
    // Filled in the order of the kinds below: 0 the client area, 1 the dialog with its frame, 2
    // the screen.
    Box boxes[3];
    int i = 0;
    for (const char* kind : {"shot", "shot-window", "shot-screen"}) {
        storedpicture::Picture open, closed;
        ASSERT_TRUE(storedpicture::readPng(dir() + "/open-" + kind + ".png", open)) << kind;
        ASSERT_TRUE(storedpicture::readPng(dir() + "/closed-" + kind + ".png", closed)) << kind;
        ASSERT_EQ(open.width, closed.width);
        boxes[i] = changedBox(open, closed);
        ASSERT_GT(boxes[i].width(), 0) << kind << ": the menu shows";
        if (i == 1) {
            EXPECT_EQ(boxes[i].right, open.width) << "in the dialog's picture it is cut at the dialog's right edge";
            EXPECT_EQ(boxes[i].bottom, open.height) << "and at its bottom edge";
        }
        ++i;
    }
    // Its corner at the click in the client area, below the caption, not pushed up over it.
    EXPECT_EQ(boxes[0].left, 180);
    // The client picture shares its origin with the click's coordinates, so the two compare
    // directly.
    EXPECT_EQ(boxes[0].top, 62);
    // The screen shows all of it, reaching past the dialog's edges.
    EXPECT_GT(boxes[2].width(), boxes[1].width());
    // Each box is in its own picture's coordinates, so sizes are compared here rather than edges.
    EXPECT_GT(boxes[2].bottom - boxes[2].top, boxes[1].bottom - boxes[1].top);
}

} // namespace
