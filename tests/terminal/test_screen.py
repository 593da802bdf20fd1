"""A run on a real terminal: the screen clear, the wrap at column 80, the scroll region."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import tmux  # noqa: E402
from terminal import TerminalTestCase, full_run_lines, scrolled  # noqa: E402
from tintor import (DEFAULT_ARGS, DOOM2_BASE, DOOM_12_LENGTH, FOUND_12,  # noqa: E402
                    FOUND_DOOM2, NOT_FOUND_OUTPUT, STATUS_DONE, STATUS_NO_GAME_DATA,
                    binary_path, record, table_for_dots)


class ScreenTest(TerminalTestCase):
    def test_the_screen_is_cleared_and_the_run_starts_on_row_1(self):
        self.make_sparse("doom2.wad", 0)
        self.write_table(record(1, 5))
        # Fills every row, the last one included, before the tool starts.
        show_then_run = 'printf "EARLIER TEXT %s\\n" $(seq 1 24); printf "LAST ROW"; exec "$@"'
        self.pane.start_with_status(["sh", "-c", show_then_run, "sh", binary_path(),
                                     *DEFAULT_ARGS], self.dir)
        self.assertEqual(self.pane.wait_for_exit(), STATUS_DONE)
        self.assertScreen(*scrolled(full_run_lines(FOUND_DOOM2)))
        self.assertEqual(self.read_bytes("doom2.wad", DOOM2_BASE), bytes([4]))

    def test_no_game_data_shows_its_message_below_a_cleared_screen(self):
        self.start_tool(*DEFAULT_ARGS)
        self.assertEqual(self.pane.wait_for_exit(), STATUS_NO_GAME_DATA)
        self.assertScreen(*scrolled(NOT_FOUND_OUTPUT.decode().split("\r\n")[:-1]))

    def test_dots_fill_column_80_without_an_extra_empty_row(self):
        # 70 dots end exactly at column 80; the closing block's first line end
        # then moves down one row only. A 71st dot wraps to the next row.
        for dots in (69, 70, 71):
            with self.subTest(dots=dots):
                self.fresh_dir()
                self.fresh_pane()
                self.make_sparse("doom.wad", DOOM_12_LENGTH)
                self.write_skipped_records(table_for_dots(dots))
                self.start_tool(*DEFAULT_ARGS)
                self.assertEqual(self.pane.wait_for_exit(), STATUS_DONE)
                self.assertScreen(*scrolled(full_run_lines(FOUND_12, dots)))

    def test_text_scrolls_in_rows_1_to_24_and_row_25_stays_blank(self):
        dots = 70 + 80 * 25  # more rows of dots than the screen has
        self.make_sparse("doom2.wad", 0)
        self.write_skipped_records(table_for_dots(dots))
        self.start_tool(*DEFAULT_ARGS)
        self.assertEqual(self.pane.wait_for_exit(deadline=120), STATUS_DONE)
        rows, cursor_row = scrolled(full_run_lines(FOUND_DOOM2, dots))
        self.assertEqual(rows[0], "." * 80)
        self.assertEqual(rows[20], "Done!")
        self.assertEqual(rows[24], "")
        self.assertScreen(rows, cursor_row)


if __name__ == "__main__":
    tmux.skip_without_tmux()
    unittest.main(verbosity=2)
