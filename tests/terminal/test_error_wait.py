"""The error report on a terminal: its layout and the wait for a key."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import tmux  # noqa: E402
from terminal import (BANNER_LINES, KEY_WAIT_LINE, REPORT_ROW, TerminalTestCase,  # noqa: E402
                      dot_rows)
from tintor import (DEFAULT_ARGS, DOOM2_BASE, FOUND_DOOM2, binary_path,  # noqa: E402
                    error_report_pattern, pass_prefix, record, records)

ILLEGAL_FUNCTION_CALL = 5
REPORT_5 = REPORT_ROW.format(message="Illegal function call")


class KeyWaitTest(TerminalTestCase):
    def setUp(self):
        super().setUp()
        self.make_sparse("doom2.wad", 0)

    def assertReportScreen(self, with_key_wait):
        screen = self.pane.screen()
        before = [FOUND_DOOM2.decode(), *BANNER_LINES, *dot_rows(0)]
        self.assertEqual(screen[:5], before, self.pane.dump())
        self.assertRegex(screen[5], "^" + REPORT_5 + "$")
        rest = ["", KEY_WAIT_LINE] if with_key_wait else []
        self.assertEqual(screen[6:], rest + [""] * (tmux.HEIGHT - 6 - len(rest)), self.pane.dump())

    def test_the_report_waits_for_a_key_then_ends_with_the_error_number(self):
        self.write_table(records([(1, 5), (2, 0)]))
        self.start_tool(*DEFAULT_ARGS)
        self.pane.wait_for_text(KEY_WAIT_LINE)
        self.assertStillRunning()
        self.assertReportScreen(with_key_wait=True)
        self.assertEqual(self.read_bytes("doom2.wad", DOOM2_BASE), bytes([4]),
                         "the earlier byte is in the file while the report is shown")
        self.assertEqual(self.press_until_exit(), ILLEGAL_FUNCTION_CALL)
        self.assertReportScreen(with_key_wait=True)  # the key is not shown
        self.assertEqual(self.pane.cursor(), (1, 9))

    def test_keys_typed_before_the_report_do_not_end_the_wait(self):
        env, gate = self.hold_table_reads(record(1, 0))
        self.start_tool(*DEFAULT_ARGS, env=env)
        self.pane.wait_for_text("WORKING...")
        self.pane.send_text("yes")
        self.pane.send_keys("Enter", "Escape", "Up")
        typed = len("yes") + 1 + 1 + len("\x1b[A")
        self.pane.wait_until(lambda pane: pane.pending_input() >= typed,
                             "the typed keys to wait unread on the terminal")
        gate.close()
        self.pane.wait_for_text(KEY_WAIT_LINE)
        self.assertStillRunning()
        self.assertReportScreen(with_key_wait=True)
        self.assertEqual(self.press_until_exit(), ILLEGAL_FUNCTION_CALL)

    def test_with_input_redirected_the_report_ends_the_run_without_a_wait(self):
        self.write_table(record(1, 0))
        self.start_tool(*DEFAULT_ARGS, stdin_null=True)
        self.assertEqual(self.pane.wait_for_exit(), ILLEGAL_FUNCTION_CALL)
        self.assertReportScreen(with_key_wait=False)

    def test_with_output_redirected_the_report_goes_to_the_file_without_a_wait(self):
        self.write_table(record(1, 0))
        out_path = os.path.join(self.pane.scratch, "out")
        to_file = 'out=$1; shift; exec "$@" > "$out"'
        self.pane.start_with_status(["sh", "-c", to_file, "sh", out_path, binary_path(),
                                     *DEFAULT_ARGS], self.dir)
        self.assertEqual(self.pane.wait_for_exit(), ILLEGAL_FUNCTION_CALL)
        with open(out_path, "rb") as f:
            output = f.read()
        prefix = pass_prefix(FOUND_DOOM2)
        self.assertEqual(output[:len(prefix)], prefix)
        self.assertIsNotNone(error_report_pattern(ILLEGAL_FUNCTION_CALL).fullmatch(
            output[len(prefix):]), output)
        self.assertEqual(self.pane.screen(), [""] * tmux.HEIGHT)


if __name__ == "__main__":
    tmux.skip_without_tmux()
    unittest.main(verbosity=2)
