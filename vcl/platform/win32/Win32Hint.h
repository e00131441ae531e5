#pragma once
#include "Win32Api.h"

#include <string>

namespace vcl::platform::win32 {

// The one tooltip control of the program. Its tools follow the pointer by subclassing their
// window (TTF_SUBCLASS), so the tooltip's own timers are the only ones, and only while the
// pointer rests on a control with a hint.
class Win32Hint {
public:
    Win32Hint(HWND owner, int pauseMs, int hidePauseMs);
    // Destroys the tooltip window.
    ~Win32Hint();
    Win32Hint(const Win32Hint&) = delete;
    Win32Hint& operator=(const Win32Hint&) = delete;

    // A tool is a whole window (rect null) or a rectangle of its host window, under id.
    void Add(HWND host, UINT_PTR id, const RECT* rect, const WString& text);
    void SetText(HWND host, UINT_PTR id, const WString& text);
    void SetRect(HWND host, UINT_PTR id, const RECT& rect);
    void Remove(HWND host, UINT_PTR id);

private:
    HWND tip_ = nullptr; // owned
};

} // namespace vcl::platform::win32
