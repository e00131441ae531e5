#pragma once
// The X selections of the text areas: CLIPBOARD (copy, cut, paste) and PRIMARY (owned while a
// text area has a selection; the middle button pastes it). As owner it answers TARGETS,
// UTF8_STRING, STRING (Latin-1, '?' for the rest, as ICCCM has it), TEXT, TIMESTAMP and MULTIPLE
// (any of those in one request), and sends answers larger than one request by INCR, to any
// number of requestors at once; a transfer ends when its requestor has gone or has stopped
// asking for pieces (X11IncrSender). As requestor it asks for UTF8_STRING (STRING if the owner has
// no UTF-8), takes INCR answers in pieces, and refuses a paste larger than X11PasteReceiver's
// limit with a report. The platform owns the one instance and routes the selection events to it.
// Requests on a requestor's window are marked as lenient: it may go away at any time.
#include "../X11Callback.h"
#include "X11IncrSender.h"
#include "X11PasteReceiver.h"
#include "X11SelectionClient.h"

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

class X11Platform;

class X11Clipboard final : public X11SelectionClient {
public:
    using TextSource = X11Callback<std::u32string()>;
    using Delivery = X11Callback<void(const std::u32string&)>;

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
    // the requester is forgotten first. A newer request replaces an older one. A text over the
    // limit is not delivered: the paste is abandoned and a vcl::Exception says why (thrown from
    // the event's handling, so the application reports it).
    void RequestPaste(bool primary, const void* requester, Delivery deliver);
    // The owner or requester goes: no more calls to its source or delivery.
    void Forget(const void* who);

    void SelectionRequested(const XSelectionRequestEvent& event) override;
    void SelectionNotified(const XSelectionEvent& event) override;
    void SelectionCleared(const XSelectionClearEvent& event) override;
    void PropertyChanged(const XPropertyEvent& event) override;
    void WindowDestroyed(const XDestroyWindowEvent& event) override;

private:
    bool Own(Atom selection);
    // Puts the text in the requested form on the requestor's property; false if the target is
    // not one we give.
    bool Answer(const XSelectionRequestEvent& event, Atom property, const std::u32string& text);
    // MULTIPLE: each pair of the list on the requestor's property answered as Answer would.
    bool AnswerMultiple(const XSelectionRequestEvent& event, Atom property, const std::u32string& text);
    // The text in one encoding, shared by the transfers that send it.
    std::shared_ptr<const std::string> Encoded(Atom selection, Atom type, const std::u32string& text);
    void SendPiece(X11IncrTransfer& transfer);
    void StopWatching(Window requestor);
    void DropGoneRequestors();
    void ExpireSilentRequestors();
    void ScheduleExpiry();
    void CancelIdleExpiry();

    // The paste under way ends without a delivery; its owner finds our receiving window gone.
    void AbandonPaste();
    // Abandons the paste and throws the report; bytes is the size, 0 if it is not known.
    [[noreturn]] void RefusePaste(std::size_t bytes);
    void ReceivePiece(Atom property);
    void Deliver(std::u32string text);

    X11Platform& platform_;
    Display* display_; // not owned
    // Owns the selections: never mapped.
    Window window_;

    std::u32string clipboardText_;
    bool ownsClipboard_ = false;
    Time clipboardTime_ = CurrentTime;
    struct EncodedText {
        Atom type;
        std::weak_ptr<const std::string> bytes;
    };
    std::vector<EncodedText> clipboardEncoded_; // alive while a transfer sends it
    const void* primaryOwner_ = nullptr; // not owned
    TextSource primarySource_;
    Time primaryTime_ = CurrentTime;

    X11IncrSender sending_;
    unsigned expiryTimer_ = 0;
    std::vector<unsigned long> gone_; // requestor windows found gone, not yet dropped
    unsigned goneTimer_ = 0;

    // The paste under way, if any.
    const void* requester_ = nullptr; // not owned
    Delivery deliver_;
    // Receives the pastes, PropertyChangeMask selected; made for a paste, destroyed when one is
    // abandoned.
    Window receiver_ = 0;
    Atom requestedSelection_ = None;
    Atom requestedTarget_ = None;
    bool receivingIncr_ = false;
    std::size_t announced_ = 0; // by the INCR answer
    std::optional<X11PasteReceiver> received_; // from the first piece on
};

} // namespace vcl::platform::x11
