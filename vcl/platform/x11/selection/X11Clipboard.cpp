#include "X11Clipboard.h"

#include "../../../Exception.h"
#include "../X11Display.h"
#include "../X11EventLoop.h"
#include "../X11Platform.h"
#include "../X11TextCodec.h"
#include "X11MultipleRequest.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>

namespace vcl::platform::x11 {

namespace {

// The bytes of the largest core request. Not the BIG-REQUESTS size: answers above the core limit
// go by INCR, which every requestor takes, and need not be held by the server whole.
std::size_t MaxRequestBytes(Display* display) { return static_cast<std::size_t>(XMaxRequestSize(display)) * 4; }

// The most pairs a MULTIPLE request may hold: far more than the targets there are.
constexpr long kMaxMultipleAtoms = 4096;

std::string Megabytes(std::size_t bytes) { return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20); }

} // namespace

X11Clipboard::X11Clipboard(X11Platform& platform)
    : platform_(platform), display_(platform.Server().XDisplay()),
      window_(XCreateSimpleWindow(display_, platform.Server().Root(), -10, -10, 1, 1, 0, 0, 0))
{
    platform.Server().WatchGoneWindows([this](unsigned long window) {
        // Inside Xlib's error handler, perhaps in the middle of a piece being written: the
        // transfer is dropped on the loop's next turn.
        gone_.push_back(window);
        if (!goneTimer_)
            goneTimer_ = platform_.Loop().AddTimer(0, [this] {
                goneTimer_ = 0;
                DropGoneRequestors();
            });
    });
}

X11Clipboard::~X11Clipboard()
{
    platform_.Server().WatchGoneWindows(nullptr);
    for (unsigned* timer : {&expiryTimer_, &goneTimer_})
        if (*timer)
            platform_.Loop().CancelTimer(*timer);
    if (receiver_)
        XDestroyWindow(display_, receiver_);
    XDestroyWindow(display_, window_);
}

X11Clipboard& X11Clipboard::Of(X11Platform& platform)
{
    if (X11Clipboard* existing = platform.Clipboard())
        return *existing;
    auto made = std::make_unique<X11Clipboard>(platform);
    X11Clipboard& clipboard = *made;
    platform.SetClipboard(std::move(made));
    return clipboard;
}

bool X11Clipboard::Own(Atom selection)
{
    XSetSelectionOwner(display_, selection, window_, platform_.Loop().LastEventTime());
    return XGetSelectionOwner(display_, selection) == window_;
}

void X11Clipboard::Copy(std::u32string text)
{
    clipboardText_ = std::move(text);
    clipboardEncoded_.clear();
    clipboardTime_ = platform_.Loop().LastEventTime();
    ownsClipboard_ = Own(platform_.Server().AtomOf(atomCLIPBOARD));
}

void X11Clipboard::OwnPrimary(const void* owner, TextSource source)
{
    bool had = primaryOwner_ != nullptr;
    primaryOwner_ = owner;
    primarySource_ = std::move(source);
    if (!had) {
        primaryTime_ = platform_.Loop().LastEventTime();
        if (!Own(XA_PRIMARY)) {
            primaryOwner_ = nullptr;
            primarySource_ = nullptr;
        }
    }
}

void X11Clipboard::DisownPrimary(const void* owner)
{
    if (primaryOwner_ != owner || owner == nullptr)
        return;
    primaryOwner_ = nullptr;
    primarySource_ = nullptr;
    if (XGetSelectionOwner(display_, XA_PRIMARY) == window_)
        XSetSelectionOwner(display_, XA_PRIMARY, None, platform_.Loop().LastEventTime());
}

void X11Clipboard::Forget(const void* who)
{
    DisownPrimary(who);
    if (requester_ == who && who)
        AbandonPaste();
}

std::shared_ptr<const std::string> X11Clipboard::Encoded(Atom selection, Atom type, const std::u32string& text)
{
    // CLIPBOARD's text stays until the next copy, so requestors that ask at the same time share
    // one encoding; PRIMARY's is asked of its source anew each time.
    const bool shared = selection == platform_.Server().AtomOf(atomCLIPBOARD);
    if (shared)
        for (const EncodedText& e : clipboardEncoded_)
            if (e.type == type)
                if (auto bytes = e.bytes.lock())
                    return bytes;
    auto bytes = std::make_shared<const std::string>(type == XA_STRING ? ToLatin1(text) : ToUtf8(text));
    if (shared) {
        clipboardEncoded_.erase(std::remove_if(clipboardEncoded_.begin(), clipboardEncoded_.end(),
                                               [type](const EncodedText& e) { return e.type == type || e.bytes.expired(); }),
                                clipboardEncoded_.end());
        clipboardEncoded_.push_back(EncodedText{type, bytes});
    }
    return bytes;
}

