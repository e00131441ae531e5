#!/usr/bin/env bash
# The show command under Wine: started through start.exe with /min (show command 7, minimised
# and not activated) the main window comes up minimised and stays so; started plainly or with
# /max (show command 3) it comes up maximised.
#
# The window's state is read on both sides: X (unmapped or iconic) and Windows (wintext.exe:
# visible and iconic, so not merely never shown). wintext.exe sees every window of the prefix's
# desktop, so this test must run while no other reader of the prefix runs (RUN_SERIAL).
#   minimised.sh READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX WINTEXT.EXE
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
[ $# -eq 7 ] || { echo "usage: $0 READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX WINTEXT.EXE" >&2; exit 2; }
wintext=$(realpath "$7")
wine_begin minimised "${@:1:6}"

class=$(basename "$READER" | tr '[:upper:]' '[:lower:]')
title=$(title_value WindowTitle) || fatal "the window title is not known"

# The main window of the program, mapped or not: the one of its class with the window title.
main_window() {
    local w
    for w in $(windows_of_class "$class"); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$title" ] && { echo "$w"; return 0; }
    done
    return 1
}
has_main_window() { WIN=$(main_window); }
is_minimised() {
    local s m
    s=$(wm_state)
    m=$(xprop -id "$WIN" WM_STATE 2>/dev/null)
    [[ $s == *_NET_WM_STATE_HIDDEN* || $m == *"window state: Iconic"* ]] && return 0
    [ "$(xwininfo -id "$WIN" 2>/dev/null | sed -n 's/.*Map State: //p')" != IsViewable ]
}
stays_minimised() { # for a second and a half
    local i
    for i in $(seq 1 15); do is_minimised || return 1; sleep 0.1; done
}
maximised_on_screen() { find_window && is_maximised; }

for option in /min "" /max; do
    log "--- wine start ${option:-(no option)}"
    # start.exe hands the show command to the new process and ends; the reader is not its child.
    (cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" \
        wine start $option /unix "$READER") >>"$E2E_TMP/reader.out" 2>>"$E2E_TMP/reader.err" </dev/null &
    WINE_PIDS="$WINE_PIDS $!"
    wait_for 15 "start ${option:-plain}: the program makes its main window" has_main_window || continue
    READER_PID=$(window_pid "$WIN")
    WINE_PIDS="$WINE_PIDS $READER_PID"
    if [ "$option" == /min ]; then
        expect "start /min: the main window is minimised and stays so" stays_minimised
        log "WM_STATE: $(xprop -id "$WIN" WM_STATE | tr -s '\n\t ' ' '); $(wm_state)"
        states=$(wine "$wintext" "$title" 2>/dev/null | tr -d '\r' | awk '$1 == "window" { print $6 }')
        expect_eq "start /min: for Windows the one main window is shown and minimised" minimised "$states"
        # A minimised window may be unmapped, out of the window manager's reach.
        kill "$READER_PID"
        gone() { ! kill -0 "$READER_PID" 2>/dev/null; }
        wait_for 10 "start /min: the program ends" gone
        continue
    else
        wait_for 10 "start ${option:-plain}: the main window is maximised" maximised_on_screen
        expect "start ${option:-plain}: and not minimised" test -z "$(wm_state | grep -o _NET_WM_STATE_HIDDEN)"
    fi
    probe close "$WIN"
    gone() { ! kill -0 "$READER_PID" 2>/dev/null; }
    wait_for 10 "start ${option:-plain}: the program ends when its window is closed" gone
done
e2e_end
