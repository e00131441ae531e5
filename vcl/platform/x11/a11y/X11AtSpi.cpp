/*
 * Presents the form's tree of AccessibleNode objects to AT-SPI2 clients over D-Bus. Connect finds
 * the accessibility bus and Open registers the application there; after that, requests arrive
 * through Message and Handle, which has Property or Answer write the reply with X11Reply. Changes
 * in the form go the other way, through Signal. Objects are named by their position in the tree,
 * so NodeAt and NumberOf have to count alike. Keys are offered to the registry by KeyConsumed
 * while keyListeners_ has entries, and Ask goes on answering requests while it waits for the
 * verdict.
 */
#include "X11AtSpi.h"

#include "../../Cp1252.h"
#include "../X11Form.h"
#include "../X11Input.h"
#include "../X11Memo.h"
#include "../X11Platform.h"
#include "../X11TextCodec.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace vcl::platform::x11 {

namespace {

// The application itself is the object at kRootPath; a node's path is kPathPrefix and its number,
// so the form is "/org/a11y/atspi/accessible/1".
const char kRootPath[] = "/org/a11y/atspi/accessible/root";
const char kCachePath[] = "/org/a11y/atspi/cache";
const char kPathPrefix[] = "/org/a11y/atspi/accessible/";
const char kAccessible[] = "org.a11y.atspi.Accessible";
const char kApplication[] = "org.a11y.atspi.Application";
const char kComponent[] = "org.a11y.atspi.Component";
const char kAction[] = "org.a11y.atspi.Action";
const char kText[] = "org.a11y.atspi.Text";
const char kProperties[] = "org.freedesktop.DBus.Properties";
const char kObjectEvents[] = "org.a11y.atspi.Event.Object";
const char kRegistry[] = "org.a11y.atspi.Registry";
const char kControllerPath[] = "/org/a11y/atspi/registry/deviceeventcontroller";
const char kController[] = "org.a11y.atspi.DeviceEventController";
const char kKeyListeners[] = "org.a11y.atspi.DeviceEventListener";
// How long a key waits for the screen reader's word: longer would be felt in typing.
constexpr int kKeyWaitMs = 300;

// AT-SPI2's role numbers. A page of a tab list is a page tab; the form is a frame.
unsigned RoleNumber(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window: return 23;
    case AccessibleRole::Panel: return 39;
    case AccessibleRole::Link: return 88;
    case AccessibleRole::StaticText: return 29;
    case AccessibleRole::PageTabList: return 38;
    case AccessibleRole::Page: return 37;
    case AccessibleRole::TextArea: return 61;
    case AccessibleRole::Graphic: return 27;
    case AccessibleRole::Separator: return 50;
    }
    // A role without a case ends here, as it ends at "unknown" in RoleName. The two switches have
    // to stay in step: GetRole answers from this one, GetRoleName from the other.
    return 67;
}

const char* RoleName(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window: return "frame";
    case AccessibleRole::Panel: return "panel";
    case AccessibleRole::Link: return "link";
    case AccessibleRole::StaticText: return "label";
    case AccessibleRole::PageTabList: return "page tab list";
    case AccessibleRole::Page: return "page tab";
    case AccessibleRole::TextArea: return "text";
    case AccessibleRole::Graphic: return "image";
    case AccessibleRole::Separator: return "separator";
    }
    return "unknown";
}

// The layer's states as AT-SPI2's state bits (ACTIVE 1, EDITABLE 7, ENABLED 8, FOCUSABLE 11,
// FOCUSED 12, MULTI_LINE 17, SELECTABLE 22, SELECTED 23, SENSITIVE 24, SHOWING 25, VISIBLE 30,
// SELECTABLE_TEXT 38, READ_ONLY 43).
unsigned long long StateBits(const AccessibleNode& node, bool activeWindow)
{
    // Pairs a flag of the layer with the number of its AT-SPI2 bit. ENABLED and SENSITIVE have no
    // row, because every node gets them below.
    static const struct {
        unsigned layer;
        int atspi;
    } map[] = {{asActive, 1},      {asEditable, 7},   {asFocusable, 11}, {asFocused, 12}, {asMultiLine, 17},
               {asSelectable, 22}, {asSelected, 23}, {asShowing, 25},   {asVisible, 30}};
    const unsigned states = node.AccStates();
    unsigned long long bits = (1ull << 8) | (1ull << 24);
    for (const auto& m : map)
        if (states & m.layer)
            bits |= 1ull << m.atspi;
    // The form is also ACTIVE while its window has the focus, whatever its own flags say; the
    // caller passes that in, since the node does not know it.
    if (node.AccRole() == AccessibleRole::Window && activeWindow)
        bits |= 1ull << 1;
    if (node.AccRole() == AccessibleRole::TextArea) {
        // These bits lie above 31, so the shift needs the 1ull: a plain int would be too narrow
        // for it.
        bits |= 1ull << 38;
        if (!(states & asEditable))
            bits |= 1ull << 43;
    }
    return bits;
}

// Decides who has the Text interface: Property, Answer and GetInterfaces offer it only where this
// gives a memo. The cast below is static and checks nothing, so the role and the peer are tested
// before it. A null node, which stands for the application, gives null.
const X11Memo* MemoOf(const AccessibleNode* node)
{
    if (!node || node->AccRole() != AccessibleRole::TextArea || !node->AccHasOwnPeer())
        return nullptr;
    // A text area's own peer is a memo's.
    return static_cast<const X11Memo*>(node->AccPeer());
}

std::string Utf8(const AnsiString& cp1252) { return Cp1252ToUtf8(cp1252); }

// Out of line: the requests compare many names, and each comparison stays a call.
[[gnu::noinline]] bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

// Appends the values of one message, container by container.
class X11Reply {
public:
    // The writer of the message itself: it has no parent, so its destructor closes nothing, and
    // sending and unreferencing the message stay with the caller.
    X11Reply(X11DBus& dbus, DBusMessage* message) : dbus_(dbus) { dbus_.dbus_message_iter_init_append(message, &it_); }
    // A container inside parent, closed by the destructor.
    X11Reply(X11Reply& parent, int type, const char* signature) : dbus_(parent.dbus_), parent_(&parent)
    {
        // libdbus wants the parent's iterator left alone while a container inside it is open. The
        // nested X11Reply must therefore be destroyed before anything more is appended to its
        // parent; the callers use scopes for that.
        dbus_.dbus_message_iter_open_container(&parent.it_, type, signature, &it_);
    }
    ~X11Reply()
    {
        if (parent_)
            dbus_.dbus_message_iter_close_container(&parent_->it_, &it_);
    }
    X11Reply(const X11Reply&) = delete;
    X11Reply& operator=(const X11Reply&) = delete;

