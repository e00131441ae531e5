#pragma once
// The layer's accessibility tree on the desktop's accessibility bus (AT-SPI2), spoken directly
// over libdbus-1, without ATK. It exists only when an assistive technology can be listening:
// AT_SPI_BUS_ADDRESS names the bus; or the session bus's launcher (org.a11y.Bus) says that
// accessibility or a screen reader is on (org.a11y.Status; a launcher that is not running is not
// started), and the bus is the one the X root window's AT_SPI_BUS names or else the launcher's;
// or, without a session bus, the root window's property alone. With neither a session bus nor
// the property, Connect returns null at once: nothing loaded, nothing connected. libdbus-1 is
// dlopened only past that test; when the launcher says no, the session connection is closed.
//
// The objects: the application root (registered with the registry by Socket.Embed), whose one
// child is the form, and every node of the form's tree, numbered in tree order (the tree is made
// once and does not change shape). Each speaks Accessible and Component; links speak Action, text
// areas Text (the characters of their X11Memo, with its caret and selection). Requests are
// answered from the layer's nodes as they are at that moment; the layer's announcements become
// the bus's events. Everything runs on the GUI thread: the event loop watches the connection's
// socket beside the server's and calls Read when it is readable, Flush before it sleeps.
//
// Keys: while a screen reader listens for keys (the registry's keystroke listeners, followed
// through its signals), each key of the form's window goes to the registry first, and one it
// says is consumed goes no further. The wait for that answer is short and keeps answering
// requests, so a screen reader that asks about the window meanwhile is answered; a registry that
// does not answer in time lets the key through, and so do the keys after it until it answers.
#include "../../Accessibility.h"
#include "../../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include "X11DBus.h"

#include <X11/Xlib.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vcl::platform::x11 {

class X11Platform;
class X11Reply;

class X11AtSpi final : public AccessibilityBridge {
public:
    // The bridge for the form's tree, or null when no assistive technology's bus is there (or
    // libdbus-1 cannot be loaded, or the registry cannot be reached).
    static std::unique_ptr<X11AtSpi> Connect(X11Platform& platform, AccessibleNode& form);
    ~X11AtSpi();

    void Changed(AccessibleNode& node, AccessibleChange change) override;
    // A text area's caret moved (its X11Memo says so).
    void CaretMoved(AccessibleNode& node, std::size_t offset);
    // The form's window took or lost the desktop's keyboard focus: it is the active window,
    // and the control with the form's focus has the focus again.
    void WindowActivated(bool active);
    // A text area's text changed: at offset, removed gave way to inserted.
    void TextChanged(AccessibleNode& node, std::size_t offset, const std::u32string& removed,
                     const std::u32string& inserted);
    // A key press or release of the form's window; true if a screen reader consumed it.
    bool KeyConsumed(const XKeyEvent& key);

    // The socket to watch, -1 once the bus has gone.
    int Fd() const;
    void Read();
    void Flush();

private:
    X11AtSpi(X11Platform& platform, AccessibleNode& form);
    // Whether the session's launcher says an assistive technology is on; its bus's address
    // goes to launcherAddress_.
    bool AccessibilityOn(const char* sessionAddress);
    DBusConnection* OpenBus(const char* address);
    bool Open(const std::string& address);
    static DBusHandlerResult Message(DBusConnection*, DBusMessage* message, void* self);
    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* self);
    // A keystroke listener as the registry describes it, added or removed.
    void KeyListener(DBusMessageIter* listener, bool added);
    // Sends a call and waits up to timeoutMs for its answer, dispatching what comes meanwhile;
    // null if none came (the call is kept in late_ then).
    DBusMessage* Ask(DBusMessage* call, int timeoutMs);
    void Handle(DBusMessage* message);
    bool Answer(X11Reply& out, AccessibleNode* node, const char* interface, const char* member, DBusMessage* message);
    bool Property(X11Reply& out, AccessibleNode* node, const char* interface, const char* name);
    // Node numbers: 0 the application root, 1 the form, then the tree in order.
    AccessibleNode* NodeAt(int number) const;
    int NumberOf(const AccessibleNode* node) const;
    AccessibleNode* FromPath(const char* path) const;
    std::string PathOf(const AccessibleNode* node) const;
    void Signal(const AccessibleNode* node, const char* interface, const char* member, const char* detail,
                int detail1, int detail2, char variantType, const void* value);
    void StateSignal(const AccessibleNode& node, const char* state, bool on);

    X11Platform& platform_;
    AccessibleNode& form_; // not owned: the layer's form outlives the bridge
    X11DBus dbus_;
    DBusConnection* connection_ = nullptr; // owned: closed and released by the destructor
    std::string launcherAddress_;
    std::string uniqueName_;
    std::string registryName_, registryPath_; // the desktop root, our root's parent
    int focused_ = -1; // the number of the node last announced focused
    int applicationId_ = 0;
    std::vector<std::string> keyListeners_;  // the screen readers' own listeners: "name path types mask"
    DBusPendingCall* late_ = nullptr;         // owned: a key's call not answered in time
};

} // namespace vcl::platform::x11
