#pragma once
#include "../PlatformTypes.h"

#include <FL/Fl_Menu_Window.H>

#include <string>
#include <vector>

namespace vcl::platform::fltk {

class FltkPlatform;

// The hint window and its timing: it appears when the pointer has rested on a control for the
// hint pause and goes after the hide pause, when the pointer leaves, or on a press. Its two
// timers run only while a control with a hint is under the pointer.
class FltkHint final : public Fl_Menu_Window {
public:
    explicit FltkHint(FltkPlatform& platform);
    ~FltkHint() override;

    // The pointer entered the control `owner`, whose hint is `text` (Windows-1252).
    void Enter(const void* owner, const AnsiString& text);
    void Leave(const void* owner);
    // Hides the hint; it does not come back until the pointer enters a control again.
    void Dismiss();

    void draw() override;

private:
    static void PauseElapsed(void* self);
    static void HidePauseElapsed(void* self);
    void Appear();
    void StopTimers();
    void Conceal();

    FltkPlatform& platform_;
    const void* owner_ = nullptr; // the control under the pointer; not owned, only compared
    std::string text_;            // UTF-8
    std::vector<std::string> lines_;
};

} // namespace vcl::platform::fltk
