#pragma once
// Where the text of a text area breaks into lines, and which lines show. The rule is the Windows
// edit control's: lines wrap at blanks; the blanks at a break hang at the end of their line (they
// never push a word over, and never start the next line); a word wider than the line breaks at
// the width; a '\n' always ends a line.
//
// The work a change costs is proportional to what is shown: the text is cut into paragraphs (at
// '\n') only as far as it is needed, and a paragraph's lines are found only as far as they are
// needed, each from the start of the one before (a line's end depends only on where it starts),
// so even a paragraph of megabytes costs only its lines on screen. The line starts found are kept
// for a screen's paragraphs and a few more, the most costly to find again. What is not wrapped
// yet counts with an estimate, which the scroll bar uses: a paragraph cut but not wrapped to its
// end by its width in average characters, the text not cut yet by the characters a line took so
// far. The owner completes the layout in slices while nothing else happens (CompleteSome), after
// which every count is exact; what needs the exact end (the lowest top line, the text's end)
// completes it at once.
#include "../X11Callback.h"
#include "X11EditBuffer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

// A line by its paragraph and its place among the paragraph's lines.
struct LinePos {
    std::size_t para = 0;
    std::size_t sub = 0;
    bool operator==(const LinePos& o) const { return para == o.para && sub == o.sub; }
    bool operator!=(const LinePos& o) const { return !(*this == o); }
    bool operator<(const LinePos& o) const { return para < o.para || (para == o.para && sub < o.sub); }
};

// One shown line: the code points [start, end) are drawn; next is where the following line of
// the text starts (end + 1 after a line break, end after a wrap).
struct TextLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool wrapped = false; // ends at a wrap, not at a line break or the text's end
};

class X11TextLayout {
public:
    using AdvanceFunction = X11Callback<int(char32_t)>;

    X11TextLayout();

    // The wrap rule on its own: the starts of the lines of one paragraph (no '\n' in it), the
    // first always 0. A width below one character still puts one character on each line.
    static std::vector<std::uint32_t> WrapParagraph(std::u32string_view text, int width,
                                                    AdvanceFunction advance);

    // text is not owned and must outlive the layout or the next SetText; every edit of it is
    // reported through Edited. Shows from the first line.
    void SetText(const X11TextStore* text);
    // The font's advances (asked once per character and kept) and the width lines wrap at.
    void SetMetrics(AdvanceFunction advance);
    void SetWidth(int width);
    void SetVisibleLines(std::size_t lines);
    void Edited(const TextChange& change);

    int Width() const { return width_; }
    std::size_t VisibleLines() const { return visible_; }
    int Advance(char32_t c);

    // Both cut the text into paragraphs as far as they need: all of it, up to pos.
    std::size_t Paragraphs();
    std::size_t ParagraphOf(std::size_t pos);
    std::size_t LinesOf(std::size_t para);
    TextLine Line(LinePos lp);
    LinePos LineOf(std::size_t pos);
    LinePos LastLine();
    bool Next(LinePos& lp);
    bool Prev(LinePos& lp);
    // Moves lp by n lines (negative: up) as far as the text goes; returns how far it went.
    long Move(LinePos& lp, long n);

    // Pixels from the line's start to pos (pos within the line).
    int XOf(std::size_t pos);
    // The caret position nearest to x in the line; never past the end of a wrapped line's last
    // character, so the caret stays on that line.
    std::size_t PosAt(LinePos lp, int x);

    LinePos Top() const { return top_; }
    void SetTop(LinePos lp);
    // Lines in all, and the top line's index among them: exact for wrapped paragraphs, estimated
    // for the others.
    std::size_t TotalLines() const { return total_; }
    std::size_t TopIndex() const;
    // The lowest top line: the one that shows the text's last line at the bottom.
    LinePos MaxTop();
    void ScrollLines(long n);
    void ScrollToIndex(std::size_t index);
    void EnsureVisible(LinePos lp);

