#!/usr/bin/env python3
"""The recolor page of files named outside ASCII and outside any ANSI code
page: every name it carries (the file, the table, the palette's file, the
PWAD it saves) is the name as typed, in UTF-8; and, given a Linux
tintor2-table built from the same sources, the Windows page (run here under
wine) is the Linux page byte for byte, as is the page for everyone
(`page -o`, no file inside)."""

import argparse
import base64
import os
import re
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import exit_with, expect, ok, run  # noqa: E402

WAD = "\u00f1\u20ac\U0001F600.wad"  # ñ€😀.wad
TABLE = "\u03c4\u20ac.dat"
PAGE = "p\u20ac.html"


def page_data(html):
    found = re.search(rb'<script type="application/octet-stream" id="tintor2-data">([^<]*)</script>',
                      html)
    expect(found is not None, "the page holds no data script")
    return zlib.decompress(base64.b64decode(found.group(1)))


def make_page(table_tool, directory):
    """The page of WAD with TABLE and WAD's own palette, from `directory`."""
    ok(run([table_tool, "page", WAD, TABLE, "--base", "0", "--palette", WAD, "-o", PAGE],
           directory, timeout=120), "page")
    with open(os.path.join(directory, PAGE), "rb") as page:
        return page.read()


def make_opening_page(table_tool, directory):
    """The page for everyone, which opens a file from the disk."""
    ok(run([table_tool, "page", "-o", "tintor2.html"], directory, timeout=120), "page -o")
    with open(os.path.join(directory, "tintor2.html"), "rb") as page:
        return page.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--demo-wad", required=True)
    parser.add_argument("--linux-table-tool", default="")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as here, tempfile.TemporaryDirectory() as there:
        for directory in (here, there):
            ok(run([args.demo_wad, "-o", "demo.wad"], directory, timeout=120), "demo wad")
            os.rename(os.path.join(directory, "demo.wad"), os.path.join(directory, WAD))
            ok(run([args.table_tool, "build", WAD, "-o", TABLE, "--base", "0"], directory,
                   timeout=120), "build")
        html = make_page(args.table_tool, here)
        data = page_data(html)
        for name in (WAD, TABLE, WAD[:-4] + "-recolored.wad"):
            expect(name.encode() in data, "the page does not carry %r as typed" % name)
        expect(b"\xc3\x83" not in data, "the page carries a name encoded twice")
        if not args.linux_table_tool:
            print("ok: the names as typed (no Linux page to compare with)")
            return 0
        linux = make_page(args.linux_table_tool, there)
        expect(linux == html, "the page differs from the Linux page (%d and %d bytes)"
               % (len(html), len(linux)))
        opening = make_opening_page(args.table_tool, here)
        expect(b'id="tintor2-data"' not in opening, "the page for everyone carries a file")
        linux = make_opening_page(args.linux_table_tool, there)
        expect(linux == opening, "the page for everyone differs from the Linux one (%d and %d bytes)"
               % (len(opening), len(linux)))
    print("ok: the names as typed, and the page is the Linux page byte for byte")
    return 0


if __name__ == "__main__":
    exit_with(main)
