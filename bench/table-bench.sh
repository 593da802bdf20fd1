#!/usr/bin/env bash
# Times tintor2-table's build, check, preview, apply and export on a copy of
# Freedoom's DOOM II file: the best and the median wall time of several runs
# of each, and the peak memory when /usr/bin/time is there. build and check
# run once more on the file grown by 1 GiB past its directory (a sparse tail,
# no disk used): they read only the directory and the lumps they need, so
# their memory should not grow with it.
# Usage: bench/table-bench.sh [BUILD_DIR] [RUNS]   (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
freedoom=/usr/share/games/doom/freedoom2.wad
companion=$(cd "$build" && pwd)/src/companion/tintor2-table
[ -f "$freedoom" ] || { echo "needs $freedoom (Debian package freedoom)" >&2; exit 1; }
[ -x "$companion" ] || { echo "build $companion first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$freedoom" "$work/doom2.wad"
cd "$work"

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

echo "freedoom2.wad: $(stat -c %s doom2.wad) bytes, $runs runs each"
measure build build doom2.wad --force
echo "table: $(($(stat -c %s play.dat) / 5)) records"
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
measure apply apply doom2.wad --map red
measure export export doom2.wad --map red -o red.wad
