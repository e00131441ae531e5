#include "X11TextLayout.h"

#include <algorithm>
#include <cstring>

namespace vcl::platform::x11 {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

constexpr std::size_t kLongParagraph = 4096; // characters
constexpr std::uint64_t kEightBlanks = 0x2020202020202020;

// Which of the eight bytes of a word read from memory is the first that is no ' ' (one is).
unsigned FirstNoBlank(std::uint64_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return static_cast<unsigned>(__builtin_clzll(word ^ kEightBlanks)) / 8;
#else
    return static_cast<unsigned>(__builtin_ctzll(word ^ kEightBlanks)) / 8;
#endif
}

// The wrap rule from one line start: where the next line starts, or end when the line reaches
// it. A line's end depends only on where it starts, so lines can be found from any known start.
// First the advances are summed until they pass the width (Overflow), then the rule decides
// from that character (BreakFrom), given blank(i): whether character i is a blank.
template <class Advance>
std::size_t Overflow(const Advance& advance, std::size_t lineStart, std::size_t end, int width)
{
    long x = 0;
    std::size_t i = lineStart;
    while (i < end && (x += advance(i)) <= width)
        ++i;
    return i;
}

template <class Blank>
std::size_t BreakFrom(const Blank& blank, std::size_t lineStart, std::size_t i, std::size_t end)
{
    // Blanks hang: they take room on the line but never make it overflow, so the first
    // character that is no blank from i on is the first that does not fit; the line's first
    // character fits whatever its width.
    if (i < end && (i == lineStart || blank(i)))
        do
            ++i;
        while (i < end && blank(i));
    if (i >= end)
        return end;
    // Break before the overflowing character's word, or inside a word as wide as the line.
    for (std::size_t k = i; k > lineStart; --k)
        if (blank(k - 1))
            return k;
    return i;
}

} // namespace

std::vector<std::uint32_t> X11TextLayout::WrapParagraph(std::u32string_view text, int width,
                                                        AdvanceFunction advance)
{
    std::vector<std::uint32_t> starts{0};
    auto at = [&](std::size_t i) { return advance(text[i]); };
    auto blank = [&](std::size_t i) { return IsBlank(text[i]); };
    auto next = [&](std::size_t s) { return BreakFrom(blank, s, Overflow(at, s, text.size(), width), text.size()); };
    for (std::size_t s = next(0); s < text.size(); s = next(s))
        starts.push_back(static_cast<std::uint32_t>(s));
    return starts;
}

X11TextLayout::X11TextLayout() { std::fill(std::begin(byteAdvance_), std::end(byteAdvance_), kUnmeasured); }

void X11TextLayout::SetText(const X11TextStore* text)
{
    text_ = text;
    paras_.clear();
    cut_ = 0;
    tail_ = 0;
    top_ = LinePos{};
    measured_ = 0;
    ResetWraps();
    CutNext();
    // The first screen's lines, which the estimate of the rest learns from.
    Clamp();
}

