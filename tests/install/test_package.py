"""The Debian package and the source tarball, made by cpack from this build
tree into a temporary directory: the package's paths, control fields,
copyright and pages, lintian's verdict, and a tarball that configures alone."""

import glob
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import (BUILD_DIR, SKIP_STATUS, SOURCE_DIR, VERSION, PageChecks,  # noqa: E402
                    missing_programs, run, run_or_fail)

PACKAGE_FILES = {
    "usr/games/tintor2",
    "usr/games/tintor2-table",
    "usr/share/man/man1/tintor2.1.gz",
    "usr/share/man/man1/tintor2-table.1.gz",
    "usr/share/bash-completion/completions/tintor2",
    "usr/share/bash-completion/completions/tintor2-table",
    "usr/share/doc/tintor2/README.md",
    "usr/share/doc/tintor2/changes-from-dos.md",
    "usr/share/doc/tintor2/copyright",
    "usr/share/doc/tintor2/changelog.gz",
} | {"usr/share/doc/tintor2/docs/" + name for name in os.listdir(os.path.join(SOURCE_DIR, "docs"))}

# Tags that depend on the compiler flags of the build tree under test: CI's
# trees are built without Debian's hardening flags, which tools/package uses
# (its package draws none of these).
BUILD_FLAG_TAGS = ["hardening-no-bindnow", "hardening-no-fortify-functions"]


def cpack(*arguments, output):
    run_or_fail(["cpack", *arguments, "-B", output], "cpack", cwd=output)


def unpack(tarball, directory):
    """The names in `tarball`, extracted into `directory` unless it is None."""
    with tarfile.open(tarball) as archive:
        if directory is not None:
            # Extraction filters came with Python 3.11.4; Debian 12 ships 3.11.2.
            if hasattr(tarfile, "data_filter"):
                archive.extractall(directory, filter="data")
            else:
                archive.extractall(directory)
        return archive.getnames()


class DebianPackageTest(unittest.TestCase, PageChecks):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tintor2-package-")
        cpack("-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
              output=cls.scratch)
        (cls.deb,) = glob.glob(os.path.join(cls.scratch, "*.deb"))
        cls.tree = os.path.join(cls.scratch, "tree")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.tree], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.decode().strip()

    def test_contents_are_at_their_debian_paths_owned_by_root(self):
        listing = run(["dpkg-deb", "-c", self.deb]).stdout.decode().splitlines()
        files = set()
        for line in listing:
            mode, owner, _, _, _, path = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            self.assertNotIn("w", mode[4:], line)  # nothing writable by group or others
            if not mode.startswith("d"):
                files.add(path.removeprefix("./"))
        self.assertEqual(files, PACKAGE_FILES)

    def test_packaged_programs_run(self):
        for program, line in (("tintor2", "TINTOR2 " + VERSION + "\r\n"),
                              ("tintor2-table", "tintor2-table " + VERSION + "\n")):
            result = run([os.path.join(self.tree, "usr/games", program), "--version"],
                         cwd=self.scratch)
            self.assertEqual((result.returncode, result.stdout.decode()), (0, line), program)

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "tintor2")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Section"), "games")
        description = self.field("Description").splitlines()
        self.assertTrue(description[0] and len(description[0]) < 80, description[0])
        self.assertGreater(len(description), 3)  # a long description below the summary

    def test_shared_library_dependencies_are_worked_out(self):
        depends = [part.split()[0] for part in self.field("Depends").split(", ")]
        self.assertIn("libc6", depends)
        self.assertIn("libstdc++6", depends)
        # Every library the programs load comes from a package named there.
        for program in ("tintor2", "tintor2-table"):
            needed = run(["objdump", "-p", os.path.join(self.tree, "usr/games", program)])
            for line in needed.stdout.decode().splitlines():
                if line.split()[:1] == ["NEEDED"]:
                    library = line.split()[1]
                    owner = run(["dpkg", "-S", "*/" + library]).stdout.decode()
                    packages = {entry.split(":")[0] for entry in owner.splitlines()}
                    self.assertTrue(packages & set(depends), (program, library, packages))

    def test_copyright_names_the_gpl_2_or_later_from_common_licenses(self):
        with open(os.path.join(self.tree, "usr/share/doc/tintor2/copyright")) as copyright:
            text = copyright.read()
        self.assertIn("License: GPL-2+", text)
        self.assertIn("either version 2 of the License, or\n (at your option) any later version", text)
        self.assertIn("/usr/share/common-licenses/GPL-2", text)

    def test_packaged_pages_render_without_warnings(self):
        for name in ("tintor2", "tintor2-table"):
            self.assert_page_renders_clean(
                os.path.join(self.tree, "usr/share/man/man1/%s.1.gz" % name), name)

    @unittest.skipIf(missing_programs("lintian"), "lintian is not installed")
    def test_lintian_finds_nothing(self):
        options = ["--info", "--pedantic", "--suppress-tags", ",".join(BUILD_FLAG_TAGS)]
        if os.geteuid() == 0:
            options.append("--allow-root")
        result = run(["lintian", *options, self.deb])
        self.assertEqual(result.stdout.decode() + result.stderr.decode(), "")
        self.assertEqual(result.returncode, 0)


class SourceTarballTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tintor2-source-")
        cpack("--config", os.path.join(BUILD_DIR, "CPackSourceConfig.cmake"), output=cls.scratch)
        (cls.tarball,) = glob.glob(os.path.join(cls.scratch, "*.tar.gz"))
        # Unpacked where folders named like the ones the packer leaves out
        # (build*/, out/) lie above the tree: they must not empty it.
        cls.unpacked = os.path.join(cls.scratch, "build-unpacked", "out")
        cls.names = unpack(cls.tarball, cls.unpacked)
        cls.top = "tintor2-" + VERSION

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_holds_every_tracked_file_and_no_build_or_git_data(self):
        self.assertEqual(os.path.basename(self.tarball), self.top + ".tar.gz")
        inside = {name.removeprefix(self.top + "/") for name in self.names}
        for name in inside:
            self.assertNotRegex(name.split("/")[0], r"^(build.*|out|\.git)$")
            self.assertFalse(name.startswith("tests/page/node_modules/"), name)
        tracked = run(["git", "-C", SOURCE_DIR, "ls-files"])
        if tracked.returncode != 0:
            self.skipTest("the source is no git checkout")
        for name in tracked.stdout.decode().splitlines():
            self.assertIn(name, inside)

    def test_configures_and_packs_the_same_files_on_its_own(self):
        build = os.path.join(self.scratch, "build")
        result = run(["cmake", "-S", os.path.join(self.unpacked, self.top), "-B", build,
                      "-DTINTOR2_TESTS=OFF"])
        self.assertEqual(result.returncode, 0, result.stdout.decode() + result.stderr.decode())
        self.assertTrue(os.path.exists(os.path.join(build, "generated", "version.cc")))
        repacked = os.path.join(self.scratch, "repacked")
        os.mkdir(repacked)
        cpack("--config", os.path.join(build, "CPackSourceConfig.cmake"), output=repacked)
        (tarball,) = glob.glob(os.path.join(repacked, "*.tar.gz"))
        self.assertEqual(sorted(unpack(tarball, None)), sorted(self.names))


if __name__ == "__main__":
    needed = missing_programs("cpack", "dpkg-deb", "dpkg-shlibdeps", "man", "objdump")
    if needed:
        print("skipped: needs " + ", ".join(needed), file=sys.stderr)
        sys.exit(SKIP_STATUS)
    unittest.main()
