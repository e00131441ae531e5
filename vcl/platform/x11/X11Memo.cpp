/*
 * Runs a multi-line edit control: X events become calls on editor_, which holds the text,
 * selection and layout, and the result is painted with a scroll bar beside it. Handlers that
 * change something end in Changed, which brings the bar, the idle layout work, the caret blink and
 * the screen into step. Repaint compares a fresh look of the memo with painted_, the look last put
 * on screen, and invalidates just the differences; Paint then draws them. Long texts are laid out
 * in slices of idle time, so the line counts behind the bar can still change after loading.
 */
#include "X11Memo.h"

#include "X11Canvas.h"
#include "X11Desktop.h"
#include "X11Fonts.h"
#include "X11Input.h"
#include "X11Keyboard.h"
#include "X11Platform.h"
#include "X11TextCodec.h"
#include "a11y/X11AtSpi.h"
#include "selection/X11Clipboard.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace vcl::platform::x11 {

namespace {

constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr int kMargin = 2;          // between the lines and the area's left and right edges
constexpr int kBarWidth = 16;       // at 96 pixels per inch
constexpr unsigned kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2; // pixels the second click may be off the first
constexpr int kWheelLines = 3;      // a notch of the wheel, as Windows scrolls it
constexpr int kRepeatFirstMs = 400; // a held arrow: the first repeat, then one each kRepeatMs
constexpr int kRepeatMs = 50;
// The layout's completion: a slice of idle time, the clock read every so many characters.
constexpr auto kSlice = std::chrono::microseconds(1000);
constexpr std::size_t kSliceStep = 8192;

} // namespace

X11Memo::X11Memo(X11Platform& platform, ControlState&& state, X11Peer* parent, PeerSink& sink)
    : X11Peer(platform, std::move(state), parent, sink)
{
    // An assistive technology hears what typing, pasting and deleting did, as it happens.
    editor_.OnEdit = [this](const TextChange& change) {
        if (X11AtSpi* bus = platform_.AtSpi()) {
            // LastRemoved and the inserted range describe the edit just made, so they are read
            // here, before another edit can replace them.
            const X11EditBuffer& buffer = editor_.Buffer();
            bus->TextChanged(sink_.PeerAccessible(), change.pos, buffer.LastRemoved().ToUtf32(),
                             buffer.Text().Substr(change.pos, change.inserted));
        }
    };
    // Made at its final size: the font and the width first, so the text is wrapped once, lazily.
    Configure();
    Arrange();
    TakeText();
    SyncBar();
    ScheduleCompletion();
}

X11Memo::~X11Memo()
{
    // The timers, the idle task and the clipboard's functions hold a pointer to this memo, so they
    // have to be withdrawn before it goes.
    StopRepeat();
    StopBlink();
    if (completion_ != 0)
        platform_.Loop().CancelIdle(completion_);
    if (X11Clipboard* clipboard = platform_.Clipboard())
        clipboard->Forget(this);
}

bool X11Memo::ReadText(AnsiString& out) const
{
    // TakeText empties state_.text, so the editor's buffer is the one place the current text can
    // be read from.
    out = editor_.Buffer().Text().ToWindowsText();
    return true;
}

void X11Memo::TakeText()
{
    editor_.SetText(X11TextStore::FromWindowsText(std::move(state_.text)));
    // The editor holds the text now: a second copy in the state would only double what a large
    // article costs.
    state_.text.clear();
    state_.text.shrink_to_fit();
}

void X11Memo::Configure()
{
    font_ = &platform_.Fonts().Resolve(state_.font);
    // Heights are divided by lineHeight_ throughout, so it must not be zero.
    lineHeight_ = std::max(1, font_->height);
    X11Font* font = font_;
    X11Fonts* fonts = &platform_.Fonts();
    // The function captures the font and the font store themselves, so a change of font needs a
    // new SetMetrics call; changing font_ alone would leave the text wrapped by the old widths.
    editor_.SetMetrics([fonts, font](char32_t c) { return fonts->Advance(*font, c); });
}

void X11Memo::Arrange()
{
    const int w = state_.bounds.Width();
    const int h = state_.bounds.Height();
    border_ = state_.borderStyle == bsSingle ? 2 : 0;
    const bool bar = state_.scrollBars == ssVertical || state_.scrollBars == ssBoth;
    // The bar grows with the resolution, 16 pixels at 96 per inch and 24 at 144, but gets no more
    // than the room between the borders.
    barWidth_ = bar ? std::max(0, std::min(w - 2 * border_, kBarWidth * platform_.ScreenPixelsPerInch() / 96)) : 0;
    text_ = TRect{border_ + kMargin, border_, w - border_ - barWidth_ - kMargin, h - border_};
    // Without word wrap the lines only end at line breaks; they are cut at the area's edge.
    int width = state_.wordWrap ? std::max(1, text_.Width()) : (1 << 28);
    editor_.SetSize(width, static_cast<std::size_t>(std::max(1, text_.Height() / lineHeight_)));
    bar_.SetGeometry(h - 2 * border_, barWidth_);
}

