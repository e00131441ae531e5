#!/usr/bin/env bash
# The instructions from exec to the first frame alone, as bench/run.sh counts them: the reader
# under callgrind on a fresh Xvfb (1280x1024, 96 dpi) with openbox, ended by bench/firstframe.cpp
# when its first frame is on the screen; then the self instructions by object file and the
# costliest functions. A minute, where the whole bench takes many.
#
#   bash bench/x11/instructions.sh [-o CALLGRIND_OUT] [-t FUNCTIONS] [READER]
#
# READER defaults to build/linux/reader; -o keeps the profile (for callgrind_annotate); -t says
# how many functions to list (15). Needs valgrind and libxtst-dev (bench/run.sh installs them).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
keep="" top=15
while getopts o:t: option; do
    case $option in
        o) keep=$OPTARG ;;
        t) top=$OPTARG ;;
        *) echo "usage: bash bench/x11/instructions.sh [-o CALLGRIND_OUT] [-t FUNCTIONS] [READER]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
reader=${1:-$root/build/linux/reader}
[ -x "$reader" ] || { echo "no reader at $reader" >&2; exit 1; }
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null || { echo "instructions: needs valgrind" >&2; exit 1; }
reader=$(cd "$(dirname "$reader")" && pwd)/$(basename "$reader")
[ -z "$keep" ] || keep=$(cd "$(dirname "$keep")" && pwd)/$(basename "$keep")

source "$root/tests/e2e/lib.sh"
source "$root/bench/lib.sh"
bench_tools instructions
bench_screen_helpers ||
    { echo "instructions: could not build the helpers (needs libx11-dev, libxext-dev, libxfixes-dev, libxtst-dev)" >&2; exit 1; }
x_session_begin
export HOME="$E2E_TMP/home"
cd "$E2E_TMP/run" || exit 1
out=$tools/callgrind.out
"$tools/firstframe" -k reader valgrind --tool=callgrind --callgrind-out-file="$out" "$reader" >/dev/null ||
    { echo "instructions: the callgrind run failed" >&2; exit 1; }
by_library "$out"
echo "the $top costliest functions (self):"
callgrind_annotate --inclusive=no --threshold=100 "$out" 2>/dev/null | awk '$1 ~ /^[0-9,]+$/ && /\[/' | head -"$top" |
    sed -E 's/ \[[^]]*\/([^]/]*)\]$/ [\1]/' | cut -c1-130
[ -z "$keep" ] || cp "$out" "$keep"
