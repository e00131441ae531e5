#!/usr/bin/env bash
# Restore: taken out of the maximised state, the window has its normal client size 951x608,
# centred on the screen (the centred point lies between the frame's corner and the client's),
# and the layout follows the new width; maximised again, it fills the screen again.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin restore "$@"
readonly NORMAL_W=951 NORMAL_H=608

start_reader
full_w=$WIN_W full_h=$WIN_H

about_at_right_end() { # WIDTH
    local x y w h n
    read -r x y w h n <<<"$(strip_box "$AQUA")"
    [ -n "${n:-}" ] && [ $((x + w)) -ge $(($1 - 3)) ] && [ $((x + w)) -le "$1" ]
}
relaid_full() { scan_layout && about_at_right_end "$full_w"; }
# The stored size is the whole window's, frame included, as on Windows.
normal_size() {
    read_geometry || return 1
    [ $((FRAME_L + WIN_W + FRAME_R)) -eq "$NORMAL_W" ] && [ $((FRAME_T + WIN_H + FRAME_B)) -eq "$NORMAL_H" ]
}
probe state "$WIN" remove _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 5 "the window leaves the maximised state" is_normal
wait_for 5 "the restored window is ${NORMAL_W}x${NORMAL_H}" normal_size
log "restored: client ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y; frame left $FRAME_L top $FRAME_T"
cx=$(((SCREEN_W - NORMAL_W) / 2)) cy=$(((SCREEN_H - NORMAL_H) / 2))
expect "the restored window is centred at $cx,$cy (within the frame's offset)" \
    test $((WIN_X - cx)) -ge 0 -a $((WIN_X - cx)) -le "$FRAME_L" -a $((WIN_Y - cy)) -ge 0 -a $((WIN_Y - cy)) -le "$FRAME_T"
wait_for 5 "the strip and the links are laid out again in the restored window" scan_layout
wait_for 5 "the About link moved to the restored strip's right end" about_at_right_end "$NORMAL_W"
expect "article 1 is still shown with link 1 yellow" shows_article_of_link 1

probe state "$WIN" add _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 5 "the window can be maximised again" is_maximised
full_size() { read_geometry && [ "$WIN_W" -eq "$full_w" ] && [ "$WIN_H" -eq "$full_h" ]; }
wait_for 5 "maximised again, the client has its full size ${full_w}x${full_h}" full_size
wait_for 5 "and the About link is back at the right end of the full strip" relaid_full
e2e_end
