#!/usr/bin/env python3
"""Measures the recolor page on a copy of Freedoom's DOOM II file with its
table: the page's size, the time from opening it to the first full drawing
(every frame before and after, and the four-player view) in headless
Chromium, and the time the page takes to re-render every frame after one
keystroke in the map box, each over several rounds (best and median).
Goals: under 400 KB, under 300 ms, under 10 ms.

Usage: bench/page-bench.py [TINTOR2_TABLE] [ROUNDS]
  (defaults: build-bench/src/companion/tintor2-table, 15 rounds)"""

import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "page"))
import browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

FREEDOOM2 = "/usr/share/games/doom/freedoom2.wad"


def line(what, values, unit, goal):
    print("%-34s best %8.2f %s  median %8.2f %s  (goal under %s %s)"
          % (what, min(values), unit, statistics.median(values), unit, goal, unit))


def main():
    companion = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(
        ROOT, "build-bench", "src", "companion", "tintor2-table")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    why = browser.missing()
    if why or not os.path.isfile(FREEDOOM2):
        sys.exit("page-bench needs %s" % (why or FREEDOOM2))
    with tempfile.TemporaryDirectory() as directory:
        wad = os.path.join(directory, "doom2.wad")
        with open(FREEDOOM2, "rb") as source, open(wad, "wb") as copy:
            copy.write(source.read())
        for command in (["build", "doom2.wad"], ["page", "doom2.wad", "-o", "page.html"]):
            subprocess.run([companion] + command, cwd=directory, check=True,
                           stdout=subprocess.DEVNULL)
        page = os.path.join(directory, "page.html")
        print("page size on Freedoom's DOOM II file, with its table: %d bytes (%.0f KB; "
              "goal under 400 KB)" % (os.path.getsize(page), os.path.getsize(page) / 1024))
        opened, typed = [], []
        with browser.chromium() as driver:
            for _ in range(rounds):
                browser.open_page(driver, page)
                opened.append(driver.execute_script("return window.tintor2.firstDrawMs"))
                box = driver.find_element(By.ID, "map")
                # Keys that each leave a map the core takes, so every one
                # redraws every frame.
                for key in [Keys.BACKSPACE] * 3 + list("gray") + [Keys.BACKSPACE] * 4 + list("red"):
                    count = driver.execute_script("return window.tintor2.renders")
                    box.send_keys(key)
                    browser.wait_for(driver, "window.tintor2.renders > %d" % count)
                    if driver.execute_script("return window.tintor2.lastRenderDrew"):
                        typed.append(driver.execute_script("return window.tintor2.lastRenderMs"))
        line("open to first full drawing", opened, "ms", 300)
        line("re-render of every frame per key", typed, "ms", 10)


if __name__ == "__main__":
    main()
