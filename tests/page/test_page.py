#!/usr/bin/env python3
"""The recolor page in headless Chromium. Maps typed key by key, presets and
palette picks give, lump for lump, the bytes that export writes for the same
map, and the save button's PWAD is export's file byte for byte; the after
canvases are those lumps drawn in the file's palette; a malformed map shows
the companion's own message and keeps the last good image; the command line
shown runs to the same PWAD; the page reaches nothing outside its file."""

import argparse
import base64
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "table"))
sys.path.insert(0, HERE)
import browser  # noqa: E402
from harness import (FREEDOOM2, Skipped, expect, exit_with, lump, lumps, ok,  # noqa: E402
                     run)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402


def draw_picture(data, palette):
    """A DOOM picture as the page draws it: RGBA rows, transparent between posts."""
    width, height = struct.unpack_from("<hh", data, 0)
    rgba = bytearray(width * height * 4)
    for x in range(width):
        at = struct.unpack_from("<I", data, 8 + 4 * x)[0]
        while data[at] != 255:
            top, length = data[at], data[at + 1]
            for y in range(length):
                index = data[at + 3 + y]
                pixel = ((top + y) * width + x) * 4
                rgba[pixel:pixel + 4] = bytes(palette[3 * index:3 * index + 3]) + b"\xff"
            at += length + 4
    return bytes(rgba)


class Page:
    def __init__(self, driver, table_tool, directory):
        self.driver = driver
        self.table_tool = table_tool
        self.directory = directory
        self.wad = os.path.join(directory, "doom2.wad")
        self.palette = lump(self.wad, "PLAYPAL")[:768]
        self.box = driver.find_element(By.ID, "map")

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def renders(self):
        return self.script("return window.tintor2.renders")

    def type_map(self, text):
        """Empties the box, then types `text` one key at a time, each key
        waited for until the page has rendered it."""
        count = self.renders()
        self.box.send_keys(Keys.CONTROL, "a")
        self.box.send_keys(Keys.DELETE)
        if self.box.get_attribute("value") != "" or count == 0:
            count += 1
        browser.wait_for(self.driver, "window.tintor2.renders >= %d" % count)
        for key in text:
            count = self.renders()
            self.box.send_keys(key)
            browser.wait_for(self.driver, "window.tintor2.renders > %d" % count)
        expect(self.box.get_attribute("value") == text, "the map box holds %r"
               % self.box.get_attribute("value"))

    def error(self):
        return self.driver.find_element(By.ID, "error").text

    def lumps_after(self):
        encoded = self.script("""
            const result = {};
            for (const [name, bytes] of Object.entries(window.tintor2.lumpsAfter()))
              result[name] = btoa(String.fromCharCode(...bytes));
            return result;""")
        return {name: base64.b64decode(data) for name, data in encoded.items()}

    def pwad(self):
        return base64.b64decode(self.script("""
            const bytes = window.tintor2.pwadBytes();
            let text = '';
            for (let i = 0; i < bytes.length; i += 8192)
              text += String.fromCharCode(...bytes.subarray(i, i + 8192));
            return btoa(text);"""))

    def canvases(self, side):
        """(lump name, RGBA) of every canvas of one side."""
        return [(name, base64.b64decode(data)) for name, data in self.script("""
            return [...document.querySelectorAll('canvas[data-side="' + arguments[0] + '"]')]
              .map((canvas) => {
                const data = canvas.getContext('2d')
                  .getImageData(0, 0, canvas.width, canvas.height).data;
                let text = '';
                for (let i = 0; i < data.length; i += 8192)
                  text += String.fromCharCode(...data.subarray(i, i + 8192));
                return [canvas.dataset.lump, btoa(text)];
              });""", side)]

    def export(self, map_text):
        """export's PWAD for the same map, and its status and standard error."""
        output = os.path.join(self.directory, "export.wad")
        if os.path.exists(output):
            os.remove(output)
        result = run([self.table_tool, "export", "doom2.wad", "--map", map_text, "-o", output],
                     self.directory)
        data = open(output, "rb").read() if result.returncode == 0 else None
        return result, data

    def exported(self, map_text):
        """The path of export's PWAD for `map_text`, which must be taken."""
        result, _ = self.export(map_text)
        expect(result.returncode == 0, "export --map %r: %s" % (map_text, result.stderr))
        return os.path.join(self.directory, "export.wad")

    def expect_as_export(self, map_text):
        result, exported = self.export(map_text)
        expect(result.returncode == 0, "export --map %r: %s" % (map_text, result.stderr))
        expect(self.error() == "", "the page shows an error for %r: %s" % (map_text, self.error()))
        expect(self.pwad() == exported, "the page's PWAD for %r is not export's" % map_text)
        after = self.lumps_after()
        exported_lumps = [(name, data) for name, data in lumps(os.path.join(
            self.directory, "export.wad"))[1] if data]
        expect(sorted(after) == sorted(name for name, _ in exported_lumps),
               "the page's lumps are not export's")
        for name, data in exported_lumps:
            expect(after[name] == data, "lump %s for %r differs from export's" % (name, map_text))
        for name, rgba in self.canvases("after"):
            expect(rgba == draw_picture(after[name], self.palette),
                   "the after canvas of %s is not the lump drawn in the palette" % name)
        return after

    def drag(self, first, last):
        cells = self.driver.find_elements(By.CSS_SELECTOR, "#palette div")
        ActionChains(self.driver).click_and_hold(cells[first]).move_to_element(
            cells[last]).release().perform()

    def click_cell(self, index):
        self.driver.find_elements(By.CSS_SELECTOR, "#palette div")[index].click()


