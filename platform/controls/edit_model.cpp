/*
 * Edits a single line of text held as a string with a caret and an anchor, and works out the
 * scroll offset that keeps a caret in view. Typing, pasting, deleting and replacing the selection
 * each settle on a range and hand it to replaceRange, which records what leaves, changes the
 * string, records what arrives and puts the caret after it. undo changes the string itself and
 * turns the record into its own inverse. Caret and anchor are byte indices kept between 0 and the
 * text size, which lets the editing methods use them as ranges unchecked.
 */
#include "controls/edit_model.h"

#include <algorithm>

namespace kavro::platform::controls {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

} // namespace

// In "ab  cd", position 4 steps back over both spaces and then over "ab" to 0, while position 5
// stops at 4.
size_t previousWordStart(std::string_view text, size_t position) {
    size_t q = std::min(position, text.size());
    while (q > 0 && isSpace(text[q - 1])) --q;
    while (q > 0 && !isSpace(text[q - 1])) --q;
    return q;
}

size_t nextWordStart(std::string_view text, size_t position) {
    size_t q = std::min(position, text.size());
    while (q < text.size() && !isSpace(text[q])) ++q;
    while (q < text.size() && isSpace(text[q])) ++q;
    return q;
}

void EditModel::setText(std::string_view text) {
    text_.assign(text); // the limit binds what is typed, not what the program sets
    caret_ = anchor_ = 0;
    forgetUndo();
}

void EditModel::setLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }

void EditModel::select(long start, long end) {
    const long size = static_cast<long>(text_.size());
    // This test comes first, so a negative start leaves the caret where it is and ignores `end`.
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    if (end < 0 || end > size) end = size;
    if (start > size) start = size;
    // The two are not sorted: select(4, 1) leaves the anchor at 4 and the caret at 1, a selection
    // made backwards.
    anchor_ = static_cast<size_t>(start);
    caret_ = static_cast<size_t>(end);
}

