#pragma once
#include "Win32Api.h"

#include <string>
#include <vector>

namespace vcl::platform::win32 {

// The one tooltip control of the program. Its tools follow the pointer by subclassing their
// window (TTF_SUBCLASS), so the tooltip's own timers are the only ones, and only while the
// pointer rests on a control with a hint.
//
// The first frame shows no hint: the tools are kept until Make, which the platform calls once
// the first frame is out. Only then are the common controls loaded and the tooltip made.
class Win32Hint {
public:
    Win32Hint(int pauseMs, int hidePauseMs);
    // Destroys the tooltip window.
    ~Win32Hint();
    Win32Hint(const Win32Hint&) = delete;
    Win32Hint& operator=(const Win32Hint&) = delete;

    // Loads comctl32, makes the tooltip and gives it the tools kept so far. Once only.
    void Make(HWND owner);
    bool Made() const { return made_; }

    // A tool is a whole window (rect null) or a rectangle of its host window, under id.
    void Add(HWND host, UINT_PTR id, const RECT* rect, const WString& text);
    void SetText(HWND host, UINT_PTR id, const WString& text);
    void SetRect(HWND host, UINT_PTR id, const RECT& rect);
    void Remove(HWND host, UINT_PTR id);

private:
    struct Kept {
        HWND host;
        UINT_PTR id;
        bool whole; // the whole window, not a rectangle of it
        RECT rect;
        WString text;
    };
    Kept* Find(HWND host, UINT_PTR id);
    void Send(HWND host, UINT_PTR id, const RECT* rect, const WString& text);

    HWND tip_ = nullptr; // owned
    bool made_ = false;
    int pauseMs_;
    int hidePauseMs_;
    std::vector<Kept> kept_; // until Make
};

} // namespace vcl::platform::win32
