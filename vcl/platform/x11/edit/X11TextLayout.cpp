#include "X11TextLayout.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

} // namespace

std::vector<std::uint32_t> X11TextLayout::WrapParagraph(std::u32string_view text, int width,
                                                        const AdvanceFunction& advance)
{
    std::vector<std::uint32_t> starts{0};
    const std::size_t n = text.size();
    std::size_t lineStart = 0;
    std::size_t wordStart = 0; // the last word that follows blanks on this line, or lineStart
    long x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (IsBlank(c)) {
            // Blanks hang: they take room on the line but never make it overflow.
            x += advance(c);
            continue;
        }
        if (i > lineStart && IsBlank(text[i - 1]))
            wordStart = i;
        int w = advance(c);
        if (x + w <= width || i == lineStart) {
            x += w;
            continue;
        }
        // The character overflows: break before its word, or inside a word as wide as the line.
        std::size_t at = wordStart > lineStart ? wordStart : i;
        starts.push_back(static_cast<std::uint32_t>(at));
        lineStart = wordStart = at;
        x = 0;
        i = at - 1; // measure the moved part again on its new line
    }
    return starts;
}

void X11TextLayout::SetText(const std::u32string* text)
{
    text_ = text;
    paras_.clear();
    paras_.push_back(Paragraph{});
    const std::u32string& t = *text_;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == U'\n') {
            Paragraph p;
            p.start = i + 1;
            paras_.push_back(std::move(p));
        }
    top_ = LinePos{};
    ResetWraps();
}

void X11TextLayout::SetMetrics(AdvanceFunction advance)
{
    advance_ = std::move(advance);
    std::fill(std::begin(asciiKnown_), std::end(asciiKnown_), false);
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
    if (c < 128) {
        if (!asciiKnown_[c]) {
            ascii_[c] = advance_ ? advance_(c) : 8;
            asciiKnown_[c] = true;
        }
        return ascii_[c];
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
    return para + 1 < paras_.size() ? paras_[para + 1].start - 1 : (text_ ? text_->size() : 0);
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
        p.wrapped = false;
        p.lines.clear();
        p.lines.shrink_to_fit();
        p.count = Estimate(ParaEnd(i) - p.start);
        total_ += p.count;
    }
    maxTopKnown_ = false;
    if (top_.para >= paras_.size())
        top_ = LinePos{};
    top_.sub = 0;
}

void X11TextLayout::Wrap(std::size_t para)
{
    Paragraph& p = paras_[para];
    if (p.wrapped)
        return;
    std::u32string_view view(*text_);
    AdvanceFunction cached = [this](char32_t c) { return Advance(c); };
    p.lines = WrapParagraph(view.substr(p.start, ParaEnd(para) - p.start), width_, cached);
    p.wrapped = true;
    total_ -= p.count;
    p.count = static_cast<std::uint32_t>(p.lines.size());
    total_ += p.count;
}

std::size_t X11TextLayout::WrappedParagraphs() const
{
    return static_cast<std::size_t>(
        std::count_if(paras_.begin(), paras_.end(), [](const Paragraph& p) { return p.wrapped; }));
}

void X11TextLayout::Edited(const TextChange& change)
{
    if (change.removed == 0 && change.inserted == 0)
        return;
    // The paragraphs the old range touched are cut again from the new text; those after it move.
    std::size_t first = ParagraphOf(change.pos);
    std::size_t last = ParagraphOf(change.pos + change.removed);
    long delta = static_cast<long>(change.inserted) - static_cast<long>(change.removed);
    std::size_t scanFrom = paras_[first].start;
    std::size_t oldEnd = last + 1 < paras_.size() ? paras_[last + 1].start - 1
                                                  : text_->size() - change.inserted + change.removed;
    std::size_t scanTo = oldEnd + change.inserted - change.removed;
    for (std::size_t i = first; i <= last; ++i)
        total_ -= paras_[i].count;
    std::vector<Paragraph> fresh(1);
    fresh[0].start = scanFrom;
    const std::u32string& t = *text_;
    for (std::size_t i = scanFrom; i < scanTo; ++i)
        if (t[i] == U'\n') {
            Paragraph p;
            p.start = i + 1;
            fresh.push_back(std::move(p));
        }
    for (std::size_t i = last + 1; i < paras_.size(); ++i)
        paras_[i].start = static_cast<std::size_t>(static_cast<long>(paras_[i].start) + delta);
    std::size_t added = fresh.size();
    paras_.erase(paras_.begin() + static_cast<long>(first), paras_.begin() + static_cast<long>(last) + 1);
    paras_.insert(paras_.begin() + static_cast<long>(first), fresh.begin(), fresh.end());
    for (std::size_t i = first; i < first + added; ++i) {
        paras_[i].count = Estimate(ParaEnd(i) - paras_[i].start);
        total_ += paras_[i].count;
    }
    if (top_.para > last)
        top_.para = top_.para - (last - first + 1) + added;
    else if (top_.para >= first)
        top_.para = first + std::min(top_.para - first, added - 1);
    maxTopKnown_ = false;
    if (top_.sub >= LinesOf(top_.para))
        top_.sub = LinesOf(top_.para) - 1;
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
    Wrap(para);
    return paras_[para].count;
}

TextLine X11TextLayout::Line(LinePos lp)
{
    Wrap(lp.para);
    const Paragraph& p = paras_[lp.para];
    std::size_t paraEnd = ParaEnd(lp.para);
    TextLine line;
    line.start = p.start + p.lines[lp.sub];
    if (lp.sub + 1 < p.lines.size()) {
        line.end = line.next = p.start + p.lines[lp.sub + 1];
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
    Wrap(lp.para);
    const Paragraph& p = paras_[lp.para];
    auto rel = static_cast<std::uint32_t>(pos - p.start);
    lp.sub = static_cast<std::size_t>(std::upper_bound(p.lines.begin(), p.lines.end(), rel) - p.lines.begin()) - 1;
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
    if (lp.sub + 1 < LinesOf(lp.para)) {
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
    const std::u32string& t = *text_;
    long x = 0;
    for (std::size_t i = line.start; i < pos && i < line.end; ++i)
        x += Advance(t[i]);
    return static_cast<int>(std::min<long>(x, 1L << 30));
}

std::size_t X11TextLayout::PosAt(LinePos lp, int x)
{
    TextLine line = Line(lp);
    std::size_t last = line.wrapped && line.end > line.start ? line.end - 1 : line.end;
    const std::u32string& t = *text_;
    long left = 0;
    for (std::size_t i = line.start; i < last; ++i) {
        int w = Advance(t[i]);
        if (x < left + (w + 1) / 2)
            return i;
        left += w;
    }
    return last;
}

void X11TextLayout::SetTop(LinePos lp)
{
    if (lp.para >= paras_.size())
        lp = LastLine();
    else if (lp.sub >= LinesOf(lp.para))
        lp.sub = LinesOf(lp.para) - 1;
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
    LinePos max = MaxTop();
    if (max < top_)
        top_ = max;
}

void X11TextLayout::ScrollLines(long n)
{
    if (n > 0) {
        LinePos max = MaxTop();
        for (long i = 0; i < n && top_ < max; ++i)
            Next(top_);
    } else {
        Move(top_, n);
    }
}

void X11TextLayout::ScrollToIndex(std::size_t index)
{
    std::size_t before = 0;
    std::size_t para = 0;
    while (para + 1 < paras_.size() && before + paras_[para].count <= index)
        before += paras_[para++].count;
    std::size_t lines = LinesOf(para);
    top_ = LinePos{para, std::min(index - std::min(index, before), lines - 1)};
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
