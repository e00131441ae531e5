#!/usr/bin/env bash
# Writes a title folder of ten large articles into OUT_DIR: each keeps its own heading (the lines
# up to the first blank one) from TITLE_DIR and takes the paragraphs of all ten shipped articles
# in turn, each article from a different paragraph, until it is about BYTES long (default
# 1,000,000, below titlec's limit of 1 MiB a file).
#   bash bench/x11/bigtitle.sh TITLE_DIR OUT_DIR [BYTES]
set -euo pipefail
dir=$1 out=$2 bytes=${3:-1000000}
mkdir -p "$out"
cp "$dir/title.txt" "$out/title.txt"
heading() { sed '/^\r\{0,1\}$/q' "$1"; }
body() { sed '1,/^\r\{0,1\}$/d' "$1"; }
for n in 01 02 03 04 05 06 07 08 09 10; do
    {
        heading "$dir/$n.txt"
        for m in 01 02 03 04 05 06 07 08 09 10; do body "$dir/$m.txt"; echo; done |
            LC_ALL=C awk -v first="$((10#$n * 7 - 6))" -v want="$bytes" -v head="$(heading "$dir/$n.txt" | wc -c)" '
                NF { p[++k] = $0 }
                END { total = head; i = first
                      while (1) { line = p[(i - 1) % k + 1]; if (total + 2 * length(line) + 2 > want) break
                                  print line; print ""; total += length(line) + 2; ++i }
                      print line }'
    } >"$out/$n.txt"
done
