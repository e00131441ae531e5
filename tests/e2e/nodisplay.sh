#!/usr/bin/env bash
# Without an X display the reader says so in one line on stderr and ends with status 1; whether
# it runs or not, it writes no file anywhere (no settings, no caches, no logs).
# Linux only: a Windows program always has its desktop; there is no display to be missing.
# Without strace the no-file checks cannot run, and the test reports itself skipped.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
E2E_NAME=nodisplay
[ $# -eq 5 ] || { echo "usage: $0 READER X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR" >&2; exit 2; }
READER=$(realpath "$1") X11PROBE=$(realpath "$2") TITLEC=$(realpath "$3") TITLE_DIR=$(realpath "$4")
ARTIFACT_DIR=$(realpath -m "$5")
mkdir -p "$ARTIFACT_DIR"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/reader-nodisplay.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

run_without() { # CASE ENV... : runs the reader with the environment changes, checks its report
    local what=$1
    shift
    env "$@" "$READER" >"$tmp/out" 2>"$tmp/err" </dev/null
    local status=$?
    expect_eq "$what: exit status" 1 "$status"
    expect_eq "$what: one line on stderr" 1 "$(wc -l <"$tmp/err")"
    expect "$what: nothing on stdout" test ! -s "$tmp/out"
    log "$what: stderr: $(cat "$tmp/err")"
}
run_without "DISPLAY unset" -u DISPLAY
expect "DISPLAY unset: the line says DISPLAY is not set" grep -q 'DISPLAY is not set' "$tmp/err"
# A display number nobody serves.
n=$((200 + RANDOM % 700))
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
run_without "DISPLAY :$n not served" DISPLAY=":$n"
expect "DISPLAY :$n: the line names the display" grep -q "\":$n\"" "$tmp/err"

# Every file the program opens for writing, with or without a display, must be a device or the
# X server's socket: nothing on disk.
writes() { # strace log -> the paths opened for writing or created, outside /dev and /proc
    grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)|creat\(|mkdir(at)?\(|rename(at)?\(|unlink(at)?\(' "$1" |
        grep -vE '"/(dev|proc)/' | grep -v ' = -1 '
}
if command -v strace >/dev/null; then
    strace -f -e trace=%file -o "$tmp/trace" env -u DISPLAY "$READER" >/dev/null 2>&1 </dev/null
    expect_eq "without a display, no file is written" "" "$(writes "$tmp/trace")"
    x_session_begin
    # The X session replaced the exit trap; the trace folder goes with the session.
    E2E_ALSO_REMOVE=$tmp
    make_openers
    mkdir -p "$tmp/home"
    (cd "$E2E_TMP/run" && exec strace -f -e trace=%file,connect -o "$tmp/trace2" env HOME="$tmp/home" "$READER") \
        >"$E2E_TMP/reader.out" 2>"$E2E_TMP/reader.err" </dev/null &
    READER_PID=$!
    deadline=$(($(now_ms) + 10000))
    until WIN=$(xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
        [ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{print $3}')" != "" ] && echo "$w"; done | head -1) && [ -n "$WIN" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || break
        sleep 0.1
    done
    [ -n "$WIN" ] || fatal "the reader showed no window under the trace"
    # Its first frame drawn: the strip's sky blue on the screen.
    painted() { [ "$(probe count "$WIN" "$SKYBLUE")" -ge 1000 ]; }
    wait_for 10 "the reader under the trace shows its window" painted
    probe close "$WIN"
    wait_for 5 "the reader ends when its window is closed" bash -c "! kill -0 $READER_PID 2>/dev/null"
    wait "$READER_PID" 2>/dev/null
    READER_PID=""
    expect "the reader ran under the trace (it opened the X socket)" grep -q 'connect(.*X11-unix' "$tmp/trace2"
    expect_eq "running with a window, no file is written" "" "$(writes "$tmp/trace2")"
    expect_eq "and nothing appears in its home folder" "" "$(find "$tmp/home" -mindepth 1)"
else
    # The checks above ran; these did not: the test is no pass.
    [ "$E2E_FAILURES" -eq 0 ] || e2e_end
    skip "needs strace for the checks that no file is written (scripts/setup.sh installs it)"
fi
e2e_end
