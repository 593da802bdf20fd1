"""The recoloring pass with the default settings: bytes written, records read, dots."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from tintor import *  # noqa: E402,F403

UNWRITTEN = 0xEE  # what the game data file holds where the pass must not write
INT32_MAX = 2**31 - 1


class ByteRuleTest(GameDirTestCase):
    def test_partial_coverage_keeps_originals_110_to_130_and_writes_4_elsewhere(self):
        # (relativePosition, storedColor, byte expected at that position)
        applying = [
            (1, 5, 4),
            (2, 1, 4),      # original 0
            (3, 110, 4),    # original 109, just below the band
            (4, 111, 110),  # original 110, lower band edge
            (5, 121, 120),
            (6, 131, 130),  # original 130, upper band edge
            (7, 132, 4),    # original 131, just above the band
            (8, 255, 4),    # original 254
        ]
        skipped = [(0, 0), (-1, 0), (-(2**31), 7), (0, 9)]
        table = records([(p, c) for p, c, _ in applying[:4]] + skipped
                        + [(p, c) for p, c, _ in applying[4:]])
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        self.prefill("doom.wad", 0, bytes([UNWRITTEN]) * 10)
        self.write_table(table)
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_12), STATUS_DONE)
        want = bytes([b for _, _, b in applying]) + bytes([UNWRITTEN]) * 2
        self.assertEqual(self.read_bytes("doom.wad", 0, 10), want)
        self.assertEqual(self.file_size("doom.wad"), DOOM_12_LENGTH)

    def test_the_same_position_listed_twice_ends_with_the_later_byte(self):
        self.make_sparse("doom2.wad", 0)
        self.write_table(records([(7, 121), (7, 5)]))
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
        self.assertEqual(self.read_bytes("doom2.wad", DOOM2_BASE + 6), bytes([4]))


class TableReadingTest(GameDirTestCase):
    def test_a_missing_table_is_created_empty_and_the_run_completes(self):
        self.make_sparse("doom2.wad", 10)
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
        self.assertEqual(self.listing(), ["doom2.wad", "play.dat"])
        self.assertEqual(self.file_size("play.dat"), 0)
        self.assertFileHolds("doom2.wad", 10)

    def test_a_table_created_meanwhile_by_another_run_is_used(self):
        # The shim creates "play.dat" right before the tool's own create.
        self.make_sparse("doom2.wad", 10)
        result = self.run_tool(env=self.preloading("TINTOR2_TABLE_CREATED_MEANWHILE"))
        self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
        self.assertEqual(self.listing(), ["doom2.wad", "play.dat"])
        self.assertEqual(self.file_size("play.dat"), 0)
        self.assertFileHolds("doom2.wad", 10)

    def test_a_trailing_partial_record_that_reads_as_skipped_ends_normally(self):
        for tail in (b"\0", b"\0\0\0", b"\xff\xff\xff\xff"):
            with self.subTest(tail=tail):
                self.fresh_dir()
                self.make_sparse("doom2.wad", 0)
                self.write_table(records([(1, 5), (2, 121)]) + tail)
                result = self.run_tool()
                self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
                self.assertEqual(self.read_bytes("doom2.wad", DOOM2_BASE, 3), bytes([4, 120]))

    def test_a_trailing_partial_record_with_a_position_stops_after_all_complete_ones(self):
        # 10h 27h is position 10000 with a stored color read as 0.
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        self.write_table(records([(1, 5), (2, 121)]) + b"\x10\x27")
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_12), 5)
        self.assertFileHolds("doom.wad", DOOM_12_LENGTH, {0: 4, 1: 120})

    def test_a_stored_color_of_0_stops_with_every_earlier_byte_written(self):
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        self.prefill("doom.wad", 0, bytes([UNWRITTEN]) * 4)
        self.write_table(records([(1, 5), (2, 5), (3, 0), (4, 5)]))
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_12), 5)
        self.assertEqual(self.read_bytes("doom.wad", 0, 4), bytes([4, 4, UNWRITTEN, UNWRITTEN]))


class PositionTest(GameDirTestCase):
    def test_a_position_beyond_the_end_grows_the_file_up_to_the_byte_written(self):
        self.make_sparse("doom.wad", DOOM_12_LENGTH)
        self.write_table(record(DOOM_12_LENGTH + 5, 5))
        result = self.run_tool()
        self.assertRun(result, full_run_output(FOUND_12), STATUS_DONE)
        self.assertFileHolds("doom.wad", DOOM_12_LENGTH + 5, {DOOM_12_LENGTH + 4: 4})

    def test_doom_11_positions_up_to_its_negative_base_are_bad_record_numbers(self):
        self.make_sparse("doom.wad", DOOM_11_LENGTH)
        self.write_table(records([(3527, 5), (3526, 5), (3528, 5)]))
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_11), 63)
        self.assertFileHolds("doom.wad", DOOM_11_LENGTH, {0: 4})

    def test_a_position_sum_past_the_32_bit_range_overflows_before_the_stored_color_check(self):
        # The largest reachable position is written; one more overflows, and
        # the overflow wins over the invalid stored color of that record.
        top = INT32_MAX - DOOM2_BASE
        self.make_sparse("doom2.wad", 0)
        self.write_table(records([(1, 5), (top, 121), (top + 1, 0)]))
        result = self.run_tool()
        self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 6)
        self.assertEqual(self.file_size("doom2.wad"), INT32_MAX)
        self.assertEqual(self.read_bytes("doom2.wad", DOOM2_BASE), bytes([4]))
        self.assertEqual(self.read_bytes("doom2.wad", INT32_MAX - 1), bytes([120]))


class DotsTest(GameDirTestCase):
    def test_one_dot_per_1025_iterations_broken_at_80_columns(self):
        # (complete records, dots); n records take n + 1 iterations.
        cases = [
            (0, 0),
            (1023, 0),
            (1024, 1),
            (2048, 1),
            (2049, 2),
            (table_for_dots(70), 70),  # "WORKING..." and 70 dots fill 80 columns
            (table_for_dots(71), 71),  # the 71st dot starts a new line
            (table_for_dots(150), 150),  # a full second line of 80 dots
            (table_for_dots(151), 151),
        ]
        for count, dots in cases:
            with self.subTest(records=count):
                self.fresh_dir()
                self.make_sparse("doom2.wad", 0)
                self.write_skipped_records(count)
                result = self.run_tool()
                self.assertRun(result, full_run_output(FOUND_DOOM2, dots), STATUS_DONE)
                self.assertFileHolds("doom2.wad", 0)

    def test_the_dot_line_layout_is_exact(self):
        # Spelled out once by hand, independent of the helper's fit rule.
        self.make_sparse("doom2.wad", 0)
        self.write_skipped_records(table_for_dots(71))
        result = self.run_tool()
        self.assertEqual(result.stdout.split(CRLF)[4:6], [b"WORKING..." + b"." * 70, b"."])


if __name__ == "__main__":
    unittest.main(verbosity=2)
