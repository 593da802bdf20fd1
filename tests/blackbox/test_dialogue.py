"""The keyboard dialogue with redirected input and output: the exact transcript,
the byte meanings of the typed line, the repeats and every way the input ends."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import texts  # noqa: E402
from texts import STATUS_BREAK, redirected_line  # noqa: E402
from tintor import *  # noqa: E402,F403

START = FOUND_DOOM2 + CRLF + CRLF + CRLF
ASK_RESET = redirected_line(texts.ASK_RESET)
ASK_CAMOUFLAGE = redirected_line(texts.ASK_CAMOUFLAGE)
ASK_COLOR = texts.ASK_COLOR.encode()
ASK_COVERAGE = redirected_line(texts.ASK_COVERAGE)
REDO = CRLF + redirected_line(texts.REDO_FROM_START)
AFTER_DIALOGUE = BANNER + working_line(0) + CLOSING_BLOCK


def color_lines(*typed):
    """The color question once per typed line, each line as it was finished."""
    return b"".join(ASK_COLOR + line + CRLF for line in typed)


def color_dialogue(*typed):
    """No reset, no camouflage, the typed lines, then the coverage question."""
    return START + ASK_RESET + ASK_CAMOUFLAGE + color_lines(*typed) + ASK_COVERAGE


class DialogueTestCase(GameDirTestCase):
    def setUp(self):
        super().setUp()
        self.write_probe()

    def run_with_input(self, data, args=()):
        """A run with `data` as its standard input (a regular file)."""
        handle, path = tempfile.mkstemp(prefix="tintor2-input-")
        self.addCleanup(os.remove, path)
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        return self.run_tool(args, stdin_path=path)

    def assertDialogueRun(self, data, transcript, expected_bytes):
        result = self.run_with_input(data)
        self.assertRun(result, transcript + AFTER_DIALOGUE, STATUS_DONE)
        self.assertEqual(self.probe_result(), expected_bytes)

    def fresh_probe(self):
        self.fresh_dir()
        self.write_probe()


class TranscriptTest(DialogueTestCase):
    def test_the_example_input_answers_each_question_with_the_next_byte(self):
        # N answers the reset question, CR the camouflage question; the color
        # line skips the LF and reads 12; the last LF answers the coverage question.
        self.assertDialogueRun(b"N\r\n12\r\n", color_dialogue(b"12"), probe_bytes(12))

    def test_the_tool_reads_no_byte_beyond_the_ones_it_used(self):
        # What the tool leaves unread is there for the next program, from a
        # regular file and from a pipe alike.
        script = '"$0" "$@"; status=$?; cat; exit $status'
        data = b"N\r\n12\r\nLEFT FOR THE NEXT PROGRAM"
        handle, path = tempfile.mkstemp(prefix="tintor2-input-")
        self.addCleanup(os.remove, path)
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        for source in ("file", "pipe"):
            with self.subTest(source=source):
                self.fresh_probe()
                command = ["sh", "-c", script, binary_path()]
                if source == "file":
                    with open(path, "rb") as stdin:
                        done = subprocess.run(command, cwd=self.dir, stdin=stdin,
                                              capture_output=True, timeout=120)
                else:
                    done = subprocess.run(command, cwd=self.dir, input=data,
                                          capture_output=True, timeout=120)
                self.assertEqual(done.stdout, color_dialogue(b"12") + AFTER_DIALOGUE
                                 + b"LEFT FOR THE NEXT PROGRAM")
                self.assertEqual(done.returncode, STATUS_DONE)
                self.assertEqual(self.probe_result(), probe_bytes(12))

    def test_yes_answers_and_the_questions_they_skip(self):
        cases = [
            (b"y", START + ASK_RESET, probe_bytes(restore=True)),
            (b"Y", START + ASK_RESET, probe_bytes(restore=True)),
            (b"ny" + b"y", START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COVERAGE,
             probe_bytes(camouflage=True, whole=True)),
            (b"nYn", START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COVERAGE,
             probe_bytes(camouflage=True)),
            (b"nn7\rY", color_dialogue(b"7"), probe_bytes(7, whole=True)),
        ]
        for data, transcript, expected in cases:
            with self.subTest(data=data):
                self.fresh_probe()
                self.assertDialogueRun(data, transcript, expected)

    def test_every_other_byte_answers_no(self):
        for key in (b"n", b"N", b"\r", b"\n", b"\x1b", b"\x03", b"\x00", b" ", b"x", b"\xff"):
            with self.subTest(key=key):
                self.fresh_probe()
                # No to the reset question, so the camouflage question follows.
                self.assertDialogueRun(key + b"yn",
                                       START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COVERAGE,
                                       probe_bytes(camouflage=True))


class ColorLineTest(DialogueTestCase):
    # (typed bytes, the lines as the output shows them, the color)
    CASES = [
        (b"300\r12", [b"300", b"12"], 12),
        (b"256\r-1\r-0.5\r3.7", [b"256", b"-1", b"-0.5", b"3.7"], 3),
        (b"255.9", [b"255.9"], 255),
        (b"", [b""], 0),
        (b"   ", [b"   "], 0),
        (b"&H10", [b"&H10"], 16),
        (b"1e2", [b"1e2"], 100),
        (b"ABC", [b"ABC"], 0),
        (b"12ABC", [b"12ABC"], 12),
        (b"2 00", [b"2 00"], 200),
        (b'"1,2"', [b'"1,2"'], 1),
        (b'"12', [b'"12'], 12),
        # The bytes with an editing role.
        (b"\n12", [b"12"], 12),
        (b"1\n2", [b"12"], 12),
        (b"\t5", [b"        5"], 5),
        (b"1\t2", [b"1       2"], 12),
        (b"99\x1b7", [b"7"], 7),
        (b"17\x083", [b"13"], 13),
        (b"\x085", [b"5"], 5),
        (b"1\x072", [b"12"], 12),  # Ctrl+G is refused
        (b"12\x0b3", [b"32"], 32),  # Ctrl+K is Home; the line is in overwrite mode
        (b"0" * 254 + b"7" + b"89", [b"0" * 254 + b"7"], 7),  # 255 characters at most
    ]

    def test_each_typed_line_gives_its_color(self):
        for typed, shown, color in self.CASES:
            with self.subTest(typed=typed):
                self.fresh_probe()
                self.assertDialogueRun(b"nn" + typed + b"\rn", color_dialogue(*shown),
                                       probe_bytes(color))

    def test_a_line_of_more_than_one_item_is_typed_anew_after_redo_from_start(self):
        for rejected in (b"1,2", b'"1"2', b",", b'"1" ,'):
            with self.subTest(rejected=rejected):
                self.fresh_probe()
                transcript = (START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COLOR + rejected + CRLF
                              + REDO + b"? 7" + CRLF + ASK_COVERAGE)
                self.assertDialogueRun(b"nn" + rejected + b"\r7\rn", transcript, probe_bytes(7))

    def test_redo_from_start_repeats_without_limit_and_keeps_the_question_away(self):
        transcript = (START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COLOR + b"1,2" + CRLF + REDO
                      + b"? 3,4" + CRLF + REDO + b"? 300" + CRLF + color_lines(b"9")
                      + ASK_COVERAGE)
        self.assertDialogueRun(b"nn1,2\r3,4\r300\r9\rn", transcript, probe_bytes(9))


class InputEndsTest(DialogueTestCase):
    def test_input_that_runs_out_at_a_key_question_ends_quietly_with_status_1(self):
        cases = [
            (b"", START + ASK_RESET),
            (b"n", START + ASK_RESET + ASK_CAMOUFLAGE),
            (b"ny", START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COVERAGE),
            (b"nn12\r", color_dialogue(b"12")),
        ]
        for data, transcript in cases:
            with self.subTest(data=data):
                self.fresh_probe()
                result = self.run_with_input(data)
                self.assertRun(result, transcript, STATUS_NO_GAME_DATA)
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)

    def test_input_that_runs_out_on_the_color_line_is_input_past_end_of_file(self):
        for typed in (b"", b"12", b"12\n", b"1,2\r"):
            with self.subTest(typed=typed):
                self.fresh_probe()
                result = self.run_with_input(b"nn" + typed)
                if typed == b"1,2\r":
                    shown = ASK_COLOR + b"1,2" + CRLF + REDO + b"? "
                else:
                    shown = ASK_COLOR + typed.replace(b"\n", b"")
                self.assertErrorReport(result, START + ASK_RESET + ASK_CAMOUFLAGE + shown, 62)
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)

    def test_ctrl_c_on_the_color_line_is_the_break_stop(self):
        for typed, shown in ((b"12", b"12"), (b"", b""), (b"1\t", b"1       ")):
            with self.subTest(typed=typed):
                self.fresh_probe()
                result = self.run_with_input(b"nn" + typed + b"\x03" + b"5\rn")
                self.assertRun(result,
                               START + ASK_RESET + ASK_CAMOUFLAGE + ASK_COLOR + shown + b"*Break*",
                               STATUS_BREAK)
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)

    def test_a_typed_color_that_does_not_fit_stops_the_run(self):
        # (typed line, error): the whole part must fit 16 bits after rounding down.
        for typed, error in ((b"32768", 6), (b"-32768.5", 6), (b"1e400", 6), (b"1.5%", 13),
                             (b"40000%", 13)):
            with self.subTest(typed=typed):
                self.fresh_probe()
                result = self.run_with_input(b"nn" + typed + b"\r12\rn")
                self.assertErrorReport(result, color_dialogue(typed)[:-len(ASK_COVERAGE)], error)
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)


if __name__ == "__main__":
    unittest.main(verbosity=2)
