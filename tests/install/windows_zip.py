"""The Windows zip as a player gets it: the programs, tintor2.cmd and the
ready steps, the player's guide README.txt, the full manual, docs/ and the
license, all text with CR LF line ends; every link of the manual reaches a
file of the zip; the guide short and complete, opening with the page;
tintor2.cmd, run by wine's cmd, runs tintor2.exe in its own folder and waits
for a key only where the program has not waited itself; the ready steps run
tintor2-table.exe on the game data file beside them and always wait."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import BUILD_DIR, SOURCE_DIR, VERSION, run_or_fail  # noqa: E402

TOP = "tintor2-%s-win64/" % VERSION
STEPS = {"export-red.cmd", "export-blue.cmd", "undo-apply.cmd"}
DOCS = {"docs/" + name for name in os.listdir(os.path.join(SOURCE_DIR, "docs"))}
TEXTS = ({"tintor2.cmd", "README.txt", "MANUAL.txt", "changes-from-dos.txt", "COPYING.txt"}
         | STEPS | {name for name in DOCS if not name.endswith(".png")})
FILES = {"tintor2.exe", "tintor2-table.exe"} | TEXTS | DOCS
SCREEN_LINES, SCREEN_COLUMNS = 25, 80  # the console a DOS player knows
PAUSE_PROMPT = b"Press any key"


def wine():
    return os.environ.get("TINTOR2_WINE") or "/usr/lib/wine/wine64"


class WindowsZipTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tintor2-zip-")
        run_or_fail(["cpack", "-G", "ZIP", "-B", cls.scratch,
                     "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake")], "cpack -G ZIP")
        cls.zip = zipfile.ZipFile(os.path.join(cls.scratch, "tintor2-%s-win64.zip" % VERSION))

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()
        shutil.rmtree(cls.scratch)

    def text(self, name):
        return self.zip.read(TOP + name)

    def test_holds_the_programs_the_launcher_and_the_documents(self):
        names = {name[len(TOP):] for name in self.zip.namelist()
                 if name.startswith(TOP) and not name.endswith("/")}
        self.assertEqual(names, FILES)
        files = [name for name in self.zip.namelist() if not name.endswith("/")]
        self.assertEqual(len(files), len(FILES))  # each once, none outside the folder

    def test_every_text_has_windows_line_ends(self):
        for name in TEXTS:
            data = self.text(name)
            self.assertGreater(data.count(b"\r\n"), 0, name)
            self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), name)
        with open(os.path.join(SOURCE_DIR, "README.md"), "rb") as manual:
            self.assertEqual(self.text("MANUAL.txt"), manual.read().replace(b"\n", b"\r\n"))

    def test_every_link_of_the_manual_and_its_guides_reaches_a_file_of_the_zip(self):
        names = {name[len(TOP):] for name in self.zip.namelist()}
        for document in ["MANUAL.txt"] + sorted(name for name in TEXTS if name.endswith(".md")):
            folder = os.path.dirname(document)
            text = self.text(document).decode("utf-8")
            # A guide's links out of docs/ lead to the source tree's README,
            # which the zip holds as MANUAL.txt.
            links = [link for link in re.findall(r"\]\(([^)#\s]+)", text)
                     if "://" not in link and not (folder and link.startswith("../"))]
            for link in links:
                target = os.path.normpath(os.path.join(folder, link)).replace(os.sep, "/")
                self.assertIn(target, names, "%s links %s" % (document, link))
        self.assertIn("docs/preview.png", names)

    def test_the_guide_fits_two_screens_and_names_every_step(self):
        guide = self.text("README.txt").decode("ascii")
        lines = guide.split("\r\n")
        self.assertLessEqual(len(lines), 2 * SCREEN_LINES)
        for line in lines:
            self.assertLess(len(line), SCREEN_COLUMNS, line)
        for wanted in ["TINTOR2 %s" % VERSION, "double-click tintor2.cmd",
                       "tintor2-table.exe build DOOM2.WAD", "tintor2-table.exe check DOOM2.WAD",
                       "tintor2-table.exe export DOOM2.WAD", "tintor2-table.exe apply DOOM2.WAD",
                       "--as R", "tintor2.exe R", "-file red.wad", "-merge red.wad", "MANUAL.txt",
                       "export-red.cmd", "export-blue.cmd", "undo-apply.cmd"]:
            self.assertIn(wanted, guide)
        # The page first: what a player can do without typing.
        self.assertIn("double-click tintor2.html first", " ".join(lines[:6]).lower())

    def run_launcher(self, arguments, with_game_file):
        """tintor2.cmd started by cmd from another folder, as a double-click
        starts it: (status, output)."""
        folder = tempfile.mkdtemp(dir=self.scratch)
        for name in ("tintor2.exe", "tintor2.cmd"):
            with open(os.path.join(folder, name), "wb") as out:
                out.write(self.text(name))
        if with_game_file:
            with open(os.path.join(folder, "doom2.wad"), "wb") as out:
                out.write(bytes(64))
        elsewhere = tempfile.mkdtemp(dir=self.scratch)
        result = subprocess.run([wine(), "cmd", "/c", os.path.join(folder, "tintor2.cmd")]
                                + arguments, cwd=elsewhere, input=b"\r\n",
                                capture_output=True, timeout=300)
        return result.returncode, result.stdout + result.stderr

    def test_the_launcher_waits_after_the_endings_that_do_not(self):
        cases = [
            # arguments, game file there, status, waits
            ([], False, 1, True),         # no game data file: the message, no wait of its own
            (["?"], True, 0, True),       # the help block
            # The error report, which waits itself at a console; started
            # from elsewhere, the game file is found in the launcher's folder.
            (["40000"], True, 6, False),
        ]
        for arguments, with_game_file, status, waits in cases:
            with self.subTest(arguments=arguments):
                code, output = self.run_launcher(arguments, with_game_file)
                self.assertEqual(code, status, output)
                self.assertEqual(PAUSE_PROMPT in output, waits, output)


    def step_folder(self, step, game_file):
        """A folder holding a copy of the programs, the step and, if given, a
        game data file of that name (the demo's)."""
        folder = tempfile.mkdtemp(dir=self.scratch)
        for name in ("tintor2-table.exe", step):
            with open(os.path.join(folder, name), "wb") as out:
                out.write(self.text(name))
        if game_file:
            run_or_fail([wine(), os.path.join(BUILD_DIR, "src", "companion", "tintor2-demo-wad.exe"), "-o",
                         os.path.join(folder, game_file)], "tintor2-demo-wad")
        return folder

    def run_step(self, step, game_file, folder=None):
        """A ready step started by cmd from another folder, as a double-click
        starts it: (status, output, its folder)."""
        folder = folder or self.step_folder(step, game_file)
        elsewhere = tempfile.mkdtemp(dir=self.scratch)
        result = subprocess.run([wine(), "cmd", "/c", os.path.join(folder, step)],
                                cwd=elsewhere, input=b"\r\n", capture_output=True, timeout=300)
        return result.returncode, result.stdout + result.stderr, folder

    def test_the_ready_steps_recolor_the_file_beside_them_and_wait(self):
        for step, game_file, written in [("export-red.cmd", "DOOM2.WAD", "red.wad"),
                                         ("export-blue.cmd", "freedoom1.wad", "blue.wad")]:
            with self.subTest(step=step):
                code, output, folder = self.run_step(step, game_file)
                self.assertEqual(code, 0, output)
                self.assertIn(b"-iwad " + game_file.encode() + b" -file " + written.encode(),
                              output)
                self.assertIn(PAUSE_PROMPT, output)
                with open(os.path.join(folder, written), "rb") as pwad:
                    self.assertEqual(pwad.read(4), b"PWAD")
        for step in sorted(STEPS):
            with self.subTest(step=step, game_file=None):
                code, output, _ = self.run_step(step, None)
                self.assertEqual(code, 1, output)
                self.assertIn(b"No DOOM2.WAD, DOOM.WAD", output)
                self.assertIn(PAUSE_PROMPT, output)

    def test_undo_apply_gives_the_colours_back_and_waits(self):
        folder = self.step_folder("undo-apply.cmd", "DOOM2.WAD")
        game = os.path.join(folder, "DOOM2.WAD")
        with open(game, "rb") as original:
            colours = original.read()
        table = os.path.join(folder, "tintor2-table.exe")
        run_or_fail([wine(), table, "apply", game, "--map", "red"], "apply --map red",
                    cwd=folder)
        with open(game, "rb") as recolored:
            self.assertNotEqual(recolored.read(), colours)
        code, output, _ = self.run_step("undo-apply.cmd", None, folder)
        self.assertEqual(code, 0, output)
        self.assertIn(PAUSE_PROMPT, output)
        with open(game, "rb") as undone:
            self.assertEqual(undone.read(), colours)


if __name__ == "__main__":
    unittest.main()
