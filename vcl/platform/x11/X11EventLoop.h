#pragma once
// The event loop: reads X events and hands each to the one that handles its window (the input,
// the form, a top-level of the platform's own, the selection client), runs the timers, and, once
// the queue is empty, lets the layer flush (layout, new peers, focus) and then paints the form's
// damage. When nothing is due it sleeps in poll() on the connection.
//
// Every callback it makes (an event's handling, a timer, the flush, the paint) runs under the
// platform's guard: what one throws goes to the application's report and the loop goes on. A
// protocol error the display recorded is reported the same way, after the event it came with.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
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
    void RunUntil(const std::function<bool()>& done);

    // One-shot timers; an id is never 0. A callback may add or cancel timers.
    unsigned AddTimer(int delayMs, std::function<void()> callback);
    void CancelTimer(unsigned id);

    // Part of the form to paint again, in its client coordinates.
    void Invalidate(const TRect& formRect);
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
    void Paint();
    void NoteTime(const XEvent& event);

    X11Platform& platform_;
    Time lastTime_ = CurrentTime;
    bool firstFrame_ = false;
    bool paintFailed_ = false; // the last paint threw
    TRect damage_{}; // of the form; empty: nothing to paint
    std::vector<std::pair<Window, X11TopLevel*>> topLevels_; // not owned

    struct Timer {
        unsigned id;
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    unsigned nextTimer_ = 1;
};

} // namespace vcl::platform::x11
