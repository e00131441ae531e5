#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each once over its committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(
  "fuzz_dfm fuzz/dfm/corpus"
  "fuzz_form fuzz/form/corpus"
  "titlec_fuzzer fuzz/titlec/corpus"
  "fuzz_inflate fuzz/inflate/corpus"
)
cmake --preset fuzz >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build --preset fuzz -j4 --target "${names[@]}"
failed=0
for t in "${targets[@]}"; do
  name=${t%% *}
  corpus=${t#* }
  bin=$(find build/fuzz/fuzz -type f -name "$name" -perm -u+x | head -n 1)
  [ -n "$bin" ] || { echo "$name: not built"; failed=1; continue; }
  if "$bin" -runs=0 "$corpus" >"build/fuzz/replay-$name.log" 2>&1; then
    echo "$name: $(ls "$corpus" | wc -l) corpus inputs replayed without a finding"
  else
    echo "$name: FAILED on its corpus"; tail -n 30 "build/fuzz/replay-$name.log"; failed=1
  fi
done
exit $failed
