#!/usr/bin/env bash
# Every script under scripts/ answers -h and --help with its usage on stdout and exit status 0,
# and does nothing else: no file of the checkout appears or changes and no tool is run (each
# tool a script could start is a stand-in first on PATH that records being called).
#
#   bash script-help.sh SOURCE_DIR WORK
set -uo pipefail
src=$1 work=$2
. "$(dirname "$0")/lib.sh"
root=$work/script-help
copy_source "$src" "$root/src"
mkdir -p "$root/bin"
for tool in apt-get sudo dpkg dpkg-query cmake ctest make c++ g++ clang wine wineboot wineserver \
            flock xdotool Xvfb git; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$root/called" >"$root/bin/$tool"
    chmod +x "$root/bin/$tool"
done
state() { find "$root/src" -printf '%p %s %T@\n' | LC_ALL=C sort; }
before=$(state)
scripts=("$root"/src/scripts/*.sh)
[ ${#scripts[@]} -ge 6 ] || fail "only ${#scripts[@]} scripts under scripts/"
for script in "${scripts[@]}"; do
    name=scripts/$(basename "$script")
    for flag in -h --help; do
        rm -f "$root/called"
        (cd "$root" && PATH="$root/bin:$PATH" bash "$script" "$flag" >"$root/out" 2>"$root/err")
        rc=$?
        [ $rc = 0 ] || fail "$name $flag exits with $rc: $(cat "$root/err")"
        head -n 1 "$root/out" | grep -q "^usage: bash $name" ||
            fail "$name $flag does not start with 'usage: bash $name': $(head -n 3 "$root/out")"
        [ "$(wc -l <"$root/out")" -ge 3 ] || fail "$name $flag says only: $(cat "$root/out")"
        [ ! -s "$root/err" ] || fail "$name $flag wrote to stderr: $(cat "$root/err")"
        [ ! -e "$root/called" ] || fail "$name $flag ran: $(cat "$root/called")"
        [ "$(state)" = "$before" ] || fail "$name $flag changed the checkout: $(diff <(echo "$before") <(state) | head)"
    done
    echo "ok: $name -h and --help print its usage and do nothing else"
done
grep -q MAKE_TITLE_JOBS < <(bash "$root/src/scripts/make-title.sh" --help) ||
    fail "make-title.sh --help does not name MAKE_TITLE_JOBS"
echo "ok: make-title.sh --help names MAKE_TITLE_JOBS"
