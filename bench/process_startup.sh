#!/usr/bin/env bash
# Whole-process start-up cost of the player, headless: wall time and peak resident memory,
# median of RUNS launches each on a fresh data folder, for three launches:
#   startup   start-up, one frame, quit
#   mission0  chapter 1 entered (--mission 0; its room is built in the second frame)
#   gallery   the gallery template (--template Gallery)
# Usage: bench/process_startup.sh [KEYHOLE_BINARY] [RUNS]   (default build/release/keyhole, 10)
# Wall time is taken around the process; peak memory is the kernel's maximum resident size
# (/usr/bin/time %M), the same figure the player's --stats flag reads from /proc/self/status.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/release/keyhole}"
runs="${2:-10}"
if [ ! -x "$binary" ]; then
  echo "no player at $binary (build it first, or pass its path)" >&2
  exit 2
fi
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing (Debian package \"time\"; scripts/setup.sh installs it)" >&2
  exit 2
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

measure() {
  local label="$1"; shift
  local walls=() peaks=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$data/peak" "$binary" --headless --data-dir "$data/d" --fresh-data "$@" \
      >/dev/null 2>&1 || { echo "$label: the player failed (run it by hand to see why)" >&2; exit 1; }
    end=$(date +%s%N)
    walls+=($(((end - start) / 1000)))
    peaks+=("$(tail -n 1 "$data/peak")")
  done
  local wall peak
  wall=$(printf '%s\n' "${walls[@]}" | median)
  peak=$(printf '%s\n' "${peaks[@]}" | median)
  awk -v l="$label" -v w="$wall" -v p="$peak" -v n="$runs" \
    'BEGIN {printf "%-9s wall %7.1f ms   peak %6.1f MiB   (median of %d)\n", l, w / 1000, p / 1024, n}'
}

measure startup --frames 1
measure mission0 --frames 2 --mission 0
measure gallery --frames 1 --template Gallery
