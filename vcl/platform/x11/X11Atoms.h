#pragma once
// Every atom the program uses, interned together in one XInternAtoms call when the display opens.
// To add one, append a line to the list: the enumerator is the name with an "atom" prefix.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include <X11/Xlib.h>

namespace vcl::platform::x11 {

#define READER_X11_ATOMS(X)            \
    X(WM_PROTOCOLS)                    \
    X(WM_DELETE_WINDOW)                \
    X(WM_STATE)                        \
    X(WM_CHANGE_STATE)                 \
    X(UTF8_STRING)                     \
    X(COMPOUND_TEXT)                   \
    X(_NET_SUPPORTED)                  \
    X(_NET_SUPPORTING_WM_CHECK)        \
    X(_NET_WORKAREA)                   \
    X(_NET_FRAME_EXTENTS)              \
    X(_NET_REQUEST_FRAME_EXTENTS)      \
    X(_NET_WM_NAME)                    \
    X(_NET_WM_ICON)                    \
    X(_NET_WM_PID)                     \
    X(_NET_WM_STATE)                   \
    X(_NET_WM_STATE_MAXIMIZED_VERT)    \
    X(_NET_WM_STATE_MAXIMIZED_HORZ)    \
    X(_NET_WM_STATE_HIDDEN)            \
    X(_NET_WM_WINDOW_TYPE)             \
    X(_NET_WM_WINDOW_TYPE_NORMAL)      \
    X(_NET_WM_WINDOW_TYPE_DIALOG)      \
    X(_NET_WM_WINDOW_TYPE_TOOLTIP)     \
    X(_NET_WM_ALLOWED_ACTIONS)         \
    X(_NET_WM_ACTION_MOVE)             \
    X(_NET_WM_ACTION_CLOSE)            \
    X(_NET_ACTIVE_WINDOW)              \
    X(_MOTIF_WM_HINTS)                 \
    X(CLIPBOARD)                       \
    X(TARGETS)                         \
    X(TEXT)                            \
    X(INCR)                            \
    X(MULTIPLE)                        \
    X(TIMESTAMP)                       \
    X(ATOM_PAIR)                       \
    X(_READER_SELECTION)               \
    X(_XSETTINGS_SETTINGS)              \
    X(AT_SPI_BUS)

enum X11Atom {
#define READER_X11_ATOM_ENUM(name) atom##name,
    READER_X11_ATOMS(READER_X11_ATOM_ENUM)
#undef READER_X11_ATOM_ENUM
    atomCount
};

} // namespace vcl::platform::x11
