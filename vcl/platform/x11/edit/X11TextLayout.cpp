#include "X11TextLayout.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// The wrap rule from one line start: where the next line starts, or end when the line reaches
// it. A line's end depends only on where it starts, so lines can be found from any known start.
template <class CharAt, class Advance>
std::size_t NextLineStart(const CharAt& at, std::size_t lineStart, std::size_t end, int width, const Advance& advance)
{
    std::size_t wordStart = lineStart; // the last word that follows blanks on this line
    bool afterBlank = false;
    long x = 0;
    for (std::size_t i = lineStart; i < end; ++i) {
        char32_t c = at(i);
        if (IsBlank(c)) {
            // Blanks hang: they take room on the line but never make it overflow.
            x += advance(c);
            afterBlank = true;
            continue;
        }
        if (afterBlank)
            wordStart = i;
        afterBlank = false;
        int w = advance(c);
        if (x + w <= width || i == lineStart) {
            x += w;
            continue;
        }
        // The character overflows: break before its word, or inside a word as wide as the line.
        return wordStart > lineStart ? wordStart : i;
    }
    return end;
}

} // namespace

std::vector<std::uint32_t> X11TextLayout::WrapParagraph(std::u32string_view text, int width,
                                                        const AdvanceFunction& advance)
{
    std::vector<std::uint32_t> starts{0};
    auto at = [&text](std::size_t i) { return text[i]; };
    for (std::size_t s = NextLineStart(at, 0, text.size(), width, advance); s < text.size();
         s = NextLineStart(at, s, text.size(), width, advance))
        starts.push_back(static_cast<std::uint32_t>(s));
    return starts;
}

void X11TextLayout::SetText(const X11TextStore* text)
{
    text_ = text;
    paras_.clear();
    paras_.push_back(Paragraph{});
    for (std::size_t i = text_->FindBreak(0); i != X11TextStore::npos; i = text_->FindBreak(i + 1)) {
        Paragraph p;
        p.start = i + 1;
        paras_.push_back(p);
    }
    paras_.shrink_to_fit();
    top_ = LinePos{};
    measured_ = 0;
    ResetWraps();
}

void X11TextLayout::SetMetrics(AdvanceFunction advance)
{
    advance_ = std::move(advance);
    std::fill(std::begin(latinKnown_), std::end(latinKnown_), false);
    others_.clear();
    // An estimate of the mean advance in running text: a common mix of letters and blanks.
    static const char32_t kSample[] = U"the rain in spain stays mainly";
    long sum = 0;
    int count = 0;
    for (const char32_t* p = kSample; *p; ++p, ++count)
        sum += Advance(*p);
    average_ = std::max(1, static_cast<int>(sum / count));
    ResetWraps();
}

void X11TextLayout::SetWidth(int width)
{
    width = std::max(1, width);
    if (width == width_)
        return;
    width_ = width;
    ResetWraps();
}

void X11TextLayout::SetVisibleLines(std::size_t lines)
{
    visible_ = std::max<std::size_t>(1, lines);
    maxTopKnown_ = false;
    Clamp();
}

int X11TextLayout::Advance(char32_t c)
{
    if (c < 256) {
        if (!latinKnown_[c]) {
            latin_[c] = advance_ ? advance_(c) : 8;
            latinKnown_[c] = true;
        }
        return latin_[c];
    }
    auto it = others_.find(c);
    if (it != others_.end())
        return it->second;
    int w = advance_ ? advance_(c) : 8;
    others_.emplace(c, w);
    return w;
}

std::size_t X11TextLayout::ParaEnd(std::size_t para) const
{
    return para + 1 < paras_.size() ? paras_[para + 1].start - 1 : (text_ ? text_->Size() : 0);
}

std::uint32_t X11TextLayout::Estimate(std::size_t length) const
{
    std::size_t pixels = length * static_cast<std::size_t>(average_);
    std::size_t w = static_cast<std::size_t>(width_);
    return static_cast<std::uint32_t>(std::max<std::size_t>(1, (pixels + w - 1) / w));
}

