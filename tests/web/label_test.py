"""The labels of the director's overview on its page, in a real browser:
the page's text over the picture names what the desktop's overview names,
each label on the ground the program drew for it and beside the point it
names, however large the page shows the picture.

usage: label_test.py WEB_BUILD_DIR DESKTOP_BUILD_DIR [unittest arguments]"""

import math
import os
import subprocess
import sys
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Page, module_session, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import project  # noqa: E402

WEB_BUILD = DESKTOP_BUILD = None
SITE = BROWSER = SERVER = None

GROUND = (255, 255, 230)  # the labels' pale ground


setUpModule, tearDownModule = module_session(globals(), display=True)


def desktop_labels(state):
    """The labels the desktop director's overview draws for the state."""
    run = subprocess.run([os.path.join(DESKTOP_BUILD, "tests", "print_overview_labels"), state],
                         env=SERVER.env(), check=True, timeout=60, capture_output=True, text=True)
    return run.stdout.split("\n")[:-1]


def ndc_overview_point(p, azimuth=-60, elevation=30, zoom=1):
    """Where a point after projection falls in the overview turned to the
    azimuth and elevation (degrees) and zoomed, in its pixels from the bottom
    left: the cube's sphere fitted with a margin of 1.08 into a 40 degree
    view and brought nearer by the zoom, seen from its front (azimuth -80)
    turned by the azimuth and from the elevation above, through a mirror in
    z."""
    width, height, fovy = 400, 300, 40.0
    half = math.radians(fovy / 2)
    half = min(half, math.atan(width / height * math.tan(half)))
    d = 1.08 * math.sqrt(3) / math.sin(half) / zoom
    azimuth, elevation = math.radians(azimuth + 80), math.radians(elevation)
    eye = (d * math.cos(elevation) * math.sin(azimuth), d * math.sin(elevation),
           d * math.cos(elevation) * math.cos(azimuth))
    return project((p[0], p[1], -p[2]), eye, (0, 0, 0), fovy, width, height, up=(0, 1, 0))


# The points the overview after projection labels.
NDC_POINTS = {"near (z = -1)": (0, -1, -1), "far (z = 1)": (0, 1, 1), "x = 1": (1, -1, 0), "y = 1": (-1, 1, 0)}

# Each label's box as the page lays it out, in CSS pixels from the picture's
# top left: the span's and its text's; whether the label, not the picture,
# takes a press at its middle; and the picture's sizes.
READ_LABELS = """
var c = document.getElementById('canvas');
c.scrollIntoView({block: 'nearest'});
var r = c.getBoundingClientRect();
function box(b) { return [b.left - r.left, b.top - r.top, b.right - r.left, b.bottom - r.top]; }
return {buffer: [c.width, c.height], shown: [c.clientWidth, c.clientHeight],
        labels: Array.from(document.querySelectorAll('#labels span')).map(function(s) {
  var b = s.getBoundingClientRect(), text = document.createRange();
  text.selectNodeContents(s);
  return {text: s.textContent, box: box(b), text_box: box(text.getBoundingClientRect()),
          size: getComputedStyle(s).fontSize,
          label_pressed: document.elementFromPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2) === s};
})};
"""


def near(pixel, colour, by=6):
    return all(abs(pixel[c] - colour[c]) <= by for c in range(3))


def at(image, x, y):
    x, y = int(x), int(y)
    k = (y * image.width + x) * 3
    return image.data[k:k + 3]


def distance_to_box(p, box):
    dx = max(box[0] - p[0], 0, p[0] - box[2])
    dy = max(box[1] - p[1], 0, p[1] - box[3])
    return math.hypot(dx, dy)


