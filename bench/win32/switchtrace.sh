#!/usr/bin/env bash
# What the Windows program does on an article switch under Wine, message by message: it starts
# READER.EXE on a fresh Xvfb with openbox under WINEDEBUG=+timestamp,+relay, clicks the article
# links given (default 2 3 2: a first visit, another, and a later visit), marks each click in
# Wine's log, and prints for each click the paint messages each window got (WM_NCPAINT,
# WM_ERASEBKGND, WM_PAINT), the calls that show, hide, invalidate or fill windows, and the
# functions called most. The relay trace slows everything down many times over: its times say
# what follows what, not what costs how much (bench/wine.sh measures that).
#
#   bash bench/win32/switchtrace.sh [-p PREFIX] [-o LOG] [READER.EXE] [LINK...]
#
# READER.EXE defaults to build/win32/Reader.exe. -p PREFIX is the Wine prefix (default
# ~/.cache/reader-bench/wine-trace; made or updated by scripts/wine-prefix.sh PREFIX 96; the
# relay's lists of what to leave out are set in it). -o LOG keeps the whole trace. Not part of
# the test run.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/reader-bench/wine-trace" log="" reader="$root/build/win32/Reader.exe"
links=()
usage="usage: bash bench/win32/switchtrace.sh [-p PREFIX] [-o LOG] [READER.EXE] [LINK...]"
while [ $# -gt 0 ]; do
    case $1 in
        -p) prefix=$2; shift 2 ;;
        -o) log=$2; shift 2 ;;
        -*) echo "$usage" >&2; exit 2 ;;
        [1-9] | 10) links+=("$1"); shift ;;
        *) reader=$1; shift ;;
    esac
done
[ ${#links[@]} -gt 0 ] || links=(2 3 2)
[ -f "$reader" ] || { echo "no Windows program at $reader; build it: cmake --preset win32 && cmake --build --preset win32 --target reader" >&2; exit 1; }
for tool in wine wineserver c++ Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "switchtrace: needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done

source "$root/tests/e2e/lib.sh"
source "$root/bench/lib.sh"
bench_tools switchtrace
bench_screen_helpers >"$tools/build.log" 2>&1 || { cat "$tools/build.log" >&2; exit 1; }
[ -z "$log" ] || log=$(cd "$(dirname "$log")" && pwd)/$(basename "$log")
# The trace names the program by its file name: a fixed one, so the relay's lists can name it.
cp "$reader" "$tools/Reader.exe"

bash "$root/scripts/wine-prefix.sh" "$prefix" 96 || exit 1
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
# Left out: the heap and lock calls that every other call makes, and what the system's own
# libraries call among themselves below user32 and gdi32.
wine reg add 'HKCU\Software\Wine\Debug' /v RelayExclude /f /d \
    'ntdll.RtlEnterCriticalSection;ntdll.RtlLeaveCriticalSection;ntdll.RtlAllocateHeap;ntdll.RtlFreeHeap;ntdll.RtlTryEnterCriticalSection;kernel32.HeapAlloc;kernel32.HeapFree' \
    >/dev/null 2>&1 || { echo "switchtrace: could not set the relay's lists in $prefix" >&2; exit 1; }
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
stop_wine
x_session_begin
trap 'stop_wine; e2e_cleanup' EXIT
make_openers
READER_LAUNCH=(env 'WINEDEBUG=+timestamp,+relay' wine)
READER=$tools/Reader.exe
start_reader >/dev/null || { echo "switchtrace: the program did not come up" >&2; exit 1; }
trace=$E2E_TMP/reader.err # appended to, so the marks fall between the program's lines
sleep 1
for k in "${links[@]}"; do
    xdotool mousemove $((WIN_X + LINK_X[k] + 6)) $((WIN_Y + LINK_Y[k] - 4))
    sleep 0.5
    echo "=== click on link $k" >>"$trace"
    xdotool click 1
    wait_for 20 "link $k shows its article" shows_article_of_link "$k" >/dev/null
    sleep 1
done
stop_reader
[ -z "$log" ] || cp "$trace" "$log"

awk '
    function flush() {
        if (!click) return
        print click
        for (k in paints) printf "  %-44s %3d\n", k, paints[k] | "sort"
        close("sort")
        for (i = 1; i <= n; ++i) print "    " calls[i]
        for (f in count) printf "%d\t  %-44s %6d\n", count[f], f, count[f] | "sort -rn | head -12 | cut -f2-"
        close("sort -rn | head -12 | cut -f2-")
        delete paints; delete count; n = 0
    }
    /^=== click/ { flush(); click = "-- " substr($0, 5) ": paint messages by window, then the calls that show, hide, invalidate or fill, then the most called"; next }
    !click { next }
    /Call window proc/ && /msg=WM_(NCPAINT|ERASEBKGND|PAINT),/ {
        w = $0; sub(/.*hwnd=/, "", w); sub(/,.*/, "", w)
        m = $0; sub(/.*msg=/, "", m); sub(/,.*/, "", m)
        proc = $0; sub(/.*window proc /, "", proc); sub(/ .*/, "", proc)
        paints[m " to " w " (proc " proc ")"]++
    }
    /[: ]Call user32\.(ShowWindow|SetWindowPos|InvalidateRect|InvalidateRgn|RedrawWindow|SetFocus|SetWindowTextW|CreateWindowExW)\(/ {
        line = $0; sub(/^[^ ]*Call /, "", line); sub(/^[^C]*Call /, "", line); sub(/ ret=.*/, "", line)
        if (length(line) > 110) line = substr(line, 1, 107) "..."
        if (n < 80) calls[++n] = line
    }
    /[: ]Call [A-Za-z0-9_]+\.[A-Za-z0-9_]+\(/ {
        f = $0; sub(/.*[: ]Call /, "", f); sub(/\(.*/, "", f); count[f]++
    }
    END { flush() }' "$trace"
