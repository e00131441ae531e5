#include "X11DBus.h"

#include <dlfcn.h>

namespace vcl::platform::x11 {

bool X11DBus::Load()
{
    library_ = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        return false;
    bool complete = true;
#define READER_DBUS_RESOLVE(ret, name, args)                                                                           \
    name = reinterpret_cast<ret(*) args>(dlsym(library_, #name));                                                     \
    complete = complete && name;
    READER_DBUS_CALLS(READER_DBUS_RESOLVE)
#undef READER_DBUS_RESOLVE
    if (!complete) {
        dlclose(library_);
        library_ = nullptr;
    }
    return complete;
}

X11DBus::~X11DBus()
{
    if (library_)
        dlclose(library_);
}

} // namespace vcl::platform::x11
