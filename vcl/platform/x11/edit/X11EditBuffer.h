#pragma once
// The text of a text area (X11TextStore: code points, '\n' for each line break), the caret, the
// selection's anchor and one level of undo, as the Windows edit control keeps them: the last edit
// can be undone, and undoing again redoes it. Runs of typing (or of Backspace, or of Delete) at
// one place count as one edit.
#include "X11TextStore.h"

#include <cstddef>
#include <string>

namespace vcl::platform::x11 {

// What one edit did to the text: at pos, removed code points gave way to inserted ones.
struct TextChange {
    std::size_t pos = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

class X11EditBuffer {
public:
    enum class EditKind { Typing, Backspace, Delete, Other };

    const X11TextStore& Text() const { return text_; }
    std::size_t Size() const { return text_.Size(); }
    // Replaces everything; caret at the start, nothing to undo.
    void SetText(X11TextStore text);
    void SetText(std::u32string_view text) { SetText(X11TextStore(text)); }

    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::u32string Selected() const { return text_.Substr(SelStart(), SelEnd() - SelStart()); }
    // Moves the caret; the anchor follows unless the selection is extended.
    void MoveCaret(std::size_t pos, bool extend);
    void Select(std::size_t anchor, std::size_t caret);

    // Replaces the selection (or inserts at the caret) with text; the caret ends after it.
    TextChange ReplaceSelection(const std::u32string& text, EditKind kind);
    // Backspace and Delete: the selection if there is one, else one code point before or after
    // the caret (a line break as a whole). Nothing to delete gives an empty change.
    TextChange DeleteBackward();
    TextChange DeleteForward();

    // What the last edit removed (its TextChange says where).
    const X11TextStore& LastRemoved() const { return lastRemoved_; }

    bool CanUndo() const { return hasUndo_; }
    // Undoes the last edit and keeps its inverse, so the next Undo redoes it. The text put back
    // is selected.
    TextChange Undo();

    // Word rules of the edit control: only blanks and line breaks separate words.
    std::size_t WordLeft(std::size_t pos) const;  // start of this or the previous word
    std::size_t WordRight(std::size_t pos) const; // start of the next word
    // What a double click at pos selects: the word with the blanks after it, or a run of blanks.
    void WordAt(std::size_t pos, std::size_t& start, std::size_t& end) const;

private:
    TextChange Replace(std::size_t from, std::size_t to, const X11TextStore& text, EditKind kind);
    void Record(std::size_t pos, X11TextStore removed, std::size_t inserted, EditKind kind);

    X11TextStore text_;
    X11TextStore lastRemoved_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;

    // The last edit: at undoPos_, undoRemoved_ was replaced by undoInserted_ code points.
    bool hasUndo_ = false;
    std::size_t undoPos_ = 0;
    X11TextStore undoRemoved_;
    std::size_t undoInserted_ = 0;
    EditKind undoKind_ = EditKind::Other;
    bool undoOpen_ = false; // further edits of the same kind at its end join it
};

} // namespace vcl::platform::x11
