#!/usr/bin/env python3
"""The command lines the recolor page offers, run as a player runs them.
Every apply line it offers exits 0 on the real file and patches it to the
page's lumps; where it offers none (a doom.wad of a length tintor2 does not
know, with no table) apply indeed refuses. Under wine (the Windows build),
cmd's two forms of a map with two %[...] parts write the map's PWAD: the
prompt form typed at cmd's prompt, and the batch-file form run from a .cmd
file, where the prompt form loses the text between the % signs."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import FREEDOOM2, Failed, exit_with, expect, lumps, ok, run  # noqa: E402

FREEDM = "/usr/share/games/doom/freedm.wad"
PERCENT_MAP = "112:119=%[0,0,0]:[1,1,1], 120:127=%[0,0,0]:[2,2,2]"


def page_lines(args, directory, name, map_text):
    """The page's lines for `name` in `directory`, by shell and kind."""
    result = ok(run([args.page_lines, name, map_text], directory), "page_lines " + name)
    lines = {}
    for line in result.stdout.splitlines():
        label, _, text = line.partition(": ")
        lines[tuple(label.split(" "))] = text
    return lines


def sprite_lumps(path):
    return {name: data for name, data in lumps(path)[1] if data}


def check_apply_lines(args, source, name):
    """On the Linux build: `name`, a copy of `source`, with no table beside."""
    with tempfile.TemporaryDirectory() as directory:
        shutil.copyfile(source, os.path.join(directory, name))
        lines = page_lines(args, directory, name, "red")
        exported = os.path.join(directory, "exported.wad")
        ok(run([args.table_tool, "export", name, "--map", "red", "-o", exported], directory),
           "export " + name)
        applied = os.path.join(directory, "applied")
        os.mkdir(applied)
        shutil.copyfile(source, os.path.join(applied, name))
        env = dict(os.environ, PATH=os.path.dirname(os.path.abspath(args.table_tool))
                   + os.pathsep + os.environ["PATH"])
        if ("posix", "apply") not in lines:
            expect(("posix", "needs") in lines, "%s: neither an apply line nor its needs" % name)
            refused = run([args.table_tool, "apply", name, "--map", "red"], applied)
            expect(refused.returncode == 2, "%s: the page offers no apply line, but apply ran: %s"
                   % (name, refused.stdout))
            return False
        ok(run(["sh", "-c", lines[("posix", "apply")]], applied, env=env), lines[("posix", "apply")])
        patched = sprite_lumps(os.path.join(applied, name))
        for lump, data in sprite_lumps(exported).items():
            expect(patched[lump] == data, "%s: apply leaves %s unlike the page's" % (name, lump))
        return True


def wine():
    return os.environ.get("TINTOR2_WINE") or "/usr/lib/wine/wine64"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def cmd_run(args, directory, how, line):
    """`line` at cmd's prompt (typed on its standard input), or from a .cmd file."""
    env = dict(os.environ, WINEPATH=windows_path(os.path.dirname(args.table_exe)))
    if how == "prompt":
        return subprocess.run([wine(), "cmd"], cwd=directory, env=env, capture_output=True,
                              input=line + "\r\nexit\r\n", text=True, errors="replace",
                              timeout=600)
    with open(os.path.join(directory, "line.cmd"), "w", newline="") as script:
        script.write("@" + line + "\r\n")
    return subprocess.run([wine(), "cmd", "/c", "line.cmd"], cwd=directory, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          errors="replace", timeout=600)


def check_cmd_forms(args, demo):
    """On the Windows build: each form where it belongs, against export run
    with the map as one argument (by the Linux companion when given)."""
    if not os.path.exists(wine()):
        print("wine is absent: the cmd forms are not run")
        return
    reference_tool = args.linux_table_tool or args.table_tool
    with tempfile.TemporaryDirectory() as directory:
        shutil.copyfile(demo, os.path.join(directory, "doom2.wad"))
        ok(run([reference_tool, "export", "doom2.wad", "--map", PERCENT_MAP, "-o", "wanted.wad"],
               directory), "export")
        wanted = open(os.path.join(directory, "wanted.wad"), "rb").read()
        lines = page_lines(args, directory, "doom2.wad", PERCENT_MAP)
        output = os.path.join(directory, "doom2-recolored.wad")
        for how, shell in (("prompt", "cmd"), ("batch", "batch"), ("batch", "cmd")):
            if os.path.exists(output):
                os.remove(output)
            result = cmd_run(args, directory, how, lines[(shell, "export")])
            written = open(output, "rb").read() if os.path.exists(output) else None
            if shell == "cmd" and how == "batch":
                # The line that needs its % doubled, run where it is not.
                expect(written != wanted, "the prompt's line in a batch file wrote the map's PWAD")
                print("the prompt's line in a batch file writes another PWAD")
                continue
            expect(written == wanted, "the %s form %s at %s: another PWAD (status %d):\n%s%s"
                   % (shell, lines[(shell, "export")], how, result.returncode, result.stdout,
                      result.stderr))
            print("%s: the %s form writes the map's PWAD: %s" % (how, shell, lines[(shell, "export")]))
        for how, shell in (("prompt", "cmd"), ("batch", "batch")):
            applied = os.path.join(directory, how)
            os.mkdir(applied)
            shutil.copyfile(demo, os.path.join(applied, "doom2.wad"))
            result = cmd_run(args, applied, how, lines[(shell, "apply")])
            patched = sprite_lumps(os.path.join(applied, "doom2.wad"))
            for lump, data in sprite_lumps(os.path.join(directory, "wanted.wad")).items():
                expect(patched[lump] == data, "the %s apply line at %s leaves %s unlike the map's:\n%s"
                       % (shell, how, lump, result.stdout))
            print("%s: the %s apply line patches the map's lumps" % (how, shell))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-lines", required=True)
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--table-exe", required=True)
    parser.add_argument("--demo-wad", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--linux-table-tool", default="")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as directory:
        ok(run([args.demo_wad, "-o", "demo.wad"], directory), "demo wad")
        demo = os.path.join(directory, "demo.wad")
        if args.system == "Windows":
            check_cmd_forms(args, demo)
            return 0
        cases = [(demo, "doom2.wad", True), (demo, "game.wad", True), (demo, "doom.wad", False)]
        cases += [(file, os.path.basename(file), True) for file in (FREEDOOM2, FREEDM)
                  if os.path.isfile(file)]
        for source, name, offered in cases:
            if check_apply_lines(args, source, name) != offered:
                raise Failed("%s: the apply line is %s" % (name, "missing" if offered else "offered"))
            print("%s: %s" % (name, "its apply line runs" if offered else "no apply line; apply refuses"))
    return 0


if __name__ == "__main__":
    exit_with(main)
