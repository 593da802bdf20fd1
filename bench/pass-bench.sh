#!/usr/bin/env bash
# Times tintor2's pass against a minimal program that reads the table once and
# writes each run of consecutive positions with one system call, and shows
# the peak memory of both. Needs /usr/bin/time (Debian package time).
# Usage: bench/pass-bench.sh [records...]   (default: 1000000 10000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTOR2_TESTS=OFF -DTINTOR2_TABLE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target tintor2 >/dev/null
g++ -O2 -std=c++20 -o "$build/baseline" "$root/bench/baseline.cc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() {  # label, command...
  local label=$1; shift
  local best=""
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" </dev/null >/dev/null
    read -r seconds kib <"$work/time"
    if [ -z "$best" ] || awk "BEGIN{exit !($seconds < $best)}"; then best=$seconds; mem=$kib; fi
  done
  printf '%-10s %9s s  %8s KiB peak\n' "$label" "$best" "$mem"
}
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000000 10000000)
for records in "${counts[@]}"; do
  python3 "$root/bench/make_workload.py" "$work" "$records"
  echo "== $records records ($(stat -c %s "$work/play.dat") bytes of table, 16 MiB doom2.wad)"
  (cd "$work" && measure baseline "$build/baseline")
  (cd "$work" && measure tintor2 "$build/tintor2" "120 A")
done
