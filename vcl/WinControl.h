#pragma once
#include "Control.h"

#include <vector>

namespace vcl {

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    // Destroys the child controls first, last inserted first (each leaves its owner's list), so
    // children's peers go before this control's peer.
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    TWinControl* AsWinControl() override { return this; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;

    // The native handle, making the peer (and its parents' peers) if it does not exist yet.
    platform::NativeHandle Handle();

    // The area the aligned children share, in this control's own coordinates.
    virtual TRect ClientRect() const;
    // Positions the aligned children, then recurses into the children that are visible; a
    // hidden one's own children wait until it shows or their bounds are asked for
    // (AlignPending), so that nothing on a page not shown is measured or its font opened.
    // Auto-sized children measure themselves first.
    void AlignControls();
    // Lays out the hidden containers between the form and c that AlignControls left waiting,
    // outermost first, so c's bounds are final.
    static void AlignPending(const TControl* c);

    void SetColor(TColor v) override;
    void ChangeScale(int m, int d) override;

    // Whether the control can hold the keyboard focus at all (a text area can, a panel cannot).
    virtual bool AcceptsFocus() const { return false; }
    bool GetTabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    Property<TWinControl, bool, &TWinControl::GetTabStop, &TWinControl::SetTabStop> TabStop{this};
    // Does one piece of the work this control or a child, in creation order, put off until it
    // is needed or the program is idle (a memo's text); false when none is left.
    virtual bool DeferredStep();

    // Makes this control its form's focused control (the peer follows when the loop flushes).
    void SetFocus();
    bool Focused() const;

protected:
    void FontChanged() override;
    void ParentPropertiesChanged() override;
    // Whether a hidden child still takes part in alignment (pages of a page control do, so a
    // page is at its final size before it is first shown).
    virtual bool AlignsWhenHidden(const TControl* /*child*/) const { return false; }
    void Realize() override;
    void DestroyPeers() override;
    virtual void ChildrenChanged() {}
    void PeerFocused() override;
    unsigned AccStates() const override;
    int AccChildCount() const override { return ControlCount(); }
    platform::AccessibleNode* AccChild(int index) const override;
    // The children in the order a reader meets them: where every child is aligned (they stack
    // as their alignment puts them, whatever order they were made in), top to bottom and then
    // left to right; otherwise the order they were made in (two columns of links read down
    // each column).
    std::vector<TControl*> AccReadingOrder() const;
    bool AccHasOwnPeer() const override { return true; }
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::Panel; }

    bool tabStop_ = false;
    bool alignPending_ = false; // hidden when its parent was laid out: its children were not

    friend class TControl;
    friend class TForm;
    std::vector<TControl*> controls_; // in insertion order; not owned (their owner owns them)
};

} // namespace vcl
