#!/usr/bin/env bash
# A minimised start: the program started minimised comes up minimised and stays so, its one
# main window minimised rather than never shown; started plainly it comes up maximised.
#
# Under Wine the launcher says so: start.exe with /min (show command 7, minimised and not
# activated), plainly or with /max (show command 3). The window's state is read on both sides:
# X (unmapped or iconic) and Windows (wintext.exe: visible and iconic).
# An X program has no launcher's show command: there the window manager starts it minimised
# (openbox's per-application rule, as a user sets it), and the program must leave it so, and
# show its page maximised once the user restores it.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
if [ "${1:-}" == x11 ]; then
    E2E_WM_CONFIG=$(mktemp "${TMPDIR:-/tmp}/reader-openbox.XXXXXX")
    cat >"$E2E_WM_CONFIG" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="*"><iconic>yes</iconic></application></applications>
</openbox_config>
XML
fi
e2e_begin minimised "$@"
[ -z "${E2E_WM_CONFIG:-}" ] || E2E_ALSO_REMOVE=$E2E_WM_CONFIG
title=$(title_value WindowTitle) || fatal "the window title is not known"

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

if [ "$LAUNCHER" == x11 ]; then
    need xwininfo
    run_program
    # The main window, mapped or not: the program's window with the window title.
    has_main_window() {
        local w
        for w in $(xdotool search --pid "$READER_PID" 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$title" ] && { WIN=$w; return 0; }
        done
        return 1
    }
    wait_for 15 "the program makes its main window" has_main_window || fatal "no main window"
    wait_for 5 "the window manager takes it in minimised" is_minimised
    expect "the main window stays minimised" stays_minimised
    log "WM_STATE: $(xprop -id "$WIN" WM_STATE | tr -s '\n\t ' ' '); $(wm_state)"
    xdotool windowactivate "$WIN" 2>/dev/null
    wait_for 10 "restored, the main window is maximised on the screen" maximised_on_screen
    wait_for 10 "and shows the strip and the ten article links" scan_layout
    wait_for 5 "and article 1 with link 1 yellow" shows_article_of_link 1
    probe close "$WIN"
    expect_clean_exit 10
    e2e_end
fi

need xwininfo
need_text_reader
class=$(basename "$READER" | tr '[:upper:]' '[:lower:]')
# The main window of the program, mapped or not: the one of its class with the window title.
main_window() {
    local w
    for w in $(xdotool search --class "^$class\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$title" ] && { echo "$w"; return 0; }
    done
    return 1
}
has_main_window() { WIN=$(main_window); }

for option in /min "" /max; do
    log "--- wine start ${option:-(no option)}"
    # start.exe hands the show command to the new process and ends; the program is not its child.
    (cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" \
        wine start $option /unix "$READER") >>"$E2E_TMP/reader.out" 2>>"$E2E_TMP/reader.err" </dev/null &
    EXTRA_PIDS="$EXTRA_PIDS $!"
    wait_for 15 "start ${option:-plain}: the program makes its main window" has_main_window || continue
    READER_PID=$(window_pid "$WIN")
    EXTRA_PIDS="$EXTRA_PIDS $READER_PID"
    if [ "$option" == /min ]; then
        expect "start /min: the main window is minimised and stays so" stays_minimised
        log "WM_STATE: $(xprop -id "$WIN" WM_STATE | tr -s '\n\t ' ' '); $(wm_state)"
        states=$(wintext "$title" | awk '$1 == "window" { print $6 }')
        expect_eq "start /min: for Windows the one main window is shown and minimised" minimised "$states"
        # A minimised window may be unmapped, out of the window manager's reach.
        kill "$READER_PID"
        wait_for 10 "start /min: the program ends" reader_gone
        continue
    fi
    wait_for 10 "start ${option:-plain}: the main window is maximised" maximised_on_screen
    expect "start ${option:-plain}: and not minimised" test -z "$(wm_state | grep -o _NET_WM_STATE_HIDDEN)"
    probe close "$WIN"
    wait_for 10 "start ${option:-plain}: the program ends when its window is closed" reader_gone
done
e2e_end
