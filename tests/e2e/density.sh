#!/usr/bin/env bash
# Density: the two programs give the same window at the same density. The Linux program is given
# the density as desktops that scale give it, the Xft.dpi resource (the X screen stays at 96
# dpi); the Windows program as Windows gives it, the prefix's LogPixels. The classic form toolkit
# scales a form made at one density (PixelsPerInch) by the ratio of the system font's heights at
# the two densities, so both programs must place the strip and the links at the same pixels:
# the layout scan (the strip's rows, the yellow of link 1, each link's underline) of one program
# must be the other's within a pixel. (At 96 and 120 dpi startup.sh checks both against the
# design's own numbers.)
#
#   density.sh wine READER.EXE X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR prefix=DIR dpi=N linux=READER
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin density "$@"
E2E_NAME=$E2E_NAME$DENSITY
on_wine || fatal "density.sh runs with a Wine launcher, and the Linux program as linux=..."
linux=$(opt linux)
[ -x "$linux" ] || skip "no Linux program at $linux (build the linux preset first)"
need xrdb
exe=$READER

# One program: started, scanned (SCAN), closed.
SCAN=""
scan_of() { # LAUNCHER PROGRAM
    LAUNCHER=$1 READER=$2
    if [ "$1" == x11 ]; then READER_LAUNCH=(); else READER_LAUNCH=(wine); fi
    start_reader
    SCAN=$(layout_line)
    screenshot "$E2E_NAME-$1" >/dev/null
    probe close "$WIN"
    wait_for 10 "$1: the program ends" reader_gone
    wait "$READER_PID" 2>/dev/null
    READER_PID=""
}
printf 'Xft.dpi: %s\n' "$DENSITY" | xrdb -nocpp -merge || fatal "xrdb could not set Xft.dpi"
scan_of x11 "$linux"
linux_scan=$SCAN
scan_of wine "$exe"
windows_scan=$SCAN
log "Linux at Xft.dpi $DENSITY:  $linux_scan"
log "Windows at LogPixels $DENSITY: $windows_scan"
[ -n "$linux_scan" ] && [ -n "$windows_scan" ] || fatal "a program gave no scan"
# The numbers of the two scans side by side, with what each is.
read -ra names <<<"strip-top strip-bottom yellow-left yellow-top yellow-width yellow-height $(for k in $(seq 1 10); do printf 'link%s-x link%s-y ' "$k" "$k"; done)"
mapfile -t a < <(grep -o '[0-9]\+' <<<"$linux_scan")
mapfile -t b < <(grep -o '[0-9]\+' <<<"$windows_scan")
expect_eq "both scans have all their numbers" "${#a[@]}" "${#b[@]}"
for i in "${!names[@]}"; do
    d=$(( ${a[i]:-0} - ${b[i]:-0} ))
    expect "${names[i]}: Linux ${a[i]:-none}, Windows ${b[i]:-none} (within 1 pixel)" test "${d#-}" -le 1
done
e2e_end
