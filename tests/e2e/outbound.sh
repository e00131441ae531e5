#!/usr/bin/env bash
# Outbound links: the sponsor link hands the title's sponsor address to the desktop's opener
# (xdg-open), the About page's web address goes to xdg-open and its mail address to xdg-email,
# each as the one argument. (Under Wine the shell hands each target to winebrowser, which starts
# the opener found on PATH, as the prefix says.) The window stays as it was, no further call
# follows, and no child of the program is left behind as a zombie.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin outbound "$@"

sponsor_url=$(title_value SponsorURL) || fatal "the sponsor address is not known"
# The publisher's addresses, which the About page shows for every title.
readonly web_url="http://www.example.com/index2.php?ref=reader" mail_url="mailto:books@example.com"

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
looks1=$(page_looks)

read -r sx sy <<<"$(box_centre "$(strip_box "$LIME")")"
click_at "$sx" "$sy"
wait_for 10 "the sponsor link starts xdg-open" opener_called xdg-open 1
expect_eq "the sponsor link leaves the highlight alone" 1 "$(selected_link)"
expect "the sponsor link leaves the page alone" looks_like "$looks1"

read -r ax ay <<<"$(box_centre "$(strip_box "$AQUA")")"
click_at "$ax" "$ay"
wait_for 5 "the About link shows the About page" about_shown
mapfile -t about <<<"$(about_links)"
expect_eq "the About page shows two blue links" 2 "${#about[@]}"
read -r wx wy wlen <<<"${about[0]:-0 0 0}"
read -r mx my mlen <<<"${about[1]:-0 0 0}"

click_at $((wx + wlen / 2)) $((wy - 5))
wait_for 10 "the web address starts xdg-open" opener_called xdg-open 2
click_at $((mx + mlen / 2)) $((my - 5))
wait_for 10 "the mail address starts xdg-email" opener_called xdg-email 1
sleep 0.5 # a further, wrong call would show by now

expect_eq "xdg-open got the sponsor address, then the publisher's web address, one argument each" \
    "$(printf '%s\n' 1 "$sponsor_url" 1 "$web_url")" "$(opener_log xdg-open)"
expect_eq "xdg-email got the publisher's mail address as its one argument" \
    "$(printf '%s\n' 1 "$mail_url")" "$(opener_log xdg-email)"

expect "the About page is still shown" about_shown
expect_eq "link 1 is still the yellow link" 1 "$(selected_link)"
expect "the program is still running" reader_alive
expect "its window is still mapped" find_window
wait_for 5 "no zombie child of the program remains" no_zombie_children
log "children of the program: $(ps --ppid "$READER_PID" -o pid=,stat=,args= | tr '\n' ';')"
e2e_end