void EditModel::placeCaret(size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditModel::move(Motion motion, bool extend) {
    if (!extend && hasSelection() && (motion == Motion::Left || motion == Motion::Right)) {
        // An arrow without Shift first collapses the selection to its side.
        placeCaret(motion == Motion::Left ? selectionStart() : selectionEnd(), false);
        return;
    }
    placeCaret(target(motion), extend);
}

size_t EditModel::target(Motion motion) const {
    switch (motion) {
    case Motion::Left:
        return caret_ > 0 ? caret_ - 1 : 0;
    case Motion::Right:
        return std::min(caret_ + 1, text_.size());
    case Motion::Home:
        return 0;
    case Motion::End:
        return text_.size();
    case Motion::WordLeft:
        return previousWordStart(text_, caret_);
    case Motion::WordRight:
        return nextWordStart(text_, caret_);
    }
    return caret_;
}

void EditModel::selectWordAt(size_t index) {
    if (text_.empty()) return;
    index = std::min(index, text_.size() - 1);
    // The search looks at the characters before its position, hence the + 1: in "ab  cd", index 4
    // must give 4, but searching from 4 itself would give 0.
    anchor_ = previousWordStart(text_, index + 1);
    caret_ = nextWordStart(text_, anchor_);
}

void EditModel::recordRemoval(size_t start, std::string_view removed) {
    if (removed.empty()) return;
    UndoRecord& u = undo_;
    // Only a record of pure removal can grow; a removal after typing starts a new one.
    const bool deleting = u.inserted == 0 && !u.removed.empty();
    if (deleting && start == u.at) {
        u.removed.append(removed); // Delete again: the text after what it took
    } else if (deleting && start + removed.size() == u.at) {
        // With "abc" and the caret at 3, two Backspaces record "c" at 2 and then "bc" at 1.
        u.removed.insert(0, removed); // Backspace again: the text before it
        u.at = start;
    } else {
        u.at = start;
        u.removed.assign(removed);
    }
    u.inserted = 0; // what was put in before is no longer there to take out
}

void EditModel::recordInsertion(size_t start, size_t count) {
    if (count == 0) return;
    UndoRecord& u = undo_;
    // At the edit's start (over what it deleted, or before what it typed) or right after
    // what it typed, the insertion joins it.
    if (canUndo() && (start == u.at || (u.inserted > 0 && start == u.at + u.inserted))) {
        u.inserted += count;
    } else {
        // Starting afresh drops the earlier removed text, as there is one level of undo.
        u = {start, count, {}};
    }
}

void EditModel::replaceRange(size_t start, size_t count, std::string_view with) {
    // Must run before the replace, since the view passed here points into text_. A replacement's
    // removal and insertion share `start`, so they end up in one record.
    recordRemoval(start, std::string_view(text_).substr(start, count));
    text_.replace(start, count, with);
    recordInsertion(start, with.size());
    caret_ = anchor_ = start + with.size();
}

bool EditModel::undo() {
    if (!canUndo()) return false;
    UndoRecord& u = undo_;
    // The record always lies within the text: every edit went through replaceRange.
    const size_t at = std::min(u.at, text_.size());
    const size_t count = std::min(u.inserted, text_.size() - at);
    std::string putBack = std::move(u.removed);
    // Copied out before the replace overwrites it, because it becomes the removed text of the
    // inverse record.
    std::string takenOut = text_.substr(at, count);
    text_.replace(at, count, putBack);
    u = {at, putBack.size(), std::move(takenOut)};
    anchor_ = at;
    caret_ = at + putBack.size();
    return true;
}

bool EditModel::replaceSelection(std::string_view replacement, bool undoable) {
    size_t start = selectionStart();
    size_t removed = selectionEnd() - start;
    // The comparison keeps the unsigned subtraction from wrapping: with limit 5 and 7 characters
    // staying, room is 0. The selection is then still deleted.
    size_t room = limit_ > text_.size() - removed ? limit_ - (text_.size() - removed) : 0;
    std::string_view inserted = replacement.substr(0, std::min(room, replacement.size()));
    if (removed == 0 && inserted.empty()) return false;
    replaceRange(start, removed, inserted);
    if (!undoable) forgetUndo();
    return true;
}

// Without a line break the search gives npos and the whole text is taken. Text that begins with a
// break pastes as empty, which still deletes a selection.
bool EditModel::paste(std::string_view text) { return replaceSelection(text.substr(0, text.find_first_of("\r\n"))); }

bool EditModel::typeCharacter(char c) {
    // The cast keeps bytes from 0x80 up, which would be negative in a signed char and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (text_.size() - (selectionEnd() - selectionStart()) + 1 > limit_) return false; // no room: nothing changes
    replaceRange(selectionStart(), selectionEnd() - selectionStart(), std::string_view(&c, 1));
    return true;
}

bool EditModel::backspace() {
    if (hasSelection()) replaceRange(selectionStart(), selectionEnd() - selectionStart(), {});
    else if (caret_ > 0) replaceRange(caret_ - 1, 1, {});
    else return false;
    return true;
}

bool EditModel::deleteForward() {
    if (hasSelection()) replaceRange(selectionStart(), selectionEnd() - selectionStart(), {});
    else if (caret_ < text_.size()) replaceRange(caret_, 1, {});
    else return false;
    return true;
}

int scrollForCaret(int scroll, int caretX, int textWidth, int visible) {
    if (visible < 1) visible = 1;
    if (caretX < scroll) scroll = caretX;
    if (caretX > scroll + visible - 1) scroll = caretX - visible + 1;
    // Room for the caret after the last character counts as part of the text.
    int rightmost = std::max(0, textWidth + 1 - visible);
    // Pulls the view back when the text has shrunk. With 100 pixels visible and a 250-pixel text,
    // the furthest scroll is 151.
    if (scroll > rightmost) scroll = rightmost;
    return std::max(0, scroll);
}

} // namespace kavro::platform::controls
