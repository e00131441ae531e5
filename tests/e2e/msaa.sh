#!/usr/bin/env bash
# The Windows program as a screen reader sees it through Active Accessibility: winacc.exe asks
# from a process of its own (WM_GETOBJECT, then COM's marshalling of every call).
#
# The window's client object holds the title panel with the ten article links, named by their
# titles in their order, the first one selected; the strip with the sponsor link and the About
# link, each described by its hint; and the page control with one page per article, named by
# its title, and the About page; the shown page holds the text area, named by the article's
# title. Where a link says it is is where it is painted, and the point of its text finds it.
# Link 7's default action shows article 7 and moves the selection, which is announced; the
# sponsor link's makes exactly one open request; the About link's shows the About page with its
# two links, which refuse to act once the page is hidden again. Before the first question the program has not loaded oleacc.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin msaa "$@"
on_wine || skip "Active Accessibility is the Windows program's interface"
WINACC=$(realpath "$(opt winacc)")
title=$(title_value WindowTitle) || fatal "the window title is not known"
sponsor_url=$(title_value SponsorURL) || fatal "the sponsor address is not known"
sponsor=$(title_value SponsorCaption | sed 's/^ *//; s/ *$//') || fatal "the sponsor caption is not known"
readonly hint="Click here to open the browser (you must be connected)" about="About this software"
titles=("")
for k in $(seq 1 10); do titles+=("$(article_title "$k")") || fatal "no title of article $k"; done

: >"$ARTIFACT_DIR/msaa-winacc.err"
acc() { wine "$WINACC" "$title" "$@" 2>>"$ARTIFACT_DIR/msaa-winacc.err" | tr -d '\r'; }

# The tree with each line's top-level part numbered first: 1 the title panel, 2 the strip,
# 3 the page control; and for lines under the page control, the page's number (0 above them).
numbered() { # TREE
    awk -F'\t' 'BEGIN { OFS = "\t" } $1 == 1 { ++part; page = 0 } part == 3 && $1 == 2 { ++page }
                { print part + 0, page, $0 }' <<<"$1"
}
# Fields of the tree's lines: part, page, depth, role, states, bounds, action, selection, name, hint.
names_of() { awk -F'\t' -v p="$2" -v d="$3" -v r="$4" '$1 == p && $3 == d && $4 == r { print $9 }' <<<"$1"; }
line_of() { awk -F'\t' -v p="$2" -v d="$3" -v n="$4" '$1 == p && $3 == d && $9 == n { print; exit }' <<<"$1"; }
selected_in() { awk -F'\t' -v p="$2" -v d="$3" '$1 == p && $3 == d && $5 ~ /(^|\+)selected(\+|$)/ { print $9 }' <<<"$1"; }
selection_of() { awk -F'\t' -v p="$2" '$1 == p && $3 == 1 { print $8; exit }' <<<"$1"; } # TREE PART
shown_page() { awk -F'\t' '$1 == 3 && $3 == 2 && $5 !~ /invisible/ { print $2, $9 }' <<<"$1"; }
under_page() { awk -F'\t' -v g="$2" '$1 == 3 && $2 == g && $3 == 3 { print $4 "\t" $5 "\t" $7 "\t" $9 }' <<<"$1"; }
lines() { printf '%s\n' "$@"; }

# Whether the listener heard the announcement "EVENT ROLE NAME".
heard() { awk -v want="$1" '{ sub(/\r$/, "") } $0 == want { found = 1 } END { exit !found }' "$E2E_TMP/events"; }
loads_oleacc() { grep -qi 'oleacc\.dll' "/proc/$READER_PID/maps"; }

start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
if loads_oleacc; then fail "oleacc is loaded before anything asks"; else pass "oleacc is not loaded before anything asks"; fi

tree=$(numbered "$(acc tree)")
printf '%s\n' "$tree" >"$ARTIFACT_DIR/msaa-start.txt"
[ -n "$tree" ] || fatal "winacc.exe read no tree: $(head -3 "$ARTIFACT_DIR/msaa-winacc.err")"
expect "oleacc is loaded once a client asks" loads_oleacc
expect_eq "the window's client is named by the window title" "client	$title" \
    "$(awk -F'\t' '$3 == 0 { print $4 "\t" $9 }' <<<"$tree")"
