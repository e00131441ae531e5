#!/usr/bin/env bash
# The window title goes into the desktop entry and the resource script as titlec read it, each
# escaped for its file: a desktop entry's backslash doubled, a resource string's backslash
# doubled and quote written twice; any other character, non-ASCII ones included, as it is.
#   window-title.sh FILL_WINDOW_TITLE.cmake TITLEC
set -uo pipefail
script=$1 titlec=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
check() { # CASE EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

"$titlec" new "$tmp/title" >/dev/null || { echo "FAIL: titlec new"; exit 1; }
# An indented key and a title with typographic quotes, a euro sign, a backslash and a quote.
printf '  WindowTitle:  Caf\xc3\xa9 \xe2\x80\x94 \xe2\x82\xac5 \xe2\x80\x9cWalks\xe2\x80\x9d \\ "x"\nSponsorCaption: " Go "\nSponsorURL: http://www.example.com/\n' \
    >"$tmp/title/title.txt"
"$titlec" name "$tmp/title" -o "$tmp/name.txt" || { echo "FAIL: titlec name"; exit 1; }
title=$'Caf\xc3\xa9 \xe2\x80\x94 \xe2\x82\xac5 \xe2\x80\x9cWalks\xe2\x80\x9d \\ "x"'

printf 'Name=@WINDOW_TITLE@\n' >"$tmp/desktop.in"
printf 'VALUE "ProductName", "@WINDOW_TITLE@"\n' >"$tmp/rc.in"
cmake -DTITLE="$tmp/name.txt" -DIN="$tmp/desktop.in" -DOUT="$tmp/desktop" -DKIND=desktop -P "$script"
cmake -DTITLE="$tmp/name.txt" -DIN="$tmp/rc.in" -DOUT="$tmp/rc" -DKIND=rc -P "$script"
check "desktop entry" "Name=${title//\\/\\\\}" "$(cat "$tmp/desktop")"
rc_title=${title//\\/\\\\}
check "resource script" "VALUE \"ProductName\", \"${rc_title//\"/\"\"}\"" "$(cat "$tmp/rc")"

if cmake -DTITLE="$tmp/name.txt" -DIN="$tmp/rc.in" -DOUT="$tmp/other" -DKIND=other -P "$script" 2>/dev/null; then
    check "an unknown kind is an error" failed succeeded
else
    check "an unknown kind is an error" failed failed
fi
[ "$failures" -eq 0 ]
