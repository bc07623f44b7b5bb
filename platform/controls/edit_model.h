// The text, selection and limit of a single-line edit field, apart from any window,
// so that every editing rule is tested on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavro::platform::controls {

class EditModel {
public:
    static constexpr size_t kDefaultLimit = 30000; // the platform's limit until EM_LIMITTEXT

    enum class Motion { Left, Right, Home, End };

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    size_t limit() const { return limit_; }

    // Replaces the whole text, whatever the limit; the caret goes to the start.
    void setText(std::string_view text);
    // 0 restores the largest limit. A shorter limit does not cut text already there.
    void setLimit(size_t limit);
    // EM_SETSEL: a negative start removes the selection, a negative end means the end of
    // the text; the caret goes to `end`, the other end of the selection stays at `start`.
    void select(long start, long end);
    // Puts the caret at `position`; with `extend` the selection grows from its anchor.
    void placeCaret(size_t position, bool extend);
    void move(Motion motion, bool extend);

    // Each returns true when the text changed.
    bool replaceSelection(std::string_view replacement); // as much as the limit allows
    bool typeCharacter(char c);                          // printable characters only
    bool backspace();
    bool deleteForward();

private:
    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t limit_ = kDefaultLimit;
};

// The horizontal scroll, in pixels, that keeps the caret (a 1-pixel bar at `caretX` from the
// text's start) inside a field `visible` pixels wide, moving as little as possible and not
// leaving room to the right of a text that would fit.
int scrollForCaret(int scroll, int caretX, int textWidth, int visible);

} // namespace kavro::platform::controls
