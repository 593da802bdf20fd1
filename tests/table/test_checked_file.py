#!/usr/bin/env python3
"""apply writes the file it checked: a game data file replaced by another or
cut short between the check and the writes (a preloaded shim does it as the
run opens its table, every time) is never written through its name; and
export of a directory that lists one sprite lump many times writes that lump
once."""

import argparse
import os
import random
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import exit_with, expect, lumps, ok, run  # noqa: E402


def demo_directory(args, directory):
    ok(run([args.demo_wad, "-o", "doom2.wad"], directory), "demo WAD")
    ok(run([args.table_tool, "build", "doom2.wad"], directory), "build")
    return os.path.join(directory, "doom2.wad")


def apply_with_shim(args, directory, **change):
    # A sanitized binary wants its run-time first; the shim comes before it.
    asan_options = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""),
                                          "verify_asan_link_order=0"]))
    env = dict(os.environ, LD_PRELOAD=args.shim, ASAN_OPTIONS=asan_options,
               TINTOR2_CHANGED_WAD=os.path.join(directory, "doom2.wad"), **change)
    return run([args.table_tool, "apply", "doom2.wad", "--as", "120 A"], directory, env=env)


def replaced_meanwhile(args):
    with tempfile.TemporaryDirectory() as directory:
        demo_directory(args, directory)
        other = os.path.join(directory, "other.bin")
        noise = random.Random(14).randbytes(200000)
        with open(other, "wb") as out:
            out.write(noise)
        result = apply_with_shim(args, directory, TINTOR2_REPLACE_WITH=other)
        with open(os.path.join(directory, "doom2.wad"), "rb") as now:
            expect(now.read() == noise, "apply wrote into the file that replaced the one it checked"
                   " (status %d):\n%s%s" % (result.returncode, result.stdout, result.stderr))


def truncated_meanwhile(args):
    with tempfile.TemporaryDirectory() as directory:
        wad = demo_directory(args, directory)
        size = os.path.getsize(wad)
        with open(wad, "rb") as before:
            kept = before.read(size // 2)
        result = apply_with_shim(args, directory, TINTOR2_TRUNCATE_TO=str(size // 2))
        with open(wad, "rb") as now:
            after = now.read()
        expect(result.returncode == 2 and "nothing written" in result.stderr,
               "apply on a file cut short meanwhile: status %d:\n%s%s"
               % (result.returncode, result.stdout, result.stderr))
        expect(after == kept, "apply wrote into the file cut short: %d bytes, %d before"
               % (len(after), len(kept)))


def repeated_directory(args):
    """The demo WAD with its first sprite lump listed 20000 times more."""
    with tempfile.TemporaryDirectory() as directory:
        wad = demo_directory(args, directory)
        data = bytearray(open(wad, "rb").read())
        count, at = struct.unpack_from("<ii", data, 4)
        entries = [bytes(data[at + 16 * i:at + 16 * i + 16]) for i in range(count)]
        first = next(i for i, entry in enumerate(entries) if entry[8:16] == b"PLAYA1\0\0")
        entries[first + 1:first + 1] = [entries[first]] * 20000
        del data[at:]
        data += b"".join(entries)
        struct.pack_into("<i", data, 4, len(entries))
        with open(wad, "wb") as out:
            out.write(data)
        ok(run([args.table_tool, "build", "doom2.wad", "--force"], directory), "build")
        result = ok(run([args.table_tool, "export", "doom2.wad", "--as", "120 A", "-o", "out.wad"],
                        directory), "export")
        kind, exported = lumps(os.path.join(directory, "out.wad"))
        names = [name for name, _ in exported]
        expect(len(names) == len(set(names)), "a sprite name is in the PWAD twice")
        expect(os.path.getsize(os.path.join(directory, "out.wad")) < len(data),
               "the PWAD (%d bytes) is larger than its input (%d):\n%s"
               % (os.path.getsize(os.path.join(directory, "out.wad")), len(data), result.stdout))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--demo-wad", required=True)
    parser.add_argument("--shim", required=True)
    args = parser.parse_args()
    replaced_meanwhile(args)
    truncated_meanwhile(args)
    repeated_directory(args)
    print("ok")
    return 0


if __name__ == "__main__":
    exit_with(main)
