#!/usr/bin/env bash
# Makes the programs of one title, for a publisher to hand out: checks the title folder, then
# builds the Windows program, the Linux program and a Debian package of the Linux program, and
# writes the title as an EPUB book and as a web page, all named after the title's window title,
# into OUT (dist/ of the project if not given).
#
#   bash scripts/make-title.sh DIR [OUT]
#   bash scripts/make-title.sh --sign CERT [--key KEY] [--pass-file F] [--timestamp URL] DIR [OUT]
#                                              the same, the Windows program signed (Authenticode)
#   bash scripts/make-title.sh --names DIR     only says what the files would be called
#
# The builds live in build/titles/<name>/{linux,win32}. The same folder gives the same bytes on
# every run and from any checkout: no path or time gets into the files (SOURCE_DATE_EPOCH is the
# commit time of the checkout, or a fixed time outside git, unless it is set already).
set -euo pipefail

usage() {
    echo "usage: bash scripts/make-title.sh [--names] DIR [OUT]" >&2
    echo "       bash scripts/make-title.sh --sign CERT [--key KEY] [--pass-file F] [--timestamp URL] DIR [OUT]" >&2
    exit 2
}
help() {
    cat <<'USAGE'
usage: bash scripts/make-title.sh DIR [OUT]
       bash scripts/make-title.sh --sign CERT [--key KEY] [--pass-file F] [--timestamp URL] DIR [OUT]
       bash scripts/make-title.sh --names DIR

Checks the title folder DIR with titlec (an error stops it; warnings are shown), then builds
the Linux program, the 32-bit Windows program and a Debian package of the Linux program, and
writes the title as an EPUB book and as a web page, all named after the title's window title,
and puts them in OUT (dist/ of the project if not given). --names only prints the file names.

--sign CERT signs the Windows program with Authenticode (SHA-256, osslsigncode): CERT is the
code-signing certificate (PEM), --key its private key (if not in CERT), --pass-file a file
holding the key's pass phrase (never given on a command line), --timestamp a time-stamp
server's address. The certificate is checked before anything is built.

The builds are kept in build/titles/<name>/{linux,win32}; a second run builds only what
changed. The files are the same byte for byte on every run and from any checkout (a signed
program differs by its signing time).

Environment:
  MAKE_TITLE_JOBS    parallel build jobs (default 4)
  SOURCE_DATE_EPOCH  the one date in the files (default: the checkout's commit time,
                     2024-01-01 outside git)
What the builds need is installed by 'bash scripts/setup.sh'.
USAGE
    exit 0
}
names_only=0
case ${1:-} in
-h | --help) help ;;
--names) names_only=1; shift ;;
esac
# Signing the Windows program (scripts/sign-program.sh): the certificate, its key, the file
# with the key's pass phrase and a time-stamp server, each given by an option.
sign_cert="" sign_key="" sign_pass="" sign_ts="" operands=()
while [ $# -gt 0 ]; do
    case $1 in
    --sign | --key | --pass-file | --timestamp)
        [ $# -ge 2 ] && [ -n "$2" ] || usage
        case $1 in
        --sign) sign_cert=$2 ;; --key) sign_key=$2 ;; --pass-file) sign_pass=$2 ;; --timestamp) sign_ts=$2 ;;
        esac
        shift 2 ;;
    -*) usage ;;
    *) operands+=("$1"); shift ;;
    esac
done
set -- "${operands[@]}"
[ $# -ge 1 ] && [ $# -le 2 ] || usage
if [ -z "$sign_cert" ] && [ -n "$sign_key$sign_pass$sign_ts" ]; then
    echo "make-title: --key, --pass-file and --timestamp go with --sign CERT" >&2
    exit 2
fi

src=$(cd "$(dirname "$0")/.." && pwd -P)
if [ ! -d "$1" ]; then
    echo "make-title: $1: no such folder" >&2
    exit 1
fi
title_dir=$(cd "$1" && pwd -P)
out=${2:-$src/dist}
jobs=${MAKE_TITLE_JOBS:-4}

# What the builds need; scripts/setup.sh installs all of it.
missing=()
for tool in cmake make c++ pkg-config i686-w64-mingw32-gcc-win32 i686-w64-mingw32-g++-win32 \
            i686-w64-mingw32-windres dpkg dpkg-deb dpkg-shlibdeps file strip; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if command -v pkg-config >/dev/null; then
    for lib in x11 xext xft fontconfig xcursor xfixes xrender; do
        pkg-config --exists "$lib" || missing+=("the $lib library (pkg-config $lib)")
    done
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "make-title: missing:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "Run 'bash scripts/setup.sh' (as root or with sudo) to install them." >&2
    exit 1
fi

# A certificate that cannot sign stops the kit before anything is built.
if [ -n "$sign_cert" ] && [ $names_only = 0 ]; then
    bash "$src/scripts/sign-program.sh" check "$sign_cert" "$sign_key" "$sign_pass" "$sign_ts" || exit 1
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null || true)
    fi
    # Outside git, or before the first commit: 2024-01-01 00:00 UTC.
    : "${SOURCE_DATE_EPOCH:=1704067200}"
