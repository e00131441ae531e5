/*
 * Edits a text with a caret, a selection and one step of undo, and reports each edit as a
 * TextChange. Typing and deleting go through Replace, which cuts out the old text, puts in the new
 * and lets Record either extend the last undo step or begin another. Undo swaps that step with the
 * text. The flag undoOpen_ says whether the step may still grow; moving the caret, selecting,
 * undoing or setting a new text closes it.
 */
#include "X11EditBuffer.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsSeparator(char32_t c) { return IsBlank(c) || c == U'\n'; }

} // namespace

void X11EditBuffer::SetText(X11TextStore text)
{
    text_ = std::move(text);
    caret_ = anchor_ = 0;
    hasUndo_ = undoOpen_ = false;
    undoRemoved_ = X11TextStore();
}

void X11EditBuffer::MoveCaret(std::size_t pos, bool extend)
{
    caret_ = std::min(pos, text_.Size());
    if (!extend)
        anchor_ = caret_;
    // Typing after a caret move starts a new undo step, even if the caret comes back to the same
    // place.
    undoOpen_ = false;
}

void X11EditBuffer::Select(std::size_t anchor, std::size_t caret)
{
    anchor_ = std::min(anchor, text_.Size());
    caret_ = std::min(caret, text_.Size());
    undoOpen_ = false;
}

TextChange X11EditBuffer::ReplaceSelection(const std::u32string& text, EditKind kind)
{
    if (text.empty() && !HasSelection())
        return {};
    return Replace(SelStart(), SelEnd(), X11TextStore(text), kind);
}

TextChange X11EditBuffer::DeleteBackward()
{
    if (HasSelection())
        return Replace(SelStart(), SelEnd(), X11TextStore(), EditKind::Other);
    if (caret_ == 0)
        return {};
    return Replace(caret_ - 1, caret_, X11TextStore(), EditKind::Backspace);
}

TextChange X11EditBuffer::DeleteForward()
{
    if (HasSelection())
        return Replace(SelStart(), SelEnd(), X11TextStore(), EditKind::Other);
    if (caret_ >= text_.Size())
        return {};
    return Replace(caret_, caret_ + 1, X11TextStore(), EditKind::Delete);
}

TextChange X11EditBuffer::Undo()
{
    if (!hasUndo_)
        return {};
    // Undo exchanges the two sides of the step, so a second Undo redoes it. After typing "ab" at
    // 0, the first call removes it and keeps "ab"; the second puts it back and leaves it selected,
    // anchor 0 and caret 2.
    X11TextStore putBack = std::move(undoRemoved_);
    const std::size_t putBackSize = putBack.Size();
    X11TextStore taken = text_.Slice(undoPos_, undoInserted_);
    text_.Replace(undoPos_, undoInserted_, putBack);
    TextChange change{undoPos_, undoInserted_, putBackSize};
    lastRemoved_ = taken;
    undoRemoved_ = std::move(taken);
    undoInserted_ = putBackSize;
    undoKind_ = EditKind::Other;
    undoOpen_ = false;
    anchor_ = undoPos_;
    caret_ = undoPos_ + putBackSize;
    return change;
}

TextChange X11EditBuffer::Replace(std::size_t from, std::size_t to, const X11TextStore& text, EditKind kind)
{
    // The slice must be taken before the text changes, as it is the only copy of what goes.
    X11TextStore removed = text_.Slice(from, to - from);
    text_.Replace(from, to - from, text);
    const TextChange change{from, to - from, text.Size()};
    lastRemoved_ = removed;
    Record(from, std::move(removed), text.Size(), kind);
    caret_ = anchor_ = from + text.Size();
    return change;
}

void X11EditBuffer::Record(std::size_t pos, X11TextStore removed, std::size_t inserted, EditKind kind)
{
    bool joins = hasUndo_ && undoOpen_ && kind == undoKind_ && kind != EditKind::Other;
    // Typing joins only where the last insertion ended: a step at 4 with 3 characters goes on at
    // 7. The step's first edit may have replaced a selection; later ones may not.
    if (joins && kind == EditKind::Typing && removed.Empty() && pos == undoPos_ + undoInserted_) {
        undoInserted_ += inserted;
        return;
    }
    // Backspace walks left, so the new piece goes in front: from "abc", removing "c" at 2 and then
    // "b" at 1 leaves "bc" at 1.
    if (joins && kind == EditKind::Backspace && undoInserted_ == 0 && pos + removed.Size() == undoPos_) {
        undoRemoved_.Replace(0, 0, removed);
        undoPos_ = pos;
        return;
    }
    // Forward deletion stays at one position while the text moves up to it, so the new piece goes
    // behind.
    if (joins && kind == EditKind::Delete && undoInserted_ == 0 && pos == undoPos_) {
        undoRemoved_.Replace(undoRemoved_.Size(), 0, removed);
        return;
    }
    hasUndo_ = true;
    undoPos_ = pos;
    undoRemoved_ = std::move(removed);
    undoInserted_ = inserted;
    undoKind_ = kind;
    undoOpen_ = kind != EditKind::Other;
}

// Line breaks are skipped like blanks here, unlike in WordRight: in "ab\ncd", 3 goes to 0.
std::size_t X11EditBuffer::WordLeft(std::size_t pos) const
{
    pos = std::min(pos, text_.Size());
    while (pos > 0 && IsSeparator(text_[pos - 1]))
        --pos;
    while (pos > 0 && !IsSeparator(text_[pos - 1]))
        --pos;
    return pos;
}

std::size_t X11EditBuffer::WordRight(std::size_t pos) const
{
    const std::size_t n = text_.Size();
    pos = std::min(pos, n);
    // A line break is a stop of its own: the caret goes to the line's end, then to the next line.
    if (pos < n && text_[pos] == U'\n')
        return pos + 1;
    while (pos < n && !IsSeparator(text_[pos]))
        ++pos;
    while (pos < n && IsBlank(text_[pos]))
        ++pos;
    return pos;
}

// Gives a half-open range. In "foo  bar", position 1 gives 0 to 5, the word with its trailing
// blanks, and position 4 gives 3 to 5, the blanks alone. With no word or blank to take, start
// equals end.
void X11EditBuffer::WordAt(std::size_t pos, std::size_t& start, std::size_t& end) const
{
    const std::size_t n = text_.Size();
    pos = std::min(pos, n);
    start = end = pos;
    if (pos == n || text_[pos] == U'\n') {
        // Past a line's end: the word before it, if the line has one.
        if (pos == 0 || IsSeparator(text_[pos - 1]))
            return;
        --pos;
        start = end = pos;
    }
    if (IsBlank(text_[pos])) {
        while (start > 0 && IsBlank(text_[start - 1]))
            --start;
        while (end < n && IsBlank(text_[end]))
            ++end;
        return;
    }
    while (start > 0 && !IsSeparator(text_[start - 1]))
        --start;
    while (end < n && !IsSeparator(text_[end]))
        ++end;
    while (end < n && IsBlank(text_[end]))
        ++end;
}

} // namespace vcl::platform::x11
