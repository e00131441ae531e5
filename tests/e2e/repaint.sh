#!/usr/bin/env bash
# Painting only what changed shows what painting everything shows. The same input goes to the
# program and to a build of it that paints its whole window in every frame (PaintWhole.cpp:
# nothing scrolled in its back pixmap, nothing painted in part): wheel notches down and up, keys
# that move the caret, page, select and type, an article switch and back, the window restored,
# scrolled at its normal size and maximised again. After each step the two windows must be the
# same to the pixel. Then the program's window, unmapped and mapped again, must come back the
# same: what it shows is copied from its back pixmap alone. Of the Linux program only: the build
# that paints everything is the X11 platform's.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/text_lib.sh"
e2e_begin repaint "$@"

whole=$(opt paintwhole) || fatal "no paintwhole=PROGRAM given"
[ -x "$whole" ] || fatal "no program at $whole"
program=$READER

# The window's hash once it reads the same twice, 200 ms apart.
window_hash() {
    local a b
    sleep 0.2
    b=$(probe hash "$WIN" 0 0 "$WIN_W" "$WIN_H")
    for _ in $(seq 1 25); do
        sleep 0.2
        a=$b
        b=$(probe hash "$WIN" 0 0 "$WIN_W" "$WIN_H")
        [ "$a" != "$b" ] || break
    done
    echo "$b"
}
wheel() { # BUTTON NOTCHES: over the middle of the text area
    xdotool mousemove $((WIN_X + AREA_X + AREA_W / 2)) $((WIN_Y + AREA_Y + AREA_H / 2))
    for _ in $(seq 1 "$2"); do
        xdotool click "$1"
        sleep 0.05
    done
}
keys() { xdotool key --delay 40 "$@"; }
settled() { # the geometry reads the same twice, 200 ms apart
    read_geometry || return 1
    local a="$WIN_X $WIN_Y $WIN_W $WIN_H"
    sleep 0.2
    read_geometry && [ "$WIN_X $WIN_Y $WIN_W $WIN_H" == "$a" ]
}
maximise() { # add|remove CHECK CASE: the window in that state, settled, its text area found again
    probe state "$WIN" "$1" _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
    wait_for 5 "$3" "$2" >&2 && wait_for 5 "$3: the window settles" settled >&2 &&
        wait_for 5 "$3: the text area is found" find_text_area >&2
}

# Runs the steps on READER; prints "STEP HASH" for each. (Not in a subshell: the program's
# window and process are needed after it.)
run_steps() {
    start_reader >&2
    wait_for 5 "start-up shows article 1" shows_article_of_link 1 >&2 || return 1
    wait_for 5 "the text area is found" find_text_area >&2 || return 1
    echo "start $(window_hash)"
    wheel 5 4
    echo "four notches down $(window_hash)"
    wheel 4 1
    echo "one notch up $(window_hash)"
    xdotool mousemove $((WIN_X + AREA_X + 40)) $((WIN_Y + AREA_Y + AREA_H / 3)) click 1
    keys Down Down Down Next
    echo "a click in the text, three lines down and a page $(window_hash)"
    keys shift+Down shift+Down shift+End
    echo "a selection of two lines and more $(window_hash)"
    xdotool type --delay 40 "Typed over"
    keys Return Up Up
    echo "typed over the selection $(window_hash)"
    wheel 5 3
    keys ctrl+End
    echo "three notches down, then the end $(window_hash)"
    wheel 4 6
    echo "six notches up from the end $(window_hash)"
    click_link 3
    wait_for 5 "link 3 shows its article" shows_article_of_link 3 >&2 || return 1
    wheel 5 2
    echo "article 3, two notches down $(window_hash)"
    click_link 1
    wait_for 5 "link 1 shows its article again" shows_article_of_link 1 >&2 || return 1
    wheel 5 2
    echo "article 1 again, two notches down $(window_hash)"
    maximise remove is_normal "the window leaves the maximised state" || return 1
    wheel 5 3
    keys Up Up
    echo "restored, three notches down, two lines up $(window_hash)"
    maximise add is_maximised "the window is maximised again" || return 1
    wheel 4 2
    wheel 5 1
    echo "maximised again, two notches up and one down $(window_hash)"
}

stop_program() {
    kill "$READER_PID" 2>/dev/null
    wait "$READER_PID" 2>/dev/null
    READER_PID=""
    sleep 0.3
}

READER=$whole
run_steps >"$E2E_TMP/whole.steps" || fatal "the steps did not run on the build that paints everything"
stop_program
READER=$program
run_steps >"$E2E_TMP/program.steps" || fatal "the steps did not run on the program"
whole_steps=$(cat "$E2E_TMP/whole.steps") program_steps=$(cat "$E2E_TMP/program.steps")

while IFS= read -r line; do
    step=${line% *}
    expected=$(grep -F "$step " <<<"$whole_steps" | head -1)
    expect_eq "$step: the window as the whole paint shows it" "${expected##* }" "${line##* }"
done <<<"$program_steps"
expect_eq "the steps run" "$(wc -l <<<"$whole_steps")" "$(wc -l <<<"$program_steps")"

need xwininfo
viewable() { [ "$(xwininfo -id "$WIN" 2>/dev/null | sed -n 's/.*Map State: //p')" == IsViewable ]; }
before=$(window_hash)
xdotool windowminimize "$WIN"
wait_for 5 "the window is minimised" eval '! viewable'
xdotool windowactivate "$WIN" 2>/dev/null
wait_for 5 "the window is shown again" viewable
after=$(window_hash)
expect_eq "mapped again, the window shows what it showed from its back pixmap" "$before" "$after"
e2e_end
