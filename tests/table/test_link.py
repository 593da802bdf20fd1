#!/usr/bin/env python3
"""Link-level check that tintor2-table carries no terminal or keyboard code:
the system calls it imports include none that set a terminal's or console's
modes. tintor2 itself must show them, or the check would prove nothing."""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import exit_with, expect  # noqa: E402

# What only terminal and keyboard code calls, on each platform.
POSIX_TERMINAL_CALLS = {"tcsetattr", "tcgetattr", "ioctl"}
WINDOWS_CONSOLE_CALLS = {"SetConsoleMode", "GetConsoleMode", "ReadConsoleInputW",
                         "ReadConsoleInputA", "GetNumberOfConsoleInputEvents"}


def is_windows_executable(path):
    with open(path, "rb") as binary:
        return binary.read(2) == b"MZ"


def imported_names(path):
    """The undefined symbols of an ELF file, or the imports of a PE file."""
    if is_windows_executable(path):
        objdump = shutil.which("x86_64-w64-mingw32-objdump") or "objdump"
        listing = subprocess.run([objdump, "-p", path], capture_output=True, text=True,
                                 check=True).stdout
        # Import lines read "<address> <hint> <name>" under "DLL Name:" headings.
        return set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", listing, re.MULTILINE))
    listing = subprocess.run(["nm", "-u", path], capture_output=True, text=True,
                             check=True).stdout
    return {line.split()[-1].split("@")[0] for line in listing.splitlines() if line.split()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--tool", required=True)
    args = parser.parse_args()
    forbidden = (WINDOWS_CONSOLE_CALLS if is_windows_executable(args.table_tool)
                 else POSIX_TERMINAL_CALLS)
    tool_calls = imported_names(args.tool) & forbidden
    expect(tool_calls, "tintor2 shows none of %s: the check finds nothing" % sorted(forbidden))
    companion_calls = imported_names(args.table_tool) & forbidden
    expect(not companion_calls, "tintor2-table imports %s" % sorted(companion_calls))
    return 0


if __name__ == "__main__":
    exit_with(main)
