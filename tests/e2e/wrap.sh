#!/usr/bin/env bash
# Word wrap: the article's stored lines are padded with blanks to a fixed width; the blanks hang
# at the end of a wrapped line, so a narrow window shows each paragraph as unbroken rows of text
# and the padded empty line between paragraphs as one empty row, as the Windows edit control does.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin wrap "$@"

# The paragraphs the text area shows whole, from the top: "PITCH ROWS... / STEPS...", where a
# paragraph is a run of text rows without a gap of a line or more, ROWS their counts and STEPS
# the distances between the tops of the rows around each gap between them; the line pitch is
# the commonest distance between the tops of the first rows.
paragraphs() {
    text_bands $((AREA_X + 6)) "$AREA_Y" $((AREA_W - 8)) "$AREA_H" | awk '
        { top[NR] = $1; h[NR] = $2 }
        END {
            for (i = 2; i <= NR && i <= 8; ++i) ++d[top[i] - top[i - 1]]
            for (k in d) if (d[k] > best) { best = d[k]; pitch = k + 0 }
            rows = 1; out = ""; steps = ""
            for (i = 2; i <= NR; ++i) {
                if (top[i] - top[i - 1] - h[i - 1] < pitch) { ++rows; continue }
                out = out " " rows; steps = steps " " top[i] - top[i - 1]; rows = 1
            }
            print pitch out " /" steps
        }'
}

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 5 "the text area is found" find_text_area
wide=$(paragraphs)
log "maximised: text area ${AREA_W}x${AREA_H}; pitch, rows of each paragraph / steps: $wide"
read -r pitch wide_rows <<<"${wide%%/*}"
read -ra wide_rows <<<"$wide_rows"
stored=$(first_paragraph_lines 1) || fatal "the stored lines of article 1 are not known"
expect_eq "maximised: the first paragraph shows its $stored stored lines" "$stored" "${wide_rows[0]:-}"

probe state "$WIN" remove _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 5 "the window leaves the maximised state" is_normal
xdotool windowsize "$WIN" 400 700
narrow_area() { read_geometry && [ "$WIN_W" -le 420 ] && find_text_area && [ "$AREA_W" -lt 400 ]; }
wait_for 5 "the window is made 400 pixels wide and the text area follows" narrow_area
sleep 0.3
narrow=$(paragraphs)
log "narrow: text area ${AREA_W}x${AREA_H}; pitch, rows of each paragraph / steps: $narrow"
screenshot wrap-narrow >/dev/null
read -r npitch narrow_rows <<<"${narrow%%/*}"
read -ra narrow_rows <<<"$narrow_rows"
read -ra narrow_steps <<<"${narrow#*/}"
expect_eq "narrow: the line pitch stays" "$pitch" "$npitch"
expect "narrow: at least two paragraphs show whole" test "${#narrow_rows[@]}" -ge 2
# An empty row inside a paragraph would split it: a piece would have fewer rows than the whole
# paragraph has in the wide window, where every stored line fits.
more=0
for i in "${!narrow_rows[@]}"; do
    [ "$i" -lt "${#wide_rows[@]}" ] || break
    expect "narrow: paragraph $((i + 1)) shows whole, in at least as many rows as wide (${narrow_rows[i]} >= ${wide_rows[i]})" \
        test "${narrow_rows[i]}" -ge "${wide_rows[i]}"
    [ "${narrow_rows[i]}" -gt "${wide_rows[i]}" ] && more=1
done
expect "narrow: the lines wrap (some paragraph takes more rows than wide)" test "$more" = 1
for i in "${!narrow_steps[@]}"; do
    expect "narrow: the padded empty line after paragraph $((i + 1)) is one row (${narrow_steps[i]} = 2 x $pitch)" \
        test "${narrow_steps[i]}" -eq $((2 * pitch))
done
e2e_end
