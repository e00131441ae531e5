#!/usr/bin/env bash
# Measures the Linux reader on a fresh Xvfb (1280x1024, 96 dpi) with openbox: the time from
# process start to the first frame showing article 1 (median of N runs after one warm-up), the
# resident memory at that frame, and the size of the stripped program.
#
#   bash bench/run.sh [-n RUNS] [-o FILE] [-f FRAME.ppm] [READER]
#
# READER defaults to build/linux/reader. -o FILE also writes the figures and the machine to FILE
# (bench/baseline.txt holds the last baseline); -f saves the frame that counted in the last run.
# Not part of the test run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=10 out="" frame="" reader="$root/build/linux/reader"
while [ $# -gt 0 ]; do
    case $1 in
        -n) runs=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -f) frame=$2; shift 2 ;;
        -*) echo "usage: bash bench/run.sh [-n RUNS] [-o FILE] [-f FRAME.ppm] [READER]" >&2; exit 2 ;;
        *) reader=$1; shift ;;
    esac
done
[ -x "$reader" ] || { echo "no reader at $reader; build it: cmake --preset linux && cmake --build --preset linux --target reader" >&2; exit 1; }
reader=$(cd "$(dirname "$reader")" && pwd)/$(basename "$reader")
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
[ -z "$out" ] || out=$(absolute "$out")
[ -z "$frame" ] || frame=$(absolute "$frame")

source "$root/tests/e2e/lib.sh"
E2E_NAME=bench E2E_SHOT_ON_FAILURE=0
tools=$(mktemp -d "${TMPDIR:-/tmp}/reader-bench.XXXXXX")
E2E_ALSO_REMOVE=$tools
trap e2e_cleanup EXIT
X11PROBE=$tools/x11probe
c++ -std=c++17 -O2 -o "$tools/x11probe" "$root/tests/e2e/x11probe.cpp" -lX11 -lXfixes &&
    c++ -std=c++17 -O2 -o "$tools/firstframe" "$root/bench/firstframe.cpp" -lX11 -lXext ||
    { echo "bench: could not build the helpers (needs libx11-dev, libxext-dev, libxfixes-dev)" >&2; exit 1; }
x_session_begin

export HOME="$E2E_TMP/home"
cd "$E2E_TMP/run" || exit 1
measure() { "$tools/firstframe" ${frame:+-o "$frame"} "$reader"; }

read -r warm_ms warm_kb <<<"$(measure)"
[ -n "${warm_kb:-}" ] || exit 1
times=() rss=()
for _ in $(seq 1 "$runs"); do
    read -r ms kb <<<"$(measure)"
    [ -n "${kb:-}" ] || exit 1
    times+=("$ms") rss+=("$kb")
done

median() { # FORMAT VALUE...
    local format=$1
    shift
    printf '%s\n' "$@" | sort -g |
        awk -v f="$format" '{ v[NR] = $1 } END { printf f "\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
minimum() { printf '%s\n' "$@" | sort -g | head -1; }
maximum() { printf '%s\n' "$@" | sort -g | tail -1; }

strip -o "$tools/reader.stripped" "$reader"
stripped=$(stat -c %s "$tools/reader.stripped")
unstripped=$(stat -c %s "$reader")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)

report() {
    printf '%-52s %s\n' "reader" "$reader"
    printf '%-52s %s\n' "commit" "$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
    printf '%-52s %s\n' "machine" "$(nproc) CPUs, ${cpu:-unknown CPU}, $(uname -sr)"
    printf '%-52s %s\n' "screen" "Xvfb 1280x1024x24, 96 dpi, openbox"
    printf '%-52s %s\n' "date" "$(date -u +%Y-%m-%d)"
    echo
    printf '%-52s %10s %10s %10s\n' "figure" "median" "min" "max"
    printf '%-52s %10s %10s %10s\n' "start to first frame of article 1 (ms, $runs runs)" \
        "$(median %.1f "${times[@]}")" "$(minimum "${times[@]}")" "$(maximum "${times[@]}")"
    printf '%-52s %10s %10s %10s\n' "VmRSS at that frame (KiB)" \
        "$(median %.0f "${rss[@]}")" "$(minimum "${rss[@]}")" "$(maximum "${rss[@]}")"
    printf '%-52s %10s\n' "warm-up run, not counted (ms / KiB)" "$warm_ms / $warm_kb"
    printf '%-52s %10s\n' "stripped program (bytes)" "$stripped"
    printf '%-52s %10s\n' "program as built (bytes)" "$unstripped"
}
report
if [ -n "$out" ]; then
    report >"$out"
fi
