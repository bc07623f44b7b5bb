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
    // As much as the limit allows; not `undoable` (EM_REPLACESEL told so) leaves nothing to undo.
    bool replaceSelection(std::string_view replacement, bool undoable = true);
    bool paste(std::string_view text); // up to its first line break
    bool typeCharacter(char c);        // printable characters only
    bool backspace();
    bool deleteForward();

    // One level of undo, as the Windows field has: where the last edit happened, how many
    // characters it put in there and the text it took out. Edits that join up (a run of
    // typing, of Backspace or Delete, typing over what was deleted) extend it. Undoing puts
    // the taken-out text back in place of the put-in characters and selects it; that is
    // itself the edit a second undo takes back.
    bool canUndo() const { return undo_.inserted > 0 || !undo_.removed.empty(); }
    bool undo();
    void forgetUndo() { undo_ = {}; }

private:
    struct UndoRecord {
        size_t at = 0;       // where the edit's text starts
        size_t inserted = 0; // characters put in at `at`
        std::string removed; // what was taken out at `at`
    };
    // Every change of the text goes through here, so the record always matches the text.
    void replaceRange(size_t start, size_t count, std::string_view with);
    void recordRemoval(size_t start, std::string_view removed);
    void recordInsertion(size_t start, size_t count);
    // Where the caret goes for a motion, before a selection is collapsed or extended.
    size_t target(Motion motion) const;

    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t limit_ = kDefaultLimit;
    UndoRecord undo_;
};

// Word boundaries as the caret moves by words: spaces belong to the word before them.
size_t previousWordStart(std::string_view text, size_t position);
size_t nextWordStart(std::string_view text, size_t position);

// The horizontal scroll, in pixels, that keeps the caret (a 1-pixel bar at `caretX` from the
// text's start) inside a field `visible` pixels wide, moving as little as possible and not
// leaving room to the right of a text that would fit.
int scrollForCaret(int scroll, int caretX, int textWidth, int visible);

} // namespace kavro::platform::controls
