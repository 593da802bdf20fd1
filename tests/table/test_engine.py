#!/usr/bin/env python3
"""Real engines: a PWAD that export --map MAP (red unless told) writes from
Freedoom's DOOM II file holds exactly the player sprite lumps that apply --map
MAP would leave,
and loads and plays a demo in the engine named, headless under xvfb-run,
loaded the way export's own advice says for that engine (-merge for the
vanilla-style chocolate-doom and crispy-doom, -file for the Boom-family
dsda-doom and woof), with the IWAD byte for byte as it was."""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (FREEDOOM2, Failed, build, exit_with, expect, lump, lumps,  # noqa: E402
                     ok, require_file, run, scratch_copy, Skipped)

ENGINES = {
    # Each engine's X server number is looked for from its own start, so the
    # tests can run at once without choosing the same free display. The
    # timedemo's end is an error exit in the vanilla-style engines: their
    # "timed" line tells that the demo ran to its end. "demo" is what
    # -timedemo gets: dsda-doom plays a demo only from a file.
    "chocolate-doom": {"binary": "/usr/games/chocolate-doom", "package": "chocolate-doom",
                       "load": "-merge", "display": 90, "demo": "demo1",
                       "loaded": r"merging %s", "played": r"^timed \d+ gametics"},
    "crispy-doom": {"binary": "/usr/games/crispy-doom", "package": "crispy-doom",
                    "load": "-merge", "display": 110, "demo": "demo1",
                    "loaded": r"merging %s", "played": r"^timed \d+ gametics"},
    "dsda-doom": {"binary": "/usr/games/dsda-doom", "package": "dsda-doom",
                  "load": "-file", "display": 130, "demo": "demo1.lmp",
                  "loaded": r"adding %s", "played": r"^Timed \d+ gametics"},
    "woof": {"binary": "/usr/games/woof", "package": "woof-doom",
             "load": "-file", "display": 150, "demo": "demo1",
             "loaded": r"adding %s", "played": r"^Timed \d+ gametics"},
}
ENGINE_TIMEOUT = 300
# The standing, walking, shooting and dying player, and the crouching one
# (no engine packaged here draws it, so only the PWAD's bytes show it).
PLAYER_SPRITE_PREFIXES = ("PLAY", "PLYC")


def player_sprites(entries):
    inside, sprites = False, []
    for name, data in entries:
        if name in ("S_START", "SS_START"):
            inside = True
        elif name in ("S_END", "SS_END"):
            inside = False
        elif inside and name.startswith(PLAYER_SPRITE_PREFIXES):
            sprites.append((name, data))
    return sprites


def check_pwad(pwad, applied, original):
    kind, entries = lumps(pwad)
    expect(kind == b"PWAD", "not a PWAD: %r" % kind)
    expect(entries[0] == ("S_START", b"") and entries[-1] == ("S_END", b""),
           "the lumps are not between S_START and S_END: %s" % [n for n, _ in entries])
    inner = entries[1:-1]
    expected = player_sprites(lumps(applied)[1])
    expect([n for n, _ in inner] == [n for n, _ in expected],
           "the PWAD's lumps are not the player sprites: %s" % [n for n, _ in inner])
    for (name, data), (_, wanted) in zip(inner, expected):
        expect(data == wanted, "lump %s differs from the applied file's" % name)
    before = player_sprites(lumps(original)[1])
    for prefix in PLAYER_SPRITE_PREFIXES:
        pairs = [(data, old) for (name, data), (_, old) in zip(inner, before)
                 if name.startswith(prefix)]
        recolored = sum(1 for data, old in pairs if data != old)
        expect(pairs and recolored > len(pairs) // 2, "only %d of %d %s sprites recolored"
               % (recolored, len(pairs), prefix))
    return len(inner)


def advice_for(export_output, engine):
    """Export's closing line that names `engine`."""
    for line in export_output.splitlines():
        names = line.split(":")[0]
        if re.search(r"(^|[ ,])%s([ ,]|$)" % re.escape(engine), names):
            return line
    raise Failed("export does not say how to load the PWAD in %s:\n%s" % (engine, export_output))


def advised_load(export_output, engine, pwad):
    """The option export's closing lines give for loading the PWAD in `engine`."""
    line = advice_for(export_output, engine)
    found = re.search(r" -iwad doom2\.wad (-\w+) %s$" % re.escape(pwad), line)
    expect(found, "export's advice for %s names no way to load it: %r" % (engine, line))
    return found.group(1)


def play(engine, load, directory, pwad):
    return play_command(ENGINES[engine], directory, "doom2.wad", [], load, pwad)


def play_command(setup, directory, iwad, options, load, pwad):
    """Plays the IWAD's DEMO1 with the PWAD loaded by `load` after `options`;
    the engine's line that says it played to the end."""
    engine = os.path.basename(setup["binary"])
    home = os.path.join(directory, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    demo = setup["demo"]
    if demo.endswith(".lmp"):
        open(os.path.join(directory, demo), "wb").write(
            lump(os.path.join(directory, iwad), "DEMO1"))
    command = (["xvfb-run", "-a", "-n", str(setup["display"]), setup["binary"], "-iwad", iwad]
               + options + [load, pwad, "-timedemo", demo, "-nosound", "-nomusic"])
    try:
        result = run(command, directory, env, ENGINE_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failed("%s did not finish the demo within %d s" % (engine, ENGINE_TIMEOUT))
    output = result.stdout + result.stderr
    expect(re.search(setup["loaded"] % re.escape(pwad), output),
           "%s did not load %s:\n%s" % (engine, pwad, output))
    expect(re.search(setup["played"], output, re.M),
           "%s did not play the demo to its end (status %d):\n%s"
           % (engine, result.returncode, output))
    return re.search(setup["played"] + r".*", output, re.M).group(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--engine", required=True, choices=sorted(ENGINES))
    parser.add_argument("--map", default="red", help="the translation to export and apply")
    args = parser.parse_args()
    pwad = "recolored.wad"
    require_file(FREEDOOM2, "freedoom")
    require_file(ENGINES[args.engine]["binary"], ENGINES[args.engine]["package"])
    if shutil.which("xvfb-run") is None:
        raise Skipped("xvfb-run is not installed (Debian package xvfb)")

    with scratch_copy() as (directory, iwad):
        pristine = open(iwad, "rb").read()
        build(args.table_tool, directory)
        exported = ok(run([args.table_tool, "export", "doom2.wad", "--map", args.map,
                           "-o", pwad], directory), "export --map " + args.map)
        load = advised_load(exported.stdout, args.engine, pwad)
        expect(load == ENGINES[args.engine]["load"], "export advises %s for %s, which needs %s"
               % (load, args.engine, ENGINES[args.engine]["load"]))
        expect(open(iwad, "rb").read() == pristine, "export changed the IWAD")

        applied_dir = os.path.join(directory, "applied")
        os.mkdir(applied_dir)
        shutil.copyfile(FREEDOOM2, os.path.join(applied_dir, "doom2.wad"))
        ok(run([args.table_tool, "apply", "doom2.wad", os.path.join(directory, "play.dat"),
                "--map", args.map], applied_dir), "apply --map " + args.map)
        count = check_pwad(os.path.join(directory, pwad),
                           os.path.join(applied_dir, "doom2.wad"), iwad)

        played = play(args.engine, load, directory, pwad)
        expect(open(iwad, "rb").read() == pristine, "%s changed the IWAD" % args.engine)
    print("ok: --map %s, %d sprite lumps; %s %s: %s" % (args.map, count, args.engine, load,
                                                         played))
    return 0


if __name__ == "__main__":
    exit_with(main)
