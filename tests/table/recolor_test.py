#!/usr/bin/env python3
"""Real data: on Freedoom's DOOM II file, apply --map red recolors exactly the
suit and tintor2 R gives the file back byte for byte; a table built for
another file is refused with nothing written."""

import argparse
import filecmp
import os
import shutil
import struct
import subprocess
import sys
import tempfile

FREEDOOM2 = "/usr/share/games/doom/freedoom2.wad"
FREEDOOM1 = "/usr/share/games/doom/freedoom1.wad"
DOOM2_BASE = 1484872
SKIP = 77


class Failed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failed(what)


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, errors="replace", timeout=600)


def ok(result, what):
    expect(result.returncode == 0, "%s: status %d:\n%s%s"
           % (what, result.returncode, result.stdout, result.stderr))
    return result


def records(path):
    data = open(path, "rb").read()
    return [struct.unpack_from("<iB", data, at) for at in range(0, len(data) - 4, 5)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--tool", required=True)
    args = parser.parse_args()
    for path in (FREEDOOM2, FREEDOOM1):
        if not os.path.isfile(path):
            print("skipped: %s is not installed (Debian package freedoom)" % path)
            return SKIP

    with tempfile.TemporaryDirectory() as directory:
        wad = os.path.join(directory, "doom2.wad")
        shutil.copyfile(FREEDOOM2, wad)
        ok(run([args.table_tool, "build", "doom2.wad"], directory), "build")
        table = records(os.path.join(directory, "play.dat"))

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

        restored = run([args.tool, "R"], directory)
        expect(restored.returncode == 0 and "Done!" in restored.stdout,
               "tintor2 R: status %d:\n%s" % (restored.returncode, restored.stdout))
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
    try:
        sys.exit(main())
    except Failed as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
