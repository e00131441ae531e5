#pragma once
#include "FltkPeer.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

namespace vcl::platform::fltk {

// A memo: FLTK's text editor over a buffer of its own. The program's text arrives in
// Windows-1252 with CR LF line breaks and goes back the same way, with what the user typed.
class FltkMemo final : public Fl_Text_Editor, public FltkPeer {
public:
    FltkMemo(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink);
    // Detaches the buffer from the display before deleting it: the display's own destructor
    // runs later and must find no buffer.
    ~FltkMemo() override;

    bool ReadText(AnsiString& out) const override;
    int handle(int event) override;

private:
    void Apply(unsigned changed) override;
    void Configure();
    Fl_Text_Buffer* text_; // owned; the display only borrows it
    bool configured_ = false;
    bool wrapped_ = false;
};

} // namespace vcl::platform::fltk
