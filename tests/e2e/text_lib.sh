# shellcheck shell=bash
# Helpers for the tests of the article text area, sourced by lib.sh: where the shown text area
# and its scroll bar are, the rows of pixels that hold text, and the clipboard through xclip.
#
# The text area is found on the screen, under the strip: its top is the first run of white rows
# in the window's middle column (a frame's one-pixel highlight above it is no run), its left and
# right ends the white run of that row through the middle (the first rows of a line hold no text), and its bottom the
# end of the white right margin. Its scroll bar is the classic 16-pixel bar against its right edge.

# A text of about 900 KB in UTF-8, beyond Latin-1 here and there, that ends in "THE END": 12,000
# numbered lines, so that a piece lost or repeated shows.
large_text() {
    awk 'BEGIN {
        for (i = 1; i <= 12000; ++i)
            printf "Line %05d of the large text: caf\xc3\xa9, \xe2\x80\x9cquoted\xe2\x80\x9d, and some more words here.\n", i
        printf "THE END"
    }'
}

# shellcheck disable=SC2034 # the tests that source this use the rest of the names
AREA_X=0 AREA_Y=0 AREA_W=0 AREA_H=0 BAR_X=0 BAR_W=16

find_text_area() {
    read_geometry || return 1
    local mid=$((WIN_W / 2)) top right bottom
    top=$(probe runs "$WIN" "$WHITE" 1 "$mid" "$STRIP_Y1" 1 40 |
        awk '{ if ($2 == last + 1) { if (++n == 2) { print start; exit } } else { start = $2; n = 1 } last = $2 }')
    [ -n "$top" ] || return 1
    read -r AREA_X right <<<"$(probe runs "$WIN" "$WHITE" 1 0 "$top" "$WIN_W" 1 |
        awk -v mid="$mid" '$1 <= mid && $1 + $3 > mid { print $1, $1 + $3 - 1 }')"
    [ -n "$right" ] || return 1
    bottom=$(probe runs "$WIN" "$WHITE" 1 "$right" "$top" 1 $((WIN_H - top)) |
        awk '$2 != last + 1 && NR > 1 { exit } { last = $2 } END { print last }')
    [ -n "$bottom" ] || return 1
    AREA_Y=$top AREA_W=$((right - AREA_X + 1)) AREA_H=$((bottom - top + 1)) BAR_X=$((right + 1))
    [ "$AREA_W" -ge 100 ] && [ "$AREA_H" -ge 100 ]
}

# One number per row of the window's rectangle: 65535 for a row that is all white, less for a row
# with anything else in it (the mean grey of the row, 16 bits).
row_values() { # X Y W H
    import -display "$DISPLAY" -window "$WIN" png:- 2>/dev/null |
        convert png:- -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -scale "1x${4}!" -depth 16 txt:- |
        sed -n 's/^0,[0-9]*: (\([0-9]*\).*/\1/p'
}

# The runs of rows with text in them, top to bottom: "top height" each, in window coordinates.
text_bands() { # X Y W H
    row_values "$@" | awk -v y0="$2" '
        $1 < 65535 { if (start < 0) start = NR - 1; next }
        { if (start >= 0) print y0 + start, NR - 1 - start; start = -1 }
        BEGIN { start = -1 }
        END { if (start >= 0) print y0 + start, NR - start }'
}

# The rows of the text column (left of the scroll bar, clear of the caret at the left edge).
text_column_rows() { row_values $((AREA_X + 6)) "$AREA_Y" $((AREA_W - 8)) "$AREA_H"; }

# How far the shown text moved up between two lists of rows (from text_column_rows): the
# smallest shift s at which the rows after equal the rows before from s on, over at least half
# the area; nothing if there is none.
shift_between() { # BEFORE AFTER
    awk -v max=$(( AREA_H / 2 )) '
        FNR == NR { b[n++] = $1; next } { a[m++] = $1 }
        END {
            for (s = 0; s <= max; ++s) {
                ok = 1; k = 0
                for (i = 0; i + s < n && i < m; ++i) { if (a[i] != b[i + s]) { ok = 0; break }; ++k }
                if (ok && k >= n / 2) { print s; exit }
            }
        }' <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}

# The text of a selection, as another program reads it.
selection_bytes() { # SELECTION TARGET -> the bytes in hex
    xclip -o -selection "$1" -t "$2" 2>/dev/null | od -An -tx1 -v | tr -d ' \n'
}

hex_of() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
