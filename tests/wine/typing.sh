#!/usr/bin/env bash
# Typing under Wine: text typed into an article stays there while the program runs, also after
# another article has been shown in between.
#
# Keyboard input goes to the one foreground window of the prefix's desktop, whichever display
# shows it, so this test must run while no other reader of the prefix starts (RUN_SERIAL).
# The text area's caret blinks: a page is known by its looks (lib.sh).
# The text is also read from the Windows side (wintext.exe), which, too, needs the prefix alone.
#   typing.sh READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX WINTEXT.EXE
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
[ $# -eq 7 ] || { echo "usage: $0 READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR PREFIX WINTEXT.EXE" >&2; exit 2; }
wintext=$(realpath "$7")
wine_begin typing "${@:1:6}"
title=$(title_value WindowTitle) || fatal "the window title is not known"
# The text of the shown text area, as the program holds it.
shown_text() {
    wine "$wintext" "$title" 2>/dev/null | tr -d '\r' |
        awk '$1 ~ /^[Ee]dit$/ && $6 == 1 { $1 = $2 = $3 = $4 = $5 = $6 = ""; sub(/^ +/, ""); print; exit }'
}

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
looks1=$(page_looks)
# The first lines of the text area, where the typing goes.
first_lines_dark() { probe dark "$WIN" 0 "$STRIP_Y1" "$WIN_W" 40; }
dark1=$(first_lines_dark)

xdotool mousemove $((WIN_X + 10)) $((WIN_Y + STRIP_Y1 + 12)) click 1
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" == "$WIN" ]; }
wait_for 5 "the click gives the window the keyboard focus" has_focus
sleep 0.3 # Wine passes the focus on to the text area after the window manager's
xdotool key --delay 20 ctrl+Home
xdotool type --delay 20 "QQQQ WWWW "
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
shows_typed_page() { link_is 1 && looks_like "$looks_typed"; }
wait_for 5 "back at article 1, the typed text is still there" shows_typed_page
text=$(shown_text)
expect "the text area of article 1 holds the typed text at its start (begins: '${text:0:40}')" \
    test "${text:0:10}" == "QQQQ WWWW "
expect_eq "the typed text is still in the article's first lines" 1 "$(typed_shows && echo 1)"

expect "the reader is still running" reader_alive
e2e_end
