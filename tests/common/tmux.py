"""A private tmux server with one 80x25 pane, for running tintor2 on a real terminal.

Every test owns its own server (tmux -L <unique name>) and kills only that one.
Tests synchronise by polling the pane's screen or a status file with a
deadline; a sleep is never the synchronisation.
"""

import fcntl
import itertools
import os
import struct
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import uuid

SKIP_STATUS = 77  # CTest's SKIP_RETURN_CODE for these scripts

WIDTH = 80
HEIGHT = 25
DEADLINE_SECONDS = 30
POLL_SECONDS = 0.02

_server_numbers = itertools.count()

CONFIG = """\
set -g status off
set -g remain-on-exit on
set -g monitor-bell on
set -g history-limit 2000
"""

# `sh -c` scripts that run their arguments after the status file's path, then
# record the exit status in that file (atomically, and without writing to the
# screen) and keep the pane open so that the final screen can be read.
_RECORD_STATUS = 'echo $? > "$status.new"; mv "$status.new" "$status"; exec sleep 100000'
# The wrapper outlives a Ctrl+C that the terminal turns into SIGINT for the
# whole foreground group (the Windows console under wine does); the program
# itself keeps its own handling.
_OUTLIVE_INTERRUPT = 'trap : INT; '
STATUS_WRAPPER = _OUTLIVE_INTERRUPT + 'status=$1; shift; "$@"; ' + _RECORD_STATUS
STATUS_WRAPPER_NULL_STDIN = (_OUTLIVE_INTERRUPT + 'status=$1; shift; "$@" < /dev/null; '
                             + _RECORD_STATUS)


def skip_without_tmux():
    """Ends the script with the skip status when tmux is not installed."""
    if shutil.which("tmux") is None:
        print("tmux is not installed; skipping the terminal tests")
        sys.exit(SKIP_STATUS)


class PaneTimeout(AssertionError):
    pass


# The Windows console under wine knows Home and End only in xterm's form
# (ESC [ H, ESC [ F), not in tmux's own (ESC [ 1 ~, ESC [ 4 ~).
XTERM_HOME_END = {"Home": ["1b", "5b", "48"], "End": ["1b", "5b", "46"]}


class Pane:
    """One tmux server and its single pane."""

    key_bytes = XTERM_HOME_END if os.environ.get("TINTOR2_SYSTEM") == "Windows" else {}

    def __init__(self, width=WIDTH, height=HEIGHT):
        self.width = width
        self.height = height
        self.scratch = tempfile.mkdtemp(prefix="tintor2-tmux-")
        self.socket = f"tintor2-test-{os.getpid()}-{next(_server_numbers)}-{uuid.uuid4().hex[:8]}"
        self.config = os.path.join(self.scratch, "tmux.conf")
        with open(self.config, "w") as f:
            f.write(CONFIG)
        self.status_file = os.path.join(self.scratch, "status")
        self.started = False

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.started:
            subprocess.run(self._command("kill-server"), capture_output=True)
            self.started = False
        shutil.rmtree(self.scratch, ignore_errors=True)

    def _command(self, *args):
        return ["tmux", "-L", self.socket, "-f", self.config, *args]

    def tmux(self, *args):
        done = subprocess.run(self._command(*args), capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)} failed: {done.stderr}")
        return done.stdout

    # Starting programs.

    def start(self, argv, cwd, env=None):
        """Starts `argv` as the pane's program in `cwd`."""
        env_args = []
        for name, value in (env or {}).items():
            env_args += ["-e", f"{name}={value}"]
        self.tmux("new-session", "-d", "-x", str(self.width), "-y", str(self.height), "-c", cwd,
                  *env_args, "--", *argv)
        self.started = True

    def start_with_status(self, argv, cwd, stdin_null=False):
        """Starts `argv` so that its exit status lands in a file and the pane stays."""
        wrapper = STATUS_WRAPPER_NULL_STDIN if stdin_null else STATUS_WRAPPER
        self.start(["sh", "-c", wrapper, "sh", self.status_file, *argv], cwd)

    def start_shell(self, cwd):
        """An interactive sh with a plain "$ " prompt."""
        self.start(["sh", "-i"], cwd, env={"PS1": "$ ", "ENV": "/dev/null", "HOME": self.scratch})

    # Reading the pane.

    def screen(self):
        """The pane's rows, trailing blanks removed, always `height` of them."""
        rows = self.tmux("capture-pane", "-p").split("\n")[:self.height]
        rows += [""] * (self.height - len(rows))
        return [row.rstrip(" ") for row in rows]

    def cursor(self):
        """(column, row), both counted from 1."""
        x, y = self.tmux("display", "-p", "#{cursor_x} #{cursor_y}").split()
        return int(x) + 1, int(y) + 1

    def bell_rang(self):
        return self.tmux("display", "-p", "#{window_bell_flag}").strip() == "1"

    def pending_input(self):
        """Bytes typed into the pane that no program has read yet."""
        tty = self.tmux("display", "-p", "#{pane_tty}").strip()
        fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            count = fcntl.ioctl(fd, termios.FIONREAD, struct.pack("i", 0))
            return struct.unpack("i", count)[0]
        finally:
            os.close(fd)

    def exit_status(self):
        """The status of the program started with start_with_status, None while it runs."""
        try:
            with open(self.status_file) as f:
                return int(f.read())
        except FileNotFoundError:
            return None

    def dump(self):
        return "\n".join(f"{n:2}|{row}" for n, row in enumerate(self.screen(), 1))

    # Typing.

    def send_text(self, text):
        self.tmux("send-keys", "-l", text)

    def send_keys(self, *keys):
        """Named keys as tmux knows them: Enter, Escape, BSpace, Left, C-c, F1, ..."""
        for key in keys:
            if key in self.key_bytes:
                self.tmux("send-keys", "-H", *self.key_bytes[key])
            else:
                self.tmux("send-keys", key)

    # Waiting.

    def wait_until(self, condition, what, deadline=DEADLINE_SECONDS):
        """Polls `condition(pane)` until it holds; fails with the screen when it never does."""
        end = time.monotonic() + deadline
        while True:
            if condition(self):
                return
            if time.monotonic() > end:
                raise PaneTimeout(f"timed out waiting for {what}; screen:\n{self.dump()}")
            time.sleep(POLL_SECONDS)

    def wait_for_text(self, text, deadline=DEADLINE_SECONDS):
        self.wait_until(lambda pane: any(text in row for row in pane.screen()), repr(text),
                        deadline)

    def wait_for_exit(self, deadline=DEADLINE_SECONDS):
        self.wait_until(lambda pane: pane.exit_status() is not None, "the program to end", deadline)
        return self.exit_status()

    def wait_for_file(self, path, deadline=DEADLINE_SECONDS):
        self.wait_until(lambda pane: os.path.exists(path), f"the file {path}", deadline)
