#!/usr/bin/env bash
# The reader's selections against other programs that ask a lot or behave badly (selpeer): a
# 1 MB CLIPBOARD goes by INCR to 5 and to 50 requestors asking at once, each getting all of it;
# a requestor that stops asking holds up nobody and is given up after the idle limit (5 s), one
# that asks again before it is served on; one that goes away in the middle is dropped at once
# (the reader then sleeps with no timer); MULTIPLE answers each pair, None for a target it does
# not give, and TARGETS names it.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/text_lib.sh"
e2e_begin selections "$@"
SELPEER=$(realpath "$(opt selpeer)")
command -v xclip >/dev/null || fatal "needs xclip (scripts/setup.sh installs it)"
[ -r "/proc/self/syscall" ] || { log "no /proc/PID/syscall here: skipped"; exit 77; }

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area

# Whether the reader is asleep in poll() with no timeout: no timer is set. (poll's third
# argument is the timeout, ppoll's a pointer to one.)
sleeps_without_timer() {
    local call
    read -ra call <"/proc/$READER_PID/syscall" 2>/dev/null || return 1
    case "${call[0]}" in
        7) [ $((call[3] & 0xffffffff)) -eq $((0xffffffff)) ] ;;
        271) [ "${call[3]}" = 0x0 ] ;;
        *) return 1 ;;
    esac
}
sleeps_with_timer() {
    local call
    read -ra call <"/proc/$READER_PID/syscall" 2>/dev/null || return 1
    case "${call[0]}" in
        7) [ $((call[3] & 0xffffffff)) -ne $((0xffffffff)) ] ;;
        271) [ "${call[3]}" != 0x0 ] ;;
        *) return 1 ;;
    esac
}
wait_for 5 "at rest, the reader sleeps with no timer" sleeps_without_timer

# MULTIPLE on a short selection: the first word, copied.
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 20 ctrl+Home shift+ctrl+Right ctrl+c
ours() { [ "$(xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -c TIMESTAMP)" -ge 1 ]; }
wait_for 5 "the reader owns the clipboard" ours
word=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null)
log "the copied word: '$word'"
expect "TARGETS names MULTIPLE" grep -qx MULTIPLE <<<"$(xclip -o -selection clipboard -t TARGETS 2>/dev/null)"
"$SELPEER" multiple CLIPBOARD UTF8_STRING TARGETS NO_SUCH_TARGET >"$E2E_TMP/multiple.out" 2>&1
log "MULTIPLE: $(tr '\n' ';' <"$E2E_TMP/multiple.out")"
expect_eq "MULTIPLE: UTF8_STRING is answered with the word" "UTF8_STRING UTF8_STRING ${#word}" \
    "$(grep '^UTF8_STRING ' "$E2E_TMP/multiple.out")"
expect "MULTIPLE: TARGETS is answered as a list of atoms" grep -q '^TARGETS ATOM [1-9]' "$E2E_TMP/multiple.out"
expect_eq "MULTIPLE: the unknown target's property is None" "NO_SUCH_TARGET refused" \
    "$(grep '^NO_SUCH_TARGET' "$E2E_TMP/multiple.out")"

# The large selection: pasted from another program, then copied by the reader.
big="$E2E_TMP/big.txt"
large_text >"$big"
size=$(stat -c %s "$big")
xclip -i -selection clipboard "$big" 2>/dev/null
offered() { [ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 10)" == "Line 00001" ]; }
wait_for 5 "another program offers the $size bytes" offered
page1=$(page_hash)
xdotool key --delay 20 ctrl+a ctrl+v
page_changed() { [ "$(page_hash)" != "$page1" ]; }
wait_for 10 "Ctrl+V: the text shows" page_changed
xdotool key --delay 20 ctrl+a ctrl+c
wait_for 5 "the reader owns the clipboard with it" ours
xclip -o -selection clipboard -t UTF8_STRING >"$E2E_TMP/xclip.txt" 2>/dev/null
expect "the reader's clipboard is the text pasted" cmp -s "$big" "$E2E_TMP/xclip.txt"

# Requestors at once: every one of them gets the whole text.
fetch() { # K CASE
    local out="$E2E_TMP/fetch$1"
    mkdir -p "$out"
    "$SELPEER" fetch "$1" CLIPBOARD UTF8_STRING "$out" 20 >"$out/report" 2>&1
    local complete identical=0 f
    complete=$(grep -c " complete $size\$" "$out/report")
    for f in "$out"/*.bin; do cmp -s "$big" "$f" && identical=$((identical + 1)); done
    expect_eq "$2: requestors that complete with $size bytes" "$1" "$complete" ||
        log "$2: $(grep -v " complete $size\$" "$out/report" | head -5 | tr '\n' ';')"
    expect_eq "$2: results byte for byte the text copied" "$1" "$identical"
}
fetch 5 "5 requestors at once"
fetch 50 "50 requestors at once"
wait_for 3 "after the transfers, the reader sleeps with no timer" sleeps_without_timer

# Requestors that stop asking: one for less than the idle limit, one for more; meanwhile
# others are served.
"$SELPEER" stall CLIPBOARD UTF8_STRING 2 >"$E2E_TMP/stall2.out" 2>&1 &
stall2=$!
"$SELPEER" stall CLIPBOARD UTF8_STRING 7 >"$E2E_TMP/stall7.out" 2>&1 &
stall7=$!
stalled() { grep -q '^stalled [1-9]' "$E2E_TMP/stall2.out" && grep -q '^stalled [1-9]' "$E2E_TMP/stall7.out"; }
wait_for 10 "two requestors have their first pieces and stop asking" stalled
wait_for 2 "while a transfer waits for its requestor, a timer is set for the idle limit" sleeps_with_timer
fetch 5 "5 requestors while two others stall"
wait "$stall2" "$stall7"
expect_eq "a requestor that asks again after 2 s gets its next piece" "resumed 65535" \
    "$(sed -n 2p "$E2E_TMP/stall2.out")"
expect_eq "a requestor silent for 7 s has been given up" "dropped" "$(sed -n 2p "$E2E_TMP/stall7.out")"
wait_for 3 "with both gone, the reader sleeps with no timer" sleeps_without_timer

# A requestor that goes away in the middle: dropped at once, long before the idle limit.
"$SELPEER" vanish CLIPBOARD UTF8_STRING >"$E2E_TMP/vanish.out" 2>&1
expect "a requestor took a piece and went away" grep -q '^vanished [1-9]' "$E2E_TMP/vanish.out"
t0=$(now_ms)
wait_for 3 "the transfer to it is dropped at once: the reader sleeps with no timer" sleeps_without_timer
log "dropped within $(($(now_ms) - t0)) ms"
fetch 5 "5 requestors after it"
expect "no report box: the reader shows one window" test "$(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null | wc -l)" -eq 1
expect "the reader is still running" reader_alive
e2e_end
