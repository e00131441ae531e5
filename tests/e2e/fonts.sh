#!/usr/bin/env bash
# With no font files at all (neither Liberation Sans nor fonts-wine's MS Sans Serif, and nothing
# fontconfig knows), the reader still shows every caption and article in the X server's own core
# fonts: the links (their underlines, as wide as their text), the title panel's text and the
# article text show, and a link still opens its article. The faces are hidden from the reader
# alone, by empty file systems over the font folders in a mount namespace of its own; the X
# server keeps its fonts.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin fonts "$@"
command -v unshare >/dev/null || { log "needs unshare (util-linux): skipped"; exit 77; }
unshare -m --propagation private true 2>/dev/null || { log "cannot make a mount namespace here (needs root): skipped"; exit 77; }

# A configuration with no font folder at all, and every folder a font could be in hidden.
mkdir -p "$E2E_TMP/fc-cache"
cat >"$E2E_TMP/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$E2E_TMP/fc-cache</cachedir></fontconfig>
EOF
hidden=""
for dir in /usr/share/fonts /usr/local/share/fonts /usr/share/wine/fonts /usr/share/X11/fonts "$E2E_TMP/home/.fonts" \
    "$E2E_TMP/home/.local/share/fonts"; do
    mkdir -p "$dir" 2>/dev/null
    [ -d "$dir" ] && hidden="$hidden mount -t tmpfs none '$dir' &&"
done
# Run inside the namespace: the folders hidden, then the command given.
without_fonts=(unshare -m --propagation private sh -c "$hidden exec env FONTCONFIG_FILE='$E2E_TMP/fonts.conf' \"\$0\" \"\$@\"")

expect "inside, Liberation Sans is gone" "${without_fonts[@]}" test ! -e /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
expect "inside, MS Sans Serif is gone" "${without_fonts[@]}" test ! -e /usr/share/wine/fonts/ms_sans_serif.ttf
if command -v fc-list >/dev/null; then
    expect_eq "inside, fontconfig knows no font" "" "$("${without_fonts[@]}" fc-list 2>/dev/null)"
fi
xlsfonts_fixed() { [ -n "$(xlsfonts -fn fixed 2>/dev/null)" ]; }
expect "outside, the X server still has its core font \"fixed\"" xlsfonts_fixed
READER_LAUNCH=("${without_fonts[@]}")

# Starts the reader and checks that its captions and article show.
shows_everything() { # CASE
    start_reader
    [ "${#LINK_X[@]}" -eq 11 ] || fatal "$1: the ten links were not found: the window shows no text"
    wait_for 5 "$1: start-up shows article 1 (dark text in the text area)" shows_article_of_link 1
    log "$1: dark pixels below the strip: $(probe dark "$WIN" 0 "$STRIP_Y1" "$WIN_W" $((WIN_H - STRIP_Y1)))"
    # Each link: an underline as long as a caption of several letters, and blue letters above it.
    local i len letters short=0 blank=0 page1
    for i in $(seq 1 10); do
        len=$(probe runs "$WIN" "$BLUE" 12 0 $((LINK_Y[i] - 1)) "$WIN_W" 3 | awk -v x="${LINK_X[i]}" '$1 == x { print $3; exit }')
        [ "${len:-0}" -ge 40 ] || short=$((short + 1))
        letters=$(probe count "$WIN" "$BLUE" "${LINK_X[i]}" $((LINK_Y[i] - 12)) "${len:-40}" 10)
        [ "$letters" -ge 40 ] || blank=$((blank + 1))
    done
    expect_eq "$1: every link is underlined across a caption of several letters" 0 "$short"
    expect_eq "$1: every link's caption shows letters above its underline" 0 "$blank"
    page1=$(page_hash)
    click_link 3
    wait_for 5 "$1: link 3 shows its article" shows_new_article "$page1"
    log "$1: screenshot: $(screenshot "fonts-$2")"
    expect "$1: nothing was written to stderr" test ! -s "$E2E_TMP/reader.err"
}
shows_everything "the server's scalable fonts" scalable

# A server with no fonts but those built into it: "fixed" shows everything.
command -v xset >/dev/null || fatal "needs xset (x11-xserver-utils, which xdg-utils brings)"
kill "$READER_PID"
wait "$READER_PID" 2>/dev/null
xset fp= built-ins
no_helvetica() { [ -z "$(xlsfonts -fn '-*-helvetica-*' 2>/dev/null)" ] && xlsfonts_fixed; }
expect "the server now has its built-in fonts alone" no_helvetica
shows_everything "the built-in \"fixed\" alone" fixed
e2e_end
