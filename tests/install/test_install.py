"""cmake --install into a temporary prefix, then the installed programs, pages
and completion used from there, as a user would after installing."""

import filecmp
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import (BUILD_DIR, SOURCE_DIR, SUBCOMMANDS, VERSION, PageChecks,  # noqa: E402
                    complete, main, rendered_page, run, run_or_fail)

INSTALLED_FILES = {
    "bin/tintor2",
    "bin/tintor2-table",
    "share/man/man1/tintor2.1",
    "share/man/man1/tintor2-table.1",
    "share/bash-completion/completions/tintor2",
    "share/bash-completion/completions/tintor2-table",
    "share/doc/tintor2/README.md",
    "share/doc/tintor2/changes-from-dos.md",
    "share/doc/tintor2/COPYING",
} | {"share/doc/tintor2/docs/" + name for name in os.listdir(os.path.join(SOURCE_DIR, "docs"))}


class InstalledTest(unittest.TestCase, PageChecks):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tintor2-install-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        run_or_fail(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], "cmake --install")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def installed(self, relative):
        return os.path.join(self.prefix, relative)

    def work_dir(self):
        path = tempfile.mkdtemp(dir=self.scratch)
        return path

    def test_installs_exactly_the_programs_pages_completion_and_documents(self):
        found = set()
        for directory, _, names in os.walk(self.prefix):
            for name in names:
                found.add(os.path.relpath(os.path.join(directory, name), self.prefix))
        self.assertEqual(found, INSTALLED_FILES)
        for program in ("bin/tintor2", "bin/tintor2-table"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)
        self.assertTrue(filecmp.cmp(self.installed("share/doc/tintor2/COPYING"),
                                    "/usr/share/common-licenses/GPL-2", shallow=False)
                        if os.path.exists("/usr/share/common-licenses/GPL-2") else True)

    def test_every_link_of_the_installed_readme_and_guides_reaches_a_file(self):
        doc = self.installed("share/doc/tintor2")
        for document in ["README.md"] + ["docs/" + name for name in os.listdir(
                os.path.join(doc, "docs")) if name.endswith(".md")]:
            with open(os.path.join(doc, document), encoding="utf-8") as text:
                links = re.findall(r"\]\(([^)#\s]+)", text.read())
            for link in links:
                if "://" in link:
                    continue
                target = os.path.join(doc, os.path.dirname(document), link)
                self.assertTrue(os.path.exists(target), "%s links %s" % (document, link))

    def test_both_programs_print_the_projects_version(self):
        for program, line in (("bin/tintor2", "TINTOR2 " + VERSION + "\r\n"),
                              ("bin/tintor2-table", "tintor2-table " + VERSION + "\n")):
            result = run([self.installed(program), "--version"], cwd=self.work_dir())
            self.assertEqual((result.returncode, result.stdout.decode()), (0, line), program)

    def test_a_real_recolor_of_the_demo_iwad_and_back(self):
        game = self.work_dir()
        wad = os.path.join(game, "doom2.wad")
        made = run([os.path.join(BUILD_DIR, "src", "companion", "tintor2-demo-wad"), "-o", wad])
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(wad, "rb") as original_file:
            original = original_file.read()
        table = self.installed("bin/tintor2-table")
        tool = self.installed("bin/tintor2")

        built = run([table, "build", "doom2.wad"], cwd=game)
        self.assertEqual(built.returncode, 0, built.stderr)
        painted = run([tool, "120", "A"], cwd=game)
        self.assertEqual(painted.returncode, 0, painted.stderr)
        self.assertIn(b"Done!", painted.stdout)
        with open(wad, "rb") as painted_file:
            after = painted_file.read()
        changed = [i for i in range(len(original)) if original[i] != after[i]]
        self.assertTrue(changed)
        self.assertEqual({after[i] for i in changed}, {120})
        checked = run([table, "check", "doom2.wad"], cwd=game)
        self.assertEqual(checked.returncode, 0, checked.stdout)
        self.assertIn(b"\nrecolored: %d\n" % len(changed), checked.stdout)

        restored = run([tool, "R"], cwd=game)
        self.assertEqual(restored.returncode, 0, restored.stderr)
        with open(wad, "rb") as restored_file:
            self.assertEqual(restored_file.read(), original)

    def test_manual_pages_render_without_warnings_and_man_finds_them(self):
        for name in ("tintor2", "tintor2-table"):
            page = self.installed("share/man/man1/%s.1" % name)
            self.assert_page_renders_clean(page, name)
            found = run(["man", "-M", self.installed("share/man"), "-w", name])
            self.assertEqual(found.stdout.decode().strip(), page)

    def test_completion_is_found_by_bash_completion_and_completes(self):
        data = self.installed("share")
        here = self.work_dir()
        for name in ("doom2.wad", "FREEDOOM.WAD", "play.dat", "notes.txt"):
            open(os.path.join(here, name), "wb").close()
        os.mkdir(os.path.join(here, "maps"))
        cases = [
            (["tintor2-table", ""], SUBCOMMANDS),
            (["tintor2-table", "ex"], ["export"]),
            (["tintor2-table", "--v"], ["--version"]),
            # Game data files first (any letter case), with directories.
            (["tintor2-table", "check", ""], ["FREEDOOM.WAD", "doom2.wad", "maps"]),
            # Then the table; then nothing but options.
            (["tintor2-table", "check", "doom2.wad", ""], ["maps", "play.dat"]),
            (["tintor2-table", "check", "doom2.wad", "play.dat", "--"], ["--base", "--help"]),
            # An option's value is no positional argument.
            (["tintor2-table", "apply", "--base", "5", ""], ["FREEDOOM.WAD", "doom2.wad", "maps"]),
            # A name that matches no game data file: any file.
            (["tintor2-table", "build", "no"], ["notes.txt"]),
            (["tintor2-table", "build", "doom2.wad", "--f"], ["--force"]),
            # Every game's presets: the file's game decides what each means.
            (["tintor2-table", "preview", "--map", ""],
             ["blue", "brown", "gray", "green", "red", "yellow"]),
            (["tintor2-table", "export", "doom2.wad", "--"],
             ["--as", "--base", "--game", "--help", "--map", "--map-file", "--name", "--output",
              "--palette"]),
            (["tintor2-table", "palette", "doom2.wad", "--palette", ""],
             ["FREEDOOM.WAD", "doom2.wad", "maps"]),
            (["tintor2-table", "palette", "doom2.wad", ""], ["--game", "--help", "--output",
                                                            "--palette", "--scale", "-o"]),
            (["tintor2-table", "preview", "--as", "C"], ["C", "C\\ A"]),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                self.assertEqual(sorted(complete(data, words, here)), sorted(expected))

    def test_tool_completion_offers_its_arguments_and_never_file_names(self):
        here = self.work_dir()
        open(os.path.join(here, "doom2.wad"), "wb").close()
        cases = [
            (["tintor2", ""], ["C", "R"]),
            (["tintor2", "--"], ["--help", "--version"]),
            (["tintor2", "c", ""], ["A"]),
            (["tintor2", "120", ""], ["A"]),
            (["tintor2", "R", ""], []),
            (["tintor2", "d"], []),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                self.assertEqual(sorted(complete(self.installed("share"), words, here, "tintor2")),
                                 expected)

    def help_interface(self):
        """The subcommands and, for each, its options' spellings, as the
        installed program's own help lists them."""
        program = self.installed("bin/tintor2-table")

        def section(text, title):
            body = text.split("\n" + title + ":\n", 1)[1]
            return [line.split()[0] for line in body.split("\n\n", 1)[0].splitlines()]

        top = run([program, "--help"]).stdout.decode()
        interface = {}
        for command in section(top, "Subcommands"):
            text = run([program, command, "--help"]).stdout.decode()
            interface[command] = [entry.split(",") for entry in section(text, "Options")]
        self.assertIn("build", interface)
        return interface

    def test_page_and_completion_follow_the_subcommands_and_options_of_the_help(self):
        page = rendered_page(self.installed("share/man/man1/tintor2-table.1"))
        data = self.installed("share")
        here = self.work_dir()
        interface = self.help_interface()
        self.assertEqual(sorted(complete(data, ["tintor2-table", ""], here)), sorted(interface))
        for command, options in interface.items():
            self.assertRegex(page, r"\n     tintor2-table %s " % command)  # in the synopsis
            self.assertRegex(page, r"\n     %s \{?(wad|map)" % command)  # described under COMMANDS
            completed = complete(data, ["tintor2-table", command, "-"], here)
            # Nothing offered that the program does not take.
            self.assertLessEqual(set(completed), {name for names in options for name in names})
            for spellings in options:
                with self.subTest(command=command, option=spellings):
                    self.assertTrue(set(spellings) & set(completed), completed)
                    self.assertRegex(page, r"\n     %s\b" % re.escape(", ".join(spellings)))


if __name__ == "__main__":
    main()
