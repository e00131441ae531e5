#!/usr/bin/env bash
# Closing under Wine: asking the window manager to close the window (WM_DELETE_WINDOW, as its
# close button does) ends the reader's process with exit status 0.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
wine_begin close "$@"

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1

probe close "$WIN"
reader_gone() { ! reader_alive || [ "$(ps -o stat= -p "$READER_PID")" == Z ]; }
wait_for 10 "the reader ends when its window is closed" reader_gone
wait "$READER_PID"
status=$?
READER_PID=""
expect_eq "the reader's exit status" 0 "$status"
expect "the reader wrote nothing to stdout or stderr" reader_output_empty ||
    log "its stderr: $(head -c 600 "$E2E_TMP/reader.err")"
e2e_end
