#!/usr/bin/env python3
"""Measures what the recolor page can draw at a keystroke: pages made by
`tintor2-table page` from small WADs of large pictures (every column shares
one post, so a file of a few KB draws millions of pixels), opened in
headless Chromium, each timed over several keys that each redraw every
frame. For each shape: the pixels the page draws per key (the after sheet
and the four players' view), the page's own time in its key handler, the
time to the next painted frame, and whether the page opened at all. The
page's limits (page/page_limits.h) come from this table.

Shapes past the limits are refused by the companion, and listed as such; to
time them, give a companion built before the limits.

Usage: /usr/bin/python3 bench/page-limits-bench.py TINTOR2_TABLE [ROUNDS [WHAT]]
  (a companion built with the page; 7 rounds; WHAT: only the shapes whose
  description holds it)"""

import os
import statistics
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "page"))
import browser  # noqa: E402

# (what, [(lump name, width, height)])
SHAPES = [("one %dx%d in frame A" % (side, side), [("PLAYA1", side, side)])
          for side in (256, 512, 1024, 1448, 2048, 2896, 4096, 8192)]
SHAPES += [("%d of %dx%d, frames B on" % (count, side, side),
            [("PLAY%s1" % chr(ord("B") + i), side, side) for i in range(count)])
           for count, side in ((4, 1024), (16, 1024), (4, 2048), (8, 2048), (16, 2048),
                               (16, 4096))]
SHAPES += [("8 of %dx%d in frame A" % (side, side),
            [("PLAYA%d" % (i + 1), side, side) for i in range(8)]) for side in (512, 1024, 2048)]
# The players' view kept to one pixel: the sheet's own cost, key by key.
SHAPES += [("%d of 1024x1024 after a 1x1 frame A" % count,
            [("PLAYA1", 1, 1)] + [("PLAY%s1" % chr(ord("B") + i), 1024, 1024) for i in range(count)])
           for count in (1, 2, 3, 4, 6, 8)]
# At the limit of what a key redraws.
SHAPES.append(("at the limit, 1024x1024 the largest", [("PLAYA1", 1, 1), ("PLAYB1", 1024, 1024),
                                                       ("PLAYC1", 1024, 1023), ("PLAYD1", 1019, 1)]))
# Many lumps: 26 frames of 8 rotations.
SHAPES += [("208 of %dx%d" % (side, side),
            [("PLAY%s%d" % (chr(ord("A") + i // 8), i % 8 + 1), side, side) for i in range(208)])
           for side in (64, 90, 128, 256)]


def picture(width, height):
    """A picture of `width` x `height` whose columns all share one post."""
    length = min(height, 128)
    column = bytes([0, length, 0]) + bytes([112]) * length + bytes([0, 255])
    start = 8 + 4 * width
    return (struct.pack("<hhhh", width, height, 0, 0) + struct.pack("<I", start) * width
            + column)


def wad(lumps):
    entries = [("PLAYPAL", bytes(range(256)) * 3), ("S_START", b"")]
    entries += [(name, picture(width, height)) for name, width, height in lumps]
    entries.append(("S_END", b""))
    data, directory = b"", b""
    for name, body in entries:
        directory += struct.pack("<II8s", 12 + len(data), len(body), name.encode())
        data += body
    return b"IWAD" + struct.pack("<II", len(entries), 12 + len(data)) + data + directory


def drawn_pixels(lumps):
    """The pixels one key redraws: each lump's after cell, and the four
    players' view of frame A's row."""
    first = min(name[4] for name, _, _ in lumps)
    return sum(w * h * (5 if name[4] == first else 1) for name, w, h in lumps)


TIME_ONE_KEY = """
const done = arguments[arguments.length - 1];
const box = document.getElementById('map');
box.value = arguments[0];
const began = performance.now();
box.dispatchEvent(new Event('input'));
requestAnimationFrame(() => requestAnimationFrame(() =>
  done([window.tintor2.lastRenderMs, performance.now() - began, window.tintor2.lastRenderDrew])));
"""


def measure(driver, page, rounds):
    driver.get("file://" + page)
    browser.wait_for(driver, "window.tintor2 && window.tintor2.ready", timeout=600)
    state = driver.execute_script("return document.body.dataset.state")
    if state != "ready":
        return state + ": " + driver.execute_script(
            "return document.getElementById('error').textContent"), None, None
    script, frame = [], []
    for i in range(rounds):
        own, painted, drew = driver.execute_async_script(TIME_ONE_KEY, ("gray", "red")[i % 2])
        if drew:
            script.append(own)
            frame.append(painted)
    return "ready", statistics.median(script), statistics.median(frame)


def main():
    companion = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    why = browser.missing()
    if why:
        sys.exit("page-limits-bench needs " + why)
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    print("| shape | largest picture | pixels per key | key handler ms | to painted frame ms |"
          " page |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as directory, browser.chromium() as driver:
        driver.set_script_timeout(600)
        for what, lumps in SHAPES:
            if only not in what:
                continue
            path = os.path.join(directory, "big.wad")
            with open(path, "wb") as out:
                out.write(wad(lumps))
            page = os.path.join(directory, "page.html")
            made = subprocess.run([companion, "page", path, "-o", page], cwd=directory,
                                  capture_output=True, text=True)
            largest = max(w * h for _, w, h in lumps)
            if made.returncode != 0:
                print("| %s | %d | %d | | | refused: %s |" % (
                    what, largest, drawn_pixels(lumps), made.stderr.strip()[:60]))
                continue
            try:
                state, script, frame = measure(driver, page, rounds)
            except Exception as error:  # noqa: BLE001 - a crashed tab is a result
                state, script, frame = "failed: " + type(error).__name__, None, None
            print("| %s | %d | %d | %s | %s | %s |" % (
                what, largest, drawn_pixels(lumps),
                "%.1f" % script if script is not None else "",
                "%.1f" % frame if frame is not None else "", state), flush=True)
            os.remove(page)


if __name__ == "__main__":
    main()
