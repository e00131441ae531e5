#!/usr/bin/env bash
# Typing through the input method: dead keys and compose sequences give their characters (the
# X library's own input method, with no input method server running), and the text keeps them.
# The first key the reader gets is a dead key: the input method is opened by that key, which
# must still count.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin deadkeys "$@"
need xclip setxkbmap
# A UTF-8 desktop without an input method server: the X library composes by itself.
unset XMODIFIERS
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# A keymap that has the dead keys and a compose key, as a user who types them has: xdotool then
# presses those keys, instead of binding a spare key for each one for a moment, which the reader
# could look up after it was unbound again.
setxkbmap -layout us -variant intl -option compose:ralt || fatal "setxkbmap could not set the us(intl) keymap"
start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area
page1=$(page_hash)
# The caret to the start of the first line: a click left of its first letter.
xdotool mousemove $((WIN_X + AREA_X + 1)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 40 dead_acute e dead_diaeresis u dead_circumflex a dead_grave A Multi_key e equal Multi_key o e
page_changed() { [ "$(page_hash)" != "$page1" ]; }
wait_for 5 "the composed characters show" page_changed
# What was typed, selected from the start of the line and read through the clipboard.
xdotool key --delay 30 shift+Home ctrl+c
typed='éüâÀ€œ'
composed() { [ "$(selection_bytes clipboard UTF8_STRING)" == "$(hex_of "$typed")" ]; }
wait_for 5 "dead keys and compose give $typed" composed ||
    log "the clipboard holds: $(xclip -o -selection clipboard 2>/dev/null | head -c 40)"
expect "the reader is still running" reader_alive
e2e_end
