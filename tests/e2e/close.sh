#!/usr/bin/env bash
# Closing: asking the window manager to close the window (WM_DELETE_WINDOW, as its close button
# does) ends the program with exit status 0, having written nothing to stdout or stderr.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin close "$@"

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
probe close "$WIN"
expect_clean_exit 10
e2e_end
