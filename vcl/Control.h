#pragma once
// Controls: the classic property set, the parent/child tree and the link to a native peer.
//
// Conventions: a control's own reactions are virtual methods (Click); user handlers are
// single-slot members (OnClick) checked before the call. Reading a geometry property brings the
// layout of the control's form up to date first, so it always gives the laid-out value.
#include "Component.h"
#include "Font.h"
#include "Property.h"
#include "platform/Platform.h"

#include <memory>

namespace vcl {

class TWinControl;
class TForm;
struct ClassInfo;

class TControl : public TComponent, protected platform::PeerSink, protected platform::AccessibleNode {
public:
    explicit TControl(TComponent* AOwner);
    // Destroys the peer and leaves the parent; the owner's list is left by TComponent.
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }
    static const ClassInfo& Info();
    TControl* AsControl() override { return this; }
    // The control as a windowed control, or as a form; null if it is not one.
    virtual TWinControl* AsWinControl() { return nullptr; }
    virtual TForm* AsForm() { return nullptr; }

    TWinControl* GetParent() const { return parent_; }
    void SetParent(TWinControl* parent);
    int GetLeft() const;
    void SetLeft(int v);
    int GetTop() const;
    void SetTop(int v);
    int GetWidth() const;
    void SetWidth(int v);
    int GetHeight() const;
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const;
    TAlign GetAlign() const { return align_; }
    void SetAlign(TAlign v);
    TColor GetColor() const { return color_; }
    virtual void SetColor(TColor v);
    bool GetParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    bool GetParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor v);
    AnsiString GetHint() const { return hint_; }
    void SetHint(AnsiString v);
    bool GetShowHint() const;
    void SetShowHint(bool v);
    bool GetParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v);
    bool GetVisible() const { return visible_; }
    void SetVisible(bool v);
    AnsiString GetCaption() const { return caption_; }
    void SetCaption(AnsiString v);
    // What assistive technology calls the control when its caption does not say it (a text
    // area is named after the article it holds); empty: the class's own rule.
    AnsiString GetAccessibleName() const { return accessibleName_; }
    void SetAccessibleName(AnsiString v);

    Property<TControl, TWinControl*, &TControl::GetParent, &TControl::SetParent> Parent{this};
    Property<TControl, int, &TControl::GetLeft, &TControl::SetLeft> Left{this};
    Property<TControl, int, &TControl::GetTop, &TControl::SetTop> Top{this};
    Property<TControl, int, &TControl::GetWidth, &TControl::SetWidth> Width{this};
    Property<TControl, int, &TControl::GetHeight, &TControl::SetHeight> Height{this};
    Property<TControl, TAlign, &TControl::GetAlign, &TControl::SetAlign> Align{this};
    Property<TControl, TColor, &TControl::GetColor, &TControl::SetColor> Color{this};
    Property<TControl, bool, &TControl::GetParentColor, &TControl::SetParentColor> ParentColor{this};
    Property<TControl, bool, &TControl::GetParentFont, &TControl::SetParentFont> ParentFont{this};
    Property<TControl, TCursor, &TControl::GetCursor, &TControl::SetCursor> Cursor{this};
    Property<TControl, AnsiString, &TControl::GetHint, &TControl::SetHint> Hint{this};
    Property<TControl, bool, &TControl::GetShowHint, &TControl::SetShowHint> ShowHint{this};
    Property<TControl, bool, &TControl::GetParentShowHint, &TControl::SetParentShowHint> ParentShowHint{this};
    Property<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
    Property<TControl, AnsiString, &TControl::GetCaption, &TControl::SetCaption> Caption{this};
    Property<TControl, AnsiString, &TControl::GetAccessibleName, &TControl::SetAccessibleName> AccessibleName{this};
    TFont* const Font; // the control's own font object, owned (font_)
    TNotifyEvent OnClick;

    virtual void Click();

    // Toolkit internals.
    virtual platform::PeerKind Kind() const = 0;
    // The state a peer draws from. Overrides add their own fields.
    virtual void FillState(platform::ControlState& state) const;
    // The state a new peer is made from: FillState's, but a control may move into it what the
    // peer holds from then on (a memo's text), so that it is handed on, not copied.
    virtual void FillNewState(platform::ControlState& state) { FillState(state); }
    // True when the control and every parent up to a shown form are visible.
    bool Showing() const;
    TForm* RootForm() const;
    platform::Peer* PeerObject() const { return peer_.get(); }
    // The control as assistive technology sees it.
    platform::AccessibleNode& Accessible() { return *this; }
    // Tells the platform's accessibility bridge, if there is one, what changed.
    void Announce(platform::AccessibleChange change);
    // The size an auto-sized control wants, or false if it does not size itself.
    virtual bool AutoSizeExtent(TSize& /*size*/) { return false; }
    // Multiplies stored bounds (and an own font) by m / d, the classic way.
    virtual void ChangeScale(int m, int d);

    // Bounds as stored, without bringing the layout up to date (for the layout itself).
    TRect RawBounds() const { return Bounds(left_, top_, width_, height_); }
    void SetRawBounds(const TRect& r);

protected:
    // Tells the peer, if there is one, which part of its state changed.
    void Changed(unsigned bits);
    void InvalidateLayout();
    // The form's layout is dirty and this control's look depends on its size or text.
    virtual void FontChanged();
    virtual void ParentPropertiesChanged();
    // Makes the peer of this control (and, for containers, of the children that show).
    virtual void Realize();
    // Makes this control's peer now, whether it shows or not; the parent's peer must exist.
    void CreatePeerNow();
    // The peer is about to be made from this control's state, and has just been made (or its
    // making threw: then peer_ is null). left is the state it was made from, with whatever the
    // platform did not take from it (Platform::CreatePeer).
    virtual void PeerComing() {}
    virtual void PeerMade(platform::ControlState& /*left*/) {}
    virtual void DestroyPeers();
    platform::Peer* ParentPeer() const;

    void PeerClicked() override;
    void PeerResized(int, int) override {}
    void PeerCloseRequested() override {}
    void PeerWindowStateChanged(TWindowState) override {}
    void PeerFocused() override {}
    void PeerTabPressed(bool backward) override;
    platform::AccessibleNode& PeerAccessible() override { return *this; }

    // AccessibleNode. A control's name is its caption without the blanks around it, unless
    // AccessibleName says otherwise; its description is its hint.
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::StaticText; }
    AnsiString AccName() const override;
    AnsiString AccDescription() const override { return hint_; }
    unsigned AccStates() const override;
    TRect AccFormBounds() const override;
    platform::AccessibleNode* AccParent() const override;
    int AccChildCount() const override { return 0; }
    platform::AccessibleNode* AccChild(int) const override { return nullptr; }
    int AccIndexInParent() const override;
    int AccActionCount() const override;
    const char* AccActionName(int index) const override;
    bool AccDoAction(int index) override;
    platform::Peer* AccPeer() const override;
    bool AccHasOwnPeer() const override { return false; }

    std::unique_ptr<platform::Peer> peer_;
    TRect pushedBounds_; // what the peer was last told

    friend class TWinControl;
    friend class TForm;

    TWinControl* parent_ = nullptr; // not owned
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    bool parentFont_ = true;
    bool adoptingFont_ = false;
    TCursor cursor_ = crDefault;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool visible_ = true;
    AnsiString caption_;
    AnsiString accessibleName_;
    TFont font_;
};

} // namespace vcl
