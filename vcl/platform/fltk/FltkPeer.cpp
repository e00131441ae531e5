/*
 * Joins a control's state to the FLTK widget that shows it. A concrete peer calls Attach at the
 * end of its constructor to place and insert the widget; later changes come through Update, which
 * moves, shows or hides it, calls the peer's Apply and asks for a repaint. Pointer events pass
 * through HandlePointer, or HandleAsContainer for groups, and end in PointerInside, which drives
 * cursor and hint, or in a click sent to the sink.
 */
#include "FltkPeer.h"

#include "FltkHint.h"
#include "FltkPlatform.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <algorithm>

namespace vcl::platform::fltk {

namespace {

Fl_Cursor CursorFor(TCursor cursor)
{
    switch (cursor) {
    case crHandPoint: return FL_CURSOR_HAND;
    case crIBeam: return FL_CURSOR_INSERT;
    case -3: return FL_CURSOR_CROSS;       // crCross
    case -6: return FL_CURSOR_NESW;        // crSizeNESW
    case -7: return FL_CURSOR_NS;          // crSizeNS
    case -8: return FL_CURSOR_NWSE;        // crSizeNWSE
    case -9: return FL_CURSOR_WE;          // crSizeWE
    case -11: return FL_CURSOR_WAIT;       // crHourGlass
    case -20: return FL_CURSOR_HELP;       // crHelp
    case -22: return FL_CURSOR_MOVE;       // crSizeAll
    default: return FL_CURSOR_DEFAULT;
    }
}

bool WantsHint(const ControlState& s) { return s.showHint && !s.hint.empty(); }

} // namespace

FltkPeer::FltkPeer(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink,
                   Fl_Widget& widget)
    : platform_(platform), state_(state), parent_(parent), sink_(sink), widget_(widget)
{
}

FltkPeer::~FltkPeer()
{
    // The concrete peer is already destroyed here: nothing below may call a virtual function
    // of the widget.
    platform_.ForgetHint(this);
    // A destroyed widget gets no FL_LEAVE, so the window would keep this control's cursor.
    if (pointerInside_)
        ApplyCursor(false);
    // Must come before the removal: the window to damage is found through the parent.
    Invalidate();
    if (Fl_Group* group = widget_.parent())
        group->remove(widget_);
}

NativeHandle FltkPeer::Handle() const { return reinterpret_cast<NativeHandle>(&widget_); }

int FltkPeer::OriginX() const { return widget_.x(); }
int FltkPeer::OriginY() const { return widget_.y(); }

bool FltkPeer::IsGraphic() const { return state_.kind == PeerKind::Label || state_.kind == PeerKind::Shape; }

void FltkPeer::Attach()
{
    if (!state_.visible)
        widget_.clear_visible();
    Place();
    if (!parent_ || !parent_->Container())
        return;
    Fl_Group& group = *parent_->Container();
    int index = group.children();
    // Graphic controls go in front of the first non-graphic sibling in the list, behind earlier
    // graphic ones: with label, label, button, a new label gets index 2. FLTK draws children in
    // list order, so labels and shapes stay beneath the other controls.
    if (IsGraphic()) {
        for (int i = 0; i < group.children(); ++i) {
            auto* sibling = dynamic_cast<FltkPeer*>(group.child(i));
            if (sibling && !sibling->IsGraphic()) {
                index = i;
                break;
            }
        }
    }
    group.insert(widget_, index);
    Invalidate();
}

// Bounds are relative to the parent, while FLTK counts from the window, so the parent's origin is
// added: a parent at 50, 30 and bounds starting at 10, 5 give 60, 35. Negative sizes become 0.
void FltkPeer::Place()
{
    int ox = parent_ ? parent_->OriginX() : 0;
    int oy = parent_ ? parent_->OriginY() : 0;
    const TRect& b = state_.bounds;
    widget_.resize(ox + b.Left, oy + b.Top, std::max(0, b.Width()), std::max(0, b.Height()));
}

void FltkPeer::Invalidate()
{
    Fl_Window* window = widget_.window();
    if (!window) {
        widget_.redraw();
        return;
    }
    // Damaging the window's region repaints parents and siblings there too, which a label
    // without background and a moved control need.
    window->damage(FL_DAMAGE_ALL, widget_.x(), widget_.y(), widget_.w(), widget_.h());
}

void FltkPeer::Update(const ControlState& state, unsigned changed)
{
    // The old state is kept to tell below whether cursor or hint really changed.
    ControlState before = std::move(state_);
    state_ = state;
    if (changed & chBounds) {
        // Damages the old area while the widget is still there; the Invalidate at the end covers
        // the new one.
        Invalidate();
        Place();
    }
    if ((changed & chVisible) && state_.visible != (widget_.visible() != 0)) {
        if (state_.visible) {
            widget_.show();
        } else {
            // Ends the hover while the control is still shown, so that neither its cursor nor its
            // hint outlives it on the screen.
            PointerInside(false);
            Invalidate();
            widget_.hide();
        }
    }
    // With the pointer elsewhere nothing needs doing: the next entry reads the new state.
    if ((changed & chLook) && pointerInside_) {
        if (before.cursor != state_.cursor)
            ApplyCursor(true);
        if (WantsHint(before) != WantsHint(state_) || before.hint != state_.hint) {
            // The hint has to let go of this owner first, since Enter ignores an owner it already
            // has and would keep the old text.
            platform_.ForgetHint(this);
            if (WantsHint(state_))
                platform_.Hint().Enter(this, state_.hint);
        }
    }
    Apply(changed);
    Invalidate();
}

void FltkPeer::ApplyCursor(bool inside)
{
    // No virtual call here: the destructor uses this too.
    Fl_Window* window = state_.kind == PeerKind::Form ? static_cast<Fl_Window*>(&widget_) : widget_.window();
    if (window)
        window->cursor(inside ? CursorFor(state_.cursor) : FL_CURSOR_DEFAULT);
}

void FltkPeer::PointerInside(bool inside)
{
    // FL_MOVE arrives repeatedly, and only a real change may touch the cursor or the hint.
    if (inside == pointerInside_)
        return;
    pointerInside_ = inside;
    if (state_.cursor != crDefault)
        ApplyCursor(inside);
    if (!inside)
        platform_.ForgetHint(this);
    else if (WantsHint(state_))
        platform_.Hint().Enter(this, state_.hint);
}

// Returns 1 for the pointer events it handles, which makes FLTK treat the widget as the one under
// the mouse and send it the drag and release that follow a press. Other events keep the result the
// widget gave.
int FltkPeer::HandlePointer(int event, int widgetResult)
{
    switch (event) {
    case FL_ENTER:
    case FL_MOVE:
        PointerInside(true);
        return 1;
    case FL_LEAVE:
        PointerInside(false);
        return 1;
    case FL_PUSH:
        platform_.DismissHint();
        pressed_ = Fl::event_button() == FL_LEFT_MOUSE;
        return 1;
    case FL_DRAG:
        return 1;
    case FL_RELEASE:
        // A click is a left press and a left release, both on this control; letting go outside
        // cancels it. pressed_ is cleared before the sink is called, because no member may be
        // touched afterwards.
        if (pressed_ && Fl::event_button() == FL_LEFT_MOUSE) {
            pressed_ = false;
            if (Fl::event_inside(&widget_)) {
                sink_.PeerClicked(); // may destroy this peer
                return 1;
            }
        }
        return 1;
    default:
        return widgetResult;
    }
}

int FltkPeer::HandleAsContainer(int event)
{
    switch (event) {
    case FL_PUSH:
        // Children get the press first; only one that none of them takes counts as a press on the
        // container.
        if (int taken = BaseHandle(event))
            return taken;
        return HandlePointer(event);
    case FL_DRAG:
    case FL_RELEASE:
        // FLTK sends these straight to the pushed widget: this group itself.
        return HandlePointer(event);
    case FL_ENTER:
    case FL_MOVE: {
        int taken = BaseHandle(event);
        // The base call may have made a child the widget under the mouse. The container then
        // counts as left, so its hint gives way to the child's.
        PointerInside(Fl::belowmouse() == &widget_);
        return taken;
    }
    case FL_LEAVE:
        PointerInside(false);
        return BaseHandle(event);
    default:
        return BaseHandle(event);
    }
}

void FltkPeer::PrepareContainer(Fl_Group& group)
{
    group.end();
    // A new FLTK group makes itself the current one and would adopt widgets created next; here
    // Attach alone decides the parent.
    Fl_Group::current(nullptr);
    // Children keep their size when the group is resized; their bounds come through Update
    // instead.
    group.resizable(nullptr);
    group.clip_children(1);
    group.box(FL_FLAT_BOX);
}

void FltkPeer::DetachChildren(Fl_Group& group)
{
    // remove only unlinks a child and does not delete it.
    while (group.children() > 0)
        group.remove(group.children() - 1);
}

} // namespace vcl::platform::fltk
