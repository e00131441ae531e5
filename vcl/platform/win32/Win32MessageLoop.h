#pragma once
// The GetMessageW loop, and the one way the layer's flush reaches every loop of the thread.
//
// A flush is asked for by posting one private message to a message-only window of ours; the
// message is handled by running the flush. Posted messages come out of the queue before input
// and before WM_PAINT, and every modal loop of the system (the size and move loop, a message
// box) dispatches them too, so the flush runs after the input that asked for it and before the
// next paint, in whichever loop, and never inside an input handler.
//
// The loop looks once whether its queue is empty (PeekMessageW), which is when the first frame
// is out, and then has the platform make what that frame did not need. After that, while the
// layer has idle work, each time the queue is empty it does one piece of it instead of waiting.
#include "Win32Window.h"

namespace vcl::platform::win32 {

class Win32MessageLoop final : public Win32Window {
public:
    explicit Win32MessageLoop(Win32Platform& platform);

    // Runs until Quit is called or WM_QUIT arrives.
    void Run();
    void Quit();
    // Posts the flush message unless one is on its way.
    void RequestFlush();

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    bool posted_ = false; // the flush message is in the queue
    bool quit_ = false;
    bool idle_ = false; // the queue has once been found empty
};

} // namespace vcl::platform::win32
