#!/usr/bin/env bash
# Hints and cursors: resting the pointer on the sponsor link shows its hint (a window of its own,
# a box of text) after half a second and hides it two and a half seconds later; article links
# show the hand cursor but no hint; the title panel keeps the ordinary cursor.
#
# The cursor is known by its picture (Wine makes its cursors from pictures, without a name); on X
# the Linux program's cursors are the named ones of the cursor theme, hand2 for a link.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin hints "$@"

hint_shown() { [ -n "$(hint_windows)" ]; }
hint_gone() { [ -z "$(hint_windows)" ]; }
cursor_shape() { probe cursor-shape root; }
cursor_is() { [ "$(cursor_shape)" == "$1" ]; }
cursor_is_not() { [ "$(cursor_shape)" != "$1" ]; }
point_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)); } # X Y (window coordinates)

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
# The ordinary cursor: the one over the article's text area is the I-beam, over the title panel
# the arrow; the pointer first rests on the panel's empty corner.
point_at $((WIN_W - 6)) 4
sleep 0.3
panel_cursor=$(cursor_shape)
[ "$LAUNCHER" != x11 ] || expect "the title panel has the ordinary cursor (not hand2)" test "$(probe cursor root)" != hand2
sleep 0.9
expect "no hint shows while the pointer rests on the title panel" hint_gone

read -r sx sy <<<"$(box_centre "$(strip_box "$LIME")")"
start=$(now_ms)
point_at "$sx" "$sy"
wait_for 3 "the sponsor link shows another cursor than the title panel" cursor_is_not "$panel_cursor"
hand=$(cursor_shape)
[ "$LAUNCHER" != x11 ] || expect_eq "the sponsor link's cursor is the hand" hand2 "$(probe cursor root)"
wait_for 3 "the sponsor link's hint appears" hint_shown
appeared=$(now_ms)
read -r hx hy hw hh hid <<<"$(hint_windows | head -1)"
log "hint: ${hw}x${hh} at $hx,$hy, $((appeared - start)) ms after the pointer came to rest"
expect "the hint is a box of text (${hw}x${hh}, dark pixels in it)" \
    test "$hw" -ge 100 -a "$(probe dark root "$hx" "$hy" "$hw" "$hh")" -ge 50
[ "$LAUNCHER" != x11 ] || expect_eq "the hint's window is a tooltip to the window manager" \
    "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_TOOLTIP" "$(xprop -id "$hid" _NET_WM_WINDOW_TYPE)"
log "screenshot: $(screenshot "$E2E_NAME-hint")"
wait_for 6 "the sponsor link's hint goes away by itself" hint_gone
gone=$(now_ms)
expect "the hint appears half a second after the pointer stops (took $((appeared - start)) ms)" \
    test $((appeared - start)) -ge 450 -a $((appeared - start)) -le 1300
expect "the hint stays for two and a half seconds (stayed $((gone - appeared)) ms)" \
    test $((gone - appeared)) -ge 2200 -a $((gone - appeared)) -le 3400

point_at $((LINK_X[2] + 6)) $((LINK_Y[2] - 4))
wait_for 3 "an article link shows the same hand cursor as the sponsor link" cursor_is "$hand"
# Nothing is to come: give a hint twice its pause to show up, then look.
sleep 1.2
expect "an article link shows no hint" hint_gone
point_at $((WIN_W - 6)) 4
wait_for 3 "back on the title panel, the ordinary cursor returns" cursor_is "$panel_cursor"
e2e_end