void X11Memo::Apply(const ControlState& before, unsigned changed)
{
    // A new font colour also sets chFont, but it moves no character: measuring again is kept for a
    // new name, height or style.
    const bool newFace = state_.font.name != before.font.name || state_.font.height != before.font.height ||
                         state_.font.style != before.font.style;
    if ((changed & chFont) && newFace)
        Configure();
    if (changed & (chBounds | chFont | chLook))
        Arrange();
    // state_.text is normally empty because the editor took it, so it may be read only when chText
    // says that a new text has been put there.
    if (changed & chText) {
        TakeText();
        UpdatePrimary();
    }
    SyncBar();
    ScheduleCompletion();
    // The whole memo is painted again after this.
    wholePending_ = true;
}

int X11Memo::Row(int y) const
{
    int dy = y - text_.Top;
    return dy >= 0 ? dy / lineHeight_ : -((-dy + lineHeight_ - 1) / lineHeight_);
}

void X11Memo::SyncBar()
{
    X11TextLayout& layout = editor_.Layout();
    bar_.SetRange(static_cast<long>(layout.TotalLines()), static_cast<long>(layout.VisibleLines()),
                  static_cast<long>(layout.TopIndex()));
}

void X11Memo::ScheduleCompletion()
{
    // completion_ doubles as the mark that a slice is waiting, so repeated calls queue no second
    // one.
    if (completion_ == 0 && !editor_.Layout().Completed())
        completion_ = platform_.Loop().AddIdle([this] { CompleteSlice(); });
}

void X11Memo::CompleteSlice()
{
    // The idle task has run, so its id is cleared first; otherwise ScheduleCompletion at the end
    // would take it for one still waiting and the layout would stop half done.
    completion_ = 0;
    X11TextLayout& layout = editor_.Layout();
    const auto until = std::chrono::steady_clock::now() + kSlice;
    // The clock is read after a step, so at least one step is made however slow it is, and the
    // layout moves on with each call.
    while (!layout.CompleteSome(kSliceStep) && std::chrono::steady_clock::now() < until) {
    }
    SyncBar();
    RepaintBar();
    ScheduleCompletion();
}

// The common end of typing, scrolling, selecting and focus changes. The bar is brought up to date
// before Repaint, which compares the bar's state too; the input method is told the caret's place
// last, and only when the memo has the focus and the caret's row is in view.
void X11Memo::Changed()
{
    SyncBar();
    ScheduleCompletion();
    RestartBlink();
    Repaint();
    if (!HasFocus())
        return;
    long row = editor_.CaretRow();
    if (row < 0 || row > static_cast<long>(editor_.Layout().VisibleLines()))
        return;
    TRect r = FormRect();
    platform_.Keyboard().SetSpot(r.Left + text_.Left + editor_.CaretX(),
                           r.Top + text_.Top + static_cast<int>(row) * lineHeight_ + font_->ascent);
}

void X11Memo::UpdatePrimary()
{
    const X11EditBuffer& b = editor_.Buffer();
    // Only a new selection claims PRIMARY: one that another program took since stays theirs.
    const bool same = b.SelStart() == primaryStart_ && b.SelEnd() == primaryEnd_;
    // The range is stored before the early returns, so an empty selection is remembered as well.
    // Selecting 3 to 7, collapsing it and selecting 3 to 7 again therefore counts as new and
    // claims PRIMARY once more.
    primaryStart_ = b.SelStart();
    primaryEnd_ = b.SelEnd();
    X11Clipboard* existing = platform_.Clipboard();
    if (!b.HasSelection()) {
        if (existing)
            existing->DisownPrimary(this);
        return;
    }
    if (same)
        return;
    X11Clipboard& clipboard = X11Clipboard::Of(platform_);
    // The function given to OwnPrimary reads the selection when it is called, so a selection that
    // grows while it is owned needs no new claim.
    if (!clipboard.OwnsPrimary(this))
        clipboard.OwnPrimary(this, [this] { return editor_.Buffer().Selected(); });
}

void X11Memo::Copy()
{
    if (editor_.Buffer().HasSelection())
        X11Clipboard::Of(platform_).Copy(editor_.Buffer().Selected());
}

void X11Memo::Paste(bool primary)
{
    // The text comes through a callback, so readOnly is tested there, at the moment of the change,
    // and not just by the callers.
    X11Clipboard::Of(platform_).RequestPaste(primary, this, [this](const std::u32string& text) {
        if (state_.readOnly)
            return;
        editor_.Insert(text);
        UpdatePrimary();
        Changed();
    });
}