    void Basic(int type, const void* value) { dbus_.dbus_message_iter_append_basic(&it_, type, value); }
    void Int(int v) { Basic(dbusInt32, &v); }
    void Uint(unsigned v) { Basic(dbusUint32, &v); }
    void Truth(bool v)
    {
        // libdbus reads a boolean through a pointer to a 32-bit dbus_bool_t, so the address of the
        // one-byte bool cannot be passed.
        dbus_bool_t b = v;
        Basic(dbusBoolean, &b);
    }
    // Strings as the C strings they are sent as: a literal makes no std::string on the way.
    void Str(const char* s) { Basic(dbusString, &s); }
    void Str(const std::string& s) { Str(s.c_str()); }
    void Ref(const char* name, const char* path)
    {
        // For a struct libdbus takes no signature of the contents, unlike for an array or a
        // variant, hence the null; dictionary entries are the same.
        X11Reply r(*this, dbusStruct, nullptr);
        r.Str(name);
        r.Basic(dbusObjectPath, &path);
    }
    // An empty a{ss} or a{sv}.
    void EmptyMap(const char* entry) { X11Reply m(*this, dbusArray, entry); }

private:
    X11DBus& dbus_;
    X11Reply* parent_ = nullptr; // not owned: the container this one is inside
    DBusMessageIter it_{};
};

