#!/usr/bin/env bash
# Start-up: one maximised window with the title's name, article 1 shown and its link the only
# yellow one, the ten links in two columns, the sky blue strip with the sponsor and About links.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin startup "$@"

start_reader

expect "the window covers the screen with its frame" \
    test $((WIN_X - FRAME_L)) -eq 0 -a $((WIN_Y - FRAME_T)) -eq 0 \
    -a $((FRAME_L + WIN_W + FRAME_R)) -eq $SCREEN_W -a $((FRAME_T + WIN_H + FRAME_B)) -eq $SCREEN_H
log "window $WIN: client ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y; frame left $FRAME_L right $FRAME_R top $FRAME_T bottom $FRAME_B"

title=$(title_value WindowTitle) || fatal "the window title is not known"
expect_eq "_NET_WM_NAME is the window title" "_NET_WM_NAME(UTF8_STRING) = \"$title\"" \
    "$(xprop -id "$WIN" _NET_WM_NAME)"
expect_eq "WM_NAME is the window title" "WM_NAME(STRING) = \"$title\"" "$(xprop -id "$WIN" WM_NAME)"
expect_eq "only the reader's window is visible" 1 \
    "$(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null | wc -l)"

wait_for 5 "article link 1 is the one yellow link" link_is 1
# At 96 dpi the links' MS Sans Serif -17 becomes -15, which Windows draws with the 16 high strike.
read -r _ _ _ yh _ <<<"$(probe boxes "$WIN" "$YELLOW" 0 0 "$WIN_W" "$STRIP_Y0" | awk '$5 >= 20' | head -1)"
expect_eq "link 1 is as high as its font's line (MS Sans Serif -15 bold: 16)" 16 "${yh:-none}"
log "links at (underline left end): $(for k in $(seq 1 10); do printf '%s=%s,%s ' "$k" "${LINK_X[k]}" "${LINK_Y[k]}"; done)"
expect "link 1 is in the left column's first row" \
    test "${LINK_X[1]}" -lt $((WIN_W / 4)) -a "${LINK_Y[1]}" -lt "${LINK_Y[2]}"
expect "link 6 starts the second column, level with link 1" \
    test "${LINK_X[6]}" -gt "${LINK_X[1]}" -a "${LINK_Y[6]}" -le $((LINK_Y[1] + 1))
wait_for 5 "an article is shown below the strip (text, no About page)" article_shown

sponsor=$(strip_box "$LIME")
about=$(strip_box "$AQUA")
expect_eq "one lime sponsor link in the strip" 1 "$(grep -c . <<<"$sponsor")"
expect_eq "one aqua About link in the strip" 1 "$(grep -c . <<<"$about")"
read -r sx sy sw sh sn <<<"$sponsor"
read -r ax ay aw ah an <<<"$about"
expect "the strip spans the window, sky blue up to the About link" \
    test "$STRIP_X0" -le 2 -a "$STRIP_X1" -ge "${ax:-9999}"
expect "the sponsor link is at the strip's left end" test "${sx:-9999}" -le 12
expect "the About link is at the strip's right end" test $((${ax:-0} + ${aw:-0})) -ge $((WIN_W - 3))
expect "the sponsor and About links do not overlap" test $((${sx:-0} + ${sw:-0})) -lt "${ax:-0}"
expect "the sponsor link shows its caption in blue" \
    test "$(probe count "$WIN" "$BLUE" "${sx:-0}" "${sy:-0}" "${sw:-0}" "${sh:-0}")" -ge 20
expect "the About link shows its caption in blue" \
    test "$(probe count "$WIN" "$BLUE" "${ax:-0}" "${ay:-0}" "${aw:-0}" "${ah:-0}")" -ge 20

icons=$(probe icons "$WIN")
has_picture_32() { awk '$1 == "32x32" && $2 >= 4 { found = 1 } END { exit !found }' <<<"$icons"; }
expect "the window carries a 32x32 icon with a picture (got: ${icons:-none})" has_picture_32

log "screenshot: $(screenshot startup)"
expect "the reader is still running" reader_alive
expect "the reader wrote nothing to stdout or stderr" reader_output_empty
e2e_end
