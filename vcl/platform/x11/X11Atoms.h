#pragma once
// Every atom the program uses, by name: the enumerator is the name with an "atom" prefix. Those
// the start-up needs (the first frame and the icon just after it) are interned together when the
// display opens, the others together when one of them is first asked for (the clipboard's, a
// message box's, a hint's). To add one, append a line to the list it belongs to.
#include "../Platform.h" // before any X11 header: Xlib's None macro would hide MessageIcon::None
#include <X11/Xlib.h>

namespace vcl::platform::x11 {

#define READER_X11_ATOMS_AT_START(X)   \
    X(WM_PROTOCOLS)                    \
    X(WM_DELETE_WINDOW)                \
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
    X(_XSETTINGS_SETTINGS)             \
    X(AT_SPI_BUS)

#define READER_X11_ATOMS_LATER(X)      \
    X(_NET_WM_WINDOW_TYPE_DIALOG)      \
    X(_NET_WM_WINDOW_TYPE_TOOLTIP)     \
    X(_NET_WM_ALLOWED_ACTIONS)         \
    X(_NET_WM_ACTION_MOVE)             \
    X(_NET_WM_ACTION_CLOSE)            \
    X(_MOTIF_WM_HINTS)                 \
    X(CLIPBOARD)                       \
    X(TARGETS)                         \
    X(TEXT)                            \
    X(INCR)                            \
    X(MULTIPLE)                        \
    X(TIMESTAMP)                       \
    X(_READER_SELECTION)

enum X11Atom {
#define READER_X11_ATOM_ENUM(name) atom##name,
    READER_X11_ATOMS_AT_START(READER_X11_ATOM_ENUM)
    READER_X11_ATOMS_LATER(READER_X11_ATOM_ENUM)
#undef READER_X11_ATOM_ENUM
    atomCount
};

// The atoms before this one are interned at the start.
#define READER_X11_ATOM_ONE(name) +1
constexpr int kAtomsAtStart = 0 READER_X11_ATOMS_AT_START(READER_X11_ATOM_ONE);
#undef READER_X11_ATOM_ONE

} // namespace vcl::platform::x11