def check_typing_and_errors(page):
    for map_text in ("red", "112:127=176:191", "112:127=[255,0,0]:[64,0,0], 4=5",
                     '"112:127=%[0,0,0]:[2,2,2]", "128:143=#[255,0,0]"'):
        page.type_map(map_text)
        page.expect_as_export(map_text)
    bad = "112:127=176:191, 4=[1,2"
    page.type_map(bad)
    # What stays is what the last map that parsed, typed on the way, made.
    last_good = next(bad[:end] for end in range(len(bad), 0, -1)
                     if page.export(bad[:end])[0].returncode == 0)
    good = {name: data for name, data in lumps(page.exported(last_good))[1] if data}
    result, _ = page.export(bad)
    expect(result.returncode == 2, "export took the malformed map %r" % bad)
    message = result.stderr.strip()
    expect(message.startswith("tintor2-table: "), "export's message: %r" % message)
    expect(page.error() == message[len("tintor2-table: "):],
           "the page says %r where the companion says %r" % (page.error(), message))
    expect(page.lumps_after() == good, "a malformed map changed the lumps")
    for name, rgba in page.canvases("after"):
        expect(rgba == draw_picture(good[name], page.palette),
               "a malformed map changed the drawing of %s" % name)
    expect(page.driver.find_element(By.ID, "command").text.count("4=[1,2") == 0,
           "the command line shows the malformed map")
    # A NUL reaches the core, which refuses it as it refuses it in --map-file,
    # rather than cutting the map at it.
    count = page.renders()
    page.script("""const box = document.getElementById('map');
                   box.value = '1=2\\u0000 3=4';
                   box.dispatchEvent(new Event('input'));""")
    browser.wait_for(page.driver, "window.tintor2.renders > %d" % count)
    expect(page.error() == '--map part 1 "1=2\\0 3=4" has "\\0 3=4" left over',
           "the page says %r of a map holding a NUL" % page.error())


def check_presets_and_players(page):
    page.driver.find_element(By.CSS_SELECTOR, 'button[data-preset="brown"]').click()
    expect(page.box.get_attribute("value") == "brown", "the brown preset wrote no map")
    page.expect_as_export("brown")
    # Players 2 to 4 see the game's translation on top: with the suit as it
    # is, player 4 sees what the red map makes.
    page.type_map("red")
    red = {name: rgba for name, rgba in page.canvases("after")}
    page.type_map("green")
    fourth = page.canvases("player4")
    expect(fourth, "the four-player view has no player 4")
    for name, rgba in fourth:
        expect(rgba == red[name], "player 4's view of %s is not the red suit" % name)


