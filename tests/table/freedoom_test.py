#!/usr/bin/env python3
"""Real data: a table built from Freedoom's DOOM II file fits it, tintor2
patches exactly its bytes, and restoring gives the original file back."""

import argparse
import filecmp
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

FREEDOOM = "/usr/share/games/doom/freedoom2.wad"
DOOM2_BASE = 1484872
SKIP = 77


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, errors="replace", timeout=600)


def counts_of(check_output):
    return {name: int(value)
            for name, value in re.findall(r"^([a-z ]+[a-z]): (\d+)$", check_output, re.M)}


def read_table(path):
    data = open(path, "rb").read()
    assert len(data) % 5 == 0, "table length is not a whole number of records"
    return [struct.unpack_from("<iB", data, at) for at in range(0, len(data), 5)]


class Failed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failed(what)


def check(table_tool, directory):
    result = run([table_tool, "check", "doom2.wad"], directory)
    expect(result.returncode == 0, "check exit status %d:\n%s%s"
           % (result.returncode, result.stdout, result.stderr))
    return counts_of(result.stdout)


def tintor2(tool, argument, directory):
    result = run([tool] + argument.split(), directory)
    expect(result.returncode == 0 and "Done!" in result.stdout,
           "tintor2 %s: status %d:\n%s" % (argument, result.returncode, result.stdout))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--freedoom", default=FREEDOOM)
    args = parser.parse_args()
    if not os.path.isfile(args.freedoom):
        print("skipped: %s is not installed (Debian package freedoom)" % args.freedoom)
        return SKIP

    with tempfile.TemporaryDirectory() as directory:
        wad = os.path.join(directory, "doom2.wad")
        pristine = os.path.join(directory, "pristine.wad")
        shutil.copyfile(args.freedoom, wad)
        shutil.copyfile(args.freedoom, pristine)

        built = run([args.table_tool, "build", "doom2.wad"], directory)
        expect(built.returncode == 0, "build failed:\n" + built.stdout + built.stderr)
        records = read_table(os.path.join(directory, "play.dat"))
        expect(len(records) > 1000, "suspiciously few records: %d" % len(records))

        fresh = check(args.table_tool, directory)
        expect(fresh["records"] == len(records), "check counts %s" % fresh)
        expect(fresh["inside sprite pixels"] == len(records) and fresh["outside"] == 0,
               "records outside sprite pixels: %s" % fresh)
        expect(fresh["equal to original"] == len(records) and fresh["recolored"] == 0,
               "fresh file not equal to the table: %s" % fresh)

        tintor2(args.tool, "120 A", directory)
        before = open(pristine, "rb").read()
        after = open(wad, "rb").read()
        expect(len(after) == len(before), "tintor2 changed the file's length")
        listed = {position + DOOM2_BASE - 1 for position, _ in records}
        changed = {i for i in range(len(before)) if before[i] != after[i]}
        expect(changed <= listed, "bytes changed outside the table: %d" % len(changed - listed))
        expect(all(after[offset] == 120 for offset in listed), "a listed byte is not 120")
        stays = sum(1 for _, stored in records if stored - 1 == 120)
        expect(len(changed) == len({o for o in listed if before[o] != 120}),
               "not every listed byte that differed from 120 changed")

        table_bytes = open(os.path.join(directory, "play.dat"), "rb").read()
        again = run([args.table_tool, "build", "doom2.wad"], directory)
        expect(again.returncode == 2 and again.stderr.startswith("tintor2-table: ")
               and "tintor2 R" in again.stderr,
               "build over an existing table: status %d:\n%s" % (again.returncode, again.stderr))
        expect(open(os.path.join(directory, "play.dat"), "rb").read() == table_bytes,
               "a refused build changed the table")

        patched = check(args.table_tool, directory)
        expect(patched["equal to original"] == stays
               and patched["recolored"] == len(records) - stays,
               "check after 120 A: %s" % patched)

        tintor2(args.tool, "R", directory)
        expect(filecmp.cmp(wad, pristine, shallow=False), "tintor2 R did not restore the file")
        expect(filecmp.cmp(args.freedoom, pristine, shallow=False), "the original file changed")
    print("ok: %d records, %d of them 120 already" % (len(records), stays))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
