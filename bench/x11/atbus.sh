#!/usr/bin/env bash
# The part of bench/run.sh with and without an assistive technology, on the bench's screen
# (DISPLAY), in a session bus of its own (dbus-run-session, its own home, as tests/e2e/atspi.sh
# has it): the reader's first frame, its VmRSS then and whether it had libdbus-1 mapped by then,
# round robin over three cases, RUNS rounds after one warm-up round:
#   a  no session bus (as the bench runs the reader everywhere else)
#   b  a session bus with at-spi2's bus launcher running, accessibility off (IsEnabled false)
#   c  accessibility on (IsEnabled true), the registry running on the accessibility bus
# The launcher runs without DISPLAY, so that it does not publish its bus on the root window:
# there case a would find it (the reader's only way to the bus without a session) and be case c.
# Prints "ms-a: MS...", "kb-a: KIB...", "dbus-a: yes|no..." for each case, one figure per round,
# and "registered-c: yes|no" (whether a reader started as in case c joined the registry). In case b
# the reader loads libdbus-1 to ask the launcher and unloads it again before its first frame.
#   bash bench/x11/atbus.sh FIRSTFRAME READER RUNS
set -uo pipefail
if [ -z "${READER_AT_SESSION:-}" ]; then
    session_home=$(mktemp -d "${TMPDIR:-/tmp}/reader-atbus-home.XXXXXX")
    mkdir -m 700 "$session_home/run"
    reader_home=$HOME
    READER_AT_SESSION=$session_home READER_HOME=$reader_home HOME=$session_home XDG_CONFIG_HOME=$session_home/.config \
        XDG_CACHE_HOME=$session_home/.cache XDG_RUNTIME_DIR=$session_home/run \
        exec dbus-run-session -- bash "$0" "$@" 3>&2 2>"$session_home/session.log"
fi
exec 2>&3 3>&- # the session daemon's notes stay in its log
firstframe=$1 reader=$2 runs=$3
readonly bus_launcher=/usr/libexec/at-spi-bus-launcher
launcher=""
finish() {
    [ -z "$launcher" ] || { kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null; }
    rm -rf "$READER_AT_SESSION"
}
trap finish EXIT

env -u DISPLAY "$bus_launcher" --launch-immediately >"$READER_AT_SESSION/launcher.log" 2>&1 </dev/null &
launcher=$!
launcher_call() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"; }
set_status() { # NAME true|false: as a screen reader sets it when it starts
    launcher_call org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
}
for _ in $(seq 1 100); do
    address=$(launcher_call org.a11y.Bus.GetAddress 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p')
    [ -n "$address" ] && break
    sleep 0.1
done
[ -n "$address" ] || { echo "bench: the accessibility bus launcher did not come up" >&2; exit 1; }
set_status ScreenReaderEnabled false
# The registry's applications (started on the accessibility bus by this first call).
registered() {
    dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
        org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:ChildCount 2>/dev/null |
        awk '$1 == "variant" && $2 == "int32" { print $3 }'
}
base=$(registered)
[ -n "$base" ] || { echo "bench: the registry did not answer on the accessibility bus" >&2; exit 1; }

maps=$READER_AT_SESSION/maps
one() { # CASE -> "MS KB yes|no"
    local ms kb
    case $1 in
        a) read -r ms kb _ <<<"$(env -u DBUS_SESSION_BUS_ADDRESS HOME="$READER_HOME" "$firstframe" -m "$maps" "$reader")" ;;
        b) set_status IsEnabled false && read -r ms kb _ <<<"$(HOME="$READER_HOME" "$firstframe" -m "$maps" "$reader")" ;;
        c) set_status IsEnabled true && read -r ms kb _ <<<"$(HOME="$READER_HOME" "$firstframe" -m "$maps" "$reader")" ;;
    esac
    [ -n "${kb:-}" ] || { echo "bench: case $1: no first frame" >&2; return 1; }
    if grep -q 'libdbus-1\.so' "$maps"; then echo "$ms $kb yes"; else echo "$ms $kb no"; fi
}

# Case c is what it says only if the reader joins the registry there.
set_status IsEnabled true
HOME=$READER_HOME "$reader" >/dev/null 2>&1 </dev/null &
probe_pid=$!
joined=no
for _ in $(seq 1 50); do
    [ "$(registered)" -gt "$base" ] 2>/dev/null && { joined=yes; break; }
    sleep 0.1
done
kill "$probe_pid" 2>/dev/null
wait "$probe_pid" 2>/dev/null
for _ in $(seq 1 50); do
    [ "$(registered)" -le "$base" ] 2>/dev/null && break
    sleep 0.1
done
echo "registered-c: $joined"

declare -A ms kb dbus
for c in a b c; do one "$c" >/dev/null || exit 1; done
for _ in $(seq 1 "$runs"); do
    for c in a b c; do
        read -r m k d <<<"$(one "$c")"
        [ -n "${d:-}" ] || exit 1
        ms[$c]+="$m " kb[$c]+="$k " dbus[$c]+="$d "
    done
done
for c in a b c; do
    echo "ms-$c: ${ms[$c]% }"
    echo "kb-$c: ${kb[$c]% }"
    echo "dbus-$c: ${dbus[$c]% }"
done