    // Every paragraph is cut and wrapped to its end: TotalLines and TopIndex are exact.
    bool Completed() const { return cut_ == npos && doneBefore_ >= paras_.size(); }
    // Completes the layout further, by about the given number of characters (at least one
    // line); true when it is complete. The lines shown and the top line stay as they are.
    bool CompleteSome(std::size_t characters);
    void CompleteAll();
    // Paragraphs cut and wrapped to their end so far, and characters measured for line breaks
    // since SetText, for tests of the laziness.
    std::size_t CutParagraphs() const { return paras_.size(); }
    std::size_t WrappedParagraphs() const;
    std::size_t MeasuredCharacters() const { return measured_; }

private:
    // Twelve bytes: a long text has one for each of its lines, and a text holds less than 2^32
    // characters.
    struct Paragraph {
        std::uint32_t start = 0;
        std::uint32_t count = 1; // lines: exact once wrapped to the end, else an estimate
        bool exact = false;
    };
    // The first line starts of one paragraph, relative to its start (the first is 0).
    struct Wraps {
        std::size_t para = 0;
        std::vector<std::uint32_t> starts;
        bool complete = false; // starts holds every line of the paragraph
        unsigned long used = 0;
    };

    static constexpr std::size_t npos = X11TextStore::npos;

    std::size_t ParaEnd(std::size_t para) const;
    // The paragraph of pos among those cut (pos before cut_).
    std::size_t FindParagraph(std::size_t pos) const;
    // estimateTail false: the caller brings the estimate of the rest up to date (UpdateTail) when
    // it is done, once, not a division for each paragraph.
    void CutNext(bool estimateTail = true);
    // The completion past the paragraphs cut: cuts each while it wraps it, in one pass over its
    // characters, as far as about the given number of them; returns the number.
    std::size_t CutAndWrap(std::size_t characters);
    void CutAll();
    // The estimate of the text not cut yet, from the characters a line took in the paragraphs
    // wrapped so far; before any, by the width.
    void UpdateTail();
    // The paragraph's count is known: exact from now on.
    void SetExact(std::size_t para, std::uint32_t count, bool estimateTail = true);
    int ByteAdvance(unsigned char byte);
    std::uint32_t Estimate(std::size_t length) const;
    // Where the line from lineStart ends, in a paragraph cut (paraEnd its end) or not cut yet
    // (paraEnd the text's end): the next line's start, or the paragraph's end (a '\n' or paraEnd)
    // when the line reaches it.
    std::size_t NextStart(std::size_t lineStart, std::size_t paraEnd);
    Wraps& WrapsOf(std::size_t para);
    // Finds line starts until the paragraph's line sub is known and where it ends (or the
    // paragraph has fewer lines); the first until the one holding pos.
    void ExtendTo(Wraps& w, std::size_t sub);
    void ExtendToPos(Wraps& w, std::size_t pos);
    void Step(Wraps& w);
    void ResetWraps();
    void Clamp();
    // After an edit at pos: the line starts kept for paragraph first lose those after pos and
    // the two before it; those of the paragraphs after first, up to through, go.
    void TrimWraps(std::size_t first, std::size_t pos, std::size_t through);

    const X11TextStore* text_ = nullptr; // not owned
    AdvanceFunction advance_;
    int latin_[256];
    bool latinKnown_[256] = {};
    // Larger than any width: a byte not measured yet ends the wrap loop's run, which asks then.
    static constexpr int kUnmeasured = 1 << 29;
    int byteAdvance_[256]; // by the store's byte; kUnmeasured: not asked yet
    std::map<char32_t, int> others_;
    int average_ = 8;
    int width_ = 1;
    std::size_t visible_ = 1;
    std::vector<Paragraph> paras_; // those cut so far
    std::size_t cut_ = npos;       // where the text not cut yet starts; npos: all cut
    std::size_t tail_ = 0;         // its lines, estimated (in total_)
    std::size_t sampleChars_ = 0;  // the characters and lines of the paragraphs wrapped so far
    std::size_t sampleLines_ = 0;
    // The completion: the paragraphs before doneBefore_ are wrapped to their end; partPara_
    // (npos: none) is begun, with partLines_ lines found up to the one starting at partStart_.
    std::size_t doneBefore_ = 0;
    std::size_t partPara_ = npos;
    std::size_t partStart_ = 0;
    std::uint32_t partLines_ = 0;
    std::vector<Wraps> wraps_; // a few paragraphs'
    unsigned long tick_ = 0;
    std::size_t measured_ = 0;
    std::size_t total_ = 0;
    LinePos top_;
    bool maxTopKnown_ = false;
    LinePos maxTop_;
};

} // namespace vcl::platform::x11
