#!/usr/bin/env bash
# The EPUB book and the web edition make-title.sh made for one title: epubcheck finds no error
# and no warning in the book, whose title, language, date and chapters are the title's; the web
# page passes tests/kit/web-edition.py in headless Chromium (screenshots in WORK).
#
#   bash editions.sh DIST SLUG WINDOW_TITLE SPONSOR_URL SHOTS_PREFIX
set -uo pipefail
dist=$1 slug=$2 title=$3 sponsor=$4 shots=$5
. "$(dirname "$0")/lib.sh"
epub=$dist/$slug.epub html=$dist/$slug.html
[ -f "$epub" ] && [ -f "$html" ] || fail "no $slug.epub and $slug.html in $dist (made: $(ls "$dist"))"

# Debian's epubcheck is a jar that only runs by itself where binfmt knows jars.
jar=$(readlink -f "$(command -v epubcheck 2>/dev/null)" 2>/dev/null)
if [ -z "$jar" ] || ! command -v java >/dev/null; then
    echo "SKIPPED: no epubcheck (bash scripts/setup.sh installs it)"
    exit 77
fi
report=$(java -jar "$jar" "$epub" 2>&1)
printf '%s\n' "$report"
printf '%s\n' "$report" | grep -q "Messages: 0 fatals / 0 errors / 0 warnings" ||
    fail "epubcheck reports problems in $epub"
echo "ok: epubcheck: no error and no warning in $slug.epub"

opf=$(unzip -p "$epub" EPUB/package.opf) || fail "no EPUB/package.opf in $epub"
for want in "<dc:title>$title</dc:title>" "<dc:language>en</dc:language>" \
            '<meta property="dcterms:modified">2024-01-01T00:00:00Z</meta>'; do
    printf '%s\n' "$opf" | grep -qF "$want" || fail "the package has no $want"
done
printf '%s\n' "$opf" | grep -Eq '<dc:identifier id="book-id">urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}</dc:identifier>' ||
    fail "the book's identifier is no name-based UUID"
[ "$(unzip -Z1 "$epub" | head -1)" = mimetype ] || fail "mimetype is not the first member"
unzip -Zv "$epub" mimetype | grep -q "compression method: *none (stored)" || fail "mimetype is compressed"
nav=$(unzip -p "$epub" EPUB/nav.xhtml)
[ "$(printf '%s\n' "$nav" | grep -c '<li><a href="chapter-')" = 10 ] || fail "the navigation has not ten chapters"
echo "ok: the book is '$title' in English dated 2024-01-01, mimetype first and stored, ten chapters"

grep -qF "<title>$title</title>" "$html" || fail "the web page's title is not '$title'"
python=python3
# Debian's Selenium belongs to Debian's Python, which may not be the first on PATH.
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" "$(dirname "$0")/web-edition.py" "$html" "$sponsor" "$shots"
