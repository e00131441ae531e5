/*
 * Keeps a control's properties and passes them on to a native peer. Setters that affect the look
 * store the value and call Changed, which does nothing until a peer exists; a later peer starts
 * from the full stored state. Changes of geometry, caption, font or visibility also mark the root
 * form's layout dirty and ask for a flush. Color and font can follow the parent, and setting one
 * directly ends that. Clicks and tab presses from the peer, and actions from assistive technology,
 * go through Application->Dispatch.
 */
#include "Control.h"
#include "ClassInfo.h"

#include "Application.h"
#include "Form.h"
#include "MulDiv.h"
#include "WinControl.h"

#include <algorithm>

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), Font(&font_)
{
    // A font change made through Font cuts the control loose from its parent's font. adoptingFont_
    // marks the copies taken from the parent, which must leave parentFont_ set.
    font_.OnChange = [this] {
        if (!adoptingFont_)
            parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl()
{
    // The form is told first, while parent_ still leads to it. When a form itself gets here,
    // RootForm gives null, because virtual calls now reach TControl's own AsForm.
    if (TForm* form = RootForm())
        form->ControlGone(this);
    // peer_ is declared before sink_ and node_, so member destruction would end them first and
    // leave the peer with a dead sink. Resetting it here avoids that.
    peer_.reset();
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_->InvalidateLayout();
    }
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    // The walk begins at the new parent itself, so it refuses both this control and its
    // descendants. Either would close a ring that RootForm could never leave. Nothing has been
    // changed yet when it throws.
    for (TWinControl* p = parent; p; p = p->parent_)
        if (p == this)
            throw Exception("A control cannot be its own parent");
    // The peer was made under the old parent's peer, so it is dropped, not moved. Realize can make
    // another under the new parent.
    DestroyPeers();
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_->InvalidateLayout();
        parent_->ChildrenChanged();
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        ParentPropertiesChanged();
        parent_->ChildrenChanged();
        InvalidateLayout();
    }
}

void TControl::ParentPropertiesChanged()
{
    if (!parent_)
        return;
    // color_ is written directly because SetColor would clear parentColor_.
    if (parentColor_ && color_ != parent_->color_) {
        color_ = parent_->color_;
        Changed(platform::chColor);
    }
    if (parentFont_) {
        adoptingFont_ = true;
        font_.Assign(parent_->font_.Description());
        adoptingFont_ = false;
    }
    // Sent even if color and font stayed the same, since GetShowHint may take its answer from the
    // parent.
    Changed(platform::chLook);
}

TForm* TControl::RootForm() const
{
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    return const_cast<TControl*>(c)->AsForm();
}

void TControl::InvalidateLayout()
{
    // A tree that does not end in a form has no layout to mark; SetParent calls this again once
    // the control is attached.
    if (TForm* f = RootForm()) {
        f->layoutDirty_ = true;
        // The loop lays out, makes peers and moves the focus before it next paints.
        if (platform::Platform* p = platform::Installed())
            p->RequestFlush();
    }
}

static void EnsureLayoutOf(const TControl* c)
{
    // Reading a position can therefore lay out the whole form. Without a root form the stored
    // numbers are returned as they are.
    if (TForm* f = c->RootForm()) {
        f->EnsureLayout();
        TWinControl::AlignPending(c);
    }
}

int TControl::GetLeft() const { EnsureLayoutOf(this); return left_; }
int TControl::GetTop() const { EnsureLayoutOf(this); return top_; }
int TControl::GetWidth() const { EnsureLayoutOf(this); return width_; }
int TControl::GetHeight() const { EnsureLayoutOf(this); return height_; }
TRect TControl::BoundsRect() const { EnsureLayoutOf(this); return RawBounds(); }

// These four pass on the stored fields, not the getters' values, so setting several in a row
// forces no layout in between.
void TControl::SetLeft(int v) { SetBounds(v, top_, width_, height_); }
void TControl::SetTop(int v) { SetBounds(left_, v, width_, height_); }
void TControl::SetWidth(int v) { SetBounds(left_, top_, v, height_); }
void TControl::SetHeight(int v) { SetBounds(left_, top_, width_, v); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    SetRawBounds(Bounds(left, top, width, height));
    InvalidateLayout();
}

