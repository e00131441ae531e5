#!/usr/bin/env bash
# A program whose form description is broken (a build of the program with one property misspelt
# in it) reports the error in exactly one message box before any window of its own shows: a dialog
# titled with the application title (the program file's base name) that names the line of the
# misspelt property and has one button, OK; once it is dismissed (Enter on X, a click on OK
# under Wine) the program ends with exit status 0, and no main window ever showed.
#
#   brokenform.sh LAUNCHER BROKEN-PROGRAM X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR dfm=BROKEN.DFM word=WORD
# WORD is the misspelt property name in BROKEN.DFM. The box's texts are read on the Windows side
# (wintext.exe); on X, the box's window properties are checked instead.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin brokenform "$@"
dfm=$(opt dfm) word=$(opt word)
on_wine && need_text_reader

line=$(grep -n -m1 -w "$word" "$dfm" | cut -d: -f1)
[ -n "$line" ] || fatal "no '$word' in $dfm"
app_title=$(application_title "$READER")
log "the misspelt '$word' is on line $line of the description; the application title is $app_title"

run_program
# Every window the process shows, recorded until it ends: a main window flashing up in between
# would be caught.
seen_log="$E2E_TMP/seen"
(while kill -0 "$READER_PID" 2>/dev/null; do program_windows; sleep 0.05; done >>"$seen_log") &
EXTRA_PIDS="$EXTRA_PIDS $!"
watcher=$!

box_up() { [ -n "$(program_windows)" ]; }
wait_for 15 "the program shows a window" box_up ||
    fatal "no window; the program is $(reader_alive && echo running || echo gone); stderr: $(head -3 "$E2E_TMP/reader.err")"
sleep 0.5 # a second window would be up by now
windows=$(program_windows)
expect_eq "exactly one window shows" 1 "$(grep -c . <<<"$windows")"
WIN=$(head -1 <<<"$windows")
expect_eq "its title is the application title" "$app_title" "$(xdotool getwindowname "$WIN")"
read -r _ _ w h _ <<<"$(probe geometry "$WIN")"
expect "it shows dark text (the message) on its face" test "$(probe dark "$WIN" 0 0 "$w" "$h")" -ge 100
log "screenshot: $(screenshot "$E2E_NAME")"

if on_wine; then
    texts=$(wintext "$app_title")
    log "the box holds: $(tr '\n' ';' <<<"$texts")"
    message=$(awk '$1 == "Static" && $6 == 1 { $1 = $2 = $3 = $4 = $5 = $6 = ""; sub(/^ +/, ""); if (length($0) > length(m)) m = $0 } END { print m }' <<<"$texts")
    expect "the message names line $line of the description (message: '$message')" \
        grep -qE "(^|[^0-9])$line([^0-9]|\$)" <<<"$message"
    expect "the message names the misspelt property" grep -qF "$word" <<<"$message"
    buttons=$(awk '$1 == "Button" && $6 == 1' <<<"$texts")
    expect_eq "the box has one button" 1 "$(grep -c . <<<"$buttons")"
    expect_eq "the button is OK" OK "$(awk '{ print $7 }' <<<"$buttons" | head -1)"
    read -r _ l t r b _ <<<"$(head -1 <<<"$buttons")"
    xdotool mousemove $(((${l:-0} + ${r:-0}) / 2)) $(((${t:-0} + ${b:-0}) / 2)) click 1
else
    expect_eq "it is a dialog" "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG" \
        "$(xprop -id "$WIN" _NET_WM_WINDOW_TYPE)"
    transient=$(xprop -id "$WIN" WM_TRANSIENT_FOR)
    expect "it is transient for no other window (there is none): $transient" \
        test "$transient" == "WM_TRANSIENT_FOR:  not found."
    hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
    expect "it cannot be resized (minimum = maximum = ${w}x${h})" \
        grep -q "program specified minimum size: ${w} by ${h}" <<<"$hints"
    expect "and the maximum is the same" grep -q "program specified maximum size: ${w} by ${h}" <<<"$hints"
    xdotool key Return
fi
expect_clean_exit 10
wait "$watcher" 2>/dev/null
expect_eq "no other window showed at any time" "$WIN" "$(sort -u "$seen_log" | tr '\n' ' ' | sed 's/ $//')"
e2e_end
