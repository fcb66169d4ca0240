"""The figures the documents give of what a build makes, against the build:
each page's weight in docs/web.md, within 1 KB, from the web build; and the
suite's count of tests in docs/tests.md, in this build and in a sanitizer
build configured for the count.

usage: figures_test.py [--write] WEB_BUILD_DIR BUILD_DIR

With --write it writes the figures the builds make into the documents
instead, for a change that moves them: a new test, a heavier page."""

import gzip
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import temp_dir  # noqa: E402

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WEB_BUILD = BUILD = None
KB = 1024
# How far a weight may have moved from what the page says, in KB.
WEIGHT_TOLERANCE = 1.0


def read(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return f.read()


def stated_weights():
    """The rows of web.md's table of weights: page, then its figures in KB."""
    text = read("docs/web.md")
    section = text[text.index("\n## What the pages weigh\n"):]
    section = section[:section.index("\n## ", 1)]
    rows = re.findall(r"^\| `(\w+)` \| ([\d.]+) \| ([\d.]+) \| ([\d.]+) \| ([\d.]+) \| ([\d.]+) \|$", section, re.M)
    return {row[0]: [float(figure) for figure in row[1:]] for row in rows}


def measured_weights(page):
    """The same figures worked out from the site: gzipped in all, its .wasm,
    its script, its HTML with page.js and page.css, and all of them as built."""
    site = os.path.join(WEB_BUILD, "site")
    files = {name: open(os.path.join(site, name), "rb").read()
             for name in (page + ".html", page + ".js", page + ".wasm", "page.js", "page.css")}
    packed = {name: len(gzip.compress(data, 9)) for name, data in files.items()}
    own = packed[page + ".html"] + packed["page.js"] + packed["page.css"]
    figures = [sum(packed.values()), packed[page + ".wasm"], packed[page + ".js"], own,
               sum(len(data) for data in files.values())]
    return [figure / KB for figure in figures]


def stated_count(name):
    match = re.search(r"<!-- figure: %s --> (\d+)" % re.escape(name), read("docs/tests.md"))
    assert match, name
    return int(match.group(1))


def counted_tests(build):
    listed = subprocess.run(["ctest", "--test-dir", build, "-N"], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Total Tests: (\d+)$", listed, re.M).group(1))


def sanitizer_count():
    folder, cleanup = temp_dir()
    try:
        subprocess.run(["cmake", "-S", SOURCE, "-B", folder, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DVIEWPOINT_SANITIZE=ON"], check=True, capture_output=True, timeout=300)
        return counted_tests(folder)
    finally:
        cleanup()


def write_figures():
    path = os.path.join(SOURCE, "docs/web.md")
    text = read("docs/web.md")
    for page in stated_weights():
        row = "| `%s` | " % page + " | ".join("%.1f" % figure for figure in measured_weights(page)) + " |"
        text = re.sub(r"^\| `%s` \|.*$" % page, lambda _: row, text, flags=re.M)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    path = os.path.join(SOURCE, "docs/tests.md")
    text = read("docs/tests.md")
    for name, count in (("tests", counted_tests(BUILD)), ("sanitizer tests", sanitizer_count())):
        text = re.sub(r"(<!-- figure: %s --> )\d+" % re.escape(name), lambda m: m.group(1) + str(count), text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Figures(unittest.TestCase):
    def test_the_pages_weigh_what_web_md_says(self):
        stated = stated_weights()
        self.assertEqual(sorted(stated), ["viewpoint_director", "viewpoint_drive", "viewpoint_drive_basic"])
        for page, figures in stated.items():
            measured = measured_weights(page)
            for what, said, made in zip(("gzipped", ".wasm", "script", "own", "as built"), figures, measured):
                with self.subTest(page=page, figure=what):
                    self.assertLessEqual(abs(said - made), WEIGHT_TOLERANCE,
                                         "docs/web.md says %.1f KB, the build makes %.1f" % (said, made))

    def test_the_suite_counts_what_tests_md_says(self):
        self.assertEqual(stated_count("tests"), counted_tests(BUILD), "docs/tests.md: the suite's tests")
        self.assertEqual(stated_count("sanitizer tests"), sanitizer_count(), "docs/tests.md: the sanitizer build's tests")


if __name__ == "__main__":
    writing = sys.argv[1:2] == ["--write"]
    if writing:
        del sys.argv[1]
    WEB_BUILD, BUILD = (os.path.abspath(path) for path in sys.argv[1:3])
    del sys.argv[1:3]
    if writing:
        write_figures()
    else:
        unittest.main()
