"""Builds the .deb with CPack, checks what it holds, unpacks it into a
temporary root and starts the unpacked program on an X server.

usage: package_test.py BUILD_DIR"""

import glob
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import HELP_TEXT, Program, XServer, temp_dir  # noqa: E402

BUILD = None
SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

PROGRAMS = ["./usr/bin/viewpoint_drive", "./usr/bin/viewpoint_drive_basic", "./usr/bin/viewpoint_director"]
MANUAL_PAGES = ["./usr/share/man/man6/viewpoint_drive.6.gz", "./usr/share/man/man6/viewpoint_drive_basic.6.gz",
                "./usr/share/man/man6/viewpoint_director.6.gz"]
DESKTOP_ENTRIES = ["./usr/share/applications/viewpoint_drive.desktop",
                   "./usr/share/applications/viewpoint_director.desktop"]
ICON = "./usr/share/icons/hicolor/128x128/apps/viewpoint_drive.png"
COPYRIGHT = "./usr/share/doc/viewpoint-drive/copyright"
CHANGELOG = "./usr/share/doc/viewpoint-drive/changelog.gz"
EXPECTED_FILES = PROGRAMS + MANUAL_PAGES + DESKTOP_ENTRIES + [ICON, COPYRIGHT, CHANGELOG]

# Informational lintian tags that may stay, and why. Any error or warning fails.
ACCEPTED_INFO_TAGS = {
    # The compiler's version stamp; CPack strips symbols only, and the
    # section costs a few bytes.
    "binary-has-unneeded-section",
    # Lazy binding is what Debian's default build flags give too; immediate
    # binding comes only with the optional hardening=+all.
    "hardening-no-bindnow",
}


def setUpModule():
    global PACKAGE, ROOT, CLEANUP
    folder, CLEANUP = temp_dir()
    subprocess.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", folder],
                   check=True, capture_output=True, timeout=300)
    debs = glob.glob(os.path.join(folder, "*.deb"))
    assert len(debs) == 1, debs
    PACKAGE = debs[0]
    ROOT = os.path.join(folder, "root")
    subprocess.run(["dpkg-deb", "-x", PACKAGE, ROOT], check=True)


def tearDownModule():
    CLEANUP()


def field(name):
    return subprocess.run(["dpkg-deb", "-f", PACKAGE, name], check=True, capture_output=True, text=True).stdout.strip()


