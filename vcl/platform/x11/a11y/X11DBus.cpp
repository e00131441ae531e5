/*
 * Resolves libdbus-1's functions by name at run time, from the same macro list that declares them,
 * so each name meets its own slot. Load must return true before a call is made through the struct.
 */
#include "X11DBus.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

namespace vcl::platform::x11 {

#define READER_DBUS_COUNT(ret, name, args) +1
static_assert(offsetof(X11DBus, dbus_message_iter_close_container) ==
                  (0 READER_DBUS_CALLS(READER_DBUS_COUNT) - 1) * sizeof(void*),
              "the calls lie one after another");
#undef READER_DBUS_COUNT

bool X11DBus::Load()
{
    // The names one after another, each ended by its NUL.
    static const char names[] =
#define READER_DBUS_NAME(ret, name, args) #name "\0"
        READER_DBUS_CALLS(READER_DBUS_NAME);
#undef READER_DBUS_NAME
    library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    char* slot = reinterpret_cast<char*>(&dbus_error_init);
    // Name and slot advance together; the empty string after the last NUL ends the loop.
    for (const char* name = names; *name; name += std::strlen(name) + 1, slot += sizeof(void*)) {
        void* call = dlsym(library, name);
        if (!call) {
            // Slots already filled keep their old addresses, so callers must go by Load's result.
            dlclose(library);
            library = nullptr;
            return false;
        }
        std::memcpy(slot, &call, sizeof call);
    }
    return true;
}

X11DBus::~X11DBus()
{
    if (library)
        dlclose(library);
}

} // namespace vcl::platform::x11
