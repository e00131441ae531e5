#!/usr/bin/env bash
# Scrolling an article: a notch of the wheel moves the text three lines, a click on an arrow of
# the scroll bar one line, holding the arrow repeats until it is let go, a click on the track a
# page (as many lines as show whole), and dragging the thumb to the bottom shows the end, as
# Ctrl+End does. Movement is measured on the screen: the rows of pixels of the text before and
# after, one set shifted against the other.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin scrolling "$@"

need xclip
start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area
# A text long enough for a small thumb: 400 lines of words in no order, pasted in.
awk 'BEGIN { srand(7); split("walk path hill shoe rain park dog river town coat map road tree sky", w)
    for (i = 1; i <= 400; ++i) { s = "Line " i ":"; n = 3 + int(rand() * 8)
        for (k = 0; k < n; ++k) s = s " " w[1 + int(rand() * 14)]; print s } }' |
    xclip -i -selection clipboard 2>/dev/null
offered() { [ "$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 7)" == "Line 1:" ]; }
wait_for 5 "another program offers the long text" offered
page1=$(page_hash)
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 30 ctrl+a ctrl+v ctrl+Home
pasted() { [ "$(page_hash)" != "$page1" ]; }
wait_for 5 "the long text is pasted in" pasted
sleep 0.3
log "text area ${AREA_W}x${AREA_H} at $AREA_X,$AREA_Y; scroll bar at x $BAR_X"
bar_cx=$((WIN_X + BAR_X + BAR_W / 2))
up_y=$((WIN_Y + AREA_Y + 8)) down_y=$((WIN_Y + AREA_Y + AREA_H - 8))

rows=$(text_column_rows)
# Waits until the text rows differ from the last ones; SHIFT is how far the text moved up.
SHIFT=""
moved() { # CASE
    local before=$rows
    changed() { [ "$(text_column_rows)" != "$before" ]; }
    SHIFT=""
    wait_for 5 "$1: the text moves" changed || return 1
    sleep 0.2
    rows=$(text_column_rows)
    SHIFT=$(shift_between "$before" "$rows")
}

xdotool mousemove $((WIN_X + AREA_X + AREA_W / 2)) $((WIN_Y + AREA_Y + AREA_H / 2)) click 5
moved "a wheel notch down"
wheel=$SHIFT
xdotool mousemove "$bar_cx" "$down_y" click 1
moved "a click on the down arrow"
line=${SHIFT:-0}
log "a wheel notch moved the text $wheel pixels, the down arrow $line"
expect "the down arrow moves one line (${line:-none} pixels, a line of the text's font)" \
    test "$line" -ge 12 -a "$line" -le 40
[ "$line" -gt 0 ] || fatal "no line height: the rest means nothing"
expect_eq "a wheel notch moves three lines" "$((3 * line))" "${wheel:-none}"

before_page=$rows
xdotool mousemove "$bar_cx" $((down_y - 40)) click 1
moved "a click on the track below the thumb"
visible=$((AREA_H / line))
log "a page: $visible lines show whole"
# Back the same number of lines, one arrow click each: the text is where it was before the page.
xdotool mousemove "$bar_cx" "$up_y" click --repeat "$visible" --delay 40 1
back_where_it_was() { [ "$(text_column_rows)" == "$before_page" ]; }
wait_for 10 "a track click pages by the $visible lines that show: as many up-arrow clicks undo it" back_where_it_was
rows=$(text_column_rows)

# Held down, the arrow repeats; let go, it stops.
xdotool mousemove "$bar_cx" "$down_y" mousedown 1
sleep 1.2
xdotool mouseup 1
moved "holding the down arrow"
held=$SHIFT
expect "holding the down arrow for a second scrolls several lines (${held:-none} pixels)" \
    test "${held:-0}" -ge $((5 * line))
sleep 0.5
expect "let go, it stops" test "$(text_column_rows)" == "$rows"

# The thumb dragged to the bottom of the track shows the end of the text; Ctrl+End shows the same.
thumb_y=$(probe runs "$WIN" "$WHITE" 8 "$BAR_X" $((AREA_Y + 17)) "$BAR_W" $((AREA_H - 34)) | head -1 | awk '{ print $2 }')
expect "the thumb is found on the track" test -n "$thumb_y"
xdotool mousemove "$bar_cx" $((WIN_Y + ${thumb_y:-0} + 4)) mousedown 1 sleep 0.1 \
    mousemove "$bar_cx" $((WIN_Y + AREA_Y + AREA_H / 2)) sleep 0.1 \
    mousemove "$bar_cx" $((WIN_Y + AREA_Y + AREA_H + 60)) sleep 0.1 mouseup 1
moved "dragging the thumb to the bottom"
dragged=$rows
xdotool mousemove "$bar_cx" "$down_y" click 1
sleep 0.3
expect "at the end, the down arrow moves nothing" test "$(text_column_rows)" == "$dragged"
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 30 ctrl+End
sleep 0.3
expect "Ctrl+End shows what the dragged thumb showed" test "$(text_column_rows)" == "$dragged"
# And the wheel up a notch moves it back three lines.
xdotool mousemove $((WIN_X + AREA_X + AREA_W / 2)) $((WIN_Y + AREA_Y + AREA_H / 2)) click 4
sleep 0.3
after=$(text_column_rows)
expect_eq "a wheel notch up moves three lines back" "$((3 * line))" "$(shift_between "$after" "$dragged")"
e2e_end
