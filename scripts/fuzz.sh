#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined sanitizers) and runs each one for a
# while on a copy of the seed corpus in fuzz/corpus/. Usage: ./scripts/fuzz.sh [SECONDS_EACH]
# A long run: ./scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${KEYHOLE_FUZZ_SECONDS:-15}}"
targets=(FuzzSaveFiles FuzzSaveRegistry FuzzTables FuzzTemplate FuzzBundleIndex)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"
for t in "${targets[@]}"; do
  work="build/fuzz/corpus-work/$t"
  mkdir -p "$work"
  echo "fuzzing $t for ${seconds}s"
  "build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build/fuzz/$t-" \
    "$work" "fuzz/corpus/$t" 2>&1 | grep -E "^(stat::number_of_executed_units|==|SUMMARY)" || true
  # libFuzzer exits non-zero on a finding; the pipe above hides that, so look for the artifact.
  if ls "build/fuzz/$t-"* >/dev/null 2>&1; then
    echo "$t found a failing input: $(ls "build/fuzz/$t-"*)" >&2
    exit 1
  fi
done
