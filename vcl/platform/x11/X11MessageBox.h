#pragma once
#include "../Platform.h"
#include "X11TopLevel.h"

#include <string>
#include <vector>

namespace vcl::platform::x11 {

class X11Platform;

// A modal message box: a fixed-size dialog window (transient for its owner when there is one)
// with an icon, the text and an OK button that Enter, Escape and Space press too.
class X11MessageBox final : public X11TopLevel {
public:
    X11MessageBox(X11Platform& platform, Window owner, const AnsiString& caption, const AnsiString& text,
                  MessageIcon icon);
    ~X11MessageBox();
    X11MessageBox(const X11MessageBox&) = delete;
    X11MessageBox& operator=(const X11MessageBox&) = delete;

    // Shows the box and runs the loop until the user dismisses it.
    void Run();
    void HandleEvent(XEvent& event) override;

private:
    void Draw();
    void DrawIcon(Display* d, Drawable target, GC gc, int x, int y, int size);
    bool OnButton(int x, int y) const;

    X11Platform& platform_;
    Window window_ = 0;
    MessageIcon icon_;
    FontSpec font_;
    std::vector<std::u32string> lines_;
    int width_ = 0, height_ = 0;
    int iconSize_ = 0, iconX_ = 0, iconY_ = 0, textX_ = 0, textY_ = 0;
    int buttonX_ = 0, buttonY_ = 0, buttonW_ = 0, buttonH_ = 0;
    bool pressed_ = false;   // the button is held down (pointer or key)
    bool done_ = false;
};

} // namespace vcl::platform::x11
