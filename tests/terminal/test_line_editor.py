"""The color line's editor on a real terminal: every editing key, the modes, the
255-character limit, lines wider than the screen, and the break stop."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import tmux  # noqa: E402
from terminal import (BANNER_LINES, CLOSING_LINES, KEY_WAIT_LINE, TEXT_ROWS,  # noqa: E402
                      TerminalTestCase, dot_rows, scrolled)
import texts  # noqa: E402
from texts import STATUS_BREAK, STATUS_DONE, screen_row  # noqa: E402
from tintor import FOUND_DOOM2, PROBE_UNTOUCHED, binary_path, probe_bytes  # noqa: E402

FOUND = FOUND_DOOM2.decode()
ASK_RESET = screen_row(texts.ASK_RESET)
ASK_CAMOUFLAGE = screen_row(texts.ASK_CAMOUFLAGE)
ASK_COLOR = texts.ASK_COLOR  # the typed text follows on its row
ASK_COVERAGE = screen_row(texts.ASK_COVERAGE)
COLOR_ROW = 6  # below the detection line, two empty lines and two questions
DIALOGUE_ROWS = [FOUND, "", "", ASK_RESET, ASK_CAMOUFLAGE]
AFTER_DIALOGUE = [*BANNER_LINES, *dot_rows(0), *CLOSING_LINES]


class T(str):
    """Literal text to type, as opposed to a tmux key name."""


def line_rows(text):
    """The screen rows of the color question and `text` behind it."""
    full = ASK_COLOR + text
    return [full[i:i + tmux.WIDTH].rstrip(" ") for i in range(0, len(full), tmux.WIDTH)]


def place(index, row=COLOR_ROW):
    """The (column, row) of text position `index` on the question's row."""
    linear = len(ASK_COLOR) + index
    return linear % tmux.WIDTH + 1, row + linear // tmux.WIDTH


def letters(count):
    """12 and then letters: a number that stops at A, whose shifts show on screen."""
    abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    return "12" + "".join(abc[i % len(abc)] for i in range(count - 2))


class LineEditorTestCase(TerminalTestCase):
    def start_at_color_line(self):
        self.write_probe()
        self.start_tool()
        self.pane.wait_for_text(ASK_RESET)
        self.pane.send_keys("n")
        self.pane.wait_for_text(ASK_CAMOUFLAGE)
        self.pane.send_keys("n")
        self.wait_for_line("", 0)

    def fresh_color_line(self):
        self.fresh_dir()
        self.fresh_pane()
        self.start_at_color_line()

    def state(self):
        return self.pane.screen(), self.pane.cursor()

    def press(self, *steps):
        typed = ""  # the text typed so far, while only text has been typed
        for step in steps:
            if isinstance(step, T):
                self.pane.send_text(step)
                if typed is not None:
                    typed += step
            elif step == "Escape":
                # A lone Esc is told from a sequence by a pause: it goes alone,
                # once the keys before it are shown, and the next key only once
                # it has shown its effect.
                if typed:
                    self.wait_for_line(typed, len(typed))
                before = self.state()
                self.pane.send_keys(step)
                self.pane.wait_until(lambda pane: self.state() != before, "Esc to take effect")
            else:
                self.pane.send_keys(step)
            if not isinstance(step, T):
                typed = None

    def wait_for_line(self, text, cursor, top_row=COLOR_ROW):
        """The line shows `text` from `top_row` down, nothing below, the cursor at `cursor`."""
        rows = line_rows(text)
        expected = rows + [""] * (tmux.HEIGHT - top_row + 1 - len(rows))
        where = place(cursor, top_row)

        def shown(pane):
            return pane.screen()[top_row - 1:] == expected and pane.cursor() == where

        try:
            self.pane.wait_until(shown, f"the line {text!r} with the cursor at {where}")
        except tmux.PaneTimeout as timeout:
            self.fail(f"{timeout}\ncursor: {self.pane.cursor()}")

    def enter_and_finish(self, color, rows_before_coverage):
        self.pane.send_keys("Enter")
        self.pane.wait_for_text(ASK_COVERAGE)
        self.pane.send_keys("n")
        self.assertEqual(self.pane.wait_for_exit(), STATUS_DONE, self.pane.dump())
        self.assertScreen(*scrolled([*rows_before_coverage, ASK_COVERAGE, *AFTER_DIALOGUE]))
        self.assertEqual(self.probe_result(), probe_bytes(color))


