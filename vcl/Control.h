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

class TControl : public TComponent {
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
    platform::AccessibleNode& Accessible() { return node_; }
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

    // What the peer reports (through the control's sink, below).
    virtual void PeerClicked();
    virtual void PeerResized(int, int) {}
    virtual void PeerCloseRequested() {}
    virtual void PeerWindowStateChanged(TWindowState) {}
    virtual void PeerFocused() {}
    virtual void PeerTabPressed(bool backward);

    // What the control's node (Accessible) answers, one virtual for each of its questions. A
    // control's name is its caption without the blanks around it, unless AccessibleName says
    // otherwise; its description is its hint.
    virtual platform::AccessibleRole AccRole() const { return platform::AccessibleRole::StaticText; }
    virtual AnsiString AccName() const;
    virtual AnsiString AccDescription() const { return hint_; }
    virtual unsigned AccStates() const;
    virtual TRect AccFormBounds() const;
    virtual platform::AccessibleNode* AccParent() const;
    virtual int AccChildCount() const { return 0; }
    virtual platform::AccessibleNode* AccChild(int) const { return nullptr; }
    virtual int AccIndexInParent() const;
    virtual int AccActionCount() const;
    virtual const char* AccActionName(int index) const;
    virtual bool AccDoAction(int index);
    virtual platform::Peer* AccPeer() const;
    virtual bool AccHasOwnPeer() const { return false; }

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

    // The control's peer sink and its node hand each report and question to the control's
    // virtual of the same name. Members, not bases: as bases, every control class's table of
    // virtuals would hold each of these twice, and each override would need an adjusting copy
    // of its entry (3 KB of the Linux program).
    class Sink final : public platform::PeerSink {
    public:
        explicit Sink(TControl& control) : control_(control) {}
        void PeerClicked() override { control_.PeerClicked(); }
        void PeerResized(int width, int height) override { control_.PeerResized(width, height); }
        void PeerCloseRequested() override { control_.PeerCloseRequested(); }
        void PeerWindowStateChanged(TWindowState state) override { control_.PeerWindowStateChanged(state); }
        void PeerFocused() override { control_.PeerFocused(); }
        void PeerTabPressed(bool backward) override { control_.PeerTabPressed(backward); }
        platform::AccessibleNode& PeerAccessible() override { return control_.node_; }

    private:
        TControl& control_;
    };
    class Node final : public platform::AccessibleNode {
    public:
        explicit Node(TControl& control) : control_(control) {}
        platform::AccessibleRole AccRole() const override { return control_.AccRole(); }
        AnsiString AccName() const override { return control_.AccName(); }
        AnsiString AccDescription() const override { return control_.AccDescription(); }
        unsigned AccStates() const override { return control_.AccStates(); }
        TRect AccFormBounds() const override { return control_.AccFormBounds(); }
        platform::AccessibleNode* AccParent() const override { return control_.AccParent(); }
        int AccChildCount() const override { return control_.AccChildCount(); }
        platform::AccessibleNode* AccChild(int index) const override { return control_.AccChild(index); }
        int AccIndexInParent() const override { return control_.AccIndexInParent(); }
        int AccActionCount() const override { return control_.AccActionCount(); }
        const char* AccActionName(int index) const override { return control_.AccActionName(index); }
        bool AccDoAction(int index) override { return control_.AccDoAction(index); }
        platform::Peer* AccPeer() const override { return control_.AccPeer(); }
        bool AccHasOwnPeer() const override { return control_.AccHasOwnPeer(); }

    private:
        TControl& control_;
    };
    Sink sink_{*this};
    Node node_{*this};
};

} // namespace vcl
