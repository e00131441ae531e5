#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each once over its committed corpus. The form
# target's corpus also gets the reader's own form description, taken from reader/Unit1.dfm as it
# is now rather than from a copy that would fall behind it.
set -euo pipefail
case ${1:-} in
-h | --help)
    cat <<'USAGE'
usage: bash scripts/replay-fuzz-corpora.sh

Builds the libFuzzer targets (preset fuzz, clang, in build/fuzz) and runs each once over its
corpus (fuzz/*/corpus; the form target also over reader/Unit1.dfm), printing one line per
target. The exit status is 0 only if every target built and no input gave a finding.
USAGE
    exit 0 ;;
"") ;;
*) echo "usage: bash scripts/replay-fuzz-corpora.sh" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
# Target, corpus folder, and files of the sources that join its corpus.
targets=(
  "fuzz_dfm fuzz/dfm/corpus"
  "fuzz_form fuzz/form/corpus reader/Unit1.dfm"
  "titlec_fuzzer fuzz/titlec/corpus"
  "fuzz_inflate fuzz/inflate/corpus"
)
cmake --preset fuzz >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build --preset fuzz -j4 --target "${names[@]}"
failed=0
for t in "${targets[@]}"; do
  read -r name corpus sources <<<"$t"
  bin=$(find build/fuzz/fuzz -type f -name "$name" -perm -u+x | head -n 1)
  [ -n "$bin" ] || { echo "$name: not built"; failed=1; continue; }
  if [ -n "$sources" ]; then
    # libFuzzer reads a corpus as folders: the committed inputs and the sources, side by side.
    merged=build/fuzz/corpus-$name
    rm -rf "$merged"
    mkdir -p "$merged"
    cp "$corpus"/* "$merged/"
    for f in $sources; do cp "$f" "$merged/source-$(basename "$f")"; done
    corpus=$merged
  fi
  if "$bin" -runs=0 "$corpus" >"build/fuzz/replay-$name.log" 2>&1; then
    echo "$name: $(ls "$corpus" | wc -l) corpus inputs replayed without a finding"
  else
    echo "$name: FAILED on its corpus"; tail -n 30 "build/fuzz/replay-$name.log"; failed=1
  fi
done
exit $failed
