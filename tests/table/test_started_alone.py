#!/usr/bin/env python3
"""tintor2-table with no command on a terminal. Started alone in a console
made for it (as Explorer starts a double-clicked program: under wine, a
program started straight from a terminal gets one), it shows what to do and
waits for a key; started from a prompt (cmd) it refuses as ever. On POSIX
there is no console of its own: the refusal, always."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
sys.path.insert(0, HERE)
import tmux  # noqa: E402
from harness import exit_with, expect  # noqa: E402

REFUSAL = "tintor2-table: A subcommand is required (see tintor2-table --help)"
GUIDE = "tintor2-table runs commands typed at a prompt"
PAUSE = "Press any key"


def screen_text(pane):
    return "\n".join(pane.screen())


def run_in_pane(argv, folder, key_wanted):
    """Runs argv in a fresh pane: (status, what the screen showed)."""
    with tmux.Pane() as pane:
        pane.start_with_status(argv, folder)
        if key_wanted:
            pane.wait_for_text(PAUSE)
            expect(pane.exit_status() is None, "ended before a key:\n" + pane.dump())
            shown = screen_text(pane)
            pane.send_keys("x")
        status = pane.wait_for_exit()
        return status, shown if key_wanted else screen_text(pane)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)  # a launcher under wine
    parser.add_argument("--exe", required=True)
    parser.add_argument("--emulator", default="")
    args = parser.parse_args()
    tmux.skip_without_tmux()
    folder = os.path.dirname(args.exe)
    if not args.emulator:
        status, shown = run_in_pane([args.table_tool], folder, key_wanted=False)
        expect(status == 2 and REFUSAL in shown and GUIDE not in shown, shown)
        return 0
    status, shown = run_in_pane([args.table_tool], folder, key_wanted=True)
    expect(status == 0, "status %d after the key" % status)
    expect(GUIDE in shown and "export-red.cmd" in shown and "tintor2.html" in shown, shown)
    expect(REFUSAL not in shown, shown)
    # From a prompt the console is the prompt's: today's refusal, no wait.
    status, shown = run_in_pane(args.emulator.split(" ") + ["cmd", "/c", args.exe], folder,
                                key_wanted=False)
    expect(status == 2 and REFUSAL in shown, "status %d:\n%s" % (status, shown))
    expect(GUIDE not in shown and PAUSE not in shown, shown)
    return 0


if __name__ == "__main__":
    exit_with(main)
