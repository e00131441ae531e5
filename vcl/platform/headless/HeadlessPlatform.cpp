/*
 * Stands in for a desktop without any display: peers keep their state in memory, and the platform
 * records message boxes and open requests instead of showing them. Peers register themselves by
 * handle, and the input methods look one up by name, check that it can be used and call its sink
 * as a real event would. Run() works through queued actions in order and then closes the main
 * window. Most simulated events end with FlushIfRequested(), so work they asked for is done before
 * the next one.
 */
#include "HeadlessPlatform.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace vcl::platform::headless {

// The state argument has been moved from by the time windowState_ is set, so that reads state_,
// which must be declared first.
HeadlessPeer::HeadlessPeer(HeadlessPlatform& platform, ControlState state, HeadlessPeer* parent,
                           PeerSink& sink, NativeHandle handle)
    : platform_(platform), state_(std::move(state)), parent_(parent), sink_(sink), handle_(handle),
      windowState_(state_.windowState)
{
    platform_.peers_[handle_] = this;
}

// The platform holds plain pointers to peers, so every one to this peer is cleared here; otherwise
// a later lookup or Tab press would reach a destroyed object.
HeadlessPeer::~HeadlessPeer()
{
    platform_.peers_.erase(handle_);
    if (platform_.focused_ == this)
        platform_.focused_ = nullptr;
    if (platform_.mainWindow_ == this)
        platform_.mainWindow_ = nullptr;
}

void HeadlessPeer::Update(const ControlState& state, unsigned changed)
{
    if (changed & chText) {
        ++textUpdates_;
        // Text set by the program replaces what was typed.
        hasLiveText_ = false;
    }
    if (changed & chBounds)
        ++boundsUpdates_;
    // A memo holds its text as a native one does: an update that does not change it leaves it.
    AnsiString text = std::move(state_.text);
    state_ = state;
    // Only a memo gets its old text back. Typed text lives apart in liveText_ and also survives an
    // update without chText.
    if (state_.kind == PeerKind::Memo && !(changed & chText))
        state_.text = std::move(text);
}

bool HeadlessPeer::ReadText(AnsiString& out) const
{
    if (state_.kind != PeerKind::Memo)
        return false;
    out = hasLiveText_ ? liveText_ : state_.text;
    return true;
}

void HeadlessPeer::Show(TWindowState state)
{
    formShown_ = true;
    windowState_ = state;
    // The first form shown is the main window, and stays so until it is destroyed.
    if (!platform_.mainWindow_)
        platform_.mainWindow_ = this;
}

void HeadlessPeer::TakeFocus() { platform_.focused_ = this; }

// Needs every control up the parent chain to be visible and the form at its root to have been
// shown, so a control on a hidden page counts as off the screen.
bool HeadlessPeer::Shown() const
{
    if (!state_.visible)
        return false;
    if (!parent_)
        return formShown_;
    return parent_->Shown();
}

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

TSize HeadlessPlatform::TextExtent(const FontSpec& font, std::string_view text)
{
    ++measurements_;
    // Widened before taking the absolute value, so even the lowest int has one. With height -11,
    // four plain characters measure 5 * 4 = 20 by 55 / 4 = 13; bold makes each 6 wide, 24 in all.
    long long h = std::llabs(static_cast<long long>(font.height));
    long long charWidth = h / 2 + ((font.style & fsBold) ? 1 : 0);
    auto clamp = [](long long v) { return static_cast<int>(std::min<long long>(v, INT_MAX)); };
    return TSize{clamp(charWidth * static_cast<long long>(text.size())), clamp(h * 5 / 4)};
}

TSize HeadlessPlatform::ClientSizeFor(const TRect& normalBounds, TWindowState state)
{
    // Maximised, the normal bounds are ignored and only the caption is taken off, with no borders.
    if (state == wsMaximized)
        return TSize{screen.cx, screen.cy - FrameCaption};
    return TSize{normalBounds.Width() - 2 * FrameBorder, normalBounds.Height() - 2 * FrameBorder - FrameCaption};
}

std::unique_ptr<Peer> HeadlessPlatform::CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink)
{
    ++peersCreated_;
    // Like a native text area, a memo's peer holds its text: it takes it.
    return std::make_unique<HeadlessPeer>(*this, std::move(state), static_cast<HeadlessPeer*>(parent), sink,
                                          nextHandle_++);
}

