#!/usr/bin/env bash
# make-title.sh --sign: the Windows program signed with Authenticode (SHA-256) by a code-signing
# certificate of a CA made here. osslsigncode accepts it against that CA and catches a changed
# byte; the unsigned program in the build stays the one made without --sign, and so do the
# other files. The key's pass phrase is in no process's arguments while the kit runs and in no
# log. A certificate that cannot sign (missing, expired, not for code signing, not the key's,
# the wrong pass phrase) is one clear error before anything is built. Uses the shipped title's
# checkout and files that kit.reproducible leaves in WORK/a.
#
#   bash sign.sh WORK
set -uo pipefail
work=$1
. "$(dirname "$0")/lib.sh"
for tool in openssl osslsigncode; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool (bash scripts/setup.sh installs it)"; exit 77; }
done
export MAKE_TITLE_JOBS=${MAKE_TITLE_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
export SOURCE_DATE_EPOCH=1704067200 TZ=UTC
src=$work/a/src unsigned=$work/a/dist
exe="One walk a day.exe"
[ -f "$unsigned/$exe" ] || fail "no $unsigned/$exe: kit.reproducible makes it"
root=$work/sign
rm -rf "$root" && mkdir -p "$root/pki" || fail "making $root"
cd "$root/pki" || fail "cd $root/pki"

# The CA, and certificates it issues by a minimal openssl ca set-up (which can back-date one).
phrase="walking-phrase-$$-$RANDOM$RANDOM"
printf '%s\n' "$phrase" >pass.txt
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 -subj "/CN=Example Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    >/dev/null 2>&1 || fail "making the CA"
mkdir -p db && : >db/index && echo 1000 >db/serial
cat >ca.cnf <<CNF
[ca]
default_ca = test
[test]
database = db/index
serial = db/serial
new_certs_dir = db
certificate = ca.pem
private_key = ca.key
default_md = sha256
policy = anything
unique_subject = no
[anything]
commonName = supplied
[code]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = codeSigning
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
CNF
issue() { # NAME EXTENSIONS CA-OPTIONS...: NAME.key (encrypted with the pass phrase), NAME.pem
    local name=$1 ext=$2
    shift 2
    openssl req -newkey rsa:2048 -keyout "$name.key" -passout file:pass.txt -out "$name.csr" \
        -subj "/CN=Example Publisher $name" >/dev/null 2>&1 &&
        openssl ca -batch -config ca.cnf -extensions "$ext" -in "$name.csr" -out "$name.pem" -notext "$@" \
            >/dev/null 2>&1 || fail "issuing the certificate $name"
}
issue code code -days 30
issue expired code -startdate 20200101000000Z -enddate 20210101000000Z
issue server server -days 30
issue other code -days 30
cd - >/dev/null || exit 1

# Signing, watched: openssl and osslsigncode are run through stand-ins first on PATH that write
# down their arguments, and every process's arguments are read while the kit runs.
mkdir -p "$root/bin"
for tool in openssl osslsigncode; do
    printf '#!/bin/sh\nprintf "%%s\\n" "%s $*" >>"%s"\nexec "%s" "$@"\n' \
        "$tool" "$root/arguments" "$(command -v "$tool")" >"$root/bin/$tool"
    chmod +x "$root/bin/$tool"
done
out=$root/dist
PATH=$root/bin:$PATH bash "$src/scripts/make-title.sh" --sign "$root/pki/code.pem" --key "$root/pki/code.key" \
    --pass-file "$root/pki/pass.txt" "$src/content/title" "$out" >"$root/log" 2>&1 &
kit=$!
seen=0 looks=0
while kill -0 "$kit" 2>/dev/null; do
    for f in /proc/[0-9]*/cmdline; do
        if tr '\0' ' ' 2>/dev/null <"$f" | grep -qF "$phrase"; then
            seen=1
            echo "the pass phrase is in the arguments of: $(tr '\0' ' ' 2>/dev/null <"$f")"
        fi
    done
    looks=$((looks + 1))
done
wait "$kit" || { tail -n 30 "$root/log"; fail "make-title.sh --sign"; }
cat "$root/log"
[ $seen = 0 ] || fail "the pass phrase was in a process's arguments"
grep -q "^osslsigncode sign .*-readpass $root/pki/pass.txt" "$root/arguments" ||
    fail "osslsigncode was not run with -readpass: $(cat "$root/arguments")"
grep -q "^openssl pkey .*-passin file:$root/pki/pass.txt" "$root/arguments" ||
    fail "openssl did not read the pass phrase from its file: $(cat "$root/arguments")"
! grep -qF "$phrase" "$root/arguments" || fail "the pass phrase was an argument: $(grep -F "$phrase" "$root/arguments")"
echo "ok: the pass phrase was in no process's arguments ($(wc -l <"$root/arguments") runs of openssl and osslsigncode, all processes read $looks times)"
if grep -rqF "$phrase" "$root/log" "$src/build/titles/log"; then
    fail "the pass phrase is in a log: $(grep -rlF "$phrase" "$root/log" "$src/build/titles/log")"
fi
echo "ok: the pass phrase is in no log"

verify() { osslsigncode verify -CAfile "$root/pki/ca.pem" -in "$1" 2>&1; }
verify "$out/$exe" >"$root/verify.txt" || { cat "$root/verify.txt"; fail "osslsigncode verify refused the signed program"; }
grep -q "Signature verification: ok" "$root/verify.txt" || fail "no 'Signature verification: ok': $(cat "$root/verify.txt")"
grep -qi "digest algorithm *: SHA256" "$root/verify.txt" || fail "not signed with SHA-256: $(cat "$root/verify.txt")"
grep -q "Example Publisher code" "$root/verify.txt" || fail "not signed by the test certificate"
echo "ok: osslsigncode verify accepts the signed program against the test CA (SHA-256)"

# One byte of the program's code changed (past the headers, in .text).
cp "$out/$exe" "$root/changed.exe"
at=$((0x600))
old=$(od -An -tu1 -j$at -N1 "$root/changed.exe" | tr -d ' ')
printf "$(printf '\\%03o' $(( (old + 1) % 256 )))" | dd of="$root/changed.exe" bs=1 seek=$at conv=notrunc status=none
if verify "$root/changed.exe" >"$root/verify-changed.txt"; then
    fail "osslsigncode verify accepted a program with a changed byte"
fi
grep -qi "mismatch\|failed" "$root/verify-changed.txt" || fail "no mismatch reported: $(cat "$root/verify-changed.txt")"
echo "ok: a changed byte is caught: $(grep -i "mismatch\|failed" "$root/verify-changed.txt" | head -1)"

cmp "$src/build/titles/one-walk-a-day/win32/$exe" "$unsigned/$exe" ||
    fail "the unsigned program in the build is not the one made without --sign"
! cmp -s "$out/$exe" "$unsigned/$exe" || fail "the program in $out is not signed"
for f in "$unsigned"/*; do
    name=$(basename "$f")
    [ "$name" = "$exe" ] || cmp "$f" "$out/$name" || fail "$name differs when made with --sign"
done
echo "ok: the unsigned program and the other files are the same as without --sign"

# Certificates that cannot sign: one error, before anything is built.
refused() { # WHAT EXPECTED-TEXT OPTIONS...
    local what=$1 expected=$2
    shift 2
    rm -rf "$root/none"
    if bash "$src/scripts/make-title.sh" "$@" "$src/content/title" "$root/none" >"$root/refused.log" 2>&1; then
        fail "$what: make-title.sh signed"
    fi
    grep -qF -- "$expected" "$root/refused.log" || fail "$what: no '$expected' in: $(cat "$root/refused.log")"
    [ "$(grep -c . "$root/refused.log")" = 1 ] || fail "$what: more than one line: $(cat "$root/refused.log")"
    [ ! -e "$root/none" ] || fail "$what: files were made"
    ! grep -qF "$phrase" "$root/refused.log" || fail "$what: the message shows the pass phrase"
    echo "ok: $what: $(cat "$root/refused.log")"
}
p=$root/pki
while IFS='|' read -r what expected cert key pass ts; do
    args=(--sign "$cert")
    [ -z "$key" ] || args+=(--key "$key")
    [ -z "$pass" ] || args+=(--pass-file "$pass")
    [ -z "$ts" ] || args+=(--timestamp "$ts")
    refused "$what" "$expected" "${args[@]}"
done <<TABLE
a missing certificate|no such certificate file|$p/none.pem|$p/code.key|$p/pass.txt|
a file that is no certificate|not a certificate openssl can read|$p/ca.cnf|$p/code.key|$p/pass.txt|
an expired certificate|expired on Jan  1 00:00:00 2021 GMT|$p/expired.pem|$p/expired.key|$p/pass.txt|
a certificate for servers|no code signing extended key usage|$p/server.pem|$p/server.key|$p/pass.txt|
another certificate's key|the key does not belong to the certificate|$p/code.pem|$p/other.key|$p/pass.txt|
a key without its pass phrase|give it with --pass-file FILE|$p/code.pem|$p/code.key||
the wrong pass phrase|with the pass phrase in $p/ca.cnf|$p/code.pem|$p/code.key|$p/ca.cnf|
a time-stamp server that is no web address|--timestamp ftp://ts.example.com: not an http://|$p/code.pem|$p/code.key|$p/pass.txt|ftp://ts.example.com
TABLE

# A time-stamp server that does not answer: the signing fails and says so, nothing signed.
rm -rf "$root/ts"
if bash "$src/scripts/make-title.sh" --sign "$p/code.pem" --key "$p/code.key" --pass-file "$p/pass.txt" \
        --timestamp http://127.0.0.1:9/ "$src/content/title" "$root/ts" >"$root/ts.log" 2>&1; then
    fail "signed although the time-stamp server did not answer"
fi
grep -q "time-stamp server http://127.0.0.1:9/" "$root/ts.log" || fail "no word of the time-stamp server: $(tail -5 "$root/ts.log")"
[ ! -e "$root/ts/$exe" ] || fail "a program was left although signing failed"
echo "ok: a time-stamp server that does not answer fails the signing: $(tail -1 "$root/ts.log")"
