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

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;

    // The native handle, making the peer (and its parents' peers) if it does not exist yet.
    platform::NativeHandle Handle();

    // The area the aligned children share, in this control's own coordinates.
    virtual TRect ClientRect() const;
    // Positions the aligned children, then recurses. Auto-sized children measure themselves
    // first.
    void AlignControls();

    void SetColor(TColor v) override;
    void ChangeScale(int m, int d) override;

protected:
    void FontChanged() override;
    void ParentPropertiesChanged() override;
    // Whether a hidden child still takes part in alignment (pages of a page control do, so a
    // page is at its final size before it is first shown).
    virtual bool AlignsWhenHidden(const TControl* /*child*/) const { return false; }
    void Realize() override;
    void DestroyPeers() override;
    virtual void ChildrenChanged() {}

    friend class TControl;
    std::vector<TControl*> controls_; // in insertion order; not owned (their owner owns them)
};

} // namespace vcl
