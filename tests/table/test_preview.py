#!/usr/bin/env python3
"""Black-box run of preview on the project's own demo IWAD: the PNG decodes
with an independent reader, is indexed (the sheet has few colours), and
shows the recolour in its right half only."""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import build, exit_with, expect, lump, ok, run  # noqa: E402
from png import read_png  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--demo-wad", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as directory:
        def succeed(*command):
            return ok(run(list(command), directory, timeout=120), " ".join(command))

        succeed(args.demo_wad, "-o", "doom2.wad")
        build(args.table_tool, directory)
        succeed(args.table_tool, "preview", "doom2.wad", "--as", "200 A", "-o", "one.png",
                "--scale", "1")
        succeed(args.table_tool, "preview", "doom2.wad", "--as", "200 A", "-o", "three.png")
        expect(sorted(os.listdir(directory)) == ["doom2.wad", "one.png", "play.dat",
                                                 "three.png"], os.listdir(directory))

        width, height, rows, color_type = read_png(os.path.join(directory, "one.png"))
        default_width, default_height, _, _ = read_png(os.path.join(directory, "three.png"))
        expect((default_width, default_height) == (3 * width, 3 * height), "default scale is 3")
        expect(color_type == 3, "colour type %d, not indexed" % color_type)

        palette = lump(os.path.join(directory, "doom2.wad"), "PLAYPAL")
        color = palette[3 * 200:3 * 200 + 3] + b"\xff"
        halves = [0, 0]
        for row in rows:
            for x in range(width):
                if row[4 * x:4 * x + 4] == color:
                    halves[x >= width // 2] += 1
        expect(halves[0] == 0 and halves[1] > 500, "colour 200 per half: %s" % halves)
    print("ok: %d x %d sheet, %d pixels recoloured on the right" % (width, height, halves[1]))
    return 0


if __name__ == "__main__":
    exit_with(main)
