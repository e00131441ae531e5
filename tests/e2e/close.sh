#!/usr/bin/env bash
# Closing: asking the window manager to close the window (as its close button does) ends the
# reader with exit status 0, having written nothing to stdout or stderr.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin close "$@"

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1

probe close "$WIN"
reader_gone() { ! reader_alive || [ "$(ps -o stat= -p "$READER_PID")" == Z ]; }
wait_for 5 "the reader ends when its window is closed" reader_gone
wait "$READER_PID"
status=$?
READER_PID=""
expect_eq "the reader's exit status" 0 "$status"
expect "the reader wrote nothing to stdout or stderr" reader_output_empty
e2e_end
