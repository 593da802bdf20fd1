"""The command line end to end: the choices reaching the pass, help, version, failures."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from texts import ASK_RESET, HELP_LINES, redirected_line  # noqa: E402
from tintor import *  # noqa: E402,F403

FOUND_LINE = FOUND_DOOM2 + CRLF
DIALOGUE_START = FOUND_LINE + CRLF + CRLF + redirected_line(ASK_RESET)
HELP_BLOCK = b"".join(redirected_line(line) for line in HELP_LINES)
VERSION_OUTPUT = b"TINTOR2 2.0.0" + CRLF


class ChoicesTest(GameDirTestCase):
    """Each argument list as the shell hands it over, and the bytes the pass then writes."""

    CASES = [
        (["r"], probe_bytes(restore=True)),
        (["reset", "7"], probe_bytes(restore=True)),
        (["c"], probe_bytes(camouflage=True)),
        (["c", "a"], probe_bytes(camouflage=True, whole=True)),
        (["CA"], probe_bytes(camouflage=True, whole=True)),
        (["C", "ALL"], probe_bytes(camouflage=True)),
        (["color", "5"], probe_bytes(camouflage=True)),
        (["120"], probe_bytes(120)),
        (["120", "a"], probe_bytes(120, whole=True)),
        (["120 a"], probe_bytes(120, whole=True)),
        (["  120   A  "], probe_bytes(120, whole=True)),
        (["120", "", "", "A", ""], probe_bytes(120, whole=True)),  # empty words add spaces
        (["120A"], probe_bytes(120)),
        (["120", "P"], probe_bytes(120)),
        (["12", "3", "A"], probe_bytes(123)),
        (["2", "00"], probe_bytes(200)),
        (["3.5", "A"], probe_bytes(4, whole=True)),
        (["2.5"], probe_bytes(2)),
        (["254.5"], probe_bytes(254)),
        (["1e2"], probe_bytes(100)),
        (["&hff", "a"], probe_bytes(255, whole=True)),
        (["12abc"], probe_bytes(12)),
        (["A"], probe_bytes(0)),
        (["-x"], probe_bytes(0)),  # a sign and no digits
        (["-HX"], probe_bytes(0)),  # close to a help spelling, still a number
        (["\t"], probe_bytes(0)),  # a tab is not a space: no dialogue
    ]

    def test_each_argument_list_patches_the_chosen_bytes_without_a_question(self):
        for args, expected in self.CASES:
            with self.subTest(args=args):
                self.fresh_dir()
                self.write_probe()
                result = self.run_tool(args)
                self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
                self.assertEqual(self.probe_result(), expected)


class EmptyTailTest(GameDirTestCase):
    def test_no_argument_spaces_or_empty_words_start_the_dialogue(self):
        # Input from /dev/null ends the run at the first question.
        for args in ([], [""], ["   "], ["", " ", ""]):
            with self.subTest(args=args):
                self.fresh_dir()
                self.write_probe()
                result = self.run_tool(args)
                self.assertRun(result, DIALOGUE_START, STATUS_NO_GAME_DATA)
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)


class HelpTest(GameDirTestCase):
    SPELLINGS = [["?"], ["?anything", "else"], ["  ?  "], ["/?"], ["-?"], ["-h"], ["-H"],
                 ["/h"], ["--help"], ["--HeLp"], [" --help "]]

    def test_every_spelling_writes_the_help_block_after_detection_and_touches_nothing(self):
        for args in self.SPELLINGS:
            with self.subTest(args=args):
                self.fresh_dir()
                self.make_sparse("doom2.wad", 16)
                result = self.run_tool(args)
                self.assertRun(result, FOUND_LINE + HELP_BLOCK, STATUS_DONE)
                self.assertEqual(self.listing(), ["doom2.wad"], "no play.dat created")
                self.assertFileHolds("doom2.wad", 16)

    def test_detection_ends_the_run_before_the_help_block(self):
        for args in (["?"], ["--help"]):
            with self.subTest(args=args):
                self.fresh_dir()
                result = self.run_tool(args)
                self.assertRun(result, NOT_FOUND_OUTPUT, STATUS_NO_GAME_DATA)
                self.assertEqual(self.listing(), [])


class VersionTest(GameDirTestCase):
    def test_version_is_one_line_before_any_probe_even_in_an_empty_directory(self):
        for args in (["--version"], ["--VERSION"], ["  --Version  "]):
            with self.subTest(args=args):
                self.fresh_dir()
                result = self.run_tool(args)
                self.assertRun(result, VERSION_OUTPUT, STATUS_DONE)
                self.assertEqual(self.listing(), [])

    def test_version_with_more_words_is_a_color_number(self):
        self.write_probe()
        result = self.run_tool(["--version", "a"])
        self.assertRun(result, full_run_output(FOUND_DOOM2), STATUS_DONE)
        self.assertEqual(self.probe_result(), probe_bytes(0, whole=True))


class FailureTest(GameDirTestCase):
    def test_a_color_outside_a_byte_reaches_the_pass_and_stops_it_before_writing(self):
        for args in (["300"], ["255.5"], ["-1", "A"], ["-5"]):
            with self.subTest(args=args):
                self.fresh_dir()
                self.write_probe()
                result = self.run_tool(args)
                self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 5)
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)

    def test_a_color_outside_16_bits_stops_before_the_banner(self):
        for args in (["40000"], ["32767.5"], ["-32769"], ["1e400"]):
            with self.subTest(args=args):
                self.fresh_dir()
                self.make_sparse("doom2.wad", 16)
                result = self.run_tool(args)
                self.assertErrorReport(result, FOUND_LINE, 6)
                self.assertEqual(self.listing(), ["doom2.wad"], "the pass never began")

    def test_a_type_character_that_does_not_fit_is_a_type_mismatch(self):
        # Judged before the size: 1e400% is a mismatch, not an overflow.
        for args in (["1.5%"], ["40000%"], ["&hffff%"], ["1e2&"], ["1e400%"]):
            with self.subTest(args=args):
                self.fresh_dir()
                self.make_sparse("doom2.wad", 16)
                result = self.run_tool(args)
                self.assertErrorReport(result, FOUND_LINE, 13)
                self.assertEqual(self.listing(), ["doom2.wad"])

    def test_the_largest_16_bit_values_pass_the_options_step(self):
        # Inside 16 bits but not a byte: no overflow here, the pass refuses it.
        for args in (["32767.4"], ["-32768"], ["&h8000"]):
            with self.subTest(args=args):
                self.fresh_dir()
                self.write_probe()
                result = self.run_tool(args)
                self.assertErrorReport(result, pass_prefix(FOUND_DOOM2), 5)


if __name__ == "__main__":
    unittest.main(verbosity=2)
