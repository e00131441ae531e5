#include "X11EventLoop.h"

#include "X11Display.h"
#include "X11Form.h"
#include "X11Input.h"
#include "X11Platform.h"
#include "X11TopLevel.h"
#include "a11y/X11AtSpi.h"
#include "selection/X11SelectionClient.h"

#include <malloc.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>

namespace vcl::platform::x11 {

X11EventLoop::X11EventLoop(X11Platform& platform) : platform_(platform) {}

void X11EventLoop::RunUntil(X11Callback<bool()> done)
{
    Display* display = platform_.Server().XDisplay();
    while (!done()) {
        while (!done() && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            platform_.Guard([&] {
                // The input method takes the events it needs (and may call back from here).
                if (!XFilterEvent(&event, None))
                    Dispatch(event);
            });
            ReportProtocolError();
        }
        if (done())
            break;
        RunTimers();
        if (done())
            break;
        platform_.FlushIfRequested();
        ReportProtocolError();
        if (done())
            break;
        Paint();
        XFlush(display);
        ReportProtocolError();
        if (firstFrame_ && !firstFrameOut_) {
            // Sent first, so that the frame does not wait for what it does not show.
            firstFrameOut_ = true;
            platform_.Guard([&] { platform_.FirstFrameOut(); });
            XFlush(display);
            ReportProtocolError();
        }
        X11AtSpi* bus = platform_.AtSpi();
        if (bus)
            platform_.Guard([&] { bus->Flush(); }); // answers what was read with the last events
        if (XPending(display) || PaintDue() || platform_.FlushRequested())
            continue;
        int timeout = MillisecondsToNextTimer();
        if (timeout == 0)
            continue;
        // The accessibility bus's socket, while there is one, beside the server's; with work
        // for idle time (the platform's own, or the layer's once the first frame is out), only a
        // look whether anything came first.
        const bool layerIdle = firstFrame_ && platform_.IdleRequested();
        const bool idle = layerIdle || !idle_.empty();
        pollfd sources[2] = {{ConnectionNumber(display), POLLIN, 0}, {bus ? bus->Fd() : -1, POLLIN, 0}};
        poll(sources, 2, idle ? 0 : timeout);
        if (bus && sources[1].revents)
            platform_.Guard([&] { bus->Read(); });
        if (idle && !sources[0].revents && !sources[1].revents) {
            if (!idle_.empty()) {
                X11Callback<void()> callback = idle_.front().second;
                idle_.erase(idle_.begin());
                platform_.Guard(callback);
            } else {
                platform_.RunIdleTurn();
                if (!platform_.IdleRequested() && !startUpTrimmed_) {
                    // The start-up's work is done: what it freed (the title's decoded stream,
                    // once every article has been made from it) goes back to the system, not
                    // kept for allocations that will not come.
                    startUpTrimmed_ = true;
                    malloc_trim(0);
                }
            }
            ReportProtocolError();
        }
    }
}

void X11EventLoop::ReportProtocolError()
{
    std::string error = platform_.Server().TakeError();
    if (!error.empty())
        platform_.Guard([&] { throw vcl::Exception(error); });
}

void X11EventLoop::NoteTime(const XEvent& e)
{
    switch (e.type) {
    case KeyPress:
    case KeyRelease: lastTime_ = e.xkey.time; break;
    case ButtonPress:
    case ButtonRelease: lastTime_ = e.xbutton.time; break;
    case MotionNotify: lastTime_ = e.xmotion.time; break;
    case EnterNotify:
    case LeaveNotify: lastTime_ = e.xcrossing.time; break;
    case PropertyNotify: lastTime_ = e.xproperty.time; break;
    case SelectionClear: lastTime_ = e.xselectionclear.time; break;
    default: break;
    }
}

void X11EventLoop::Dispatch(XEvent& e)
{
    NoteTime(e);
    X11SelectionClient* selection = platform_.SelectionClient();
    switch (e.type) {
    case SelectionRequest:
        if (selection)
            selection->SelectionRequested(e.xselectionrequest);
        return;
    case SelectionNotify:
        if (selection)
            selection->SelectionNotified(e.xselection);
        return;
    case SelectionClear:
        if (selection)
            selection->SelectionCleared(e.xselectionclear);
        return;
    default: break;
    }
    Window window = e.xany.window;
    if (X11Form* form = platform_.FormPeer(); form && window == form->Window()) {
        if (!platform_.Input().Handle(e, *form))
            form->HandleEvent(e); // may destroy the form
        return;
    }
    for (const auto& entry : topLevels_)
        if (entry.first == window) {
            entry.second->HandleEvent(e);
            return;
        }
    if (e.type == PropertyNotify && selection)
        selection->PropertyChanged(e.xproperty);
    else if (e.type == DestroyNotify && selection)
        selection->WindowDestroyed(e.xdestroywindow);
}

TRect X11EventLoop::FormArea() const
{
    X11Form* form = platform_.FormPeer();
    return form ? TRect{0, 0, form->BufferWidth(), form->BufferHeight()} : TRect{};
}

void X11EventLoop::Invalidate(const TRect& formRect) { damage_.Add(Intersection(formRect, FormArea())); }

void X11EventLoop::Reshow(const TRect& formRect) { exposed_.Add(Intersection(formRect, FormArea())); }

void X11EventLoop::Scroll(const TRect& formRect, int dy)
{
    X11Form* form = platform_.FormPeer();
    TRect area = Intersection(formRect, FormArea());
    if (IsEmpty(area) || dy == 0)
        return;
    // Before the first frame the back pixmap holds nothing worth moving.
    if (!form || !firstFrame_ || std::abs(dy) >= area.Height() || PaintWhole) {
        Invalidate(area);
        return;
    }
    form->ScrollBuffer(area, dy);
    // Damage not painted yet moves with the pixels; what the move uncovers is new.
    damage_.Scrolled(area, dy);
    exposed_.Scrolled(area, dy);
    Invalidate(dy < 0 ? TRect{area.Left, area.Bottom + dy, area.Right, area.Bottom}
                      : TRect{area.Left, area.Top, area.Right, area.Top + dy});
    Reshow(area);
}

bool X11EventLoop::PaintDue() const
{
    X11Form* form = platform_.FormPeer();
    return form && form->Viewable() && !(damage_.Empty() && exposed_.Empty());
}

void X11EventLoop::Paint()
{
    X11Form* form = platform_.FormPeer();
    if (!PaintDue())
        return;
    X11Damage paint = std::move(damage_);
    X11Damage copy = std::move(exposed_);
    damage_.Clear();
    exposed_.Clear();
    if (PaintWhole)
        paint.Add(FormArea());
    copy.Add(paint);
    bool painted = false;
    platform_.Guard([&] {
        if (PaintProbe)
            PaintProbe();
        form->PaintArea(paint, copy);
        firstFrame_ = true;
        painted = true;
    });
    // A paint that failed is tried once more after its report, so the window is whole again
    // when the user has read it; one that fails again is left, or the reports would never end.
    if (!painted && !paintFailed_)
        damage_.Add(paint);
    paintFailed_ = !painted;
}

void X11EventLoop::AddTopLevel(Window window, X11TopLevel* topLevel) { topLevels_.emplace_back(window, topLevel); }

void X11EventLoop::RemoveTopLevel(Window window)
{
    topLevels_.erase(std::remove_if(topLevels_.begin(), topLevels_.end(),
                                    [window](const auto& entry) { return entry.first == window; }),
                     topLevels_.end());
}

unsigned X11EventLoop::AddTimer(int delayMs, X11Callback<void()> callback)
{
    unsigned id = nextTimer_++;
    if (nextTimer_ == 0)
        nextTimer_ = 1;
    timers_.push_back(Timer{id, std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, delayMs)),
                            callback});
    return id;
}

void X11EventLoop::CancelTimer(unsigned id)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

unsigned X11EventLoop::AddIdle(X11Callback<void()> callback)
{
    unsigned id = nextIdle_++;
    if (nextIdle_ == 0)
        nextIdle_ = 1;
    idle_.emplace_back(id, callback);
    return id;
}

void X11EventLoop::CancelIdle(unsigned id)
{
    idle_.erase(std::remove_if(idle_.begin(), idle_.end(), [id](const auto& entry) { return entry.first == id; }),
                idle_.end());
}

void X11EventLoop::RunTimers()
{
    auto now = std::chrono::steady_clock::now();
    for (;;) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due <= now; });
        if (it == timers_.end())
            return;
        X11Callback<void()> callback = it->callback;
        timers_.erase(it);
        platform_.Guard(callback);
        ReportProtocolError();
    }
}

int X11EventLoop::MillisecondsToNextTimer() const
{
    if (timers_.empty())
        return -1;
    auto now = std::chrono::steady_clock::now();
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                    return a.due < b.due;
                })->due;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::max<long long>(0, ms + 1));
}

} // namespace vcl::platform::x11
