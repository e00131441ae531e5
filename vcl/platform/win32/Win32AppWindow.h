#pragma once
#include "Win32Window.h"

#include <string>

namespace vcl::platform::win32 {

class Win32Form;

// The application window, as the classic toolkit has one: never seen (no size, no caption),
// but shown, so that the taskbar entry is its: the application title and the MAINICON icon. It
// owns the main form, which therefore has no taskbar entry of its own. Minimising the main form
// minimises it too; restoring it from the taskbar restores the form.
class Win32AppWindow final : public Win32Window {
public:
    Win32AppWindow(Win32Platform& platform, const WString& title, HICON icon);

    void SetMainForm(Win32Form* form) { mainForm_ = form; }
    Win32Form* MainForm() const { return mainForm_; }
    // Makes the taskbar entry appear, minimised or not.
    void Appear(bool minimized);
    void FollowForm(bool minimized);

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    Win32Form* mainForm_ = nullptr; // not owned
    bool following_ = false;
};

} // namespace vcl::platform::win32
