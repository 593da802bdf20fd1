"""What tintor2 should leave on an 80x25 screen, and a test case that owns a pane.

A test prepares its directory (make_sparse, write_table), starts the tool with
start_tool(*args), waits for a screen state (pane.wait_for_text, wait_until),
types (pane.send_text for literal text, pane.send_keys for named keys such as
Enter, BSpace, C-Left, F1), and reads the outcome: pane.screen(), pane.cursor(),
pane.bell_rang(), pane.wait_for_exit() for the exit status.
"""

import os
import shutil
import tempfile
import time

import tmux
from tintor import CRLF, GameDirTestCase, binary_path, working_line

TEXT_ROWS = tmux.HEIGHT - 1  # the tool's text scrolls in all rows but the last
BANNER_LINES = ["", "TINTOR2 - recolors the player sprites of DOOM and DOOM II", ""]
CLOSING_LINES = ["", "Done!", "", ""]
KEY_WAIT_LINE = "Hit any key to return to system"
REPORT_ROW = r"{message} in module TINTOR2  at address [0-9A-F]{{4}}:[0-9A-F]{{4}}"


def dot_rows(dots):
    """"WORKING..." and its dots as screen rows."""
    return [row.decode() for row in working_line(dots).split(CRLF)]


def scrolled(lines):
    """The screen after writing `lines`, the cursor on a fresh row after them.

    Returns (rows, cursor_row). Only rows 1 to TEXT_ROWS scroll; the last row
    stays blank.
    """
    text = lines + [""]  # the row the cursor ends on
    visible = text[-TEXT_ROWS:]
    cursor_row = len(visible)
    rows = visible + [""] * (tmux.HEIGHT - len(visible))
    return rows, cursor_row


def full_run_lines(found_line, dots=0):
    return [found_line.decode(), *BANNER_LINES, *dot_rows(dots), *CLOSING_LINES]


class TerminalTestCase(GameDirTestCase):
    def setUp(self):
        super().setUp()
        self.pane = None
        self.fresh_pane()

    def fresh_pane(self):
        """A new server and pane (one per table row); the previous one is closed."""
        if self.pane is not None:
            self.pane.close()
        self.pane = tmux.Pane()
        self.addCleanup(self.pane.close)

    def start_tool(self, *args, stdin_null=False, env=None):
        self.pane.start_with_status([*self.env_prefix(env or {}), binary_path(), *args], self.dir,
                                    stdin_null=stdin_null)

    def assertScreen(self, rows, cursor_row=None):
        screen = self.pane.screen()
        self.assertEqual(screen, rows, "\n" + self.pane.dump())
        if cursor_row is not None:
            self.assertEqual(self.pane.cursor(), (1, cursor_row), "\n" + self.pane.dump())

    def assertStillRunning(self, seconds=1.0):
        """The program has not ended during `seconds` (a correct one never would)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.assertIsNone(self.pane.exit_status(), "the program ended\n" + self.pane.dump())
            time.sleep(tmux.POLL_SECONDS)

    def press_until_exit(self, key="x", every_seconds=1.0):
        """Presses `key` until the program ends; a key can land in the pause before the
        wait, where it is rightly discarded, so one press alone could be lost."""
        deadline = time.monotonic() + tmux.DEADLINE_SECONDS
        while time.monotonic() < deadline:
            self.pane.send_text(key)
            try:
                return self.pane.wait_for_exit(deadline=every_seconds)
            except tmux.PaneTimeout:
                continue
        self.fail("the program never ended after a key\n" + self.pane.dump())

    def hold_table_reads(self, table=b""):
        """Writes play.dat and gives the environment under which the pass's first
        read of it waits until the test has closed the returned pipe (a shim
        holds it there): a known point inside the pass, after "WORKING..."."""
        self.write_table(table)
        gate = os.path.join(tempfile.mkdtemp(prefix="tintor2-gate-"), "gate")
        self.addCleanup(shutil.rmtree, os.path.dirname(gate), ignore_errors=True)
        os.mkfifo(gate)
        held = os.fdopen(os.open(gate, os.O_RDWR), "wb", buffering=0)
        self.addCleanup(held.close)
        env = {**self.preloading("TINTOR2_TABLE_READ_GATE_SHIM"), "TINTOR2_TABLE_READ_GATE": gate}
        return env, held

    @staticmethod
    def env_prefix(env):
        """`env` as the words that run a program under it."""
        return ["env", *("%s=%s" % item for item in env.items())]
