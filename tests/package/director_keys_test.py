"""Holds the lists of the director's keys, in the README, the manual page and
the web page, against the program's own key table: each lists every key of
the table with its meaning, and no other.

usage: director_keys_test.py PRINT_KEY_TABLE"""

import html
import os
import re
import subprocess
import sys
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PRINT_KEY_TABLE = None


def read(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return f.read()


def words(text):
    return re.findall(r"[a-z0-9]+", text.lower())


def says(description, meaning):
    """Whether the description has the meaning's words, in order and side by side."""
    have, want = words(description), words(meaning)
    return any(have[i:i + len(want)] == want for i in range(len(have) - len(want) + 1))


def key_table():
    """The table as the program has it: (keys, meaning) rows, keys a tuple."""
    out = subprocess.run([PRINT_KEY_TABLE], capture_output=True, text=True, check=True).stdout
    return [(tuple(keys), does) for keys, does in (line.split("\t") for line in out.splitlines())]


def readme_rows():
    """The rows of the key tables in the README's list of the director's keys."""
    text = read("README.md")
    start = text.index("\n### viewpoint_director\n")
    section = text[start:text.index("\n## ", start + 1)]
    rows, in_key_table = [], False
    for line in section.splitlines():
        if not line.startswith("|"):
            in_key_table = False
        elif line == "| key | does |":
            in_key_table = True
        elif in_key_table and not line.startswith("|---"):
            keys, does = line.strip("|").split("|", 1)
            rows.append((tuple(re.findall(r"`([^`]+)`", keys)), does.strip()))
    return rows


def manual_rows():
    """The rows of the table in the manual page's section KEYS."""
    text = read("packaging/viewpoint_director.6.in")
    start = text.index("\n.SH KEYS\n")
    section = text[start:text.index("\n.SH ", start + 1)]
    table = section[section.index("\n.TS\n") + 5:section.index("\n.TE\n")]
    rows = []
    for line in table.splitlines():
        if "\t" not in line:
            continue
        keys, does = line.replace("\\(aq", "'").replace("\\-", "-").replace("\\&", "").split("\t", 1)
        rows.append((tuple(keys.split()), does))
    return rows


def web_rows():
    """The director's rows of the web page's keys table."""
    rows = re.findall(r"<tr><td>(.*?)</td><td>(.*?)</td></tr>", read("web/bridge/director_keys.html"))
    return [(tuple(html.unescape(keys).split(" / ")), html.unescape(does)) for keys, does in rows]


def web_buttons():
    return [html.unescape(key) for key in re.findall(r'data-key="([^"]*)"', read("web/bridge/director_buttons.html"))]


class DirectorKeys(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.table = key_table()
        cls.meanings = dict(cls.table)

    def check_rows(self, name, rows):
        listed = [keys for keys, _ in rows]
        self.assertEqual(len(listed), len(set(listed)), f"{name} lists a key twice")
        missing = [" ".join(keys) for keys in self.meanings if keys not in listed]
        extra = [" ".join(keys) for keys in listed if keys not in self.meanings]
        self.assertEqual(missing, [], f"{name} leaves out keys of the table")
        self.assertEqual(extra, [], f"{name} lists keys the table lacks")
        for keys, does in rows:
            self.assertTrue(says(does, self.meanings[keys]),
                            f"{name}: {' '.join(keys)} '{does}' does not say '{self.meanings[keys]}'")

    def test_the_table_has_keys(self):
        self.assertGreater(len(self.table), 10)

    def test_readme(self):
        self.check_rows("README.md", readme_rows())

    def test_manual_page(self):
        self.check_rows("viewpoint_director.6.in", manual_rows())

    def test_web_key_list(self):
        self.check_rows("director_keys.html", web_rows())

    def test_web_buttons(self):
        keys = sorted(key for row, _ in self.table for key in row)
        self.assertEqual(sorted(web_buttons()), keys, "director_buttons.html has a button for each key, and no other")


if __name__ == "__main__":
    PRINT_KEY_TABLE = sys.argv.pop(1)
    unittest.main()
