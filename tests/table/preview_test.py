#!/usr/bin/env python3
"""Black-box run of preview on the project's own demo IWAD: the PNG decodes
with an independent reader, is opaque everywhere, and shows the recolour in
its right half only."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import read_png  # noqa: E402


def lump(wad, name):
    count, directory = struct.unpack_from("<ii", wad, 4)
    for entry in range(directory, directory + 16 * count, 16):
        offset, size, entry_name = struct.unpack_from("<ii8s", wad, entry)
        if entry_name.rstrip(b"\0") == name:
            return wad[offset:offset + size]
    raise AssertionError("no lump %s" % name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--demo-wad", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as directory:
        def run(*command):
            result = subprocess.run(command, cwd=directory, capture_output=True, text=True,
                                    stdin=subprocess.DEVNULL, timeout=120)
            assert result.returncode == 0, "%s: status %d\n%s%s" % (
                command, result.returncode, result.stdout, result.stderr)
            return result

        run(args.demo_wad, "doom2.wad")
        run(args.table_tool, "build", "doom2.wad")
        run(args.table_tool, "preview", "doom2.wad", "--as", "200 A", "-o", "one.png",
            "--scale", "1")
        run(args.table_tool, "preview", "doom2.wad", "--as", "200 A", "-o", "three.png")
        assert sorted(os.listdir(directory)) == ["doom2.wad", "one.png", "play.dat",
                                                 "three.png"], os.listdir(directory)

        width, height, rows = read_png(os.path.join(directory, "one.png"))
        default_width, default_height, _ = read_png(os.path.join(directory, "three.png"))
        assert (default_width, default_height) == (3 * width, 3 * height), "default scale is 3"
        assert all(row[3::4] == bytes([255]) * width for row in rows), "transparent pixels"

        palette = lump(open(os.path.join(directory, "doom2.wad"), "rb").read(), b"PLAYPAL")
        color = palette[3 * 200:3 * 200 + 3] + b"\xff"
        halves = [0, 0]
        for row in rows:
            for x in range(width):
                if row[4 * x:4 * x + 4] == color:
                    halves[x >= width // 2] += 1
        assert halves[0] == 0 and halves[1] > 500, "colour 200 per half: %s" % halves
    print("ok: %d x %d sheet, %d pixels recoloured on the right" % (width, height, halves[1]))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
