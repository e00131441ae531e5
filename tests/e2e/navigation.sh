#!/usr/bin/env bash
# Navigation: article link 7 moves the highlight and the page; the About link shows the About page
# (the yellow block of text, the white rows with the two centred links, the framed rectangle) and
# leaves link 7 yellow; article link 4 then brings back an article page with link 4 yellow, and
# article link 1 the start-up page as it was.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin navigation "$@"

start_reader
wait_for 5 "start-up shows article 1 with link 1 yellow" shows_article_of_link 1
page1=$(page_hash)

click_link 7
wait_for 5 "after clicking link 7, link 7 is the one yellow link" link_is 7
wait_for 5 "after clicking link 7, its article replaces article 1" shows_new_article "$page1"
page7=$(page_hash)

read -r ax ay <<<"$(box_centre "$(strip_box "$AQUA")")"
click_at "$ax" "$ay"
wait_for 5 "the About link shows the About page" about_shown
read -r bx by bw bh _ <<<"$(about_block)"
log "About page: yellow block ${bw}x${bh} at $bx,$by"
expect "the About page's block holds its dark text" \
    test "$(probe dark "$WIN" "$bx" "$by" "$bw" "$bh")" -ge 300
below=$((WIN_H - by - bh))
expect "the About page is white below the block" \
    test "$(probe count "$WIN" "$WHITE" 0 $((by + bh)) "$WIN_W" "$below")" -ge $((WIN_W * below * 7 / 10))
links=$(about_links)
expect_eq "the About page shows two blue links, the web and the mail address" 2 "$(grep -c . <<<"$links")"
while read -r ux uy ulen; do
    expect "the About page link underlined at $ux,$uy is centred" \
        test $(((2 * ux + ulen) / 2 - WIN_W / 2)) -ge -8 -a $(((2 * ux + ulen) / 2 - WIN_W / 2)) -le 8
done <<<"$links"
# The rectangle under the rows: its one-pixel black outline runs across most of the page.
read -r _ last_y _ <<<"$(tail -1 <<<"$links")"
outline=$(probe runs "$WIN" 000000 $((WIN_W * 9 / 10)) 0 $((${last_y:-0} + 2)) "$WIN_W" $((WIN_H - ${last_y:-0} - 2)))
expect "the rectangle's black outline runs across the page under the links (got: $(tr '\n' ';' <<<"$outline"))" \
    test "$(grep -c . <<<"$outline")" -ge 2
expect_eq "link 7 stays yellow while the About page is up" 7 "$(selected_link)"
log "screenshot: $(screenshot "$E2E_NAME-about")"

click_link 4
wait_for 5 "after clicking link 4, link 4 is the one yellow link" link_is 4
wait_for 5 "after clicking link 4, the About page gives way to article 4" \
    shows_new_article "$page1" "$page7"

click_link 1
shows_start_page() { link_is 1 && [ "$(page_hash)" == "$page1" ]; }
wait_for 5 "link 1 brings article 1 back as it was at start-up" shows_start_page

expect "the program is still running" reader_alive
e2e_end