void TControl::SetRawBounds(const TRect& r)
{
    left_ = r.Left;
    top_ = r.Top;
    // Negative sizes are stored as zero: a rectangle from 30 to 10 has width -20 and becomes width
    // 0 at left 30.
    width_ = std::max(0, r.Width());
    height_ = std::max(0, r.Height());
}

void TControl::SetAlign(TAlign v)
{
    align_ = v;
    InvalidateLayout();
}

void TControl::SetColor(TColor v)
{
    // Cleared before the comparison, so that setting the color it already has still stops the
    // control following its parent.
    parentColor_ = false;
    if (color_ == v)
        return;
    color_ = v;
    Changed(platform::chColor);
}

void TControl::SetParentColor(bool v)
{
    parentColor_ = v;
    if (v && parent_ && color_ != parent_->color_) {
        // SetColor is virtual, so a derived class sees the change too. It clears the flag, which
        // is why the flag is set again afterwards.
        SetColor(parent_->color_);
        parentColor_ = true;
    }
}

void TControl::SetParentFont(bool v)
{
    // Without a parent only the flag is stored, and ParentPropertiesChanged copies the font once
    // there is one. Switching it off keeps the current font.
    parentFont_ = v;
    if (v && parent_) {
        adoptingFont_ = true;
        font_.Assign(parent_->font_.Description());
        adoptingFont_ = false;
    }
}

void TControl::FontChanged()
{
    InvalidateLayout();
    Changed(platform::chFont);
}

void TControl::SetCursor(TCursor v)
{
    cursor_ = v;
    Changed(platform::chLook);
}

void TControl::SetHint(AnsiString v)
{
    hint_ = std::move(v);
    Changed(platform::chLook);
}

bool TControl::GetShowHint() const
{
    // The question climbs until it meets a control that has its own setting or has no parent.
    if (parentShowHint_ && parent_)
        return parent_->GetShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool v)
{
    showHint_ = v;
    parentShowHint_ = false;
    Changed(platform::chLook);
}

void TControl::SetParentShowHint(bool v)
{
    parentShowHint_ = v;
    Changed(platform::chLook);
}

void TControl::SetVisible(bool v)
{
    if (visible_ == v)
        return;
    visible_ = v;
    InvalidateLayout();
    Changed(platform::chVisible);
    Announce(platform::AccessibleChange::Showing);
}

void TControl::SetCaption(AnsiString v)
{
    if (caption_ == v)
        return;
    caption_ = std::move(v);
    InvalidateLayout();
    Changed(platform::chText);
    Announce(platform::AccessibleChange::Name);
}

void TControl::SetAccessibleName(AnsiString v)
{
    if (accessibleName_ == v)
        return;
    accessibleName_ = std::move(v);
    Announce(platform::AccessibleChange::Name);
}

void TControl::Click()
{
    if (OnClick) {
        // A handler may destroy this control; the copy keeps the closure alive for the call.
        TNotifyEvent handler = OnClick;
        // The control may be gone when this returns, so no member may be used after it.
        handler(this);
    }
}

bool TControl::Showing() const
{
    if (!visible_)
        return false;
    // The top of the chain must be a form that has been shown; a tree without a form never counts
    // as showing.
    if (!parent_) {
        const TForm* f = const_cast<TControl*>(this)->AsForm();
        return f && f->shown_;
    }
    return parent_->Showing();
}

void TControl::FillState(platform::ControlState& s) const
{
    s.kind = Kind();
    s.name = Name();
    // Stored bounds, because the public getters could start a layout in the middle of a peer
    // update.
    s.bounds = RawBounds();
    s.visible = visible_;
    s.text = caption_;
    s.color = color_;
    s.font = font_.Description();
    s.cursor = cursor_;
    s.hint = hint_;
    s.showHint = GetShowHint();
}

void TControl::Changed(unsigned bits)
{
    if (!peer_)
        return;
    platform::ControlState s;
    FillState(s);
    // The state is always filled in full and bits tells what changed. pushedBounds_ moves on only
    // when the bounds are among it.
    if (bits & platform::chBounds)
        pushedBounds_ = s.bounds;
    peer_->Update(s, bits);
}

platform::Peer* TControl::ParentPeer() const { return parent_ ? parent_->peer_.get() : nullptr; }

