#!/usr/bin/env bash
# Times tintor2-table on a copy of Freedoom's DOOM II file. First, in
# interleaved runs (bench/interleave.py), check and export against
# bench/minimal_export.cc, a minimal program that reads the same bytes and
# (for export) writes the same PWAD durably: tintor2 / minimal and the peak
# memory of both. Then the best and the median wall time of build, check,
# preview, apply and export, with their peak memory; build, check, preview,
# apply and export run once more on the file grown by 1 GiB past its directory (a
# sparse tail, no disk used): they read only the directory and the lumps they
# need, so their memory should not grow with it.
# Usage: bench/table-bench.sh [BUILD_DIR] [RUNS]
#   (defaults: a Release build in build-bench, 21 rounds)
# TINTOR2_TABLE_BIN times another tintor2-table (an earlier build, for a
# before and after) against the same minimal program.
set -euo pipefail
runs=${2:-21}
. "$(dirname "$0")/companion-build.sh"
cmake --build "$build" -j 6 --target minimal_export >/dev/null
minimal="$build/bench/minimal_export"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$freedoom" "$work/doom2.wad"
cd "$work"
"$companion" build doom2.wad >/dev/null
echo "freedoom2.wad: $(stat -c %s doom2.wad) bytes, $(($(stat -c %s play.dat) / 5)) records"

"$minimal" export minimal.wad
"$companion" export doom2.wad --as "120 A" -o tool.wad >/dev/null
cmp -s minimal.wad tool.wad || { echo "the PWADs differ" >&2; exit 1; }
python3 "$root/bench/interleave.py" --header
python3 "$root/bench/interleave.py" "$runs" check "$minimal" read -- "$companion" check doom2.wad
python3 "$root/bench/interleave.py" "$runs" "export --as '120 A'" "$minimal" export minimal.wad \
  -- "$companion" export doom2.wad --as "120 A" -o tool.wad
rm minimal.wad tool.wad

measure() {
  local name=$1
  shift
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$companion" "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  local sorted
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  local memory=""
  if [ -x /usr/bin/time ]; then
    memory=$(/usr/bin/time -f '%M' "$companion" "$@" 2>&1 >/dev/null | tail -n 1)
    memory=", peak memory ${memory} KiB"
  fi
  printf '%-8s best %5d ms, median %5d ms%s\n' "$name" "${sorted[0]}" \
    "${sorted[$((runs / 2))]}" "$memory"
}

echo "each command alone, $runs runs:"
measure build build doom2.wad --force
measure check check doom2.wad
measure preview preview doom2.wad --as "120 A" -o preview.png
measure apply apply doom2.wad --map red
measure export export doom2.wad --map red -o red.wad

mkdir grown
cp doom2.wad grown/doom2.wad
truncate -s +1G grown/doom2.wad
cd grown
echo "the same file grown to $(stat -c %s doom2.wad) bytes:"
measure build build doom2.wad --force
measure check check doom2.wad
measure preview preview doom2.wad --as "120 A" -o preview.png
measure apply apply doom2.wad --map red
measure export export doom2.wad --map red -o red.wad
