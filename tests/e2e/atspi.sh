#!/usr/bin/env bash
# The program on the desktop's accessibility bus (AT-SPI2), read by a real client (pyatspi on
# libatspi, through at-spi2-core's bus launcher and registry, in a session bus of the test's own):
# the tree has the window, the ten article links named by their titles, the strip's two links and
# the About page's controls; the text area gives its article's characters; doing link 7's action
# shows article 7 (on the screen) and moves the selection; the sponsor link's action sends exactly
# one open request; a page switch and a caret move are announced; a screen reader's keystroke
# listener hears the keys typed and may keep one from the text area, typing and deleting are
# announced, and a registry that does not answer does not stop typing. Without a bus the program loads
# no libdbus-1 at all, and with the bus but accessibility off it joins nothing.
# Linux only: the Windows program speaks Active Accessibility instead.
# shellcheck source-path=SCRIPTDIR
if [ -z "${READER_ATSPI_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null ||
        { echo "atspi: SKIPPED: needs dbus-run-session (scripts/setup.sh installs it)" >&2; exit 77; }
    # A home of the test's own for the whole session: the launcher keeps its settings (through
    # dconf) and its socket there, not in the user's.
    session_home=$(mktemp -d "${TMPDIR:-/tmp}/reader-atspi-home.XXXXXX")
    mkdir -m 700 "$session_home/run"
    READER_ATSPI_SESSION=$session_home HOME=$session_home XDG_CONFIG_HOME=$session_home/.config \
        XDG_CACHE_HOME=$session_home/.cache XDG_RUNTIME_DIR=$session_home/run \
        exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
E2E_ALSO_REMOVE=$READER_ATSPI_SESSION
e2e_begin atspi "$@"
readonly bus_launcher=/usr/libexec/at-spi-bus-launcher
client_py="$(dirname "$0")/atspi_client.py"
readonly client_py
[ -x "$bus_launcher" ] || skip "needs $bus_launcher (at-spi2-core; scripts/setup.sh installs it)"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); import pyatspi' 2>/dev/null ||
    skip "needs pyatspi for /usr/bin/python3 (python3-pyatspi; scripts/setup.sh installs it)"

not() { ! "$@"; }
client() { /usr/bin/python3 "$client_py" "$READER_PID" "$@" 2>>"$E2E_TMP/client.err"; }
loads_dbus() { grep -q 'libdbus-1\.so' "/proc/$READER_PID/maps"; }
stop_reader() {
    kill "$READER_PID" 2>/dev/null
    wait "$READER_PID" 2>/dev/null
    READER_PID=""
}
set_status() { # NAME true|false: as a screen reader sets it when it starts
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
}

# --- No bus: nothing loaded -------------------------------------------------------------------
READER_LAUNCH=(env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS)
start_reader
wait_for 5 "without a session bus, start-up shows article 1" shows_article_of_link 1
expect "without a session bus the program has not loaded libdbus-1" not loads_dbus
stop_reader
READER_LAUNCH=()

# --- The bus launcher running, accessibility off: asked, and nothing joined ---------------------
"$bus_launcher" --launch-immediately >"$E2E_TMP/launcher.log" 2>&1 </dev/null &
EXTRA_PIDS="$EXTRA_PIDS $!"
wait_for 10 "the accessibility bus launcher is on the session bus" \
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
set_status IsEnabled false
set_status ScreenReaderEnabled false
start_reader
wait_for 5 "with accessibility off, start-up shows article 1" shows_article_of_link 1
expect "with accessibility off the program is not on the accessibility bus" not client registered

# (What counts here is that nothing is connected; libdbus-1, loaded to ask, is let go again.)
stop_reader

