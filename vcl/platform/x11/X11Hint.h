#pragma once
#include "../PlatformTypes.h"
#include "X11TopLevel.h"

#include <string>

namespace vcl::platform::x11 {

class X11Platform;

// The hint window: an override-redirect window of the info colours below the pointer, made the
// first time a hint shows and kept (unmapped) for the next.
class X11Hint final : public X11TopLevel {
public:
    explicit X11Hint(X11Platform& platform);
    ~X11Hint();
    X11Hint(const X11Hint&) = delete;
    X11Hint& operator=(const X11Hint&) = delete;

    // text is Windows-1252; rootX, rootY the pointer on the screen.
    void Appear(const AnsiString& text, int rootX, int rootY);
    void Conceal();
    void HandleEvent(XEvent& event) override;

private:
    void Draw();
    FontSpec Font() const;

    X11Platform& platform_;
    Window window_ = 0;
    AnsiString text_;
    int width_ = 0, height_ = 0;
    bool shown_ = false;
};

} // namespace vcl::platform::x11
