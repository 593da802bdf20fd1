"""The Windows zip as a player gets it: the programs, tintor2.cmd, the
player's guide README.txt, the full manual and the license, all text with
CR LF line ends; the guide short and complete; tintor2.cmd, run by wine's
cmd, runs tintor2.exe in its own folder and waits for a key only where the
program has not waited itself."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import BUILD_DIR, SOURCE_DIR, VERSION, run_or_fail  # noqa: E402

TOP = "tintor2-%s-win64/" % VERSION
FILES = {"tintor2.exe", "tintor2-table.exe", "tintor2.cmd", "README.txt", "MANUAL.txt",
         "changes-from-dos.txt", "COPYING.txt", "tintor2.html"}
TEXTS = {"tintor2.cmd", "README.txt", "MANUAL.txt", "changes-from-dos.txt", "COPYING.txt"}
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
        self.assertEqual(len(self.zip.namelist()), len(FILES))

    def test_every_text_has_windows_line_ends(self):
        for name in TEXTS:
            data = self.text(name)
            self.assertGreater(data.count(b"\r\n"), 0, name)
            self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), name)
        with open(os.path.join(SOURCE_DIR, "README.md"), "rb") as manual:
            self.assertEqual(self.text("MANUAL.txt"), manual.read().replace(b"\n", b"\r\n"))

    def test_the_guide_fits_two_screens_and_names_every_step(self):
        guide = self.text("README.txt").decode("ascii")
        lines = guide.split("\r\n")
        self.assertLessEqual(len(lines), 2 * SCREEN_LINES)
        for line in lines:
            self.assertLess(len(line), SCREEN_COLUMNS, line)
        for wanted in ["TINTOR2 %s" % VERSION, "double-click tintor2.html", "double-click tintor2.cmd",
                       "tintor2-table.exe build DOOM2.WAD", "tintor2-table.exe check DOOM2.WAD",
                       "tintor2-table.exe export DOOM2.WAD", "tintor2-table.exe apply DOOM2.WAD",
                       "--as R", "tintor2.exe R", "-file red.wad", "-merge red.wad", "MANUAL.txt"]:
            self.assertIn(wanted, guide)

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


if __name__ == "__main__":
    unittest.main()
