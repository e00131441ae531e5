#!/usr/bin/env bash
# Typing: text typed into an article stays there while the program runs, also after another
# article has been shown in between; the program holds it at the start of the article's text.
# The text area that has the keyboard focus shows a blinking caret: a page is known by its looks
# over a blink (lib.sh).
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin typing "$@"
need_text_reader

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
looks1=$(page_looks)
# The first lines of the text area, where the typing goes.
first_lines_dark() { probe dark "$WIN" 0 "$STRIP_Y1" "$WIN_W" 40; }
dark1=$(first_lines_dark)

# Into the text area, at the start of the first line, a few lines below the strip.
xdotool mousemove $((WIN_X + 10)) $((WIN_Y + STRIP_Y1 + 12)) click 1
if on_wine; then
    has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" == "$WIN" ]; }
    wait_for 5 "the click gives the window the keyboard focus" has_focus
    sleep 0.3 # Wine passes the focus on to the text area after the window manager's
fi
xdotool key --delay 20 ctrl+Home
xdotool type --delay 20 "QQQQ WWWW "
# The caret to a place the test can put it again (see below).
xdotool key --delay 20 ctrl+Home
# Ten characters of text, far more dark pixels than a caret.
typed_shows() { [ "$(first_lines_dark)" -ge $((dark1 + 150)) ]; }
wait_for 5 "what is typed shows in the article's first lines" typed_shows
log "dark pixels in the first lines: $dark1 before typing, $(first_lines_dark) after"
sleep 0.3 # the last key's echo
looks_typed=$(page_looks)
differs_from_start() { ! looks_like "$looks1"; }
expect "the typed article looks different from the one at start-up" differs_from_start

click_link 3
shows_article_3() { link_is 3 && article_shown && ! looks_like "$looks1" && ! looks_like "$looks_typed"; }
wait_for 5 "link 3 shows its article" shows_article_3
click_link 1
wait_for 5 "link 1 is selected again" link_is 1
# As on Windows, the text area may have lost the keyboard focus (and its caret) with its page:
# give it the focus again, the caret where it was, so the page can be compared as it was.
xdotool mousemove $((WIN_X + 10)) $((WIN_Y + STRIP_Y1 + 12)) click 1
xdotool key --delay 20 ctrl+Home
shows_typed_page() { link_is 1 && looks_like "$looks_typed"; }
wait_for 5 "back at article 1, the typed text is still there" shows_typed_page
start=$(article_words 1 3)
text=$(shown_text)
expect "the text area of article 1 holds the typed text, then the article ('QQQQ WWWW $start'; begins: '${text:0:40}')" \
    test "$(words_of "${text:0:200}" | cut -d' ' -f1-5)" == "QQQQ WWWW $start"
expect "the program is still running" reader_alive
e2e_end
