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
