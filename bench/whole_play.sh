#!/usr/bin/env bash
# Memory across a whole play in one process, headless with drawing: the title, then each chapter
# entered (its first view drawn) and left for the title again (bench/whole_play.ks). Prints each
# chapter's peak resident memory (from the title before it to the title after it), the time from
# the chapter button to the chapter's first frame, chapter 1 entered once more at the end (rebuilt)
# and the session peak; median of RUNS runs. SHOTS=DIR keeps each run's screenshots there.
# Usage: bench/whole_play.sh [KEYHOLE_BINARY] [RUNS]   (default build/release/keyhole, 5)
# WINDOW=1 runs it in a window instead (SDL's own video driver; a display is needed).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$here/build/release/keyhole}")"
runs="${2:-5}"
if [ ! -x "$binary" ]; then
  echo "no player at $binary (build it first, or pass its path)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mode=(--headless)
[ "${WINDOW:-0}" = 1 ] && mode=()

for ((i = 0; i < runs; i++)); do
  (cd "${SHOTS:-$work}" && "$binary" "${mode[@]}" --data-dir "$work/d" --fresh-data --language en --sdk auto \
    --script "$here/bench/whole_play.ks" >"$work/log.$i" 2>&1) ||
    { echo "run $i failed (last lines below)" >&2; tail -n 5 "$work/log.$i" >&2; exit 1; }
done

cat "$work"/log.* | awk -v runs="$runs" '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  /stats [a-z]+[0-9]*: peak/ {
    match($0, /stats [a-z0-9]+:/); label = substr($0, RSTART + 6, RLENGTH - 7)
    match($0, /: peak [0-9.]+/); peak = substr($0, RSTART + 7, RLENGTH - 7) + 0
    match($0, /session peak [0-9.]+/); session = substr($0, RSTART + 13, RLENGTH - 13) + 0
    match($0, /wall [0-9.]+/); wall = substr($0, RSTART + 5, RLENGTH - 5) + 0
    if (label == "title") { run++; title = title " " peak; last = wall; next }
    match(label, /[0-9]+$/); n = substr(label, RSTART) + 0; kind = substr(label, 1, RSTART - 1)
    if (peak > top[run, n]) top[run, n] = peak
    if (kind == "enter") enter[n] = enter[n] " " (wall - last)
    if (kind == "drawn") drawn[n] = drawn[n] " " (wall - last)
    if (kind == "chapter") { chapter[n] = chapter[n] " " top[run, n]; if (n == 6) sessions = sessions " " session }
    last = wall
  }
  END {
    printf "title            peak %6.1f MiB\n", median(title)
    for (n = 1; n <= 6; n++)
      printf "%-16s peak %6.1f MiB   entered in %6.1f ms   first view drawn in %6.1f ms\n",
        (n < 6 ? "chapter " n : "chapter 1 again"), median(chapter[n]), median(enter[n]), median(drawn[n])
    printf "session          peak %6.1f MiB   (median of %d runs)\n", median(sessions), runs
  }'
