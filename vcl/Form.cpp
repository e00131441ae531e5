/*
 * Runs a top-level window: its client size, the layout of its controls, the keyboard focus, and
 * its opening and closing. Flush brings the platform side up to date by laying out, making peers
 * and pushing the focus, in that order. Layout is lazy: layoutDirty_ asks for it, and EnsureLayout
 * does it and passes on changed bounds. PushFocus compares the control wanted with the one last
 * pushed. Until shown_ is set, as ShowMain does, no controls are realized and no focus is moved.
 */
#include "Form.h"
#include "ClassInfo.h"

#include "Application.h"
#include "MulDiv.h"

#include <algorithm>

namespace vcl {

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    parentFont_ = false;
    parentShowHint_ = false;
    visible_ = false;
    font_.SetName("MS Sans Serif");
    font_.SetHeight(-11);
    SetRawBounds(Bounds(0, 0, 320, 240));
}

TForm::~TForm()
{
    if (Application && Application->MainForm == this)
        Application->MainForm = nullptr;
}

void TForm::SetWindowState(TWindowState v)
{
    if (windowState_ == v)
        return;
    windowState_ = v;
    // Before the form is shown, the cached client size belongs to the old state, so EnsureLayout
    // is made to ask the platform again.
    if (!shown_)
        clientKnown_ = false;
    Changed(platform::chLook);
}

int TForm::GetClientWidth() const
{
    // Layout is put off until needed, so even this const getter may have to run it; during a
    // layout EnsureLayout returns at once.
    const_cast<TForm*>(this)->EnsureLayout();
    return client_.cx;
}

int TForm::GetClientHeight() const
{
    const_cast<TForm*>(this)->EnsureLayout();
    return client_.cy;
}

TRect TForm::ClientRect() const { return TRect{0, 0, client_.cx, client_.cy}; }

void TForm::FillState(platform::ControlState& s) const
{
    TWinControl::FillState(s);
    s.visible = shown_ && visible_;
    s.windowState = windowState_;
    s.iconData = Icon.Data;
}

void TForm::ScaleForDensity()
{
    platform::Platform& p = platform::Current();
    int ppi = p.ScreenPixelsPerInch();
    // The font comes first because the text is measured with it. Controls then scale by measured
    // over textHeight_, say 20/13, not by the density itself. A stored 0 turns the matching step
    // off.
    if (pixelsPerInch_ > 0 && ppi != pixelsPerInch_)
        font_.SetHeight(ScaleCoordinate(font_.GetHeight(), ppi, pixelsPerInch_, MaxCoordinate));
    int measured = p.TextHeight(font_.Description());
    if (textHeight_ > 0 && measured > 0 && measured != textHeight_)
        for (TControl* c : controls_)
            c->ChangeScale(measured, textHeight_);
    textHeight_ = measured;
    pixelsPerInch_ = ppi;
}

void TForm::EnsureLayout()
{
    if (inLayout_ || !layoutDirty_)
        return;
    inLayout_ = true;
    // Cleared before aligning, so a mark set while AlignControls runs survives for a later call.
    // inLayout_ stops re-entry and is reset in the catch too, since otherwise every later layout
    // would return early.
    layoutDirty_ = false;
    try {
        if (!clientKnown_) {
            client_ = platform::Current().ClientSizeFor(NormalBounds(), windowState_);
            clientKnown_ = true;
        }
        AlignControls();
    } catch (...) {
        inLayout_ = false;
        throw;
    }
    inLayout_ = false;
    for (TControl* c : controls_)
        PushBounds(c);
}

// Walks the whole tree, because a parent without a peer or with unchanged bounds can still have
// children that moved.
void TForm::PushBounds(TControl* c)
{
    if (c->peer_ && c->RawBounds() != c->pushedBounds_)
        c->Changed(platform::chBounds);
    if (TWinControl* w = c->AsWinControl())
        for (int i = 0; i < w->ControlCount(); ++i)
            PushBounds(w->Controls(i));
}

void TForm::Flush()
{
    EnsureLayout();
    if (peer_)
        Realize();
    PushFocus();
}

// Depth first, each control before its children, in the order of controls_; a control that is not
// showing takes its whole subtree out.
void TForm::FocusOrder(TWinControl* from, bool tabStopsOnly, std::vector<TWinControl*>& out) const
{
    for (TControl* c : from->controls_)
        if (TWinControl* w = c->AsWinControl()) {
            if (!w->Showing())
                continue;
            if (w->AcceptsFocus() && (!tabStopsOnly || w->tabStop_))
                out.push_back(w);
            FocusOrder(w, tabStopsOnly, out);
        }
}

void TForm::SetActiveControl(TWinControl* control)
{
    if (control && control->RootForm() != this)
        throw Exception("Cannot focus " + control->Name() + ": it is not on " + Name());
    if (control && !control->AcceptsFocus())
        throw Exception("Cannot focus " + control->Name() + ": it takes no keyboard focus");
    activeControl_ = control;
    platform::Current().RequestFlush();
}

void TForm::SelectNext(TWinControl* current, bool forward)
{
    // Every control that could hold the focus, so that one which is not a tab stop (the user
    // clicked into it) still has its place to go on from.
    std::vector<TWinControl*> order;
    FocusOrder(this, false, order);
    const size_t n = order.size();
    auto it = std::find(order.begin(), order.end(), current);
    // If current is absent, the first step lands on the first control going forward, or the last
    // going back. With n = 4 and start = 1, going back tries 0, 3, 2 and then 1 itself. For n = 0
    // the loop does not run.
    size_t start = it == order.end() ? (forward ? n - 1 : 0) : static_cast<size_t>(it - order.begin());
    for (size_t step = 1; step <= n; ++step) {
        size_t i = forward ? (start + step) % n : (start + n - step % n) % n;
        if (order[i]->tabStop_) {
            SetActiveControl(order[i]);
            return;
        }
    }
}

