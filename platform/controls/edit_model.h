// The text, selection and limit of a single-line edit field, apart from any window,
// so that every editing rule is tested on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavro::platform::controls {

class EditModel {
public:
    static constexpr size_t kDefaultLimit = 30000; // Windows' limit until EM_LIMITTEXT

    // WordLeft / WordRight go to the start of the previous / next word; the spaces after a
    // word belong to it.
    enum class Motion { Left, Right, Home, End, WordLeft, WordRight };

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    size_t limit() const { return limit_; }

    // Replaces the whole text, whatever the limit; the caret goes to the start and nothing
    // is left to undo.
    void setText(std::string_view text);
    // 0 restores the largest limit. A shorter limit does not cut text already there.
    void setLimit(size_t limit);
    // EM_SETSEL: a negative start removes the selection, a negative end means the end of
    // the text; the caret goes to `end`, the other end of the selection stays at `start`.
    void select(long start, long end);
    // Puts the caret at `position`; with `extend` the selection grows from its anchor.
    void placeCaret(size_t position, bool extend);
    void move(Motion motion, bool extend);

    // The word under character `index` with the spaces after it (a double click).
    void selectWordAt(size_t index);
    std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }

    // Each returns true when the text changed.
    bool replaceSelection(std::string_view replacement); // as much as the limit allows
    bool paste(std::string_view text);                   // up to its first line break
    bool typeCharacter(char c);                          // printable characters only
    bool backspace();
    bool deleteForward();

    // One level of undo, as the Windows field has: the text and selection before the
    // last edit (a run of typing, or of deleting, counts as one). Undoing swaps them with
    // the present ones, so a second undo redoes.
    bool canUndo() const { return undoable_; }
    bool undo();
    void forgetUndo() { undoable_ = false; }

private:
    enum class Run { None, Typing, Deleting };
    // Called before each edit: keeps the state to go back to unless the edit goes on a run.
    void beginEdit(Run run);
    void endEdit(Run run) {
        run_ = run;
        runEnd_ = caret_;
    }

    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t limit_ = kDefaultLimit;
    bool undoable_ = false;
    std::string undoText_;
    size_t undoCaret_ = 0;
    size_t undoAnchor_ = 0;
    Run run_ = Run::None;
    size_t runEnd_ = 0; // where the caret stood after the run's last edit
};

// Word boundaries as the caret moves by words: spaces belong to the word before them.
size_t previousWordStart(std::string_view text, size_t position);
size_t nextWordStart(std::string_view text, size_t position);

// The horizontal scroll, in pixels, that keeps the caret (a 1-pixel bar at `caretX` from the
// text's start) inside a field `visible` pixels wide, moving as little as possible and not
// leaving room to the right of a text that would fit.
int scrollForCaret(int scroll, int caretX, int textWidth, int visible);

} // namespace kavro::platform::controls
