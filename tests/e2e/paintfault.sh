#!/usr/bin/env bash
# A paint that throws: in the classic form toolkit an exception that leaves an event handler
# (painting included) reaches the application's report, which shows one message box with the
# exception's message; after OK the message loop goes on and the form keeps working. The test
# build of the program (PaintFault.cpp) throws from its first form paint, once.
#
# Here: exactly one report box, titled with the application title, shows while the program runs
# (with the message, read on the Windows side under Wine; on X the box's face shows text); after
# OK (Enter on X, a click on OK under Wine) the window is maximised with its layout, and a click
# on article link 7 shows its page with its link yellow.
#
#   paintfault.sh LAUNCHER PAINTFAULT-PROGRAM X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR source=PaintFault.cpp
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin paintfault "$@"
on_wine && need_text_reader
message=$(sed -n 's/^constexpr char Message\[\] = "\(.*\)";$/\1/p' "$(opt source)")
[ -n "$message" ] || fatal "no message in $(opt source)"
app_title=$(application_title "$READER")
title=$(title_value WindowTitle) || fatal "the window title is not known"

# The report boxes on the screen: the program's windows titled with the application title.
boxes() {
    local w
    for w in $(program_windows); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$app_title" ] && echo "$w"
    done
}
run_program
seen_log="$E2E_TMP/seen"
(while kill -0 "$READER_PID" 2>/dev/null; do boxes; sleep 0.05; done >>"$seen_log") &
EXTRA_PIDS="$EXTRA_PIDS $!"
box_up() { [ -n "$(boxes)" ]; }
wait_for 20 "a report box titled '$app_title' shows" box_up ||
    fatal "no report box; the program is $(reader_alive && echo running || echo gone); windows: $(for w in $(program_windows); do printf '%s ' "$(xdotool getwindowname "$w")"; done)"
box=$(boxes | head -1)
sleep 0.5 # a second box would be up by now
expect_eq "exactly one report box shows" 1 "$(boxes | grep -c .)"
read -r _ _ bw bh _ <<<"$(probe geometry "$box")"
expect "the box shows dark text (the message) on its face" test "$(probe dark "$box" 0 0 "$bw" "$bh")" -ge 100
log "screenshot: $(screenshot "$E2E_NAME-box")"
if on_wine; then
    texts=$(wintext "$app_title")
    log "the box holds: $(tr '\n' ';' <<<"$texts")"
    expect "the box shows the exception's message ('$message')" grep -qF -- "$message" <<<"$texts"
    read -r _ l t r b _ <<<"$(awk '$1 == "Button" && $6 == 1 && $7 == "OK"' <<<"$texts" | head -1)"
    [ -n "${b:-}" ] || fail "the box has no OK button"
    xdotool mousemove $(((${l:-0} + ${r:-0}) / 2)) $(((${t:-0} + ${b:-0}) / 2)) click 1
else
    xdotool key Return
fi
box_gone() { [ -z "$(boxes)" ]; }
wait_for 10 "OK dismisses the box" box_gone
expect "the program is still running" reader_alive

main_shown() { find_window && [ "$(xdotool getwindowname "$WIN")" == "$title" ] && is_maximised && scan_layout; }
wait_for 10 "the main window is maximised and laid out" main_shown || fatal "no main window after the report"
wait_for 5 "it shows article 1" shows_article_of_link 1
page1=$(page_hash)
click_link 7
wait_for 5 "after the report, clicking link 7 makes it the one yellow link" link_is 7
wait_for 5 "and its article replaces article 1" shows_new_article "$page1"
sleep 0.5
expect_eq "no further report box showed" "$box" "$(sort -u "$seen_log" | tr '\n' ' ' | sed 's/ $//')"
probe close "$WIN"
wait_for 10 "the program ends when its window is closed" reader_gone
e2e_end
