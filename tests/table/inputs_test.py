#!/usr/bin/env python3
"""No command writes over a file it reads, however its output names it, on
the project's demo IWAD and a sprite PWAD exported from it: the game data
file given as --palette, a TRNSLATE file, a link, /proc (POSIX), or another
letter case, trailing dots and spaces (Windows) are refused with status 2
and nothing changes. A sprite PWAD's load lines give the IWAD as -iwad."""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import exit_with, expect, ok, run  # noqa: E402


def contents(directory):
    return {name: open(os.path.join(directory, name), "rb").read()
            for name in sorted(os.listdir(directory))
            if os.path.isfile(os.path.join(directory, name))}


def refused(table_tool, directory, arguments, input_name):
    before = contents(directory)
    result = run([table_tool, *arguments], directory)
    what = " ".join(arguments)
    expect(result.returncode == 2, "%s: status %d:\n%s%s"
           % (what, result.returncode, result.stdout, result.stderr))
    expect(result.stderr == "tintor2-table: refusing to write over %s, the file being read\n"
           % input_name, "%s: says %r" % (what, result.stderr))
    expect(result.stdout == "", "%s: said %r before refusing" % (what, result.stdout))
    expect(contents(directory) == before, "%s: a file changed" % what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--demo-wad", required=True)
    parser.add_argument("--system", default="")
    args = parser.parse_args()
    windows = args.system == "Windows"
    tool = args.table_tool
    with tempfile.TemporaryDirectory() as directory:
        ok(run([args.demo_wad, "-o", "iwad.wad"], directory), "demo wad")
        base = ["--base", "1484872"]  # as doom2.wad
        ok(run([tool, "export", "iwad.wad", *base, "--as", "120 A", "-o", "sprites.wad"],
               directory), "the sprite PWAD")
        with open(os.path.join(directory, "t.txt"), "w") as trnslate:
            trnslate.write('Gray = "112:127=96:111"\n')
        on_iwad = ["--palette", "iwad.wad"]
        cases = [
            (["export", "sprites.wad", *on_iwad, "--map", "gray", "-o", "iwad.wad"], "iwad.wad"),
            (["preview", "sprites.wad", *on_iwad, "--map", "gray", "-o", "iwad.wad"], "iwad.wad"),
            (["page", "sprites.wad", *on_iwad, "-o", "iwad.wad"], "iwad.wad"),
            (["palette", "sprites.wad", *on_iwad, "-o", "iwad.wad"], "iwad.wad"),
            (["export", "iwad.wad", *base, "--map-file", "t.txt", "-o", "t.txt"], "t.txt"),
            (["preview", "iwad.wad", *base, "--map-file", "t.txt", "-o", "t.txt"], "t.txt"),
        ]
        if windows:
            spellings = ["IWAD.WAD", "iwad.wad.", "iwad.wad ", "Iwad.Wad. ."]
        else:
            os.symlink("iwad.wad", os.path.join(directory, "link.wad"))
            spellings = ["link.wad", "/proc/self/cwd/iwad.wad", os.path.join(directory, "iwad.wad")]
        for spelling in spellings:
            cases.append((["export", "sprites.wad", *on_iwad, "--map", "gray", "-o", spelling],
                          "iwad.wad"))
        for arguments, input_name in cases:
            refused(tool, directory, arguments, input_name)

        # Written beside its inputs, the PWAD is loaded after the sprite PWAD,
        # on top of the IWAD.
        result = ok(run([tool, "export", "sprites.wad", *on_iwad, "--map", "gray",
                         "-o", "gray.wad"], directory), "export beside")
        for option in ("-merge", "-file"):
            expect(": -iwad iwad.wad %s sprites.wad gray.wad\n" % option in result.stdout,
                   "the %s load line: %s" % (option, result.stdout))
        expect("-iwad sprites.wad" not in result.stdout, "a PWAD as -iwad: " + result.stdout)
    print("ok: no output is an input")
    return 0


if __name__ == "__main__":
    exit_with(main)
