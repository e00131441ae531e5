#!/usr/bin/env bash
# A broken form description under Wine: a build of the program whose description has one
# property misspelt shows exactly one message box, titled with the application title (the
# program file's base name) and naming the line of the misspelt property; once it is dismissed
# with a click on OK the process ends with exit status 0, and no main window ever showed.
#
#   broken.sh BROKEN.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX WINTEXT.EXE BROKEN.DFM WORD
# WORD is the misspelt property name in BROKEN.DFM.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
[ $# -eq 9 ] || { echo "usage: $0 BROKEN.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX WINTEXT.EXE BROKEN.DFM WORD" >&2; exit 2; }
wintext=$(realpath "$7") dfm=$8 word=$9
wine_begin broken "${@:1:6}"

line=$(grep -n -m1 -w "$word" "$dfm" | cut -d: -f1)
[ -n "$line" ] || fatal "no '$word' in $dfm"
app_title=$(basename "$READER")
app_title=${app_title%%.*}
app_title=${app_title:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${app_title:1}")
log "the misspelt '$word' is on line $line of the description; the application title is $app_title"

(cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" wine "$READER") \
    >"$E2E_TMP/reader.out" 2>"$E2E_TMP/reader.err" </dev/null &
READER_PID=$!
shown_windows() { # "id name" per window of the process on the screen, Wine's 1x1 helpers left out
    local w g
    for w in $(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null); do
        g=$(probe geometry "$w" 2>/dev/null) || continue
        read -r _ _ gw gh _ <<<"$g"
        [ "$gw" -ge 20 ] && [ "$gh" -ge 20 ] && echo "$w $(xdotool getwindowname "$w")"
    done
}
# Every window the process shows, recorded until it ends: a main window flashing up in between
# would be caught.
seen_log="$E2E_TMP/seen"
(while kill -0 "$READER_PID" 2>/dev/null; do shown_windows | cut -d' ' -f1; sleep 0.05; done >>"$seen_log") &
WATCH_PID=$!
WINE_PIDS="$WATCH_PID"

box_up() { [ -n "$(shown_windows)" ]; }
wait_for 15 "the program shows a window" box_up
sleep 0.5 # a second window would be up by now
windows=$(shown_windows)
log "windows shown: $(tr '\n' ';' <<<"$windows")"
expect_eq "exactly one window shows" 1 "$(grep -c . <<<"$windows")"
read -r box box_name <<<"$(head -1 <<<"$windows")"
expect_eq "its title is the application title" "$app_title" "$box_name"

texts=$(wine "$wintext" "$app_title" 2>/dev/null | tr -d '\r')
log "the box holds: $(tr '\n' ';' <<<"$texts")"
message=$(awk '$1 == "Static" && $6 == 1 { $1 = $2 = $3 = $4 = $5 = $6 = ""; sub(/^ +/, ""); if (length($0) > length(m)) m = $0 } END { print m }' <<<"$texts")
expect "the message names line $line of the description (message: '$message')" \
    grep -qE "(^|[^0-9])$line([^0-9]|\$)" <<<"$message"
expect "the message names the misspelt property" grep -qF "$word" <<<"$message"
buttons=$(awk '$1 == "Button" && $6 == 1' <<<"$texts")
expect_eq "the box has one button" 1 "$(grep -c . <<<"$buttons")"
expect_eq "the button is OK" OK "$(awk '{ print $7 }' <<<"$buttons" | head -1)"
log "screenshot: $(screenshot broken)"

read -r _ l t r b _ <<<"$(head -1 <<<"$buttons")"
xdotool mousemove $(((${l:-0} + ${r:-0}) / 2)) $(((${t:-0} + ${b:-0}) / 2)) click 1
reader_gone() { ! reader_alive || [ "$(ps -o stat= -p "$READER_PID")" == Z ]; }
wait_for 10 "a click on OK ends the program" reader_gone
wait "$READER_PID"
status=$?
READER_PID=""
expect_eq "the program's exit status" 0 "$status"
wait "$WATCH_PID" 2>/dev/null
expect_eq "no other window showed at any time" "$box" "$(sort -u "$seen_log" | tr '\n' ' ' | sed 's/ $//')"
e2e_end
