"""The command lines of viewpoint_director, viewpoint_snapshot and every
script in scripts/, from a table: --help prints the usage on standard output
and exits 0, --version the project's version; an unknown option is named on
standard error with status 2, and so is an option without its value. The
scripts answer before they do any work: nothing is installed, configured or
built. The two drive programs hand their command line to GLUT whole.

usage: options_test.py BUILD_DIR"""

import os
import re
import stat
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import temp_dir  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = None


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"^project\(\S+ VERSION (\d+\.\d+\.\d+)", f.read(), re.M).group(1)


VERSION = project_version()
OUT, ERR = "stdout", "stderr"

# (program, arguments, status, the stream of the first line, its first line)
PROGRAMS = [
    ("viewpoint_director", ["--help"], 0, OUT, "usage: viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE] [--progress-afresh] [GLUT options]"),
    ("viewpoint_director", ["-h"], 0, OUT, "usage: viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE] [--progress-afresh] [GLUT options]"),
    ("viewpoint_director", ["--state", "view=3", "--help"], 0, OUT, "usage: viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE] [--progress-afresh] [GLUT options]"),
    ("viewpoint_director", ["--version"], 0, OUT, "viewpoint_director " + VERSION),
    ("viewpoint_director", ["--progress-afresh", "--help"], 0, OUT, "usage: viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE] [--progress-afresh] [GLUT options]"),
    ("viewpoint_director", ["--progress-afresh=yes"], 2, ERR, "viewpoint_director: unknown option: --progress-afresh=yes (viewpoint_director --help lists the options)"),
    ("viewpoint_director", ["--bogus"], 2, ERR, "viewpoint_director: unknown option: --bogus (viewpoint_director --help lists the options)"),
    ("viewpoint_director", ["--states=view=3"], 2, ERR, "viewpoint_director: unknown option: --states=view=3 (viewpoint_director --help lists the options)"),
    ("viewpoint_director", ["-geometry", "400x300", "stray"], 2, ERR, "viewpoint_director: unexpected argument: stray (viewpoint_director --help lists the options)"),
    ("viewpoint_director", ["--state"], 2, ERR, "viewpoint_director: --state needs a value"),
    ("viewpoint_director", ["--exercises"], 2, ERR, "viewpoint_director: --exercises needs a value"),
    ("viewpoint_director", ["--routine"], 2, ERR, "viewpoint_director: --routine needs a value"),
    ("viewpoint_director", ["--routine=/nonexistent/routine.c"], 2, ERR,
     "viewpoint_director: /nonexistent/routine.c: No such file or directory"),
    ("viewpoint_director", ["-iconic", "-display"], 2, ERR, "viewpoint_director: -display needs a value"),
    ("viewpoint_director", ["--state=zoom=190"], 2, ERR, 'viewpoint_director: State text: "zoom" takes a field of view between 0 and 180 degrees, not so small that single precision cannot scale by it, not "190".'),
    ("viewpoint_snapshot", ["--help"], 0, OUT, "usage: viewpoint_snapshot --out FILE [options]"),
    ("viewpoint_snapshot", ["--view", "3", "-h"], 0, OUT, "usage: viewpoint_snapshot --out FILE [options]"),
    ("viewpoint_snapshot", ["--version"], 0, OUT, "viewpoint_snapshot " + VERSION),
    ("viewpoint_snapshot", ["--bogus", "1"], 2, ERR, "viewpoint_snapshot: unknown option: --bogus"),
    ("viewpoint_snapshot", ["stray"], 2, ERR, "viewpoint_snapshot: unexpected argument: stray"),
    ("viewpoint_snapshot", ["--out"], 2, ERR, "viewpoint_snapshot: --out needs a value"),
    ("viewpoint_snapshot", ["--out", "x.png", "--view"], 2, ERR, "viewpoint_snapshot: --view needs a value"),
    ("viewpoint_snapshot", ["--out", "x.png", "--view", "3x"], 2, ERR, 'viewpoint_snapshot: --view: "view" takes a whole number from 0 to 8, not "3x".'),
    ("viewpoint_snapshot", ["--view", "3"], 2, ERR, "viewpoint_snapshot: --out is required"),
    # Documented: the drive programs take GLUT's options only, so --help is
    # GLUT's to read, which opens the window (here on no display).
    ("viewpoint_drive", ["--help"], 1, ERR, re.compile(r"freeglut \(.*viewpoint_drive\): failed to open display ''")),
    ("viewpoint_drive_basic", ["--version"], 1, ERR, re.compile(r"freeglut \(.*viewpoint_drive_basic\): failed to open display ''")),
]