void X11TextLayout::SetMetrics(AdvanceFunction advance)
{
    advance_ = advance;
    std::fill(std::begin(latinKnown_), std::end(latinKnown_), false);
    std::fill(std::begin(byteAdvance_), std::end(byteAdvance_), kUnmeasured);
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

int X11TextLayout::ByteAdvance(unsigned char byte)
{
    if (byteAdvance_[byte] == kUnmeasured)
        byteAdvance_[byte] = std::min(Advance(X11TextStore::CodePointOf(byte)), kUnmeasured - 1);
    return byteAdvance_[byte];
}

std::size_t X11TextLayout::ParaEnd(std::size_t para) const
{
    if (para + 1 < paras_.size())
        return paras_[para + 1].start - 1;
    return cut_ != npos ? cut_ - 1 : (text_ ? text_->Size() : 0);
}

std::uint32_t X11TextLayout::Estimate(std::size_t length) const
{
    std::size_t pixels = length * static_cast<std::size_t>(average_);
    std::size_t w = static_cast<std::size_t>(width_);
    return static_cast<std::uint32_t>(std::max<std::size_t>(1, (pixels + w - 1) / w));
}

void X11TextLayout::UpdateTail()
{
    if (cut_ == npos && tail_ == 0)
        return;
    std::size_t lines = 0;
    if (cut_ != npos && text_) {
        // Counted as if a line break ended it, as the paragraphs of the sample are.
        const std::size_t chars = text_->Size() - cut_ + 1;
        lines = sampleLines_ == 0 ? Estimate(chars)
                                  : std::max<std::size_t>(1, (chars * sampleLines_ + sampleChars_ / 2) / sampleChars_);
    }
    total_ = total_ - tail_ + lines;
    tail_ = lines;
}

void X11TextLayout::CutNext(bool estimateTail)
{
    Paragraph p;
    p.start = static_cast<std::uint32_t>(cut_);
    const std::size_t end = text_->FindBreak(cut_);
    cut_ = end == npos ? npos : end + 1;
    p.count = Estimate((end == npos ? text_->Size() : end) - p.start);
    total_ += p.count;
    paras_.push_back(p);
    if (estimateTail)
        UpdateTail();
}

void X11TextLayout::CutAll()
{
    while (cut_ != npos)
        CutNext();
}

std::size_t X11TextLayout::Paragraphs()
{
    CutAll();
    return paras_.size();
}

void X11TextLayout::ResetWraps()
{
    total_ = tail_;
    for (std::size_t i = 0; i < paras_.size(); ++i) {
        Paragraph& p = paras_[i];
        p.exact = false;
        p.count = Estimate(ParaEnd(i) - p.start);
        total_ += p.count;
    }
    sampleChars_ = sampleLines_ = 0;
    UpdateTail();
    wraps_.clear();
    doneBefore_ = 0;
    partPara_ = npos;
    maxTopKnown_ = false;
    if (top_.para >= paras_.size())
        top_ = LinePos{};
    top_.sub = 0;
}

std::size_t X11TextLayout::NextStart(std::size_t lineStart, std::size_t paraEnd)
{
    const X11TextStore& t = *text_;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(t.Bytes().data());
    // The advances of the stored bytes taken from what is left of the width, most of the time
    // from the table alone: this loop is what wrapping a whole text costs.
    // Eight at a time while all eight fit, then one at a time to the one that does not; a byte
    // not measured yet counts as wider than the line, so it stops the run and is measured then. A
    // '\n' is never measured: it stops the run too, and the line ends there, so that the lines of
    // a paragraph not cut yet are found in the same pass that finds its end.
    const int* const table = byteAdvance_;
    const unsigned char* p = bytes + lineStart;
    const unsigned char* const end = bytes + paraEnd;
    long room = width_;
    for (;;) {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word == kEightBlanks) {
                // A run of blanks (a program's texts pad their lines with them): taken at once.
                // Blanks hang, so if it ends the paragraph, so does the line, whatever its width.
                const unsigned char* r = p + 8;
                while (end - r >= 8 && (std::memcpy(&word, r, 8), word == kEightBlanks))
                    r += 8;
                if (end - r >= 8)
                    r += FirstNoBlank(word);
                else
                    while (r < end && *r == ' ')
                        ++r;
                if (r >= end || *r == '\n') {
                    const auto i = static_cast<std::size_t>(r - bytes);
                    measured_ += i - lineStart;
                    return i;
                }
                const long w = ByteAdvance(' ');
                const long n = r - p;
                if (n * w > room) {
                    // It overflows inside: the rule goes on from the first blank that does not fit.
                    p += room / w;
                    room %= w;
                    break;
                }
                room -= n * w;
                p = r;
                continue;
            }
            const long eight = static_cast<long>(table[p[0]]) + table[p[1]] + table[p[2]] + table[p[3]] +
                               table[p[4]] + table[p[5]] + table[p[6]] + table[p[7]];
            if (eight > room)
                break;
            room -= eight;
            p += 8;
        }
        while (p < end && table[*p] <= room)
            room -= table[*p++];
        if (p >= end || table[*p] != kUnmeasured)
            break;
        const auto i = static_cast<std::size_t>(p - bytes);
        if (*p == '\n') {
            measured_ += i - lineStart;
            return i;
        }
        // The byte of a character kept aside stays unmeasured in the table: each has its own.
        const int w = *p == X11TextStore::kAside ? Advance(t.At(i)) : ByteAdvance(*p);
        if (w > room)
            break;
        room -= w;
        ++p;
    }
    // Blanks are in the code page: none is kept aside. A '\n' is no blank: in a paragraph not cut
    // yet, blanks skipped stop at it, and the line ends there.
    auto blank = [bytes](std::size_t k) { return bytes[k] == ' ' || bytes[k] == '\t'; };
    const std::size_t next = BreakFrom(blank, lineStart, static_cast<std::size_t>(p - bytes), paraEnd);
    measured_ += next - lineStart;
    return next;
}

void X11TextLayout::SetExact(std::size_t para, std::uint32_t count, bool estimateTail)
{
    Paragraph& p = paras_[para];
    if (p.exact)
        return;
    total_ = total_ - p.count + count;
    p.count = count;
    p.exact = true;
    sampleChars_ += ParaEnd(para) - p.start + 1;
    sampleLines_ += count;
    maxTopKnown_ = false;
    if (estimateTail)
        UpdateTail();
}

