"""Helpers for running the tintor2 binary in a scratch directory.

Every run gets its own temporary directory as the working directory, standard
input from /dev/null (or a given file) and its output captured as bytes.
"""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

import skips
from texts import CRLF, STATUS_DONE, STATUS_NO_GAME_DATA  # noqa: F401 (shared with the tests)

LINE_WIDTH = 80

DOOM_11_LENGTH = 10396254
DOOM_12_LENGTH = 10399316
DOOM_1666_LENGTH = 11159840

DOOM_11_BASE = -3526
DOOM_12_BASE = 0
DOOM_1666_BASE = 751376
DOOM2_BASE = 1484872

FOUND_11 = b"Doom.Wad for version 1.1 found."
FOUND_12 = b"Doom.Wad for version 1.2 found."
FOUND_1666 = b"Doom.Wad for version 1.666 found."
FOUND_DOOM2 = b"Doom2.Wad for version 1.666 found."

NOT_FOUND_OUTPUT = b"Cannot find Doom.Wad or Doom2.Wad" + CRLF + CRLF
INVALID_SIZE_OUTPUT = (
    b"Doom.Wad is not a valid size for version 1.2 or 1.666" + CRLF
    + b"Some other program may have changed you WAD size." + CRLF
    + b"Tintor cannot change the colors in this file." + CRLF
    + CRLF)

BANNER = CRLF + b"TINTOR2 - recolors the player sprites of DOOM and DOOM II" + CRLF + CRLF
WORKING = b"WORKING..."
CLOSING_BLOCK = CRLF + CRLF + b"Done!" + CRLF + CRLF + CRLF

# The defaults (color 4, partial coverage) spelled out on the command line, so
# that a run never enters the keyboard dialogue.
DEFAULT_ARGS = ("4",)

ITERATIONS_PER_DOT = 1025


def binary_path():
    path = os.environ.get("TINTOR2_BIN")
    if not path:
        raise RuntimeError("TINTOR2_BIN must name the tintor2 binary")
    return os.path.abspath(path)


def record(relative_position, stored_color):
    """One pixel table record: signed 32-bit little-endian position, color byte."""
    return struct.pack("<iB", relative_position, stored_color)


def records(pairs):
    return b"".join(record(position, color) for position, color in pairs)


def table_for_dots(dots):
    """Record count whose pass shows exactly `dots` dots.

    n complete records take n + 1 loop iterations, one dot per 1025.
    """
    return max(dots * ITERATIONS_PER_DOT - 1, 0)


def dots_output(dots):
    """The dots as written behind "WORKING...", broken by the 80-column fit rule."""
    column = len(WORKING) + 1
    out = bytearray()
    for _ in range(dots):
        if column > LINE_WIDTH:
            out += CRLF
            column = 1
        out += b"."
        column += 1
    return bytes(out)


def working_line(dots=0):
    return WORKING + dots_output(dots)


def full_run_output(found_line, dots=0):
    return found_line + CRLF + BANNER + working_line(dots) + CLOSING_BLOCK


def pass_prefix(found_line, dots=0):
    """Everything written before an error report raised inside the pass."""
    return found_line + CRLF + BANNER + working_line(dots)


ERROR_MESSAGES = {
    5: b"Illegal function call",
    6: b"Overflow",
    13: b"Type mismatch",
    61: b"Disk full",
    62: b"Input past end of file",
    63: b"Bad record number",
    70: b"Permission denied",
    75: b"Path/File access error",
    76: b"Path not found",
}


def error_report_pattern(error_number):
    message = ERROR_MESSAGES[error_number]
    return re.compile(
        re.escape(CRLF + message + b" in module TINTOR2  at address ")
        + rb"[0-9A-F]{4}:[0-9A-F]{4}" + re.escape(CRLF))


# A three-record table beside DOOM II's file whose patched bytes tell every
# choice apart: originals 5, 120 (inside the kept band) and 5.
PROBE_TABLE = [(1, 6), (2, 121), (3, 6)]
PROBE_LENGTH = DOOM2_BASE + len(PROBE_TABLE)
PROBE_UNTOUCHED = bytes(len(PROBE_TABLE))


def probe_bytes(color=4, whole=False, restore=False, camouflage=False):
    """The bytes the pass writes over the probe table for these choices."""
    if restore:
        return bytes([5, 120, 5])
    middle = 3 if camouflage else color
    outer = 0 if camouflage else color
    return bytes([outer, middle if whole else 120, outer])


