#!/usr/bin/env python3
"""The companion as a writer among others, on the project's demo IWAD: a file
another program writes is refused before anything is written; a file size
limit, or INT, TERM, HUP or QUIT during a write, leaves the old file and no
temporary file; a kill at any point of a write leaves the old file and at
most a temporary file that the next write removes, and a live writer's
temporary file is never removed; a replaced file keeps its private mode from
the start; names outside the ANSI code page (Windows) reach the file system
as given."""

import argparse
import contextlib
import fcntl
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import build, exit_with, expect, ok, run  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import tmux  # noqa: E402
from limits import limit_file_size  # noqa: E402

OLD = b"old contents\n"
# A name other than doom2.wad needs the base that name would have given.
BASE = ["--base", "1484872"]
# Each command that writes its output through a temporary file.
WRITES = [
    ("build -o", ["build", "doom2.wad", "-o", "out.dat", "--force"], "out.dat"),
    ("export", ["export", "doom2.wad", "--as", "120 A", "-o", "out.wad"], "out.wad"),
    ("preview", ["preview", "doom2.wad", "--as", "120 A", "-o", "out.png"], "out.png"),
]


class Companion:
    def __init__(self, args, directory):
        self.args = args
        self.directory = directory
        self.windows = args.system == "Windows"

    def path(self, name):
        return os.path.join(self.directory, name)

    def run(self, *arguments, preexec_fn=None, env=None):
        return run_in(self.directory, [self.args.table_tool, *arguments], preexec_fn, env)

    def preloading(self, **variables):
        # A sanitized binary wants its run-time first; the shim comes before it.
        asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""),
                                      "verify_asan_link_order=0"]))
        return {**os.environ, "LD_PRELOAD": self.args.shim, "ASAN_OPTIONS": asan, **variables}

    def put_old(self, name, mode=0o644):
        with open(self.path(name), "wb") as out:
            out.write(OLD)
        os.chmod(self.path(name), mode)

    def temporaries(self):
        return sorted(entry for entry in os.listdir(self.directory) if entry.endswith(".tmp"))

    def expect_old(self, name, what):
        with open(self.path(name), "rb") as kept:
            expect(kept.read() == OLD, "%s: the old %s is kept" % (what, name))

    def expect_old_and_no_temporary(self, name, what):
        self.expect_old(name, what)
        left = self.temporaries()
        expect(not left, "%s: temporary files left: %s" % (what, left))


def run_in(directory, command, preexec_fn=None, env=None):
    return subprocess.run(command, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True,
                          preexec_fn=preexec_fn, env=env, timeout=300)


def wad_bytes(companion):
    with open(companion.path("doom2.wad"), "rb") as wad:
        return wad.read()


