"""Which game data file a run finds, how it names the release, and what it patches."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from tintor import *  # noqa: E402,F403

# Default settings write color 4 over an original outside the kept band.
PROBE_COLOR = 5
WRITTEN = 4


class DoomReleaseTest(GameDirTestCase):
    def test_each_length_names_its_release_and_shifts_positions_by_its_base(self):
        cases = [
            (DOOM_11_LENGTH, FOUND_11, DOOM_11_BASE, 3527),
            (DOOM_12_LENGTH, FOUND_12, DOOM_12_BASE, 100),
            (DOOM_1666_LENGTH, FOUND_1666, DOOM_1666_BASE, 100),
        ]
        for length, found, base, position in cases:
            with self.subTest(found=found):
                self.fresh_dir()
                self.make_sparse("doom.wad", length)
                self.write_table(record(position, PROBE_COLOR))
                result = self.run_tool()
                self.assertRun(result, full_run_output(found), STATUS_DONE)
                self.assertFileHolds("doom.wad", length, {position + base - 1: WRITTEN})

    def test_invalid_doom_length_ends_the_run_and_ignores_doom2(self):
        for length in (DOOM_12_LENGTH + 1, DOOM_11_LENGTH - 1, 0):
            with self.subTest(length=length):
                self.fresh_dir()
                self.make_sparse("doom.wad", length)
                self.make_sparse("doom2.wad", 64)
                self.write_table(record(1, PROBE_COLOR))
                result = self.run_tool()
                self.assertRun(result, INVALID_SIZE_OUTPUT, STATUS_NO_GAME_DATA)
                self.assertFileHolds("doom.wad", length)
                self.assertFileHolds("doom2.wad", 64)

    def test_doom_wins_when_both_are_present(self):
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        self.make_sparse("doom2.wad", 64)
        self.write_table(record(10, PROBE_COLOR))
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_12), STATUS_DONE)
        self.assertFileHolds("doom.wad", DOOM_12_LENGTH, {9: WRITTEN})
        self.assertFileHolds("doom2.wad", 64)

    @unittest.skipIf(os.geteuid() == 0, "mode bits do not refuse access to root")
    def test_read_only_doom_is_recognised_then_refused_by_the_pass(self):
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        os.chmod(self.path("doom.wad"), 0o444)
        self.write_table(record(10, PROBE_COLOR))
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_12), 75)
        self.assertFileHolds("doom.wad", DOOM_12_LENGTH)


class Doom2Test(GameDirTestCase):
    def test_any_length_is_accepted_and_patched_at_its_base(self):
        for length in (0, 1, 12345, DOOM_12_LENGTH):
            with self.subTest(length=length):
                self.fresh_dir()
                self.make_sparse("doom2.wad", length)
                self.write_table(record(1, PROBE_COLOR))
                result = self.run_tool()
                self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
                self.assertFileHolds("doom2.wad", max(length, DOOM2_BASE + 1),
                                     {DOOM2_BASE: WRITTEN})


class FileNameTest(GameDirTestCase):
    def test_names_in_any_letter_case_are_found_and_patched_in_place(self):
        cases = [
            ("DOOM.WAD", DOOM_12_LENGTH, FOUND_12, 10 - 1),
            ("Doom.Wad", DOOM_12_LENGTH, FOUND_12, 10 - 1),
            ("DOOM2.WAD", 0, FOUND_DOOM2, DOOM2_BASE + 10 - 1),
            ("Doom2.wad", 0, FOUND_DOOM2, DOOM2_BASE + 10 - 1),
        ]
        for name, length, found, offset in cases:
            with self.subTest(name=name):
                self.fresh_dir()
                self.make_sparse(name, length)
                self.write_table(record(10, PROBE_COLOR))
                result = self.run_tool()
                self.assertRun(result, full_run_output(found), STATUS_DONE)
                self.assertEqual(self.listing(), [name, "play.dat"])
                self.assertFileHolds(name, max(length, offset + 1), {offset: WRITTEN})

    def test_the_exactly_spelled_entry_is_measured_and_patched(self):
        self.make_sparse("DOOM.WAD", 5)
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        self.write_table(record(10, PROBE_COLOR))
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_12), STATUS_DONE)
        self.assertFileHolds("doom.wad", DOOM_12_LENGTH, {9: WRITTEN})
        self.assertFileHolds("DOOM.WAD", 5)

    def test_the_exactly_spelled_doom2_is_patched(self):
        self.make_sparse("DOOM2.WAD", 64)
        self.make_sparse("doom2.wad", 64)
        self.write_table(record(1, PROBE_COLOR))
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
        self.assertFileHolds("doom2.wad", DOOM2_BASE + 1, {DOOM2_BASE: WRITTEN})
        self.assertFileHolds("DOOM2.WAD", 64)

    def test_without_an_exact_spelling_the_first_entry_in_byte_order_is_used(self):
        # "DOOM.WAD" sorts before "Doom.wad"; only the entry it picks is measured.
        cases = [
            (DOOM_12_LENGTH, 5, full_run_output(FOUND_12), STATUS_DONE),
            (5, DOOM_12_LENGTH, INVALID_SIZE_OUTPUT, STATUS_NO_GAME_DATA),
        ]
        for first_length, second_length, output, status in cases:
            with self.subTest(first_length=first_length):
                self.fresh_dir()
                self.make_sparse("DOOM.WAD", first_length)
                self.make_sparse("Doom.wad", second_length)
                self.write_table(record(10, PROBE_COLOR))
                result = self.run_tool()
                self.assertRun(result, output, status)
                patched = {9: WRITTEN} if status == STATUS_DONE else {}
                self.assertFileHolds("DOOM.WAD", first_length, patched)
                self.assertFileHolds("Doom.wad", second_length)


class AbsentGameDataTest(GameDirTestCase):
    def test_neither_file_ends_the_run_without_touching_anything(self):
        result = self.run_tool()
        self.assertRun(result, NOT_FOUND_OUTPUT, STATUS_NO_GAME_DATA)
        self.assertEqual(self.listing(), [], "no pixel table is created")

    def test_a_directory_named_like_a_game_data_file_counts_as_absent(self):
        os.mkdir(self.path("doom.wad"))
        self.make_sparse("doom2.wad", 0)
        self.write_table(record(1, PROBE_COLOR))
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
        self.assertFileHolds("doom2.wad", DOOM2_BASE + 1, {DOOM2_BASE: WRITTEN})

    def test_directories_for_both_names_mean_neither_is_there(self):
        os.mkdir(self.path("doom.wad"))
        os.mkdir(self.path("DOOM2.WAD"))
        result = self.run_tool()
        self.assertRun(result, NOT_FOUND_OUTPUT, STATUS_NO_GAME_DATA)


if __name__ == "__main__":
    unittest.main(verbosity=2)
