#!/usr/bin/env bash
# The shipped title made in two checkouts at different paths, one after the other, gives the
# same five files byte for byte (the two programs, the package, the EPUB book, the web page),
# and none of them holds a path of either checkout or of the
# title folder. The first checkout's files are left in WORK/a/dist for the package test.
#
#   bash reproducible.sh SOURCE_DIR WORK
set -uo pipefail
src=$1 work=$2
. "$(dirname "$0")/lib.sh"
export MAKE_TITLE_JOBS=${MAKE_TITLE_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
# Each checkout picks its own time (neither is a git checkout); the test gives both the same,
# as two checkouts of one commit get.
export SOURCE_DATE_EPOCH=1704067200 TZ=UTC

a=$work/a/src b=$work/another-checkout/src
rm -rf "$work/a" "$work/another-checkout"
copy_source "$src" "$a"
copy_source "$src" "$b"
make_title "$a" "$a/content/title" "$work/a/dist" "$work/a/log"
cat "$work/a/log"
sleep 1 # a time of day in any file would differ
make_title "$b" "$b/content/title" "$work/another-checkout/dist" "$work/another-checkout/log"

files=(one-walk-a-day_1.0_"$(dpkg --print-architecture)".deb "One walk a day.exe" one-walk-a-day
       one-walk-a-day.epub one-walk-a-day.html)
for f in "${files[@]}"; do
    [ -f "$work/a/dist/$f" ] || fail "make-title.sh made no $f (made: $(ls "$work/a/dist"))"
    cmp "$work/a/dist/$f" "$work/another-checkout/dist/$f" ||
        fail "$f differs between the checkouts $a and $b"
    echo "ok: $f is the same from both checkouts ($(stat -c %s "$work/a/dist/$f") bytes)"
done
cmp -s <(cd "$work/a/dist" && ls) <(cd "$work/another-checkout/dist" && ls) ||
    fail "the checkouts made different files"

# A title.txt without the package's keys gives the defaults, and the copyright file.
deb=$work/a/dist/${files[0]}
for field in "Maintainer=Example Books <books@example.com>" "Homepage=http://www.example.com/books" \
             "Version=1.0"; do
    got=$(dpkg-deb -f "$deb" "${field%%=*}")
    [ "$got" = "${field#*=}" ] || fail "the package's ${field%%=*} is '$got', not '${field#*=}'"
done
dpkg-deb -c "$deb" | grep -q " ./usr/share/doc/one-walk-a-day/copyright$" ||
    fail "the package has no /usr/share/doc/one-walk-a-day/copyright"
echo "ok: the package's Maintainer, Homepage and Version are the defaults; it has its copyright file"

# No path in any file, as 8-bit or UTF-16 text, also inside the package's archives.
deb=$work/a/dist/${files[0]}
x=$work/a/deb
rm -rf "$x" && mkdir -p "$x/control" "$x/data"
dpkg-deb -e "$deb" "$x/control" && dpkg-deb -x "$deb" "$x/data" || fail "unpacking $deb"
while IFS= read -r -d '' f; do
    for s in "$work" "$src"; do
        if strings -a -n 8 "$f" | grep -qF "$s" || strings -a -el -n 8 "$f" | grep -qF "$s"; then
            fail "$f holds the path $s"
        fi
    done
done < <(find "$work/a/dist" "$x" -type f -print0)
echo "ok: no path of a checkout, the build or the title folder in the files or the package"

# The times the files carry are the fixed one: the Windows header's stamp is left empty and every
# member of the package is dated SOURCE_DATE_EPOCH.
exe=$work/a/dist/${files[1]}
pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j$((pe + 8)) -N4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "the Windows program's header has the time stamp $stamp"
dates=$( { dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time; \
           dpkg-deb --ctrl-tarfile "$deb" | tar -tv --full-time; } | awk '{print $4 "T" $5}' | sort -u)
[ "$dates" = "2024-01-01T00:00:00" ] || fail "the package's members are dated $dates"
echo "ok: no time stamp in the Windows program; the package's members dated 2024-01-01"