class EditingKeysTest(LineEditorTestCase):
    # (what, keys, text shown, cursor position, color after Enter)
    CASES = [
        ("overwrite at the start", [T("12"), "Home", T("3")], "32", 1, 32),
        ("Ins inserts", [T("25"), "Home", "IC", T("1")], "125", 1, 125),
        ("Ctrl+R inserts", [T("25"), "Home", "C-r", T("1")], "125", 1, 125),
        ("Ins again overwrites", [T("25"), "Home", "IC", "IC", T("1")], "15", 1, 15),
        ("Home overwrites", [T("25"), "Home", "IC", T("1"), "Home", T("2")], "225", 1, 225),
        ("Right overwrites", [T("105"), "Home", "IC", "Right", T("2")], "125", 2, 125),
        ("Left overwrites", [T("105"), "IC", "Left", T("2")], "102", 3, 102),
        ("Ctrl+Left to the word, overwrite", [T("10 5"), "IC", "C-Left", T("2")], "10 2", 4, 102),
        ("Ctrl+B to the word, overwrite", [T("10 5"), "IC", "C-b", T("2")], "10 2", 4, 102),
        ("Ctrl+Left over two words", [T("1 2 3"), "C-Left", "C-Left", T("9")], "1 9 3", 3, 193),
        ("Ctrl+Right to the next word", [T("10 5"), "Home", "IC", "C-Right", T("2")], "10 2", 4,
         102),
        ("Ctrl+F to the next word", [T("10 5"), "Home", "IC", "C-f", T("2")], "10 2", 4, 102),
        ("Backspace keeps insert", [T("15"), "Home", "IC", T("2"), "BSpace", T("2")], "215", 1,
         215),
        ("Backspace at the first position", [T("25"), "Home", "BSpace"], "5", 0, 5),
        ("Backspace at the end", [T("123"), "BSpace"], "12", 2, 12),
        ("Del", [T("125"), "Home", "Right", "DC"], "15", 1, 15),
        ("Del keeps insert", [T("15"), "Home", "IC", "DC", T("2")], "25", 1, 25),
        ("Tab keeps insert", [T("5"), "Home", "IC", "Tab", T("1")], "        15", 9, 15),
        ("Tab to the next multiple of 8", [T("1"), "Tab", T("2")], "1       2", 9, 12),
        ("Tab overwrites as typed spaces", [T("12345"), "Home", "Right", "Tab"], "1", 8, 1),
        ("Right at the end appends a space", [T("1"), "Right", T("2")], "1 2", 3, 12),
        ("Right inside the text", [T("123"), "Home", "Right", "Right", T("0")], "120", 3, 120),
        ("Home and End", [T("12"), "Home", "End", T("3")], "123", 3, 123),
        ("Ctrl+K is Home", [T("12"), "C-k", T("3")], "32", 1, 32),
        ("Ctrl+N is End", [T("12"), "C-k", "C-n", T("3")], "123", 3, 123),
        ("Ctrl+End erases to the end", [T("125"), "Home", "Right", "C-End"], "1", 1, 1),
        ("Ctrl+E erases to the end", [T("125"), "Home", "Right", "C-e", T("5")], "15", 2, 15),
        ("Esc erases the text", [T("99"), "Escape", T("7")], "7", 1, 7),
        ("Ctrl+U erases the text", [T("99"), "Home", "C-u", T("7")], "7", 1, 7),
        ("F1 and F12 are ignored", [T("1"), "F1", "F12", T("2")], "12", 2, 12),
        ("Enter with the cursor inside", [T("123"), "Home"], "123", 0, 123),
    ]

    def test_each_key_sequence_shows_its_line_and_gives_its_color(self):
        for what, keys, text, cursor, color in self.CASES:
            with self.subTest(what):
                self.fresh_color_line()
                self.press(*keys)
                self.wait_for_line(text, cursor)
                self.assertFalse(self.pane.bell_rang(), "no key here is refused")
                self.enter_and_finish(color, [*DIALOGUE_ROWS, ASK_COLOR + text.rstrip(" ")])

    def test_refused_keys_beep_and_change_nothing(self):
        for key in ("Up", "Down", "PPage", "NPage", "BTab", "M-a", "C-g", "C-l"):
            with self.subTest(key=key):
                self.fresh_color_line()
                self.press(T("1"))
                self.wait_for_line("1", 1)
                self.assertFalse(self.pane.bell_rang())
                self.press(key, T("2"))
                self.wait_for_line("12", 2)
                self.assertTrue(self.pane.bell_rang(), f"{key} rang no bell")
                self.enter_and_finish(12, [*DIALOGUE_ROWS, ASK_COLOR + "12"])


