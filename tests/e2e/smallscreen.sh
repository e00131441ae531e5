#!/usr/bin/env bash
# On a screen smaller than the stored 951x608 window, restoring puts the whole window, frame
# included, at left 0 and top 0: the title bar stays on the screen, where the user can grab it.
# shellcheck source-path=SCRIPTDIR
E2E_SCREEN=800x600
source "$(dirname "$0")/lib.sh"
e2e_begin smallscreen "$@"

start_reader
expect "maximised, the window covers the screen with its frame" \
    test $((WIN_X - FRAME_L)) -eq 0 -a $((WIN_Y - FRAME_T)) -eq 0 \
    -a $((FRAME_L + WIN_W + FRAME_R)) -eq $SCREEN_W -a $((FRAME_T + WIN_H + FRAME_B)) -eq $SCREEN_H

probe state "$WIN" remove _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 5 "the window leaves the maximised state" is_normal
sleep 0.3
read_geometry
log "restored: client ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y; frame left $FRAME_L right $FRAME_R top $FRAME_T bottom $FRAME_B"
expect_eq "the frame's left edge is at the screen's left edge" 0 $((WIN_X - FRAME_L))
expect_eq "the frame's top edge (the title bar) is at the screen's top edge" 0 $((WIN_Y - FRAME_T))
# The window manager may shrink the window to the screen; it never grows past the stored size.
expect "the whole window is no wider than the stored 951" test $((FRAME_L + WIN_W + FRAME_R)) -le 951
expect "the whole window is no higher than the stored 608" test $((FRAME_T + WIN_H + FRAME_B)) -le 608
wait_for 5 "the strip and the links are laid out in the restored window" scan_layout
log "screenshot: $(screenshot smallscreen)"
e2e_end