void X11TextLayout::ResetWraps()
{
    total_ = 0;
    for (std::size_t i = 0; i < paras_.size(); ++i) {
        Paragraph& p = paras_[i];
        p.exact = false;
        p.count = Estimate(ParaEnd(i) - p.start);
        total_ += p.count;
    }
    wraps_.clear();
    maxTopKnown_ = false;
    if (top_.para >= paras_.size())
        top_ = LinePos{};
    top_.sub = 0;
}

std::size_t X11TextLayout::NextStart(std::size_t lineStart, std::size_t paraEnd)
{
    const X11TextStore& t = *text_;
    std::size_t next = NextLineStart([&t](std::size_t i) { return t.At(i); }, lineStart, paraEnd, width_,
                                     [this](char32_t c) { return Advance(c); });
    measured_ += next - lineStart;
    return next;
}

X11TextLayout::Wraps& X11TextLayout::WrapsOf(std::size_t para)
{
    ++tick_;
    for (Wraps& w : wraps_)
        if (w.para == para) {
            w.used = tick_;
            return w;
        }
    // Every paragraph of a screen and a few more, so that drawing the lines shown again (the
    // area paints its lines more than once as it comes up) finds them all without wrapping.
    const std::size_t kept = visible_ + 8;
    Wraps* slot = nullptr;
    if (wraps_.size() < kept) {
        slot = &wraps_.emplace_back();
    } else {
        // The one cheapest to find again goes: the fewest lines, then the least recently used.
        slot = &wraps_[0];
        for (Wraps& w : wraps_)
            if (w.starts.size() < slot->starts.size() || (w.starts.size() == slot->starts.size() && w.used < slot->used))
                slot = &w;
    }
    slot->para = para;
    slot->starts.assign(1, 0);
    slot->complete = false;
    slot->used = tick_;
    return *slot;
}

void X11TextLayout::Step(Wraps& w)
{
    Paragraph& p = paras_[w.para];
    const std::size_t end = ParaEnd(w.para);
    std::size_t next = NextStart(p.start + w.starts.back(), end);
    if (next < end)
        w.starts.push_back(static_cast<std::uint32_t>(next - p.start));
    else
        w.complete = true;
    // The count: exact once complete, else at least the lines known.
    const auto known = static_cast<std::uint32_t>(w.starts.size());
    const std::uint32_t count = w.complete ? known : std::max(p.count, known);
    if (count != p.count || w.complete != p.exact) {
        total_ = total_ - p.count + count;
        p.count = count;
        p.exact = w.complete;
        maxTopKnown_ = false;
    }
}

void X11TextLayout::ExtendTo(Wraps& w, std::size_t sub)
{
    while (!w.complete && w.starts.size() <= sub + 1)
        Step(w);
}

void X11TextLayout::ExtendToPos(Wraps& w, std::size_t pos)
{
    const std::size_t start = paras_[w.para].start;
    while (!w.complete && start + w.starts.back() <= pos)
        Step(w);
}

std::size_t X11TextLayout::WrappedParagraphs() const
{
    return static_cast<std::size_t>(
        std::count_if(paras_.begin(), paras_.end(), [](const Paragraph& p) { return p.exact; }));
}