fi
export SOURCE_DATE_EPOCH
# Whatever a build tool writes by locale or zone is written alike.
export LC_ALL=C TZ=UTC

titles=$src/build/titles
log=$titles/log
mkdir -p "$log"

# titlec, for the build machine.
titlec=$titles/titlec/titlec
if ! { cmake -S "$src/tools/titlec" -B "$titles/titlec" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$titles/titlec" -j"$jobs"; } >"$log/titlec" 2>&1; then
    cat "$log/titlec" >&2
    echo "make-title: building titlec failed (log: $log/titlec)" >&2
    exit 1
fi

# Errors stop here, as titlec reports them; warnings are shown and the build goes on.
if ! check=$("$titlec" check "$title_dir" 2>&1); then
    printf '%s\n' "$check" >&2
    echo "make-title: $title_dir is not a title titlec accepts; nothing was built" >&2
    exit 1
fi
# Of the entry table titlec prints, the warnings and the summary.
[ $names_only = 1 ] || printf '%s\n' "$check" | grep -E ': warning|entries, ' || true
# Its warnings were shown with the check's.
window_title=$("$titlec" name "$title_dir" 2>/dev/null)

# The name for files and packages: ASCII letters and digits in lower case, '-' between words.
# Every letter a title may hold is a Windows-1252 one; those with accents lose them (sed works
# on bytes here, so each letter is an alternative of its own, not one of a bracket).
slug=$(printf '%s' "$window_title" | sed -E \
    -e 's/(À|Á|Â|Ã|Ä|Å)/A/g; s/(à|á|â|ã|ä|å|ª)/a/g; s/Æ/AE/g; s/æ/ae/g; s/Ç/C/g; s/ç/c/g' \
    -e 's/(È|É|Ê|Ë)/E/g; s/(è|é|ê|ë)/e/g; s/(Ì|Í|Î|Ï)/I/g; s/(ì|í|î|ï)/i/g; s/Ð/D/g; s/ð/d/g' \
    -e 's/Ñ/N/g; s/ñ/n/g; s/(Ò|Ó|Ô|Õ|Ö|Ø)/O/g; s/(ò|ó|ô|õ|ö|ø|º)/o/g; s/Œ/OE/g; s/œ/oe/g' \
    -e 's/(Ù|Ú|Û|Ü)/U/g; s/(ù|ú|û|ü)/u/g; s/(Ý|Ÿ)/Y/g; s/(ý|ÿ)/y/g; s/Þ/TH/g; s/þ/th/g' \
    -e 's/ß/ss/g; s/Š/S/g; s/š/s/g; s/Ž/Z/g; s/ž/z/g; s/ƒ/f/g' |
    tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-' | sed 's/^-*//; s/-*$//')
slug=$(printf '%s' "${slug:0:64}" | sed 's/-*$//')
[ -n "$slug" ] || slug=reader
# A Debian package name has at least two characters.
[ ${#slug} -ge 2 ] || slug=$slug-reader
# The Windows program's title (error boxes, the taskbar) is its file name up to the first dot,
# with every letter after the first in lower case: the words with spaces read as a title.
exe_words=${slug//-/ }
# Windows keeps these names for devices, whatever follows the dot.
case $exe_words in con | prn | aux | nul | com[1-9] | lpt[1-9]) exe_words="$exe_words reader" ;; esac
exe="$(printf '%s' "${exe_words:0:1}" | tr 'a-z' 'A-Z')${exe_words:1}.exe"
# title.txt's Version (the project's if it gives none); a file name leaves out an epoch.
version=$("$titlec" package "$title_dir" 2>/dev/null | sed -n 's/^Version: //p')
version=${version#*:}
deb=${slug}_${version}_$(dpkg --print-architecture).deb
epub=$slug.epub html=$slug.html
if [ $names_only = 1 ]; then
    printf '%s\n' "$slug" "$exe" "$deb"
    exit 0
fi
mkdir -p "$out"
out=$(cd "$out" && pwd -P)

build=$titles/$slug
echo "== $window_title: $slug, $exe (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"

# No path of the checkout, the build or the title folder in any file.
maps="-ffile-prefix-map=$src=. -ffile-prefix-map=$build=. -ffile-prefix-map=$title_dir=title"
common=(-DCMAKE_BUILD_TYPE=MinSizeRel -DREADER_TESTS=OFF "-DREADER_TITLE_DIR=$title_dir"
        "-DCMAKE_C_FLAGS=$maps" "-DCMAKE_CXX_FLAGS=$maps")

step() { # NAME COMMAND...: runs a build step into its log, shown if it fails
    local name=$1
    shift
    echo "-- $name"
    if ! "$@" >"$log/$slug-$name" 2>&1; then
        tail -n 40 "$log/$slug-$name" >&2
        echo "make-title: $name failed (log: $log/$slug-$name)" >&2
        exit 1
    fi
}

step linux-configure cmake -S "$src" -B "$build/linux" -G "Unix Makefiles" "${common[@]}" \
    "-DREADER_EXE_NAME=$slug"
step linux-build cmake --build "$build/linux" -j"$jobs"
step deb bash -c 'cd "$1" && cpack -G DEB -B "$1/package"' _ "$build/linux"
rm -rf "$build/linux/stage"
step linux-stage cmake --install "$build/linux" --prefix "$build/linux/stage" --strip

step win32-configure cmake -S "$src" -B "$build/win32" -G "Unix Makefiles" "${common[@]}" \
    "-DCMAKE_TOOLCHAIN_FILE=$src/cmake/mingw-i686.cmake" "-DREADER_EXE_NAME=$exe" \
    "-DTITLEC_EXECUTABLE=$titlec" "-DICOTOOL_EXECUTABLE=$build/linux/tools/icotool/icotool"
step win32-build cmake --build "$build/win32" -j"$jobs"

[ -f "$build/linux/package/$deb" ] || { echo "make-title: cpack made no $deb" >&2; exit 1; }

step epub "$titlec" epub "$title_dir" -o "$build/$epub"
step html "$titlec" html "$title_dir" -o "$build/$html"

rm -f "$out/$deb" "$out/$exe" "$out/$slug" "$out/$epub" "$out/$html"
cp "$build/linux/package/$deb" "$out/$deb"
cp "$build/linux/stage/bin/$slug" "$out/$slug"
cp "$build/$epub" "$out/$epub"
cp "$build/$html" "$out/$html"
# The signed program carries the time it was signed (and the time-stamp server's); the
# unsigned one stays in the build, the same as without --sign.
if [ -n "$sign_cert" ]; then
    echo "-- sign"
    bash "$src/scripts/sign-program.sh" sign "$sign_cert" "$sign_key" "$sign_pass" "$sign_ts" \
        "$window_title" "$build/win32/$exe" "$out/$exe" "$log/$slug-sign" || exit 1
else
    cp "$build/win32/$exe" "$out/$exe"
fi
touch -d "@$SOURCE_DATE_EPOCH" "$out/$deb" "$out/$exe" "$out/$slug" "$out/$epub" "$out/$html"

echo "Made in $out:"
size() { stat -c %s "$1"; }
printf '  %-40s %10s bytes  %s\n' \
    "$deb" "$(size "$out/$deb")" "the Debian package (/usr/bin/$slug, its desktop entry, its icon)" \
    "$exe" "$(size "$out/$exe")" "the Windows program (32-bit, no DLL beyond the system's)" \
    "$slug" "$(size "$out/$slug")" "the Linux program" \
    "$epub" "$(size "$out/$epub")" "the EPUB 3 book, for e-book readers and stores" \
    "$html" "$(size "$out/$html")" "the web edition, one page that needs no other file"
[ -z "$sign_cert" ] || echo "  $exe is signed with $sign_cert"
