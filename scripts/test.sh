#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test: a warnings-as-errors build, then
# the sanitizer build.
# Ends with one line saying where the time went (printed on failure too).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
summary=()
step() {  # step NAME COMMAND...: runs the command and records its wall time
  local name=$1 t0=$SECONDS
  shift
  "$@"
  summary+=("$name $((SECONDS - t0))s")
}
report() {
  local status=$?
  local IFS=','
  echo "timing:${summary[*]:+ ${summary[*]}} | total $((SECONDS - start))s$([ "$status" -eq 0 ] || echo " (failed)")"
}
trap report EXIT
step setup ./scripts/setup.sh
# Before the long builds, so a formatting slip fails in seconds.
step format ./scripts/check-format.sh
for preset in ci asan; do
  step "$preset-configure" cmake --preset "$preset"
  step "$preset-build" cmake --build --preset "$preset"
  step "$preset-tests" ctest --preset "$preset"
done
# Fuzz targets need clang's libFuzzer; without clang they are skipped.
if command -v clang++ >/dev/null 2>&1; then
  step fuzz ./scripts/fuzz.sh
else
  echo "clang++ not found: fuzz targets skipped"
fi
