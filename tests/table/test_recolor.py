#!/usr/bin/env python3
"""Real data: on Freedoom's DOOM II file, apply --map red recolors exactly the
suit and tintor2 R gives the file back byte for byte; a table built for
another file is refused with nothing written."""

import argparse
import filecmp
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (DOOM2_BASE, FREEDOOM1, FREEDOOM2, build, exit_with, expect,  # noqa: E402
                     ok, read_table, require_file, run, scratch_copy, tintor2)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--tool", required=True)
    args = parser.parse_args()
    for path in (FREEDOOM2, FREEDOOM1):
        require_file(path, "freedoom")

    with scratch_copy() as (directory, wad):
        build(args.table_tool, directory)
        table = read_table(os.path.join(directory, "play.dat"))

        applied = ok(run([args.table_tool, "apply", "doom2.wad", "--map", "red"], directory),
                     "apply --map red")
        before = open(FREEDOOM2, "rb").read()
        after = open(wad, "rb").read()
        expect(len(after) == len(before), "apply changed the file's length")
        # The game's own red translation, 112-127 onto 32-47, at every listed
        # pixel; no other byte moves.
        expected = bytearray(before)
        for position, stored in table:
            original = stored - 1
            expected[position + DOOM2_BASE - 1] = original - 80 if 112 <= original <= 127 \
                else original
        expect(after == bytes(expected), "apply --map red wrote other bytes than the map says")
        changed = sum(1 for i in range(len(before)) if before[i] != after[i])
        expect(changed > 1000, "suspiciously few suit pixels: %d" % changed)
        expect("%d bytes changed" % changed in applied.stdout,
               "apply's count is not %d:\n%s" % (changed, applied.stdout))

        tintor2(args.tool, "R", directory)
        expect(filecmp.cmp(wad, FREEDOOM2, shallow=False), "tintor2 R did not restore the file")

        # A table built for Freedoom's DOOM file, given DOOM II's base offset.
        other = os.path.join(directory, "other.dat")
        ok(run([args.table_tool, "build", FREEDOOM1, "--base", str(DOOM2_BASE), "-o", other],
               directory), "build for freedoom1.wad")
        other_bytes = open(other, "rb").read()
        for recolor in (["--map", "red"], ["--as", "120 A"], ["--as", "R"]):
            refused = run([args.table_tool, "apply", "doom2.wad", "other.dat"] + recolor,
                          directory)
            expect(refused.returncode == 1 and "Nothing written" in refused.stdout,
                   "apply %s with another file's table: status %d:\n%s%s"
                   % (recolor, refused.returncode, refused.stdout, refused.stderr))
            expect(filecmp.cmp(wad, FREEDOOM2, shallow=False),
                   "apply %s with another file's table changed the file" % recolor)
            expect(open(other, "rb").read() == other_bytes, "the refused table changed")
    print("ok: %d records, %d bytes recolored and restored" % (len(table), changed))
    return 0


if __name__ == "__main__":
    exit_with(main)