void TControl::Realize()
{
    // Calling this again is harmless once the peer exists. A control without a parent gets no peer
    // here.
    if (!peer_ && parent_ && parent_->peer_ && Showing())
        CreatePeerNow();
}

void TControl::CreatePeerNow()
{
    PeerComing();
    platform::ControlState s;
    FillNewState(s);
    // Noted before the state is handed over, since s may be partly emptied by the call below.
    pushedBounds_ = s.bounds;
    try {
        peer_ = platform::Current().CreatePeer(std::move(s), ParentPeer(), sink_);
    } catch (...) {
        // PeerMade runs on failure as well, with peer_ still null, so a class that moved its data
        // into s in FillNewState can take it back.
        PeerMade(s);
        throw;
    }
    PeerMade(s);
}

void TControl::DestroyPeers() { peer_.reset(); }

void TControl::ChangeScale(int m, int d)
{
    // Each edge scales; a size is the distance between its scaled edges.
    int l = ScaleCoordinate(left_, m, d, MaxCoordinate);
    int t = ScaleCoordinate(top_, m, d, MaxCoordinate);
    // At 3/2, left 10 and width 20 give edges 15 and 45, so width 30. Controls that shared an edge
    // still share it, which scaling the width alone could lose to rounding. The sum is made in 64
    // bits and allowed twice the limit, as it adds two coordinates.
    int w = ScaleCoordinate(static_cast<std::int64_t>(left_) + width_, m, d, 2 * MaxCoordinate) - l;
    int h = ScaleCoordinate(static_cast<std::int64_t>(top_) + height_, m, d, 2 * MaxCoordinate) - t;
    SetRawBounds(Bounds(l, t, std::min(w, MaxCoordinate), std::min(h, MaxCoordinate)));
    // A font that follows the parent is left alone; setting its height here would end the
    // following.
    if (!parentFont_) {
        // The point size is what scales; the stored pixel height follows from it.
        int ppi = platform::Current().ScreenPixelsPerInch();
        // At 96 pixels per inch, height -16 is size 12; scaled by 5/4 that is 15, which gives
        // height -20.
        int size = -MulDiv(font_.GetHeight(), 72, ppi);
        int scaled = ScaleCoordinate(size, m, d, MaxCoordinate);
        font_.SetHeight(-ScaleCoordinate(scaled, ppi, 72, MaxCoordinate));
        parentFont_ = false;
    }
    InvalidateLayout();
}

void TControl::PeerClicked()
{
    Application->Dispatch([this] { Click(); });
}

AnsiString TControl::AccName() const
{
    if (!accessibleName_.empty())
        return accessibleName_;
    // Only blanks are trimmed: "  Save " has first 2 and last 5, so 4 characters remain. A caption
    // of blanks alone gives an empty name.
    size_t first = caption_.find_first_not_of(' ');
    if (first == AnsiString::npos)
        return AnsiString();
    return caption_.substr(first, caption_.find_last_not_of(' ') - first + 1);
}

unsigned TControl::AccStates() const
{
    unsigned s = 0;
    // The two differ for a visible control inside a hidden parent, which is visible but not
    // showing.
    if (visible_)
        s |= platform::asVisible;
    if (Showing())
        s |= platform::asShowing;
    return s;
}

TRect TControl::AccFormBounds() const
{
    if (!parent_)
        return TRect{0, 0, RawBounds().Width(), RawBounds().Height()};
    // Stored bounds are in the parent's coordinates; the form's client area is the origin.
    TRect r = RawBounds();
    // The loop stops at the control without a parent, so the form's own position is not added. A
    // label at 5 in a panel at 20 on the form gets Left 25.
    for (const TControl* p = parent_; p->parent_; p = p->parent_) {
        r.Left += p->left_;
        r.Right += p->left_;
        r.Top += p->top_;
        r.Bottom += p->top_;
    }
    return r;
}

platform::AccessibleNode* TControl::AccParent() const
{
    return parent_ ? &parent_->Accessible() : nullptr;
}

