#!/usr/bin/env bash
# A large paste: about 1 MB from another program arrives whole, shows at once, scrolls to its end,
# and goes back out whole (by INCR: the reader sends it in pieces, as it is larger than one core
# X request). A second reader then pastes it from the first: the first sends the pieces and the
# second takes them (xclip itself sends it whole, in one big request).
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin paste "$@"
need xclip

big="$E2E_TMP/big.txt"
large_text >"$big"
size=$(stat -c %s "$big")
log "the text: $size bytes"

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area
page1=$(page_hash)
xclip -i -selection clipboard "$big" 2>/dev/null
offered() { [ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 10)" == "Line 00001" ]; }
wait_for 5 "another program offers the text" offered

xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
t0=$(now_ms)
xdotool key --delay 20 ctrl+a ctrl+v
page_changed() { [ "$(page_hash)" != "$page1" ]; }
wait_for 10 "Ctrl+V: the pasted text shows" page_changed
log "the pasted text showed $(($(now_ms) - t0)) ms after the keys"
# The caret is at the end of what was pasted, and the end shows.
shown=$(page_hash)
xdotool key --delay 20 ctrl+Home
at_start() { [ "$(page_hash)" != "$shown" ]; }
wait_for 5 "Ctrl+Home shows the start of the pasted text" at_start
xdotool key --delay 20 ctrl+End
at_end() { [ "$(page_hash)" == "$shown" ]; }
wait_for 5 "Ctrl+End shows its end again" at_end

# Back out: Ctrl+A, Ctrl+C, and another program reads it all.
xdotool key --delay 20 ctrl+a ctrl+c
ours() { [ "$(xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -c TIMESTAMP)" -ge 1 ]; }
wait_for 5 "the reader owns the clipboard" ours
xclip -o -selection clipboard -t UTF8_STRING >"$E2E_TMP/back.txt" 2>"$E2E_TMP/xclip.err"
expect_eq "read back: as many bytes as pasted" "$size" "$(stat -c %s "$E2E_TMP/back.txt")"
expect "read back: the same text" cmp -s "$big" "$E2E_TMP/back.txt"
xclip -o -selection clipboard -t STRING >"$E2E_TMP/back1.txt" 2>/dev/null
expect_eq "read back as STRING: one byte for each of the 2-byte é and the 3-byte quotes" \
    $((size - 12000 * (1 + 2 + 2))) "$(stat -c %s "$E2E_TMP/back1.txt")"

# The second reader, over the first, pastes from it.
(cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" "$READER") \
    >"$E2E_TMP/reader2.out" 2>"$E2E_TMP/reader2.err" </dev/null &
reader2=$!
second_window() { WIN2=$(xdotool search --onlyvisible --pid "$reader2" 2>/dev/null | head -1); [ -n "$WIN2" ]; }
wait_for 10 "a second reader shows its window" second_window
second_hash() { probe hash "$WIN2" 0 "$STRIP_Y1" "$WIN_W" $((WIN_H - STRIP_Y1)); }
second_painted() { [ "$(probe dark "$WIN2" 0 "$STRIP_Y1" "$WIN_W" $((WIN_H - STRIP_Y1)))" -ge 2000 ]; }
wait_for 10 "the second reader shows its article" second_painted
sleep 0.5
start2=$(second_hash)
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 20 ctrl+a ctrl+v
second_changed() { [ "$(second_hash)" != "$start2" ]; }
wait_for 10 "the second reader shows what it pasted from the first" second_changed
sleep 0.5
# A mark typed in front tells the second reader's text from the first's.
xdotool key --delay 20 ctrl+Home
xdotool type --delay 30 "B2 "
xdotool key --delay 20 ctrl+a ctrl+c
{ printf 'B2 '; cat "$big"; } >"$E2E_TMP/expected2.txt"
second_owns() { [ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 13)" == "B2 Line 00001" ]; }
wait_for 5 "the second reader owns the clipboard, its mark in front" second_owns
xclip -o -selection clipboard -t UTF8_STRING >"$E2E_TMP/back2.txt" 2>/dev/null
expect_eq "through the second reader: as many bytes, and the mark" $((size + 3)) "$(stat -c %s "$E2E_TMP/back2.txt")"
expect "through the second reader: the same text" cmp -s "$E2E_TMP/expected2.txt" "$E2E_TMP/back2.txt"
expect "the second reader is still running" kill -0 "$reader2"
kill "$reader2" 2>/dev/null
wait "$reader2" 2>/dev/null
expect "the reader is still running" reader_alive
e2e_end