expect_eq "the top level holds two panes and the page control" "$(lines pane pane pagetablist)" \
    "$(awk -F'\t' '$3 == 1 { print $4 }' <<<"$tree")"
expect_eq "the title panel holds the ten links, named by the article titles in order" \
    "$(lines "${titles[@]:1}")" "$(names_of "$tree" 1 2 link)"
expect_eq "each article link's action is Click" "$(lines Click Click Click Click Click Click Click Click Click Click)" \
    "$(awk -F'\t' '$1 == 1 && $3 == 2 { print $7 }' <<<"$tree")"
expect_eq "link 1 is the one selected" "${titles[1]}" "$(selected_in "$tree" 1 2)"
expect_eq "the title panel's selection is link 1" "${titles[1]}" "$(selection_of "$tree" 1)"
expect_eq "the strip holds the sponsor link and the About link" "$(lines "$sponsor" "$about")" "$(names_of "$tree" 2 2 link)"
expect_eq "both strip links are described by their hint" "$(lines "$hint" "$hint")" \
    "$(awk -F'\t' '$1 == 2 && $3 == 2 { print $10 }' <<<"$tree")"
expect_eq "the page control holds a page per article and the About page, named by their titles" \
    "$(lines "${titles[@]:1}" "$about")" "$(names_of "$tree" 3 2 propertypage)"
expect_eq "page 1 is the one shown" "1 ${titles[1]}" "$(shown_page "$tree")"
expect_eq "page 1 holds the text area, named by the article's title and focused" \
    "text	focusable+focused	-	${titles[1]}" "$(under_page "$tree" 1)"
expect_eq "the focus, followed down from the client, is article 1's text area" "text ${titles[1]}" "$(acc focus)"

# Where each link says it is: its text, a little above its underline, found on the screen.
misplaced=""
for k in $(seq 1 10); do
    read -r l t w h <<<"$(line_of "$tree" 1 2 "${titles[k]}" | cut -f6)"
    x=$((WIN_X + LINK_X[k] + 2)) y=$((WIN_Y + LINK_Y[k] - 4))
    [ "$x" -ge "${l:-0}" ] && [ "$x" -lt $((${l:-0} + ${w:-0})) ] && [ "$y" -ge "${t:-0}" ] &&
        [ "$y" -lt $((${t:-0} + ${h:-0})) ] || misplaced="$misplaced link $k: $l $t $w $h, painted at $x $y;"
done
expect_eq "each link's location holds its painted text" "" "$misplaced"
for k in 1 7 10; do
    expect_eq "the point of link $k's text finds link $k" "link ${titles[k]}" \
        "$(acc point $((WIN_X + LINK_X[k] + 2)) $((WIN_Y + LINK_Y[k] - 4)))"
done

# The announcements of the next actions, heard by a listener of their own.
wine "$WINACC" "$title" events 30 >"$E2E_TMP/events" 2>/dev/null &
EXTRA_PIDS="$EXTRA_PIDS $!"
wait_for 10 "the event listener is ready" grep -q ready "$E2E_TMP/events"

expect_eq "link 7's default action is accepted" 0x00000000 "$(acc "do" "${titles[7]}")"
wait_for 5 "link 7's default action shows article 7" shows_article_of_link 7
tree=$(numbered "$(acc tree)")
printf '%s\n' "$tree" >"$ARTIFACT_DIR/msaa-article7.txt"
expect_eq "the selection moves to link 7" "${titles[7]}" "$(selected_in "$tree" 1 2)"
expect_eq "the title panel's selection is link 7" "${titles[7]}" "$(selection_of "$tree" 1)"
expect_eq "page 7 is the one shown, and the page control's selection" "7 ${titles[7]}	${titles[7]}" \
    "$(shown_page "$tree")	$(selection_of "$tree" 3)"