class Package(unittest.TestCase):
    def test_name_version_and_file_name(self):
        self.assertEqual(field("Package"), "viewpoint-drive")
        self.assertRegex(field("Version"), r"^\d+\.\d+\.\d+$")
        self.assertEqual(os.path.basename(PACKAGE),
                         "viewpoint-drive_%s_%s.deb" % (field("Version"), field("Architecture")))
        self.assertTrue(field("Maintainer"))
        self.assertIn("camera placement", field("Description"))

    def test_depends_on_the_libraries_the_programs_link(self):
        depends = field("Depends")
        for library in ("libglut3", "libglu1-mesa", "libc6", "libstdc++6"):
            self.assertIn(library, depends)
        self.assertRegex(depends, r"libopengl0|libgl1")

    def test_holds_programs_manual_pages_desktop_entry_and_icon(self):
        listing = subprocess.run(["dpkg-deb", "-c", PACKAGE], check=True, capture_output=True, text=True).stdout
        paths = [line.split()[-1] for line in listing.splitlines()]
        for path in EXPECTED_FILES:
            self.assertIn(path, paths)
        for program in PROGRAMS:
            self.assertTrue(os.access(os.path.join(ROOT, program), os.X_OK), program)
        with open(os.path.join(ROOT, ICON[2:]), "rb") as icon:
            self.assertEqual(icon.read(8), b"\x89PNG\r\n\x1a\n")

    def test_lintian_reports_no_error_or_warning(self):
        done = subprocess.run(["lintian", "--display-info", PACKAGE],
                              capture_output=True, text=True, timeout=300)
        tags = [line for line in done.stdout.splitlines() if line.strip()]
        for line in tags:
            self.assertRegex(line, r"^[IN]: ", "lintian: " + line)
            if line.startswith("I: ") and line.split()[2] == "spelling-error-in-binary":
                self.assertNotMisspelt(line.split()[3], line)
            elif line.startswith("I: "):
                self.assertIn(line.split()[2], ACCEPTED_INFO_TAGS, line)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def assertNotMisspelt(self, word, line):
        """Lintian reads the strings of a binary as words, and the compiler
        stores some short texts as overlapping 8-byte pieces, which make words
        of their own ("ment" of "up argument"). A word counts as misspelt only
        where the sources write it."""
        pattern = re.compile(r"\b%s\b" % re.escape(word), re.IGNORECASE)
        for folder in ("src", "tools", "exercises"):
            for directory, _, files in os.walk(os.path.join(SOURCE, folder)):
                for name in files:
                    with open(os.path.join(directory, name), encoding="utf-8") as f:
                        self.assertIsNone(pattern.search(f.read()), "%s (in %s)" % (line, name))

    def test_documents_are_compressed_as_debian_wants(self):
        for path in EXPECTED_FILES:
            if path.endswith(".gz"):
                with self.subTest(path), open(os.path.join(ROOT, path[2:]), "rb") as f:
                    header = f.read(10)
                    # gzip magic, deflate, no FNAME flag, zero mtime, best compression
                    self.assertEqual(header[:3], b"\x1f\x8b\x08")
                    self.assertEqual(header[3] & 0x08, 0)
                    self.assertEqual(header[4:8], b"\0\0\0\0")
                    self.assertEqual(header[8], 2)

    def test_copyright_is_the_mit_licence(self):
        with open(os.path.join(ROOT, COPYRIGHT[2:])) as f:
            text = f.read()
        self.assertTrue(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        self.assertIn("Copyright: 2026 The viewpoint_drive authors", text)
        self.assertIn("License: Expat", text)
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "LICENSE")) as f:
            licence = f.read()
        self.assertIn("Copyright (c) 2026 The viewpoint_drive authors", licence)
        # The package carries the same licence text, in the copyright file's layout.
        body = licence.split("copies of the Software, and to permit", 1)[1].split()
        words = [word for word in text.split() if word != "."]
        self.assertIn(" ".join(body), " ".join(words))

    def test_desktop_entries_validate(self):
        for entry, program in zip(DESKTOP_ENTRIES, ("viewpoint_drive", "viewpoint_director")):
            with self.subTest(entry):
                path = os.path.join(ROOT, entry[2:])
                done = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertEqual(done.stdout + done.stderr, "")
                with open(path) as f:
                    text = f.read()
                self.assertIn("Terminal=false\n", text)
                self.assertIn("Exec=%s\n" % program, text)

    def test_manual_pages_render_without_warnings(self):
        for page in MANUAL_PAGES:
            with self.subTest(page):
                done = subprocess.run(["man", "--warnings", "-l", os.path.join(ROOT, page[2:])],
                                      capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
                self.assertEqual(done.returncode, 0)
                self.assertEqual(done.stderr, "")
                headings = ["NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "EXIT STATUS", "ENVIRONMENT"]
                if "director" not in page:
                    headings.append("VIEWS")
                for heading in headings:
                    self.assertIn(heading, done.stdout)
                self.assertIn("DISPLAY", done.stdout)

    def test_unpacked_programs_run_and_quit(self):
        server = XServer()
        self.addCleanup(server.stop)
        for name, title, extra in (("viewpoint_drive", "An OpenGL Window", 0),
                                   ("viewpoint_drive_basic", "An OpenGL Window", 0),
                                   ("viewpoint_director", "Viewpoint Director", 4)):
            with self.subTest(name):
                program = Program(server, os.path.join(ROOT, "usr", "bin", name), title=title)
                self.addCleanup(program.close)
                lines = program.next_lines(len(HELP_TEXT) + extra)
                self.assertEqual(lines[:len(HELP_TEXT)], [line + "\n" for line in HELP_TEXT])
                program.key("Escape")
                self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