def check_palette_picks(page):
    page.type_map("")
    page.drag(112, 127)
    page.drag(176, 191)
    expect(page.box.get_attribute("value") == "112:127=176:191",
           "a drag onto a drag wrote %r" % page.box.get_attribute("value"))
    page.expect_as_export("112:127=176:191")
    page.drag(96, 100)
    page.click_cell(4)
    expect(page.box.get_attribute("value") == "112:127=176:191, 96:100=4",
           "a drag onto a click wrote %r" % page.box.get_attribute("value"))
    page.driver.find_element(By.CSS_SELECTOR, 'input[value="gradient"]').click()
    page.drag(127, 112)
    page.click_cell(176)
    page.click_cell(32)
    written = page.box.get_attribute("value")
    colour = lambda i: "[%d,%d,%d]" % tuple(page.palette[3 * i:3 * i + 3])  # noqa: E731
    expect(written == "112:127=176:191, 96:100=4, 127:112=%s:%s" % (colour(176), colour(32)),
           "a gradient pick wrote %r" % written)
    page.expect_as_export(written)


def check_command_line(page):
    command = page.driver.find_element(By.ID, "command").text
    map_text = page.box.get_attribute("value")
    expect(command.startswith("tintor2-table export doom2.wad --map "),
           "the command line reads %r" % command)
    # The line as a POSIX shell runs it, with this build's companion.
    shell = subprocess.run(["sh", "-c", command], cwd=page.directory, capture_output=True,
                           text=True, env=dict(os.environ, PATH=os.path.dirname(
                               os.path.abspath(page.table_tool)) + os.pathsep
                               + os.environ["PATH"]))
    expect(shell.returncode == 0, "the command line failed: %s" % shell.stderr)
    output = re.search(r" -o (\S+)$", command).group(1)
    expect(open(os.path.join(page.directory, output), "rb").read() == page.pwad(),
           "the command line for %r writes another PWAD than the page's" % map_text)


def check_save_button(page, downloads):
    """The save button's file is the page's PWAD, under the name the export
    line gives."""
    name = page.script("return document.getElementById('save').textContent").split(" ", 1)[1]
    saved = os.path.join(downloads, name)
    if os.path.exists(saved):
        os.remove(saved)
    page.driver.find_element(By.ID, "save").click()
    WebDriverWait(page.driver, 60).until(lambda d: os.path.exists(saved) and not any(
        entry.endswith(".crdownload") for entry in os.listdir(downloads)))
    expect(open(saved, "rb").read() == page.pwad(), "the saved PWAD is not the page's")
    expect(page.driver.find_element(By.ID, "command").text.endswith(" -o " + name),
           "the export line names another file than the save button")


def check_self_contained(page_path, driver):
    html = open(page_path, encoding="utf-8").read()
    expect(not re.search(r"\b(https?|ftp|wss?):", html), "the page names a URL outside itself")
    resources = driver.execute_script(
        "return performance.getEntriesByType('resource').map((e) => e.name)")
    expect(all(name.startswith(("data:", "blob:")) for name in resources),
           "the page loaded %s" % resources)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--demo-wad", required=True)
    parser.add_argument("--demo-only", action="store_true",
                        help="the demo's IWAD only (a cross build's programs run slowly)")
    args = parser.parse_args()
    why = browser.missing()
    if why:
        raise Skipped(why)
    sources = [None] + ([FREEDOOM2] if os.path.isfile(FREEDOOM2) and not args.demo_only else [])
    downloads = tempfile.mkdtemp(prefix="tintor2-downloads-")
    with browser.chromium(downloads) as driver:
        for source in sources:
            with tempfile.TemporaryDirectory() as directory:
                wad = os.path.join(directory, "doom2.wad")
                if source is None:
                    ok(run([args.demo_wad, "-o", wad], directory), "the demo's IWAD")
                else:
                    with open(source, "rb") as original, open(wad, "wb") as copy:
                        copy.write(original.read())
                ok(run([args.table_tool, "build", "doom2.wad"], directory), "build")
                page_path = os.path.join(directory, "page.html")
                ok(run([args.table_tool, "page", "doom2.wad", "-o", page_path], directory), "page")
                browser.open_page(driver, page_path)
                page = Page(driver, args.table_tool, directory)
                check_self_contained(page_path, driver)
                check_typing_and_errors(page)
                check_presets_and_players(page)
                check_palette_picks(page)
                check_command_line(page)
                check_save_button(page, downloads)
    shutil.rmtree(downloads, ignore_errors=True)
    return 0


if __name__ == "__main__":
    exit_with(main)
