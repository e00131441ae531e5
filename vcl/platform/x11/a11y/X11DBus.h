/*
 * Declares by hand the part of libdbus-1's C interface that the bridge uses, and holds the
 * functions as pointers in one struct. A single macro list is the source for all of them: here it
 * makes the members, and in X11DBus.cpp the name strings and the count that checks the layout. The
 * pointers start null, Load fills them, and callers then use the members like the library's own
 * functions. The library handle sits in the same object, so the pointers are good only while that
 * object lives.
 */
#pragma once
// libdbus-1, loaded at run time and only when an assistive technology can be listening, so that
// the program neither links it nor pays for it otherwise. Only the calls the accessibility bridge
// makes are declared, from the library's documented interface; the types it leaves opaque stay
// opaque, and the two it lets callers allocate (the error and the iterator) are given room enough.
#include <cstdint>

namespace vcl::platform::x11 {

// These three are never defined, so code can pass their addresses but cannot copy one or look
// inside. The library counts references to them: what a caller owns goes back through the matching
// unref call.
struct DBusConnection;
struct DBusMessage;
struct DBusPendingCall;
// The library writes into this struct, so field order and sizes must match its own. Call
// dbus_error_init before passing one in and dbus_error_free once it has been set, which releases
// the name and message.
struct DBusError {
    const char* name;
    const char* message;
    // Takes the place of the library's flag bits, which share one unsigned, and so keeps the next
    // field at its offset.
    unsigned bits;
    void* padding;
};
// An iterator borrows from its message: a string read through it points into the message and is
// gone once that is released.
struct DBusMessageIter {
    // Pointers rather than bytes give the space a pointer's alignment too: 128 bytes where a
    // pointer takes 8.
    void* space[16]; // the library's iterator is smaller; it is only ever filled by the library
};
using dbus_bool_t = std::uint32_t;
// The library's own values. A filter or path handler that returns dbusNotYetHandled passes the
// message on to the next handler; dbusHandled stops it there.
enum DBusHandlerResult { dbusHandled = 0, dbusNotYetHandled = 1 };
// Handed to dbus_connection_register_fallback, which gives one message function a path and
// everything below it. The spare slots keep the struct at the size the library expects.
struct DBusObjectPathVTable {
    void (*unregister)(DBusConnection*, void*);
    DBusHandlerResult (*message)(DBusConnection*, DBusMessage*, void*);
    void (*padding[4])(void*);
};

// The D-Bus type codes the bridge reads and writes.
enum : int {
    // What dbus_message_iter_get_arg_type returns past the last argument, so a loop over arguments
    // ends on it.
    dbusInvalid = 0,
    dbusInt16 = 'n',
    dbusInt32 = 'i',
    dbusUint32 = 'u',
    dbusBoolean = 'b',
    dbusString = 's',
    dbusObjectPath = 'o',
    dbusArray = 'a',
    dbusVariant = 'v',
    // This code and the next are for the iterator calls; a signature string writes brackets
    // instead, as in (so) or a{sv}.
    dbusStruct = 'r',
    dbusDictEntry = 'e',
};
// The first two are results of dbus_message_get_type. The last is a dispatch status: while it
// comes back, messages still wait in the queue, and the socket need not turn readable again for
// them.
enum { dbusMessageMethodCall = 1, dbusMessageSignal = 4, dbusDispatchDataRemains = 0 };
using DBusFilter = DBusHandlerResult (*)(DBusConnection*, DBusMessage*, void*);

struct X11DBus {
// X gets the return type, the name and the parameter list, whose own parentheses keep its commas
// from splitting it into more macro arguments. The first and last entries are fixed points: Load
// starts at dbus_error_init, and the static_assert in X11DBus.cpp measures to
// dbus_message_iter_close_container. A new call therefore goes somewhere between them.
#define READER_DBUS_CALLS(X)                                                                                          \
    X(void, dbus_error_init, (DBusError*))                                                                           \
    X(void, dbus_error_free, (DBusError*))                                                                           \
    X(DBusConnection*, dbus_connection_open_private, (const char*, DBusError*))                                      \
    X(dbus_bool_t, dbus_bus_register, (DBusConnection*, DBusError*))                                                 \
    X(const char*, dbus_bus_get_unique_name, (DBusConnection*))                                                      \
    X(void, dbus_connection_set_exit_on_disconnect, (DBusConnection*, dbus_bool_t))                                  \
    X(dbus_bool_t, dbus_connection_register_fallback,                                                                \
      (DBusConnection*, const char*, const DBusObjectPathVTable*, void*))                                            \
    X(dbus_bool_t, dbus_connection_get_unix_fd, (DBusConnection*, int*))                                             \
    X(dbus_bool_t, dbus_connection_read_write, (DBusConnection*, int))                                               \
    X(int, dbus_connection_dispatch, (DBusConnection*))                                                              \
    X(int, dbus_connection_get_dispatch_status, (DBusConnection*))                                                   \
    X(dbus_bool_t, dbus_connection_get_is_connected, (DBusConnection*))                                              \
    X(dbus_bool_t, dbus_connection_send, (DBusConnection*, DBusMessage*, std::uint32_t*))                            \
    X(DBusMessage*, dbus_connection_send_with_reply_and_block, (DBusConnection*, DBusMessage*, int, DBusError*))     \
    X(dbus_bool_t, dbus_connection_send_with_reply, (DBusConnection*, DBusMessage*, DBusPendingCall**, int))        \
    X(dbus_bool_t, dbus_pending_call_get_completed, (DBusPendingCall*))                                              \
    X(DBusMessage*, dbus_pending_call_steal_reply, (DBusPendingCall*))                                               \
    X(void, dbus_pending_call_cancel, (DBusPendingCall*))                                                            \
    X(void, dbus_pending_call_unref, (DBusPendingCall*))                                                             \
    X(void, dbus_bus_add_match, (DBusConnection*, const char*, DBusError*))                                          \
    X(dbus_bool_t, dbus_connection_add_filter, (DBusConnection*, DBusFilter, void*, void (*)(void*)))                \
    X(void, dbus_connection_flush, (DBusConnection*))                                                                \
    X(void, dbus_connection_close, (DBusConnection*))                                                                \
    X(void, dbus_connection_unref, (DBusConnection*))                                                                \
    X(DBusMessage*, dbus_message_new_method_call, (const char*, const char*, const char*, const char*))              \
    X(DBusMessage*, dbus_message_new_method_return, (DBusMessage*))                                                  \
    X(DBusMessage*, dbus_message_new_error, (DBusMessage*, const char*, const char*))                                \
    X(DBusMessage*, dbus_message_new_signal, (const char*, const char*, const char*))                                \
    X(void, dbus_message_unref, (DBusMessage*))                                                                      \
    X(void, dbus_message_set_auto_start, (DBusMessage*, dbus_bool_t))                                                \
    X(int, dbus_message_get_type, (DBusMessage*))                                                                    \
    X(const char*, dbus_message_get_path, (DBusMessage*))                                                            \
    X(const char*, dbus_message_get_interface, (DBusMessage*))                                                       \
    X(const char*, dbus_message_get_member, (DBusMessage*))                                                          \
    X(dbus_bool_t, dbus_message_iter_init, (DBusMessage*, DBusMessageIter*))                                         \
    X(int, dbus_message_iter_get_arg_type, (DBusMessageIter*))                                                       \
    X(void, dbus_message_iter_get_basic, (DBusMessageIter*, void*))                                                  \
    X(dbus_bool_t, dbus_message_iter_next, (DBusMessageIter*))                                                       \
    X(void, dbus_message_iter_recurse, (DBusMessageIter*, DBusMessageIter*))                                         \
    X(void, dbus_message_iter_init_append, (DBusMessage*, DBusMessageIter*))                                         \
    X(dbus_bool_t, dbus_message_iter_append_basic, (DBusMessageIter*, int, const void*))                             \
    X(dbus_bool_t, dbus_message_iter_open_container, (DBusMessageIter*, int, const char*, DBusMessageIter*))         \
    X(dbus_bool_t, dbus_message_iter_close_container, (DBusMessageIter*, DBusMessageIter*))

// The calls, in the list's order and nothing between them: Load fills them as one table.
#define READER_DBUS_MEMBER(ret, name, args) ret(*name) args = nullptr;
    // An entry becomes, for example, int(*dbus_connection_dispatch)(DBusConnection*) = nullptr.
    // dlsym gives a bare address, so neither the compiler nor Load notices a signature that
    // differs from the library's.
    READER_DBUS_CALLS(READER_DBUS_MEMBER)
#undef READER_DBUS_MEMBER

    // Loads libdbus-1.so.3 and every call above; false (and nothing kept loaded) if any is missing.
    bool Load();
    // Connections and messages must be released before this runs, as releasing them needs the
    // calls. As a member of X11AtSpi, the struct outlasts that class's destructor body.
    ~X11DBus();

    // Kept behind the calls so that the first slot stays at offset 0.
    void* library = nullptr; // owned: the dlopen handle (public, as the calls: one layout)
};

} // namespace vcl::platform::x11
