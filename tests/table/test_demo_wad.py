#!/usr/bin/env python3
"""Black-box run of the demo writer's command line: it writes its IWAD only to
the file named after -o, and refuses anything else with status 2, a usage
line and no file written (a lone --help once became a file of that name)."""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import exit_with, expect, run  # noqa: E402

USAGE = "usage: tintor2-demo-wad -o FILE\n"
REFUSED = [[], ["--help"], ["-h"], ["doom2.wad"], ["-o"], ["-o", ""],
           ["-o", "doom2.wad", "extra"], ["doom2.wad", "-o"], ["--output", "doom2.wad"],
           ["-odoom2.wad"], ["-o", "a.wad", "-o", "b.wad"]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo-wad", required=True)
    args = parser.parse_args()
    for arguments in REFUSED:
        with tempfile.TemporaryDirectory() as directory:
            result = run([args.demo_wad] + arguments, directory, timeout=120)
            expect((result.returncode, result.stdout, result.stderr) == (2, "", USAGE),
                   "%s: status %d, stdout %r, stderr %r"
                   % (arguments, result.returncode, result.stdout, result.stderr))
            expect(os.listdir(directory) == [], "%s wrote %s" % (arguments, os.listdir(directory)))
    with tempfile.TemporaryDirectory() as directory:
        result = run([args.demo_wad, "-o", "doom2.wad"], directory, timeout=120)
        expect((result.returncode, result.stdout, result.stderr) == (0, "", ""),
               "-o doom2.wad: status %d, %r" % (result.returncode, result.stderr))
        expect(os.listdir(directory) == ["doom2.wad"], os.listdir(directory))
        with open(os.path.join(directory, "doom2.wad"), "rb") as wad:
            expect(wad.read(4) == b"IWAD", "the file written is an IWAD")
    print("ok")
    return 0


if __name__ == "__main__":
    exit_with(main)
