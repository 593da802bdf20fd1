"""Refused files and a full disk: the error report and its number as exit status."""

import fcntl
import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import limits  # noqa: E402
from tintor import *  # noqa: E402,F403

AS_ROOT = os.geteuid() == 0


def limit_file_size(max_bytes):
    """A child set-up that makes writes past `max_bytes` fail with EFBIG."""
    return limits.limit_file_size(max_bytes, signal.SIG_IGN)


class TableRefusedTest(GameDirTestCase):
    def test_a_directory_as_the_table_is_an_access_error(self):
        self.make_sparse("doom2.wad", 16)
        os.mkdir(self.path("play.dat"))
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 75)
        self.assertFileHolds("doom2.wad", 16)

    @unittest.skipIf(AS_ROOT, "mode bits do not refuse access to root")
    def test_an_unreadable_table_is_an_access_error(self):
        self.make_sparse("doom2.wad", 16)
        self.write_table(record(1, 5))
        os.chmod(self.path("play.dat"), 0)
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 75)
        self.assertFileHolds("doom2.wad", 16)

    @unittest.skipIf(AS_ROOT, "mode bits do not refuse access to root")
    def test_a_table_that_cannot_be_created_is_an_access_error(self):
        self.make_sparse("doom2.wad", 16)
        os.chmod(self.dir, 0o555)
        self.addCleanup(os.chmod, self.dir, 0o755)
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 75)
        self.assertEqual(self.listing(), ["doom2.wad"])


class GameDataRefusedTest(GameDirTestCase):
    @unittest.skipIf(AS_ROOT, "mode bits do not refuse access to root")
    def test_a_read_only_game_data_file_is_refused_after_the_table_is_opened(self):
        self.make_sparse("doom2.wad", 16)
        os.chmod(self.path("doom2.wad"), 0o444)
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 75)
        self.assertFileHolds("doom2.wad", 16)
        self.assertEqual(self.file_size("play.dat"), 0, "the table was created first")

    def test_a_game_data_file_another_program_writes_is_refused_before_any_write(self):
        self.make_sparse("doom2.wad", 16)
        self.write_table(record(1, 5))
        with open(self.path("doom2.wad"), "r+b") as held:
            fcntl.lockf(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 70)
        self.assertFileHolds("doom2.wad", 16)


class DiskFullTest(GameDirTestCase):
    def test_a_write_past_the_file_size_limit_is_disk_full_after_earlier_bytes(self):
        self.make_sparse("doom2.wad", 0)
        self.write_table(records([(1, 5), (200, 5)]))
        result = self.run_tool(preexec_fn=limit_file_size(DOOM2_BASE + 100))
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 61)
        self.assertFileHolds("doom2.wad", DOOM2_BASE + 1, {DOOM2_BASE: 4})

    def test_a_device_without_room_is_disk_full(self):
        os.symlink("/dev/full", self.path("doom2.wad"))
        self.write_table(record(1, 5))
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 61)


if __name__ == "__main__":
    unittest.main(verbosity=2)
