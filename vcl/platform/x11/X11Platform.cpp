/*
 * Forwards the toolkit's calls to the parts that do the work and turns a control's state into a
 * peer of the matching class. Work that needs the server goes through EnsureDisplay first,
 * directly or by way of Fonts. The first form registered is remembered, and the accessibility
 * bridge lives only as long as that form does.
 */
#include "X11Platform.h"
#include "a11y/X11AtSpi.h"

#include "X11Desktop.h"
#include "X11Fonts.h"
#include "X11Form.h"
#include "X11Input.h"
#include "X11Keyboard.h"
#include "X11Label.h"
#include "X11Memo.h"
#include "X11PageControl.h"
#include "X11Panel.h"
#include "X11Shape.h"
#include "X11StaticText.h"
#include "X11TabSheet.h"
#include "selection/X11Clipboard.h"

namespace vcl::platform::x11 {

// The parts get a reference to a platform still being built. Members are initialised in the order
// the header declares them, so a part's constructor must not reach for one declared after it.
X11Platform::X11Platform()
    : loop_(*this), input_(std::make_unique<X11Input>(*this)), keyboard_(std::make_unique<X11Keyboard>(*this)),
      desktop_(std::make_unique<X11Desktop>(*this))
{
}

X11Platform::~X11Platform()
{
    // The parts reset here go in this order, whatever the header's order is; input_, loop_ and
    // then server_ follow once the body ends, which keeps the connection open for all of them.
    atSpi_.reset();
    desktop_.reset();
    clipboard_.reset();
    keyboard_.reset();
    fonts_.reset();
}

void X11Platform::EnsureDisplay() { server_.Open(); }

X11Fonts& X11Platform::Fonts()
{
    // Made on first use because the constructor needs an open display, its screen and its
    // resolution. The object is kept, so the reference stays good until the platform is destroyed.
    if (!fonts_) {
        EnsureDisplay();
        fonts_ = std::make_unique<X11Fonts>(server_.XDisplay(), server_.XScreen(), server_.PixelsPerInch());
    }
    return *fonts_;
}

TSize X11Platform::ScreenSize()
{
    EnsureDisplay();
    return server_.ScreenSize();
}

int X11Platform::ScreenPixelsPerInch()
{
    EnsureDisplay();
    return server_.PixelsPerInch();
}

TSize X11Platform::ClientSizeFor(const TRect& normalBounds, TWindowState state)
{
    EnsureDisplay();
    return server_.ClientSizeFor(normalBounds, state);
}

// Neither text measure opens the display itself: Fonts() does so when it first makes the fonts.
TSize X11Platform::TextExtent(const FontSpec& font, std::string_view text) { return Fonts().Measure(font, text); }
int X11Platform::TextHeight(const FontSpec& font) { return Fonts().Height(font); }

std::unique_ptr<Peer> X11Platform::CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink)
{
    EnsureDisplay();
    if (state.kind == PeerKind::Form) {
        if (parent)
            throw vcl::Exception("The form " + state.name + " cannot be shown inside another control");
        return std::make_unique<X11Form>(*this, state, sink);
    }
    // Labels and shapes are painted on their parent: they hold no controls.
    // Every peer is one of this platform's.
    auto* container = static_cast<X11Peer*>(parent);
    // The null test comes first, as only a form may come without a parent.
    if (!container || container->IsGraphic())
        throw vcl::Exception("The control " + state.name + " has no parent that can hold it");
    // Only the memo takes the state by move; the others get it as a constant reference. A kind
    // without a case here drops out of the switch to the exception below, as does Form, which was
    // dealt with above.
    switch (state.kind) {
    case PeerKind::Panel: return std::make_unique<X11Panel>(*this, state, container, sink);
    case PeerKind::Label: return std::make_unique<X11Label>(*this, state, container, sink);
    case PeerKind::PageControl: return std::make_unique<X11PageControl>(*this, state, container, sink);
    case PeerKind::TabSheet: return std::make_unique<X11TabSheet>(*this, state, container, sink);
    case PeerKind::Memo: return std::make_unique<X11Memo>(*this, std::move(state), container, sink);
    case PeerKind::StaticText: return std::make_unique<X11StaticText>(*this, state, container, sink);
    case PeerKind::Shape: return std::make_unique<X11Shape>(*this, state, container, sink);
    case PeerKind::Form: break;
    }
    throw vcl::Exception("The control " + state.name + " is of a kind this platform cannot show");
}

void X11Platform::ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                                 MessageIcon icon)
{
    EnsureDisplay();
    desktop_->ShowMessageBox(owner, caption, text, icon);
}

void X11Platform::ShellOpen(const ShellOpenRequest& request) { desktop_->ShellOpen(request); }

std::string X11Platform::ExecutablePath() { return desktop_->ExecutablePath(); }

TRGB X11Platform::SystemColor(TColor color) { return desktop_->SystemColor(color); }

void X11Platform::Run()
{
    EnsureDisplay();
    // Cleared on entry, so only a Quit made from here on ends the loop. Quit just sets the flag,
    // and the loop stops when it next asks the predicate.
    quit_ = false;
    loop_.RunUntil([this] { return quit_; });
}

void X11Platform::Quit() { quit_ = true; }

void X11Platform::SetClipboard(std::unique_ptr<X11Clipboard> clipboard) { clipboard_ = std::move(clipboard); }

X11SelectionClient* X11Platform::SelectionClient() const { return clipboard_.get(); }

void X11Platform::RegisterForm(X11Form* form)
{
    // A later form changes nothing: neither form_ nor the bridge is replaced.
    if (form_)
        return;
    form_ = form;
    atSpi_ = X11AtSpi::Connect(*this, form->Sink().PeerAccessible());
}

AccessibilityBridge* X11Platform::Accessibility() { return atSpi_.get(); }

void X11Platform::UnregisterPeer(X11Peer* peer)
{
    input_->PeerGone(peer);
    desktop_->ForgetHint(peer);
    // Only the remembered form takes the bridge and the input context with it; for any other peer
    // the two calls above are enough.
    if (form_ == peer) {
        // The tree goes with the form: nothing is announced from its remains.
        atSpi_.reset();
        form_ = nullptr;
        keyboard_->FormGone();
    }
}

void X11Platform::PeerChanged(X11Peer* peer) { input_->PeerChanged(peer); }

void X11Platform::FirstFrameOut()
{
    // Input is told first, because the form's own call may end the form's life.
    input_->FirstFrameOut();
    if (form_)
        form_->FirstFrameOut(); // may destroy the form
}

} // namespace vcl::platform::x11