bool X11Clipboard::Answer(const XSelectionRequestEvent& event, Atom property, const std::u32string& text)
{
    const Atom utf8 = platform_.Server().AtomOf(atomUTF8_STRING);
    const Atom targets = platform_.Server().AtomOf(atomTARGETS);
    const Atom textAtom = platform_.Server().AtomOf(atomTEXT);
    const Atom timestamp = platform_.Server().AtomOf(atomTIMESTAMP);
    if (event.target == targets) {
        Atom list[] = {targets, utf8, XA_STRING, textAtom, timestamp, platform_.Server().AtomOf(atomMULTIPLE)};
        XChangeProperty(display_, event.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(list), sizeof list / sizeof list[0]);
        return true;
    }
    if (event.target == timestamp) {
        long when = static_cast<long>(event.selection == XA_PRIMARY ? primaryTime_ : clipboardTime_);
        XChangeProperty(display_, event.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&when), 1);
        return true;
    }
    Atom type;
    if (event.target == utf8 || event.target == XA_STRING)
        type = event.target;
    else if (event.target == textAtom)
        // TEXT leaves the form to the owner: Latin-1 where it holds the text, else UTF-8.
        type = FitsLatin1(text) ? XA_STRING : utf8;
    else
        return false;
    std::shared_ptr<const std::string> bytes = Encoded(event.selection, type, text);
    const std::size_t limit = MaxRequestBytes(display_);
    if (!X11IncrTransfer::Needed(bytes->size(), limit)) {
        XChangeProperty(display_, event.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
        return true;
    }
    // Too big for one request: announce the size, then a piece each time the requestor deletes
    // the property.
    // Its deletions ask for pieces; its destruction ends the transfer (a window's properties go
    // with it unannounced).
    XSelectInput(display_, event.requestor, PropertyChangeMask | StructureNotifyMask);
    long size = static_cast<long>(bytes->size());
    XChangeProperty(display_, event.requestor, property, platform_.Server().AtomOf(atomINCR), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    sending_.Start(X11IncrTransfer(event.requestor, property, type, std::move(bytes), X11IncrTransfer::ChunkFor(limit)),
                   X11IncrSender::Clock::now());
    ScheduleExpiry();
    return true;
}

bool X11Clipboard::AnswerMultiple(const XSelectionRequestEvent& event, Atom property, const std::u32string& text)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> pairs;
    if (XGetWindowProperty(display_, event.requestor, property, 0, kMaxMultipleAtoms, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        data && format == 32 && after == 0) {
        const auto* atoms = reinterpret_cast<const long*>(data); // Xlib hands format 32 as longs
        for (unsigned long i = 0; i < items; ++i)
            pairs.push_back(static_cast<unsigned long>(atoms[i]));
    }
    if (data)
        XFree(data);
    const Atom multiple = platform_.Server().AtomOf(atomMULTIPLE);
    auto answer = AnswerPairs(std::move(pairs), [&](unsigned long target, unsigned long pairProperty) {
        if (target == multiple)
            return false;
        XSelectionRequestEvent single = event;
        single.target = target;
        single.property = pairProperty;
        return Answer(single, pairProperty, text);
    });
    if (!answer)
        return false;
    std::vector<long> list(answer->begin(), answer->end());
    XChangeProperty(display_, event.requestor, property, type, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(list.data()), static_cast<int>(list.size()));
    return true;
}

void X11Clipboard::SelectionRequested(const XSelectionRequestEvent& event)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = event.display;
    reply.requestor = event.requestor;
    reply.selection = event.selection;
    reply.target = event.target;
    reply.time = event.time;
    reply.property = None;
    // Clients older than ICCCM 2 name no property: the target is the property then.
    Atom property = event.property != None ? event.property : event.target;
    X11Display::LenientRequests lenient(platform_.Server());
    std::u32string primaryText;
    const std::u32string* text = nullptr;
    if (event.selection == platform_.Server().AtomOf(atomCLIPBOARD) && ownsClipboard_) {
        text = &clipboardText_;
    } else if (event.selection == XA_PRIMARY && primaryOwner_) {
        primaryText = primarySource_();
        text = &primaryText;
    }
    if (text) {
        bool answered = event.target == platform_.Server().AtomOf(atomMULTIPLE)
                            ? event.property != None && AnswerMultiple(event, property, *text)
                            : Answer(event, property, *text);
        if (answered)
            reply.property = property;
    }
    XSendEvent(display_, event.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display_);
}

