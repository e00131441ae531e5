#!/usr/bin/env bash
# A display whose socket accepts the connection and never answers (a hung server, or something
# else listening there): the reader gives up after its bound and says so in the same one line,
# with the same exit status, as for a display that refuses. The listener is ours, on a display
# number nobody serves; it reads what the reader sends and answers nothing.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
E2E_NAME=silentdisplay
[ $# -ge 5 ] || { echo "usage: $0 READER X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR" >&2; exit 2; }
READER=$(realpath "$1")
command -v python3 >/dev/null || { echo "$E2E_NAME: needs python3 for the silent listener; skipped" >&2; exit 77; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/reader-silent.XXXXXX")
listener=""
cleanup() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null && wait "$listener" 2>/dev/null
    [ -n "${socket:-}" ] && rm -f "$socket"
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p /tmp/.X11-unix

n=$((200 + RANDOM % 700))
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
socket=/tmp/.X11-unix/X$n
python3 - "$socket" "$tmp/accepted" <<'EOF' &
import os, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(8)
open(sys.argv[2] + ".ready", "w").close()
held = []
while True:
    c, _ = s.accept()
    held.append(c)  # kept open and never answered
    with open(sys.argv[2], "a") as f:
        f.write("1\n")
EOF
listener=$!
listening() { [ -e "$tmp/accepted.ready" ]; }
wait_for 5 "the silent listener is up on :$n" listening || exit 1

run_reader() { # DISPLAY -> status in $status, elapsed ms in $elapsed
    local t0
    t0=$(now_ms)
    # The outer bound only keeps a hung reader from hanging the test.
    timeout 30 env DISPLAY="$1" "$READER" >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
    elapsed=$(($(now_ms) - t0))
}

run_reader ":$n"
log "silent :$n: status $status after $elapsed ms; stderr: $(head -c 300 "$tmp/err")"
expect "the reader reached the listener" test -s "$tmp/accepted"
expect "silent :$n: the reader does not hang (it was not stopped by the outer timeout)" test "$status" != 124
expect_eq "silent :$n: exit status, as for a refused display" 1 "$status"
expect_eq "silent :$n: one line on stderr" 1 "$(wc -l <"$tmp/err")"
expect_eq "silent :$n: the line, as for a refused display" "cannot open the X display \":$n\"" "$(cat "$tmp/err")"
expect "silent :$n: nothing on stdout" test ! -s "$tmp/out"
expect "silent :$n: it gave up within 10 s (took $elapsed ms)" test "$elapsed" -lt 10000
expect "silent :$n: it waited a while first (took $elapsed ms): a slow server gets its chance" test "$elapsed" -ge 3000

# Started with the alarm signal blocked and ignored (a parent's mask and dispositions are
# inherited): the bound holds all the same.
run_reader_alarm_blocked() { # DISPLAY -> status in $status, elapsed ms in $elapsed
    local t0
    t0=$(now_ms)
    timeout 30 env DISPLAY="$1" python3 -c '
import os, signal, sys
signal.signal(signal.SIGALRM, signal.SIG_IGN)
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGALRM})
os.execv(sys.argv[1], [sys.argv[1]])' "$READER" >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
    elapsed=$(($(now_ms) - t0))
}
run_reader_alarm_blocked ":$n"
log "silent :$n, alarm blocked: status $status after $elapsed ms; stderr: $(head -c 300 "$tmp/err")"
expect_eq "silent :$n, alarm blocked: exit status" 1 "$status"
expect_eq "silent :$n, alarm blocked: the line" "cannot open the X display \":$n\"" "$(cat "$tmp/err")"
expect "silent :$n, alarm blocked: it gave up within 10 s (took $elapsed ms)" test "$elapsed" -lt 10000

# The same display number refused: the same line.
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null
listener=""
rm -f "$socket"
run_reader ":$n"
expect_eq "refused :$n: exit status" 1 "$status"
expect_eq "refused :$n: the same line" "cannot open the X display \":$n\"" "$(cat "$tmp/err")"
e2e_end