TCursor X11Memo::CursorAt(int x, int) const
{
    if (barWidth_ > 0 && x >= state_.bounds.Width() - border_ - barWidth_)
        return crArrow;
    return state_.cursor == crDefault ? crIBeam : state_.cursor;
}

void X11Memo::ButtonPressed(const XButtonEvent& event, int x, int y)
{
    // A click takes the focus; the wheel scrolls without.
    const bool wheel = event.button == Button4 || event.button == Button5;
    const bool focusing = !wheel && platform_.Input().Focus() != this;
    if (focusing)
        platform_.Input().SetFocus(this);
    // The press is dealt with before the sink hears of the focus: after PeerFocused this memo may
    // be gone, so nothing may follow that call.
    Press(event, x, y);
    if (focusing)
        sink_.PeerFocused(); // may destroy this peer
}

void X11Memo::Press(const XButtonEvent& event, int x, int y)
{
    platform_.Desktop().DismissHint();
    // Repeat and AutoScroll run from timers and have no event, so they work from this last pointer
    // position.
    lastX_ = x;
    lastY_ = y;
    X11TextLayout& layout = editor_.Layout();
    // The wheel scrolls without taking the focus.
    if (event.button == Button4 || event.button == Button5) {
        layout.ScrollLines(event.button == Button4 ? -kWheelLines : kWheelLines);
        Changed();
        return;
    }
    const int barLeft = state_.bounds.Width() - border_ - barWidth_;
    const bool inBar = barWidth_ > 0 && x >= barLeft;
    if (event.button == Button1 && inBar) {
        X11ScrollBar::Part part = bar_.HitTest(y - border_);
        if (part == X11ScrollBar::Part::Thumb) {
            draggingThumb_ = true;
            thumbGrab_ = y - border_ - bar_.ThumbTop();
            // Where the thumb is dragged to must be where the text is: the range made exact.
            editor_.Layout().CompleteAll();
            SyncBar();
        } else if (part != X11ScrollBar::Part::Nowhere) {
            // The part steps once at the press, again after 400 ms and then every 50 ms. Held for
            // 500 ms, an arrow scrolls at 0, 400, 450 and 500: four lines.
            held_ = pointerPart_ = part;
            ScrollStep(part);
            StopRepeat();
            repeatTimer_ = platform_.Loop().AddTimer(kRepeatFirstMs, [this] { Repeat(); });
        }
        Repaint();
        return;
    }
    if (inBar)
        return;
    if (event.button == Button1) {
        // Presses at 1000 and 1400 ms, no more than 2 pixels apart in either direction, make a
        // double click. Zero in lastClick_ means that no first click is waiting: it is set after a
        // double click, so a third press starts afresh, and a real time of 0 is stored as 1.
        bool again = lastClick_ != 0 && event.time - lastClick_ <= kDoubleClickMs &&
                     std::abs(x - lastClickX_) <= kDoubleClickSlop && std::abs(y - lastClickY_) <= kDoubleClickSlop;
        if (again) {
            editor_.DoublePress(x - text_.Left, Row(y));
            lastClick_ = 0;
        } else {
            editor_.Press(x - text_.Left, Row(y), (event.state & ShiftMask) != 0);
            lastClick_ = event.time == 0 ? 1 : event.time;
            lastClickX_ = x;
            lastClickY_ = y;
        }
        // Set after a double click as well, so dragging on from it extends the selection.
        selecting_ = true;
        UpdatePrimary();
        Changed();
    } else if (event.button == Button2 && !state_.readOnly) {
        editor_.Press(x - text_.Left, Row(y), false);
        Paste(true);
        Changed();
    }
}

void X11Memo::ButtonReleased(const XButtonEvent& event, int, int)
{
    if (event.button != Button1)
        return;
    // The release ends whichever of the three was under way, a selection, a thumb drag or a held
    // part, wherever the pointer is by then.
    selecting_ = false;
    draggingThumb_ = false;
    held_ = X11ScrollBar::Part::Nowhere;
    StopRepeat();
    UpdatePrimary();
    Repaint();
}

void X11Memo::PointerMotion(const XMotionEvent&, int x, int y)
{
    lastX_ = x;
    lastY_ = y;
    if (draggingThumb_) {
        // Taking off thumbGrab_ keeps the thumb under the pointer where it was caught: grabbed 7
        // pixels below its top and dragged to 57, the thumb's top goes to 50.
        editor_.Layout().ScrollToIndex(static_cast<std::size_t>(bar_.PositionForThumbTop(y - border_ - thumbGrab_)));
        Changed();
    } else if (selecting_) {
        editor_.Drag(x - text_.Left, Row(y));
        UpdatePrimary();
        Changed();
        // Held above or below the lines, the selection goes on growing as the text scrolls.
        if ((y < text_.Top || y >= text_.Bottom) && repeatTimer_ == 0)
            repeatTimer_ = platform_.Loop().AddTimer(kRepeatMs, [this] { AutoScroll(); });
    } else if (held_ != X11ScrollBar::Part::Nowhere) {
        bool inBar = x >= state_.bounds.Width() - border_ - barWidth_ && x < state_.bounds.Width();
        // Off the bar the held part counts as left: it is drawn raised and Repeat stops stepping,
        // but held_ stays, so coming back resumes it.
        pointerPart_ = inBar ? bar_.HitTest(y - border_) : X11ScrollBar::Part::Nowhere;
    }
}

