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


class TableNotAnOrdinaryFileTest(GameDirTestCase):
    """A table that is the game data file itself, or no regular file, is
    refused at its open exactly as a directory there is, before anything is
    written: read as records, the game data file would feed the pass its own
    writes, and /dev/zero or a FIFO would never end."""

    WAD = record(1, 5) * 3 + b"tail"

    def put_table(self, how, wad):
        table = self.path("play.dat")
        if how == "directory":
            os.mkdir(table)
        elif how == "symbolic link to the game data file":
            os.symlink(wad, table)
        elif how == "hard link to the game data file":
            os.link(self.path(wad), table)
        elif how == "link to /dev/zero":
            os.symlink("/dev/zero", table)
        elif how == "FIFO":
            os.mkfifo(table)
        elif how == "dangling symbolic link":
            os.symlink("elsewhere.dat", table)

    def refusal(self, how, wad="doom2.wad"):
        self.write_file(wad, self.WAD)
        self.put_table(how, wad)
        # The timeout is only a safety net: a FIFO must be refused at once.
        result = self.run_tool()
        self.assertEqual(self.file_bytes(wad), self.WAD, how)
        return result

    def test_is_refused_as_a_directory_is_with_the_game_data_file_unchanged(self):
        reference = self.refusal("directory")
        self.assertErrorReport(reference, pass_prefix(FOUND_DOOM2), 75)
        for how in ("symbolic link to the game data file", "hard link to the game data file",
                    "link to /dev/zero", "FIFO", "dangling symbolic link"):
            with self.subTest(how):
                self.fresh_dir()
                result = self.refusal(how)
                self.assertEqual((result.stdout, result.status, result.stderr),
                                 (reference.stdout, reference.status, reference.stderr))
                self.assertEqual(self.listing(), ["doom2.wad", "play.dat"],
                                 "nothing is created, through a link or beside it")

    def test_the_game_data_file_under_another_spelling_is_refused(self):
        result = self.refusal("hard link to the game data file", "DOOM2.WAD")
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 75)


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