void HeadlessPlatform::ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                                      MessageIcon icon)
{
    messageBoxes.push_back({owner, caption, text, icon});
    // A real box runs the loop until it is dismissed, and the loop flushes before it paints.
    ++boxesOpen_;
    mostBoxesOpen = std::max(mostBoxesOpen, boxesOpen_);
    // The flush may open another box while this one still counts as open; mostBoxesOpen then
    // records 2.
    FlushIfRequested();
    --boxesOpen_;
}

void HeadlessPlatform::ShellOpen(const ShellOpenRequest& request)
{
    // For parameters and directory, only whether the pointer was null is kept.
    openRequests.push_back({request.owner, request.operation, request.file, request.parameters == nullptr,
                            request.directory == nullptr, request.showCommand});
}

void HeadlessPlatform::Run()
{
    while (!quit_ && !actions_.empty()) {
        std::function<void()> action = std::move(actions_.front());
        // Taken off the queue before it runs, so the action may queue more. Once quit_ is set, the
        // remaining actions stay unrun.
        actions_.pop_front();
        action();
        FlushIfRequested();
    }
    if (!quit_)
        CloseMainWindow();
}

TRGB HeadlessPlatform::SystemColor(TColor color)
{
    switch (color) {
    case clBtnFace: return TRGB{240, 240, 240};
    case clWindow: return TRGB{255, 255, 255};
    case clWindowText:
    case clBtnText: return TRGB{0, 0, 0};
    default: return TRGB{128, 128, 128};
    }
}

HeadlessPeer* HeadlessPlatform::Find(const std::string& controlName) const
{
    for (const auto& entry : peers_)
        if (entry.second->State().name == controlName)
            return entry.second;
    return nullptr;
}

HeadlessPeer* HeadlessPlatform::FindByHandle(NativeHandle handle) const
{
    auto it = peers_.find(handle);
    return it == peers_.end() ? nullptr : it->second;
}

void HeadlessPlatform::Click(const std::string& controlName)
{
    HeadlessPeer* peer = Find(controlName);
    if (!peer || !peer->Shown())
        throw std::logic_error("cannot click " + controlName + ": it is not on the screen");
    // The handler may destroy the peer, so it is not touched after this call.
    peer->Sink().PeerClicked();
    FlushIfRequested();
}

void HeadlessPlatform::ClickInto(const std::string& memoName)
{
    HeadlessPeer* peer = Find(memoName);
    if (!peer || !peer->Shown() || peer->State().kind != PeerKind::Memo)
        throw std::logic_error("cannot click into " + memoName + ": it is not a memo on the screen");
    // Set before the sink is told, so a handler that moves the focus has the last word.
    focused_ = peer;
    peer->Sink().PeerFocused();
    FlushIfRequested();
}

void HeadlessPlatform::PressTab(bool backward)
{
    // Without a focused control the key goes to the main window.
    HeadlessPeer* target = focused_ ? focused_ : mainWindow_;
    if (!target)
        throw std::logic_error("no window to press Tab in");
    if (target->State().kind == PeerKind::Memo && target->State().wantTabs) {
        AnsiString current;
        target->ReadText(current);
        // The tab goes in front of the text, as if the caret stood at the start, and the focus
        // stays put.
        target->SetLiveText("\t" + current);
    } else {
        target->Sink().PeerTabPressed(backward);
    }
    FlushIfRequested();
}

void HeadlessPlatform::Type(const std::string& memoName, const AnsiString& text)
{
    HeadlessPeer* peer = Find(memoName);
    if (!peer || !peer->Shown() || peer->State().kind != PeerKind::Memo)
        throw std::logic_error("cannot type into " + memoName + ": it is not a memo on the screen");
    AnsiString current;
    peer->ReadText(current);
    // Typed text also lands at the front: "ab" typed into "cd" gives "abcd".
    peer->SetLiveText(text + current);
}

void HeadlessPlatform::Resize(int clientWidth, int clientHeight)
{
    if (!mainWindow_)
        throw std::logic_error("no main window to resize");
    // Only reports the new client size; any change to bounds is left to the sink.
    mainWindow_->Sink().PeerResized(clientWidth, clientHeight);
    FlushIfRequested();
}

void HeadlessPlatform::CloseMainWindow()
{
    if (!mainWindow_)
        throw std::logic_error("no main window to close");
    mainWindow_->Sink().PeerCloseRequested();
    FlushIfRequested();
}

} // namespace vcl::platform::headless