class LongLineTest(LineEditorTestCase):
    def test_a_line_wider_than_the_screen_wraps_and_is_redrawn_across_rows(self):
        self.start_at_color_line()
        text = letters(130)  # three rows: 46, 80 and 4 characters
        self.press(T(text))
        self.wait_for_line(text, len(text))
        self.press("Home")
        self.wait_for_line(text, 0)
        # Deleting at the start shifts every row; the last character must vanish.
        self.press("DC")
        text = text[1:]
        self.wait_for_line(text, 0)
        self.press("IC", T("9"))
        text = "9" + text
        self.wait_for_line(text, 1)
        # Across the row boundary in both directions.
        self.press("Home", *["Right"] * 46)
        self.wait_for_line(text, 46)
        self.press("Left")
        self.wait_for_line(text, 45)
        self.press("Right", "BSpace")  # deletes the last character of the first row
        text = text[:45] + text[46:]
        self.wait_for_line(text, 45)
        self.press("End")
        self.wait_for_line(text, len(text))
        self.press("C-Left")  # the whole text is one word
        self.wait_for_line(text, 0)
        self.enter_and_finish(92, [*DIALOGUE_ROWS, *line_rows(text)])

    def test_a_line_that_fills_its_row_ends_without_an_empty_row(self):
        self.start_at_color_line()
        text = "0" * 45 + "7"  # up to column 80
        self.press(T(text))
        self.wait_for_line(text, len(text))
        self.assertEqual(self.pane.cursor(), (1, COLOR_ROW + 1))
        self.enter_and_finish(7, [*DIALOGUE_ROWS, ASK_COLOR + text])

    def test_the_line_holds_255_characters_and_refuses_more_with_a_beep(self):
        self.start_at_color_line()
        text = "0" * 254 + "7"
        self.press(T(text))
        self.wait_for_line(text, 255)
        self.assertFalse(self.pane.bell_rang())
        self.press(T("8"))
        self.pane.wait_until(lambda pane: pane.bell_rang(), "the bell for the 256th character")
        self.wait_for_line(text, 255)
        self.press("Home", "IC", T("5"), "Right")  # inserting is refused as well
        self.wait_for_line(text, 1)
        self.press("Home", "DC", "End", T("9"))
        text = "0" * 253 + "79"
        self.wait_for_line(text, 255)
        self.enter_and_finish(79, [*DIALOGUE_ROWS, *line_rows(text)])

    def test_a_line_wrapping_on_the_last_text_row_scrolls_the_text_area(self):
        self.start_at_color_line()
        # 18 refused colors bring the question down to row 24, the last text row.
        refused_rows = []
        for number in range(18):
            self.press(T("300"), "Enter")
            refused_rows.append(ASK_COLOR + "300")
            self.wait_for_line("", 0, top_row=COLOR_ROW + number + 1)
        text = "0" * 99 + "5"
        self.press(T(text))
        self.wait_for_line(text, len(text), top_row=TEXT_ROWS - 1)
        self.assertEqual(self.pane.screen()[-1], "", "the last row stays blank")
        self.press("Home")
        self.wait_for_line(text, 0, top_row=TEXT_ROWS - 1)
        self.enter_and_finish(5, [*DIALOGUE_ROWS, *refused_rows, *line_rows(text)])


class BreakTest(LineEditorTestCase):
    def test_ctrl_c_writes_break_behind_the_text_and_waits_for_a_key(self):
        for keys, text in (([T("12")], "12"), ([T("123"), "Home"], "123"), ([], "")):
            with self.subTest(text=text):
                self.fresh_color_line()
                self.press(*keys, "C-c")
                self.pane.wait_for_text(KEY_WAIT_LINE)
                self.assertStillRunning()
                rows = [*DIALOGUE_ROWS, ASK_COLOR + text + "*Break*", KEY_WAIT_LINE]
                self.assertScreen(rows + [""] * (tmux.HEIGHT - len(rows)))
                self.assertEqual(self.press_until_exit(), STATUS_BREAK)
                self.assertScreen(*scrolled(rows))
                self.assertEqual(self.probe_result(), PROBE_UNTOUCHED)


class BreakRestoresTerminalTest(TerminalTestCase):
    def test_the_terminal_modes_are_the_same_after_the_break(self):
        self.write_probe()
        self.pane.start_shell(self.dir)
        self.pane.wait_for_text("$")
        before = os.path.join(self.pane.scratch, "before")
        after = os.path.join(self.pane.scratch, "after")
        status = self.pane.status_file
        self.pane.send_text(f"stty -a > {before}; {binary_path()}; echo $? > {status}.new; "
                            f"mv {status}.new {status}; stty -a > {after}.new; "
                            f"mv {after}.new {after}")
        self.pane.send_keys("Enter")
        self.pane.wait_for_text(ASK_RESET)
        self.pane.send_keys("n")
        self.pane.wait_for_text(ASK_CAMOUFLAGE)
        self.pane.send_keys("n")
        self.pane.wait_for_text(ASK_COLOR.rstrip(" "))
        self.pane.send_text("12")
        self.pane.send_keys("C-c")
        self.pane.wait_for_text(KEY_WAIT_LINE)
        self.assertEqual(self.press_until_exit(), STATUS_BREAK)
        self.pane.wait_for_file(after)
        with open(before) as modes_before, open(after) as modes_after:
            self.assertEqual(modes_after.read(), modes_before.read())


if __name__ == "__main__":
    tmux.skip_without_tmux()
    unittest.main(verbosity=2)
