/*
 * Keeps the text of a one-line field together with a caret and an anchor, the two ends of the
 * selection, which are equal when nothing is selected. Each user edit first checks whether it
 * would change anything, then calls beginEdit to save the undo state, changes the text, and calls
 * endEdit to note where the run stands. Moving the caret or selecting ends the run, so the next
 * edit saves a new undo state.
 */
#include "controls/edit_model.h"

#include <algorithm>

namespace kavro::platform::controls {

namespace {

// Punctuation counts as part of a word: "a,b c" has the words "a,b " and "c".
bool isSpace(char c) { return c == ' ' || c == '\t'; }

} // namespace

// Skips the spaces to the left, then the word before them: in "one two", position 7 gives 4 and
// position 4 gives 0. A position past the end counts as the end.
size_t previousWordStart(std::string_view text, size_t position) {
    size_t q = std::min(position, text.size());
    while (q > 0 && isSpace(text[q - 1])) --q;
    while (q > 0 && !isSpace(text[q - 1])) --q;
    return q;
}

// Skips the rest of the word, then the spaces after it: in "one two", position 1 gives 4. In the
// last word it gives the text's length.
size_t nextWordStart(std::string_view text, size_t position) {
    size_t q = std::min(position, text.size());
    while (q < text.size() && !isSpace(text[q])) ++q;
    while (q < text.size() && isSpace(text[q])) ++q;
    return q;
}

void EditModel::setText(std::string_view text) {
    text_.assign(text); // the limit binds what is typed, not what the program sets
    caret_ = anchor_ = 0;
    undoable_ = false;
    run_ = Run::None;
}

void EditModel::setLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }

void EditModel::select(long start, long end) {
    run_ = Run::None;
    const long size = static_cast<long>(text_.size());
    // A negative start leaves the caret where it is and only drops the selection.
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    if (end < 0 || end > size) end = size;
    if (start > size) start = size;
    // The ends are not put in order: start 5 and end 2 leave the caret at 2, and selectionStart
    // and selectionEnd sort them when asked.
    anchor_ = static_cast<size_t>(start);
    caret_ = static_cast<size_t>(end);
}

void EditModel::placeCaret(size_t position, bool extend) {
    run_ = Run::None; // the caret moved: the next edit is one of its own
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditModel::move(Motion motion, bool extend) {
    if (!extend && hasSelection() && (motion == Motion::Left || motion == Motion::Right)) {
        // An arrow without Shift first collapses the selection to its side.
        placeCaret(motion == Motion::Left ? selectionStart() : selectionEnd(), false);
        return;
    }
    size_t to = caret_;
    switch (motion) {
    case Motion::Left:
        to = caret_ > 0 ? caret_ - 1 : 0;
        break;
    case Motion::Right:
        to = std::min(caret_ + 1, text_.size());
        break;
    case Motion::Home:
        to = 0;
        break;
    case Motion::End:
        to = text_.size();
        break;
    case Motion::WordLeft:
        to = previousWordStart(text_, caret_);
        break;
    case Motion::WordRight:
        to = nextWordStart(text_, caret_);
        break;
    }
    placeCaret(to, extend);
}

void EditModel::selectWordAt(size_t index) {
    run_ = Run::None;
    if (text_.empty()) return;
    index = std::min(index, text_.size() - 1);
    // The index + 1 makes the backward search include the character itself. In "ab  cd", index 1
    // or 3 gives anchor 0 and caret 4, the word with both its spaces.
    anchor_ = previousWordStart(text_, index + 1);
    caret_ = nextWordStart(text_, anchor_);
}

void EditModel::beginEdit(Run run) {
    // A run goes on only if the edit is of the same kind, starts where the last one ended and
    // replaces no selection. Typing "abc" into an empty field saves the empty text once, so one
    // undo removes all three letters.
    if (run != Run::None && run == run_ && caret_ == runEnd_ && !hasSelection()) return; // the run goes on
    undoText_ = text_;
    undoCaret_ = caret_;
    undoAnchor_ = anchor_;
    undoable_ = true;
}

bool EditModel::undo() {
    if (!undoable_) return false;
    std::swap(text_, undoText_);
    std::swap(caret_, undoCaret_);
    std::swap(anchor_, undoAnchor_);
    run_ = Run::None;
    return true;
}

bool EditModel::replaceSelection(std::string_view replacement) {
    size_t start = selectionStart();
    size_t removed = selectionEnd() - start;
    // The removed part makes room: limit 10, length 8 and 3 selected leave room for 5. The
    // comparison keeps the unsigned subtraction from wrapping when setText has put in more than
    // the limit.
    size_t room = limit_ > text_.size() - removed ? limit_ - (text_.size() - removed) : 0;
    std::string_view inserted = replacement.substr(0, std::min(room, replacement.size()));
    if (removed == 0 && inserted.empty()) return false;
    beginEdit(Run::None);
    text_.replace(start, removed, inserted);
    caret_ = anchor_ = start + inserted.size();
    endEdit(Run::None);
    return true;
}

bool EditModel::paste(std::string_view text) { return replaceSelection(text.substr(0, text.find_first_of("\r\n"))); }

bool EditModel::typeCharacter(char c) {
    // Without the cast, characters from 0x80 up would be negative where char is signed and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (text_.size() - (selectionEnd() - selectionStart()) + 1 > limit_) return false; // no room: nothing changes
    beginEdit(Run::Typing);
    size_t start = selectionStart();
    text_.replace(start, selectionEnd() - start, 1, c);
    caret_ = anchor_ = start + 1;
    endEdit(Run::Typing);
    return true;
}

bool EditModel::backspace() {
    if (!hasSelection() && caret_ == 0) return false;
    beginEdit(Run::Deleting);
    if (hasSelection()) {
        text_.erase(selectionStart(), selectionEnd() - selectionStart());
        // The erase changes neither caret_ nor anchor_, so selectionStart still gives the place
        // where the selection began.
        caret_ = anchor_ = selectionStart();
    } else {
        text_.erase(caret_ - 1, 1);
        caret_ = anchor_ = caret_ - 1;
    }
    endEdit(Run::Deleting);
    return true;
}

bool EditModel::deleteForward() {
    if (!hasSelection() && caret_ >= text_.size()) return false;
    beginEdit(Run::Deleting);
    if (hasSelection()) {
        text_.erase(selectionStart(), selectionEnd() - selectionStart());
        caret_ = anchor_ = selectionStart();
    } else {
        // The caret stays put, so runEnd_ matches at the next Delete and repeated presses undo as
        // one.
        text_.erase(caret_, 1);
    }
    endEdit(Run::Deleting);
    return true;
}

int scrollForCaret(int scroll, int caretX, int textWidth, int visible) {
    // A field with no width is treated as one pixel wide, so the sums below stay meaningful.
    if (visible < 1) visible = 1;
    if (caretX < scroll) scroll = caretX;
    if (caretX > scroll + visible - 1) scroll = caretX - visible + 1;
    // Room for the caret after the last character counts as part of the text.
    int rightmost = std::max(0, textWidth + 1 - visible);
    // Takes back scroll that deleting has made needless: with text 50 wide in a field of 100,
    // rightmost is 0 and the text returns to the left edge.
    if (scroll > rightmost) scroll = rightmost;
    return std::max(0, scroll);
}

} // namespace kavro::platform::controls
