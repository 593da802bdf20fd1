"""What the install and package tests share: the build tree under test, the
project's version, and checks of a manual page and of the completion."""

import os
import re
import shutil
import subprocess
import sys
import unittest

SKIP_STATUS = 77  # CTest's SKIP_RETURN_CODE for these scripts

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"
SUBCOMMANDS = ["build", "check", "preview", "apply", "export", "map", "info", "palette", "page"]


def setting(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(name + " must be set (CTest sets it)")
    return value


BUILD_DIR = setting("TINTOR2_BUILD_DIR")
SOURCE_DIR = setting("TINTOR2_SOURCE_DIR")
VERSION = setting("TINTOR2_VERSION")


def run(command, **options):
    """Runs a command with no terminal: standard input from /dev/null."""
    options.setdefault("stdin", subprocess.DEVNULL)
    options.setdefault("capture_output", True)
    return subprocess.run(command, **options)


def run_or_fail(command, what, **options):
    """run, raising with the command's output when its status is not 0."""
    result = run(command, **options)
    if result.returncode != 0:
        raise AssertionError(what + " failed:\n" + result.stdout.decode() + result.stderr.decode())
    return result


def missing_programs(*names):
    return [name for name in names if shutil.which(name) is None]


def man(page):
    """man's run over a page, 80 columns wide, with its warnings on."""
    return run(["man", "--warnings", "-l", page], env=dict(os.environ, MANWIDTH="80"))


def without_overstrike(output):
    """man's output as text: no overstrike for bold."""
    return re.sub(".\b", "", output.decode())


def rendered_page(page):
    """A page as man shows it, 80 columns wide, without overstrike."""
    result = man(page)
    if result.returncode != 0:
        raise AssertionError("man failed on %s: %s" % (page, result.stderr.decode()))
    return without_overstrike(result.stdout)


class PageChecks:
    """Mixed into a TestCase: a page renders with neither man's nor mandoc's warnings."""

    def assert_page_renders_clean(self, page, name):
        rendered = man(page)
        self.assertEqual(rendered.returncode, 0, rendered.stderr)
        self.assertEqual(rendered.stderr.decode(), "", page)
        text = without_overstrike(rendered.stdout)
        self.assertIn("NAME", text)
        self.assertIn(name, text)
        if shutil.which("mandoc"):
            lint = run(["mandoc", "-T", "lint", "-W", "warning", page])
            self.assertEqual(lint.stdout.decode() + lint.stderr.decode(), "", page)


def complete(data_dir, words, cwd, command="tintor2-table"):
    """What bash completes for the command line `words` (the last one being
    completed), with the completion found by bash-completion's own loader
    under data_dir/bash-completion/completions. Returns the candidates."""
    function = "_" + command.replace("-", "_")
    script = r'''
source "$1"
shift
command=$1 function=$2
shift 2
_completion_loader "$command"
[[ $(complete -p "$command") == *" -F $function "* ]] || exit 3
COMP_WORDS=("$@")
COMP_CWORD=$(( $# - 1 ))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
"$function" "$command" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}"
'''
    env = dict(os.environ, XDG_DATA_DIRS=data_dir, BASH_COMPLETION_USER_DIR="/nonexistent")
    result = run(["bash", "--norc", "--noprofile", "-c", script, "bash", BASH_COMPLETION, command,
                  function] + words, cwd=cwd, env=env)
    if result.returncode != 0:
        raise AssertionError("bash-completion did not load the completion (status %d): %r"
                             % (result.returncode, result.stderr.decode()))
    return [line for line in result.stdout.decode().split("\n") if line]


def main():
    needed = missing_programs("man", "bash")
    if needed or not os.path.exists(BASH_COMPLETION):
        print("skipped: needs man, bash and bash-completion", file=sys.stderr)
        sys.exit(SKIP_STATUS)
    unittest.main()