# --- A screen reader is on ----------------------------------------------------------------------
set_status ScreenReaderEnabled true
/usr/bin/python3 "$client_py" 0 events 60 >"$E2E_TMP/events" 2>>"$E2E_TMP/client.err" &
EXTRA_PIDS="$EXTRA_PIDS $!"
wait_for 10 "the event listener is registered" grep -q '^listening' "$E2E_TMP/events"
start_reader
wait_for 5 "start-up shows article 1" shows_article_of_link 1
wait_for 10 "the program is on the accessibility bus" client registered
expect "with a screen reader on, libdbus-1 is loaded" loads_dbus
tree=$(client tree)
printf '%s\n' "$tree" >"$ARTIFACT_DIR/atspi-tree.txt"
row() { awk -F'\t' -v p="$1" '$1 == p' <<<"$tree"; } # PATH
field() { cut -f"$2" <<<"$(row "$1")"; }             # PATH FIELD (2 role, 3 name, 4 states, 5 actions)

title=$(title_value WindowTitle) || fatal "the window title is not known"
sponsor=$(title_value SponsorCaption | sed 's/^ *//; s/ *$//') || fatal "the sponsor caption is not known"
expect_eq "the application's one child is a frame" frame "$(field 0 2)"
expect_eq "the frame is named by the window title" "$title" "$(field 0 3)"
expect "the frame is the active window (it has the desktop's focus)" grep -q active <<<"$(field 0 4)"
for n in $(seq 1 10); do
    expect_eq "link $n is a link named by article $n's title, with a click action" \
        "$(printf 'link\t%s\tclick' "$(article_title "$n")")" "$(row "0/0/$((n - 1))" | cut -f2,3,5)"
done
expect "link 1 is the selected link" grep -q selected <<<"$(field 0/0/0 4)"
expect_eq "the strip's two links" "$(printf 'link\t%s\tclick\nlink\tAbout this software\tclick' "$sponsor")" \
    "$(row 0/1/0 | cut -f2,3,5; row 0/1/1 | cut -f2,3,5)"
expect_eq "the page control holds eleven pages" 11 "$(awk -F'\t' '$1 ~ /^0\/2\/[0-9]+$/' <<<"$tree" | wc -l)"
expect_eq "page 1 is a shown page tab named by article 1's title, its text area focused" \
    "$(printf 'page tab\t%s\nyes\ntext\t%s\nyes' "$(article_title 1)" "$(article_title 1)")" \
    "$(row 0/2/0 | cut -f2,3; grep -q showing <<<"$(field 0/2/0 4)" && echo yes
       row 0/2/0/0 | cut -f2,3; grep -q focused <<<"$(field 0/2/0/0 4)" && echo yes)"
expect_eq "the About page's controls in the order they show: labels, two links, the rule of dashes, the picture last" \
    "label label link separator label link image" "$(awk -F'\t' '$1 ~ /^0\/2\/10\/[0-9]+$/ {print $2}' <<<"$tree" | xargs)"
expect_eq "the About page's links are the publisher's addresses" \
    "$(printf 'www.example.com\tbooks@example.com')" \
    "$(awk -F'\t' '$1 ~ /^0\/2\/10\// && $2 == "link" {print $3}' <<<"$tree" | paste -s)"
expect "the About page does not show yet" not grep -q showing <<<"$(field 0/2/10 4)"
wait_for 10 "the application announced its frame as a new child" \
    grep -q $'^object:children-changed:add\tapplication' "$E2E_TMP/events"
expect "the frame's activation was announced, with its title" \
    grep -qxF "$(printf 'window:activate\tframe\t%s\t0' "$title")" "$E2E_TMP/events"

# Bounds on the screen: each article link's box holds the point a click on it takes (a little
# above its underline, found on the screen), and no other link's box does.
inside() { # "X Y W H" PX PY
    local x y w h
    read -r x y w h <<<"$1"
    [ "$2" -ge "$x" ] && [ "$2" -lt $((x + w)) ] && [ "$3" -ge "$y" ] && [ "$3" -lt $((y + h)) ]
}
for n in 1 7 10; do
    box=$(client extents "0/0/$((n - 1))")
    other=$(client extents "0/0/$((n % 10))")
    px=$((WIN_X + LINK_X[n] + 6)) py=$((WIN_Y + LINK_Y[n] - 4))
    expect "link $n's box on the screen ($box) holds its text at $px,$py" inside "$box" "$px" "$py"
    expect "link $((n % 10 + 1))'s box ($other) does not" not inside "$other" "$px" "$py"
