#!/usr/bin/env bash
# Times preview on Freedoom's DOOM II file with a map of 1, 10, 100 and 1,000
# parts (the same part repeated): the caption is cut to the sheet, so the
# image, the time and the peak memory should not grow with the map.
# Prints, for each map, the best and median wall time of RUNS runs, the peak
# memory and the PNG's size in pixels (or the refusal of an earlier build that
# drew the map whole: TINTOR2_TABLE_BIN times another tintor2-table).
# Usage: bench/preview-map-bench.sh [BUILD_DIR] [RUNS]
#   (defaults: a Release build in build-bench, 11 runs)
set -euo pipefail
runs=${2:-11}
. "$(dirname "$0")/companion-build.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$freedoom" "$work/doom2.wad"
cd "$work"
"$companion" build doom2.wad >/dev/null

for parts in 1 10 100 1000; do
  map=$(python3 -c "print(', '.join(['112:127=#[255,0,0]'] * $parts))")
  times=()
  peak=0
  refused=
  for ((run = 0; run < runs; ++run)); do
    rm -f p.png
    if ! /usr/bin/time -f "%e %M" -o time.txt "$companion" preview doom2.wad --map "$map" -o p.png \
      >/dev/null 2>refusal.txt; then
      refused=$(sed 's/^tintor2-table: //' refusal.txt | tail -1)
      break
    fi
    read -r seconds kilobytes <time.txt
    times+=("$seconds")
    ((kilobytes > peak)) && peak=$kilobytes
  done
  if [ -n "$refused" ]; then
    printf '%5d parts: refused (%s)\n' "$parts" "$refused"
    continue
  fi
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  best=$(head -1 <<<"$sorted")
  median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
  size=$(python3 -c "import struct; d = open('p.png', 'rb').read(); print('%d x %d' % struct.unpack('>II', d[16:24]))")
  printf '%5d parts: best %s s, median %s s, peak %d KB, %s pixels\n' "$parts" "$best" "$median" "$peak" "$size"
done
