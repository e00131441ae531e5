#!/usr/bin/env bash
# A program whose form description is broken reports the error in one message box before any
# window of its own shows: a dialog whose caption is the application title (from the program
# file's name), that Enter dismisses, after which the program ends with status 0.
# The first argument is that program (the build's brokenform), not the reader.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin brokenform "$@"

start_program() {
    (cd "$E2E_TMP/run" && exec env HOME="$E2E_TMP/home" "$READER") \
        >"$E2E_TMP/reader.out" 2>"$E2E_TMP/reader.err" </dev/null &
    READER_PID=$!
}
# The box comes up within milliseconds of the start, sooner than the reader's window; right after
# openbox announces itself a window mapped that early was sometimes never shown (not diagnosed).
sleep 0.5
start_program
wait_for 10 "the program shows a window" find_window || fatal "no window; the program is $(reader_alive && echo running || echo gone); stderr: $(head -3 "$E2E_TMP/reader.err")"
sleep 0.3
expect_eq "exactly one window shows" 1 "$(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null | wc -l)"
expect_eq "it is a dialog" "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG" \
    "$(xprop -id "$WIN" _NET_WM_WINDOW_TYPE)"
transient=$(xprop -id "$WIN" WM_TRANSIENT_FOR)
expect "it is transient for no other window (there is none): $transient" \
    test "$transient" == "WM_TRANSIENT_FOR:  not found."
title=$(basename "$READER")
title=${title%%.*}
# The first character as it is, the rest lower-cased.
title="${title:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${title:1}")"
expect_eq "its caption is the application title" "WM_NAME(STRING) = \"$title\"" "$(xprop -id "$WIN" WM_NAME)"
read -r _ _ w h _ <<<"$(probe geometry "$WIN")"
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
expect "it cannot be resized (minimum = maximum = ${w}x${h})" \
    grep -q "program specified minimum size: ${w} by ${h}" <<<"$hints"
expect "and the maximum is the same" grep -q "program specified maximum size: ${w} by ${h}" <<<"$hints"
expect "it shows dark text (the message) on its face" test "$(probe dark "$WIN" 0 0 "$w" "$h")" -ge 100
log "screenshot: $(screenshot brokenform)"

xdotool key Return
gone() { ! reader_alive || [ "$(ps -o stat= -p "$READER_PID")" == Z ]; }
wait_for 5 "Enter dismisses the box and the program ends" gone
wait "$READER_PID"
status=$?
READER_PID=""
expect_eq "the exit status" 0 "$status"
expect "nothing was written to stdout or stderr" reader_output_empty
e2e_end
