#!/usr/bin/env python3
"""Input size against time and peak memory for the hostile shapes that once
grew faster than their input: translations based on one another, one wide
translation with many based on it, many one-part translations read without
--name, a giant picture of shared empty columns for `info`, and a page of
many lumps. Each shape is run at growing sizes; a run past the memory cap
(RLIMIT_AS) or the time cap is reported as such, so the old shapes can be
measured on a shared machine.

    bench/bounds-bench.py BUILD_DIR [--cap-mb 4096] [--timeout 60] [--quick] [--only TEXT]
"""
import argparse
import os
import resource
import struct
import subprocess
import sys
import tempfile
import time


def chained(count):
    lines = ['T0 = "1=2"']
    lines += [f'T{n} : T{n - 1} = "1=2"' for n in range(1, count)]
    return ("\n".join(lines) + "\n").encode()


def wide(parts, based):
    lines = ["W = " + ", ".join('"1=2"' for _ in range(parts))]
    lines += [f'B{n} : W = "3=4"' for n in range(based)]
    return ("\n".join(lines) + "\n").encode()


def many(count):
    return ("\n".join(f'N{n} = "1=2"' for n in range(count)) + "\n").encode()


def wad(lumps):
    """An IWAD of (name, bytes) lumps, directory last."""
    body = bytearray()
    directory = bytearray()
    for name, data in lumps:
        directory += struct.pack("<ii8s", 12 + len(body), len(data), name.encode())
        body += data
    return struct.pack("<4sii", b"IWAD", len(lumps), 12 + len(body)) + body + directory


def palette():
    return bytes((i * 3 + c) % 256 for i in range(256) for c in range(3)) * 14


def giant_picture(width, height):
    """One picture whose every column is the one empty column after it."""
    header = struct.pack("<hhhh", width, height, 0, 0)
    column_at = 8 + 4 * width
    return header + struct.pack("<I", column_at) * width + b"\xff"


def small_picture():
    # 2 x 2, each column one post of two pixels.
    header = struct.pack("<hhhh", 2, 2, 0, 0)
    column = bytes([0, 2, 0, 112, 113, 0, 0xFF])
    return header + struct.pack("<II", 16, 16 + len(column)) + column * 2


def sprites_wad(pictures):
    return wad([("PLAYPAL", palette()), ("S_START", b"")] + pictures + [("S_END", b"")])


def many_lumps(count):
    picture = small_picture()
    return sprites_wad([(f"PLAY{n:04X}", picture) for n in range(count)])


def run(command, cap_mb, timeout):
    def limit():
        cap = cap_mb * 1024 * 1024
        resource.setrlimit(resource.RLIMIT_AS, (cap, cap))

    began = time.monotonic()
    try:
        done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, preexec_fn=limit,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        return f"> {timeout} s", "-", "timeout"
    seconds = time.monotonic() - began
    lines = done.stderr.decode(errors="replace").strip().splitlines()
    rss = int(lines[-1]) // 1024 if lines and lines[-1].isdigit() else 0
    status = str(done.returncode)
    if done.returncode != 0 and any("memory" in line or "bad_alloc" in line for line in lines):
        status += " (out of memory)"
    return f"{seconds:.2f}", str(rss), status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--cap-mb", type=int, default=4096)
    parser.add_argument("--timeout", type=int, default=60)
    parser.add_argument("--quick", action="store_true", help="the smaller sizes only")
    parser.add_argument("--only", default="", help="the cases whose name holds this text")
    args = parser.parse_args()
    table = os.path.join(args.build, "src/companion/tintor2-table")
    scale = [1, 2, 4] if args.quick else [1, 2, 4, 8, 16]

    cases = []
    for k in scale:
        cases.append((f"chained bases, {1250 * k} translations", ".txt", chained(1250 * k),
                      lambda f, k=k: ["map", "--map-file", f, "--name", f"T{1250 * k - 1}"]))
    for k in scale:
        cases.append((f"wide base, {6250 * k} parts and {125 * k} based on it", ".txt",
                      wide(6250 * k, 125 * k),
                      lambda f: ["map", "--map-file", f, "--name", "B0"]))
    for k in scale:
        cases.append((f"one-part translations, {12500 * k}, no --name", ".txt",
                      many(12500 * k), lambda f: ["map", "--map-file", f]))
    for k in scale:
        side = min(2048 * k, 32767)
        cases.append((f"info, one {side} x {side} picture of empty columns", ".wad",
                      sprites_wad([("PLAYA1", giant_picture(side, side))]),
                      lambda f: ["info", f]))
    for k in scale:
        cases.append((f"page, {2048 * k} lumps", ".wad", many_lumps(2048 * k),
                      lambda f: ["page", f, "-o", f + ".html"]))

    print("| case | input bytes | seconds | peak RSS (MB) | status |")
    print("|---|---:|---:|---:|---|")
    with tempfile.TemporaryDirectory() as scratch:
        for what, suffix, data, command in cases:
            if args.only not in what:
                continue
            path = os.path.join(scratch, "input" + suffix)
            with open(path, "wb") as out:
                out.write(data)
            seconds, rss, status = run([table] + command(path), args.cap_mb, args.timeout)
            print(f"| {what} | {len(data)} | {seconds} | {rss} | {status} |", flush=True)


if __name__ == "__main__":
    sys.exit(main())
