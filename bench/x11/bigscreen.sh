#!/usr/bin/env bash
# The part of bench/run.sh on a screen of E2E_SCREEN (3840x2160 there): its own Xvfb and openbox,
# then the time from a key press to its glyph in the reader's text, and the X server's CPU time
# per article switch and per wheel step (over the large title's article 1, which is long enough
# to scroll). Prints "key: MS...", "server-switch: US...", "server-wheel: US..." and
# "reader-wheel: US...", one figure per repetition.
#   E2E_SCREEN=WxH bash bench/x11/bigscreen.sh X11PROBE FIRSTFRAME READER LARGE_TITLE_READER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/e2e/lib.sh"
source "$here/../lib.sh"
E2E_NAME=bench-bigscreen E2E_SHOT_ON_FAILURE=0
X11PROBE=$1 firstframe=$2 reader=$3 big=$4
x_session_begin
export HOME="$E2E_TMP/home"
cd "$E2E_TMP/run" || exit 1
make_openers

READER=$reader
start_reader >/dev/null || exit 1
# The text cursor goes on the blank line after the first paragraph (found by its rows without a
# dark pixel), so that a typed letter moves no other word.
text_w=$((WIN_W * 3 / 4))
blank_top="" blank_rows=0 seen_text=0
for y in $(seq $((STRIP_Y1 + 4)) $((STRIP_Y1 + 400))); do
    if [ "$(probe dark "$WIN" 0 "$y" "$text_w" 1)" = 0 ]; then
        if [ "$seen_text" = 1 ]; then
            [ -n "$blank_top" ] || blank_top=$y
            blank_rows=$((blank_rows + 1))
        fi
    else
        seen_text=1
        [ "$blank_rows" -ge 10 ] && break
        blank_top="" blank_rows=0
    fi
done
[ -n "$blank_top" ] && [ "$blank_rows" -ge 10 ] || { echo "bench: found no blank line in article 1" >&2; exit 1; }
xdotool mousemove $((WIN_X + 8)) $((WIN_Y + blank_top + blank_rows / 2)) click 1
sleep 0.3
key=$("$firstframe" -K "$WIN_X" $((WIN_Y + blank_top)) "$text_w" "$blank_rows" -n 10) ||
    { echo "bench: the key press runs failed" >&2; exit 1; }
echo "key: $key"
switch=()
for _ in 1 2; do
    for k in 2 3 4 5 6 7 8 9 10 1; do
        read -r _ sus <<<"$(link_click "$k")"
        [ -n "${sus:-}" ] || exit 1
        switch+=("$sus")
    done
done
echo "server-switch: ${switch[*]}"
stop_reader

READER=$big
start_reader >/dev/null || exit 1
server=() own=()
for _ in $(seq 1 10); do
    before=$(page_hash)
    read -r us sus <<<"$(click_cost $((WIN_X + WIN_W / 3)) $((WIN_Y + (STRIP_Y1 + WIN_H) / 2)) 5)"
    [ "$(page_hash)" != "$before" ] || { echo "bench: a wheel step did not scroll the article" >&2; exit 1; }
    server+=("$sus") own+=("$us")
done
echo "server-wheel: ${server[*]}"
echo "reader-wheel: ${own[*]}"
stop_reader
