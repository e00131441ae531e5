#include "X11EditBuffer.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsSeparator(char32_t c) { return IsBlank(c) || c == U'\n'; }

} // namespace

void X11EditBuffer::SetText(std::u32string text)
{
    text_ = std::move(text);
    caret_ = anchor_ = 0;
    hasUndo_ = undoOpen_ = false;
    undoRemoved_.clear();
}

void X11EditBuffer::MoveCaret(std::size_t pos, bool extend)
{
    caret_ = std::min(pos, text_.size());
    if (!extend)
        anchor_ = caret_;
    undoOpen_ = false;
}

void X11EditBuffer::Select(std::size_t anchor, std::size_t caret)
{
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    undoOpen_ = false;
}

TextChange X11EditBuffer::ReplaceSelection(const std::u32string& text, EditKind kind)
{
    if (text.empty() && !HasSelection())
        return {};
    return Replace(SelStart(), SelEnd(), text, kind);
}

TextChange X11EditBuffer::DeleteBackward()
{
    if (HasSelection())
        return Replace(SelStart(), SelEnd(), {}, EditKind::Other);
    if (caret_ == 0)
        return {};
    return Replace(caret_ - 1, caret_, {}, EditKind::Backspace);
}

TextChange X11EditBuffer::DeleteForward()
{
    if (HasSelection())
        return Replace(SelStart(), SelEnd(), {}, EditKind::Other);
    if (caret_ >= text_.size())
        return {};
    return Replace(caret_, caret_ + 1, {}, EditKind::Delete);
}

TextChange X11EditBuffer::Undo()
{
    if (!hasUndo_)
        return {};
    std::u32string putBack = undoRemoved_;
    std::u32string taken = text_.substr(undoPos_, undoInserted_);
    text_.replace(undoPos_, undoInserted_, putBack);
    TextChange change{undoPos_, undoInserted_, putBack.size()};
    undoRemoved_ = std::move(taken);
    undoInserted_ = putBack.size();
    undoKind_ = EditKind::Other;
    undoOpen_ = false;
    anchor_ = undoPos_;
    caret_ = undoPos_ + putBack.size();
    return change;
}

TextChange X11EditBuffer::Replace(std::size_t from, std::size_t to, const std::u32string& text, EditKind kind)
{
    std::u32string removed = text_.substr(from, to - from);
    text_.replace(from, to - from, text);
    Record(from, removed, text.size(), kind);
    caret_ = anchor_ = from + text.size();
    return TextChange{from, removed.size(), text.size()};
}

void X11EditBuffer::Record(std::size_t pos, const std::u32string& removed, std::size_t inserted, EditKind kind)
{
    bool joins = hasUndo_ && undoOpen_ && kind == undoKind_ && kind != EditKind::Other;
    if (joins && kind == EditKind::Typing && removed.empty() && pos == undoPos_ + undoInserted_) {
        undoInserted_ += inserted;
        return;
    }
    if (joins && kind == EditKind::Backspace && undoInserted_ == 0 && pos + removed.size() == undoPos_) {
        undoRemoved_.insert(0, removed);
        undoPos_ = pos;
        return;
    }
    if (joins && kind == EditKind::Delete && undoInserted_ == 0 && pos == undoPos_) {
        undoRemoved_ += removed;
        return;
    }
    hasUndo_ = true;
    undoPos_ = pos;
    undoRemoved_ = removed;
    undoInserted_ = inserted;
    undoKind_ = kind;
    undoOpen_ = kind != EditKind::Other;
}

std::size_t X11EditBuffer::WordLeft(std::size_t pos) const
{
    pos = std::min(pos, text_.size());
    while (pos > 0 && IsSeparator(text_[pos - 1]))
        --pos;
    while (pos > 0 && !IsSeparator(text_[pos - 1]))
        --pos;
    return pos;
}

std::size_t X11EditBuffer::WordRight(std::size_t pos) const
{
    const std::size_t n = text_.size();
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

void X11EditBuffer::WordAt(std::size_t pos, std::size_t& start, std::size_t& end) const
{
    const std::size_t n = text_.size();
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
