#pragma once
// The X selections of the text areas: CLIPBOARD (copy, cut, paste) and PRIMARY (owned while a
// text area has a selection; the middle button pastes it). As owner it answers TARGETS,
// UTF8_STRING, STRING (Latin-1, '?' for the rest, as ICCCM has it), TEXT and TIMESTAMP, and sends
// answers larger than one request by INCR; as requestor it asks for UTF8_STRING (STRING if the
// owner has no UTF-8) and takes INCR answers in pieces. The platform owns the one instance and
// routes the selection events to it. Requests on a requestor's window are marked as foreign: it
// may go away at any time.
#include "X11IncrTransfer.h"
#include "X11SelectionClient.h"

#include <X11/Xlib.h>

#include <functional>
#include <list>
#include <string>

namespace vcl::platform::x11 {

class X11Platform;

class X11Clipboard final : public X11SelectionClient {
public:
    using TextSource = std::function<std::u32string()>;
    using Delivery = std::function<void(const std::u32string&)>;

    explicit X11Clipboard(X11Platform& platform);
    ~X11Clipboard() override;
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;
    // The platform's clipboard, made and handed to the platform on first need.
    static X11Clipboard& Of(X11Platform& platform);

    // Owns CLIPBOARD with a copy of the text.
    void Copy(std::u32string text);
    // Owns PRIMARY for owner; its text is asked of source whenever someone wants it.
    void OwnPrimary(const void* owner, TextSource source);
    void DisownPrimary(const void* owner);
    bool OwnsPrimary(const void* owner) const { return primaryOwner_ == owner; }
    // Asks for the text of CLIPBOARD (or PRIMARY); deliver gets it when it has arrived, unless
    // the requester is forgotten first. A newer request replaces an older one.
    void RequestPaste(bool primary, const void* requester, Delivery deliver);
    // The owner or requester goes: no more calls to its source or delivery.
    void Forget(const void* who);

    void SelectionRequested(const XSelectionRequestEvent& event) override;
    void SelectionNotified(const XSelectionEvent& event) override;
    void SelectionCleared(const XSelectionClearEvent& event) override;
    void PropertyChanged(const XPropertyEvent& event) override;

private:
    bool Own(Atom selection);
    // Puts the text in the requested form on the requestor's property; false if the target is
    // not one we give.
    bool Answer(const XSelectionRequestEvent& event, Atom property, const std::u32string& text);
    void Deliver(const std::u32string& text);
    std::u32string Decode(Atom type, const std::string& bytes) const;

    X11Platform& platform_;
    Display* display_; // not owned
    // Owns the selections and receives them: never mapped, PropertyChangeMask selected.
    Window window_;

    std::u32string clipboardText_;
    bool ownsClipboard_ = false;
    Time clipboardTime_ = CurrentTime;
    const void* primaryOwner_ = nullptr; // not owned
    TextSource primarySource_;
    Time primaryTime_ = CurrentTime;

    std::list<X11IncrTransfer> sending_;

    // The paste under way, if any.
    const void* requester_ = nullptr; // not owned
    Delivery deliver_;
    Atom requestedSelection_ = None;
    Atom requestedTarget_ = None;
    bool receivingIncr_ = false;
    Atom incrType_ = None;
    std::string received_;
};

} // namespace vcl::platform::x11
