#!/usr/bin/env bash
# At 120 dpi the form is laid out in its own design numbers, with no rescale: the title panel is
# 153 high and the strip 24 under it, the article links 20 high (MS Sans Serif -17 bold) at tops
# 16, 40, ... 24 apart, and the window title's font heights match Windows at that density.
# shellcheck source-path=SCRIPTDIR
E2E_DPI=120
source "$(dirname "$0")/lib.sh"
e2e_begin layout120 "$@"

start_reader
log "strip at y $STRIP_Y0..$STRIP_Y1; links at: $(for k in $(seq 1 10); do printf '%s=%s,%s ' "$k" "${LINK_X[k]}" "${LINK_Y[k]}"; done)"
# Panel2's raised one-pixel bevel frames the sky blue: the panel runs from 153 to 177.
expect_eq "the strip's sky blue starts inside its bevel, at 153 + 1" 154 "$STRIP_Y0"
expect_eq "the strip's sky blue ends inside its bevel, at 153 + 24 - 1" 176 "$STRIP_Y1"

wait_for 5 "article link 1 is the one yellow link" link_is 1
read -r yx yy yw yh yn <<<"$(probe boxes "$WIN" "$YELLOW" 0 0 "$WIN_W" "$STRIP_Y0" | awk '$5 >= 20' | head -1)"
expect_eq "link 1's yellow background is at its design top" 16 "${yy:-none}"
expect_eq "link 1 is as high as its font's line (MS Sans Serif -17: 20)" 20 "${yh:-none}"
expect_eq "link 1 is at its design left" 24 "${yx:-none}"
rows_ok=1
for k in 1 2 3 4; do
    [ $((LINK_Y[k + 1] - LINK_Y[k])) -eq 24 ] || rows_ok=0
done
expect "the links' rows are 24 apart, as designed" test "$rows_ok" -eq 1
expect_eq "the second column starts at its design left" 520 "$(( $(probe boxes "$WIN" "$BLUE" 400 16 600 20 | sort -k1,1n | head -1 | cut -d' ' -f1) ))"

log "screenshot: $(screenshot layout120)"
expect "the reader wrote nothing to stdout or stderr" reader_output_empty
e2e_end
