// The editing rules of the single-line field, apart from any window.
#include <gtest/gtest.h>

#include <functional>

#include "controls/edit_model.h"

using kavro::platform::controls::EditModel;
using kavro::platform::controls::scrollForCaret;
using Motion = EditModel::Motion;

namespace {

// The text goes in through setText, which leaves the caret at 0 and nothing to undo. A test that
// wants to work at the end of the text must first move there with Motion::End.
EditModel withText(const char* text) {
    EditModel m;
    m.setText(text);
    return m;
}

TEST(EditModel, TypingStopsAtTheLimitButSetTextDoesNot) {
    EditModel m;
    m.setLimit(5);
    // Eight characters are offered against a limit of five, so f, g and h are refused. The loop
    // drops the results, which is why one more character is typed below just to check the false
    // return.
    for (char c : std::string("abcdefgh")) m.typeCharacter(c);
    EXPECT_EQ(m.text(), "abcde");
    EXPECT_EQ(m.caret(), 5u);
    EXPECT_FALSE(m.typeCharacter('z'));

    // The limit of 5 is still set here, yet all 18 characters are kept. The caret also returns to
    // 0 from the 5 where typing had left it.
    m.setText("a much longer text");
    EXPECT_EQ(m.text(), "a much longer text");
    EXPECT_EQ(m.caret(), 0u);
    // Over the limit, typing over a selection is refused whole: nothing is lost.
    m.select(0, 6);
    // Taking out the six selected characters would leave 12, still over 5, so there would be no
    // room for the X. The check has to come before the deletion, or the selection would be gone
    // with nothing put in its place.
    EXPECT_FALSE(m.typeCharacter('X'));
    EXPECT_EQ(m.text(), "a much longer text");
    // At the limit, a selected character can still be typed over.
    m.setText("abcde");
    m.select(4, 5);
    // Four characters remain once the selected one is taken out, so the new one brings the text
    // back to exactly 5.
    EXPECT_TRUE(m.typeCharacter('Z'));
    EXPECT_EQ(m.text(), "abcdZ");
}

TEST(EditModel, SelectAllThenTypingReplacesEverything) {
    EditModel m = withText("Previous Name");
    // An end of -1 stands for the end of the text, here position 13.
    m.select(0, -1);
    EXPECT_EQ(m.selectionStart(), 0u);
    EXPECT_EQ(m.selectionEnd(), 13u);
    EXPECT_EQ(m.caret(), 13u); // the caret at the end of the selection
    m.typeCharacter('J');
    // The second letter shows that the first one left no selection behind: if J were still
    // selected, the o would replace it and the text would be "o".
    m.typeCharacter('o');
    EXPECT_EQ(m.text(), "Jo");
    EXPECT_FALSE(m.hasSelection());
}

TEST(EditModel, SelectionRangesFollowTheMessageRules) {
    struct Case {
        long start, end;
        size_t anchor, caret;
    } cases[] = {
        {0, -1, 0, 5},                // all
        {2, 4, 2, 4},   {4, 1, 4, 1}, // backwards: the caret at the second value
        {3, 99, 3, 5},                // clamped
        {99, 99, 5, 5},
    };
    // Anchor and caret are checked separately because the ordered selection bounds would not tell
    // (4, 1) from (1, 4). With (99, 99) both values are clamped to 5, which gives an empty
    // selection at the end.
    for (const Case& c : cases) {
        EditModel m = withText("hello");
        m.select(c.start, c.end);
        EXPECT_EQ(m.anchor(), c.anchor) << c.start << "," << c.end;
        EXPECT_EQ(m.caret(), c.caret) << c.start << "," << c.end;
    }
    EditModel m = withText("hello");
    m.select(1, 3);
    m.select(-1, 0); // a negative start drops the selection, the caret stays
    EXPECT_FALSE(m.hasSelection());
    EXPECT_EQ(m.caret(), 3u);
}

TEST(EditModel, ArrowsMoveAndShiftExtends) {
    EditModel m = withText("abcdef");
    // A fresh model has its caret at 0, so it is moved to 6 first. The two Shift moves then leave
    // the anchor at 6 and bring the caret to 4.
    m.move(Motion::End, false);
    m.move(Motion::Left, true);
    m.move(Motion::Left, true);
    EXPECT_EQ(m.selectionStart(), 4u);
    EXPECT_EQ(m.selectionEnd(), 6u);
    // The anchor is still 6, so the selection grows to the whole text. Its start and end come out
    // in order although the caret is now at the lower one.
    m.move(Motion::Home, true);
    EXPECT_EQ(m.selectionStart(), 0u);
    EXPECT_EQ(m.selectionEnd(), 6u);
    // Without Shift an arrow collapses the selection to its side.
    m.move(Motion::Right, false);
    EXPECT_FALSE(m.hasSelection());
    EXPECT_EQ(m.caret(), 6u);
    m.select(1, 4);
    // The caret stands at 4 with the anchor at 1. A plain Left goes to the selection's left side,
    // 1, and not to 3, one step from the caret.
    m.move(Motion::Left, false);
    EXPECT_EQ(m.caret(), 1u);
    m.move(Motion::Left, false);
    m.move(Motion::Left, false); // stays at the start
    EXPECT_EQ(m.caret(), 0u);
}

TEST(EditModel, BackspaceAndDeleteRemoveACharacterOrTheSelection) {
    EditModel m = withText("abcdef");
    m.placeCaret(3, false);
    // Backspace takes the c before the caret and moves the caret to 2. The delete that follows
    // takes the d now after it and leaves the caret where it is.
    EXPECT_TRUE(m.backspace());
    EXPECT_EQ(m.text(), "abdef");
    EXPECT_TRUE(m.deleteForward());
    EXPECT_EQ(m.text(), "abef");
    EXPECT_EQ(m.caret(), 2u);
    m.select(1, 3);
    // With a selection, just "be" goes. The f after it stays, so a delete does not also take the
    // next character.
    EXPECT_TRUE(m.deleteForward());
    EXPECT_EQ(m.text(), "af");
    m.placeCaret(0, false);
    EXPECT_FALSE(m.backspace());
    m.move(Motion::End, false);
    EXPECT_FALSE(m.deleteForward());
    EXPECT_EQ(m.text(), "af");
}

TEST(EditModel, OnlyPrintableCharactersAreTyped) {
    EditModel m;
    // These are control codes, including Tab, Return and Escape, and 0x7F. A refused character
    // reports false, so a caller can tell that the text is unchanged.
    for (int c : {0x01, 0x09, 0x0D, 0x1A, 0x1B, 0x7F}) EXPECT_FALSE(m.typeCharacter(static_cast<char>(c))) << c;
    // Where char is signed this value is negative, so a plain "less than a space" test would
    // wrongly refuse it along with the control codes.
    EXPECT_TRUE(m.typeCharacter(static_cast<char>(0xE9))); // an 8-bit letter
    EXPECT_TRUE(m.typeCharacter(' '));
    EXPECT_EQ(m.text(), "\xE9 ");
}

TEST(EditModel, ReplaceSelectionInsertsWhatTheLimitAllows) {
    EditModel m = withText("abc");
    m.setLimit(6);
    m.placeCaret(1, false);
    // Three characters are present and six allowed, so "123" goes in and the rest is dropped. The
    // result is still true because something was inserted, and the caret lands at 1 + 3 = 4.
    EXPECT_TRUE(m.replaceSelection("123456"));
    EXPECT_EQ(m.text(), "a123bc");
    EXPECT_EQ(m.caret(), 4u);
    EXPECT_FALSE(m.replaceSelection("x")); // full, nothing selected
}

// The characters go in one at a time, so whether a run counts as a single edit is decided by the
// model and not by this helper.
void type(EditModel& m, const std::string& text) {
    for (char c : text) m.typeCharacter(c);
}

// Each undo selects what it put back, and the second one (the redo) selects what it puts
// back too, so typing after either replaces exactly that.
TEST(EditModel, UndoAndRedoSelectWhatTheyPutBack) {
    struct Case {
        const char* label;
        const char* start;
        std::function<void(EditModel&)> edits;
        const char* undone;
        const char* undoneSelected;
        const char* redone;
        const char* redoneSelected;
    };
    const Case cases[] = {
        {"a run of typing, the caret moved since", "",
         [](EditModel& m) {
             // The caret has moved back to 7 by the time of the undo, which must still remove all
             // nine characters: the place comes from the recorded edit, not from the caret.
             type(m, "Ann Bo Cy");
             m.move(Motion::WordLeft, false);
         },
         "", "", "Ann Bo Cy", "Ann Bo Cy"},
        {"typing over a selection", "Ann Bo Cy",
         [](EditModel& m) {
             // The first letter typed removes "Bo" and the others join the same edit, so a single
             // undo brings "Bo" back and takes all of "Zed" away.
             m.select(4, 6);
             type(m, "Zed");
         },
         "Ann Bo Cy", "Bo", "Ann Zed Cy", "Zed"},
        {"a run of Backspace", "abcdef",
         [](EditModel& m) {
             // Backspace removes d and then c, so what it takes must be put in front of what was
             // already taken. Otherwise the undo would bring back "dc".
             m.placeCaret(4, false);
             m.backspace();
             m.backspace();
         },
         "abcdef", "cd", "abef", ""},
        {"a run of Delete", "abcdef",
         [](EditModel& m) {
             // Here the caret stays at 1 and b goes before c, so the removed characters are
             // collected in the opposite way, added at the end.
             m.placeCaret(1, false);
             m.deleteForward();
             m.deleteForward();
         },
         "abcdef", "bc", "adef", ""},
        {"a delete after typing is an edit of its own", "Second",
         [](EditModel& m) {
             // The undo brings back the S but leaves the typed 2 in place, since the deletion
             // replaced the typing as the edit to undo.
             m.move(Motion::End, false);
             type(m, "2");
             m.move(Motion::Home, false);
             m.deleteForward();
         },
         "Second2", "S", "econd2", ""},
        {"typing where a deletion was joins it", "abc",
         [](EditModel& m) {
             // The edit becomes "c" replaced by "xy" at position 2, so one undo restores the c and
             // removes both letters.
             m.move(Motion::End, false);
             m.backspace();
             type(m, "xy");
         },
         "abc", "c", "abxy", "xy"},
        {"typing before what was typed joins it", "",
         [](EditModel& m) {
             // The a goes in at 0, the front edge of the typed run, and so extends that run
             // instead of starting another.
             type(m, "bc");
             m.move(Motion::Home, false);
             type(m, "a");
         },
         "", "", "abc", "abc"},
        {"typing elsewhere starts a new edit", "",
         [](EditModel& m) {
             // The b goes in at 1, inside the typed run and at neither edge of it, so it is
             // recorded apart and the undo leaves "ac".
             type(m, "ac");
             m.move(Motion::Left, false);
             type(m, "b");
         },
         "ac", "", "abc", "b"},
        {"a paste over a selection", "one two",
         [](EditModel& m) {
             m.select(4, 7);
             m.paste("three\nfour");
         },
         "one two", "two", "one three", "three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EditModel m = withText(c.start);
        c.edits(m);
        ASSERT_TRUE(m.undo());
        EXPECT_EQ(m.text(), c.undone);
        EXPECT_EQ(m.selectedText(), c.undoneSelected);
        EXPECT_EQ(m.caret(), m.selectionEnd());
        // The second call to undo reverses the first, so there is one step to go back and no
        // longer history behind it.
        ASSERT_TRUE(m.undo());
        EXPECT_EQ(m.text(), c.redone);
        EXPECT_EQ(m.selectedText(), c.redoneSelected);
        EXPECT_EQ(m.caret(), m.selectionEnd());
    }
}

TEST(EditModel, WhatLeavesNothingToUndo) {
    EditModel m = withText("Zed");
    EXPECT_FALSE(m.canUndo()) << "a text set by the program is not an edit";
    EXPECT_FALSE(m.undo());
    // The caret is at 0 after setText, so this makes "AZed" and gives the model one edit to undo.
    type(m, "A");
    // An edit that changes nothing keeps what there is to undo.
    m.move(Motion::Home, false);
    EXPECT_FALSE(m.backspace());
    m.undo();
    EXPECT_EQ(m.text(), "Zed");
    // A replacement the program makes without undo leaves none behind: an old record would
    // no longer match the text.
    m.move(Motion::End, false);
    // The false argument asks for no undo record. The record of the A, still held after the undo
    // above, must go as well.
    m.replaceSelection("!!", false);
    EXPECT_FALSE(m.canUndo());
    type(m, "B");
    m.setText("x");
    EXPECT_FALSE(m.undo());
}

TEST(EditModel, WordMovesGoToWordStartsWithTheSpacesAfterAWordBelongingToIt) {
    struct Case {
        const char* text;
        size_t from;
        size_t left, right;
    } cases[] = {
        {"Second Two", 10, 7, 10}, {"Second Two", 7, 0, 10}, {"Second Two", 6, 0, 7}, // from inside the spaces: the next word's start
        {"Second Two", 3, 0, 7},   {"  lead", 0, 0, 2},      {"a   b  ", 7, 4, 7},    {"", 0, 0, 0},
    };
    // In "Second Two" the words start at 0 and 7. From 7, a move left goes on to 0 instead of
    // staying, and from 10 a move right has nowhere further to go.
    for (const Case& c : cases) {
        EditModel m = withText(c.text);
        m.placeCaret(c.from, false);
        m.move(Motion::WordLeft, false);
        EXPECT_EQ(m.caret(), c.left) << c.text << " from " << c.from;
        // The move left has shifted the caret, so it is put back before the other direction is
        // tried.
        m.placeCaret(c.from, false);
        m.move(Motion::WordRight, true);
        EXPECT_EQ(m.caret(), c.right) << c.text << " from " << c.from;
        EXPECT_EQ(m.anchor(), c.from) << "Shift extends";
    }
}

TEST(EditModel, ADoubleClickSelectsTheWordWithItsSpaces) {
    EditModel m = withText("ab  cd");
    const std::pair<size_t, std::string> cases[] = {{0, "ab  "}, {1, "ab  "}, {2, "ab  "}, {4, "cd"}, {9, "cd"}};
    // Index 2 is a space and belongs to the "ab" before it. Index 9 lies past the six characters
    // and picks the last word.
    for (const auto& [index, word] : cases) {
        m.selectWordAt(index);
        EXPECT_EQ(m.selectedText(), word) << index;
        EXPECT_EQ(m.caret(), m.selectionEnd());
    }
}

TEST(EditModel, APasteStopsAtItsFirstLineBreakAndAtTheLimit) {
    EditModel m = withText("ab");
    m.setLimit(6);
    m.placeCaret(1, false);
    // The paste is cut at the carriage return, so X and Y go in after the a and the caret stands
    // at 3.
    EXPECT_TRUE(m.paste("XY\r\nZ"));
    EXPECT_EQ(m.text(), "aXYb");
    // Four of the six places are taken, so "12" is all that fits.
    EXPECT_TRUE(m.paste("123456"));
    EXPECT_EQ(m.text(), "aXY12b");
    EXPECT_EQ(m.caret(), 5u);
    // Nothing stands before the line break, so nothing is inserted, and the undo below still finds
    // the earlier pastes.
    EXPECT_FALSE(m.paste("\nmore"));
    m.undo();
    EXPECT_EQ(m.text(), "ab") << "two pastes end to end are one edit";
}

TEST(EditScroll, KeepsTheCaretInViewMovingAsLittleAsPossible) {
    struct Case {
        int scroll, caretX, textWidth, visible, expected;
    } cases[] = {
        {0, 50, 100, 80, 0},    // in view: stays
        {0, 120, 150, 80, 41},  // past the right edge: caret lands on the last column
        {60, 30, 150, 80, 30},  // left of the view: caret at the left edge
        {70, 100, 100, 80, 21}, // text shrank: no empty room to the right
        {10, 20, 40, 80, 0},    // text fits: no scroll
    };
    // A caret at 120 in a view of 80 columns belongs on column 79, hence a scroll of 120 - 79 =
    // 41. The largest useful scroll leaves one column for the caret after the text: 100 + 1 - 80 =
    // 21.
    for (const Case& c : cases)
        EXPECT_EQ(scrollForCaret(c.scroll, c.caretX, c.textWidth, c.visible), c.expected)
            << c.scroll << " " << c.caretX << " " << c.textWidth << " " << c.visible;
}

} // namespace
