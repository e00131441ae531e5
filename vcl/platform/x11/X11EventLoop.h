#pragma once
// The event loop: reads X events and hands each to the one that handles its window (the input,
// the form, a top-level of the platform's own, the selection client), runs the timers, and, once
// the queue is empty, lets the layer flush (layout, new peers, focus) and then paints the form's
// damage. When nothing is due it does one piece of idle work: the platform's own calls first
// (the text area's layout completing), then the layer's (once the first frame is out), or else
// sleeps in poll() on the connection.
//
// The form keeps what it shows in its back pixmap. Each frame paints only the damaged
// rectangles into it and copies out only those, plus what the server exposed (which is copied
// from the back pixmap, not painted again). A scroll keeps the pixels still in view (the form
// turns the rows of the scrolled part in its back pixmap, moving none), so that only the strip
// it uncovers is painted.
//
// Every callback it makes (an event's handling, a timer, the flush, the paint) runs under the
// platform's guard: what one throws goes to the application's report and the loop goes on. A
// protocol error the display recorded is reported the same way, after the event it came with.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include "X11Callback.h"
#include "X11Damage.h"

#include <X11/Xlib.h>

#include <chrono>
#include <utility>
#include <vector>

namespace vcl::platform::x11 {

class X11Platform;
class X11TopLevel;

class X11EventLoop {
public:
    explicit X11EventLoop(X11Platform& platform);
    X11EventLoop(const X11EventLoop&) = delete;
    X11EventLoop& operator=(const X11EventLoop&) = delete;

    // Runs until done() is true; a modal box runs it too, nested.
    void RunUntil(X11Callback<bool()> done);

    // One-shot timers; an id is never 0. A callback may add or cancel timers.
    unsigned AddTimer(int delayMs, X11Callback<void()> callback);
    void CancelTimer(unsigned id);
    // One-shot calls for when the loop is idle: no event waiting, no timer due, the layer flushed
    // and the damage painted. One runs at a time, and what it damaged is painted before the
    // next; work done in slices adds its next call from its call. An id is never 0.
    unsigned AddIdle(X11Callback<void()> callback);
    void CancelIdle(unsigned id);

    // Part of the form to paint again, in its client coordinates.
    void Invalidate(const TRect& formRect);
    // Part of the window to copy again from the back pixmap, which still holds it (an Expose).
    void Reshow(const TRect& formRect);
    // The content of a part of the form moves dy pixels down (up when negative): moved in the
    // back pixmap now (by turning its rows), the uncovered strip damaged, the part copied out at
    // the next paint.
    void Scroll(const TRect& formRect, int dy);
    // The form has been painted on the screen once.
    bool FirstFrameShown() const { return firstFrame_; }
    // The server time of the last event that carried one (for selections and focus).
    Time LastEventTime() const { return lastTime_; }

    // The windows of the platform's own besides the form (not owned).
    void AddTopLevel(Window window, X11TopLevel* topLevel);
    void RemoveTopLevel(Window window);

private:
    void Dispatch(XEvent& event);
    void ReportProtocolError();
    void RunTimers();
    int MillisecondsToNextTimer() const;
    // Damage waits while the form is not viewable (unmapped, iconified).
    bool PaintDue() const;
    void Paint();
    void NoteTime(const XEvent& event);

    X11Platform& platform_;
    Time lastTime_ = CurrentTime;
    bool firstFrame_ = false;
    bool firstFrameOut_ = false; // what waited for the first frame has been done
    bool startUpTrimmed_ = false; // the free memory left after the start-up's idle work given back
    bool paintFailed_ = false; // the last paint threw
    TRect FormArea() const; // the form's back pixmap; empty without a form
    X11Damage damage_;  // of the form: to paint, then copy out
    X11Damage exposed_; // of the form: to copy out only
    std::vector<std::pair<Window, X11TopLevel*>> topLevels_; // not owned

    struct Timer {
        unsigned id;
        std::chrono::steady_clock::time_point due;
        X11Callback<void()> callback;
    };
    std::vector<Timer> timers_;
    unsigned nextTimer_ = 1;
    std::vector<std::pair<unsigned, X11Callback<void()>>> idle_;
    unsigned nextIdle_ = 1;
};

} // namespace vcl::platform::x11
