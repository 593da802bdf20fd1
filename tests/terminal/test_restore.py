"""The terminal is the user's again after every way a run ends."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import tmux  # noqa: E402
from terminal import KEY_WAIT_LINE, TerminalTestCase  # noqa: E402
from tintor import DEFAULT_ARGS, binary_path, record  # noqa: E402


class RestoreTest(TerminalTestCase):
    """Runs the tool from an interactive sh, with `stty -a` before and after it and
    more lines than the screen holds afterwards."""

    def setUp(self):
        super().setUp()
        self.start_shell_beside_doom2()

    def start_shell_beside_doom2(self):
        self.make_sparse("doom2.wad", 0)
        self.before = os.path.join(self.pane.scratch, "before")
        self.after = os.path.join(self.pane.scratch, "after")
        self.pane.start_shell(self.dir)
        self.pane.wait_for_text("$")

    def type_line(self, text):
        self.pane.send_text(text)
        self.pane.send_keys("Enter")

    def tool_line(self, env=None):
        tool = " ".join(["%s=%s" % item for item in (env or {}).items()]
                        + [binary_path(), *DEFAULT_ARGS])
        return f"stty -a > {self.before}; {tool}"

    def after_line(self):
        return f"stty -a > {self.after}.new; mv {self.after}.new {self.after}; seq 1 40; printf END"

    def type_session(self):
        status = self.pane.status_file
        self.type_line(f"{self.tool_line()}; echo $? > {status}.new; mv {status}.new {status}; "
                       f"{self.after_line()}")

    def assertTerminalRestored(self):
        self.pane.wait_for_file(self.after)
        with open(self.before) as before, open(self.after) as after:
            self.assertEqual(after.read(), before.read(), "terminal modes after the run")
        # The whole screen scrolls again: the last output lands on row 25.
        self.pane.wait_until(lambda pane: pane.screen()[-1].startswith("END"),
                             "END on the last row")
        self.assertEqual(self.pane.screen()[-2], "40")

    def shell_children(self):
        shell = int(self.pane.tmux("display", "-p", "#{pane_pid}"))
        with open(f"/proc/{shell}/task/{shell}/children") as f:
            return [int(pid) for pid in f.read().split()]

    def test_after_a_full_run(self):
        self.write_table(record(1, 5))
        self.type_session()
        self.assertEqual(self.pane.wait_for_exit(), 0)
        self.assertTerminalRestored()

    def test_after_the_error_report_and_its_key_wait(self):
        self.write_table(record(1, 0))
        self.type_session()
        self.pane.wait_for_text(KEY_WAIT_LINE)
        self.assertEqual(self.press_until_exit(), 5)
        self.assertTerminalRestored()

    def test_after_an_exception_that_nothing_catches(self):
        preload = self.preloading("TINTOR2_THROW_ON_KEY_READ")
        environment = " ".join(f"{name}={value}" for name, value in preload.items())
        status = self.pane.status_file
        # No arguments: the dialogue's first key read throws.
        self.type_line(f"stty -a > {self.before}; {environment} {binary_path()}; "
                       f"echo $? > {status}.new; mv {status}.new {status}; {self.after_line()}")
        self.assertEqual(self.pane.wait_for_exit(), 134)  # aborted, as before
        self.assertTerminalRestored()

    def test_after_a_terminating_signal(self):
        # The shell drops the rest of a command line whose job died of SIGINT,
        # so the commands after the tool are typed once it has ended.
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=signum.name):
                self.fresh_dir()
                self.fresh_pane()
                self.start_shell_beside_doom2()
                env, _ = self.hold_table_reads()  # the pass waits there until the signal
                self.type_line(self.tool_line(env))
                self.pane.wait_for_text("WORKING...")
                children = self.shell_children()
                self.assertEqual(len(children), 1, "the tool is the shell's only child")
                os.kill(children[0], signum)
                self.pane.wait_until(lambda pane: not self.shell_children(), "the tool to end")
                self.type_line(self.after_line())
                self.assertTerminalRestored()


if __name__ == "__main__":
    tmux.skip_without_tmux()
    unittest.main(verbosity=2)