bool X11TextLayout::CompleteSome(std::size_t characters)
{
    if (!text_)
        return true;
    std::size_t spent = 0;
    for (;;) {
        while (doneBefore_ < paras_.size() && paras_[doneBefore_].exact)
            ++doneBefore_;
        if (doneBefore_ == paras_.size() && cut_ == npos) {
            UpdateTail();
            return true;
        }
        if (spent >= characters) {
            UpdateTail();
            return false;
        }
        if (doneBefore_ == paras_.size()) {
            spent += CutAndWrap(characters - spent);
            continue;
        }
        const std::size_t para = doneBefore_;
        const std::size_t start = paras_[para].start;
        const std::size_t end = ParaEnd(para);
        if (partPara_ != para) {
            partPara_ = para;
            partStart_ = start;
            partLines_ = 1;
            // A long paragraph goes on from the lines a screen found in it.
            if (end - start > kLongParagraph)
                for (const Wraps& w : wraps_)
                    if (w.para == para) {
                        partStart_ = w.complete ? end : start + w.starts.back();
                        partLines_ = static_cast<std::uint32_t>(w.starts.size());
                    }
        }
        while (partStart_ < end && spent < characters) {
            const std::size_t next = NextStart(partStart_, end);
            spent += next - partStart_;
            if (next < end)
                ++partLines_;
            partStart_ = next;
        }
        ++spent; // an empty paragraph costs something too
        if (partStart_ >= end) {
            SetExact(para, partLines_, false);
            partPara_ = npos;
        }
    }
}

std::size_t X11TextLayout::CutAndWrap(std::size_t characters)
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text_->Bytes().data());
    const std::size_t size = text_->Size();
    std::size_t spent = 0;
    maxTopKnown_ = false;
    while (cut_ != npos && spent < characters) {
        const std::size_t start = cut_;
        std::size_t lineStart = start;
        std::uint32_t lines = 1;
        for (;;) {
            const std::size_t next = NextStart(lineStart, size);
            if (next >= size || bytes[next] == '\n') {
                Paragraph p;
                p.start = static_cast<std::uint32_t>(start);
                p.count = lines;
                p.exact = true;
                paras_.push_back(p);
                total_ += lines;
                sampleChars_ += next - start + 1;
                sampleLines_ += lines;
                cut_ = next < size ? next + 1 : npos;
                spent += next - start + 1;
                break;
            }
            ++lines;
            lineStart = next;
            if (spent + (next - start) >= characters) {
                // The slice ends inside the paragraph: it is cut, and its wrapping goes on from
                // here.
                CutNext(false);
                doneBefore_ = paras_.size() - 1;
                partPara_ = doneBefore_;
                partStart_ = lineStart;
                partLines_ = lines;
                return spent + (lineStart - start);
            }
        }
    }
    doneBefore_ = paras_.size();
    return spent;
}