void X11Memo::AutoScroll()
{
    // A timer fires once, so its id is cleared before anything else. When the pointer is back
    // among the lines no new timer is set, and PointerMotion starts one the next time it leaves
    // them.
    repeatTimer_ = 0;
    if (!selecting_ || (lastY_ >= text_.Top && lastY_ < text_.Bottom))
        return;
    // Row gives a negative row above the text and one past the visible lines below it; dragging
    // there again moves the selection on although the pointer rests.
    editor_.Drag(lastX_ - text_.Left, Row(lastY_));
    UpdatePrimary();
    Changed();
    repeatTimer_ = platform_.Loop().AddTimer(kRepeatMs, [this] { AutoScroll(); });
}

void X11Memo::ScrollStep(X11ScrollBar::Part part)
{
    X11TextLayout& layout = editor_.Layout();
    const long page = static_cast<long>(layout.VisibleLines());
    switch (part) {
    case X11ScrollBar::Part::UpArrow: layout.ScrollLines(-1); break;
    case X11ScrollBar::Part::DownArrow: layout.ScrollLines(1); break;
    case X11ScrollBar::Part::PageUp: layout.ScrollLines(-page); break;
    case X11ScrollBar::Part::PageDown: layout.ScrollLines(page); break;
    default: return;
    }
    Changed();
}

void X11Memo::Repeat()
{
    repeatTimer_ = 0;
    if (held_ == X11ScrollBar::Part::Nowhere)
        return;
    // The thumb moves under a held track: paging stops when it reaches the pointer.
    bool inBar = lastX_ >= state_.bounds.Width() - border_ - barWidth_ && lastX_ < state_.bounds.Width();
    pointerPart_ = inBar ? bar_.HitTest(lastY_ - border_) : X11ScrollBar::Part::Nowhere;
    // The timer is renewed even when no step is made, so scrolling goes on if the pointer returns
    // to the held part before the release.
    if (pointerPart_ == held_)
        ScrollStep(held_);
    repeatTimer_ = platform_.Loop().AddTimer(kRepeatMs, [this] { Repeat(); });
}

// One timer id serves both Repeat and AutoScroll, so this ends whichever is running; it does
// nothing when there is none.
void X11Memo::StopRepeat()
{
    if (repeatTimer_ != 0)
        platform_.Loop().CancelTimer(repeatTimer_);
    repeatTimer_ = 0;
}

void X11Memo::KeyPressed(XKeyEvent& event)
{
    bool backward = false;
    if (IsTab(event, backward)) {
        if (!state_.wantTabs) {
            sink_.PeerTabPressed(backward); // may destroy this peer
            return;
        }
        // In a read-only memo that wants tabs the key is still consumed: it neither changes the
        // text nor moves the focus.
        if (!state_.readOnly)
            editor_.Type(U"\t");
        UpdatePrimary();
        Changed();
        return;
    }
    KeySym keysym = NoSymbol;
    std::u32string typed;
    if (XIC ic = platform_.Keyboard().InputContext()) {
        char buffer[256];
        Status status = XLookupNone;
        int n = Xutf8LookupString(ic, &event, buffer, sizeof buffer, &keysym, &status);
        std::string utf8;
        // On overflow nothing has been stored and n is the size needed, so the same event is
        // looked up again with a buffer that large. Without this a long composed text, over 256
        // bytes, would be lost.
        if (status == XBufferOverflow) {
            utf8.resize(static_cast<std::size_t>(n));
            n = Xutf8LookupString(ic, &event, utf8.data(), n, &keysym, &status);
            utf8.resize(static_cast<std::size_t>(std::max(0, n)));
        } else {
            utf8.assign(buffer, static_cast<std::size_t>(std::max(0, n)));
        }
        if (status == XLookupChars || status == XLookupBoth)
            typed = FromUtf8(utf8);
        // Xlib sets the keysym only for these two statuses; for the others it is reset, so that
        // text from the input method is not taken for a command key.
        if (status != XLookupKeySym && status != XLookupBoth)
            keysym = NoSymbol;
    } else {
        // No input method: the key's own character, which XLookupString gives in Latin-1.
        char buffer[64];
        int n = XLookupString(&event, buffer, sizeof buffer, &keysym, nullptr);
        typed = FromLatin1(std::string_view(buffer, static_cast<std::size_t>(std::max(0, n))));
    }

    const bool readOnly = state_.readOnly;
    KeyCommand command = KeyCommandFor(static_cast<std::uint32_t>(keysym), event.state);
    switch (command.command) {
    case EditCommand::Copy: Copy(); break;
    // The copy comes before the deletion, since Copy reads the selection that DeleteSelection
    // removes.
    case EditCommand::Cut:
        if (!readOnly) {
            Copy();
            editor_.DeleteSelection();
        }
        break;
    case EditCommand::Paste:
        if (!readOnly)
            Paste(false);
        break;
    case EditCommand::NoCommand:
        // With Control or Alt held the lookup can still yield text, such as the character U+0001
        // for Ctrl+A, which must not be typed.
        if (!readOnly && !typed.empty() && !(event.state & (ControlMask | Mod1Mask)))
            editor_.Type(typed);
        break;
    default: editor_.Execute(command, readOnly); break;
    }
    UpdatePrimary();
    Changed();
}

