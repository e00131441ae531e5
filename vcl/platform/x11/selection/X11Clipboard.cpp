#include "X11Clipboard.h"

#include "../X11Display.h"
#include "../X11EventLoop.h"
#include "../X11Platform.h"
#include "../X11TextCodec.h"

#include <X11/Xatom.h>

#include <memory>

namespace vcl::platform::x11 {

namespace {

// The bytes of the largest core request. Not the BIG-REQUESTS size: answers above the core limit
// go by INCR, which every requestor takes, and need not be held by the server whole.
std::size_t MaxRequestBytes(Display* display) { return static_cast<std::size_t>(XMaxRequestSize(display)) * 4; }

constexpr std::size_t kMaxTransfers = 4;

} // namespace

X11Clipboard::X11Clipboard(X11Platform& platform)
    : platform_(platform), display_(platform.Server().XDisplay()),
      window_(XCreateSimpleWindow(display_, platform.Server().Root(), -10, -10, 1, 1, 0, 0, 0))
{
    XSelectInput(display_, window_, PropertyChangeMask);
}

X11Clipboard::~X11Clipboard() { XDestroyWindow(display_, window_); }

X11Clipboard& X11Clipboard::Of(X11Platform& platform)
{
    if (auto* existing = dynamic_cast<X11Clipboard*>(platform.SelectionClient()))
        return *existing;
    auto made = std::make_unique<X11Clipboard>(platform);
    X11Clipboard& clipboard = *made;
    platform.SetSelectionClient(std::move(made));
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
    if (requester_ == who) {
        requester_ = nullptr;
        deliver_ = nullptr;
    }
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
    requester_ = requester;
    deliver_ = std::move(deliver);
    requestedSelection_ = primary ? XA_PRIMARY : platform_.Server().AtomOf(atomCLIPBOARD);
    requestedTarget_ = platform_.Server().AtomOf(atomUTF8_STRING);
    receivingIncr_ = false;
    received_.clear();
    Atom property = platform_.Server().AtomOf(atom_READER_SELECTION);
    XDeleteProperty(display_, window_, property);
    XConvertSelection(display_, requestedSelection_, requestedTarget_, property, window_,
                      platform_.Loop().LastEventTime());
    XFlush(display_);
}

void X11Clipboard::Deliver(const std::u32string& text)
{
    Delivery deliver = std::move(deliver_);
    deliver_ = nullptr;
    requester_ = nullptr;
    receivingIncr_ = false;
    received_.clear();
    received_.shrink_to_fit();
    if (deliver)
        deliver(text);
}

std::u32string X11Clipboard::Decode(Atom type, const std::string& bytes) const
{
    if (type == XA_STRING)
        return FromLatin1(bytes);
    return FromUtf8(bytes);
}

bool X11Clipboard::Answer(const XSelectionRequestEvent& event, Atom property, const std::u32string& text)
{
    const Atom utf8 = platform_.Server().AtomOf(atomUTF8_STRING);
    const Atom targets = platform_.Server().AtomOf(atomTARGETS);
    const Atom textAtom = platform_.Server().AtomOf(atomTEXT);
    const Atom timestamp = platform_.Server().AtomOf(atomTIMESTAMP);
    if (event.target == targets) {
        Atom list[] = {targets, utf8, XA_STRING, textAtom, timestamp};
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
    std::string bytes;
    if (event.target == utf8) {
        type = utf8;
        bytes = ToUtf8(text);
    } else if (event.target == XA_STRING) {
        type = XA_STRING;
        bytes = ToLatin1(text);
    } else if (event.target == textAtom) {
        // TEXT leaves the form to the owner: Latin-1 where it holds the text, else UTF-8.
        bool latin1 = FitsLatin1(text);
        type = latin1 ? XA_STRING : utf8;
        bytes = latin1 ? ToLatin1(text) : ToUtf8(text);
    } else {
        return false;
    }
    const std::size_t limit = MaxRequestBytes(display_);
    if (!X11IncrTransfer::Needed(bytes.size(), limit)) {
        XChangeProperty(display_, event.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
        return true;
    }
    // Too big for one request: announce the size, then a piece each time the requestor deletes
    // the property.
    for (auto it = sending_.begin(); it != sending_.end();)
        it = it->Requestor() == event.requestor && it->Property() == property ? sending_.erase(it) : std::next(it);
    // A requestor that went away mid-transfer never asks for the rest: keep only the latest few.
    while (sending_.size() >= kMaxTransfers)
        sending_.pop_front();
    XSelectInput(display_, event.requestor, PropertyChangeMask);
    long size = static_cast<long>(bytes.size());
    XChangeProperty(display_, event.requestor, property, platform_.Server().AtomOf(atomINCR), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    sending_.emplace_back(event.requestor, property, type, std::move(bytes), X11IncrTransfer::ChunkFor(limit));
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
    if (event.selection == platform_.Server().AtomOf(atomCLIPBOARD) && ownsClipboard_) {
        if (Answer(event, property, clipboardText_))
            reply.property = property;
    } else if (event.selection == XA_PRIMARY && primaryOwner_) {
        if (Answer(event, property, primarySource_()))
            reply.property = property;
    }
    XSendEvent(display_, event.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display_);
}

void X11Clipboard::SelectionNotified(const XSelectionEvent& event)
{
    if (!deliver_ || event.selection != requestedSelection_ || event.requestor != window_)
        return;
    if (event.property == None) {
        // No UTF-8 from this owner: ask for Latin-1 once; after that there is nothing to paste.
        if (requestedTarget_ == platform_.Server().AtomOf(atomUTF8_STRING)) {
            requestedTarget_ = XA_STRING;
            XConvertSelection(display_, requestedSelection_, XA_STRING, platform_.Server().AtomOf(atom_READER_SELECTION),
                              window_, event.time);
            XFlush(display_);
        } else {
            Deliver({});
        }
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, event.requestor, event.property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success) {
        Deliver({});
        return;
    }
    std::string bytes;
    if (data && format == 8)
        bytes.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    if (type == platform_.Server().AtomOf(atomINCR)) {
        // Deleting the property (done by the read) asks for the first piece.
        receivingIncr_ = true;
        incrType_ = None;
        received_.clear();
        XFlush(display_);
        return;
    }
    Deliver(Decode(type, bytes));
}

void X11Clipboard::SelectionCleared(const XSelectionClearEvent& event)
{
    if (event.selection == platform_.Server().AtomOf(atomCLIPBOARD)) {
        ownsClipboard_ = false;
        clipboardText_.clear();
        clipboardText_.shrink_to_fit();
    } else if (event.selection == XA_PRIMARY) {
        // Another program's selection is the primary one now; ours stays shown, as on Windows.
        primaryOwner_ = nullptr;
        primarySource_ = nullptr;
    }
}

void X11Clipboard::PropertyChanged(const XPropertyEvent& event)
{
    if (event.state == PropertyDelete) {
        for (auto it = sending_.begin(); it != sending_.end(); ++it) {
            if (it->Requestor() != event.window || it->Property() != event.atom)
                continue;
            std::string_view piece = it->NextChunk();
            X11Display::LenientRequests lenient(platform_.Server());
            XChangeProperty(display_, event.window, event.atom, it->Type(), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(piece.size()));
            if (it->Done()) {
                XSelectInput(display_, event.window, NoEventMask);
                sending_.erase(it);
            }
            XFlush(display_);
            return;
        }
        return;
    }
    if (!receivingIncr_ || event.window != window_ ||
        event.atom != platform_.Server().AtomOf(atom_READER_SELECTION))
        return;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, event.window, event.atom, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success) {
        Deliver({});
        return;
    }
    if (type == None) {
        // Nothing there: a notice about a piece already read.
        if (data)
            XFree(data);
        return;
    }
    std::size_t bytes = data && format == 8 ? items : 0;
    if (data && bytes)
        received_.append(reinterpret_cast<const char*>(data), bytes);
    if (data)
        XFree(data);
    if (type != platform_.Server().AtomOf(atomINCR))
        incrType_ = type;
    if (bytes == 0) {
        std::string all = std::move(received_);
        Deliver(Decode(incrType_, all));
    }
    XFlush(display_);
}

} // namespace vcl::platform::x11