void X11Clipboard::SendPiece(X11IncrTransfer& transfer)
{
    const Window requestor = transfer.Requestor();
    const Atom property = transfer.Property();
    std::string_view piece = transfer.NextChunk();
    {
        X11Display::LenientRequests lenient(platform_.Server());
        XChangeProperty(display_, requestor, property, transfer.Type(), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(piece.size()));
    }
    if (transfer.Done()) {
        sending_.Finish(requestor, property); // transfer is gone now
        if (!sending_.Serves(requestor))
            StopWatching(requestor);
        CancelIdleExpiry();
    }
    XFlush(display_);
}

void X11Clipboard::CancelIdleExpiry()
{
    // With no transfer left, nothing is to be timed.
    if (sending_.Count() == 0 && expiryTimer_) {
        platform_.Loop().CancelTimer(expiryTimer_);
        expiryTimer_ = 0;
    }
}

void X11Clipboard::WindowDestroyed(const XDestroyWindowEvent& event)
{
    if (sending_.RequestorGone(event.window))
        CancelIdleExpiry();
}

void X11Clipboard::StopWatching(Window requestor)
{
    X11Display::LenientRequests lenient(platform_.Server());
    XSelectInput(display_, requestor, NoEventMask);
}

void X11Clipboard::DropGoneRequestors()
{
    std::vector<unsigned long> gone = std::move(gone_);
    gone_.clear();
    for (unsigned long window : gone)
        sending_.RequestorGone(window);
    CancelIdleExpiry();
}

void X11Clipboard::ExpireSilentRequestors()
{
    for (unsigned long requestor : sending_.Expire(X11IncrSender::Clock::now()))
        StopWatching(requestor);
    XFlush(display_);
    ScheduleExpiry();
}

void X11Clipboard::ScheduleExpiry()
{
    // The clock of a transfer only moves on, so a timer already set is due no later than any
    // transfer's limit: when it fires, it sets the next.
    if (expiryTimer_)
        return;
    std::optional<X11IncrSender::Clock::time_point> next = sending_.NextExpiry();
    if (!next)
        return;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - X11IncrSender::Clock::now()).count();
    expiryTimer_ = platform_.Loop().AddTimer(static_cast<int>(std::max<long long>(0, wait)) + 1, [this] {
        expiryTimer_ = 0;
        ExpireSilentRequestors();
    });
}

void X11Clipboard::RequestPaste(bool primary, const void* requester, Delivery deliver)
{
    // Our own selection needs no trip through the server.
    if (!primary && ownsClipboard_) {
        deliver(clipboardText_);
        return;
    }
    if (primary && primaryOwner_) {
        deliver(primarySource_());
        return;
    }
    if (deliver_)
        AbandonPaste();
    requester_ = requester;
    deliver_ = std::move(deliver);
    requestedSelection_ = primary ? XA_PRIMARY : platform_.Server().AtomOf(atomCLIPBOARD);
    requestedTarget_ = platform_.Server().AtomOf(atomUTF8_STRING);
    if (!receiver_) {
        receiver_ = XCreateSimpleWindow(display_, platform_.Server().Root(), -10, -10, 1, 1, 0, 0, 0);
        XSelectInput(display_, receiver_, PropertyChangeMask);
    }
    XConvertSelection(display_, requestedSelection_, requestedTarget_, platform_.Server().AtomOf(atom_READER_SELECTION),
                      receiver_, platform_.Loop().LastEventTime());
    XFlush(display_);
}

void X11Clipboard::AbandonPaste()
{
    // An owner sending by INCR waits for us to delete the property; a well-behaved one gives up
    // when the window it writes to is gone, where stopping to ask would leave it waiting, and a
    // deletion would ask for more. The window goes with the property on it.
    if (receiver_ && deliver_) {
        XDestroyWindow(display_, receiver_);
        receiver_ = 0;
    }
    deliver_ = nullptr;
    requester_ = nullptr;
    receivingIncr_ = false;
    announced_ = 0;
    received_.reset();
    XFlush(display_);
}

void X11Clipboard::RefusePaste(std::size_t bytes)
{
    const bool primary = requestedSelection_ == XA_PRIMARY;
    AbandonPaste();
    std::string what = primary ? "The selected text" : "The text on the clipboard";
    std::string size = bytes ? Megabytes(bytes) + " MB" : "more than " + Megabytes(X11PasteReceiver::kLimit) + " MB";
    throw vcl::Exception(what + " is too large to paste (" + size + "; at most " +
                         Megabytes(X11PasteReceiver::kLimit) + " MB).");
}

