#!/usr/bin/env python3
"""The director's and the web layer's sources are laid out in layers: each
folder includes only the folders below it (and the programs' own sources),
no two files include each other round a circle, and every source file opens
with its own header, or with the platform's for a twin of the desktop and the
web."""

import os
import re
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Lowest first.
DIRECTOR_LAYERS = ["numbers", "seam", "camera", "routine", "model", "platform", "drawing", "capture", "state",
                   "exercises", "pipeline", "overview", "panel", "frame", "input", "desktop", "app"]
WEB_LAYERS = ["gl", "page", "bridge", "site"]
PROGRAMS = ("core", "sim", "render", "input")  # src/<name>/, below the whole director
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(folder):
    for base, _, names in os.walk(os.path.join(ROOT, folder)):
        for name in names:
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(base, name), ROOT)


def includes(path):
    with open(os.path.join(ROOT, path)) as f:
        return INCLUDE.findall(f.read())


def resolve(path, included):
    """The repository path an include names, or None for a system one."""
    for root in ("src", "web"):
        candidate = os.path.join(root, included)
        if os.path.exists(os.path.join(ROOT, candidate)):
            return candidate
    return None


def layer_of(path):
    parts = path.split(os.sep)
    if parts[0] == "src" and parts[1] == "director":
        return ("director", DIRECTOR_LAYERS.index(parts[2]))
    if parts[0] == "src" and parts[1] in PROGRAMS:
        return ("programs", 0)
    if parts[0] == "web":
        return ("web", WEB_LAYERS.index(parts[1]))
    raise ValueError(path)


def allowed(source, target):
    (s_kind, s_level), (t_kind, t_level) = layer_of(source), layer_of(target)
    if t_kind == "programs":
        return True
    if s_kind == t_kind:
        return t_level <= s_level
    # The web's bridge is the director on the page: it stands on the whole of it.
    return s_kind == "web" and WEB_LAYERS[s_level] == "bridge" and t_kind == "director"


def module(path):
    return os.path.splitext(path)[0]


class Layers(unittest.TestCase):
    def setUp(self):
        self.files = sorted(set(sources("src/director")) | set(sources("web")))

    def test_every_folder_is_a_layer(self):
        for path in self.files:
            with self.subTest(path=path):
                layer_of(path)

    def test_no_include_runs_back_up(self):
        wrong = []
        for path in self.files:
            for included in includes(path):
                target = resolve(path, included)
                if target and not allowed(path, target):
                    wrong.append("%s includes %s" % (path, target))
        self.assertEqual(wrong, [])

    def test_no_circle_between_files(self):
        # A file stands for its module: a header and the source of the same name.
        uses = {}
        for path in self.files:
            for included in includes(path):
                target = resolve(path, included)
                if target and module(target) != module(path):
                    uses.setdefault(module(path), set()).add(module(target))
        state = {}

        def visit(node, trail):
            state[node] = "open"
            for nxt in sorted(uses.get(node, ())):
                if state.get(nxt) == "open":
                    self.fail("a circle: " + " -> ".join(trail[trail.index(nxt):] + [node, nxt]))
                if nxt not in state:
                    visit(nxt, trail + [node])
            state[node] = "done"

        for node in sorted(uses):
            if node not in state:
                visit(node, [])

    def test_each_source_opens_with_its_own_header(self):
        platform = "director/platform/platform.h"
        for path in self.files:
            if not path.endswith(".cpp") or not path.startswith("src/director"):
                continue
            with self.subTest(path=path):
                first = includes(path)[:1]
                own = os.path.relpath(module(path) + ".h", "src")
                if os.path.basename(path) == "main.cpp":
                    continue
                self.assertIn(first[0] if first else None, (own, platform),
                              "%s has no header of its own" % path)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
