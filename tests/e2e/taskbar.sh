#!/usr/bin/env bash
# Taskbar entries: the program is one entry on the desktop's taskbar, captioned with the
# application title. In the classic form toolkit the application owns a window of its own, and
# the main form is owned by it: on Windows the taskbar shows the unowned application window's
# button (its caption the application title), minimising and restoring the form through it, and
# no button for the owned form.
#
# x11 and wine: under openbox, the program's windows in the root's _NET_CLIENT_LIST (what a
# desktop's taskbar lists) are exactly one, its main window.
# wine-desktop: in Wine's virtual desktop, where Windows' rules for owners and taskbar entries hold
# and Wine draws a taskbar (the desktop named "shell" has one): exactly one entry (wintext.exe
# --taskbar counts as Windows does: visible, unowned or WS_EX_APPWINDOW, not WS_EX_TOOLWINDOW),
# captioned with the application title; a click on its button minimises the program (the form
# goes with it), another restores it (maximised, as it was); closing the form ends the program with exit status 0; and started with
# `start /min` the form comes up minimised, still one entry, and its button restores it.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
e2e_begin taskbar "$@"
title=$(title_value WindowTitle) || fatal "the window title is not known"
app_title=$(application_title "$READER")

if [ "$LAUNCHER" != wine-desktop ]; then
    start_reader
    listed() { [ "$(client_list_windows | grep -c .)" -ge 1 ]; }
    wait_for 5 "the window manager lists the program's window" listed
    sleep 0.5 # a second window would be listed by now
    clients=$(client_list_windows)
    log "the program's windows in _NET_CLIENT_LIST: $(for w in $clients; do printf '%s "%s" ' "$w" "$(xdotool getwindowname "$w")"; done)"
    expect_eq "exactly one window of the program is in _NET_CLIENT_LIST" 1 "$(grep -c . <<<"$clients")"
    expect_eq "it is the main window" "$((WIN))" "$(($(head -1 <<<"$clients")))"
    e2e_end
fi

need_text_reader
rc_file="$E2E_TMP/status"
# The form in the desktop, as Windows sees it: "LEFT TOP RIGHT BOTTOM STATE", or nothing.
form() { wintext "$title" | awk '$1 == "window" { print $2, $3, $4, $5, $6; exit }'; }
form_is() { [ "$(form | awk '{ print $5 }')" == "$1" ]; }
entries() { wintext --taskbar | grep '^entry '; }
# The taskbar's buttons after the Start button (the left-most one): "LEFT TOP RIGHT BOTTOM" each.
task_buttons() { wintext --taskbar | awk '$1 == "button" && $2 > 0 { print $2, $3, $4, $5 }' | sort -n; }
desktop_window() { xdotool search --onlyvisible --name "^$DESKTOP - Wine desktop\$" 2>/dev/null | head -1; }
DX=0 DY=0
desktop_click() { xdotool mousemove $((DX + $1)) $((DY + $2)) click 1; } # X Y in the desktop
# The button of the active window is drawn in the highlight colour; with one button, it is that.
form_button() {
    local buttons l t r b
    buttons=$(task_buttons)
    if [ "$(grep -c . <<<"$buttons")" -gt 1 ]; then
        while read -r l t r b; do
            [ "$(probe count "$D" 3296fa "$l" "$t" $((r - l)) $((b - t)))" -ge 100 ] && { echo "$l $t $r $b"; return; }
        done <<<"$buttons"
    fi
    tail -1 <<<"$buttons"
}
click_button() { local l t r b; read -r l t r b <<<"$1"; desktop_click $(((l + r) / 2)) $(((t + b) / 2)); }
# The form's close box, at the right end of its caption.
click_close() { local l t r b; read -r l t r b _ <<<"$(form)"; desktop_click $((r - 14)) $((t + 13)); }
exited_with() { [ -s "$rc_file" ] && [ "$(tr -d '\r\n' <"$rc_file")" == "$1" ]; }

