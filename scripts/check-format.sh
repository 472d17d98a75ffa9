#!/usr/bin/env bash
# Fails when a C++ source (every *.cpp and *.h git knows of, tracked or new) differs from what
# clang-format makes of it with the checked-in .clang-format; names the files and prints the
# command that fixes them. One clang-format version formats the tree: older or newer ones
# place some breaks differently, so the binary is pinned.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format check: $clang_format not found (./scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
  while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done)
if [ ${#files[@]} -eq 0 ]; then
  echo "format check: no C++ sources found" >&2
  exit 1
fi
# Each file formatted on its own, four at a time; a file clang-format cannot read counts as differing.
mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 sh -c '"$0" --style=file "$1" 2>/dev/null | cmp -s - "$1" || printf "%s\n" "$1"' \
    "$clang_format" | sort)
if [ ${#differing[@]} -ne 0 ]; then
  echo "format check: ${#differing[@]} of ${#files[@]} files differ from $clang_format --style=file:" >&2
  printf '  %s\n' "${differing[@]}" >&2
  echo "fix them with:" >&2
  echo "  $clang_format -i ${differing[*]}" >&2
  exit 1
fi
echo "format check: ${#files[@]} files formatted ($clang_format)"