// Focus decides whether the selection and the caret show, and whether the caret blinks; Changed
// works all of that out again.
void X11Memo::FocusChanged() { Changed(); }

void X11Memo::RestartBlink()
{
    StopBlink();
    // The caret is shown at once and its period starts over, so it stays visible while the user
    // types or moves it. Without a blink period it simply stays on, with no timer.
    caretOn_ = true;
    if (!HasFocus())
        return;
    X11Desktop::CaretBlink blink = platform_.Desktop().CaretBlinking();
    if (blink.halfPeriodMs <= 0)
        return;
    // Counts half periods: a timeout of 10000 ms and a half period of 600 ms give 16 switches. The
    // 16th turns the caret on and Blink stops; had the count run out with the caret off, one more
    // switch would follow to show it.
    blinksLeft_ = blink.timeoutMs / blink.halfPeriodMs;
    blinkTimer_ = platform_.Loop().AddTimer(blink.halfPeriodMs, [this] { Blink(); });
}

void X11Memo::Blink()
{
    blinkTimer_ = 0;
    caretOn_ = !caretOn_;
    Repaint();
    // Nothing runs while nothing happens: after the timeout the caret stays, shown.
    if (--blinksLeft_ <= 0 && caretOn_)
        return;
    blinkTimer_ = platform_.Loop().AddTimer(platform_.Desktop().CaretBlinking().halfPeriodMs, [this] { Blink(); });
}

void X11Memo::StopBlink()
{
    if (blinkTimer_ != 0)
        platform_.Loop().CancelTimer(blinkTimer_);
    blinkTimer_ = 0;
}

TRect X11Memo::CaretRect()
{
    long row = editor_.CaretRow();
    // One row more than the whole lines that fit, for a line cut off at the bottom edge;
    // CurrentLook, Repaint and Paint count rows in the same way.
    const int rows = text_.Height() / lineHeight_ + 1;
    if (row < 0 || row >= rows)
        return TRect{};
    // At the end of a line as wide as the area the caret would fall beyond the paper, so it is
    // held in the last pixel column of the right margin.
    int x = std::min(text_.Left + editor_.CaretX(), text_.Right + kMargin - 1);
    int y = text_.Top + static_cast<int>(row) * lineHeight_;
    return TRect{x, y, x + 1, y + lineHeight_};
}

TRect X11Memo::Paper() const
{
    const int w = state_.bounds.Width(), h = state_.bounds.Height();
    return TRect{border_, border_, w - border_ - barWidth_, h - border_};
}

TRect X11Memo::RowRect(int row) const
{
    TRect paper = Paper();
    int top = text_.Top + row * lineHeight_;
    return TRect{paper.Left, std::max(paper.Top, top), paper.Right, std::min(paper.Bottom, top + lineHeight_)};
}

// Takes down what the memo should show now: the characters and marked range of the rows in view,
// the caret and the bar. Repaint compares two such looks, so whatever affects the picture without
// a full repaint has to be part of it.
X11Memo::Look X11Memo::CurrentLook()
{
    Look look;
    look.valid = true;
    X11TextLayout& layout = editor_.Layout();
    look.top = layout.TopIndex();
    const bool focused = HasFocus();
    const X11EditBuffer& b = editor_.Buffer();
    const X11TextStore& text = b.Text();
    const int rows = text_.Height() / lineHeight_ + 1;
    LinePos lp = layout.Top();
    for (int row = 0; row < rows; ++row) {
        TextLine line = layout.Line(lp);
        RowLook r;
        r.text = text.Substr(line.start, line.end - line.start);
        if (focused) {
            // Clamping cuts the selection to this line. On a line from 10 to 20, a selection from
            // 15 to 40 marks 5 to 10; one from 30 to 40 clamps to 20 at both ends and marks
            // nothing.
            std::size_t a = std::clamp(b.SelStart(), line.start, line.end);
            std::size_t e = std::clamp(b.SelEnd(), line.start, line.end);
            if (a != e) {
                r.markStart = a - line.start;
                r.markEnd = e - line.start;
            }
        }
        look.rows.push_back(std::move(r));
        if (!layout.Next(lp))
            break;
    }
    if (focused && caretOn_)
        look.caret = CaretRect();
    if (barWidth_ > 0)
        look.bar = CurrentBar();
    return look;
}

