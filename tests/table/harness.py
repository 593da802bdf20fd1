"""What the companion's script tests share: runs in a scratch directory, a
copy of Freedoom's DOOM II file there, the WAD and table readers, and the
skip (status 77) and failure (status 1) ends of a test."""

import contextlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile

FREEDOOM2 = "/usr/share/games/doom/freedoom2.wad"
FREEDOOM1 = "/usr/share/games/doom/freedoom1.wad"
DOOM2_BASE = 1484872
SKIP = 77


class Failed(Exception):
    pass


class Skipped(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failed(what)


def require_file(path, package):
    if not os.path.isfile(path):
        raise Skipped("%s is not installed (Debian package %s)" % (path, package))


def run(command, cwd, env=None, timeout=600):
    return subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, errors="replace", timeout=timeout)


def ok(result, what):
    expect(result.returncode == 0, "%s: status %d:\n%s%s"
           % (what, result.returncode, result.stdout, result.stderr))
    return result


def build(table_tool, directory, *options):
    """tintor2-table build doom2.wad in `directory`, which must succeed."""
    return ok(run([table_tool, "build", "doom2.wad"] + list(options), directory), "build")


def tintor2(tool, argument, directory):
    """tintor2 with `argument` in `directory`, which must end with Done!."""
    result = run([tool] + argument.split(), directory)
    expect(result.returncode == 0 and "Done!" in result.stdout,
           "tintor2 %s: status %d:\n%s" % (argument, result.returncode, result.stdout))


@contextlib.contextmanager
def scratch_copy(source=FREEDOOM2):
    """A scratch directory holding `source` as doom2.wad: (directory, its path)."""
    with tempfile.TemporaryDirectory() as directory:
        wad = os.path.join(directory, "doom2.wad")
        shutil.copyfile(source, wad)
        yield directory, wad


def read_table(path):
    """The table's records as (position, stored colour) pairs."""
    data = open(path, "rb").read()
    expect(len(data) % 5 == 0, "table length is not a whole number of records")
    return [struct.unpack_from("<iB", data, at) for at in range(0, len(data), 5)]


def lumps(path):
    """The WAD's kind and its lumps as (name, bytes) pairs, in directory order."""
    data = open(path, "rb").read()
    kind, count, directory = struct.unpack_from("<4sii", data, 0)
    entries = []
    for i in range(count):
        offset, size, name = struct.unpack_from("<ii8s", data, directory + 16 * i)
        entries.append((name.rstrip(b"\0").decode("ascii"), data[offset:offset + size]))
    return kind, entries


def lump(path, name):
    """The bytes of the WAD's first lump `name`; a failure when it has none."""
    for entry_name, data in lumps(path)[1]:
        if entry_name == name:
            return data
    raise Failed("%s has no lump %s" % (os.path.basename(path), name))


def exit_with(main):
    """Runs `main` and exits with its status, 77 when it skipped, 1 when it failed."""
    try:
        status = main()
    except Skipped as reason:
        print("skipped: %s" % reason)
        status = SKIP
    except Failed as failure:
        print("FAILED: %s" % failure)
        status = 1
    sys.exit(status)
