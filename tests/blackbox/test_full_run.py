"""A complete run with redirected output: the exact bytes and the exit status."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from tintor import *  # noqa: E402,F403

# Written out by hand rather than from the helpers, so it checks them too.
FULL_RUN_1666 = (
    b"Doom.Wad for version 1.666 found.\r\n"
    b"\r\n"
    b"TINTOR2 - recolors the player sprites of DOOM and DOOM II\r\n"
    b"\r\n"
    b"WORKING...\r\n"
    b"\r\n"
    b"Done!\r\n"
    b"\r\n"
    b"\r\n")


class FullRunTest(GameDirTestCase):
    def test_output_is_the_lines_with_crlf_and_no_screen_control(self):
        self.make_sparse("doom.wad", DOOM_1666_LENGTH)
        self.write_table(record(1, 5))
        result = self.run_tool()
        self.assertRun(result, FULL_RUN_1666, STATUS_DONE)
        self.assertFileHolds("doom.wad", DOOM_1666_LENGTH, {DOOM_1666_BASE: 4})

    def test_output_to_a_regular_file_is_the_same_bytes(self):
        self.make_sparse("doom.wad", DOOM_1666_LENGTH)
        self.write_skipped_records(table_for_dots(71))
        out_path = os.path.join(self.dir, "..", os.path.basename(self.dir) + ".out")
        self.addCleanup(os.remove, out_path)
        with open(os.devnull, "rb") as stdin, open(out_path, "wb") as stdout:
            status = subprocess.run([binary_path(), *DEFAULT_ARGS], cwd=self.dir, stdin=stdin,
                                    stdout=stdout, timeout=120).returncode
        with open(out_path, "rb") as f:
            self.assertEqual(f.read(), full_run_output(FOUND_1666, 71))
        self.assertEqual(status, STATUS_DONE)

    def test_an_empty_table_writes_no_dot_and_leaves_the_file_unchanged(self):
        self.make_sparse("doom.wad", DOOM_1666_LENGTH)
        self.write_table(b"")
        result = self.run_tool()
        self.assertRun(result, FULL_RUN_1666, STATUS_DONE)
        self.assertFileHolds("doom.wad", DOOM_1666_LENGTH)


def close_descriptors(*fds):
    """A child set-up that starts the tool with these descriptors closed."""

    def apply():
        for fd in fds:
            os.close(fd)

    return apply


class ClosedStreamsTest(GameDirTestCase):
    def test_closed_standard_streams_never_let_console_text_into_a_file(self):
        # With a dot and the closing block to write, any console text that
        # reached the game data file or the table would show in its bytes.
        table = record(1, 5) + bytes(5 * ITERATIONS_PER_DOT)
        for closed in ((0, 1), (1,), (0, 1, 2)):
            with self.subTest(closed=closed):
                self.fresh_dir()
                self.make_sparse("doom2.wad", DOOM2_BASE + 1)
                self.write_table(table)
                result = self.run_tool(("120", "A"), preexec_fn=close_descriptors(*closed))
                self.assertEqual(result.status, STATUS_DONE)
                self.assertFileHolds("doom2.wad", DOOM2_BASE + 1, {DOOM2_BASE: 120})
                self.assertEqual(self.file_bytes("play.dat"), table)


if __name__ == "__main__":
    unittest.main(verbosity=2)
