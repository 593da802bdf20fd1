#!/usr/bin/env python3
"""Real Heretic-format data: Blasphemer's blasphem.wad (../shared/data/ from
the project's root; skipped where it is absent) through every command on the
Heretic profile: taken for Heretic by its own lumps, the PWAD of export --map
red checked pixel by pixel against the engine's player-3 table, --as sparing
the kept band, and the file byte for byte as it was."""

import argparse
import os
import shutil
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Skipped, exit_with, expect, lumps, ok, run  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BLASPHEM = os.path.join(ROOT, "..", "shared", "data", "blasphem.wad")
# The player, its burning death; not the chicken, which is every chicken's.
PLAYER_PREFIXES = ("PLAY", "FDTH")
SUIT = range(225, 241)
KEPT_BAND = range(220, 241)


def require_blasphemer():
    if not os.path.isfile(BLASPHEM):
        raise Skipped("%s is not there (a clone without ../shared/data/)" % BLASPHEM)


def pixels(picture):
    """The picture's pixels as {(x, y): index}."""
    width = struct.unpack_from("<H", picture, 0)[0]
    found = {}
    for x in range(width):
        at = struct.unpack_from("<I", picture, 8 + 4 * x)[0]
        top = -1
        while picture[at] != 0xFF:
            delta, length = picture[at], picture[at + 1]
            top = delta if delta > top else top + delta  # tall patches add up
            for y in range(length):
                found[(x, top + y)] = picture[at + 3 + y]
            at += length + 4
    return found


def player_sprites(path):
    inside, sprites = False, {}
    for name, data in lumps(path)[1]:
        if name in ("S_START", "SS_START"):
            inside = True
        elif name in ("S_END", "SS_END"):
            inside = False
        elif inside and name.startswith(PLAYER_PREFIXES) and name != "PLAYPAL":
            sprites[name] = data
    return sprites


