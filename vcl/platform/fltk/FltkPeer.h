#pragma once
// What every FLTK peer shares. A peer is its own widget: each concrete peer derives from an FLTK
// widget class and from FltkPeer, so the widget's event handler reaches the peer's sink directly.
//
// FLTK places every widget in window coordinates while the layer gives bounds in the parent's
// client coordinates; a peer converts with its parent's origin. Groups never resize their
// children themselves (no resizable()), they only carry them along when they move.
#include "../Platform.h"

class Fl_Group;
class Fl_Widget;

namespace vcl::platform::fltk {

class FltkPlatform;

class FltkPeer : public Peer {
public:
    FltkPeer(FltkPlatform& platform, const ControlState& state, FltkPeer* parent, PeerSink& sink, Fl_Widget& widget);
    // Takes the widget out of its parent group (the layer destroys children before parents, so
    // FLTK never deletes a peer's widget behind its back).
    ~FltkPeer() override;

    void Update(const ControlState& state, unsigned changed) override;
    NativeHandle Handle() const override;

    const ControlState& State() const { return state_; }
    // The group the peers of child controls go into, or null if this control holds none.
    virtual Fl_Group* Container() { return nullptr; }
    // Window coordinates of this control's top-left corner: the origin of its children's bounds.
    virtual int OriginX() const;
    virtual int OriginY() const;
    // Painted on its parent below every windowed sibling, as the classic toolkit's graphic
    // controls are.
    bool IsGraphic() const;

protected:
    // The parts of state_ (already updated) that changed, for what a kind does beyond the
    // common bounds, visibility, cursor and hint.
    virtual void Apply(unsigned /*changed*/) {}
    // Puts the widget into its parent's group at its bounds; each constructor calls it last.
    void Attach();
    void Place();
    // Repaints the control's rectangle, whatever lies below it included.
    void Invalidate();
    // Cursor, hint and click for a pointer event, after the widget's own handling (which gave
    // widgetResult); non-zero if the event belongs to this control. After a click the peer may
    // be gone, so the caller must return at once.
    int HandlePointer(int event, int widgetResult = 0);
    // The same for a group, whose children get pointer events first: BaseHandle is the FLTK
    // group's own handler.
    int HandleAsContainer(int event);
    virtual int BaseHandle(int /*event*/) { return 0; }
    void PointerInside(bool inside);
    // Sets up a group that holds the peers of child controls: FLTK neither adds widgets to it
    // implicitly nor moves or resizes them (the layer places everything), and children stay
    // inside it, as child windows do.
    static void PrepareContainer(Fl_Group& group);
    // Lets go of child widgets still in the group, so FLTK's group destructor deletes none.
    static void DetachChildren(Fl_Group& group);

    FltkPlatform& platform_;
    ControlState state_;
    FltkPeer* parent_; // not owned
    PeerSink& sink_;
    Fl_Widget& widget_; // this peer, as a widget

private:
    void ApplyCursor(bool inside);
    bool pointerInside_ = false;
    bool pressed_ = false;
};

} // namespace vcl::platform::fltk
