# Sourced by the companion's benches: sets root, build, freedoom and companion
# from the bench's BUILD_DIR argument ($1: a Release build in build-bench when
# empty, made here), TINTOR2_TABLE_BIN (another tintor2-table to time) and
# Debian's Freedoom.
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  build="$root/build-bench"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINTOR2_TESTS=OFF -DTINTOR2_TABLE=ON >/dev/null
  cmake --build "$build" -j 6 --target tintor2-table >/dev/null
fi
build=$(cd "$build" && pwd)
freedoom=/usr/share/games/doom/freedoom2.wad
companion=${TINTOR2_TABLE_BIN:-$build/src/companion/tintor2-table}
[ -f "$freedoom" ] || { echo "needs $freedoom (Debian package freedoom)" >&2; exit 1; }
[ -x "$companion" ] || { echo "build tintor2-table in $build first" >&2; exit 1; }
