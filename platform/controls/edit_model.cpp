#include "controls/edit_model.h"

#include <algorithm>

namespace kavro::platform::controls {

void EditModel::setText(std::string_view text) {
    text_.assign(text); // the limit binds what is typed, not what the program sets
    caret_ = anchor_ = 0;
}

void EditModel::setLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }

void EditModel::select(long start, long end) {
    const long size = static_cast<long>(text_.size());
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    if (end < 0 || end > size) end = size;
    if (start > size) start = size;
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
    size_t to = caret_;
    switch (motion) {
    case Motion::Left: to = caret_ > 0 ? caret_ - 1 : 0; break;
    case Motion::Right: to = std::min(caret_ + 1, text_.size()); break;
    case Motion::Home: to = 0; break;
    case Motion::End: to = text_.size(); break;
    }
    placeCaret(to, extend);
}

bool EditModel::replaceSelection(std::string_view replacement) {
    size_t start = selectionStart();
    size_t removed = selectionEnd() - start;
    size_t room = limit_ > text_.size() - removed ? limit_ - (text_.size() - removed) : 0;
    std::string_view inserted = replacement.substr(0, std::min(room, replacement.size()));
    if (removed == 0 && inserted.empty()) return false;
    text_.replace(start, removed, inserted);
    caret_ = anchor_ = start + inserted.size();
    return true;
}

bool EditModel::typeCharacter(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (text_.size() - (selectionEnd() - selectionStart()) + 1 > limit_) return false; // no room: nothing changes
    return replaceSelection(std::string_view(&c, 1));
}

bool EditModel::backspace() {
    if (hasSelection()) return replaceSelection({});
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool EditModel::deleteForward() {
    if (hasSelection()) return replaceSelection({});
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

int scrollForCaret(int scroll, int caretX, int textWidth, int visible) {
    if (visible < 1) visible = 1;
    if (caretX < scroll) scroll = caretX;
    if (caretX > scroll + visible - 1) scroll = caretX - visible + 1;
    // Room for the caret after the last character counts as part of the text.
    int rightmost = std::max(0, textWidth + 1 - visible);
    if (scroll > rightmost) scroll = rightmost;
    return std::max(0, scroll);
}

} // namespace kavro::platform::controls