class OverviewLabels(unittest.TestCase):
    def open(self, state, ratio=None):
        """The page, on a screen of `ratio` device pixels to a CSS pixel if
        given: its picture 800 x 300 CSS pixels, its buffer `ratio` times."""
        if ratio:
            BROWSER.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                           {"width": 1200, "height": 900, "deviceScaleFactor": ratio, "mobile": False})
            self.addCleanup(BROWSER.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html#" + state))
        page.frames()
        wait_until(lambda: page.js("return document.querySelectorAll('#labels span').length") > 0, 10,
                   "the page's labels")
        page.frames()
        return page

    def picture_without_text(self, page):
        """The picture as GL drew it, the page's text hidden."""
        page.js("document.getElementById('labels').hidden = true")
        image = page.image()
        page.js("document.getElementById('labels').hidden = false")
        return image

    # A state, the screen's device pixels to a CSS pixel (1 unless given)
    # and a label that state must have.
    CASES = [
        ("view=0&angle=1&paused", None, "cut at 279.5, far 500"),
        ("view=4&angle=1&paused", None, "before the turn"),
        ("view=0&angle=1&paused&eye", None, "near 1, drawn 50x"),
        ("view=0&angle=1&paused&ndc", None, "x = 1"),
        # The drawing buffer two and three times the CSS pixels across and
        # down, as on sharp screens: the labels as on the desktop, scaled.
        ("view=0&angle=1&paused", 2, "cut at 279.5, far 500"),
        ("view=0&angle=1&paused&ndc", 3, "y = 1"),
    ]

    def test_the_page_writes_the_desktops_labels_on_their_grounds_over_the_overview(self):
        for state, ratio, expected in self.CASES:
            with self.subTest(state=state, ratio=ratio):
                desktop = desktop_labels(state)
                self.assertIn(expected, desktop)
                page = self.open(state, ratio)
                read = page.js(READ_LABELS)
                labels = read["labels"]
                self.assertEqual([l["text"] for l in labels], desktop)
                (width, height), (shown_width, shown_height) = read["buffer"], read["shown"]
                # The text as large on the screen's layout at every ratio.
                self.assertEqual((shown_width, shown_height), (800, 300))
                self.assertEqual((width, height), (800 * (ratio or 1), 300 * (ratio or 1)))
                self.assertEqual({l["size"] for l in labels}, {"12px"})
                image = self.picture_without_text(page)
                sx, sy = image.width / shown_width, image.height / shown_height
                for l in labels:
                    x0, y0, x1, y1 = l["box"]
                    # In the overview's half, and the text inside its box.
                    self.assertGreaterEqual(x0, shown_width / 2 - 0.5, l["text"])
                    self.assertLessEqual(x1, shown_width + 0.5, l["text"])
                    self.assertGreaterEqual(y0, -0.5, l["text"])
                    self.assertLessEqual(y1, shown_height + 0.5, l["text"])
                    t = l["text_box"]
                    self.assertTrue(t[0] >= x0 - 0.5 and t[2] <= x1 + 0.5 and t[1] >= y0 - 0.5 and t[3] <= y1 + 0.5,
                                    (l["text"], l["box"], t))
                    self.assertTrue(l["label_pressed"], l["text"])
                    # On the ground GL drew, at its corners and its middle.
                    for x, y in ((x0 + 2, y0 + 2), (x1 - 2, y0 + 2), (x0 + 2, y1 - 2), (x1 - 2, y1 - 2),
                                 ((x0 + x1) / 2, (y0 + y1) / 2)):
                        pixel = at(image, x * sx, y * sy)
                        self.assertTrue(near(pixel, GROUND), (l["text"], x, y, pixel))
                for i, a in enumerate(labels):
                    for b in labels[i + 1:]:
                        self.assertFalse(a["box"][0] < b["box"][2] and b["box"][0] < a["box"][2] and
                                         a["box"][1] < b["box"][3] and b["box"][1] < a["box"][3],
                                         (a["text"], b["text"]))
                self.assertEqual(page.errors(), [])

    # The overview's turn and zoom, and how many of its labels stand off
    # their points, a leader line back to each.
    TURNS = [((-60, 30, 1), 0), ((-120, 45, 0.8), 2)]

    def test_each_label_after_projection_stands_by_its_point_or_a_leader_joins_them(self):
        for turn, leaders in self.TURNS:
            with self.subTest(turn=turn):
                state = "view=0&angle=1&paused&ndc&overview=%g,%g,%g" % turn
                page = self.open(state)
                labels = page.js(READ_LABELS)["labels"]
                self.assertEqual([l["text"] for l in labels], desktop_labels(state))
                self.assertEqual(sorted(l["text"] for l in labels), sorted(NDC_POINTS))
                image = self.picture_without_text(page)
                led = 0
                for l in labels:
                    x, y = ndc_overview_point(NDC_POINTS[l["text"]], *turn)
                    point = (400 + x, 300 - y)  # in the page's pixels from the top left
                    box = l["box"]
                    if distance_to_box(point, box) <= 4 * math.sqrt(2) + math.sqrt(2):
                        continue  # beside it: 4 pixels off a corner from the point on whole pixels
                    # Else a dark line from the point to the ground, seen along it.
                    led += 1
                    end = (min(max(point[0], box[0]), box[2]), min(max(point[1], box[1]), box[3]))
                    for t in (0.25, 0.5, 0.75):
                        mx, my = point[0] + (end[0] - point[0]) * t, point[1] + (end[1] - point[1]) * t
                        dark = [max(at(image, mx + dx, my + dy)) < 100 for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                        self.assertTrue(any(dark), (l["text"], point, box, t))
                self.assertEqual(led, leaders)

    def test_a_saved_picture_has_each_label_written_on_its_ground(self):
        page = self.open("view=4&angle=1&paused")
        # The download's picture, taken as the link's address is made.
        page.js("window.__saved = null; var make = URL.createObjectURL;"
                "URL.createObjectURL = function(b) { window.__saved = b; return make.call(URL, b); };"
                "HTMLAnchorElement.prototype.click = function() {};")
        page.key("w")
        wait_until(lambda: page.js("return window.__saved !== null"), 10, "the download")
        # Each label's dark pixels inside its ground, a pixel in from its
        # edges, where a leader line ends.
        dark = page.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var lines = Module.UTF8ToString(Module._director_labels()).split("\\n").slice(1).filter(Boolean);
            createImageBitmap(window.__saved).then(function(bitmap) {
              var c = document.createElement("canvas");
              c.width = bitmap.width;
              c.height = bitmap.height;
              var context = c.getContext("2d");
              context.drawImage(bitmap, 0, 0);
              var pixels = context.getImageData(0, 0, c.width, c.height).data;
              done(lines.map(function(line) {
                var p = line.split(" ").map(Number), count = 0;
                for (var y = c.height - p[3] + 1; y < c.height - p[1] - 1; ++y)
                  for (var x = p[0] + 1; x < p[2] - 1; ++x) {
                    var k = (y * c.width + x) * 4;
                    if (Math.max(pixels[k], pixels[k + 1], pixels[k + 2]) < 100) ++count;
                  }
                return [line.split(" ").slice(4).join(" "), count];
              }));
            });""")
        self.assertEqual([text for text, _ in dark], desktop_labels("view=4&angle=1&paused"))
        for text, count in dark:
            self.assertGreaterEqual(count, 2 * len(text.replace(" ", "")), text)
        self.assertEqual(page.errors(), [])

    def test_a_drag_along_a_label_selects_its_text_and_leaves_the_overview_alone(self):
        page = self.open("view=0&angle=1&paused")
        label = page.js(READ_LABELS)["labels"][0]
        x0, y0, x1, y1 = label["box"]
        hash_before = page.js("return location.hash")
        lines_before = page.lines()
        # The picture's pixels are the page's here: from just inside the
        # label's left to just inside its right, along its middle.
        page.drag((int(x0) + 1, int((y0 + y1) / 2)), (int(x1) - 1, int((y0 + y1) / 2)))
        page.frames()
        self.assertEqual(page.js("return getSelection().toString()").strip(), label["text"])
        self.assertEqual(page.js("return location.hash"), hash_before, "the press turned or picked in the overview")
        self.assertEqual(page.lines(), lines_before)
        # Off the labels the picture still takes the press: the same drag
        # below the overview's middle turns it.
        page.drag((600, 280), (600 + int(x1 - x0), 280))
        wait_until(lambda: page.js("return location.hash") != hash_before, 5, "the overview turned")
        self.assertEqual(page.errors(), [])

    def test_the_labels_are_written_again_only_when_they_change(self):
        page = self.open("view=0&angle=1&paused")
        page.js("window.__writes = 0; new MutationObserver(function(m) { window.__writes += m.length; })"
                ".observe(document.getElementById('labels'), {childList: true, characterData: true, subtree: true,"
                " attributes: true});")
        page.frames(30)
        self.assertEqual(page.js("return window.__writes"), 0, "the unchanged labels were written again")
        page.key("n")
        page.frames()
        self.assertGreater(page.js("return window.__writes"), 0)
        texts = page.js("return Array.from(document.querySelectorAll('#labels span')).map(s => s.textContent)")
        self.assertEqual(texts, desktop_labels("view=0&angle=1&paused&eye"))
        page.key(Keys.ESCAPE)
        page.wait_for_end()
        self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    DESKTOP_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