SCRIPTS = [
    ("run.sh", ["--help"], 0, OUT, "usage: run.sh [--help | --version] [-- PROGRAM'S ARGUMENTS]"),
    ("run.sh", ["--version"], 0, OUT, "run.sh " + VERSION),
    ("run.sh", ["--bogus"], 2, ERR, "run.sh: unknown argument: --bogus"),
    ("run.sh", ["-geometry", "800x600"], 2, ERR, "run.sh: unknown argument: -geometry"),
    ("test.sh", ["--help"], 0, OUT, "usage: test.sh [--help | --version]"),
    ("test.sh", ["--version"], 0, OUT, "test.sh " + VERSION),
    ("test.sh", ["-R", "e2e"], 2, ERR, "test.sh: unknown argument: -R"),
    ("web.sh", ["--help"], 0, OUT, "usage: web.sh [--build-only | --help | --version]"),
    ("web.sh", ["--version"], 0, OUT, "web.sh " + VERSION),
    ("web.sh", ["--bogus"], 2, ERR, "web.sh: unknown argument: --bogus"),
    ("web.sh", ["--build-only", "extra"], 2, ERR, "web.sh: unexpected argument: extra"),
    ("fuzz.sh", ["--help"], 0, OUT, "usage: fuzz.sh [SECONDS [TARGET...]] | --help | --version"),
    ("fuzz.sh", ["--version"], 0, OUT, "fuzz.sh " + VERSION),
    ("fuzz.sh", ["--bogus"], 2, ERR, "fuzz.sh: unknown argument: --bogus"),
    ("fuzz.sh", ["0"], 2, ERR, "fuzz.sh: SECONDS is a whole number of seconds from 1, not '0'"),
    ("fuzz.sh", ["30s"], 2, ERR, "fuzz.sh: SECONDS is a whole number of seconds from 1, not '30s'"),
    ("fuzz.sh", ["30", "decimal", "json"], 2, ERR, "fuzz.sh: no target 'json': the targets are decimal state_text exercises state_drawing routine"),
    ("bench.sh", ["--help"], 0, OUT, "usage: bench.sh [--docs | --help | --version]"),
    ("bench.sh", ["--version"], 0, OUT, "bench.sh " + VERSION),
    ("bench.sh", ["--bogus"], 2, ERR, "bench.sh: unknown argument: --bogus"),
    ("lighthouse.sh", ["--help"], 0, OUT, "usage: lighthouse.sh [--help | --version]"),
    ("lighthouse.sh", ["--version"], 0, OUT, "lighthouse.sh " + VERSION),
    ("lighthouse.sh", ["--bogus"], 2, ERR, "lighthouse.sh: unknown argument: --bogus"),
    ("make_view_pictures.sh", ["--help"], 0, OUT, "usage: make_view_pictures.sh [--out DIR] [--snapshot PROGRAM] | --help | --version"),
    ("make_view_pictures.sh", ["--version"], 0, OUT, "make_view_pictures.sh " + VERSION),
    ("make_view_pictures.sh", ["--bogus"], 2, ERR, "make_view_pictures.sh: unknown argument: --bogus"),
    ("make_view_pictures.sh", ["--out"], 2, ERR, "make_view_pictures.sh: --out needs a value"),
    ("make_view_pictures.sh", ["--out", "x", "--snapshot"], 2, ERR, "make_view_pictures.sh: --snapshot needs a value"),
    ("setup.sh", ["--help"], 0, OUT, "usage: setup.sh --help | --version"),
    ("setup.sh", ["--version"], 0, OUT, "setup.sh " + VERSION),
    ("setup.sh", [], 2, ERR, "setup.sh: is sourced by the other scripts, not run"),
    ("setup.sh", ["--bogus"], 2, ERR, "setup.sh: unknown argument: --bogus"),
]

# Programs a script calls to install, configure or build; in the test each
# only notes that it was called.
WORK = ["apt-get", "dpkg-query", "sudo", "cmake", "ctest", "cpack", "emcmake", "npm", "clang", "nproc"]


def take(path):
    """What the stubs noted, the note then removed."""
    if not os.path.exists(path):
        return ""
    with open(path) as f:
        text = f.read()
    os.remove(path)
    return text


class Options(unittest.TestCase):
    def check(self, command, status, stream, first, env):
        done = subprocess.run(command, capture_output=True, text=True, timeout=60, env=env, stdin=subprocess.DEVNULL)
        lines = getattr(done, stream).splitlines()
        self.assertEqual(done.returncode, status, done.stdout + done.stderr)
        self.assertTrue(lines, "nothing on " + stream)
        if isinstance(first, str):
            self.assertEqual(lines[0], first)
        else:
            self.assertRegex(lines[0], first)
        if status == 0:
            self.assertEqual(done.stderr, "")
        if stream == ERR:
            self.assertEqual(done.stdout, "", "an error prints no usage on standard output")

    def test_programs(self):
        # No display: a command line that fell through to the window would
        # end at once, with GLUT's message, not block the test.
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        for program, arguments, status, stream, first in PROGRAMS:
            with self.subTest(" ".join([program] + arguments)):
                self.check([os.path.join(BUILD, program)] + arguments, status, stream, first, env)

    def test_scripts_answer_before_any_work(self):
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        stubs, calls = os.path.join(folder, "bin"), os.path.join(folder, "calls")
        os.mkdir(stubs)
        for name in WORK:
            path = os.path.join(stubs, name)
            with open(path, "w") as f:
                f.write('#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' % (name, calls))
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        builds = [os.path.join(folder, name) for name in ("build", "build-web", "build-fuzz")]
        env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"], BUILD_DIR=builds[0],
                   WEB_BUILD_DIR=builds[1], FUZZ_BUILD_DIR=builds[2])
        for script, arguments, status, stream, first in SCRIPTS:
            with self.subTest(" ".join([script] + arguments)):
                path = os.path.join(SOURCE, "scripts", script)
                self.check(["bash", path] + arguments, status, stream, first, env)
                self.assertEqual(take(calls), "", "the script went to work")
                self.assertEqual([b for b in builds if os.path.exists(b)], [])

    def test_every_script_is_in_the_table(self):
        scripts = sorted(name for name in os.listdir(os.path.join(SOURCE, "scripts")) if name.endswith(".sh"))
        self.assertEqual(sorted({row[0] for row in SCRIPTS}), scripts)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
