#!/usr/bin/env bash
# Tab and Shift+Tab: in the classic form toolkit they move the keyboard focus from control to
# control in tab order (a memo takes them as characters only when its WantTabs says so, and the
# article's text area does not); a control's text never gets a tab character from them. Ctrl+A
# selects the text area's whole text: one Tab then moves on and leaves the text as it was, where a
# typed character would have replaced it. A click on an article link shows its page, whose text
# area then has the focus: keys go there.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin tab "$@"
need_text_reader

has_tab() { [[ $1 == *$'\t'* ]]; }

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
before=$(shown_text)
[ -n "$before" ] || fatal "the text of article 1 could not be read"
# Into the text area, at the start of its text; then keys with Tab and Shift+Tab between them.
find_text_area || fatal "no text area"
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 30 ctrl+Home
xdotool type --delay 30 "T1"
xdotool key --delay 60 Tab
xdotool type --delay 30 "T2"
xdotool key --delay 60 shift+Tab
xdotool type --delay 30 "T3"
xdotool key --delay 60 Tab Tab shift+Tab shift+Tab
sleep 0.3
after=$(shown_text)
log "the text area begins: '${after:0:50}'"
expect "Tab and Shift+Tab put no tab character into the text" eval '! has_tab "$after"'
expect "the keys before the first Tab went into the text, at its start" test "${after:0:2}" == T1
expect "the article is still there after them" \
    test "$(words_of "$after" | grep -o "$(article_words 1 6)" | head -1)" == "$(article_words 1 6)"

# Ctrl+A, then one Tab: the selected text stays.
xdotool mousemove $((WIN_X + AREA_X + 8)) $((WIN_Y + AREA_Y + 10)) click 1
xdotool key --delay 60 ctrl+a Tab
sleep 0.3
expect_eq "after Ctrl+A, one Tab leaves the text as it was" "$after" "$(shown_text)"
# The text area keeps its selection while its page is hidden and shows it again with the focus,
# as the edit control does: end it here, so that article 1 looks as usual when it comes back.
xdotool key --delay 60 ctrl+Home

# A page switch by a click on link 3: the keys go to the new page's text area.
click_link 3
wait_for 5 "link 3 shows its article" shows_article_of_link 3
xdotool type --delay 30 "Pg3 "
start3=$(article_words 3 4)
on_page_3() { TEXT=$(shown_text no); [ "$(words_of "${TEXT:0:200}" | cut -d' ' -f1-5)" == "Pg3 $start3" ]; }
TEXT=""
wait_for 5 "after the switch, typed keys are at the start of article 3's text ('Pg3 $start3')" on_page_3 ||
    log "the shown text area holds: '${TEXT:0:60}'"
click_link 1
wait_for 5 "link 1 shows its article again" shows_article_of_link 1
expect_eq "article 1's text got none of the keys typed on page 3" "$after" "$(shown_text)"
e2e_end
