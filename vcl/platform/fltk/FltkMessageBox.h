#pragma once
#include "../Platform.h"
#include "FltkFonts.h"

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

class Fl_Button;

namespace vcl::platform::fltk {

class FltkPlatform;

// A modal message box as the classic desktop has it: the caption, an icon, the text and one OK
// button; Enter, Escape and the close box dismiss it too.
class FltkMessageBox final : public Fl_Double_Window {
public:
    FltkMessageBox(FltkPlatform& platform, const AnsiString& caption, const AnsiString& text, MessageIcon icon);

    // Shows the box and runs the event loop until it is dismissed.
    void RunModal();

    void draw() override;

private:
    static void Dismiss(Fl_Widget* widget, void* self);
    void DrawIcon(int x, int y, int size);

    FltkPlatform& platform_;
    MessageIcon icon_;
    FltkFont font_;
    std::vector<std::string> lines_;
    int iconX_ = 0, iconY_ = 0, iconSize_ = 0, textX_ = 0, textY_ = 0;
    Fl_Button* ok_; // a child of the window, which deletes it
};

} // namespace vcl::platform::fltk
