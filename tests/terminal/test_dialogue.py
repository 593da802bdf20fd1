"""The dialogue on a real terminal: the screen it leaves, the keys that answer
its questions, keys typed ahead, and the command line's help and version."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import tmux  # noqa: E402
from terminal import BANNER_LINES, CLOSING_LINES, TerminalTestCase, dot_rows, scrolled  # noqa: E402
import texts  # noqa: E402
from texts import HELP_LINES, STATUS_DONE, screen_row  # noqa: E402
from tintor import FOUND_DOOM2, binary_path, probe_bytes  # noqa: E402

FOUND = FOUND_DOOM2.decode()
ASK_RESET = screen_row(texts.ASK_RESET)
ASK_CAMOUFLAGE = screen_row(texts.ASK_CAMOUFLAGE)
ASK_COLOR = texts.ASK_COLOR  # the typed text follows on its row
ASK_COVERAGE = screen_row(texts.ASK_COVERAGE)
AFTER_DIALOGUE = [*BANNER_LINES, *dot_rows(0), *CLOSING_LINES]

# Waits in raw mode until the file named first exists, then becomes the tool;
# keys sent meanwhile wait unread on the terminal.
# Keys must only be typed once the terminal is raw: typed into a cooked
# terminal, Enter would be queued as a line feed.
HOLD_THEN_RUN = ('ready=$1; go=$2; shift 2; stty raw -echo; : > "$ready"; '
                 'while [ ! -e "$go" ]; do sleep 0.01; done; exec "$@"')


def count_rows(text):
    return lambda pane: sum(text in row for row in pane.screen())


class DialogueTestCase(TerminalTestCase):
    def setUp(self):
        super().setUp()
        self.write_probe()

    def start_dialogue(self):
        self.start_tool()
        self.pane.wait_for_text(ASK_RESET)

    def answer(self, key, next_text):
        """Presses one named key and waits for `next_text` to appear."""
        self.pane.send_keys(key)
        self.pane.wait_for_text(next_text)

    def finish(self, expected_rows, expected_bytes):
        self.assertEqual(self.pane.wait_for_exit(), STATUS_DONE, self.pane.dump())
        self.assertScreen(*scrolled(expected_rows))
        self.assertEqual(self.probe_result(), expected_bytes)


class TranscriptTest(DialogueTestCase):
    def test_the_screen_after_no_no_300_12_yes(self):
        self.start_dialogue()
        self.answer("n", ASK_CAMOUFLAGE)
        self.answer("N", "What color")
        self.pane.send_text("300")
        self.pane.send_keys("Enter")
        self.pane.wait_until(lambda pane: count_rows("What color")(pane) == 2,
                             "the color question asked again")
        self.pane.send_text("12")
        self.pane.send_keys("Enter")
        self.pane.wait_for_text(ASK_COVERAGE)
        self.pane.send_text("Y")
        self.finish([FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE, ASK_COLOR + "300",
                     ASK_COLOR + "12", ASK_COVERAGE, *AFTER_DIALOGUE],
                    probe_bytes(12, whole=True))

    def test_with_input_from_a_file_the_screen_shows_the_same_dialogue(self):
        keys = os.path.join(self.pane.scratch, "keys")
        with open(keys, "wb") as f:
            f.write(b"N\r\n12\r\n")
        from_file = 'keys=$1; shift; exec "$@" < "$keys"'
        self.pane.start_with_status(["sh", "-c", from_file, "sh", keys, binary_path()], self.dir)
        self.finish([FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE, ASK_COLOR + "12", ASK_COVERAGE,
                     *AFTER_DIALOGUE], probe_bytes(12))


class YesNoKeysTest(DialogueTestCase):
    def test_every_key_but_y_answers_no_and_is_not_shown(self):
        for key in ("Enter", "Escape", "F1", "Up", "Left", "Home", "C-c", "Space", "x", "n",
                    "M-y"):
            with self.subTest(key=key):
                self.fresh_dir()
                self.fresh_pane()
                self.write_probe()
                self.start_dialogue()
                self.answer(key, ASK_CAMOUFLAGE)
                self.answer("y", ASK_COVERAGE)
                self.pane.send_keys("n")
                self.finish([FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE, ASK_COVERAGE,
                             *AFTER_DIALOGUE], probe_bytes(camouflage=True))

    def test_y_to_the_reset_question_asks_nothing_more(self):
        for key in ("y", "Y"):
            with self.subTest(key=key):
                self.fresh_dir()
                self.fresh_pane()
                self.write_probe()
                self.start_dialogue()
                self.pane.send_keys(key)
                self.finish([FOUND, "", "", ASK_RESET, *AFTER_DIALOGUE],
                            probe_bytes(restore=True))

    def test_y_to_the_camouflage_question_skips_the_color(self):
        self.start_dialogue()
        self.answer("n", ASK_CAMOUFLAGE)
        self.answer("Y", ASK_COVERAGE)
        self.pane.send_keys("y")
        self.finish([FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE, ASK_COVERAGE, *AFTER_DIALOGUE],
                    probe_bytes(camouflage=True, whole=True))


class TypedAheadTest(DialogueTestCase):
    def run_with_keys_typed_ahead(self, *key_groups, pending):
        """Starts the tool only once `key_groups` wait unread on the terminal."""
        ready = os.path.join(self.pane.scratch, "ready")
        go = os.path.join(self.pane.scratch, "go")
        self.pane.start_with_status(["sh", "-c", HOLD_THEN_RUN, "sh", ready, go, binary_path()],
                                    self.dir)
        self.pane.wait_for_file(ready)
        for keys in key_groups:
            self.pane.send_keys(*keys)
        self.pane.wait_until(lambda pane: pane.pending_input() >= pending,
                             "the keys to wait unread on the terminal")
        with open(go, "w"):
            pass

    def test_keys_typed_before_the_first_question_answer_in_order(self):
        self.run_with_keys_typed_ahead(["n", "n", "1", "2", "Enter", "y"], pending=6)
        self.finish([FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE, ASK_COLOR + "12", ASK_COVERAGE,
                     *AFTER_DIALOGUE], probe_bytes(12, whole=True))

    def test_a_special_key_typed_ahead_is_one_answer(self):
        self.run_with_keys_typed_ahead(["Up"], ["y", "n"], pending=len("\x1b[A") + 2)
        self.finish([FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE, ASK_COVERAGE, *AFTER_DIALOGUE],
                    probe_bytes(camouflage=True))


class CommandLineOnTheTerminalTest(TerminalTestCase):
    def test_help_follows_the_detection_line_on_a_cleared_screen(self):
        self.make_sparse("doom2.wad", 16)
        self.start_tool("/?")
        self.assertEqual(self.pane.wait_for_exit(), STATUS_DONE)
        self.assertScreen(*scrolled([FOUND, *HELP_LINES]))
        self.assertEqual(self.listing(), ["doom2.wad"])

    def test_version_leaves_the_screen_as_it_was(self):
        show_then_run = 'printf "EARLIER TEXT\\n"; exec "$@"'
        self.pane.start_with_status(["sh", "-c", show_then_run, "sh", binary_path(),
                                     "--version"], self.dir)
        self.assertEqual(self.pane.wait_for_exit(), STATUS_DONE)
        self.assertEqual(self.pane.screen()[:3], ["EARLIER TEXT", "TINTOR2 2.0.0", ""])
        self.assertEqual(self.listing(), [])


if __name__ == "__main__":
    tmux.skip_without_tmux()
    unittest.main(verbosity=2)
