#!/usr/bin/env bash
# Restore: taken out of the maximised state, the window, frame included, has its normal size
# 951x608 centred on the 1280x1024 screen, and the layout follows the new width; maximised again,
# it fills the screen again.
#
# The size is the whole window's, as on Windows. On X the frame is the window manager's, whose
# extents the Linux program's window reads: the framed window is exactly 951x608 and the client
# lies centred within the frame's offset. Under Wine, for Windows the rectangle includes Windows'
# own frame while Wine gives the client area to X and lets the window manager draw a thinner frame
# of its own: so the rectangle is read on the Windows side (wintext.exe), and on the screen the
# frame must be centred and within the two frames' difference of that size.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin restore "$@"
readonly NORMAL_W=951 NORMAL_H=608
on_wine && need_text_reader

start_reader
full_w=$WIN_W full_h=$WIN_H

about_at_right_end() { # WIDTH
    local x y w h n
    read -r x y w h n <<<"$(strip_box "$AQUA")"
    [ -n "${n:-}" ] && [ $((x + w)) -ge $(($1 - 3)) ] && [ $((x + w)) -le "$1" ]
}
outer() { echo "$((WIN_X - FRAME_L)) $((WIN_Y - FRAME_T)) $((FRAME_L + WIN_W + FRAME_R)) $((FRAME_T + WIN_H + FRAME_B))"; }
settled() { # the geometry reads the same twice, 200 ms apart
    read_geometry || return 1
    local a
    a=$(outer)
    sleep 0.2
    read_geometry && [ "$(outer)" == "$a" ]
}
normal_size() {
    read_geometry || return 1
    [ $((FRAME_L + WIN_W + FRAME_R)) -eq "$NORMAL_W" ] && [ $((FRAME_T + WIN_H + FRAME_B)) -eq "$NORMAL_H" ]
}
probe state "$WIN" remove _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 5 "the window leaves the maximised state" is_normal
wait_for 5 "the restored window settles" settled
cx=$(((SCREEN_W - NORMAL_W) / 2)) cy=$(((SCREEN_H - NORMAL_H) / 2))
if on_wine; then
    log "restored: client ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y; frame left $FRAME_L right $FRAME_R top $FRAME_T bottom $FRAME_B"
    title=$(title_value WindowTitle) || fatal "the window title is not known"
    read -r l t r b state <<<"$(wintext "$title" | awk '$1 == "window" { $1 = ""; print }')"
    expect_eq "for Windows the restored window is ${NORMAL_W}x${NORMAL_H}, in the normal state" \
        "$NORMAL_W $NORMAL_H normal" "$((${r:-0} - ${l:-0})) $((${b:-0} - ${t:-0})) ${state:-}"
    # Wine moves the window by the few pixels the window manager's placement differs from Windows'.
    expect "for Windows the restored window is at $cx,$cy (at ${l:-},${t:-})" \
        test $((${l:-0} - cx)) -ge -4 -a $((${l:-0} - cx)) -le 4 -a $((${t:-0} - cy)) -ge -4 -a $((${t:-0} - cy)) -le 4
    read -r ox oy ow oh <<<"$(outer)"
    log "on the screen, with the window manager's frame: ${ow}x$oh at $ox,$oy"
    expect "on the screen the framed window is centred (centre $((2 * ox + ow))/2,$((2 * oy + oh))/2)" \
        test $((2 * ox + ow - SCREEN_W)) -ge -4 -a $((2 * ox + ow - SCREEN_W)) -le 4 \
        -a $((2 * oy + oh - SCREEN_H)) -ge -4 -a $((2 * oy + oh - SCREEN_H)) -le 4
    expect "on the screen the framed window is about ${NORMAL_W}x${NORMAL_H} (${ow}x$oh)" \
        test $((ow - NORMAL_W)) -ge -12 -a $((ow - NORMAL_W)) -le 12 -a $((oh - NORMAL_H)) -ge -12 -a $((oh - NORMAL_H)) -le 12
else
    wait_for 5 "the restored window is ${NORMAL_W}x${NORMAL_H}" normal_size
    log "restored: client ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y; frame left $FRAME_L top $FRAME_T"
    expect "the restored window is centred at $cx,$cy (within the frame's offset)" \
        test $((WIN_X - cx)) -ge 0 -a $((WIN_X - cx)) -le "$FRAME_L" -a $((WIN_Y - cy)) -ge 0 -a $((WIN_Y - cy)) -le "$FRAME_T"
fi
wait_for 5 "the strip and the links are laid out again in the restored window" scan_layout
# On X the client's right end is the framed window's less the frame's right edge.
if on_wine; then right_end=$WIN_W; else right_end=$NORMAL_W; fi
wait_for 5 "the About link moved to the restored strip's right end" about_at_right_end "$right_end"
expect "article 1 is still shown with link 1 yellow" shows_article_of_link 1

probe state "$WIN" add _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 5 "the window can be maximised again" is_maximised
full_size() { read_geometry && [ "$WIN_W" -eq "$full_w" ] && [ "$WIN_H" -eq "$full_h" ]; }
wait_for 5 "maximised again, the client has its full size ${full_w}x${full_h}" full_size
relaid_full() { scan_layout && about_at_right_end "$full_w"; }
wait_for 5 "and the About link is back at the right end of the full strip" relaid_full
e2e_end
