#!/usr/bin/env bash
# Makes a Wine prefix for running the Windows program and its tests, once:
#
#   bash scripts/wine-prefix.sh DIR [DPI]
#
# The prefix gets the classic bitmap faces (fonts-wine), so MS Sans Serif measures as on Windows
# rather than as its Liberation stand-in; the screen density DPI (default 96) that Wine reports
# to programs; and the browser hand-off to the desktop's openers (xdg-open for web addresses,
# xdg-email for mail, found on PATH when a program asks). Running it again with the same DPI does
# nothing; with another DPI it only changes the density. Silent on success.
set -euo pipefail
case ${1:-} in
-h | --help)
    cat <<'USAGE'
usage: bash scripts/wine-prefix.sh DIR [DPI]

Makes DIR a 32-bit Wine prefix for running the Windows program: the classic bitmap faces of
fonts-wine (MS Sans Serif, so text measures and shows bold as on Windows), the screen density
DPI (default 96) and web and mail addresses handed to xdg-open and xdg-email. Run it again
with another DPI to change only the density. Then:
  WINEPREFIX=DIR wine build/win32/Reader.exe
USAGE
    exit 0 ;;
esac
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: bash scripts/wine-prefix.sh DIR [DPI]" >&2; exit 2; }
dpi=${2:-96}
case $dpi in ''|*[!0-9]*) echo "wine-prefix: the density must be a number of dots per inch, not '$dpi'" >&2; exit 2 ;; esac
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
stamp="$prefix/.reader-prefix"

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win32
# No Mono or Gecko installers: the program needs neither, and they would wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Making the prefix shows no window of its own.
unset DISPLAY WAYLAND_DISPLAY

exec 9>"$prefix.lock"
flock 9
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$dpi" ] && exit 0

log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() {
    if ! "$@" >>"$log" 2>&1; then
        echo "wine-prefix: '$*' failed for $prefix:" >&2
        cat "$log" >&2
        exit 1
    fi
}

if [ ! -f "$prefix/system.reg" ]; then
    run wineboot -i
    fonts="$prefix/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/*.fon /usr/share/wine/fonts/*.ttf "$fonts/" ||
        { echo "wine-prefix: the classic faces are missing: install fonts-wine" >&2; exit 1; }
    run wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d xdg-open /f
    run wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /t REG_SZ /d xdg-email /f
fi
run wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f
# The registry reaches its files when the server ends.
run wineserver -w
echo "$dpi" >"$stamp"