start_in_desktop() { # COMMAND...: through wintext.exe run, which records the exit status
    rm -f "$rc_file"
    (cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" \
        wine explorer "/desktop=$DESKTOP,1200x760" "$WINTEXT" run "Z:$rc_file" "$@") \
        >>"$E2E_TMP/reader.out" 2>>"$E2E_TMP/reader.err" </dev/null &
    EXTRA_PIDS="$EXTRA_PIDS $!"
}

reader_windows_path=$(winepath -w "$READER" 2>/dev/null)
[ -n "$reader_windows_path" ] || fatal "winepath cannot name $READER"
for start in plain /min; do
    log "--- started ${start/plain/plainly}"
    if [ "$start" == plain ]; then start_in_desktop "$reader_windows_path"; else start_in_desktop start /min /wait "$reader_windows_path"; fi
    has_desktop() { D=$(desktop_window); [ -n "$D" ]; }
    wait_for 20 "$start: the virtual desktop shows" has_desktop || fatal "no virtual desktop"
    read -r DX DY _ <<<"$(probe geometry "$D")"
    # The program's own process, stopped at the end if it is still there.
    program_pid() { local w; w=$(xdotool search --name "^$title\$" 2>/dev/null | head -1); [ -n "$w" ] && window_pid "$w"; }
    has_pid() { pid=$(program_pid); [ -n "$pid" ]; }
    pid=""
    wait_for 20 "$start: the program shows its form" has_pid && EXTRA_PIDS="$EXTRA_PIDS $pid"
    if [ "$start" == plain ]; then
        wait_for 20 "$start: the form is maximised in the desktop" form_is maximised || continue
    else
        wait_for 20 "$start: the form is minimised in the desktop" form_is minimised || continue
        stays() { local i; for i in $(seq 1 10); do form_is minimised || return 1; sleep 0.1; done; }
        expect "$start: and stays minimised" stays
    fi
    sleep 0.5 # a second entry would be up by now
    list=$(entries)
    log "$start: taskbar entries: $(tr '\n' ';' <<<"$list"); buttons: $(task_buttons | tr '\n' ';')"
    expect_eq "$start: the taskbar has exactly one entry" 1 "$(grep -c . <<<"$list")"
    expect_eq "$start: the entry is captioned with the application title" "$app_title" "$(sed -n '1s/^entry [a-z]* //p' <<<"$list")"
    expect_eq "$start: the taskbar shows one button besides Start" 1 "$(task_buttons | grep -c .)"
    log "screenshot: $(screenshot "$E2E_NAME-${start//\//}")"
    button=$(form_button)
    if [ "$start" == plain ]; then
        click_button "$button"
        # Minimised with the application window, the form is hidden, as every owned window is
        # while its owner is minimised.
        minimised_away() { entries | grep -q '^entry minimised ' && { form_is minimised || form_is hidden; }; }
        wait_for 10 "$start: a click on the taskbar button minimises the program: its entry minimised, the form away" \
            minimised_away || log "$start: the form: $(form); entries: $(entries | tr '\n' ';')"
        # Wine's taskbar redraws its buttons after a minimise and misses a click meanwhile; a
        # person clicks again later than this.
        sleep 1
    fi
    click_button "$button"
    # Restored, the form is as it was before it was minimised: maximised; started minimised, it
    # had no state before and shows restored (maximised or normal).
    restored() { form_is maximised || { [ "$start" == /min ] && form_is normal; }; }
    wait_for 10 "$start: a click on the taskbar button restores the form" restored ||
        log "$start: the form: $(form); entries: $(entries | tr '\n' ';')"
    if form_is minimised; then fail "$start: the form is still minimised: it cannot be closed by its close box"; else click_close; fi
    wait_for 15 "$start: closing the form ends the program with exit status 0" exited_with 0 ||
        log "status file: $(cat "$rc_file" 2>/dev/null)"
    gone() { [ -z "$(form)" ]; }
    wait_for 10 "$start: the form is gone" gone || { [ -z "$pid" ] || kill "$pid"; wait_for 10 "$start: stopped" gone; }
done
e2e_end
