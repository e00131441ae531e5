#!/usr/bin/env bash
# The package of the shipped title installs with dpkg, its program starts from the installed path
# and shows its window on an X server, its desktop entry and icon are where a desktop looks, and
# removing it takes away every file it put there. Needs root; the package is removed on any exit.
# Another package manager at work is waited for (tests/kit/lib.sh), up to KIT_LOCK_WAIT seconds.
#
#   bash deb-install.sh DIST
set -uo pipefail
dist=$1
. "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing a package with dpkg needs root"
    exit 77
fi
deb=$(ls "$dist"/one-walk-a-day_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package of the shipped title in $dist"
pkg=$(dpkg-deb -f "$deb" Package)
name="One Walk a Day"
installed() { dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; }

xvfb="" app="" tmp=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    # Also a package that dpkg left half-way in.
    local st
    st=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)
    [ -n "$st" ] && [ "$st" != not-installed ] && wait_for_package_lock && dpkg --purge "$pkg" >/dev/null 2>&1
    rm -rf "$tmp"
}
installed && fail "$pkg is installed already; remove it first (dpkg -r $pkg)"
trap cleanup EXIT
tmp=$(mktemp -d)

wait_for_package_lock
dpkg -i "$deb" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "dpkg -i $deb"; }
installed || fail "dpkg does not list $pkg as installed"
dpkg -L "$pkg" >"$tmp/files" || fail "dpkg -L $pkg"
for f in /usr/bin/$pkg /usr/share/applications/$pkg.desktop \
         /usr/share/icons/hicolor/32x32/apps/$pkg.png; do
    grep -qx "$f" "$tmp/files" && [ -f "$f" ] || fail "$f is not installed by $pkg"
done
[ -x /usr/bin/$pkg ] || fail "/usr/bin/$pkg is not executable"
entry=/usr/share/applications/$pkg.desktop
grep -qx "Name=$name" "$entry" || fail "$entry: Name is not '$name': $(grep ^Name "$entry")"
grep -qx "Exec=$pkg" "$entry" && grep -qx "Icon=$pkg" "$entry" || fail "$entry: Exec or Icon"
# PNG signature, then the IHDR's width and height.
icon=/usr/share/icons/hicolor/32x32/apps/$pkg.png
[ "$(od -An -tx1 -N24 "$icon" | tr -d ' \n')" = \
  89504e470d0a1a0a0000000d494844520000002000000020 ] || fail "$icon is not a 32x32 PNG"
echo "ok: $pkg installed: /usr/bin/$pkg, $entry (Name=$name), $icon"

# The installed program, started as the desktop entry starts it, shows its window.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
(cd / && PATH=/usr/bin:/bin exec "$pkg") >"$tmp/app.log" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$app" --name "^$name\$" | head -n 1)
[ -n "$win" ] || fail "no window '$name' of /usr/bin/$pkg within 20 s: $(cat "$tmp/app.log")"
[ "$(readlink "/proc/$app/exe")" = "/usr/bin/$pkg" ] || fail "the program running is $(readlink "/proc/$app/exe")"
echo "ok: /usr/bin/$pkg shows its window '$name'"
kill "$app" && wait "$app" 2>/dev/null
app=""

wait_for_package_lock
dpkg -r "$pkg" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "dpkg -r $pkg"; }
installed && fail "$pkg is still installed after dpkg -r"
left=()
while IFS= read -r f; do
    [ -d "$f" ] && continue # shared folders stay
    [ -e "$f" ] || [ -L "$f" ] && left+=("$f")
done < <(grep -v '^/\.$' "$tmp/files")
[ ${#left[@]} -eq 0 ] || fail "dpkg -r left: ${left[*]}"
echo "ok: dpkg -r removed all $(wc -l <"$tmp/files") entries it had installed but the shared folders"