void X11Clipboard::Deliver(std::u32string text)
{
    Delivery deliver = std::move(deliver_);
    deliver_ = nullptr;
    requester_ = nullptr;
    receivingIncr_ = false;
    announced_ = 0;
    received_.reset();
    if (deliver)
        deliver(text);
}

void X11Clipboard::SelectionNotified(const XSelectionEvent& event)
{
    if (!deliver_ || !receiver_ || event.selection != requestedSelection_ || event.requestor != receiver_)
        return;
    if (event.property == None) {
        // No UTF-8 from this owner: ask for Latin-1 once; after that there is nothing to paste.
        if (requestedTarget_ == platform_.Server().AtomOf(atomUTF8_STRING)) {
            requestedTarget_ = XA_STRING;
            XConvertSelection(display_, requestedSelection_, XA_STRING, platform_.Server().AtomOf(atom_READER_SELECTION),
                              receiver_, event.time);
            XFlush(display_);
        } else {
            Deliver({});
        }
        return;
    }
    ReceivePiece(event.property);
}

void X11Clipboard::ReceivePiece(Atom property)
{
    // Reads at most one byte past the limit: a property with more is refused without being
    // read. An INCR piece is deleted by the read, which deletes only a property read whole, and
    // that asks for the next one. The answer itself is deleted only once it is taken: deleting
    // an INCR announcement asks for the first piece.
    const std::size_t have = received_ ? received_->Bytes() : 0;
    const long units = static_cast<long>((X11PasteReceiver::kLimit - std::min(have, X11PasteReceiver::kLimit)) / 4 + 1);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, receiver_, property, 0, units, receivingIncr_, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success) {
        Deliver({});
        return;
    }
    std::size_t bytes = data && format == 8 ? items : 0;
    std::string_view piece(reinterpret_cast<const char*>(data), bytes);
    const Atom incr = platform_.Server().AtomOf(atomINCR);
    if (!receivingIncr_ && type == incr) {
        // The announced size, a lower bound of the whole.
        long size = data && format == 32 && items >= 1 ? *reinterpret_cast<long*>(data) : 0;
        announced_ = size > 0 ? static_cast<std::size_t>(size) : 0;
        if (data)
            XFree(data);
        if (announced_ > X11PasteReceiver::kLimit)
            RefusePaste(announced_);
        receivingIncr_ = true;
        XDeleteProperty(display_, receiver_, property); // asks for the first piece
        XFlush(display_);
        return;
    }
    if (after > 0) {
        if (data)
            XFree(data);
        RefusePaste(receivingIncr_ ? 0 : have + bytes + after);
    }
    if (receivingIncr_ && type == None) {
        // Nothing there: a notice about a piece already read.
        if (data)
            XFree(data);
        return;
    }
    if (!received_)
        received_.emplace(type == XA_STRING, std::max(announced_, bytes));
    bool kept = received_->Add(piece);
    if (data)
        XFree(data);
    if (!kept)
        RefusePaste(receivingIncr_ ? 0 : received_->Bytes());
    if (!receivingIncr_)
        XDeleteProperty(display_, receiver_, property);
    if (!receivingIncr_ || bytes == 0)
        Deliver(received_->Finish());
    XFlush(display_);
}

void X11Clipboard::SelectionCleared(const XSelectionClearEvent& event)
{
    if (event.selection == platform_.Server().AtomOf(atomCLIPBOARD)) {
        ownsClipboard_ = false;
        clipboardText_.clear();
        clipboardText_.shrink_to_fit();
        clipboardEncoded_.clear();
    } else if (event.selection == XA_PRIMARY) {
        // Another program's selection is the primary one now; ours stays shown, as on Windows.
        primaryOwner_ = nullptr;
        primarySource_ = nullptr;
    }
}

void X11Clipboard::PropertyChanged(const XPropertyEvent& event)
{
    if (event.state == PropertyDelete) {
        if (X11IncrTransfer* transfer = sending_.PieceAsked(event.window, event.atom, X11IncrSender::Clock::now()))
            SendPiece(*transfer);
        return;
    }
    if (receivingIncr_ && receiver_ && event.window == receiver_ &&
        event.atom == platform_.Server().AtomOf(atom_READER_SELECTION))
        ReceivePiece(event.atom);
}

} // namespace vcl::platform::x11