expect_eq "page 7 holds the text area, named by article 7's title" "text	focusable+focused	-	${titles[7]}" \
    "$(under_page "$tree" 7)"
expect_eq "the focus is article 7's text area" "text ${titles[7]}" "$(acc focus)"
expect_eq "article 7's text is shown" "$(article_words 7 12)" "$(words_of "$(shown_text)" | cut -d' ' -f1-12)"
wait_for 5 "the new selection is announced" heard "selection link ${titles[7]}"
expect "link 1 leaving the selection is announced" heard "selectionremove link ${titles[1]}"
expect "page 7 becoming the page shown is announced" heard "selection propertypage ${titles[7]}"

expect_eq "the sponsor link's default action is accepted" 0x00000000 "$(acc "do" "$sponsor")"
wait_for 10 "the sponsor link's default action starts xdg-open" opener_called xdg-open 1
sleep 0.5 # a second, wrong request would show by now
expect_eq "exactly one open request, of the sponsor address" "$(lines 1 "$sponsor_url")" "$(opener_log xdg-open)"
expect_eq "the sponsor link leaves the highlight alone" 7 "$(selected_link)"

expect_eq "the About link's default action is accepted" 0x00000000 "$(acc "do" "$about")"
wait_for 5 "the About link's default action shows the About page" about_shown
tree=$(numbered "$(acc tree)")
printf '%s\n' "$tree" >"$ARTIFACT_DIR/msaa-about.txt"
expect_eq "the About page is the one shown" "11 $about" "$(shown_page "$tree")"
wait_for 5 "the About page becoming the page shown is announced" heard "selection propertypage $about"
cp "$E2E_TMP/events" "$ARTIFACT_DIR/msaa-events.txt"
about_links=$(under_page "$tree" 11 | awk -F'\t' '$1 == "link"')
expect_eq "with no text area shown, the focus is the window's client" "client $title" "$(acc focus)"
expect_eq "the About page holds two links, each with the action Click" "2 Click Click" \
    "$(wc -l <<<"$about_links") $(cut -f3 <<<"$about_links" | tr '\n' ' ' | sed 's/ $//')"
expect_eq "the text areas of the hidden pages are not showing" "invisible+focusable invisible+focusable" \
    "$(awk -F'\t' '$1 == 3 && $3 == 3 && $4 == "text" { print $5 }' <<<"$tree" | tr '\n' ' ' | sed 's/ $//')"
static_text=$(wintext "$title" | awk '$1 ~ /^[Ss]tatic$/ && $6 == 1 { print; exit }' | sed -E 's/^([^ ]+ ){6}//')
expect_eq "the About page's native text (the system's own object) is named by its text" 1 \
    "$(under_page "$tree" 11 | awk -F'\t' -v t="$static_text" '$4 == t && t != ""' | wc -l)"
expect_eq "the About page holds its seven controls" 7 "$(under_page "$tree" 11 | wc -l)"
expect_eq "the About page in the order it shows: the rule of dashes a separator with no name, the picture last" \
    "client statictext link separator statictext link graphic" "$(under_page "$tree" 11 | cut -f1 | xargs)"
expect "the About page's mail link is named by the address it shows" grep -q "	books@example.com$" <<<"$about_links"
expect_eq "link 7 stays selected, as it stays highlighted" "${titles[7]}" "$(selected_in "$tree" 1 2)"

# A link on a page that is not shown has no action now.
expect_eq "link 7's default action is accepted again" 0x00000000 "$(acc "do" "${titles[7]}")"
wait_for 5 "link 7's default action leaves the About page for article 7" shows_article_of_link 7
expect_eq "the hidden About page's mail link refuses its default action" 0x80004005 "$(acc "do" books@example.com)"
sleep 0.5 # a mail request would show by now
expect_eq "no mail request follows" 0 "$(opener_lines xdg-email)"
expect_eq "the program still has one open request" 2 "$(opener_lines xdg-open)"
expect "the program is still running" reader_alive
e2e_end
