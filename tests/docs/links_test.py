"""Every link of the README and the pages of docs/ to a file of the
repository leads to one that is there, and to a heading of it where the link
names one; every picture shown is there; and every page of docs/ is linked
from the README.

usage: links_test.py"""

import os
import re
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def documents():
    pages = [os.path.join(SOURCE, "README.md")]
    folder = os.path.join(SOURCE, "docs")
    pages += sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".md"))
    return pages


def anchors(path):
    """The anchors of a Markdown file's headings, as GitHub makes them."""
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"```.*?```", "", f.read(), flags=re.S)
    found = set()
    for heading in re.findall(r"^#+ (.+)$", text, re.M):
        slug = re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
        found.add(slug)
    return found


class Links(unittest.TestCase):
    def test_every_link_leads_somewhere(self):
        for page in documents():
            with open(page, encoding="utf-8") as f:
                text = re.sub(r"```.*?```", "", f.read(), flags=re.S)
            for target in LINK.findall(text):
                if re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(page=os.path.relpath(page, SOURCE), link=target):
                    path, _, anchor = target.partition("#")
                    path = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
                    self.assertTrue(os.path.exists(path), "no file " + os.path.relpath(path, SOURCE))
                    if anchor:
                        self.assertIn(anchor, anchors(path))

    def test_every_page_is_linked_from_the_readme(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        for page in documents()[1:]:
            with self.subTest(os.path.basename(page)):
                self.assertIn("](docs/%s)" % os.path.basename(page), readme)


if __name__ == "__main__":
    unittest.main()
