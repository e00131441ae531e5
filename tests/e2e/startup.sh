#!/usr/bin/env bash
# Start-up, at the density the program is given (dpi=96 or 120): one maximised window with the
# title's window title and the program's icon, article 1 shown with its link the only yellow one,
# the ten links in two columns, the sky blue strip with the lime sponsor link at its left and the
# aqua About link at its right, and the layout at the density's own pixel positions: the design's
# at 120 dpi; at 96 dpi rescaled by the height of "0" in the window's font (MS Sans Serif -10 is
# 13 high against the stored 16, so each edge is multiplied by 13/16 and rounded), the links'
# MS Sans Serif -17 bold becoming -15, which Windows draws with the 16 high strike.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin startup "$@"
[ "$DENSITY" == 96 ] || E2E_NAME=$E2E_NAME$DENSITY

case $DENSITY in
120) panel_h=153 strip_h=24 lefts=(24 520) tops=(16 40 64 88 112) link_h=20 ;;
96) panel_h=124 strip_h=20 lefts=(20 423) tops=(13 33 52 72 91) link_h=16 ;;
*) fatal "no expected layout at $DENSITY dpi (the density test compares the programs there)" ;;
esac

start_reader

expect "the window covers the screen with its frame" \
    test $((WIN_X - FRAME_L)) -eq 0 -a $((WIN_Y - FRAME_T)) -eq 0 \
    -a $((FRAME_L + WIN_W + FRAME_R)) -eq $SCREEN_W -a $((FRAME_T + WIN_H + FRAME_B)) -eq $SCREEN_H
log "window $WIN: client ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y; frame left $FRAME_L right $FRAME_R top $FRAME_T bottom $FRAME_B"

title=$(title_value WindowTitle) || fatal "the window title is not known"
expect_eq "_NET_WM_NAME is the window title" "_NET_WM_NAME(UTF8_STRING) = \"$title\"" \
    "$(xprop -id "$WIN" _NET_WM_NAME)"
# WM_NAME is Latin-1 (STRING) when the title fits, else the locale's encoding (COMPOUND_TEXT).
wm_name=$(xprop -id "$WIN" WM_NAME)
expect "WM_NAME is the window title (got: $wm_name)" \
    test "$wm_name" == "WM_NAME(STRING) = \"$title\"" -o "$wm_name" == "WM_NAME(COMPOUND_TEXT) = \"$title\""
expect_eq "only the program's window is visible" "$WIN" "$(program_windows | tr '\n' ' ' | sed 's/ $//')"

wait_for 5 "article link 1 is the one yellow link" link_is 1
wait_for 5 "an article is shown below the strip (text, no About page)" article_shown
text_top=$((STRIP_Y1 + 1))
expect "the article's text area is white with dark text" \
    test "$(probe count "$WIN" "$WHITE" 0 "$text_top" "$WIN_W" $((WIN_H - text_top)))" -ge \
    $((WIN_W * (WIN_H - text_top) * 6 / 10))
expect "link 1 is in the left column's first row" \
    test "${LINK_X[1]}" -lt $((WIN_W / 4)) -a "${LINK_Y[1]}" -lt "${LINK_Y[2]}"
expect "link 6 starts the second column, level with link 1" \
    test "${LINK_X[6]}" -gt "${LINK_X[1]}" -a "${LINK_Y[6]}" -le $((LINK_Y[1] + 1))

sponsor=$(strip_box "$LIME")
about=$(strip_box "$AQUA")
expect_eq "one lime sponsor link in the strip" 1 "$(grep -c . <<<"$sponsor")"
expect_eq "one aqua About link in the strip" 1 "$(grep -c . <<<"$about")"
read -r sx sy sw sh _ <<<"$sponsor"
read -r ax ay aw ah _ <<<"$about"
expect "the strip spans the window, sky blue up to the About link" \
    test "$STRIP_X0" -le 2 -a "$STRIP_X1" -ge "${ax:-9999}"
expect "the sponsor link is at the strip's left end (at x ${sx:-none})" test "${sx:-9999}" -le 12
expect "the About link is at the strip's right end (ends at $((${ax:-0} + ${aw:-0})))" \
    test $((${ax:-0} + ${aw:-0})) -ge $((WIN_W - 3))
expect "the sponsor and About links do not overlap" test $((${sx:-0} + ${sw:-0})) -lt "${ax:-0}"
expect "the sponsor link shows its caption in blue" \
    test "$(probe count "$WIN" "$BLUE" "${sx:-0}" "${sy:-0}" "${sw:-0}" "${sh:-0}")" -ge 20
expect "the About link shows its caption in blue" \
    test "$(probe count "$WIN" "$BLUE" "${ax:-0}" "${ay:-0}" "${aw:-0}" "${ah:-0}")" -ge 20

# The layout at this density. The strip's sky blue lies inside its one-pixel bevel.
log "at $DENSITY dpi: $(layout_line)"
expect_eq "the title panel above the strip is $panel_h pixels high" "$panel_h" $((STRIP_Y0 - 1))
expect_eq "the strip is $strip_h pixels high" "$strip_h" $((STRIP_Y1 - STRIP_Y0 + 2))
for k in $(seq 1 10); do
    col=$(((k - 1) / 5)) row=$(((k - 1) % 5))
    expect_eq "article link $k starts at x ${lefts[col]}" "${lefts[col]}" "${LINK_X[k]}"
    expect_eq "article link $k lies $((tops[row] - tops[0])) pixels below link $((col * 5 + 1))" \
        $((tops[row] - tops[0])) $((LINK_Y[k] - LINK_Y[col * 5 + 1]))
done
read -r yx yy _ yh _ <<<"$(probe boxes "$WIN" "$YELLOW" 0 0 "$WIN_W" "$STRIP_Y0" | awk '$5 >= 20' | head -1)"
expect_eq "the yellow of link 1 has its top left corner at ${lefts[0]},${tops[0]}" \
    "${lefts[0]},${tops[0]}" "${yx:-},${yy:-}"
expect_eq "link 1 is as high as its font's line ($link_h)" "$link_h" "${yh:-none}"

# The window's icon: one 32x32 picture. Windows gives it at the system's icon size, 32 at 96 dpi,
# scaled with the density; X desktops scale a window's icon themselves.
if on_wine; then icon=$((32 * DENSITY / 96)); else icon=32; fi
icons=$(probe icons "$WIN" | tr '\n' ';')
has_picture() { awk -v s="${icon}x$icon" -v RS=';' '$1 == s && $2 >= 4 { found = 1 } END { exit !found }' <<<"$icons"; }
expect "the window carries a ${icon}x$icon icon with a picture (got: ${icons:-none})" has_picture

log "screenshot: $(screenshot "$E2E_NAME")"
expect "the program is still running" reader_alive
expect "the program wrote nothing to stdout or stderr" reader_output_empty
e2e_end
