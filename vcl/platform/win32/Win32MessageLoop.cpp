#include "Win32MessageLoop.h"

#include "Win32Platform.h"

namespace vcl::platform::win32 {

namespace {

constexpr UINT kFlushMessage = WM_APP + 1;

} // namespace

Win32MessageLoop::Win32MessageLoop(Win32Platform& platform) : Win32Window(platform) {}

void Win32MessageLoop::RequestFlush()
{
    if (posted_)
        return;
    if (!hwnd_)
        Make(0, Win32Platform::kControlClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE);
    posted_ = hwnd_ && PostMessageW(hwnd_, kFlushMessage, 0, 0);
}

LRESULT Win32MessageLoop::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != kFlushMessage)
        return Default(msg, wp, lp);
    posted_ = false;
    platform_.FlushIfRequested();
    return 0;
}

void Win32MessageLoop::Run()
{
    MSG msg;
    while (!quit_) {
        if (!idle_) {
            // The first time the queue is empty the first frame has been painted (and, under
            // Wine, handed to the X server): what it did not need is done now.
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                idle_ = true;
                platform_.FirstFrameOut();
                continue;
            }
            if (msg.message == WM_QUIT)
                break;
        } else if (platform_.IdleRequested()) {
            // A piece of the layer's idle work whenever the queue is empty (no input, no paint).
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                platform_.RunIdleTurn();
                continue;
            }
            if (msg.message == WM_QUIT)
                break;
        } else if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // Only if the message could not be posted (a full queue) is the flush run from here.
        if (!posted_)
            platform_.FlushIfRequested();
    }
}

void Win32MessageLoop::Quit()
{
    quit_ = true;
    PostQuitMessage(0);
}

} // namespace vcl::platform::win32
