#!/usr/bin/env bash
# A title whose window title is outside ASCII, made from the skeleton `titlec new` writes, goes
# through the whole kit: the names are the ASCII slug's, and the desktop entry's Name and the
# Windows program's version information carry the window title exactly. Then the names other
# window titles get, and a title with an error, which stops the kit before it builds.
#
#   bash unicode-title.sh SOURCE_DIR TITLEC PECHECK WORK
set -uo pipefail
src=$1 titlec=$2 pecheck=$3 work=$4
. "$(dirname "$0")/lib.sh"
export MAKE_TITLE_JOBS=${MAKE_TITLE_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

title='Café — €5 “Walks”'
set_title() { # WINDOW_TITLE: replaces the WindowTitle line of the title's title.txt
    local f=$root/title/title.txt
    { grep -v '^WindowTitle:' "$f"; printf 'WindowTitle: %s\n' "$1"; } >"$f.new" && mv "$f.new" "$f"
}
root=$work/unicode
rm -rf "$root"
copy_source "$src" "$root/src"
"$titlec" new "$root/title" >/dev/null || fail "titlec new $root/title"
set_title "$title"
grep -qxF "WindowTitle: $title" "$root/title/title.txt" || fail "could not set the window title"
# The package's facts, given: the publisher outside ASCII too.
publisher='Ærø Bøger' mail=post@example.org homepage=https://www.example.org/walks version=2.1-1
printf 'Publisher: %s\nPublisherMail: %s\nHomepage: %s\nVersion: %s\n' \
    "$publisher" "$mail" "$homepage" "$version" >>"$root/title/title.txt"
# A file that is no part of a title: a warning, shown once.
echo "my notes" >"$root/title/notes.md"
make_title "$root/src" "$root/title" "$root/dist" "$root/log"
cat "$root/log"
[ "$(grep -c 'notes.md:1:1: warning: not part of a title; ignored' "$root/log")" = 1 ] ||
    fail "the warning is not shown exactly once: $(grep -c notes.md "$root/log") times"
echo "ok: titlec's warning is shown once"

deb=cafe-5-walks_${version}_$(dpkg --print-architecture).deb exe="Cafe 5 walks.exe"
made=$(cd "$root/dist" && ls)
expected=$(printf '%s\n' "Cafe 5 walks.exe" cafe-5-walks "$deb" cafe-5-walks.epub cafe-5-walks.html |
           LC_ALL=C sort)
[ "$(printf '%s\n' "$made" | LC_ALL=C sort)" = "$expected" ] ||
    fail "make-title.sh made: $made; expected: $expected"
echo "ok: the files are named cafe-5-walks and Cafe 5 walks.exe"

[ "$(dpkg-deb -f "$root/dist/$deb" Package)" = cafe-5-walks ] || fail "the package's name"
for field in "Maintainer=$publisher <$mail>" "Homepage=$homepage" "Version=$version"; do
    got=$(dpkg-deb -f "$root/dist/$deb" "${field%%=*}")
    [ "$got" = "${field#*=}" ] || fail "the package's ${field%%=*} is '$got', not '${field#*=}'"
done
echo "ok: the package's Maintainer, Homepage and Version are title.txt's"
copyright=$(dpkg-deb --fsys-tarfile "$root/dist/$deb" | tar -xO ./usr/share/doc/cafe-5-walks/copyright) ||
    fail "no /usr/share/doc/cafe-5-walks/copyright"
printf '%s\n' "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" &&
    printf '%s\n' "$copyright" | grep -qxF "Copyright: $publisher" &&
    printf '%s\n' "$copyright" | grep -qxF "Upstream-Contact: $publisher <$mail>" &&
    printf '%s\n' "$copyright" | grep -qx "License: all-rights-reserved" ||
    fail "the copyright file does not name the publisher in Debian's format: $copyright"
echo "ok: /usr/share/doc/cafe-5-walks/copyright names $publisher as the holder"
entry=$(dpkg-deb --fsys-tarfile "$root/dist/$deb" |
        tar -xO ./usr/share/applications/cafe-5-walks.desktop) || fail "no desktop entry"
printf '%s\n' "$entry" | grep -qxF "Name=$title" ||
    fail "the desktop entry's Name is not '$title': $(printf '%s\n' "$entry" | grep ^Name)"
printf '%s\n' "$entry" | grep -qx "Exec=cafe-5-walks" || fail "the desktop entry's Exec"
printf '%s\n' "$entry" | grep -qx "Icon=cafe-5-walks" || fail "the desktop entry's Icon"
echo "ok: the desktop entry is Name=$title, Exec and Icon cafe-5-walks"

# The checker reads ProductName and FileDescription from the version resource (UTF-16).
"$pecheck" "$root/dist/$exe" --title "$title" --version 1.0 \
    --allow KERNEL32.dll USER32.dll GDI32.dll SHELL32.dll COMCTL32.dll msvcrt.dll ADVAPI32.dll \
            ole32.dll UxTheme.dll IMM32.dll || fail "the Windows program's facts"

# Window title | Linux program and package | Windows program
while IFS='|' read -r wt slug exe; do
    set_title "$wt"
    got=$(bash "$root/src/scripts/make-title.sh" --names "$root/title" 2>&1) ||
        fail "make-title.sh --names for '$wt': $got"
    want=$(printf '%s\n' "$slug" "$exe" "${slug}_${version}_$(dpkg --print-architecture).deb")
    [ "$got" = "$want" ] || fail "'$wt' is named '$(echo $got)', expected '$(echo $want)'"
    echo "ok: '$wt' makes $slug and $exe"
done <<'TABLE'
One Walk a Day|one-walk-a-day|One walk a day.exe
Ærø, Straße & Œuvres ŠŽ|aero-strasse-oeuvres-sz|Aero strasse oeuvres sz.exe
  “5”  Ways..to   Walk!  |5-ways-to-walk|5 ways to walk.exe
€ — “”|reader|Reader.exe
Q|q-reader|Q reader.exe
Con|con|Con reader.exe
TABLE

# A title with an error: titlec's message, and nothing built or made.
sed -i '3,$d' "$root/title/03.txt"
rm -rf "$root/dist-bad"
if bash "$root/src/scripts/make-title.sh" "$root/title" "$root/dist-bad" >"$root/bad.log" 2>&1; then
    fail "make-title.sh accepted a title whose 03.txt has no body"
fi
grep -q "03.txt:3:1: error: the article has no body" "$root/bad.log" ||
    fail "titlec's error is not shown: $(cat "$root/bad.log")"
grep -q "nothing was built" "$root/bad.log" || fail "no word that nothing was built"
grep -qx "titlec: 1 error, 1 warning" "$root/bad.log" || fail "no count of titlec's problems: $(cat "$root/bad.log")"
[ -z "$(ls -A "$root/dist-bad" 2>/dev/null)" ] || fail "files made for a title with an error"
echo "ok: a title with an error stops the kit with titlec's message: $(grep 03.txt "$root/bad.log")"
