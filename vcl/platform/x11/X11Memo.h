#pragma once
// A memo: a multi-line text area drawn into the form, with the Windows edit control's behaviour
// (X11TextEditor), a classic vertical scroll bar, and the X selections through the platform's
// X11Clipboard. The program's text arrives in Windows-1252 with CR LF line breaks and goes back
// the same way, with what the user typed; the area itself keeps every character typed. A click
// into it makes it the form's focused control (and tells the sink); Tab types a tab only when
// the state wants tabs, else the sink hears it and the layer moves the focus. While it has the
// focus it shows its caret, blinking as the desktop says (X11Desktop::CaretBlinking) from the
// last key or click on. A new text, width or edit is laid out as far as the screen shows; the
// rest is laid out in the loop's idle time, a slice at a time, the scroll bar following as its
// range firms up, and nothing runs once it is done.
#include "X11Peer.h"
#include "edit/X11ScrollBar.h"
#include "edit/X11TextEditor.h"

namespace vcl::platform::x11 {

struct X11Font;

class X11Memo final : public X11Peer {
public:
    // Takes the text out of state: the store is made in the text's own bytes.
    X11Memo(X11Platform& platform, ControlState&& state, X11Peer* parent, PeerSink& sink);
    // Cancels its timers and idle call and tells the clipboard to forget it.
    ~X11Memo() override;

    bool ReadText(AnsiString& out) const override;
    bool HoldsText() const override { return true; }
    // The text, caret and selection as they are, for the accessibility bus.
    const X11EditBuffer& Buffer() const { return editor_.Buffer(); }
    void Paint(X11Canvas& canvas, const TRect& area) override;
    TCursor CursorAt(int x, int y) const override;
    void ButtonPressed(const XButtonEvent& event, int x, int y) override;
    void ButtonReleased(const XButtonEvent& event, int x, int y) override;
    void PointerMotion(const XMotionEvent& event, int x, int y) override;
    bool AcceptsFocus() const override { return true; }
    void KeyPressed(XKeyEvent& event) override;
    void FocusChanged() override;

protected:
    void Apply(const ControlState& before, unsigned changed) override;

private:
    // The state's text into the editor, and out of the state.
    void TakeText();
    void Press(const XButtonEvent& event, int x, int y);
    void Configure();
    void Arrange();
    int Row(int y) const;
    void Changed();
    void UpdatePrimary();
    void Copy();
    void Paste(bool primary);
    void ScrollStep(X11ScrollBar::Part part);
    void Repeat();
    void StopRepeat();
    void RestartBlink();
    void Blink();
    void StopBlink();
    // The caret's rectangle in the memo's own coordinates; empty when it is out of view.
    TRect CaretRect();
    void AutoScroll();
    void SyncBar();
    // The layout's completion in idle time: asked for while it is incomplete, one slice a call.
    void ScheduleCompletion();
    void CompleteSlice();
    // shown: the line's characters.
    void PaintLine(X11Canvas& canvas, const TextLine& line, std::u32string_view shown, int x, int y,
                   bool selectionShown);
    void PaintBar(X11Canvas& canvas, const TRect& bar);

    // What the memo's pixels show, as far as a change can tell: the top line, each row's text and
    // marked part, the caret and the scroll bar. Repaint compares it with the look last painted
    // for and damages only the rows, caret and bar that differ; when the top line moved, the rows
    // are scrolled first, so that only those scrolled in are painted.
    struct RowLook {
        std::u32string text;
        std::size_t markStart = 0, markEnd = 0; // from the row's start; equal: nothing marked
        bool known = true;                      // false: its pixels are not this row's
        bool operator==(const RowLook& o) const
        {
            return known && o.known && text == o.text && markStart == o.markStart && markEnd == o.markEnd;
        }
    };
    struct BarLook {
        bool enabled = false;
        int thumbTop = 0, thumbLength = 0;
        X11ScrollBar::Part held = X11ScrollBar::Part::Nowhere, pointer = X11ScrollBar::Part::Nowhere;
        bool operator==(const BarLook& o) const
        {
            return enabled == o.enabled && thumbTop == o.thumbTop && thumbLength == o.thumbLength && held == o.held &&
                   pointer == o.pointer;
        }
    };
    struct Look {
        bool valid = false;
        std::size_t top = 0;
        std::vector<RowLook> rows;
        TRect caret; // empty: not shown
        BarLook bar;
    };
    Look CurrentLook();
    BarLook CurrentBar() const;
    void Repaint();
    // After a slice of the layout's completion: only the scroll bar can have changed.
    void RepaintBar();
    TRect Paper() const;  // the lines' clip, in the memo's own coordinates
    TRect RowRect(int row) const;
    Look painted_;
    // The whole area waits to be painted: painted_ is taken when it is, and until then no
    // change needs comparing with what the screen shows.
    bool wholePending_ = false;

    X11TextEditor editor_;
    X11ScrollBar bar_;
    X11Font* font_ = nullptr; // not owned: the platform's fonts keep it
    int lineHeight_ = 1;
    int border_ = 0;
    int barWidth_ = 0;
    TRect text_; // the lines' area, in the memo's own coordinates

    bool selecting_ = false;   // the left button went down in the text
    bool draggingThumb_ = false;
    int thumbGrab_ = 0;        // where in the thumb the pointer took it
    X11ScrollBar::Part held_ = X11ScrollBar::Part::Nowhere;
    X11ScrollBar::Part pointerPart_ = X11ScrollBar::Part::Nowhere;
    unsigned repeatTimer_ = 0;
    unsigned blinkTimer_ = 0;
    unsigned completion_ = 0; // the loop's idle call, 0: none
    int blinksLeft_ = 0; // phases until the caret stops blinking, shown
    bool caretOn_ = true;
    int lastX_ = 0, lastY_ = 0;
    Time lastClick_ = 0;
    std::size_t primaryStart_ = 0, primaryEnd_ = 0; // the selection PRIMARY was last claimed for
    int lastClickX_ = -100, lastClickY_ = -100;
    std::size_t caretTold_ = 0; // where the accessibility bus last heard the caret was
};

} // namespace vcl::platform::x11
