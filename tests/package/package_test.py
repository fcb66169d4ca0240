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
DOCUMENTS = "./usr/share/doc/viewpoint-drive/"
COPYRIGHT = DOCUMENTS + "copyright"
CHANGELOG = DOCUMENTS + "changelog.gz"
# The README and every page of docs/, its pictures too, as they are in the sources.
README_AND_DOCS = [DOCUMENTS + "README.md"] + sorted(
    DOCUMENTS + os.path.relpath(os.path.join(folder, name), SOURCE)
    for folder, _, names in os.walk(os.path.join(SOURCE, "docs")) for name in names)
EXPECTED_FILES = PROGRAMS + MANUAL_PAGES + DESKTOP_ENTRIES + [ICON, COPYRIGHT, CHANGELOG] + README_AND_DOCS

# Informational lintian tags that may stay, and why. Any error or warning fails.
ACCEPTED_INFO_TAGS = {
    # The compiler's version stamp; CPack strips symbols only, and the
    # section costs a few bytes.
    "binary-has-unneeded-section",
    # Lazy binding is what Debian's default build flags give too; immediate
    # binding comes only with the optional hardening=+all.
    "hardening-no-bindnow",
}


class KeptManifest:
    """The build's install_manifest.txt, which cpack and cmake --install write
    over, put back as it was: it is its owner's list for the uninstall target."""

    def __enter__(self):
        self.path = os.path.join(BUILD, "install_manifest.txt")
        self.kept = None
        if os.path.exists(self.path):
            with open(self.path, "rb") as f:
                self.kept = f.read()
        return self

    def __exit__(self, *_):
        if self.kept is not None:
            with open(self.path, "wb") as f:
                f.write(self.kept)
        elif os.path.exists(self.path):
            os.remove(self.path)


def setUpModule():
    global PACKAGE, ROOT, CLEANUP
    folder, CLEANUP = temp_dir()
    with KeptManifest():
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


def unescape(cell):
    return cell.replace("\\(aq", "'").replace("\\-", "-").replace("\\&", "")


def rendered(line):
    """A line of man's output in plain characters: its hyphens, minus signs and
    quotes as typed."""
    return line.replace("\u2010", "-").replace("\u2212", "-").replace("\u2019", "'").replace("\u2018", "'")


def words(text):
    return re.findall(r"[a-z0-9]+", text.lower())


def says(row, meaning):
    """Whether a row has the meaning's words, in order and side by side."""
    have, want = words(row), words(meaning)
    return any(have[i:i + len(want)] == want for i in range(len(have) - len(want) + 1))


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
        for path in README_AND_DOCS:
            with open(os.path.join(ROOT, path[2:]), "rb") as shipped, \
                    open(os.path.join(SOURCE, path[len(DOCUMENTS):]), "rb") as source:
                self.assertEqual(shipped.read(), source.read(), path)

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
                # SEE ALSO names the other two pages.
                see_also = done.stdout[done.stdout.index("\nSEE ALSO\n"):]
                others = [os.path.basename(other)[:-len(".6.gz")] for other in MANUAL_PAGES if other != page]
                self.assertEqual(re.findall(r"(viewpoint_\w+)\(6\)", see_also), others)

    def test_manual_pages_render_every_row_of_their_key_tables(self):
        """Each row of a page's table of keys is drawn as a row: a cell that
        tbl reads as a rule (one holding only = or _) draws a line instead.
        The director's rows are those of its key table; the drive programs'
        those their page's source writes."""
        table = subprocess.run([os.path.join(BUILD, "tests", "print_key_table")], capture_output=True, text=True,
                               check=True).stdout
        # A row of the key table: its keys, one character each, a tab, and what they do.
        director_rows = [(" ".join(keys), does) for keys, does in (line.split("\t") for line in table.splitlines())]
        with open(os.path.join(SOURCE, "packaging", "viewpoint_drive.6.in")) as f:
            source = f.read()
        keys = source[source.index(".SH KEYS\n.TS\n"):source.index(".TE\n", source.index(".SH KEYS"))]
        drive_rows = [tuple(unescape(cell) for cell in line.split("\t")) for line in keys.splitlines() if "\t" in line]
        self.assertEqual(len(drive_rows), 10)
        for page, rows in zip(MANUAL_PAGES, (drive_rows, drive_rows, director_rows)):
            done = subprocess.run(["man", "-l", os.path.join(ROOT, page[2:])], capture_output=True, text=True,
                                  check=True, env=dict(os.environ, MANWIDTH="200"))
            drawn = [" ".join(rendered(line).split()) for line in done.stdout.splitlines()]
            for key, does in rows:
                with self.subTest(page=os.path.basename(page), key=key):
                    self.assertTrue(any(line.startswith(key + " ") and says(line[len(key):], does) for line in drawn),
                                    "no row '%s  %s'" % (key, does))

    def test_install_then_uninstall_leaves_nothing(self):
        """cmake --install into a prefix and under a DESTDIR, then the
        uninstall target: every file goes. The build's own manifest, if any,
        is kept for its owner."""
        self.enterContext(KeptManifest())
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        for way, install, env in (
                ("prefix", ["--prefix", os.path.join(folder, "prefix")], dict(os.environ)),
                ("DESTDIR", [], dict(os.environ, DESTDIR=os.path.join(folder, "destdir")))):
            with self.subTest(way):
                root = os.path.join(folder, "prefix" if way == "prefix" else "destdir")
                subprocess.run(["cmake", "--install", BUILD] + install, env=env, check=True, capture_output=True)
                files = [os.path.join(d, n) for d, _, names in os.walk(root) for n in names]
                self.assertEqual(len(files), len(EXPECTED_FILES), files)
                done = subprocess.run(["cmake", "--build", BUILD, "--target", "uninstall"], env=env,
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                left = [os.path.join(d, n) for d, _, names in os.walk(root) for n in names]
                self.assertEqual(left, [])
                self.assertFalse(glob.glob(os.path.join(root, "**", "viewpoint-drive"), recursive=True))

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
