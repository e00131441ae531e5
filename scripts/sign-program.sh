#!/usr/bin/env bash
# Signs a title's Windows program with Authenticode (SHA-256, osslsigncode), for make-title.sh.
#
#   bash scripts/sign-program.sh check CERT KEY PASS_FILE TIMESTAMP_URL
#   bash scripts/sign-program.sh sign CERT KEY PASS_FILE TIMESTAMP_URL DESCRIPTION IN OUT LOG
#
# check: the certificate can sign programs now (it is one, it is valid today, it is meant for
# code signing) and KEY is its key; each problem is one error line. sign: writes IN signed to OUT.
# CERT is a certificate in PEM or DER, the chain up to the publisher's CA may follow it in the
# PEM file; KEY is its private key (PEM or DER; "" for the one in CERT's file). PASS_FILE ("" if
# the key has none) holds the key's pass phrase on its first line: openssl and osslsigncode read
# it from there, so it is never in a process's arguments or a log. TIMESTAMP_URL ("" for none) is
# an RFC 3161 time-stamp server, which keeps the signature valid after the certificate expires.
set -uo pipefail

die() { echo "make-title: $*" >&2; exit 1; }

case ${1:-} in
-h | --help)
    cat <<'USAGE'
usage: bash scripts/sign-program.sh check CERT KEY PASS_FILE TIMESTAMP_URL
       bash scripts/sign-program.sh sign CERT KEY PASS_FILE TIMESTAMP_URL DESCRIPTION IN OUT LOG

Used by make-title.sh --sign. check: the certificate can sign programs now (it is one, valid
today, meant for code signing) and KEY is its key. sign: writes IN signed to OUT with
Authenticode (SHA-256, osslsigncode). KEY "" is the key in CERT's file; PASS_FILE "" for a key
without a pass phrase (the phrase is read from the file, never given as an argument);
TIMESTAMP_URL "" for no time-stamp server.
USAGE
    exit 0
    ;;
esac
mode=${1:-}
[ $# -ge 5 ] || die "sign-program.sh: usage: check|sign CERT KEY PASS_FILE TIMESTAMP_URL ..."
cert=$2 key=${3:-$2} pass=$4 tsurl=$5

for tool in openssl osslsigncode; do
    command -v "$tool" >/dev/null || die "--sign needs $tool; run 'bash scripts/setup.sh' to install it"
done
passin=(-passin pass:) # no pass phrase: an encrypted key fails at once instead of asking
[ -z "$pass" ] || passin=(-passin "file:$pass")

if [ "$mode" = check ]; then
    [ -f "$cert" ] && [ -r "$cert" ] || die "--sign $cert: no such certificate file"
    if [ -n "$pass" ]; then
        [ -f "$pass" ] && [ -r "$pass" ] || die "--pass-file $pass: no such file"
    fi
    form=PEM
    openssl x509 -in "$cert" -noout 2>/dev/null || form=DER
    openssl x509 -inform "$form" -in "$cert" -noout 2>/dev/null ||
        die "--sign $cert: not a certificate openssl can read (PEM or DER)"
    x509() { openssl x509 -inform "$form" -in "$cert" -noout "$@"; }
    subject=$(x509 -subject -nameopt oneline | sed 's/^subject= *//')
    if ! x509 -checkend 0 >/dev/null; then
        die "--sign $cert: the certificate ($subject) expired on $(x509 -enddate | sed 's/^notAfter=//'); a program signed with it would not be trusted"
    fi
    start=$(x509 -startdate | sed 's/^notBefore=//')
    if [ "$(date -u -d "$start" +%s)" -gt "$(date -u +%s)" ]; then
        die "--sign $cert: the certificate ($subject) is not valid before $start"
    fi
    usage=$(x509 -ext extendedKeyUsage 2>/dev/null)
    if ! printf '%s\n' "$usage" | grep -q "Code Signing"; then
        die "--sign $cert: the certificate ($subject) is not for signing programs: it has no code signing extended key usage (extendedKeyUsage = codeSigning)${usage:+; it has: $(printf '%s' "$usage" | sed -n 2p | sed 's/^ *//')}"
    fi
    [ -f "$key" ] && [ -r "$key" ] || die "--key $key: no such key file"
    if ! public=$(openssl pkey -in "$key" -pubout "${passin[@]}" </dev/null 2>/dev/null); then
        if [ -z "$pass" ]; then
            die "--key $key: not a private key openssl can read, or one with a pass phrase: give it with --pass-file FILE"
        fi
        die "--key $key: not a private key openssl can read with the pass phrase in $pass"
    fi
    [ "$public" = "$(x509 -pubkey)" ] || die "--key $key: the key does not belong to the certificate $cert ($subject)"
    if [ -n "$tsurl" ]; then
        case $tsurl in http://?* | https://?*) ;; *) die "--timestamp $tsurl: not an http:// or https:// address" ;; esac
    fi
    exit 0
fi

[ "$mode" = sign ] && [ $# -eq 9 ] || die "sign-program.sh: usage: sign CERT KEY PASS_FILE TIMESTAMP_URL DESCRIPTION IN OUT LOG"
description=$6 in=$7 out=$8 log=$9
args=(sign -certs "$cert" -key "$key" -h sha256 -n "$description")
[ -z "$pass" ] || args+=(-readpass "$pass")
[ -z "$tsurl" ] || args+=(-ts "$tsurl")
rm -f "$out"
if ! osslsigncode "${args[@]}" -in "$in" -out "$out" >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    rm -f "$out"
    [ -z "$tsurl" ] || die "signing failed; the time-stamp server $tsurl may not have answered (log: $log)"
    die "signing failed (log: $log)"
fi
