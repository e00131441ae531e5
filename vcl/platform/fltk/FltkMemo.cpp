#include "FltkMemo.h"

#include "../Cp1252.h"
#include "FltkFonts.h"
#include "FltkPlatform.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdlib>

namespace vcl::platform::fltk {

namespace {

// FLTK's buffer holds UTF-8 with LF line breaks.
std::string ToBuffer(const AnsiString& text)
{
    std::string utf8 = Cp1252ToUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

AnsiString FromBuffer(const char* utf8)
{
    std::string crlf;
    for (const char* p = utf8; *p; ++p) {
        if (*p == '\n')
            crlf += '\r';
        crlf += *p;
    }
    return Utf8ToCp1252(crlf);
}

Fl_Align ScrollBarsFor(TScrollStyle style)
{
    switch (style) {
    case ssVertical: return FL_ALIGN_RIGHT;
    case ssHorizontal: return FL_ALIGN_BOTTOM;
    case ssBoth: return FL_ALIGN_BOTTOM_RIGHT;
    default: return 0;
    }
}

} // namespace

FltkMemo::FltkMemo(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink)
    : Fl_Text_Editor(0, 0, std::max(0, state.bounds.Width()), std::max(0, state.bounds.Height())),
      FltkPeer(platform, state, parent, sink, *this), text_(new Fl_Text_Buffer())
{
    Fl_Group::current(nullptr);
    // Made at its final size and configured before the text comes in, so the text is wrapped
    // at the final width; an empty buffer goes in first because FLTK lays out a buffer that
    // arrives full against a text area it has not measured yet, and then again.
    show_cursor(0); // the caret shows while the memo has the focus, as a native edit control's
    buffer(text_);
    Configure();
    text_->text(ToBuffer(state_.text).c_str());
    Attach();
}

FltkMemo::~FltkMemo()
{
    if (mBuffer) {
        mBuffer->remove_modify_callback(buffer_modified_cb, this);
        mBuffer->remove_predelete_callback(buffer_predelete_cb, this);
        mBuffer = nullptr;
    }
    delete text_;
}

void FltkMemo::Configure()
{
    FltkFont font = platform_.Fonts().Resolve(state_.font);
    TRGB ink = ColorToRGB(platform_, state_.font.color);
    TRGB paper = ColorToRGB(platform_, state_.color);
    TRGB mark = platform_.SystemColor(clHighlight);
    textcolor(fl_rgb_color(ink.r, ink.g, ink.b));
    cursor_color(fl_rgb_color(ink.r, ink.g, ink.b));
    color(fl_rgb_color(paper.r, paper.g, paper.b));
    selection_color(fl_rgb_color(mark.r, mark.g, mark.b));

    Fl_Boxtype frame = state_.borderStyle == bsNone ? FL_FLAT_BOX : FL_DOWN_BOX;
    // Word wrap leaves nothing to scroll sideways, so the horizontal bar never shows then.
    Fl_Align bars = ScrollBarsFor(state_.scrollBars);
    bool layout = !configured_ || textfont() != font.face || textsize() != font.size || box() != frame ||
                  scrollbar_align() != bars || wrapped_ != state_.wordWrap;
    if (!layout)
        return;
    textfont(font.face);
    textsize(font.size);
    box(frame);
    scrollbar_align(bars);
    wrapped_ = state_.wordWrap;
    configured_ = true;
    // Lays the text out again, which a new font, frame or wrap needs; colours alone do not.
    wrap_mode(wrapped_ ? WRAP_AT_BOUNDS : WRAP_NONE, 0);
}

void FltkMemo::Apply(unsigned changed)
{
    if (changed & (chFont | chColor | chLook))
        Configure();
    if (changed & chText)
        text_->text(ToBuffer(state_.text).c_str());
}

bool FltkMemo::ReadText(AnsiString& out) const
{
    char* utf8 = text_->text();
    out = FromBuffer(utf8);
    std::free(utf8);
    return true;
}

int FltkMemo::handle(int event)
{
    switch (event) {
    case FL_KEYBOARD:
    case FL_PASTE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
        // A read-only memo still selects, copies and scrolls: the display does that much.
        if (state_.readOnly)
            return Fl_Text_Display::handle(event);
        return Fl_Text_Editor::handle(event);
    case FL_FOCUS:
    case FL_UNFOCUS: {
        int taken = Fl_Text_Editor::handle(event);
        show_cursor(event == FL_FOCUS);
        return taken;
    }
    case FL_ENTER:
    case FL_MOVE:
    case FL_LEAVE:
    case FL_PUSH:
    case FL_DRAG:
    case FL_RELEASE: {
        int taken = Fl_Text_Editor::handle(event);
        return HandlePointer(event, taken);
    }
    default:
        return Fl_Text_Editor::handle(event);
    }
}

} // namespace vcl::platform::fltk