X11Memo::BarLook X11Memo::CurrentBar() const
{
    return BarLook{bar_.Enabled(), bar_.ThumbTop(), bar_.ThumbLength(), held_, pointerPart_};
}

void X11Memo::Repaint()
{
    // Every caret move repaints; an assistive technology hears of it here.
    if (X11AtSpi* bus = platform_.AtSpi(); bus && editor_.Buffer().Caret() != caretTold_) {
        caretTold_ = editor_.Buffer().Caret();
        bus->CaretMoved(sink_.PeerAccessible(), caretTold_);
    }
    if (wholePending_)
        return;
    // There is no earlier look to compare with, or the memo is not showing, so the whole of it is
    // asked for and Paint takes the look itself.
    if (!painted_.valid || !Showing()) {
        wholePending_ = true;
        Invalidate();
        return;
    }
    Look now = CurrentLook();
    const TRect paper = Paper();
    const long rows = static_cast<long>(text_.Height() / lineHeight_ + 1);
    const long moved = static_cast<long>(now.top) - static_cast<long>(painted_.top);
    if (moved != 0 && std::labs(moved) < rows) {
        // The rows still in view move with their pixels; only the rows that were whole move
        // whole ones, the rest are painted again.
        const int dy = static_cast<int>(-moved * lineHeight_);
        Scroll(paper, dy);
        std::vector<RowLook> rowsNow(static_cast<std::size_t>(rows));
        for (long row = 0; row < rows; ++row) {
            long from = row + moved;
            RowLook& r = rowsNow[static_cast<std::size_t>(row)];
            if (from < 0 || from >= rows || RowRect(static_cast<int>(from)).Height() < lineHeight_)
                r.known = false;
            else if (from < static_cast<long>(painted_.rows.size()))
                r = painted_.rows[static_cast<std::size_t>(from)];
        }
        painted_.rows = std::move(rowsNow);
        TRect& c = painted_.caret;
        // The old caret's pixels moved with the rows, so its rectangle moves too; left behind, it
        // would be erased in the wrong place.
        c = Intersection(paper, TRect{c.Left, c.Top + dy, c.Right, c.Bottom + dy});
    } else if (moved != 0) {
        painted_.rows.assign(static_cast<std::size_t>(rows), RowLook{{}, 0, 0, false});
    }
    // The longer of the two lists is walked, so that rows which held text before and are past the
    // end of it now compare with a blank and get erased.
    const std::size_t count = std::max(now.rows.size(), painted_.rows.size());
    const RowLook blank;
    for (std::size_t row = 0; row < count; ++row) {
        const RowLook& was = row < painted_.rows.size() ? painted_.rows[row] : blank;
        const RowLook& is = row < now.rows.size() ? now.rows[row] : blank;
        if (!(was == is))
            Invalidate(RowRect(static_cast<int>(row)));
    }
    if (now.caret != painted_.caret) {
        Invalidate(painted_.caret);
        Invalidate(now.caret);
    }
    if (!(now.bar == painted_.bar)) {
        const int w = state_.bounds.Width(), h = state_.bounds.Height();
        Invalidate(TRect{w - border_ - barWidth_, border_, w - border_, h - border_});
    }
    // From here painted_ stands for what the screen will show once the invalidated areas are
    // drawn. A difference not invalidated above would not be noticed by the next Repaint.
    painted_ = std::move(now);
}

void X11Memo::RepaintBar()
{
    if (wholePending_ || !painted_.valid || !Showing()) {
        Repaint();
        return;
    }
    // The lines shown, the caret and the top line stay; the top line's index may change (the
    // counts above it became exact), which moves no pixel.
    painted_.top = editor_.Layout().TopIndex();
    if (barWidth_ == 0)
        return;
    const BarLook now = CurrentBar();
    if (now == painted_.bar)
        return;
    const int w = state_.bounds.Width(), h = state_.bounds.Height();
    Invalidate(TRect{w - border_ - barWidth_, border_, w - border_, h - border_});
    painted_.bar = now;
}

