#pragma once
// The behaviour of a text area without its window: the text with caret, selection and undo, its
// layout, and what keys and the pointer do to them. The pointer is given in text coordinates:
// x from the left of the lines, row counting shown lines from the top one (negative above it).
#include "X11EditBuffer.h"
#include "X11KeyCommands.h"
#include "X11TextLayout.h"

#include <string>

namespace vcl::platform::x11 {

class X11TextEditor {
public:
    X11TextEditor();
    X11TextEditor(const X11TextEditor&) = delete;
    X11TextEditor& operator=(const X11TextEditor&) = delete;

    X11EditBuffer& Buffer() { return buffer_; }
    const X11EditBuffer& Buffer() const { return buffer_; }
    X11TextLayout& Layout() { return layout_; }

    void SetText(X11TextStore text);
    void SetText(std::u32string_view text) { SetText(X11TextStore(text)); }
    void SetMetrics(X11TextLayout::AdvanceFunction advance) { layout_.SetMetrics(advance); }
    void SetSize(int width, std::size_t visibleLines);

    // Movement, deletion, new line, select all and undo. Copy, cut and paste need the
    // clipboard and are the caller's (with Selected, DeleteSelection and Insert); true if the
    // command was one of those here. readOnly refuses what would change the text.
    bool Execute(KeyCommand command, bool readOnly);
    // Typed text replaces the selection; a run of typing is one edit to undo.
    void Type(const std::u32string& text);
    // Pasted text: one edit of its own.
    void Insert(const std::u32string& text);
    void DeleteSelection();

    void Press(int x, int row, bool extend);
    void DoublePress(int x, int row);
    // The pointer moved with the button down: extends the selection, scrolling a line when the
    // pointer is above or below the shown lines.
    void Drag(int x, int row);
    // The caret position under a point.
    std::size_t PosAtPoint(int x, int row);

    // The caret's place: its line's row from the top (may be off screen) and its x.
    long CaretRow();
    int CaretX();
    // The text changed since the last call (and resets the flag).
    bool TakeChanged();

    // Called after each edit of the text (not SetText), with what it did; the removed text is
    // the buffer's LastRemoved.
    X11Callback<void(const TextChange&)> OnEdit;

private:
    void Apply(const TextChange& change);
    void MoveTo(std::size_t pos, bool extend);
    void MoveLines(long lines, bool extend);
    void ShowCaret();

    X11EditBuffer buffer_;
    X11TextLayout layout_;
    int goalX_ = -1; // the x that Up and Down keep to, while they repeat
    bool changed_ = false;
};

} // namespace vcl::platform::x11