@contextlib.contextmanager
def another_writer(companion):
    """The game data file held by another writer: on POSIX a record lock of
    this script, on Windows (whose share modes wine keeps in its server) a
    Windows program that holds it as a patching run does."""
    if not companion.windows:
        with open(companion.path("doom2.wad"), "r+b") as held:
            fcntl.lockf(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            yield
        return
    holder = subprocess.Popen([companion.args.holder, "doom2.wad"], cwd=companion.directory,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        state = holder.stdout.readline().strip()
        expect(state == b"held", "the holder holds the file: %r" % state)
        yield
    finally:
        holder.communicate(b"\n", timeout=120)


def second_writer_is_refused(companion):
    before = wad_bytes(companion)
    with another_writer(companion):
        refused = companion.run("apply", "doom2.wad", "--as", "120 A")
        checked = companion.run("check", "doom2.wad")
        tool = run_in(companion.directory, [companion.args.tool, "120", "A"])
    expect(tool.returncode == 70 and b"Permission denied" in tool.stdout,
           "tintor2 beside a writer: status %d %r" % (tool.returncode, tool.stdout))
    expect(refused.returncode == 2, "apply beside a writer: status %d" % refused.returncode)
    expect(b"another program is writing it; nothing written" in refused.stderr,
           "apply beside a writer says so: %r" % refused.stderr)
    expect(wad_bytes(companion) == before, "apply beside a writer wrote nothing")
    expect(checked.returncode == 0, "check still reads beside a writer: %r" % checked.stderr)
    applied = companion.run("apply", "doom2.wad", "--as", "120 A")
    expect(applied.returncode == 0, "apply once the writer is gone: %r" % applied.stderr)
    ok(companion.run("apply", "doom2.wad", "--as", "R"), "apply R")


def file_size_limit_is_a_refused_write(companion):
    limit = limit_file_size(2048)  # the companion must ignore SIGXFSZ itself
    for what, command, output in WRITES:
        companion.put_old(output)
        result = companion.run(*command, preexec_fn=limit)
        expect(result.returncode == 2, "%s under a file size limit: status %d %r"
               % (what, result.returncode, result.stderr))
        companion.expect_old_and_no_temporary(output, what)
    before = wad_bytes(companion)
    result = companion.run("apply", "doom2.wad", "--as", "120 A", preexec_fn=limit)
    expect(result.returncode == 2, "apply under a file size limit: status %d" % result.returncode)
    expect(b"the records before it are applied" in result.stderr,
           "apply under a file size limit says what holds: %r" % result.stderr)
    expect(wad_bytes(companion) == before, "no record lies below the limit")


def no_core_file():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


# The temporary file unnamed until complete, and, as where the file system
# refuses unnamed files, named from the start.
TEMPORARY_KINDS = [("unnamed", {}), ("named", {"TINTOR2_REFUSE_UNNAMED": "1"})]


def ending_signal_removes_the_temporary_file(companion):
    for kind, refusal in TEMPORARY_KINDS:
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            for what, command, output in WRITES:
                companion.put_old(output)
                env = companion.preloading(TINTOR2_SIGNAL_AT_TEMPORARY_WRITE=str(int(number)),
                                           **refusal)
                result = companion.run(*command, env=env, preexec_fn=no_core_file)
                what = "%s at %s, %s" % (what, number.name, kind)
                expect(result.returncode == -number, "%s: status %d" % (what, result.returncode))
                companion.expect_old_and_no_temporary(output, what)


def kill_leaves_no_temporary_file_but_a_stale_one_the_next_write_removes(companion):
    """A kill -9 at each point of a write: an unnamed file leaves nothing; a
    named one (from the start, or in the moment between its naming and its
    rename) is left with its lock gone, and the next write removes it."""
    points = ["write:1", "write:2", "sync", "link", "rename"]
    for kind, refusal in TEMPORARY_KINDS:
        for point in points:
            if kind == "named" and point == "link":
                continue  # a named file is never linked
            # A table is written at once; a PWAD in parts.
            writes = WRITES[1:2] if point == "write:2" else WRITES[:2]
            for what, command, output in writes:
                what = "%s killed at %s, %s" % (what, point, kind)
                companion.put_old(output)
                env = companion.preloading(TINTOR2_SIGNAL_AT=point, **refusal)
                killed = companion.run(*command, env=env)
                expect(killed.returncode == -signal.SIGKILL,
                       "%s: status %d %r" % (what, killed.returncode, killed.stderr))
                companion.expect_old(output, what)
                named = kind == "named" or point == "rename"
                left = companion.temporaries()
                expect(len(left) == (1 if named else 0), "%s: temporary files %s" % (what, left))
                ok(companion.run(*command), what + ", then written again")
                expect(not companion.temporaries(), "%s: the next write removed %s"
                       % (what, left))


def stopped_writer(companion, command, point, refusal):
    """A writer stopped at `point` of its write, alive, holding its temporary file."""
    env = companion.preloading(TINTOR2_SIGNAL_AT=point,
                               TINTOR2_SIGNAL_AT_SIGNAL=str(int(signal.SIGSTOP)), **refusal)
    writer = subprocess.Popen([companion.args.table_tool, *command], cwd=companion.directory,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=env)
    _, status = os.waitpid(writer.pid, os.WUNTRACED)
    expect(os.WIFSTOPPED(status), "the writer stopped at %s: %d" % (point, status))
    return writer


def live_writers_temporary_file_is_kept(companion):
    what, command, output = WRITES[1]
    for kind, refusal in TEMPORARY_KINDS:
        for point in (["rename"] if kind == "unnamed" else ["write:1", "rename"]):
            label = "%s beside a writer stopped at %s, %s" % (what, point, kind)
            companion.put_old(output)
            writer = stopped_writer(companion, command, point, refusal)
            try:
                held = companion.temporaries()
                expect(len(held) == 1, "%s: the writer's temporary file %s" % (label, held))
                ok(companion.run(*command), label)
                expect(companion.temporaries() == held, "%s: kept %s" % (label, held))
            finally:
                writer.send_signal(signal.SIGCONT)
                stdout, stderr = writer.communicate(timeout=300)
            expect(writer.returncode == 0, "%s: the first writer ends well: %r" % (label, stderr))
            expect(not companion.temporaries(), "%s: the first writer renamed its file" % label)


def stale_temporary_files_of_the_target_alone_are_removed(companion):
    what, command, output = WRITES[1]
    stale = ".%s.4000000-0.tmp" % output
    others = sorted([".%s.tmp" % output, ".other.wad.4000000-0.tmp", ".%s.x-0.tmp" % output])
    for name in [stale, *others]:
        with open(companion.path(name), "wb") as left:
            left.write(OLD)
    ok(companion.run(*command), what + " beside stale files")
    expect(companion.temporaries() == others, "only %s is removed: %s"
           % (stale, companion.temporaries()))
    if companion.windows:
        # An open handle that does not share deletion is a live writer's.
        held = ".%s.4000001-0.tmp" % output
        with open(companion.path(held), "wb") as left:
            left.write(OLD)
        holder = subprocess.Popen([companion.args.holder, held], cwd=companion.directory,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            state = holder.stdout.readline().strip()
            expect(state == b"held", "the holder holds %s: %r" % (held, state))
            ok(companion.run(*command), what + " beside a held temporary file")
        finally:
            holder.communicate(b"\n", timeout=120)
        expect(held in companion.temporaries(), "a held temporary file is kept")
        os.remove(companion.path(held))
    for name in others:
        os.remove(companion.path(name))


def private_file_stays_private(companion):
    log = companion.path("modes.log")
    for what, command, output in WRITES:
        companion.put_old(output, 0o600)
        env = companion.preloading(TINTOR2_LOG_TEMPORARY_MODE=log)
        ok(companion.run(*command, env=env, preexec_fn=lambda: os.umask(0)), what)
        with open(log) as seen:
            modes = seen.read().split()
        os.remove(log)
        expect(modes == ["600"], "%s: the temporary file's mode at its first write: %s"
               % (what, modes))
        expect(os.stat(companion.path(output)).st_mode & 0o7777 == 0o600, "%s: final mode" % what)


def names_reach_the_files_as_given(companion):
    for name in ("Ωmega.wad", "日本.wad"):
        os.link(companion.path("doom2.wad"), companion.path("source.wad"))
        os.rename(companion.path("source.wad"), companion.path(name))
        before = wad_bytes(companion)
        stem = name[:-4]
        result = ok(companion.run("build", name, "-o", stem + ".dat", *BASE), "build " + name)
        expect(("Wrote %s.dat" % stem).encode() in result.stdout,
               "build names its table as given: %r" % result.stdout)
        ok(companion.run("export", name, stem + ".dat", "--as", "120 A", "-o", stem + "-suit.wad",
                         *BASE), "export " + name)
        expect(os.path.isfile(companion.path(stem + "-suit.wad")), "export wrote its PWAD")
        os.remove(companion.path(name))
        with open(companion.path(name), "wb") as copy:
            copy.write(before)
        result = ok(companion.run("apply", name, stem + ".dat", "--as", "120 A", *BASE), "apply " + name)
        expect(("Patched %s with" % name).encode() in result.stdout,
               "apply names the file as given: %r" % result.stdout)
        with open(companion.path(name), "rb") as patched:
            expect(patched.read() != before, "apply patched %s itself" % name)
    expect(not [entry for entry in os.listdir(companion.directory) if entry.startswith("Omega")],
           "no best-fit name was written: %s" % os.listdir(companion.directory))


def names_show_as_given_on_a_terminal(companion):
    """On a terminal (under wine, the Windows console) the name shows as typed."""
    name = "Ωmega-screen.wad"
    os.link(companion.path("doom2.wad"), companion.path(name))
    with tmux.Pane() as pane:
        pane.start_with_status([companion.args.table_tool, "check", name, "play.dat", *BASE],
                               companion.directory, stdin_null=True)
        status = pane.wait_for_exit()
        shown = any(("The table fits %s." % name) in row for row in pane.screen())
        expect(status == 0 and shown, "check %s on a terminal: status %s\n%s"
               % (name, status, pane.dump()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table-tool", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--holder", required=True)
    parser.add_argument("--demo-wad", required=True)
    parser.add_argument("--system", default="")
    parser.add_argument("--shim", default="")
    args = parser.parse_args()
    os.environ.setdefault("LC_ALL", "C.UTF-8")  # wine reads the names through the locale
    with tempfile.TemporaryDirectory() as directory:
        companion = Companion(args, directory)
        ok(run([args.demo_wad, "-o", "doom2.wad"], directory), "demo wad")
        build(args.table_tool, directory)
        checks = [names_reach_the_files_as_given, second_writer_is_refused,
                  stale_temporary_files_of_the_target_alone_are_removed]
        if shutil.which("tmux"):
            checks.append(names_show_as_given_on_a_terminal)
        # A file size limit and signals from outside are POSIX things.
        if not companion.windows:
            checks += [file_size_limit_is_a_refused_write]
            if args.shim:
                checks += [ending_signal_removes_the_temporary_file, private_file_stays_private,
                           kill_leaves_no_temporary_file_but_a_stale_one_the_next_write_removes,
                           live_writers_temporary_file_is_kept]
        for check in checks:
            check(companion)
            print("ok: %s" % check.__name__.replace("_", " "))
    return 0


if __name__ == "__main__":
    exit_with(main)
