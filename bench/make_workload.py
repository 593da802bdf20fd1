#!/usr/bin/env python3
"""Writes a synthetic workload for the pass: a 16 MiB doom2.wad and a play.dat
of N records shaped like sprite columns (runs of 1 to 60 consecutive
positions, a few skipped records)."""
import random
import struct
import sys

DOOM2_BASE = 1484872
WAD_SIZE = 16 * 1024 * 1024


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(1994)
    with open(f"{directory}/doom2.wad", "wb") as wad:
        wad.truncate(WAD_SIZE)
    records = bytearray()
    written = 0
    while written < count:
        start = rng.randrange(DOOM2_BASE + 1, WAD_SIZE - 64)
        for offset in range(rng.randint(1, 60)):
            if written == count:
                break
            if rng.random() < 0.01:
                records += struct.pack("<iB", 0, 0)  # a skipped record
            else:
                records += struct.pack("<iB", start + offset - DOOM2_BASE, rng.randint(1, 255))
            written += 1
    with open(f"{directory}/play.dat", "wb") as table:
        table.write(records)


if __name__ == "__main__":
    main()
