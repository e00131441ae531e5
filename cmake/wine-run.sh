#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix made by scripts/wine-prefix.sh, making it first
# if it is not made yet (that script is idempotent and locks the prefix):
#
#   bash cmake/wine-run.sh PREFIX DPI PROGRAM [ARG...]
#
# The program's exit status is this script's. No display: the unit tests are headless.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: bash cmake/wine-run.sh PREFIX DPI PROGRAM [ARG...]" >&2; exit 2; }
prefix=$1 dpi=$2
shift 2
bash "$(dirname "$0")/../scripts/wine-prefix.sh" "$prefix" "$dpi"
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEPREFIX WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# A server that ends 3 s after its last program (Wine's default) can end just as the next test
# connects ("recvmsg: Connection reset by peer"); one kept for 30 s spans a whole test run. This
# starts it if none is running, and otherwise fails at once, harmlessly.
wineserver -p30 2>/dev/null || true
exec wine "$@"
