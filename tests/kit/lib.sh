# shellcheck shell=bash
# Shared by the kit's tests: a checkout of the project somewhere else, and failing.

fail() { echo "FAILED: $*"; exit 1; }

# Copies the project's sources (what a checkout has: no build/, dist/ or .git) to DST.
copy_source() { # SRC DST
    rm -rf "$2"
    mkdir -p "$2"
    local own=()
    case $2 in "$1"/*) own=(--exclude="./${2#"$1"/}") ;; esac
    tar -C "$1" --exclude=./build --exclude=./dist --exclude=./.git "${own[@]}" -cf - . |
        tar -C "$2" -xf - ||
        fail "copying $1 to $2"
}

# Runs make-title.sh of the checkout SRC on DIR into OUT, its output in LOG; fails with the log.
make_title() { # SRC DIR OUT LOG
    bash "$1/scripts/make-title.sh" "$2" "$3" >"$4" 2>&1 || {
        tail -n 40 "$4"
        fail "make-title.sh $2 (log: $4)"
    }
}

# The processes holding the package system's lock (dpkg's fcntl locks on lock-frontend and lock),
# as "PID (COMMAND)", from /proc/locks.
package_lock_holders() {
    local f dev ino id
    for f in ${KIT_PACKAGE_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock}; do
        [ -e "$f" ] || continue
        dev=$(stat -c %D "$f") ino=$(stat -c %i "$f")
        id=$(printf '%02x:%02x:%s' $((0x$dev >> 8)) $((0x$dev & 0xff)) "$ino")
        awk -v id="$id" '$2 != "->" && $6 == id { print $5 }' /proc/locks
    done | sort -u | while read -r pid; do
        echo "$pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ $//'))"
    done
}

# Waits for the package system's lock (an unattended upgrade, another test's dpkg) for up to
# KIT_LOCK_WAIT seconds (120), then fails naming the holder.
wait_for_package_lock() {
    local limit=${KIT_LOCK_WAIT:-120} start=$SECONDS holders said=""
    while holders=$(package_lock_holders) && [ -n "$holders" ]; do
        if [ $((SECONDS - start)) -ge "$limit" ]; then
            fail "the package system's lock is still held after $limit s, by: $(echo $holders)"
        fi
        # Said once, when the wait begins (however long the first look took).
        [ -n "$said" ] || { echo "waiting for the package system's lock, held by: $(echo $holders)"; said=1; }
        sleep 1
    done
}