void X11TextLayout::CompleteAll()
{
    while (!CompleteSome(std::size_t(-1) / 2)) {
    }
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
    if (p.exact)
        return;
    // The count: exact once complete, else at least the lines known.
    const auto known = static_cast<std::uint32_t>(w.starts.size());
    if (w.complete) {
        SetExact(w.para, known);
    } else if (known > p.count) {
        total_ = total_ - p.count + known;
        p.count = known;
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

void X11TextLayout::TrimWraps(std::size_t first, std::size_t pos, std::size_t through)
{
    // The line starts known before the edit stay, but for the last two (the line before the
    // one edited may take a word from it, or give one) and those after; the paragraphs after
    // through keep theirs (the caller renumbers them).
    for (auto it = wraps_.begin(); it != wraps_.end();) {
        if (it->para == first) {
            auto known = std::upper_bound(it->starts.begin(), it->starts.end(),
                                          static_cast<std::uint32_t>(pos - paras_[first].start));
            const auto count = static_cast<std::size_t>(known - it->starts.begin());
            it->starts.resize(count > 2 ? count - 2 : 1);
            it->complete = false;
        } else if (it->para > first && it->para <= through) {
            it = wraps_.erase(it);
            continue;
        }
        ++it;
    }
}

void X11TextLayout::Edited(const TextChange& change)
{
    if (change.removed == 0 && change.inserted == 0)
        return;
    if (cut_ != npos && change.pos >= cut_) {
        // All of it in the text not cut yet: only its estimate changes.
        UpdateTail();
        maxTopKnown_ = false;
        Clamp();
        return;
    }
    const std::size_t first = FindParagraph(change.pos);
    const std::size_t scanFrom = paras_[first].start;
    std::size_t added = 0;
    if (cut_ != npos && change.pos + change.removed >= cut_) {
        // It reaches into the text not cut yet: the paragraphs from first on are cut again.
        TrimWraps(first, change.pos, paras_.size());
        for (std::size_t i = first; i < paras_.size(); ++i)
            total_ -= paras_[i].count;
        paras_.resize(first);
        cut_ = scanFrom;
        CutNext();
        added = 1;
        if (top_.para > first)
            top_ = LinePos{first, 0};
    } else {
        // The paragraphs the old range touched are cut again from the new text; those after it
        // move.
        const std::size_t last = FindParagraph(change.pos + change.removed);
        const long delta = static_cast<long>(change.inserted) - static_cast<long>(change.removed);
        const std::size_t oldEnd = last + 1 < paras_.size() ? paras_[last + 1].start - 1
                                   : cut_ != npos           ? cut_ - 1
                                                            : text_->Size() - change.inserted + change.removed;
        const std::size_t scanTo = oldEnd + change.inserted - change.removed;
        TrimWraps(first, change.pos, last);
        for (std::size_t i = first; i <= last; ++i)
            total_ -= paras_[i].count;
        std::vector<Paragraph> fresh(1);
        fresh[0].start = static_cast<std::uint32_t>(scanFrom);
        for (std::size_t i = text_->FindBreak(scanFrom); i != npos && i < scanTo; i = text_->FindBreak(i + 1)) {
            Paragraph p;
            p.start = static_cast<std::uint32_t>(i + 1);
            fresh.push_back(p);
        }
        for (std::size_t i = last + 1; i < paras_.size(); ++i)
            paras_[i].start = static_cast<std::uint32_t>(static_cast<long>(paras_[i].start) + delta);
        if (cut_ != npos)
            cut_ = static_cast<std::size_t>(static_cast<long>(cut_) + delta);
        added = fresh.size();
        paras_.erase(paras_.begin() + static_cast<long>(first), paras_.begin() + static_cast<long>(last) + 1);
        paras_.insert(paras_.begin() + static_cast<long>(first), fresh.begin(), fresh.end());
        for (std::size_t i = first; i < first + added; ++i) {
            paras_[i].count = Estimate(ParaEnd(i) - paras_[i].start);
            total_ += paras_[i].count;
        }
        for (Wraps& w : wraps_)
            if (w.para > last)
                w.para = w.para - (last - first + 1) + added;
        if (top_.para > last)
            top_.para = top_.para - (last - first + 1) + added;
        else if (top_.para >= first)
            top_.para = first + std::min(top_.para - first, added - 1);
    }
    // The line starts kept for first count as its lines at least.
    for (const Wraps& w : wraps_)
        if (w.para == first && w.starts.size() > paras_[first].count) {
            total_ = total_ - paras_[first].count + w.starts.size();
            paras_[first].count = static_cast<std::uint32_t>(w.starts.size());
        }
    UpdateTail();
    doneBefore_ = std::min(doneBefore_, first);
    if (partPara_ != npos && partPara_ >= first)
        partPara_ = npos;
    maxTopKnown_ = false;
    Wraps& w = WrapsOf(top_.para);
    ExtendTo(w, top_.sub);
    if (top_.sub >= w.starts.size())
        top_.sub = w.starts.size() - 1;
    Clamp();
}

std::size_t X11TextLayout::FindParagraph(std::size_t pos) const
{
    auto it = std::upper_bound(paras_.begin(), paras_.end(), pos,
                               [](std::size_t p, const Paragraph& para) { return p < para.start; });
    return static_cast<std::size_t>(it - paras_.begin()) - 1;
}

std::size_t X11TextLayout::ParagraphOf(std::size_t pos)
{
    while (cut_ != npos && cut_ <= pos)
        CutNext();
    return FindParagraph(pos);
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
        line.next = lp.para + 1 < paras_.size() || cut_ != npos ? paraEnd + 1 : paraEnd;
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
    CutAll();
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
    if (lp.para + 1 == paras_.size() && cut_ != npos)
        CutNext();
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
    while (lp.para >= paras_.size() && cut_ != npos)
        CutNext();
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
        // Where the scroll range ends is where the thumb must be: the counts are made exact.
        CompleteAll();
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
    for (;;) {
        if (para + 1 == paras_.size() && cut_ != npos)
            CutNext();
        if (para + 1 >= paras_.size() || before + paras_[para].count > index)
            break;
        before += paras_[para++].count;
    }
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
