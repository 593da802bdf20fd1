#!/usr/bin/env python3
"""Real Heretic engines: the PWAD that export --map red writes from
Blasphemer's blasphem.wad loads and plays DEMO1 in the engine named, headless
under xvfb-run, loaded exactly as export's own line for that engine says
(-merge for chocolate-heretic and crispy-heretic; -file, and -heretic for an
IWAD not named heretic.wad, for dsda-heretic), with the IWAD byte for byte as
it was."""

import argparse
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Skipped, exit_with, expect, ok, require_file, run  # noqa: E402
from test_engine import advice_for, play_command  # noqa: E402
from test_heretic import BLASPHEM, require_blasphemer  # noqa: E402

ENGINES = {
    # As in test_engine: a display number each, the vanilla-style engines'
    # timedemo ends with an error exit after its "timed" line, and
    # dsda-heretic plays a demo only from a file.
    "chocolate-heretic": {"binary": "/usr/games/chocolate-heretic", "package": "chocolate-doom",
                          "display": 170, "demo": "demo1", "loaded": r"merging %s",
                          "played": r"^timed \d+ gametics"},
    "crispy-heretic": {"binary": "/usr/games/crispy-heretic", "package": "crispy-doom",
                       "display": 190, "demo": "demo1", "loaded": r"merging %s",
                       "played": r"^timed \d+ gametics"},
    "dsda-heretic": {"binary": "/usr/games/dsda-heretic", "package": "dsda-doom",
                     "display": 210, "demo": "demo1.lmp", "loaded": r"adding %s",
                     "played": r"^Timed \d+ gametics"},
}


def advised_options(export_output, engine, pwad):
    """What export's line for `engine` puts after -iwad blasphem.wad."""
    line = advice_for(export_output, engine)
    found = re.search(r" -iwad blasphem\.wad ((?:-\w+ )+)%s$" % re.escape(pwad), line)
    expect(found, "export's line for %s names no way to load it: %r" % (engine, line))
    return found.group(1).split()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--engine", required=True, choices=sorted(ENGINES))
    args = parser.parse_args()
    require_blasphemer()
    setup = ENGINES[args.engine]
    require_file(setup["binary"], setup["package"])
    if shutil.which("xvfb-run") is None:
        raise Skipped("xvfb-run is not installed (Debian package xvfb)")
    pristine = open(BLASPHEM, "rb").read()
    pwad = "recolored.wad"
    with tempfile.TemporaryDirectory() as directory:
        iwad = os.path.join(directory, "blasphem.wad")
        shutil.copyfile(BLASPHEM, iwad)
        exported = ok(run([args.table_tool, "export", "blasphem.wad", "--map", "red", "-o", pwad],
                          directory), "export --map red")
        options = advised_options(exported.stdout, args.engine, pwad)
        played = play_command(setup, directory, "blasphem.wad", options[:-1], options[-1], pwad)
        expect(open(iwad, "rb").read() == pristine, "%s changed the IWAD" % args.engine)
    expect(open(BLASPHEM, "rb").read() == pristine, "blasphem.wad changed")
    print("ok: %s %s: %s" % (args.engine, " ".join(options), played))
    return 0


if __name__ == "__main__":
    exit_with(main)
