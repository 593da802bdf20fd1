#!/usr/bin/env python3
"""Hostile inputs whose cost once grew faster than the file, run under a
256 MB address-space limit: a chain of TRNSLATE bases and many translations
based on one wide one (each once copied its bases' ranges), and for `info` a
giant picture whose columns share one empty column (once drawn as width x
height). Each fits the limit many times over now; before, each needed
gigabytes. Not run in the sanitizer build, whose shadow memory alone passes
the limit."""

import argparse
import os
import resource
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Skipped, exit_with, expect  # noqa: E402

LIMIT = 256 * 1024 * 1024


def chained(count):
    lines = ['T0 = "1=2"'] + ['T%d : T%d = "1=2"' % (n, n - 1) for n in range(1, count)]
    return "\n".join(lines) + "\n"


def wide(parts, based):
    lines = ["W = " + ", ".join(['"1=2"'] * parts)]
    lines += ['B%d : W = "3=4"' % n for n in range(based)]
    return "\n".join(lines) + "\n"


def giant_picture_wad(side):
    picture = struct.pack("<hhhh", side, side, 0, 0)
    picture += struct.pack("<I", 8 + 4 * side) * side + b"\xff"
    lumps = [(b"PLAYPAL", bytes(768 * 14)), (b"S_START", b""), (b"PLAYA1", picture),
             (b"S_END", b"")]
    body, directory = b"", b""
    for name, data in lumps:
        directory += struct.pack("<ii8s", 12 + len(body), len(data), name)
        body += data
    return struct.pack("<4sii", b"IWAD", len(lumps), 12 + len(body)) + body + directory


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (LIMIT, LIMIT))


def run_limited(command, cwd):
    return subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, errors="replace", timeout=300, preexec_fn=limited)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--sanitized", action="store_true")
    args = parser.parse_args()
    if args.sanitized:
        raise Skipped("the sanitizer build's shadow memory passes the limit")
    with tempfile.TemporaryDirectory() as directory:
        cases = [
            # 108 KB: once 1.5 GB.
            ("chained.txt", chained(5000), ["--name", "T4999"], "5000 chained bases"),
            # 183 KB: once 1.5 GB.
            ("wide.txt", wide(25000, 500), ["--name", "B499"], "500 bases on 25000 parts"),
        ]
        for name, text, options, what in cases:
            with open(os.path.join(directory, name), "w") as out:
                out.write(text)
            result = run_limited([args.table_tool, "map", "--map-file", name] + options, directory)
            expect(result.returncode == 0 and result.stdout.startswith("Translation: "),
                   "%s under %d MB: status %d: %s" % (what, LIMIT >> 20, result.returncode,
                                                      result.stderr[:300]))
        # 76 KB: once 1 GB.
        with open(os.path.join(directory, "giant.wad"), "wb") as out:
            out.write(giant_picture_wad(16384))
        result = run_limited([args.table_tool, "info", "giant.wad"], directory)
        expect(result.returncode == 0,
               "info on a 16384 x 16384 picture under %d MB: status %d: %s"
               % (LIMIT >> 20, result.returncode, result.stderr[:300]))
    return 0


if __name__ == "__main__":
    exit_with(main)
