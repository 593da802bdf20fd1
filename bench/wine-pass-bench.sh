#!/usr/bin/env bash
# Times the Windows tintor2.exe under wine on Freedoom's real table (its
# tintor2-table.exe build on a copy of freedoom2.wad named doom2.wad) against
# the program's own start-up (tintor2.exe ?), in interleaved runs
# (bench/interleave.py), with "120 A", R and "C A". Each write that costs a
# round trip to the wine server shows here. One wine server is kept running
# for the whole benchmark, in a prefix of its own unless WINEPREFIX is set.
# Usage: bench/wine-pass-bench.sh [BUILD_DIR]   (default: build-windows, made by
# tools/build-windows). RUNS (default 21) sets the rounds per row.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-windows}" && pwd)
runs=${RUNS:-21}
freedoom=/usr/share/games/doom/freedoom2.wad
[ -f "$freedoom" ] || { echo "needs $freedoom (Debian package freedoom)" >&2; exit 1; }
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d)
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$work/prefix}
stop() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
mkdir -p "$WINEPREFIX"
# The server must not hold this script's output open.
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
[ -f "$WINEPREFIX/system.reg" ] || "$wine64" wineboot -i >/dev/null 2>&1

cp "$freedoom" "$work/doom2.wad"
(cd "$work" && "$wine64" "$build/src/companion/tintor2-table.exe" build doom2.wad >/dev/null)
python3 "$root/bench/interleave.py" --header
for argument in "120 A" R "C A"; do
  (cd "$work" && python3 "$root/bench/interleave.py" "$runs" "wine '$argument' / ?" \
    "$wine64" "$build/tintor2.exe" "?" -- "$wine64" "$build/tintor2.exe" "$argument")
done
