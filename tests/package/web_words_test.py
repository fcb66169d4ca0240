#!/usr/bin/env python3
"""What the web pages say of their ticks holds for the code: the page's notes
give the most ticks the page runs at a time (web/page/tick_clock.h) and a
lap's ticks and seconds, the index a lap's ticks and seconds, each worked out
here from the car's step a tick (src/sim/drive.cpp) and the page's tick."""

import math
import os
import re
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def read(path):
    with open(os.path.join(ROOT, path)) as f:
        return f.read()


def words(text):
    return " ".join(text.split())


def number(text, pattern):
    found = re.search(pattern, text)
    if not found:
        raise AssertionError("no %r in the code" % pattern)
    return float(found.group(1))


class TickWords(unittest.TestCase):
    def setUp(self):
        clock = read("web/page/tick_clock.h")
        self.most = int(number(clock, r"constexpr int MOST_TICKS = (\d+);"))
        self.tick_ms = number(clock, r"constexpr double TICK_MS = ([\d.]+);")
        step = number(read("src/sim/drive.cpp"), r"car_direction \+ ([\d.]+)f;")
        self.lap_ticks = round(2 * math.pi / step)
        self.lap_seconds = self.lap_ticks * self.tick_ms / 1000

    def lap(self):
        return "%d %03d ticks" % divmod(self.lap_ticks, 1000)

    def test_the_notes_give_the_most_ticks_at_a_time_and_the_lap(self):
        notes = words(read("web/page/program.html.in"))
        self.assertIn("(at most %d at a time, %d ms of driving)" % (self.most, self.most * self.tick_ms), notes)
        self.assertIn("a lap of %s takes %d seconds" % (self.lap(), round(self.lap_seconds)), notes)
        self.assertIn("a tick is due every %g ms" % self.tick_ms, notes)

    def test_the_index_gives_the_lap(self):
        index = words(read("web/site/index.html"))
        self.assertIn("about every %g ms, so a lap of %s takes about %d seconds" %
                      (self.tick_ms, self.lap(), round(self.lap_seconds)), index)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
