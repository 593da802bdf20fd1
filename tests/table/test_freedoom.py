#!/usr/bin/env python3
"""Real data: a table built from Freedoom's DOOM II file fits it, tintor2
patches exactly its bytes, and restoring gives the original file back."""

import argparse
import filecmp
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (DOOM2_BASE, FREEDOOM2, build, exit_with, expect, ok,  # noqa: E402
                     read_table, require_file, run, scratch_copy, tintor2)


def counts_of(check_output):
    return {name: int(value)
            for name, value in re.findall(r"^([a-z ]+[a-z]): (\d+)$", check_output, re.M)}


def check(table_tool, directory):
    return counts_of(ok(run([table_tool, "check", "doom2.wad"], directory), "check").stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--freedoom", default=FREEDOOM2)
    args = parser.parse_args()
    require_file(args.freedoom, "freedoom")

    with scratch_copy(args.freedoom) as (directory, wad):
        pristine = os.path.join(directory, "pristine.wad")
        shutil.copyfile(args.freedoom, pristine)

        build(args.table_tool, directory)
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
    exit_with(main)
