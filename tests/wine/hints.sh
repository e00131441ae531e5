#!/usr/bin/env bash
# Hints under Wine: resting the pointer on the sponsor link shows its hint (a tooltip window of
# its own) after half a second and hides it two and a half seconds later; resting on an article
# link shows none.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
wine_begin hints "$@"

hint_shown() { [ -n "$(hint_windows)" ]; }
hint_gone() { [ -z "$(hint_windows)" ]; }
point_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)); } # X Y (window coordinates)

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
point_at $((WIN_W - 6)) 4
sleep 1.2
expect "no hint shows while the pointer rests on the title panel" hint_gone

read -r sx sy <<<"$(box_centre "$(strip_box "$LIME")")"
start=$(now_ms)
point_at "$sx" "$sy"
wait_for 3 "the sponsor link's hint appears" hint_shown
appeared=$(now_ms)
read -r hx hy hw hh <<<"$(hint_windows | head -1)"
log "hint: ${hw}x${hh} at $hx,$hy, $((appeared - start)) ms after the pointer came to rest"
expect "the hint is a box of text (${hw}x${hh}, dark pixels in it)" \
    test "$hw" -ge 100 -a "$(probe dark root "$hx" "$hy" "$hw" "$hh")" -ge 50
log "screenshot: $(screenshot hint)"
wait_for 6 "the sponsor link's hint goes away by itself" hint_gone
gone=$(now_ms)
expect "the hint appears half a second after the pointer stops (took $((appeared - start)) ms)" \
    test $((appeared - start)) -ge 450 -a $((appeared - start)) -le 1300
expect "the hint stays for two and a half seconds (stayed $((gone - appeared)) ms)" \
    test $((gone - appeared)) -ge 2200 -a $((gone - appeared)) -le 3400

point_at $((LINK_X[2] + 6)) $((LINK_Y[2] - 4))
# Nothing is to come: give a hint twice its pause to show up, then look.
sleep 1.2
expect "an article link shows no hint" hint_gone
e2e_end