done

text=$(client text 0/2/0/0)
words() { tr '\n' ' ' | tr -s ' ' | sed 's/^ //; s/ $//'; }
expect_eq "the text area gives article 1's words" "$(article_words 1 100000)" "$(sed '$d' <<<"$text" | words)"
expect_eq "the caret is at the start, nothing selected" "0 0" "$(tail -1 <<<"$text")"

# Link 7's action: as a click, article 7 shows and the highlight moves.
cp "$E2E_TMP/events" "$E2E_TMP/events.before7"
expect_eq "link 7's action is done" "done" "$(client action 0/0/6)"
wait_for 5 "link 7's action shows article 7, its link yellow" shows_article_of_link 7
tree=$(client tree)
expect "link 7 is the selected link now" grep -q selected <<<"$(field 0/0/6 4)"
expect "link 1 is not selected any more" not grep -q selected <<<"$(field 0/0/0 4)"
expect "page 7 shows" grep -q showing <<<"$(field 0/2/6 4)"
expect "page 1 does not" not grep -q showing <<<"$(field 0/2/0 4)"
new_events() { tail -n +"$(($(wc -l <"$E2E_TMP/events.before7") + 1))" "$E2E_TMP/events"; }
heard() { grep -qF "$1" <<<"$(new_events)"; } # LINE
t7=$(article_title 7) t1=$(article_title 1)
wait_for 5 "the page switch is announced: page 7 showing" heard "$(printf 'object:state-changed:showing\tpage tab\t%s\t1' "$t7")"
expect "page 1 not showing" heard "$(printf 'object:state-changed:showing\tpage tab\t%s\t0' "$t1")"
expect "link 7 selected" heard "$(printf 'object:state-changed:selected\tlink\t%s\t1' "$t7")"
expect "link 1 not selected" heard "$(printf 'object:state-changed:selected\tlink\t%s\t0' "$t1")"
expect "the focus on article 7's text area" heard "$(printf 'focus:\ttext\t%s' "$t7")"

# A caret move in the text area is announced, with the new offset.
length=$(($(client text 0/2/6/0 | sed '$d' | LC_ALL=C.UTF-8 wc -m) - 1))
xdotool key --window "$WIN" ctrl+End
wait_for 5 "the caret's move to the end of article 7's text is announced" \
    grep -qxF "$(printf 'object:text-caret-moved\ttext\t%s\t%s' "$t7" "$length")" "$E2E_TMP/events"
expect_eq "the text area's caret is at the end" "$length" "$(client text 0/2/6/0 | tail -1 | cut -d' ' -f1)"

# The sponsor link's action: one open request, and the page stays.
looks7=$(page_looks)
expect_eq "the sponsor link's action is done" "done" "$(client action 0/1/0)"
wait_for 10 "the sponsor link's action starts xdg-open" opener_called xdg-open 1
sleep 0.5 # a second, wrong call would show by now
expect_eq "exactly one open request, with the sponsor address" \
    "$(printf '%s\n' 1 "$(title_value SponsorURL)")" "$(opener_log xdg-open)"
expect "the sponsor link's action leaves the page alone" looks_like "$looks7"
expect_eq "a hidden link's action is refused" refused "$(client action 0/2/10/2)"