int TControl::AccIndexInParent() const
{
    if (!parent_)
        return -1;
    const std::vector<TControl*> siblings = parent_->AccReadingOrder();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

int TControl::AccActionCount() const { return OnClick ? 1 : 0; }

const char* TControl::AccActionName(int index) const { return index == 0 && OnClick ? "click" : nullptr; }

bool TControl::AccDoAction(int index)
{
    // True means that the click was dispatched, not that a handler ran: Click checks OnClick
    // again.
    if (index != 0 || !OnClick || !Showing())
        return false;
    // As a mouse click: the handler runs through the loop's rules (its exceptions reported,
    // the flush after it).
    Application->Dispatch([this] { Click(); });
    return true;
}

platform::Peer* TControl::AccPeer() const
{
    // A control without its own peer answers with that of its nearest ancestor that has one.
    for (const TControl* c = this; c; c = c->parent_)
        if (c->peer_)
            return c->peer_.get();
    return nullptr;
}

void TControl::Announce(platform::AccessibleChange change)
{
    // Installed may give null, so properties can be set with no platform in place.
    if (platform::Platform* p = platform::Installed())
        if (platform::AccessibilityBridge* bridge = p->Accessibility())
            bridge->Changed(node_, change);
}

void TControl::PeerTabPressed(bool backward)
{
    Application->Dispatch([this, backward] {
        if (TForm* form = RootForm())
            form->SelectNext(AsWinControl(), !backward);
    });
}

static const EnumName kAligns[] = {{"alNone", alNone}, {"alTop", alTop},       {"alBottom", alBottom},
                                   {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};

const ClassInfo& TControl::Info()
{
    // The geometry rows use SetRawBounds, so loading them marks no layout dirty, and each row
    // keeps the other three values. A negative Width passes AsCoordinate but is stored as 0. Order
    // matters for color and font: a Font row clears parentFont_ through OnChange, while a later
    // ParentFont of true copies the parent's font over it. The null create means a description
    // cannot make a plain TControl.
    static const ClassInfo info{
        "TControl",
        nullptr,
        nullptr,
        {
            VCL_PROPERTY(TControl, "Left", o.SetRawBounds(Bounds(AsCoordinate(v, x), o.top_, o.width_, o.height_))),
            VCL_PROPERTY(TControl, "Top", o.SetRawBounds(Bounds(o.left_, AsCoordinate(v, x), o.width_, o.height_))),
            VCL_PROPERTY(TControl, "Width", o.SetRawBounds(Bounds(o.left_, o.top_, AsCoordinate(v, x), o.height_))),
            VCL_PROPERTY(TControl, "Height", o.SetRawBounds(Bounds(o.left_, o.top_, o.width_, AsCoordinate(v, x)))),
            VCL_PROPERTY(TControl, "Align", o.SetAlign(AsEnum<TAlign>(v, x, kAligns))),
            VCL_PROPERTY(TControl, "Color", o.SetColor(AsColor(v, x))),
            VCL_PROPERTY(TControl, "ParentColor", o.SetParentColor(AsBool(v, x))),
            VCL_PROPERTY(TControl, "Font.Name", o.Font->SetName(AsString(v, x))),
            VCL_PROPERTY(TControl, "Font.Height", o.Font->SetHeight(AsCoordinate(v, x))),
            VCL_PROPERTY(TControl, "Font.Color", o.Font->SetColor(AsColor(v, x))),
            VCL_PROPERTY(TControl, "Font.Style", o.Font->SetStyle(AsFontStyles(v, x))),
            VCL_PROPERTY(TControl, "Font.Charset", o.Font->SetCharset(AsCharset(v, x))),
            VCL_PROPERTY(TControl, "ParentFont", o.SetParentFont(AsBool(v, x))),
            VCL_PROPERTY(TControl, "Cursor", o.SetCursor(AsCursor(v, x))),
            VCL_PROPERTY(TControl, "Hint", o.SetHint(AsString(v, x))),
            VCL_PROPERTY(TControl, "ShowHint", o.SetShowHint(AsBool(v, x))),
            VCL_PROPERTY(TControl, "ParentShowHint", o.SetParentShowHint(AsBool(v, x))),
            VCL_PROPERTY(TControl, "Visible", o.SetVisible(AsBool(v, x))),
            VCL_PROPERTY(TControl, "Tag", o.Tag = AsInt(v, x)),
            VCL_PROPERTY(TControl, "OnClick", o.OnClick = AsHandler(v, x)),
        },
    };
    return info;
}

} // namespace vcl
