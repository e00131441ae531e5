#!/usr/bin/env bash
# A paste larger than the reader takes (64 MiB) is refused: the reader says so in a message box
# whose caption is the application title, the text in the text area stays as it was, and the
# owner (selpeer, sending by INCR) sees the transfer abandoned: the reader's receiving window
# goes. An owner that announces the size is refused before it sends a byte; one that
# understates it is refused once the bytes pass the limit. A paste under the limit from the same
# owner arrives whole.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/text_lib.sh"
e2e_begin pastelimit "$@"
SELPEER=$(realpath "$(opt selpeer)")
command -v xclip >/dev/null || fatal "needs xclip (scripts/setup.sh installs it)"
readonly MIB=1048576 LIMIT=$((64 * 1048576))

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 20 ctrl+Home
sleep 0.3
page1=$(page_hash)

# The application title: the program file's name, its first letter as it is, the rest lower case.
title=$(basename "$READER")
title=${title%%.*}
title="${title:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${title:1}")"
BOX=""
box_shows() {
    BOX=$(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null | grep -vx "$WIN" | head -1)
    [ -n "$BOX" ]
}
box_gone() { ! box_shows; }
page_is() { [ "$(page_hash)" == "$1" ]; }
peak_mib() { echo $(($(awk '/^VmHWM/ { print $2 }' "/proc/$READER_PID/status") / 1024)); }

# Offers SIZE bytes announcing ANNOUNCED, pastes with Ctrl+V and checks the refusal.
refused() { # CASE SIZE ANNOUNCED
    local out="$E2E_TMP/offer-$3.out" owner
    "$SELPEER" offer CLIPBOARD "$2" "$3" 20 >"$out" 2>&1 &
    owner=$!
    owning() { grep -q '^owning' "$out"; }
    wait_for 5 "$1: another program owns the clipboard" owning
    xdotool key --delay 20 ctrl+v
    if ! wait_for 20 "$1: a message box shows" box_shows; then
        kill "$owner" 2>/dev/null
        wait "$owner"
        return 1
    fi
    expect_eq "$1: its caption is the application title" "WM_NAME(STRING) = \"$title\"" "$(xprop -id "$BOX" WM_NAME)"
    read -r _ _ bw bh _ <<<"$(probe geometry "$BOX")"
    expect "$1: it shows dark text (the message) on its face" test "$(probe dark "$BOX" 0 0 "$bw" "$bh")" -ge 100
    log "$1: screenshot: $(screenshot "pastelimit-$3")"
    wait "$owner"
    log "$1: the owner: $(tr '\n' ';' <"$out")"
    LAST_SENT=$(sed -n 's/^requestor gone after \([0-9]*\)$/\1/p' "$out")
    expect "$1: the owner sees the reader's receiving window go" test -n "$LAST_SENT"
    xdotool key Return
    wait_for 5 "$1: Enter dismisses the box" box_gone
    wait_for 5 "$1: the text area shows what it showed before" page_is "$page1"
    log "$1: the reader's peak resident memory so far: $(peak_mib) MiB"
    expect "$1: the reader is still running" reader_alive
}

refused "70 MiB, announced" $((70 * MIB)) $((70 * MIB))
expect_eq "70 MiB, announced: refused before a byte was sent" 0 "${LAST_SENT:-none}"
refused "70 MiB, announced as 1 MiB" $((70 * MIB)) $MIB
expect "70 MiB announced as 1 MiB: refused once past the limit (after ${LAST_SENT:-none} bytes)" \
    test "${LAST_SENT:-0}" -ge $((LIMIT - 262144)) -a "${LAST_SENT:-0}" -le $((LIMIT + 262144))
expect "the refused pastes took less than the text itself would (peak $(peak_mib) MiB)" test "$(peak_mib)" -lt 1024

# Under the limit, from the same owner: it arrives.
out="$E2E_TMP/offer-small.out"
"$SELPEER" offer CLIPBOARD $((2 * MIB)) $((2 * MIB)) 20 >"$out" 2>&1 &
owner=$!
owning() { grep -q '^owning' "$out"; }
wait_for 5 "2 MiB: another program owns the clipboard" owning
xdotool key --delay 20 ctrl+v
wait "$owner"
expect_eq "2 MiB: the owner sent it all" "sent $((2 * MIB))" "$(sed -n 2p "$out")"
page_changed() { [ "$(page_hash)" != "$page1" ]; }
wait_for 10 "2 MiB: the paste shows" page_changed
expect "no box this time" box_gone
xdotool key --delay 20 ctrl+a ctrl+c
ours() { [ "$(xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -c TIMESTAMP)" -ge 1 ]; }
wait_for 5 "the reader owns the clipboard" ours
# The caret was at the start: the pasted text comes first, then the article's.
python3 -c 'import sys; n = int(sys.argv[1]); line = "A line of the text that is far too large to paste.\n"
sys.stdout.write((line * (n // len(line) + 1))[:n])' $((2 * MIB)) >"$E2E_TMP/small.txt"
xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c $((2 * MIB)) >"$E2E_TMP/back.txt"
expect "2 MiB: all of it is in the text, as sent" cmp -s "$E2E_TMP/small.txt" "$E2E_TMP/back.txt"
e2e_end