# Keys for a screen reader: a keystroke listener that consumes "q" hears each key typed into the
# text area first; "q" goes no further (the listener asks the text area for its caret before it
# answers, and is answered), the other keys are typed, and each insertion and deletion is
# announced with its offset and text.
/usr/bin/python3 "$client_py" "$READER_PID" keys 60 q 0/2/6/0 >"$E2E_TMP/keys" 2>>"$E2E_TMP/client.err" &
EXTRA_PIDS="$EXTRA_PIDS $!"
wait_for 10 "the keystroke listener is registered" grep -q '^listening' "$E2E_TMP/keys"
shift_heard() { # COUNT: presses Shift (nothing in the text area) until the listener heard COUNT
    xdotool key --window "$WIN" Shift_L
    sleep 0.1
    [ "$(grep -c $'^press\tShift_L\t65505\t0$' "$E2E_TMP/keys")" -ge "$1" ]
}
wait_for 5 "the program forwards keys once the listener is there (Shift heard, with its name)" shift_heard 1
xdotool type --window "$WIN" --delay 100 wqe
typed() { awk -F'\t' '$1 == "press" && $2 ~ /^[a-z]$/ {printf "%s", $2}' "$E2E_TMP/keys"; }
wait_for 5 "the listener heard w, q and e pressed, in order" test "$(typed)" = wqe
expect "it heard their releases too, with keysym and text" \
    grep -qxF "$(printf 'release\tw\t119\t1')" "$E2E_TMP/keys"
expect_eq "asked while the program waited for its word on q, the text area gave its caret, after w" \
    "$(printf 'asked\t%s' $((length + 1)))" "$(grep -m1 '^asked' "$E2E_TMP/keys")"
text=$(client text 0/2/6/0)
expect_eq "the consumed q is not in the text: two characters typed, the caret after them" \
    "$((length + 2)) 0" "$(tail -1 <<<"$text")"
ends_with() { [ "${2: -${#1}}" = "$1" ]; } # END TEXT
expect "the text ends with what was typed, without q" ends_with we "$(sed '$d' <<<"$text")"
ins() { printf 'object:text-changed:insert\ttext\t%s\t%s\t1\t%s' "$t7" "$1" "$2"; } # OFFSET TEXT
wait_for 5 "typing w is announced as inserted at the end" grep -qxF "$(ins "$length" w)" "$E2E_TMP/events"
expect "typing e is announced after it" grep -qxF "$(ins $((length + 1)) e)" "$E2E_TMP/events"
expect "nothing announces a q" not grep -q $'^object:text-changed:insert\t.*\tq$' "$E2E_TMP/events"
xdotool key --window "$WIN" BackSpace
wait_for 5 "Backspace is announced as e deleted" grep -qxF \
    "$(printf 'object:text-changed:delete\ttext\t%s\t%s\t1\te' "$t7" $((length + 1)))" "$E2E_TMP/events"
expect "the listener heard Backspace by its name, not as text" \
    grep -qxF "$(printf 'press\tBackSpace\t65288\t0')" "$E2E_TMP/keys"

# A registry that does not answer does not stop typing: the key waits a moment, the keys after
# it do not wait, and once the registry answers again keys go to it again.
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | xargs)
registryd=$(dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry | awk '{print $2}')
[ -n "$registryd" ] || fatal "the registry's process is not known"
shifts=$(grep -c $'^press\tShift_L' "$E2E_TMP/keys")
looks=$(page_looks)
kill -STOP "$registryd"
xdotool type --window "$WIN" --delay 50 xyz
wait_for 3 "with the registry stopped, the typed keys still show in the text area" not looks_like "$looks"
sleep 0.5 # (all three of them)
kill -CONT "$registryd"
expect "the text ends with all three keys typed while the registry was stopped" \
    ends_with wxyz "$(client text 0/2/6/0 | sed '$d')"
wait_for 5 "keys go to the listener again once the registry answers" shift_heard $((shifts + 1))
cp "$E2E_TMP/events" "$ARTIFACT_DIR/atspi-events.txt"
expect "the program is still running" reader_alive
# Closed with the bus connected, it leaves it and ends cleanly.
probe close "$WIN"
expect_clean_exit 10
[ -s "$E2E_TMP/client.err" ] && log "the client's stderr: $(grep -v GetItems "$E2E_TMP/client.err" | head -c 600)"
e2e_end