class Result:
    def __init__(self, completed):
        self.status = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr

    def __repr__(self):
        return f"Result(status={self.status}, stdout={self.stdout!r}, stderr={self.stderr!r})"


class GameDirTestCase(unittest.TestCase):
    """A test case whose every test owns a fresh working directory."""

    def setUp(self):
        reason = skips.skip_reason(self)
        if reason:
            self.skipTest(reason)
        self.fresh_dir()

    def fresh_dir(self):
        """Switches to a new empty working directory (one per table row)."""
        self.dir = tempfile.mkdtemp(prefix="tintor2-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def make_sparse(self, name, length):
        """A file of `length` zero bytes that takes no disk space."""
        with open(self.path(name), "wb") as f:
            f.truncate(length)

    def write_file(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def write_table(self, data):
        self.write_file("play.dat", data)

    def write_skipped_records(self, count):
        """`count` records of position 0, sparse, so large tables cost nothing."""
        self.make_sparse("play.dat", count * 5)

    def read_bytes(self, name, offset, size=1):
        with open(self.path(name), "rb") as f:
            f.seek(offset)
            return f.read(size)

    def file_bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def file_size(self, name):
        return os.path.getsize(self.path(name))

    def prefill(self, name, offset, data):
        with open(self.path(name), "r+b") as f:
            f.seek(offset)
            f.write(data)

    def assertFileHolds(self, name, length, changes=None, untouched=0):
        """The file has `length` bytes, all `untouched` but those in `changes`."""
        expected = bytearray([untouched]) * length
        for offset, value in (changes or {}).items():
            expected[offset] = value
        actual = self.file_bytes(name)
        self.assertEqual(len(actual), length, f"length of {name}")
        if actual != expected:
            wrong = [i for i in range(length) if actual[i] != expected[i]][:8]
            self.fail(f"{name} differs at offsets {wrong}: "
                      f"got {[actual[i] for i in wrong]}, want {[expected[i] for i in wrong]}")

    def write_probe(self):
        """DOOM II's file (zeros) and the probe table (see PROBE_TABLE)."""
        self.make_sparse("doom2.wad", PROBE_LENGTH)
        self.write_table(records(PROBE_TABLE))

    def probe_result(self):
        """The probe table's bytes in DOOM II's file after a run."""
        self.assertEqual(self.file_size("doom2.wad"), PROBE_LENGTH)
        return self.read_bytes("doom2.wad", DOOM2_BASE, len(PROBE_TABLE))

    def listing(self):
        return sorted(os.listdir(self.dir))

    def run_tool(self, args=DEFAULT_ARGS, stdin_path=os.devnull, preexec_fn=None, env=None):
        """Runs the tool here; `env` adds variables to the inherited ones."""
        with open(stdin_path, "rb") as stdin:
            completed = subprocess.run(
                [binary_path(), *args], cwd=self.dir, stdin=stdin, capture_output=True,
                timeout=120, preexec_fn=preexec_fn, env={**os.environ, **(env or {})})
        return Result(completed)

    def preloading(self, shim_variable):
        """The environment that preloads the test shim named by `shim_variable`."""
        shim = os.environ.get(shim_variable)
        if not shim:
            self.skipTest(f"{shim_variable} does not name the shim")
        # A sanitized binary wants its run-time first; the shim comes before it.
        asan_options = os.environ.get("ASAN_OPTIONS", "")
        return {"LD_PRELOAD": shim,
                "ASAN_OPTIONS": ":".join(filter(None, [asan_options, "verify_asan_link_order=0"]))}

    # Assertions on a finished run.

    def assertRun(self, result, stdout, status):
        self.assertEqual(result.stdout, stdout)
        self.assertEqual(result.status, status)
        self.assertEqual(result.stderr, b"")

    def assertErrorReport(self, result, prefix, error_number):
        """`prefix`, then exactly the report of `error_number`, and its status."""
        self.assertEqual(result.stdout[:len(prefix)], prefix, result)
        report = result.stdout[len(prefix):]
        self.assertIsNotNone(error_report_pattern(error_number).fullmatch(report),
                             f"not the report of error {error_number}: {report!r}")
        self.assertEqual(result.status, error_number)
        self.assertEqual(result.stderr, b"")
