#!/usr/bin/env bash
# Typing: text typed into an article stays there while the program runs, also after another
# article has been shown in between.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin typing "$@"

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
page1=$(page_hash)

# Into the text area, at the start of the first line, a few lines below the strip.
xdotool mousemove $((WIN_X + 10)) $((WIN_Y + STRIP_Y1 + 12)) click 1
xdotool key --delay 20 ctrl+Home
xdotool type --delay 20 "QQQQ WWWW "
# The caret to a place the test can put it again (see below).
xdotool key --delay 20 ctrl+Home
page_changed() { [ "$(page_hash)" != "$page1" ]; }
wait_for 5 "what is typed shows in the article" page_changed
sleep 0.2
typed=$(page_hash)

click_link 3
wait_for 5 "link 3 shows its article" shows_new_article "$page1" "$typed"
click_link 1
# As on Windows, the text area lost the keyboard focus (and its caret) with its page: give it the
# focus again, the caret where it was, so the page can be compared as it was.
wait_for 5 "link 1 is selected again" link_is 1
xdotool mousemove $((WIN_X + 10)) $((WIN_Y + STRIP_Y1 + 12)) click 1
xdotool key --delay 20 ctrl+Home
shows_typed_page() { link_is 1 && [ "$(page_hash)" == "$typed" ]; }
wait_for 5 "back at article 1, the typed text is still there" shows_typed_page

expect "the reader is still running" reader_alive
e2e_end