void TForm::FocusTakenBy(TWinControl* control)
{
    if (!control || control->RootForm() != this || !control->AcceptsFocus())
        return;
    // Setting both records to the same control lets the next PushFocus return without calling
    // TakeFocus again.
    activeControl_ = control;
    pushedFocus_ = control;
    control->Announce(platform::AccessibleChange::Focused);
}

void TForm::ControlGone(TControl* control)
{
    // A pointer left behind would be used by PushFocus or, in pushedFocus_, match a new control
    // made at the same address.
    if (activeControl_ == control)
        activeControl_ = nullptr;
    if (pushedFocus_ == control)
        pushedFocus_ = nullptr;
}

void TForm::PushFocus()
{
    if (!peer_ || !shown_)
        return;
    if (!activeControl_ || !activeControl_->Showing()) {
        std::vector<TWinControl*> order;
        FocusOrder(this, false, order);
        activeControl_ = order.empty() ? nullptr : order.front();
    }
    const void* target = activeControl_ ? static_cast<const void*>(activeControl_) : this;
    if (target == pushedFocus_)
        return;
    platform::Peer* peer = activeControl_ ? activeControl_->peer_.get() : peer_.get();
    // Returns before pushedFocus_ is set, so a later call tries again once the peer exists.
    if (!peer)
        return;
    pushedFocus_ = target;
    peer->TakeFocus();
    if (activeControl_)
        activeControl_->Announce(platform::AccessibleChange::Focused);
    else
        Announce(platform::AccessibleChange::Focused);
}

void TForm::Realize()
{
    if (!peer_)
        CreatePeerNow();
    if (!shown_)
        return;
    for (TControl* c : controls_)
        c->Realize();
}

void TForm::ShowMain(int startupShowCommand)
{
    platform::Platform& p = platform::Current();
    TWindowState state = windowState_;
    if (startupShowCommand == platform::kShowMinNoActive)
        state = wsMinimized;
    // Done before ClientSizeFor, which takes the bounds. A 320 by 240 form on a 1920 by 1080
    // screen goes to 800, 420; a form larger than the screen starts at 0 rather than at a negative
    // position.
    if (position_ == poScreenCenter) {
        TSize screen = p.ScreenSize();
        TRect r = RawBounds();
        SetRawBounds(Bounds(std::max(0, (screen.cx - r.Width()) / 2), std::max(0, (screen.cy - r.Height()) / 2),
                            r.Width(), r.Height()));
    }
    TSize client = p.ClientSizeFor(NormalBounds(), state);
    if (!clientKnown_ || !(client == client_)) {
        client_ = client;
        clientKnown_ = true;
        layoutDirty_ = true;
    }
    // Set before the peer is made or updated, because FillState reads all three.
    windowState_ = state;
    shown_ = true;
    visible_ = true;
    // The form's own window first, and opened: the desktop takes it on while the controls are
    // laid out and made.
    if (peer_)
        Changed(platform::chAll);
    else
        CreatePeerNow();
    peer_->Open(state);
    EnsureLayout();
    Realize();
    PushFocus();
    peer_->Show(state);
}

void TForm::Close()
{
    // Closing the main form ends the application; any other form is only hidden and stays alive.
    if (Application && Application->MainForm == this) {
        Application->Terminate();
        return;
    }
    SetVisible(false);
}

void TForm::PeerResized(int clientWidth, int clientHeight)
{
    Application->Dispatch([this, clientWidth, clientHeight] {
        TSize size{clientWidth, clientHeight};
        if (clientKnown_ && size == client_)
            return;
        client_ = size;
        clientKnown_ = true;
        layoutDirty_ = true;
    });
}

void TForm::PeerCloseRequested()
{
    Application->Dispatch([this] { Close(); });
}

// Assigned directly, because SetWindowState would call Changed for a state that the peer itself
// has reported.
void TForm::PeerWindowStateChanged(TWindowState state) { windowState_ = state; }

static const EnumName kPositions[] = {
    {"poDesigned", poDesigned},         {"poDefault", poDefault},
    {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
    {"poScreenCenter", poScreenCenter}, {"poDesktopCenter", poDesktopCenter},
    {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}};
static const EnumName kWindowStates[] = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};

const ClassInfo& TForm::Info()
{
    // Built on the first call and shared afterwards. PixelsPerInch and TextHeight accept 0, which
    // makes ScaleForDensity skip the matching step.
    static const ClassInfo info{
        "TForm",
        &TControl::Info(),
        nullptr,
        {
            VCL_PROPERTY(TForm, "Caption", o.SetCaption(AsString(v, x))),
            VCL_PROPERTY(TForm, "Position", o.SetPosition(AsEnum<TPosition>(v, x, kPositions))),
            VCL_PROPERTY(TForm, "WindowState", o.SetWindowState(AsEnum<TWindowState>(v, x, kWindowStates))),
            VCL_PROPERTY(TForm, "PixelsPerInch", o.SetPixelsPerInch(AsIntIn(v, x, 0, MaxCoordinate))),
            VCL_PROPERTY(TForm, "TextHeight", o.SetTextHeight(AsIntIn(v, x, 0, MaxCoordinate))),
            VCL_PROPERTY(TForm, "Icon.Data", o.Icon.Data = AsBytes(v, x)),
        },
    };
    return info;
}

} // namespace vcl