void X11TextLayout::Edited(const TextChange& change)
{
    if (change.removed == 0 && change.inserted == 0)
        return;
    // The paragraphs the old range touched are cut again from the new text; those after it move.
    const std::size_t first = ParagraphOf(change.pos);
    const std::size_t last = ParagraphOf(change.pos + change.removed);
    const long delta = static_cast<long>(change.inserted) - static_cast<long>(change.removed);
    const std::size_t scanFrom = paras_[first].start;
    const std::size_t oldEnd = last + 1 < paras_.size() ? paras_[last + 1].start - 1
                                                        : text_->Size() - change.inserted + change.removed;
    const std::size_t scanTo = oldEnd + change.inserted - change.removed;
    for (std::size_t i = first; i <= last; ++i)
        total_ -= paras_[i].count;
    std::vector<Paragraph> fresh(1);
    fresh[0].start = scanFrom;
    for (std::size_t i = text_->FindBreak(scanFrom); i != X11TextStore::npos && i < scanTo; i = text_->FindBreak(i + 1)) {
        Paragraph p;
        p.start = i + 1;
        fresh.push_back(p);
    }
    for (std::size_t i = last + 1; i < paras_.size(); ++i)
        paras_[i].start = static_cast<std::size_t>(static_cast<long>(paras_[i].start) + delta);
    const std::size_t added = fresh.size();
    paras_.erase(paras_.begin() + static_cast<long>(first), paras_.begin() + static_cast<long>(last) + 1);
    paras_.insert(paras_.begin() + static_cast<long>(first), fresh.begin(), fresh.end());
    for (std::size_t i = first; i < first + added; ++i) {
        paras_[i].count = Estimate(ParaEnd(i) - paras_[i].start);
        total_ += paras_[i].count;
    }

    // The line starts known before the edit stay, but for the last two (the line before the
    // one edited may take a word from it, or give one) and those after; the paragraphs after
    // the edited ones keep theirs, renumbered.
    for (auto it = wraps_.begin(); it != wraps_.end();) {
        if (it->para == first) {
            auto through = std::upper_bound(it->starts.begin(), it->starts.end(),
                                            static_cast<std::uint32_t>(change.pos - scanFrom));
            const auto known = static_cast<std::size_t>(through - it->starts.begin());
            const std::size_t keep = known > 2 ? known - 2 : 1;
            it->starts.resize(keep);
            it->complete = false;
            if (keep > paras_[first].count) {
                total_ = total_ - paras_[first].count + keep;
                paras_[first].count = static_cast<std::uint32_t>(keep);
            }
        } else if (it->para > last) {
            it->para = it->para - (last - first + 1) + added;
        } else if (it->para > first) {
            it = wraps_.erase(it);
            continue;
        }
        ++it;
    }

    if (top_.para > last)
        top_.para = top_.para - (last - first + 1) + added;
    else if (top_.para >= first)
        top_.para = first + std::min(top_.para - first, added - 1);
    maxTopKnown_ = false;
    Wraps& w = WrapsOf(top_.para);
    ExtendTo(w, top_.sub);
    if (top_.sub >= w.starts.size())
        top_.sub = w.starts.size() - 1;
    Clamp();
}

std::size_t X11TextLayout::ParagraphOf(std::size_t pos) const
{
    auto it = std::upper_bound(paras_.begin(), paras_.end(), pos,
                               [](std::size_t p, const Paragraph& para) { return p < para.start; });
    return static_cast<std::size_t>(it - paras_.begin()) - 1;
}

std::size_t X11TextLayout::LinesOf(std::size_t para)
{
    if (!paras_[para].exact) {
        Wraps& w = WrapsOf(para);
        while (!w.complete)
            Step(w);
    }
    return paras_[para].count;
}

TextLine X11TextLayout::Line(LinePos lp)
{
    Wraps& w = WrapsOf(lp.para);
    ExtendTo(w, lp.sub);
    const std::size_t sub = std::min(lp.sub, w.starts.size() - 1);
    const std::size_t start = paras_[lp.para].start;
    const std::size_t paraEnd = ParaEnd(lp.para);
    TextLine line;
    line.start = start + w.starts[sub];
    if (sub + 1 < w.starts.size()) {
        line.end = line.next = start + w.starts[sub + 1];
        line.wrapped = true;
    } else {
        line.end = paraEnd;
        line.next = lp.para + 1 < paras_.size() ? paraEnd + 1 : paraEnd;
    }
    return line;
}

LinePos X11TextLayout::LineOf(std::size_t pos)
{
    LinePos lp;
    lp.para = ParagraphOf(pos);
    Wraps& w = WrapsOf(lp.para);
    ExtendToPos(w, pos);
    auto rel = static_cast<std::uint32_t>(pos - paras_[lp.para].start);
    lp.sub = static_cast<std::size_t>(std::upper_bound(w.starts.begin(), w.starts.end(), rel) - w.starts.begin()) - 1;
    return lp;
}

