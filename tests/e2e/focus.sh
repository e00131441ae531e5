#!/usr/bin/env bash
# The keyboard focus at start-up: in the classic form toolkit, showing a form gives the keyboard
# focus to its active control, or else to the first control in tab order that can take it: here
# the shown article's text area, its caret at the start of the text. So keys typed right after
# the window appears, with no click first, land at the start of article 1's text.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin focus "$@"
need_text_reader

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
typed="Zq7 Focus "
xdotool type --delay 30 "$typed"
start=$(article_words 1 4)
begins_with_typed() {
    TEXT=$(shown_text no)
    [ "$(words_of "${TEXT:0:200}" | cut -d' ' -f1-6)" == "Zq7 Focus $start" ]
}
TEXT=""
wait_for 5 "the keys typed at once are at the start of article 1's text: 'Zq7 Focus $start'" begins_with_typed ||
    log "the text area holds: '${TEXT:0:80}'"
expect "the program is still running" reader_alive
e2e_end
