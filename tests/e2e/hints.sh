#!/usr/bin/env bash
# Hints and cursors: resting the pointer on the sponsor link shows its hint after half a second
# and hides it two and a half seconds later; article links show the hand cursor but no hint; the
# title panel keeps the ordinary cursor.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin hints "$@"

popups() { probe popups root; }
hint_shown() { [ -n "$(popups)" ]; }
hint_gone() { [ -z "$(popups)" ]; }
cursor_is() { [ "$(probe cursor root)" == "$1" ]; }
cursor_is_not() { [ "$(probe cursor root)" != "$1" ]; }
point_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)); } # X Y (window coordinates)

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
point_at $((WIN_W - 6)) 4
wait_for 3 "the title panel has the ordinary cursor" cursor_is_not hand2
expect "no hint shows while the pointer rests on the title panel" hint_gone

read -r sx sy <<<"$(box_centre "$(strip_box "$LIME")")"
start=$(now_ms)
point_at "$sx" "$sy"
wait_for 3 "the sponsor link shows the hand cursor" cursor_is hand2
wait_for 3 "the sponsor link's hint appears" hint_shown
appeared=$(now_ms)
wait_for 6 "the sponsor link's hint goes away by itself" hint_gone
gone=$(now_ms)
expect "the hint appears half a second after the pointer stops (took $((appeared - start)) ms)" \
    test $((appeared - start)) -ge 450 -a $((appeared - start)) -le 1300
expect "the hint stays for two and a half seconds (stayed $((gone - appeared)) ms)" \
    test $((gone - appeared)) -ge 2200 -a $((gone - appeared)) -le 3400

point_at $((LINK_X[2] + 6)) $((LINK_Y[2] - 4))
wait_for 3 "an article link shows the hand cursor" cursor_is hand2
# Nothing is to come: give a hint twice its pause to show up, then look.
sleep 1.2
expect "an article link shows no hint" hint_gone
e2e_end