void X11Memo::Paint(X11Canvas& canvas, const TRect& area)
{
    const int ox = area.Left, oy = area.Top;
    const int w = state_.bounds.Width(), h = state_.bounds.Height();
    const TRGB paper = platform_.RGB(state_.color);
    canvas.FillRect(TRect{ox + border_, oy + border_, ox + w - border_ - barWidth_, oy + h - border_}, paper);
    if (border_ > 0) {
        // The classic sunken edge of an edit control.
        const TRGB shadow = platform_.RGB(clBtnShadow), light = platform_.RGB(clBtnHighlight);
        const TRGB dark = platform_.RGB(cl3DDkShadow), face = platform_.RGB(cl3DLight);
        // The bottom and right edges are drawn after the top and left ones, so the corners where
        // they meet get the lighter colours; the inner ring follows the same order.
        canvas.FillRect(TRect{ox, oy, ox + w, oy + 1}, shadow);
        canvas.FillRect(TRect{ox, oy, ox + 1, oy + h}, shadow);
        canvas.FillRect(TRect{ox, oy + h - 1, ox + w, oy + h}, light);
        canvas.FillRect(TRect{ox + w - 1, oy, ox + w, oy + h}, light);
        canvas.FillRect(TRect{ox + 1, oy + 1, ox + w - 1, oy + 2}, dark);
        canvas.FillRect(TRect{ox + 1, oy + 1, ox + 2, oy + h - 1}, dark);
        canvas.FillRect(TRect{ox + 1, oy + h - 2, ox + w - 1, oy + h - 1}, face);
        canvas.FillRect(TRect{ox + w - 2, oy + 1, ox + w - 1, oy + h - 1}, face);
    }

    // The lines, cut at the area's edges: blanks hanging at a break never show past it.
    TRect clipBefore = canvas.ClipTo(TRect{ox + border_, oy + border_, ox + w - border_ - barWidth_, oy + h - border_});
    // Painted whole: what shows is taken now, and its rows' characters are the ones drawn.
    const bool whole = wholePending_;
    if (whole) {
        painted_ = CurrentLook();
        wholePending_ = false;
    }
    X11TextLayout& layout = editor_.Layout();
    // An edit control shows its selection only while it has the focus.
    const bool focused = HasFocus();
    const int rows = text_.Height() / lineHeight_ + 1;
    LinePos lp = layout.Top();
    for (int row = 0; row < rows; ++row) {
        TRect r = RowRect(row);
        // Rows outside the area to be drawn are skipped, but lp still advances below, so that it
        // keeps matching the row number.
        if (canvas.Meets(TRect{ox + r.Left, oy + r.Top, ox + r.Right, oy + r.Bottom})) {
            const TextLine line = layout.Line(lp);
            const int x = ox + text_.Left, y = oy + text_.Top + row * lineHeight_;
            if (whole && static_cast<std::size_t>(row) < painted_.rows.size()) {
                PaintLine(canvas, line, painted_.rows[static_cast<std::size_t>(row)].text, x, y, focused);
            } else {
                const std::u32string shown = editor_.Buffer().Text().Substr(line.start, line.end - line.start);
                PaintLine(canvas, line, shown, x, y, focused);
            }
        }
        if (!layout.Next(lp))
            break;
    }
    if (focused && caretOn_) {
        TRect caret = CaretRect();
        canvas.FillRect(TRect{ox + caret.Left, oy + caret.Top, ox + caret.Right, oy + caret.Bottom},
                        platform_.RGB(state_.font.color));
    }
    // The bar lies outside the text's clip, so the earlier clip is put back before it is painted.
    canvas.SetClip(clipBefore);
    if (barWidth_ > 0)
        PaintBar(canvas, TRect{ox + w - border_ - barWidth_, oy + border_, ox + w - border_, oy + h - border_});
}

void X11Memo::PaintLine(X11Canvas& canvas, const TextLine& line, std::u32string_view shown, int x, int y,
                        bool selectionShown)
{
    const X11EditBuffer& b = editor_.Buffer();
    const TRGB ink = platform_.RGB(state_.font.color);
    std::u32string_view all = shown;
    // The same clamping as in CurrentLook, as offsets into the line. If the selection misses the
    // line, or is not to be shown, the line is drawn in one piece.
    std::size_t a = std::clamp(b.SelStart(), line.start, line.end) - line.start;
    std::size_t e = std::clamp(b.SelEnd(), line.start, line.end) - line.start;
    if (!selectionShown || a == e) {
        canvas.Text(*font_, x, y, all, ink);
        return;
    }
    X11Fonts& fonts = platform_.Fonts();
    std::u32string_view before = all.substr(0, a);
    std::u32string_view marked = all.substr(a, e - a);
    std::u32string_view after = all.substr(e);
    // Each piece starts where the measured width of the one before it ends; the highlight is
    // filled before the marked text, which would otherwise be covered.
    int xa = x + fonts.Width(*font_, before);
    int xe = xa + fonts.Width(*font_, marked);
    canvas.Text(*font_, x, y, before, ink);
    canvas.FillRect(TRect{xa, y, xe, y + lineHeight_}, platform_.RGB(clHighlight));
    canvas.Text(*font_, xa, y, marked, platform_.RGB(clHighlightText));
    canvas.Text(*font_, xe, y, after, ink);
}

