/*
 * Keeps the buffer (text, caret, selection, undo) and the layout (wrapped lines, scroll place) in
 * step. The layout reads the buffer's text through a pointer, so an edit must be reported to it
 * before it is asked for lines again. Edits from keys, typing and pasting pass through Apply for
 * this, and most caret movements through MoveTo, which scrolls the caret into view.
 */
#include "X11TextEditor.h"

#include <algorithm>

namespace vcl::platform::x11 {

// The layout keeps the address of this object's own text, so a copied editor would have a layout
// pointing into the other one.
X11TextEditor::X11TextEditor() { layout_.SetText(&buffer_.Text()); }

void X11TextEditor::SetText(X11TextStore text)
{
    buffer_.SetText(std::move(text));
    // The address is unchanged, but the call drops the old paragraphs and wraps and returns the
    // view to the first line.
    layout_.SetText(&buffer_.Text());
    goalX_ = -1;
    changed_ = true;
}

void X11TextEditor::SetSize(int width, std::size_t visibleLines)
{
    // The width goes first: it discards the wraps without clamping the top line, which
    // SetVisibleLines then does against the new ones.
    layout_.SetWidth(width);
    layout_.SetVisibleLines(visibleLines);
}

bool X11TextEditor::TakeChanged()
{
    bool c = changed_;
    changed_ = false;
    return c;
}

void X11TextEditor::Apply(const TextChange& change)
{
    if (change.removed == 0 && change.inserted == 0)
        return;
    // ShowCaret needs a layout that knows the edit, and OnEdit comes last so that its receiver
    // finds text, layout and scroll place in agreement.
    layout_.Edited(change);
    changed_ = true;
    goalX_ = -1;
    ShowCaret();
    if (OnEdit)
        OnEdit(change);
}

void X11TextEditor::ShowCaret() { layout_.EnsureVisible(layout_.LineOf(buffer_.Caret())); }

void X11TextEditor::MoveTo(std::size_t pos, bool extend)
{
    buffer_.MoveCaret(pos, extend);
    ShowCaret();
}

void X11TextEditor::MoveLines(long lines, bool extend)
{
    LinePos lp = layout_.LineOf(buffer_.Caret());
    // Measured once per run of vertical moves. From x 120 over a line only 40 wide the caret lands
    // at that line's end, yet the next move aims at 120 again.
    if (goalX_ < 0)
        goalX_ = layout_.XOf(buffer_.Caret());
    if (layout_.Move(lp, lines) == 0) {
        // On the first or last line the caret stays, but without extend the selection must still
        // collapse.
        buffer_.MoveCaret(buffer_.Caret(), extend);
        return;
    }
    int goal = goalX_;
    MoveTo(layout_.PosAt(lp, goal), extend);
    goalX_ = goal;
}

bool X11TextEditor::Execute(KeyCommand command, bool readOnly)
{
    const bool extend = command.extend;
    const std::size_t caret = buffer_.Caret();
    const bool vertical = command.command == EditCommand::Up || command.command == EditCommand::Down ||
                          command.command == EditCommand::PageUp || command.command == EditCommand::PageDown;
    if (!vertical)
        goalX_ = -1;
    switch (command.command) {
    case EditCommand::Left:
        // A plain arrow only collapses a selection to its edge: with 3 to 7 selected, Left goes to
        // 3 and Right to 7.
        if (buffer_.HasSelection() && !extend)
            MoveTo(buffer_.SelStart(), false);
        else
            MoveTo(caret > 0 ? caret - 1 : 0, extend);
        return true;
    case EditCommand::Right:
        if (buffer_.HasSelection() && !extend)
            MoveTo(buffer_.SelEnd(), false);
        else
            MoveTo(std::min(caret + 1, buffer_.Size()), extend);
        return true;
    case EditCommand::WordLeft: MoveTo(buffer_.WordLeft(caret), extend); return true;
    case EditCommand::WordRight: MoveTo(buffer_.WordRight(caret), extend); return true;
    case EditCommand::Up: MoveLines(-1, extend); return true;
    case EditCommand::Down: MoveLines(1, extend); return true;
    case EditCommand::LineStart: MoveTo(layout_.Line(layout_.LineOf(caret)).start, extend); return true;
    case EditCommand::LineEnd: {
        TextLine line = layout_.Line(layout_.LineOf(caret));
        // The end of a wrapped line is also the next line's start, and LineOf counts it there. For
        // a wrapped line from 0 to 10, End therefore stops at 9.
        MoveTo(line.wrapped && line.end > line.start ? line.end - 1 : line.end, extend);
        return true;
    }
    case EditCommand::TextStart: MoveTo(0, extend); return true;
    case EditCommand::TextEnd:
        // The last page shows with the thumb at the end of an exact range.
        layout_.CompleteAll();
        MoveTo(buffer_.Size(), extend);
        return true;
    case EditCommand::PageUp:
    case EditCommand::PageDown: {
        long page = static_cast<long>(layout_.VisibleLines());
        if (command.command == EditCommand::PageUp)
            page = -page;
        // View and caret move by the same number of lines, so the caret keeps its row unless the
        // text's start or end stops one of them.
        layout_.ScrollLines(page);
        MoveLines(page, extend);
        return true;
    }
    // No ShowCaret here: the view stays put although the caret goes to the end.
    case EditCommand::SelectAll: buffer_.Select(0, buffer_.Size()); return true;
    case EditCommand::DeleteForward:
        // A refused edit still returns true, so the caller sees the key as handled.
        if (!readOnly)
            Apply(buffer_.DeleteForward());
        return true;
    case EditCommand::DeleteBackward:
        if (!readOnly)
            Apply(buffer_.DeleteBackward());
        return true;
    case EditCommand::NewLine:
        if (!readOnly)
            Apply(buffer_.ReplaceSelection(U"\n", X11EditBuffer::EditKind::Other));
        return true;
    case EditCommand::Undo:
        if (!readOnly)
            Apply(buffer_.Undo());
        return true;
    default:
        return false;
    }
}

void X11TextEditor::Type(const std::u32string& text)
{
    if (!text.empty())
        Apply(buffer_.ReplaceSelection(text, X11EditBuffer::EditKind::Typing));
}

void X11TextEditor::Insert(const std::u32string& text)
{
    // Empty text still deletes a selection here, whereas Type ignores it.
    if (!text.empty() || buffer_.HasSelection())
        Apply(buffer_.ReplaceSelection(text, X11EditBuffer::EditKind::Other));
}

void X11TextEditor::DeleteSelection()
{
    if (buffer_.HasSelection())
        Apply(buffer_.ReplaceSelection({}, X11EditBuffer::EditKind::Other));
}

std::size_t X11TextEditor::PosAtPoint(int x, int row)
{
    LinePos lp = layout_.Top();
    // Move stops at the first and last line, so a row beyond the text gives the nearest line.
    layout_.Move(lp, row);
    return layout_.PosAt(lp, x);
}

void X11TextEditor::Press(int x, int row, bool extend)
{
    goalX_ = -1;
    MoveTo(PosAtPoint(x, row), extend);
}

void X11TextEditor::DoublePress(int x, int row)
{
    goalX_ = -1;
    // The character under the pointer, not the nearest gap: a click on a word's last letter
    // selects that word.
    LinePos lp = layout_.Top();
    layout_.Move(lp, row);
    TextLine line = layout_.Line(lp);
    std::size_t pos = line.start;
    long left = 0;
    const X11TextStore& t = buffer_.Text();
    while (pos < line.end) {
        left += layout_.Advance(t[pos]);
        // With advances of 8, x 20 stops at the third character, where PosAt would already give
        // the gap after it.
        if (x < left)
            break;
        ++pos;
    }
    std::size_t start = 0, end = 0;
    buffer_.WordAt(pos, start, end);
    buffer_.Select(start, end);
    ShowCaret();
}

void X11TextEditor::Drag(int x, int row)
{
    const long visible = static_cast<long>(layout_.VisibleLines());
    // Each call scrolls one line at most, however far away the pointer is. The row is then brought
    // back to the edge, so the selection ends on a shown line.
    if (row < 0) {
        layout_.ScrollLines(-1);
        row = 0;
    } else if (row >= visible) {
        layout_.ScrollLines(1);
        row = static_cast<int>(visible - 1);
    }
    buffer_.MoveCaret(PosAtPoint(x, row), true);
}

long X11TextEditor::CaretRow()
{
    LinePos caret = layout_.LineOf(buffer_.Caret());
    LinePos lp = layout_.Top();
    if (caret < lp)
        return -1;
    const long visible = static_cast<long>(layout_.VisibleLines());
    // Looks one row past the visible ones and no further, so a caret far below costs no long walk.
    // With 20 visible lines, rows 0 to 20 are exact and 21 means lower still.
    for (long row = 0; row <= visible; ++row) {
        if (lp == caret)
            return row;
        if (!layout_.Next(lp))
            break;
    }
    return visible + 1;
}

int X11TextEditor::CaretX() { return layout_.XOf(buffer_.Caret()); }

} // namespace vcl::platform::x11
