#!/usr/bin/env bash
# Times tintor2's pass against bench/minimal_pass.cc, a minimal program that
# reads the table in chunks and writes each run of consecutive positions with
# one pwrite, in interleaved runs (bench/interleave.py): synthetic tables of
# the given sizes and Freedoom's real table (tintor2-table build on a copy of
# freedoom2.wad named doom2.wad), each with the arguments "120 A", R and
# "C A". Checks first that both leave byte-identical files. Prints the median
# times, tintor2 / minimal and the peak memory of both.
# Usage: bench/pass-bench.sh [records...]   (default: 1000000 10000000)
# RUNS (default 21) sets the rounds per row; Freedoom's rows, a few
# milliseconds each, take five times as many. TINTOR2_BIN times another
# tintor2 (an earlier build, for a before and after) against the same
# minimal program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
runs=${RUNS:-21}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTOR2_TESTS=OFF -DTINTOR2_TABLE=ON >/dev/null
cmake --build "$build" -j 6 --target tintor2 tintor2-table minimal_pass >/dev/null
tool=${TINTOR2_BIN:-$build/tintor2}
companion="$build/src/companion/tintor2-table"
minimal="$build/bench/minimal_pass"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both programs from the same doom2.wad must leave the same bytes.
same_output() {  # argument
  mkdir -p "$work/a" "$work/b"
  for side in a b; do cp "$work/doom2.wad" "$work/play.dat" "$work/$side/"; done
  (cd "$work/a" && "$minimal" "$1" </dev/null >/dev/null)
  (cd "$work/b" && "$tool" "$1" </dev/null >/dev/null)
  cmp -s "$work/a/doom2.wad" "$work/b/doom2.wad" || { echo "outputs differ for $1" >&2; exit 1; }
  rm -rf "$work/a" "$work/b"
}

bench_modes() {  # name rounds
  for argument in "120 A" R "C A"; do
    same_output "$argument"
    (cd "$work" && python3 "$root/bench/interleave.py" "$2" "$1 '$argument'" \
      "$minimal" "$argument" -- "$tool" "$argument")
  done
}

python3 "$root/bench/interleave.py" --header
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000000 10000000)
for records in "${counts[@]}"; do
  python3 "$root/bench/make_workload.py" "$work" "$records"
  bench_modes "$records" "$runs"
done
freedoom=/usr/share/games/doom/freedoom2.wad
if [ -f "$freedoom" ]; then
  cp "$freedoom" "$work/doom2.wad"
  (cd "$work" && "$companion" build doom2.wad --force >/dev/null)
  bench_modes "freedoom $(($(stat -c %s "$work/play.dat") / 5))" $((runs * 5))
fi