namespace {

// A classic raised button face: light and white above and left, grey and dark below and right.
void RaisedBox(X11Canvas& c, X11Platform& p, const TRect& r)
{
    const TRGB face = p.RGB(clBtnFace);
    c.FillRect(r, face);
    if (r.Width() < 2 || r.Height() < 2)
        return;
    const TRGB light = p.RGB(cl3DLight), white = p.RGB(clBtnHighlight);
    const TRGB shadow = p.RGB(clBtnShadow), dark = p.RGB(cl3DDkShadow);
    // The light edges stop one pixel short of the dark ones, which leaves the top right and bottom
    // left corners dark; the inner ring does the same. A box under 4 pixels gets just the outer
    // ring, one under 2 the plain face.
    c.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, dark);
    c.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, dark);
    c.FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1}, light);
    c.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1}, light);
    if (r.Width() < 4 || r.Height() < 4)
        return;
    c.FillRect(TRect{r.Left + 1, r.Bottom - 2, r.Right - 1, r.Bottom - 1}, shadow);
    c.FillRect(TRect{r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom - 1}, shadow);
    c.FillRect(TRect{r.Left + 1, r.Top + 1, r.Right - 2, r.Top + 2}, white);
    c.FillRect(TRect{r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 2}, white);
}

// The arrow glyph: rows of 1, 3, 5, 7 pixels, pointing up or down, centred in r.
void Arrow(X11Canvas& c, const TRect& r, bool up, int shift, TRGB color)
{
    // A button of 16 by 16 gives (16 - 4) / 2 = 6, cut to 4 rows; one of 10 gives 3, and a tiny
    // one still gets 1. Pointing up, the rows widen from 1 pixel to 7; pointing down, they narrow.
    const int rows = std::max(1, std::min(4, (std::min(r.Width(), r.Height()) - 4) / 2));
    const int cx = r.Left + (r.Width() - 1) / 2 + shift;
    const int top = r.Top + (r.Height() - rows) / 2 + shift;
    for (int i = 0; i < rows; ++i) {
        int half = up ? i : rows - 1 - i;
        c.FillRect(TRect{cx - half, top + i, cx + half + 1, top + i + 1}, color);
    }
}

} // namespace

void X11Memo::PaintBar(X11Canvas& canvas, const TRect& bar)
{
    using Part = X11ScrollBar::Part;
    const int arrow = bar_.ArrowLength();
    const TRGB face = platform_.RGB(clBtnFace);
    canvas.FillRect(bar, face);
    const bool enabled = bar_.Enabled();
    for (bool up : {true, false}) {
        TRect r = up ? TRect{bar.Left, bar.Top, bar.Right, bar.Top + arrow}
                     : TRect{bar.Left, bar.Bottom - arrow, bar.Right, bar.Bottom};
        // An arrow is drawn sunken only while the pointer is still on it; its glyph then moves one
        // pixel down and right with the face.
        bool pressed = held_ == (up ? Part::UpArrow : Part::DownArrow) && pointerPart_ == held_;
        if (pressed) {
            canvas.FillRect(r, face);
            canvas.FrameRect(r, platform_.RGB(clBtnShadow));
        } else {
            RaisedBox(canvas, platform_, r);
        }
        if (enabled) {
            Arrow(canvas, r, up, pressed ? 1 : 0, platform_.RGB(clBtnText));
        } else {
            // Greyed, as an engraved glyph: white one pixel down and right under the grey.
            Arrow(canvas, r, up, 1, platform_.RGB(clBtnHighlight));
            Arrow(canvas, r, up, 0, platform_.RGB(clBtnShadow));
        }
    }
    // A disabled bar ends here, with two greyed arrows and a plain track without a thumb.
    if (!enabled)
        return;
    // ThumbTop counts from the top of the bar, arrow included, as HitTest does, so the arrow's
    // length is not added here.
    const int top = bar.Top + bar_.ThumbTop();
    const TRect track{bar.Left, bar.Top + arrow, bar.Right, bar.Bottom - arrow};
    // The stretch of track between the arrow and the thumb is darkened while it is held for
    // paging, and goes back to the face colour when the pointer leaves it.
    if (held_ == Part::PageUp && pointerPart_ == held_)
        canvas.FillRect(TRect{track.Left, track.Top, track.Right, top}, platform_.RGB(cl3DDkShadow));
    if (held_ == Part::PageDown && pointerPart_ == held_)
        canvas.FillRect(TRect{track.Left, top + bar_.ThumbLength(), track.Right, track.Bottom},
                        platform_.RGB(cl3DDkShadow));
    RaisedBox(canvas, platform_, TRect{bar.Left, top, bar.Right, top + bar_.ThumbLength()});
}

} // namespace vcl::platform::x11