namespace {

// Reads a method call's arguments in order; a missing or mistyped one reads as 0 or "".
class Args {
public:
    // dbus_message_iter_init gives false for a message without arguments, and more_ then keeps
    // Take away from the iterator.
    Args(X11DBus& dbus, DBusMessage* message) : dbus_(dbus) { more_ = dbus_.dbus_message_iter_init(message, &it_); }
    int Int()
    {
        std::int32_t v = 0;
        Take(dbusInt32, &v);
        return v;
    }
    unsigned Uint()
    {
        std::uint32_t v = 0;
        Take(dbusUint32, &v);
        return v;
    }
    std::string Str()
    {
        const char* v = nullptr;
        Take(dbusString, &v);
        return v ? v : "";
    }

private:
    void Take(int type, void* out)
    {
        // A mistyped argument is not read but still stepped over, so those after it keep their
        // places: a call with a string and the int 5, read by Int twice, gives 0 and then 5.
        if (more_ && dbus_.dbus_message_iter_get_arg_type(&it_) == type)
            dbus_.dbus_message_iter_get_basic(&it_, out);
        more_ = more_ && dbus_.dbus_message_iter_next(&it_);
    }
    X11DBus& dbus_;
    DBusMessageIter it_{};
    bool more_ = false;
};

// The address of the accessibility bus the launcher published on the root window, or "".
std::string RootWindowAddress(X11Platform& platform)
{
    Display* display = platform.Server().XDisplay();
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string address;
    // The length counts 32-bit units, so 1024 takes up to 4096 bytes. The call also succeeds when
    // the property is missing or has another type, which is why type and format are looked at
    // before the bytes are used.
    if (XGetWindowProperty(display, platform.Server().Root(), platform.Server().AtomOf(atomAT_SPI_BUS), 0, 1024,
                           False, XA_STRING, &type, &format, &items, &after, &data) == Success &&
        data) {
        if (type == XA_STRING && format == 8)
            address.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return address;
}

// Where a text offset's word, line (a paragraph: the text area's line breaks) or character
// starts and ends; granularity as GetStringAtOffset numbers it (0 character, 1 word,
// 2 sentence, 3 line, 4 paragraph).
void Span(const X11TextStore& text, int offset, unsigned granularity, int& start, int& end)
{
    const int size = static_cast<int>(text.Size());
    // The offset may equal the size, the caret's place after the last character. A character there
    // is an empty span, and in an empty text start and end are both 0.
    offset = std::clamp(offset, 0, size);
    if (granularity == 0) {
        start = offset;
        end = std::min(offset + 1, size);
        return;
    }
    // Granularities 2, 3 and 4 share the test for '\n', so a sentence is answered with its whole
    // line.
    auto isBreak = [&](int i) {
        return granularity == 1 ? text[i] == U' ' || text[i] == U'\n' || text[i] == U'\t' : text[i] == U'\n';
    };
    // In "ab cd" with granularity 1, offset 1 gives 0 to 3, "ab" with its blank. Offset 2, on the
    // blank, gives the same, because a break belongs to what stands before it. Offset 4 gives 3 to
    // 5: the text ends there without a break to add.
    start = offset;
    while (start > 0 && !isBreak(start - 1))
        --start;
    end = offset;
    while (end < size && !isBreak(end))
        ++end;
    if (end < size)
        ++end; // the line's break, the word's blank
}

} // namespace

X11AtSpi::X11AtSpi(X11Platform& platform, AccessibleNode& form) : platform_(platform), form_(form) {}

// Gives null, and so no bridge, when NO_AT_BRIDGE is 1, when no address is found, when libdbus
// does not load or when the bus cannot be joined. An address in the environment wins over the
// launcher, and the launcher over the root window's property alone.
std::unique_ptr<X11AtSpi> X11AtSpi::Connect(X11Platform& platform, AccessibleNode& form)
{
    const char* off = std::getenv("NO_AT_BRIDGE");
    if (off && std::strcmp(off, "1") == 0)
        return nullptr;
    // An address given in the environment is a request; otherwise the session's launcher says
    // whether accessibility is on, and without a session bus the root window's property alone.
    const char* given = std::getenv("AT_SPI_BUS_ADDRESS");
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string address = given && *given ? given : "";
    const bool ask = address.empty() && session && *session;
    if (address.empty() && !ask)
        address = RootWindowAddress(platform);
    if (address.empty() && !ask)
        return nullptr;
    std::unique_ptr<X11AtSpi> bridge(new X11AtSpi(platform, form));
    // AccessibilityOn and Open both call through dbus_, so the library is loaded before them. It
    // is loaded this late so that a session with no address to try and no launcher to ask does
    // without it.
    if (!bridge->dbus_.Load())
        return nullptr;
    if (ask && bridge->AccessibilityOn(session)) {
        // Once the launcher has said yes, the root window's address comes first and the one from
        // GetAddress fills in for it. If the launcher said no, address is still empty and the test
        // below gives up.
        address = RootWindowAddress(platform);
        if (address.empty())
            address = bridge->launcherAddress_;
    }
    if (address.empty() || !bridge->Open(address))
        return nullptr;
    return bridge;
}

// Opens a connection and registers it with the bus, or gives null if either step fails. The
// connection is private, so whoever holds it has to close it before dropping the reference, as is
// done here after a failed registration.
DBusConnection* X11AtSpi::OpenBus(const char* address)
{
    DBusError error;
    dbus_.dbus_error_init(&error);
    DBusConnection* connection = dbus_.dbus_connection_open_private(address, &error);
    if (connection && !dbus_.dbus_bus_register(connection, &error)) {
        dbus_.dbus_connection_close(connection);
        dbus_.dbus_connection_unref(connection);
        connection = nullptr;
    }
    dbus_.dbus_error_free(&error);
    // With this flag set libdbus ends the process when the connection drops; losing the
    // accessibility bus must not take the program with it.
    if (connection)
        dbus_.dbus_connection_set_exit_on_disconnect(connection, 0);
    return connection;
}

// Uses a session connection of its own that is closed again before the return. launcherAddress_ is
// filled only on the way to a true result, so Connect reads it only after one.
bool X11AtSpi::AccessibilityOn(const char* sessionAddress)
{
    DBusConnection* session = OpenBus(sessionAddress);
    if (!session)
        return false;
    // One call to the launcher; a launcher that is not running is not started for it.
    auto call = [&](const char* interface, const char* member, const char* status) {
        DBusMessage* m = dbus_.dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", interface, member);
        dbus_.dbus_message_set_auto_start(m, 0);
        // A status makes this a Properties.Get, whose arguments are the interface and the
        // property's name; GetAddress takes none. The writer sits in the block so that it is
        // finished before the send.
        if (status) {
            X11Reply args(dbus_, m);
            args.Str("org.a11y.Status");
            args.Str(status);
        }
        DBusError error;
        dbus_.dbus_error_init(&error);
        // Waits a second at most. A failure shows as a null reply; the error's text is not needed
        // and only freed.
        DBusMessage* reply = dbus_.dbus_connection_send_with_reply_and_block(session, m, 1000, &error);
        dbus_.dbus_error_free(&error);
        dbus_.dbus_message_unref(m);
        return reply;
    };
    auto enabled = [&](const char* status) {
        DBusMessage* reply = call(kProperties, "Get", status);
        if (!reply)
            return false;
        dbus_bool_t on = 0;
        DBusMessageIter it, v;
        // Get wraps its value in a variant, so the boolean lies one level down. A reply of another
        // shape leaves on at 0 and counts as off.
        if (dbus_.dbus_message_iter_init(reply, &it) && dbus_.dbus_message_iter_get_arg_type(&it) == dbusVariant) {
            dbus_.dbus_message_iter_recurse(&it, &v);
            if (dbus_.dbus_message_iter_get_arg_type(&v) == dbusBoolean)
                dbus_.dbus_message_iter_get_basic(&v, &on);
        }
        dbus_.dbus_message_unref(reply);
        return on != 0;
    };
    // Either property is enough. The second is asked only when the first is false or gets no
    // answer, so this line waits two seconds at the longest.
    const bool on = enabled("IsEnabled") || enabled("ScreenReaderEnabled");
    if (on)
        if (DBusMessage* reply = call("org.a11y.Bus", "GetAddress", nullptr)) {
            DBusMessageIter it;
            const char* value = nullptr;
            if (dbus_.dbus_message_iter_init(reply, &it) && dbus_.dbus_message_iter_get_arg_type(&it) == dbusString)
                dbus_.dbus_message_iter_get_basic(&it, &value);
            // value points into the reply, so it is copied before the reply is released.
            launcherAddress_ = value ? value : "";
            dbus_.dbus_message_unref(reply);
        }
    dbus_.dbus_connection_close(session);
    dbus_.dbus_connection_unref(session);
    return on;
}

// Joins the accessibility bus at address. The handlers are registered before Embed makes the
// application known, because clients may send requests from then on. The blocking calls here do
// not dispatch such requests; they stay in libdbus's queue until Read, Flush or Ask gets to them.
bool X11AtSpi::Open(const std::string& address)
{
    connection_ = OpenBus(address.c_str());
    if (!connection_)
        return false;
    DBusError error;
    uniqueName_ = dbus_.dbus_bus_get_unique_name(connection_);
    // A fallback serves its path and all paths below it, so one handler covers the root and every
    // numbered node. libdbus hands this back as Message's self, so the bridge has to stay at one
    // address while the connection lives.
    static const DBusObjectPathVTable table{nullptr, &X11AtSpi::Message, {}};
    dbus_.dbus_connection_register_fallback(connection_, "/org/a11y/atspi/accessible", &table, this);
    dbus_.dbus_connection_register_fallback(connection_, kCachePath, &table, this);

    DBusMessage* embed = dbus_.dbus_message_new_method_call("org.a11y.atspi.Registry", kRootPath,
                                                            "org.a11y.atspi.Socket", "Embed");
    // Offers the application's root as a (bus name, path) pair. The temporary writer ends with the
    // statement, so the argument is complete before the send.
    X11Reply(dbus_, embed).Ref(uniqueName_.c_str(), kRootPath);
    dbus_.dbus_error_init(&error);
    DBusMessage* reply = dbus_.dbus_connection_send_with_reply_and_block(connection_, embed, 2000, &error);
    dbus_.dbus_message_unref(embed);
    dbus_.dbus_error_free(&error);
    if (!reply)
        return false; // the destructor closes the connection
    DBusMessageIter top, inner;
    // The registry answers with a (bus name, path) pair of its own, which Property later reports
    // as the application's parent.
    if (dbus_.dbus_message_iter_init(reply, &top) && dbus_.dbus_message_iter_get_arg_type(&top) == dbusStruct) {
        dbus_.dbus_message_iter_recurse(&top, &inner);
        const char* value = nullptr;
        dbus_.dbus_message_iter_get_basic(&inner, &value);
        registryName_ = value ? value : "";
        dbus_.dbus_message_iter_next(&inner);
        value = nullptr;
        dbus_.dbus_message_iter_get_basic(&inner, &value);
        registryPath_ = value ? value : "";
    }
    dbus_.dbus_message_unref(reply);

    // Keys go to the registry only while a screen reader listens for them: the listeners it has
    // now, and from then on its word on each one added or removed.
    dbus_.dbus_connection_add_filter(connection_, &X11AtSpi::Filter, this, nullptr);
    // The match is added before the present listeners are asked for; the other way round, one that
    // registered between the two steps would be missed.
    dbus_.dbus_error_init(&error);
    dbus_.dbus_bus_add_match(connection_, "type='signal',interface='org.a11y.atspi.DeviceEventListener'", &error);
    dbus_.dbus_error_free(&error);
    DBusMessage* ask = dbus_.dbus_message_new_method_call(kRegistry, kControllerPath, kController, "GetKeystrokeListeners");
    dbus_.dbus_error_init(&error);
    reply = dbus_.dbus_connection_send_with_reply_and_block(connection_, ask, 1000, &error);
    dbus_.dbus_message_unref(ask);
    dbus_.dbus_error_free(&error);
    if (reply) {
        if (dbus_.dbus_message_iter_init(reply, &top) && dbus_.dbus_message_iter_get_arg_type(&top) == dbusArray) {
            dbus_.dbus_message_iter_recurse(&top, &inner);
            // Past the last entry the argument type is the invalid one, no longer a struct, which
            // ends the loop; an empty array ends it at once.
            for (; dbus_.dbus_message_iter_get_arg_type(&inner) == dbusStruct; dbus_.dbus_message_iter_next(&inner))
                KeyListener(&inner, true);
        }
        dbus_.dbus_message_unref(reply);
    }

    // The form is the application's child from now on; a reader that listens learns of it.
    const std::string formPath = PathOf(&form_);
    // A null node sends this from the application's root. The first 0 is the form's index among
    // the application's children, and 'r' makes the value an object reference built from the path.
    Signal(nullptr, kObjectEvents, "ChildrenChanged", "add", 0, 0, 'r', &formPath);
    return true;
}

// The pending call is cancelled while its connection still exists. The flush sends the signals
// still queued, which a close would drop, and a private connection has to be closed before its
// last reference goes.
X11AtSpi::~X11AtSpi()
{
    if (late_) {
        dbus_.dbus_pending_call_cancel(late_);
        dbus_.dbus_pending_call_unref(late_);
    }
    if (connection_) {
        dbus_.dbus_connection_flush(connection_);
        dbus_.dbus_connection_close(connection_);
        dbus_.dbus_connection_unref(connection_);
    }
}

// The descriptor to watch for input, or -1 when there is no connection, the bus has dropped it, or
// its transport has no Unix descriptor.
int X11AtSpi::Fd() const
{
    int fd = -1;
    if (!connection_ || !dbus_.dbus_connection_get_is_connected(connection_) ||
        !dbus_.dbus_connection_get_unix_fd(connection_, &fd))
        return -1;
    return fd;
}

// The timeout of 0 moves what the socket has ready without waiting. Each dispatch then handles one
// message, through Filter first and then, for a method call on one of our paths, through Message,
// until the queue is empty.
void X11AtSpi::Read()
{
    if (!connection_)
        return;
    dbus_.dbus_connection_read_write(connection_, 0);
    while (dbus_.dbus_connection_dispatch(connection_) == dbusDispatchDataRemains) {
    }
}

// Messages read during an earlier wait can lie in libdbus's queue while the socket has nothing new
// to report, so they are dispatched here and do not wait for the next input. The flush comes last
// and so takes their replies along.
void X11AtSpi::Flush()
{
    if (!connection_)
        return;
    while (dbus_.dbus_connection_get_dispatch_status(connection_) == dbusDispatchDataRemains)
        dbus_.dbus_connection_dispatch(connection_);
    dbus_.dbus_connection_flush(connection_);
}

// Finds the node with a given number by walking the tree as it stands now, a parent before its
// children. With a form that holds A and B, and A1 inside A, the form is 1, A is 2, A1 is 3 and B
// is 4; 0 and 5 give null.
AccessibleNode* X11AtSpi::NodeAt(int number) const
{
    if (number < 1)
        return nullptr;
    // Tree order, without recursion: the form is 1.
    AccessibleNode* node = &form_;
    for (int n = 1; n < number; ++n) {
        if (node->AccChildCount() > 0) {
            node = node->AccChild(0);
            continue;
        }
        // Climbs for as long as the node is its parent's last child. Arriving back at the form
        // means the tree has been walked to its end, so there are fewer nodes than number.
        while (node != &form_ && node->AccIndexInParent() + 1 >= node->AccParent()->AccChildCount())
            node = node->AccParent();
        if (node == &form_)
            return nullptr;
        node = node->AccParent()->AccChild(node->AccIndexInParent() + 1);
    }
    return node;
}

// The inverse of NodeAt: one for the node itself plus every node that comes before it in tree
// order. For B, where the form holds A and B, and A holds A1, that is 1, then 2 for A and A1, then
// 1 for the form: 4. A null node gives 0.
int X11AtSpi::NumberOf(const AccessibleNode* node) const
{
    if (!node)
        return 0;
    int number = 1;
    for (const AccessibleNode* n = node; n != &form_; n = n->AccParent()) {
        const AccessibleNode* parent = n->AccParent();
        // The way up ended without meeting this form, so the node has no number here; NodeAt turns
        // 0 into null.
        if (!parent)
            return 0;
        // Each earlier sibling and everything under it come first, then the parent itself.
        std::vector<const AccessibleNode*> stack;
        for (int i = 0; i < n->AccIndexInParent(); ++i)
            stack.push_back(parent->AccChild(i));
        // Counts the sibling's whole subtree with a stack of its own instead of recursion. The
        // order of the visits does not matter, since only their number is used.
        while (!stack.empty()) {
            const AccessibleNode* s = stack.back();
            stack.pop_back();
            ++number;
            for (int i = 0; i < s->AccChildCount(); ++i)
                stack.push_back(s->AccChild(i));
        }
        ++number;
    }
    return number;
}

// Gives null for any path that names no node. sizeof counts the closing zero, hence the - 1; a
// tail that is not a number, such as "root", becomes 0 in atoi and then null in NodeAt.
AccessibleNode* X11AtSpi::FromPath(const char* path) const
{
    if (!path || std::strncmp(path, kPathPrefix, sizeof kPathPrefix - 1) != 0)
        return nullptr;
    return NodeAt(std::atoi(path + sizeof kPathPrefix - 1));
}

// A null node stands for the application, here as in Signal, Property and Answer.
std::string X11AtSpi::PathOf(const AccessibleNode* node) const
{
    return node ? kPathPrefix + std::to_string(NumberOf(node)) : kRootPath;
}

// Called by libdbus for messages to the registered paths. Handle sends a reply or an error for
// every method call, so the call is reported as handled; otherwise libdbus would add an error
// reply of its own.
DBusHandlerResult X11AtSpi::Message(DBusConnection*, DBusMessage* message, void* self)
{
    auto* bridge = static_cast<X11AtSpi*>(self);
    if (bridge->dbus_.dbus_message_get_type(message) != dbusMessageMethodCall)
        return dbusNotYetHandled;
    bridge->platform_.Guard([&] { bridge->Handle(message); });
    return dbusHandled;
}

// Sees every incoming message before the path handlers do. It only listens, so it passes each one
// on, those it has used included.
DBusHandlerResult X11AtSpi::Filter(DBusConnection*, DBusMessage* message, void* self)
{
    auto* bridge = static_cast<X11AtSpi*>(self);
    X11DBus& dbus = bridge->dbus_;
    const char* interface = dbus.dbus_message_get_interface(message);
    const char* member = dbus.dbus_message_get_member(message);
    DBusMessageIter it;
    if (dbus.dbus_message_get_type(message) == dbusMessageSignal && interface && member &&
        Is(interface, kKeyListeners) && dbus.dbus_message_iter_init(message, &it) &&
        dbus.dbus_message_iter_get_arg_type(&it) == dbusStruct) {
        const bool added = Is(member, "KeystrokeListenerRegistered");
        if (added || Is(member, "KeystrokeListenerDeregistered"))
            bridge->KeyListener(&it, added);
    }
    return dbusNotYetHandled;
}

void X11AtSpi::KeyListener(DBusMessageIter* listener, bool added)
{
    // (name, path, device, event types, keys, modifier mask, (synchronous, preemptive, global)).
    // A global listener hears the keys from the registry itself, not from the application. A
    // removal names its listener without the mode.
    DBusMessageIter field, mode;
    // libdbus copies nothing here: field walks the struct inside the message, so what is kept of
    // it goes into key.
    dbus_.dbus_message_iter_recurse(listener, &field);
    // The listener's identity as text: name, path, event types and modifier mask, each with a
    // blank after it, such as ":1.7 /listener 3 0 ". A registration and its removal must build the
    // same text, or the entry would stay and keys would go on being sent.
    std::string key;
    dbus_bool_t global = 0;
    for (int i = 0; i < 7; ++i) {
        const int type = dbus_.dbus_message_iter_get_arg_type(&field);
        if (i < 2 && (type == dbusString || type == dbusObjectPath)) {
            const char* v = nullptr;
            dbus_.dbus_message_iter_get_basic(&field, &v);
            key += v ? v : "";
            key += ' ';
        } else if ((i == 3 || i == 5) && type == dbusUint32) {
            std::uint32_t v = 0;
            dbus_.dbus_message_iter_get_basic(&field, &v);
            key += std::to_string(v) + ' ';
        } else if (i == 6 && type == dbusStruct) {
            dbus_.dbus_message_iter_recurse(&field, &mode);
            // The global flag is the third field of the mode, two steps on. Without a mode, as in
            // a removal, it stays 0.
            if (dbus_.dbus_message_iter_next(&mode) && dbus_.dbus_message_iter_next(&mode) &&
                dbus_.dbus_message_iter_get_arg_type(&mode) == dbusBoolean)
                dbus_.dbus_message_iter_get_basic(&mode, &global);
        }
        if (!dbus_.dbus_message_iter_next(&field))
            break;
    }
    // Global listeners are not entered, so the list is empty when nobody needs the application's
    // keys, and KeyConsumed then returns at once. Removing one that was not entered finds nothing
    // and changes nothing.
    auto it = std::find(keyListeners_.begin(), keyListeners_.end(), key);
    if (added && !global)
        keyListeners_.push_back(key);
    else if (!added && it != keyListeners_.end())
        keyListeners_.erase(it);
}

// Sends call and gives its reply, which the caller has to unref, or null on timeout or a lost
// connection. The unfinished call then goes to late_, to be released by a later KeyConsumed or by
// the destructor. late_ has to be null on entry, or its reference would be overwritten;
// KeyConsumed sees to that.
DBusMessage* X11AtSpi::Ask(DBusMessage* call, int timeoutMs)
{
    DBusPendingCall* pending = nullptr;
    // On a closed connection libdbus can report success and still leave pending null, so both are
    // tested.
    if (!dbus_.dbus_connection_send_with_reply(connection_, call, &pending, timeoutMs) || !pending)
        return nullptr;
    // Milliseconds from the monotonic clock, so that setting the system's time neither stretches
    // nor cuts the wait.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    const long long deadline = now() + timeoutMs;
    // The screen reader may ask about the window before it answers: requests are answered
    // while the call waits.
    while (!dbus_.dbus_pending_call_get_completed(pending)) {
        // read_write returns for any traffic, not just the reply, so the rest is worked out anew
        // each time: if a request comes in after 120 of 300 ms, the next wait is 180.
        const long long left = deadline - now();
        if (left <= 0 || !dbus_.dbus_connection_read_write(connection_, static_cast<int>(left))) {
            late_ = pending;
            return nullptr;
        }
        // Dispatching is also what completes the pending call: libdbus matches the reply to it
        // here, while requests go to Message.
        while (dbus_.dbus_connection_dispatch(connection_) == dbusDispatchDataRemains) {
        }
    }
    DBusMessage* reply = dbus_.dbus_pending_call_steal_reply(pending);
    dbus_.dbus_pending_call_unref(pending);
    return reply;
}

// True only when the registry answers in time that a listener has taken the key. Without a
// listener, without a reply or with one of another type the result is false.
bool X11AtSpi::KeyConsumed(const XKeyEvent& key)
{
    if (!connection_ || keyListeners_.empty())
        return false;
    if (late_) {
        // The registry has not answered the last key yet: this one does not wait for it.
        if (!dbus_.dbus_pending_call_get_completed(late_))
            return false;
        // This answer belongs to an earlier key, so it is dropped unread and the present key gets
        // a call of its own.
        dbus_.dbus_pending_call_unref(late_);
        late_ = nullptr;
    }
    // The key as a toolkit reports it: its symbol with the modifiers applied, its code, the
    // modifiers, its time and its text (a printable character, else the symbol's name).
    XKeyEvent event = key;
    char text[32];
    KeySym keysym = NoSymbol;
    const int n = XLookupString(&event, text, sizeof text, &keysym, nullptr);
    // XLookupString writes Latin-1, so a single byte is its own code point: 0xe9 goes out as the
    // two UTF-8 bytes c3 a9. Control characters do not count as text: Return gives 0x0d here and
    // is sent by its name, "Return".
    const unsigned char c = n == 1 ? static_cast<unsigned char>(text[0]) : 0;
    const bool isText = (c >= 0x20 && c < 0x7f) || c >= 0xa0;
    const char* name = isText ? nullptr : XKeysymToString(keysym);
    DBusMessage* call = dbus_.dbus_message_new_method_call(kRegistry, kControllerPath, kController, "NotifyListenersSync");
    {
        // The block closes the struct before the message is sent.
        X11Reply args(dbus_, call);
        X11Reply e(args, dbusStruct, nullptr);
        e.Uint(key.type == KeyPress ? 0 : 1);
        e.Int(static_cast<int>(keysym));
        const std::int16_t code = static_cast<std::int16_t>(key.keycode);
        const std::int16_t modifiers = static_cast<std::int16_t>(key.state & 0xffff);
        e.Basic(dbusInt16, &code);
        e.Basic(dbusInt16, &modifiers);
        e.Int(static_cast<int>(key.time));
        e.Str(isText ? ToUtf8(std::u32string(1, c)).c_str() : name ? name : "");
        e.Truth(isText);
    }
    DBusMessage* reply = Ask(call, kKeyWaitMs);
    dbus_.dbus_message_unref(call);
    dbus_bool_t consumed = 0;
    if (reply) {
        DBusMessageIter it;
        if (dbus_.dbus_message_iter_init(reply, &it) && dbus_.dbus_message_iter_get_arg_type(&it) == dbusBoolean)
            dbus_.dbus_message_iter_get_basic(&it, &consumed);
        dbus_.dbus_message_unref(reply);
    }
    return consumed != 0;
}

// Answers one method call. An empty return is made first and the values are written straight into
// it. When no branch knows the call, that return is thrown away and an UnknownMethod error goes
// out in its place, so a caller always gets exactly one answer.
void X11AtSpi::Handle(DBusMessage* message)
{
    const char* path = dbus_.dbus_message_get_path(message);
    const bool root = path && std::strcmp(path, kRootPath) == 0;
    AccessibleNode* node = root ? nullptr : FromPath(path);
    const char* interface = dbus_.dbus_message_get_interface(message);
    const char* member = dbus_.dbus_message_get_member(message);
    DBusMessage* reply = dbus_.dbus_message_new_method_return(message);
    X11Reply out(dbus_, reply);
    bool answered = false;
    if (path && std::strcmp(path, kCachePath) == 0 && member && std::strcmp(member, "GetItems") == 0) {
        // Clients ask; the tree is read object by object instead.
        out.EmptyMap("((so)(so)(so)iiassusau)");
        answered = true;
    } else if ((root || node) && interface && member) {
        if (Is(interface, kProperties)) {
            Args args(dbus_, message);
            const std::string asked = args.Str();
            const char* ofInterface = asked.c_str();
            if (Is(member, "Get")) {
                const std::string name = args.Str();
                answered = Property(out, node, ofInterface, name.c_str());
            } else if (Is(member, "GetAll")) {
                static const char* const accessibleNames[] = {"Name", "Description", "Parent", "ChildCount", "Locale",
                                                              "AccessibleId"};
                static const char* const applicationNames[] = {"ToolkitName", "Version", "AtspiVersion", "Id"};
                X11Reply all(out, dbusArray, "{sv}");
                // Property writes the value of each entry, as it does for Get, so both give the
                // same. A name in the lists above must be one that Property knows, or its entry
                // would be left without a value.
                auto add = [&](const char* const* names, std::size_t count) {
                    for (size_t i = 0; i < count; ++i) {
                        X11Reply entry(all, dbusDictEntry, nullptr);
                        entry.Str(names[i]);
                        Property(entry, node, ofInterface, names[i]);
                    }
                };
                if (Is(ofInterface, kAccessible))
                    add(accessibleNames, std::size(accessibleNames));
                else if (Is(ofInterface, kApplication) && root)
                    add(applicationNames, std::size(applicationNames));
                // An interface without a list here gets an empty map, not an error.
                answered = true;
            } else if (Is(member, "Set") && root && Is(ofInterface, kApplication)) {
                // The registry numbers the application: Set("Id", variant int).
                DBusMessageIter it, v;
                // The value is the third argument, inside a variant. One that is not an int32
                // leaves applicationId_ as it was, and the call still gets its empty return.
                if (dbus_.dbus_message_iter_init(message, &it) && dbus_.dbus_message_iter_next(&it) &&
                    dbus_.dbus_message_iter_next(&it) && dbus_.dbus_message_iter_get_arg_type(&it) == dbusVariant) {
                    dbus_.dbus_message_iter_recurse(&it, &v);
                    if (dbus_.dbus_message_iter_get_arg_type(&v) == dbusInt32)
                        dbus_.dbus_message_iter_get_basic(&v, &applicationId_);
                }
                answered = true;
            }
        } else {
            answered = Answer(out, node, interface, member, message);
        }
    }
    if (!answered) {
        dbus_.dbus_message_unref(reply);
        reply = dbus_.dbus_message_new_error(message, "org.freedesktop.DBus.Error.UnknownMethod",
                                             "no such method on this object");
    }
    // libdbus takes a reference of its own for the queue, so ours can go right after.
    dbus_.dbus_connection_send(connection_, reply, nullptr);
    dbus_.dbus_message_unref(reply);
}

// Writes one property as a variant into out, which is the reply for Get and a dictionary entry for
// GetAll. An unknown name gives false before anything has been written.
bool X11AtSpi::Property(X11Reply& out, AccessibleNode* node, const char* interface, const char* name)
{
    auto str = [&](const char* value) {
        X11Reply v(out, dbusVariant, "s");
        v.Str(value);
    };
    auto num = [&](int value) {
        X11Reply v(out, dbusVariant, "i");
        v.Int(value);
    };
    if (Is(interface, kAccessible)) {
        if (Is(name, "Name"))
            str(Utf8(node ? node->AccName() : form_.AccName()).c_str());
        else if (Is(name, "Description"))
            str(node ? Utf8(node->AccDescription()).c_str() : "");
        else if (Is(name, "Parent")) {
            X11Reply v(out, dbusVariant, "(so)");
            // The application hangs under the registry's object that Embed returned; a node's
            // parent is always on our own connection, and a null parent becomes the application's
            // root.
            if (!node)
                v.Ref(registryName_.c_str(), registryPath_.c_str());
            else
                v.Ref(uniqueName_.c_str(), PathOf(node->AccParent()).c_str());
        } else if (Is(name, "ChildCount"))
            num(node ? node->AccChildCount() : 1);
        else if (Is(name, "Locale"))
            str("en_US");
        else if (Is(name, "AccessibleId"))
            str("");
        else
            return false;
    } else if (Is(interface, kApplication) && !node) {
        if (Is(name, "ToolkitName"))
            str("vcl");
        else if (Is(name, "Version"))
            str("1.0");
        else if (Is(name, "AtspiVersion"))
            str("2.1");
        else if (Is(name, "Id"))
            num(applicationId_);
        else
            return false;
    } else if (Is(interface, kAction) && node && node->AccActionCount() > 0 && Is(name, "NActions")) {
        num(node->AccActionCount());
    } else if (Is(interface, kText) && MemoOf(node)) {
        const X11EditBuffer& buffer = MemoOf(node)->Buffer();
        if (Is(name, "CharacterCount"))
            num(static_cast<int>(buffer.Size()));
        else if (Is(name, "CaretOffset"))
            num(static_cast<int>(buffer.Caret()));
        else
            return false;
    } else {
        return false;
    }
    return true;
}

// Writes the return values of one method, found by interface and then by member; a null node is
// the application. Args gives the arguments in order only, so each branch has to read them in the
// method's own order. False means that nothing was written.
bool X11AtSpi::Answer(X11Reply& out, AccessibleNode* node, const char* interface, const char* member,
                      DBusMessage* message)
{
    Args args(dbus_, message);
    if (Is(interface, kAccessible)) {
        const int children = node ? node->AccChildCount() : 1;
        auto child = [&](int i) { return node ? node->AccChild(i) : (i == 0 ? &form_ : nullptr); };
        if (Is(member, "GetChildAtIndex")) {
            AccessibleNode* c = child(args.Int());
            // D-Bus has no null reference and no empty object path, so a missing child is told as
            // an empty name with AT-SPI2's null path.
            out.Ref(c ? uniqueName_.c_str() : "", c ? PathOf(c).c_str() : "/org/a11y/atspi/null");
        } else if (Is(member, "GetChildren")) {
            X11Reply list(out, dbusArray, "(so)");
            for (int i = 0; i < children; ++i)
                list.Ref(uniqueName_.c_str(), PathOf(child(i)).c_str());
        } else if (Is(member, "GetIndexInParent")) {
            out.Int(node ? (node == &form_ ? 0 : node->AccIndexInParent()) : -1);
        } else if (Is(member, "GetRelationSet")) {
            X11Reply set(out, dbusArray, "(ua(so))");
        } else if (Is(member, "GetRole")) {
            out.Uint(node ? RoleNumber(node->AccRole()) : 75);
        } else if (Is(member, "GetRoleName") || Is(member, "GetLocalizedRoleName")) {
            out.Str(node ? RoleName(node->AccRole()) : "application");
        } else if (Is(member, "GetState")) {
            const unsigned long long bits = node ? StateBits(*node, platform_.Input().WindowFocused()) : 0;
            X11Reply words(out, dbusArray, "u");
            // The state set travels as two 32-bit words, the low one first: READ_ONLY, bit 43, is
            // bit 11 of the second.
            words.Uint(static_cast<unsigned>(bits));
            words.Uint(static_cast<unsigned>(bits >> 32));
        } else if (Is(member, "GetAttributes")) {
            out.EmptyMap("{ss}");
        } else if (Is(member, "GetApplication")) {
            out.Ref(uniqueName_.c_str(), kRootPath);
        } else if (Is(member, "GetInterfaces")) {
            X11Reply names(out, dbusArray, "s");
            names.Str(kAccessible);
            // Clients call only what is named here, so the conditions for Action and Text are the
            // same ones that Answer and Property test before they answer.
            if (!node)
                names.Str(kApplication);
            else
                names.Str(kComponent);
            if (node && node->AccActionCount() > 0)
                names.Str(kAction);
            if (MemoOf(node))
                names.Str(kText);
        } else {
            return false;
        }
        return true;
    }
    if (Is(interface, kApplication) && !node) {
        if (Is(member, "GetLocale"))
            out.Str("en_US");
        else if (Is(member, "GetApplicationBusAddress"))
            out.Str("");
        else
            return false;
        return true;
    }
    if (!node)
        return false;
    if (Is(interface, kComponent)) {
        // Coordinates: 0 the screen's, 1 the window's, 2 the parent's.
        auto extents = [&](const AccessibleNode* of, unsigned coords) {
            // The bounds are the form's own coordinates and serve as the window's unchanged. For
            // the parent's, its corner is taken off: a node at Left 30 in a parent at Left 10 is
            // at 20. Only the position moves, so width and height stay the same in all three.
            TRect r = of->AccFormBounds();
            int dx = 0, dy = 0;
            if (coords == 0) {
                if (X11Form* form = platform_.FormPeer()) {
                    ::Window child = 0;
                    // Asks the server where the window's corner lies on the root, because a window
                    // manager may have put the window inside a frame, and its own position would
                    // then be relative to that.
                    XTranslateCoordinates(platform_.Server().XDisplay(), form->Window(), platform_.Server().Root(), 0,
                                          0, &dx, &dy, &child);
                }
            } else if (coords == 2 && of->AccParent()) {
                TRect p = of->AccParent()->AccFormBounds();
                dx = -p.Left;
                dy = -p.Top;
            }
            return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
        };
        if (Is(member, "GetExtents")) {
            TRect r = extents(node, args.Uint());
            X11Reply box(out, dbusStruct, nullptr);
            box.Int(r.Left);
            box.Int(r.Top);
            box.Int(r.Width());
            box.Int(r.Height());
        } else if (Is(member, "GetPosition")) {
            TRect r = extents(node, args.Uint());
            out.Int(r.Left);
            out.Int(r.Top);
        } else if (Is(member, "GetSize")) {
            TRect r = node->AccFormBounds();
            out.Int(r.Width());
            out.Int(r.Height());
        } else if (Is(member, "Contains")) {
            const int x = args.Int(), y = args.Int();
            TRect r = extents(node, args.Uint());
            // The right and bottom edges are outside: a node from 10 to 20 holds 10 but not 20, so
            // neighbours that touch do not both claim a point.
            out.Truth(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
        } else if (Is(member, "GetAccessibleAtPoint")) {
            const int x = args.Int(), y = args.Int();
            const unsigned coords = args.Uint();
            // The deepest showing child under the point; the later of two overlapping siblings.
            AccessibleNode* hit = nullptr;
            // Each round goes one level down. The children are tried from the last to the first,
            // and a level without a match ends the search with hit at the deepest one found. If no
            // child matches at all, the answer is the null reference, not node itself.
            for (AccessibleNode* at = node; at;) {
                AccessibleNode* next = nullptr;
                for (int i = at->AccChildCount() - 1; i >= 0 && !next; --i) {
                    AccessibleNode* c = at->AccChild(i);
                    TRect r = extents(c, coords);
                    if ((c->AccStates() & asShowing) && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
                        next = c;
                }
                if (next)
                    hit = next;
                at = next;
            }
            out.Ref(hit ? uniqueName_.c_str() : "", hit ? PathOf(hit).c_str() : "/org/a11y/atspi/null");
        } else if (Is(member, "GetLayer")) {
            out.Uint(node == &form_ ? 7 : 3); // the window layer, the widget layer
        } else if (Is(member, "GrabFocus")) {
            out.Truth(false);
        } else {
            return false;
        }
        return true;
    }
    // A node without actions falls through to the false at the end, which Handle turns into an
    // error.
    if (Is(interface, kAction) && node->AccActionCount() > 0) {
        if (Is(member, "GetName") || Is(member, "GetLocalizedName")) {
            const char* name = node->AccActionName(args.Int());
            out.Str(name ? name : "");
        } else if (Is(member, "GetDescription") || Is(member, "GetKeyBinding")) {
            out.Str("");
        } else if (Is(member, "GetActions")) {
            X11Reply list(out, dbusArray, "(sss)");
            for (int i = 0; i < node->AccActionCount(); ++i) {
                X11Reply a(list, dbusStruct, nullptr);
                a.Str(node->AccActionName(i));
                a.Str("");
                a.Str("");
            }
        } else if (Is(member, "DoAction")) {
            // The action runs before Handle sends the reply, so signals it sets off reach the bus
            // ahead of the answer.
            out.Truth(node->AccDoAction(args.Int()));
        } else {
            return false;
        }
        return true;
    }
    if (Is(interface, kText) && MemoOf(node)) {
        const X11EditBuffer& buffer = MemoOf(node)->Buffer();
        const X11TextStore& text = buffer.Text();
        const int size = static_cast<int>(text.Size());
        // Offsets count characters, not UTF-8 bytes. A negative end means the end of the text, and
        // an end before start gives "": of 5 characters, (2, -1) gives 2 to 5 and (4, 1) gives
        // nothing.
        auto slice = [&](int start, int end) {
            start = std::clamp(start, 0, size);
            end = end < 0 ? size : std::clamp(end, start, size);
            return ToUtf8(text.Substr(start, end - start));
        };
        if (Is(member, "GetText")) {
            // Read in a statement of its own: C++ does not fix the order in which two arguments of
            // one call are evaluated, and start has to be taken first.
            const int start = args.Int();
            out.Str(slice(start, args.Int()));
        } else if (Is(member, "GetCharacterAtOffset")) {
            const int at = args.Int();
            out.Int(at >= 0 && at < size ? static_cast<int>(text[at]) : 0);
        } else if (Is(member, "GetStringAtOffset") || Is(member, "GetTextAtOffset")) {
            const int at = args.Int();
            unsigned granularity = args.Uint();
            // GetTextAtOffset's boundaries: 0 character, 1-2 word, 3-4 sentence, 5-6 line.
            if (Is(member, "GetTextAtOffset"))
                granularity = granularity == 0 ? 0 : granularity <= 2 ? 1 : 3;
            int start = 0, end = 0;
            Span(text, at, granularity, start, end);
            out.Str(slice(start, end));
            out.Int(start);
            out.Int(end);
        } else if (Is(member, "GetNSelections")) {
            out.Int(buffer.HasSelection() ? 1 : 0);
        } else if (Is(member, "GetSelection")) {
            // There is one selection at most, number 0. Any other number, or no selection, is
            // answered with 0 and 0.
            const bool one = buffer.HasSelection() && args.Int() == 0;
            out.Int(one ? static_cast<int>(buffer.SelStart()) : 0);
            out.Int(one ? static_cast<int>(buffer.SelEnd()) : 0);
        } else if (Is(member, "GetDefaultAttributes")) {
            out.EmptyMap("{ss}");
        } else if (Is(member, "GetAttributes") || Is(member, "GetAttributeRun")) {
            // An empty set of attributes that holds from 0 to the end: the whole text is a single
            // run.
            out.EmptyMap("{ss}");
            out.Int(0);
            out.Int(size);
        } else {
            return false;
        }
        return true;
    }
    return false;
}

// Sends one event in AT-SPI2's layout: a detail string, two numbers, a variant and an empty map.
// For 's' and 'i' value points to the value itself, so for a string to the char pointer; for 'r'
// it points to a std::string with a path. libdbus copies what is appended, so callers may pass
// their locals. Before Open and without a bus this does nothing.
void X11AtSpi::Signal(const AccessibleNode* node, const char* interface, const char* member, const char* detail,
                      int detail1, int detail2, char variantType, const void* value)
{
    if (!connection_)
        return;
    DBusMessage* signal = dbus_.dbus_message_new_signal(PathOf(node).c_str(), interface, member);
    X11Reply out(dbus_, signal);
    out.Str(detail);
    out.Int(detail1);
    out.Int(detail2);
    const char signature[2] = {variantType, 0};
    {
        // The variant's block ends before the map is appended, since the map belongs to the
        // message and not to the variant.
        X11Reply v(out, dbusVariant, variantType == 'r' ? "(so)" : signature);
        if (variantType == 'r')
            v.Ref(uniqueName_.c_str(), static_cast<const std::string*>(value)->c_str());
        else
            v.Basic(variantType, value);
    }
    out.EmptyMap("{sv}");
    dbus_.dbus_connection_send(connection_, signal, nullptr);
    dbus_.dbus_message_unref(signal);
}

void X11AtSpi::StateSignal(const AccessibleNode& node, const char* state, bool on)
{
    const int zero = 0;
    Signal(&node, kObjectEvents, "StateChanged", state, on ? 1 : 0, 0, 'i', &zero);
}

void X11AtSpi::Changed(AccessibleNode& node, AccessibleChange change)
{
    const unsigned states = node.AccStates();
    switch (change) {
    case AccessibleChange::Name: {
        const std::string name = Utf8(node.AccName());
        const char* p = name.c_str();
        Signal(&node, kObjectEvents, "PropertyChange", "accessible-name", 0, 0, 's', &p);
        break;
    }
    case AccessibleChange::Showing:
        StateSignal(node, "visible", (states & asVisible) != 0);
        StateSignal(node, "showing", (states & asShowing) != 0);
        break;
    case AccessibleChange::Selected: StateSignal(node, "selected", (states & asSelected) != 0); break;
    case AccessibleChange::Focused: {
        // The focus is kept as a number, so no pointer to a node outlives that node here. The same
        // number again sends nothing. Otherwise the old node's loss is told before the new node's
        // gain, and NodeAt gives null when there is no old one.
        const int number = NumberOf(&node);
        if (number == focused_)
            break;
        if (AccessibleNode* before = NodeAt(focused_))
            StateSignal(*before, "focused", false);
        focused_ = number;
        StateSignal(node, "focused", true);
        const int zero = 0;
        Signal(&node, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, 'i', &zero);
        break;
    }
    case AccessibleChange::Bounds: {
        const int zero = 0;
        Signal(&node, kObjectEvents, "BoundsChanged", "", 0, 0, 'i', &zero);
        break;
    }
    }
}

void X11AtSpi::WindowActivated(bool active)
{
    const int zero = 0;
    StateSignal(form_, "active", active);
    Signal(&form_, "org.a11y.atspi.Event.Window", active ? "Activate" : "Deactivate", "", 0, 0, 'i', &zero);
    // Changed is silent while the focus stays on the same node, so a window that becomes active
    // again has to name its focused node here; a reader would otherwise hear of the window alone.
    if (AccessibleNode* focused = NodeAt(focused_); focused && active) {
        StateSignal(*focused, "focused", true);
        Signal(focused, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, 'i', &zero);
    }
}

void X11AtSpi::TextChanged(AccessibleNode& node, std::size_t offset, const std::u32string& removed,
                           const std::u32string& inserted)
{
    // A replaced selection is told as its deletion, then the insertion.
    auto say = [&](const char* kind, const std::u32string& text) {
        // Replacing "ab" at offset 3 with "xyz" sends a delete with 3 and 2, then an insert with 3
        // and 3. The offset serves both, since the new text goes in where the old one was taken
        // out. An empty part sends nothing, so plain typing is a single insert.
        if (text.empty())
            return;
        const std::string utf8 = ToUtf8(text);
        const char* p = utf8.c_str();
        Signal(&node, kObjectEvents, "TextChanged", kind, static_cast<int>(offset), static_cast<int>(text.size()), 's',
               &p);
    };
    say("delete", removed);
    say("insert", inserted);
}

void X11AtSpi::CaretMoved(AccessibleNode& node, std::size_t offset)
{
    // The offset travels in the first number; the variant says nothing here and is 0 because the
    // layout needs one.
    const int zero = 0;
    Signal(&node, kObjectEvents, "TextCaretMoved", "", static_cast<int>(offset), 0, 'i', &zero);
}

} // namespace vcl::platform::x11
