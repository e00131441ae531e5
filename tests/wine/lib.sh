# shellcheck shell=bash disable=SC2034 # the tests that source this use the rest of the names
# The end-to-end harness for the Windows program under Wine, sourced by each test. It is the Linux
# harness (tests/e2e/lib.sh: Xvfb, openbox, the recording openers, x11probe, the layout scan)
# with the reader started through wine in a prepared prefix (scripts/wine-prefix.sh).
#
# A test calls:  wine_begin NAME READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX
# then start_reader (or start_reader_with ...), the helpers, and finally e2e_end.
#
# Every process of the prefix (the reader, start.exe, winebrowser) talks to the one wineserver
# of the prefix, which other tests share: a test stops only the processes it started, never the
# server.

# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

WINE_PIDS="" # further processes of this test to stop at the end (start.exe, a found reader)

wine_begin() { # NAME READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX
    [ $# -eq 7 ] || { echo "usage: $0 READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX" >&2; exit 2; }
    local prefix=$7
    command -v wine >/dev/null || { echo "$1: needs wine (scripts/setup.sh installs it)" >&2; exit 1; }
    [ -f "$prefix/.reader-prefix" ] ||
        { echo "$1: no prepared Wine prefix at $prefix (scripts/wine-prefix.sh makes one)" >&2; exit 1; }
    WINEPREFIX=$(realpath "$prefix")
    export WINEPREFIX WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
    e2e_begin "${@:1:6}"
    trap wine_cleanup EXIT
    READER_LAUNCH=(wine)
    PREFIX_DPI=$(cat "$WINEPREFIX/.reader-prefix")
}

wine_cleanup() {
    local pid
    for pid in $WINE_PIDS; do kill "$pid" 2>/dev/null; done
    e2e_cleanup
    for pid in $WINE_PIDS; do
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    return 0
}

# The reader's top-level window: besides it Wine maps nothing of the process but 1x1 helpers
# (the input method's window), which are left out.
find_window() {
    reader_alive || return 1
    local w g
    for w in $(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null); do
        g=$(probe geometry "$w" 2>/dev/null) || continue
        read -r _ _ gw gh _ <<<"$g"
        if [ "$gw" -ge 100 ] && [ "$gh" -ge 100 ]; then WIN=$w; return 0; fi
    done
    return 1
}

# Hints are override-redirect windows; Wine's own 1x1 helpers are not hints.
hint_windows() { probe popups root | awk '$3 >= 20 && $4 >= 10'; }

# Windows of the program file, found by the class Wine gives them (the file's name, lower case),
# whichever process made them: "id" per line.
windows_of_class() { # exe name, e.g. reader.exe
    xdotool search --class "^$1\$" 2>/dev/null
}

window_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p'; }

# The text area that has the keyboard focus shows a blinking caret, so a page is known by the
# set of pictures it shows over a blink.
page_looks() { # -> the distinct hashes of the article page over 1.2 s
    local i
    for i in $(seq 1 12); do page_hash; sleep 0.1; done | sort -u
}
looks_like() { grep -qxF "$(page_hash)" <<<"$1"; } # LOOKS
