#!/usr/bin/env bash
# Copy, cut and paste through the X selections, read and written by another program (xclip):
# a copied word with typographic quotes is UTF8_STRING as typed and STRING in Latin-1 with '?'
# for what Latin-1 cannot hold; the selection is PRIMARY too, and the middle button pastes
# PRIMARY; text another program owns pastes with Ctrl+V and Shift+Insert.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin clipboard "$@"
need xclip
# The word typed below has characters the default keymap has no key for.
bind_keysyms leftdoublequotemark rightdoublequotemark eacute

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area
page1=$(page_hash)
# Into the text area, at the start of the text.
first_x=$((WIN_X + AREA_X + 8)) first_y=$((WIN_Y + AREA_Y + 10))
xdotool mousemove "$first_x" "$first_y" click 1
xdotool key --delay 20 ctrl+Home
word='“café”'
xdotool type --delay 40 "$word "
page_changed() { [ "$(page_hash)" != "$page1" ]; }
wait_for 5 "the typed word shows" page_changed

# A double click selects the word with the blank after it, as the edit control does (after the
# double-click time, so the first click is not taken with the click before the typing).
sleep 0.6
xdotool mousemove "$first_x" "$first_y" click --repeat 2 --delay 60 1
selected() { [ "$(probe count "$WIN" 0a246a "$AREA_X" "$AREA_Y" "$AREA_W" 40)" -ge 100 ]; }
wait_for 5 "the double-clicked word shows selected (clHighlight)" selected
xdotool key --delay 20 ctrl+c
utf8=$(hex_of "$word ")
copied() { [ "$(selection_bytes clipboard UTF8_STRING)" == "$utf8" ]; }
wait_for 5 "Ctrl+C: CLIPBOARD as UTF8_STRING is the word and its blank ($utf8)" copied
expect_eq "CLIPBOARD as STRING is Latin-1, '?' for the quotes" "$(hex_of '?caf')e93f20" \
    "$(selection_bytes clipboard STRING)"
expect_eq "CLIPBOARD as TEXT: UTF-8, since Latin-1 cannot hold the quotes" "$utf8" "$(selection_bytes clipboard TEXT)"
targets=$(xclip -o -selection clipboard -t TARGETS 2>/dev/null | sort | tr '\n' ' ')
expect "TARGETS names UTF8_STRING, STRING and TEXT (got: $targets)" \
    grep -q "STRING TARGETS TEXT .*UTF8_STRING" <<<"$targets"
expect_eq "the selection is PRIMARY too" "$utf8" "$(selection_bytes primary UTF8_STRING)"

# Ctrl+Insert copies as well: a selection made with the keys.
xdotool key --delay 20 ctrl+Home shift+Right shift+Right shift+Right shift+Right ctrl+Insert
copied4() { [ "$(selection_bytes clipboard UTF8_STRING)" == "$(hex_of '“caf')" ]; }
wait_for 5 "shift+Right four times and Ctrl+Insert copy four characters" copied4

# Waits until the page looks different from PAGE: a paste arrives after a round trip to the
# program that owns the selection, and copying before would end that program's ownership.
shows_change() { [ "$(page_hash)" != "$1" ]; }
# Offers text as another program, and waits until that program owns the selection.
offer() { # SELECTION TEXT
    printf '%s' "$2" | xclip -i -selection "$1" 2>/dev/null
    owned() { [ "$(selection_bytes "$1" UTF8_STRING)" == "$(hex_of "$2")" ]; }
    wait_for 5 "another program owns $1" owned "$1" "$2"
}

# Another program's text: Ctrl+V at the start, then the whole text read back through the clipboard.
offer clipboard "$(printf 'Pasted \xc3\x9cml\xc3\xa4ut \xe2\x9c\x93 ')"
xdotool key --delay 20 ctrl+Home
before=$(page_hash)
xdotool key --delay 20 ctrl+v
wait_for 5 "Ctrl+V: the paste shows" shows_change "$before"
xdotool key --delay 20 ctrl+a ctrl+c
LAST_READ=""
starts_with() {
    LAST_READ=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 60)
    [[ $LAST_READ == "$1"* ]]
}
# On a failure: what the clipboard held when last read.
read_was() { log "the clipboard began: '$LAST_READ'"; }
wait_for 5 "Ctrl+V pastes another program's UTF-8 text (read back with Ctrl+A, Ctrl+C)" \
    starts_with "Pasted Ümläut ✓ “café” $(article_words 1 2)" || read_was

# Shift+Insert pastes, Shift+Delete cuts.
offer clipboard 'SHIFTINS '
xdotool key --delay 20 ctrl+Home
before=$(page_hash)
xdotool key --delay 20 shift+Insert
wait_for 5 "Shift+Insert: the paste shows" shows_change "$before"
xdotool key --delay 20 ctrl+a ctrl+c
wait_for 5 "Shift+Insert pastes" starts_with "SHIFTINS Pasted" || read_was
xdotool key --delay 20 ctrl+Home shift+ctrl+Right shift+Delete
cut_away() { [ "$(selection_bytes clipboard UTF8_STRING)" == "$(hex_of 'SHIFTINS ')" ]; }
wait_for 5 "Shift+Delete cuts the selected word to the clipboard" cut_away
xdotool key --delay 20 ctrl+a ctrl+c
wait_for 5 "and it is gone from the text" starts_with "Pasted Ümläut" || read_was

# PRIMARY from another program, pasted with the middle button at the pointer (the start of the
# text), not at the caret (the end of the first line).
offer primary 'MIDDLE '
xdotool key --delay 20 ctrl+Home End
before=$(page_hash)
xdotool mousemove "$((WIN_X + AREA_X + 3))" "$first_y" click 2
wait_for 5 "the middle button: the paste shows" shows_change "$before"
xdotool key --delay 20 ctrl+a ctrl+c
wait_for 5 "the middle button pastes PRIMARY where the pointer is" starts_with "MIDDLE Pasted" || read_was

# Undo takes the paste back; again, it puts it back.
xdotool key --delay 20 ctrl+End ctrl+z ctrl+a ctrl+c
wait_for 5 "Ctrl+Z undoes the middle-button paste" starts_with "Pasted Ümläut" || read_was
xdotool key --delay 20 ctrl+End ctrl+z ctrl+a ctrl+c
wait_for 5 "Ctrl+Z again redoes it" starts_with "MIDDLE Pasted" || read_was
expect "the reader is still running" reader_alive
e2e_end
