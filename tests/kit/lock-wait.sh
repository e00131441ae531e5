#!/usr/bin/env bash
# The kit's package tests wait for the package system's lock (dpkg's fcntl locks, as an
# unattended upgrade or a package manager holds them) instead of failing at once: a lock let go
# within the bound is waited for, naming its holder; one kept past the bound (KIT_LOCK_WAIT) is a
# failure that names the holder. The locks here are files of the test's own, locked as dpkg
# locks them (KIT_PACKAGE_LOCKS), so the machine's package system is not touched.
#
#   bash lock-wait.sh WORK
set -uo pipefail
work=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "needs python3 to hold a lock as dpkg does; skipped"; exit 77; }
root=$work/lock-wait
rm -rf "$root"
mkdir -p "$root"
export KIT_PACKAGE_LOCKS="$root/lock-frontend $root/lock"
touch "$root/lock-frontend" "$root/lock"
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null' EXIT
hold() { # FILE: holds an fcntl write lock on FILE, as dpkg does, until FILE.release appears (at
    # most 60 s); FILE.let-go appears just before it lets go
    python3 -c '
import fcntl, os, sys, time
f = open(sys.argv[1], "r+")
fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
open(sys.argv[1] + ".held", "w").close()
for _ in range(600):
    if os.path.exists(sys.argv[1] + ".release"):
        break
    time.sleep(0.1)
open(sys.argv[1] + ".let-go", "w").close()
fcntl.lockf(f, fcntl.LOCK_UN)
time.sleep(5)' "$1" &
    holder=$!
    for _ in $(seq 1 200); do [ -e "$1.held" ] && return; sleep 0.1; done
    fail "the stand-in holder did not take the lock on $1"
}

# Free: no wait, nothing said.
out=$(KIT_LOCK_WAIT=5 bash -c '. "$1"; wait_for_package_lock' _ "$(dirname "$0")/lib.sh" 2>&1) ||
    fail "a free lock: $out"
[ -z "$out" ] || fail "a free lock: said '$out'"
echo "ok: a free lock is not waited for"

# Let go while it is waited for: waited for, the holder named. The lock goes once the wait has
# begun (however loaded the machine), not after a fixed time.
hold "$root/lock"
start=$SECONDS
KIT_LOCK_WAIT=30 bash -c '. "$1"; wait_for_package_lock' _ "$(dirname "$0")/lib.sh" >"$root/wait.out" 2>&1 &
waiter=$!
for _ in $(seq 1 200); do grep -q "waiting for" "$root/wait.out" && break; sleep 0.1; done
touch "$root/lock.release"
wait "$waiter" || fail "a lock let go while waited for was not waited for: $(cat "$root/wait.out")"
out=$(cat "$root/wait.out")
grep -q "waiting for the package system's lock, held by: $holder (.*python3" <<<"$out" ||
    fail "the wait does not name the holder $holder: '$out'"
[ -e "$root/lock.let-go" ] || fail "returned before the lock was let go"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder=""
echo "ok: a lock let go within the bound is waited for ($((SECONDS - start)) s), naming its holder"

# Kept: a failure after KIT_LOCK_WAIT seconds, naming the holder.
rm -f "$root"/*.held "$root"/*.let-go "$root"/*.release
hold "$root/lock-frontend"
start=$SECONDS
out=$(KIT_LOCK_WAIT=2 bash -c '. "$1"; wait_for_package_lock' _ "$(dirname "$0")/lib.sh" 2>&1) &&
    fail "a lock kept past the bound did not fail: $out"
grep -q "still held after 2 s, by: $holder (.*python3" <<<"$out" || fail "the failure does not name the holder: '$out'"
[ $((SECONDS - start)) -lt 15 ] || fail "the bound of 2 s took $((SECONDS - start)) s"
echo "ok: a lock kept past the bound fails after it, naming its holder"