def check_moved(before, after, move, what):
    """Every pixel of `after` is move(pixel of before); returns the pixels moved."""
    expect(sorted(after) == sorted(before), "%s: not the player's lumps: %s"
           % (what, sorted(set(after) ^ set(before))))
    moved = 0
    for name, picture in before.items():
        old, new = pixels(picture), pixels(after[name])
        expect(old.keys() == new.keys(), "%s: %s's shape changed" % (what, name))
        for spot, index in old.items():
            expect(new[spot] == move(index), "%s: %s at %s: %d became %d"
                   % (what, name, spot, index, new[spot]))
            moved += new[spot] != index
    return moved


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    args = parser.parse_args()
    require_blasphemer()
    tool = args.table_tool
    pristine = open(BLASPHEM, "rb").read()
    before = player_sprites(BLASPHEM)
    expect(not any(name.startswith("CHKN") for name in before), "chicken taken")

    with tempfile.TemporaryDirectory() as directory:
        wad = os.path.join(directory, "blasphem.wad")
        shutil.copyfile(BLASPHEM, wad)

        info = ok(run([tool, "info", "blasphem.wad"], directory), "info").stdout
        expect(info.startswith("Game: Heretic, by its content: it holds IMPXA1, MUS_E1M1")
               and "tintor2 itself does not take this file" in info, "info:\n" + info)
        expect("PLAY (53 lumps): 37329 pixels; suit range 225-240: 6071 (16.3 %)" in info
               and "FDTH (18 lumps): 10867 pixels; suit range 225-240: 42" in info,
               "info's shares:\n" + info)

        exported = ok(run([tool, "export", "blasphem.wad", "--map", "red", "-o", "red.wad"],
                          directory), "export --map red").stdout
        expect("-iwad blasphem.wad -merge red.wad" in exported
               and "dsda-heretic (a Boom-family port): -iwad blasphem.wad -heretic -file red.wad"
               in exported and "225-240" in exported, "export's lines:\n" + exported)
        red = player_sprites(os.path.join(directory, "red.wad"))
        moved = check_moved(before, red, lambda i: 145 + i - 225 if i in SUIT else i,
                            "--map red")
        expect(moved == 6071 + 42, "--map red moved %d pixels" % moved)

        # apply writes what export wrote; the table is built from the sprites.
        applied = os.path.join(directory, "applied")
        os.mkdir(applied)
        shutil.copyfile(BLASPHEM, os.path.join(applied, "blasphem.wad"))
        ok(run([tool, "apply", "blasphem.wad", "--map", "red"], applied), "apply --map red")
        expect(player_sprites(os.path.join(applied, "blasphem.wad")) == red,
               "apply and export differ")
        check = ok(run([tool, "check", "blasphem.wad"], applied), "check").stdout
        expect("Base offset 0" in check and "recolored: 6113" in check, "check:\n" + check)

        # --as with partial coverage recolors all but the kept band, as tintor2 would on DOOM.
        kept = os.path.join(directory, "kept")
        os.mkdir(kept)
        shutil.copyfile(BLASPHEM, os.path.join(kept, "blasphem.wad"))
        built = ok(run([tool, "build", "blasphem.wad"], kept), "build").stdout
        expect("Base offset 0" in built, "build:\n" + built)
        as_run = ok(run([tool, "export", "blasphem.wad", "--as", "120", "-o", "as.wad"], kept),
                    "export --as").stdout
        expect("tintor2 itself does not take this Heretic file" in as_run,
               "export --as:\n" + as_run)
        check_moved(before, player_sprites(os.path.join(kept, "as.wad")),
                    lambda i: i if i in KEPT_BAND else 120, "--as 120")

        # A PWAD says nothing of its game: --game, or --palette's file, tells it.
        ok(run([tool, "export", "red.wad", "--map", "blue", "-o", "blue.wad", "--palette",
                "blasphem.wad"], directory), "export of the PWAD with --palette")
        check_moved(red, player_sprites(os.path.join(directory, "blue.wad")), lambda i: i,
                    "--map blue on 145-160")
        told = ok(run([tool, "info", "red.wad", "--game", "heretic"], directory),
                  "info --game").stdout
        expect(told.startswith("Game: Heretic, by --game") and "FDTH (18 lumps)" in told,
               "info --game heretic:\n" + told)
        unknown = run([tool, "info", "red.wad", "--game", "hexen"], directory)
        expect(unknown.returncode == 2 and "--game hexen is no game this tool knows (DOOM, "
               "Heretic)" in unknown.stderr, "--game hexen: %s" % unknown.stderr)
        untold = ok(run([tool, "info", "red.wad"], directory), "info of the PWAD").stdout
        expect("taken for DOOM" in untold, "info of the PWAD:\n" + untold)

        for command in (["preview", "blasphem.wad", "--map", "blue", "-o", "p.png"],
                        ["preview", "blasphem.wad", "--map", "red", "--players", "-o", "q.png"],
                        ["palette", "blasphem.wad", "-o", "c.png"],
                        ["map", "yellow", "blasphem.wad"]):
            ok(run([tool] + command, directory), " ".join(command))
            expect(command[0] == "map" or os.path.getsize(os.path.join(directory, command[-1]))
                   > 0, "%s wrote nothing" % command[0])
        players = run([tool, "preview", "blasphem.wad", "--map", "green", "--players",
                       "-o", "q.png"], directory).stdout
        expect("players 1 to 4" in players, "preview --players:\n" + players)

        # Both games' lumps in one file: refused, both named.
        data = bytearray(pristine)
        count, at = struct.unpack_from("<ii", data, 4)
        first = struct.unpack_from("<8s", data, at + 8)[0]
        data[at + 8:at + 16] = b"STBAR\0\0\0"
        open(os.path.join(directory, "both.wad"), "wb").write(data)
        both = run([tool, "info", "both.wad"], directory)
        expect(both.returncode == 2 and "DOOM's own lumps (STBAR)" in both.stderr
               and "Heretic's own lumps" in both.stderr,
               "a file of both games: status %d: %s%s (first lump %r)"
               % (both.returncode, both.stdout, both.stderr, first))
        expect(open(wad, "rb").read() == pristine, "a command changed the copy")
    expect(open(BLASPHEM, "rb").read() == pristine, "blasphem.wad changed")
    print("ok: --map red moved %d pixels of %d lumps" % (moved, len(red)))
    return 0


if __name__ == "__main__":
    exit_with(main)
