#!/usr/bin/env bash
# Writes a C++ header with the title's ten article titles and article 1's text (UTF-8), for the
# baseline windows: they are built with it and read nothing when they run.
#   bash bench/x11/article.sh TITLE_DIR >article.h
set -euo pipefail
dir=$1
literal() { tr -d '\r' | sed 's/\\/\\\\/g; s/"/\\"/g; s/^/    "/; s/$/\\n"/'; }
echo "// Made by bench/x11/article.sh from $dir"
echo "static const char* const kTitles[10] = {"
for n in 01 02 03 04 05 06 07 08 09 10; do
    head -1 "$dir/$n.txt" | tr -d '\r\n' | sed 's/\\/\\\\/g; s/"/\\"/g; s/^/    "/; s/$/",/'
    echo
done
echo "};"
echo "static const char kArticle[] ="
tail -n +3 "$dir/01.txt" | literal
echo "    \"\";"
