#!/usr/bin/env bash
# Outbound links under Wine: the shell hands each target to winebrowser, which starts the
# desktop's opener found on PATH (the prefix names xdg-open for web and xdg-email for mail
# addresses). The sponsor link gives the title's sponsor address, the About page's web address
# and mail address the publisher's, each as the one argument. The window stays as it was.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
wine_begin outbound "$@"

sponsor_url=$(title_value SponsorURL) || fatal "the sponsor address is not known"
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
expect "the reader is still running" reader_alive
expect "its window is still mapped" find_window
e2e_end