LinePos X11TextLayout::LastLine()
{
    LinePos lp{paras_.size() - 1, 0};
    lp.sub = LinesOf(lp.para) - 1;
    return lp;
}

bool X11TextLayout::Next(LinePos& lp)
{
    Wraps& w = WrapsOf(lp.para);
    ExtendTo(w, lp.sub);
    if (lp.sub + 1 < w.starts.size()) {
        ++lp.sub;
        return true;
    }
    if (lp.para + 1 < paras_.size()) {
        ++lp.para;
        lp.sub = 0;
        return true;
    }
    return false;
}

bool X11TextLayout::Prev(LinePos& lp)
{
    if (lp.sub > 0) {
        --lp.sub;
        return true;
    }
    if (lp.para > 0) {
        --lp.para;
        lp.sub = LinesOf(lp.para) - 1;
        return true;
    }
    return false;
}

long X11TextLayout::Move(LinePos& lp, long n)
{
    long done = 0;
    while (done < n && Next(lp))
        ++done;
    while (done > n && Prev(lp))
        --done;
    return done;
}

int X11TextLayout::XOf(std::size_t pos)
{
    TextLine line = Line(LineOf(pos));
    const X11TextStore& t = *text_;
    long x = 0;
    for (std::size_t i = line.start; i < pos && i < line.end; ++i)
        x += Advance(t.At(i));
    return static_cast<int>(std::min<long>(x, 1L << 30));
}

std::size_t X11TextLayout::PosAt(LinePos lp, int x)
{
    TextLine line = Line(lp);
    std::size_t last = line.wrapped && line.end > line.start ? line.end - 1 : line.end;
    const X11TextStore& t = *text_;
    long left = 0;
    for (std::size_t i = line.start; i < last; ++i) {
        int w = Advance(t.At(i));
        if (x < left + (w + 1) / 2)
            return i;
        left += w;
    }
    return last;
}

void X11TextLayout::SetTop(LinePos lp)
{
    if (lp.para >= paras_.size()) {
        lp = LastLine();
    } else {
        Wraps& w = WrapsOf(lp.para);
        ExtendTo(w, lp.sub);
        lp.sub = std::min(lp.sub, w.starts.size() - 1);
    }
    top_ = lp;
    Clamp();
}

std::size_t X11TextLayout::TopIndex() const
{
    std::size_t index = top_.sub;
    for (std::size_t i = 0; i < top_.para; ++i)
        index += paras_[i].count;
    return index;
}

LinePos X11TextLayout::MaxTop()
{
    if (!maxTopKnown_) {
        maxTop_ = LastLine();
        Move(maxTop_, -static_cast<long>(visible_ - 1));
        maxTopKnown_ = true;
    }
    return maxTop_;
}

void X11TextLayout::Clamp()
{
    if (paras_.empty())
        return;
    // Past the lowest top exactly when fewer lines than fill the area follow: found from the top
    // down, so that the text's end is wrapped only when it is near.
    LinePos bottom = top_;
    if (Move(bottom, static_cast<long>(visible_) - 1) < static_cast<long>(visible_) - 1)
        top_ = MaxTop();
}

void X11TextLayout::ScrollLines(long n)
{
    Move(top_, n);
    if (n > 0)
        Clamp();
}

void X11TextLayout::ScrollToIndex(std::size_t index)
{
    std::size_t before = 0;
    std::size_t para = 0;
    while (para + 1 < paras_.size() && before + paras_[para].count <= index)
        before += paras_[para++].count;
    Wraps& w = WrapsOf(para);
    const std::size_t sub = index - std::min(index, before);
    ExtendTo(w, sub);
    top_ = LinePos{para, std::min(sub, w.starts.size() - 1)};
    Clamp();
}

void X11TextLayout::EnsureVisible(LinePos lp)
{
    if (lp < top_) {
        top_ = lp;
        return;
    }
    LinePos bottom = top_;
    Move(bottom, static_cast<long>(visible_) - 1);
    if (bottom < lp) {
        top_ = lp;
        Move(top_, -(static_cast<long>(visible_) - 1));
    }
    Clamp();
}

} // namespace vcl::platform::x11
