#!/usr/bin/env bash
# Sets up, builds and runs every test: a warnings-as-errors build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
for preset in ci asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# Fuzz targets need clang's libFuzzer; without clang they are skipped.
if command -v clang++ >/dev/null 2>&1; then
  ./scripts/fuzz.sh
else
  echo "clang++ not found: fuzz targets skipped"
fi
