"""The program pages on screens of every pixel ratio, and on phones, in a
real browser: the drawing buffer is the picture's size in the screen's
pixels, the programs draw at that size as a desktop window of that size
draws and follow its changes, the pointer lands on the pixel it is over,
and a phone's page has its picture first, whole words in its headings and
controls a finger can hit.

usage: screen_test.py WEB_BUILD_DIR DESKTOP_BUILD_DIR [unittest arguments]"""

import os
import sys
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Page, module_session, wait_until
from desktop_picture import OUTLINE_PIXELS, STEP, pixels_apart, snapshot as desktop_snapshot

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import GREY, near  # noqa: E402

WEB_BUILD = DESKTOP_BUILD = None
SITE = BROWSER = SERVER = None
PAGES = ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director")
# The pictures may differ as in web_test (desktop_picture's STEP and
# OUTLINE_PIXELS), where an outline's length grows with the ratio.
# The desktop director's panel above its pictures: what is above pictures of
# 4 by 3, but 12 lines and a margin at least, in the larger font from a
# window 600 high, and never more than half of it.
PANEL_LINES, SMALL_LINE, LARGE_LINE, MARGIN = 12, 14, 22, 12


setUpModule, tearDownModule = module_session(globals(), display=True)


def snapshot(*options):
    return desktop_snapshot(DESKTOP_BUILD, SERVER, *options)


def desktop_director_height(width, rows):
    """The desktop director's window height, for its width, whose pictures
    are `rows` high."""
    for height in range(rows, 2 * rows + 1):
        line = LARGE_LINE if height >= 600 else SMALL_LINE
        panel = min(max(PANEL_LINES * line + MARGIN, height - (width // 2) * 3 // 4), height // 2)
        if height - panel == rows:
            return height
    raise AssertionError("no window height gives pictures %d high" % rows)


class ScreenTest(unittest.TestCase):
    def screen(self, width, ratio, height=1024, phone=False):
        driver = BROWSER.driver
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})

    def open(self, address):
        page = Page(BROWSER, SITE.url(address))
        page.frames()
        return page

    def open_held(self):
        """The full program with the car held still at a track angle of 1."""
        page = self.open("test/viewpoint_drive_held.html")
        page.js("Module._hold_car(1.0)")
        page.frames()
        return page

    def css_and_buffer(self, page):
        """The picture's CSS size and the ratio the page is told, and its drawing buffer."""
        return page.js("var c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                       "return [r.width, r.height, devicePixelRatio, c.width, c.height]")

    def expect_buffer_fits(self, page, ratio):
        """The buffer is the picture's CSS size times the ratio, to the
        pixel: the browser may place a picture whose size is not a whole
        number of device pixels on the whole pixels either side."""
        width, height, told, buffer_width, buffer_height = self.css_and_buffer(page)
        self.assertEqual(told, ratio)
        self.assertLessEqual(abs(buffer_width - width * ratio), 1, (buffer_width, width, ratio))
        self.assertLessEqual(abs(buffer_height - height * ratio), 1, (buffer_height, height, ratio))
        return buffer_width, buffer_height

    def expect_desktop_picture(self, page, ratio, *options):
        """The picture is the desktop's in a window of the buffer's size. A
        shot of the page rounds the picture's edges out to whole pixels: a
        row or column beyond the buffer is not its own."""
        width, height = self.css_and_buffer(page)[3:]
        expected = snapshot("--size", "%dx%d" % (width, height), *options)
        got = page.image().part(0, width, 0, height)
        self.assertLessEqual(pixels_apart(got, expected, STEP), OUTLINE_PIXELS * ratio, options)

    def expect_no_errors(self, page):
        self.assertEqual(page.errors(), [])
        self.assertEqual([e for e in BROWSER.driver.get_log("browser") if e["level"] == "SEVERE"], [])


class PixelRatio(ScreenTest):
    def test_each_program_draws_its_buffer_at_the_pictures_size_in_screen_pixels(self):
        for ratio in (1, 2, 3):
            self.screen(1280, ratio)
            with self.subTest("viewpoint_drive", ratio=ratio):
                page = self.open_held()
                self.assertEqual(self.expect_buffer_fits(page, ratio), (400 * ratio, 300 * ratio))
                self.expect_desktop_picture(page, ratio, "--view", "0", "--angle", "1.0")
                self.expect_no_errors(page)
            with self.subTest("viewpoint_drive_basic", ratio=ratio):
                # Its car drives on: the share of the picture that is
                # background is the same at every size, a quarter of it more
                # where the view takes only a corner of the buffer.
                page = self.open("site/viewpoint_drive_basic.html")
                self.assertEqual(self.expect_buffer_fits(page, ratio), (400 * ratio, 300 * ratio))
                expected = snapshot("--program", "viewpoint_drive_basic", "--size", "%dx%d" % (400 * ratio, 300 * ratio),
                                    "--view", "0", "--angle", "1.0").fraction_like(GREY, 2 / 255)
                self.assertAlmostEqual(page.image().fraction_like(GREY, 2 / 255), expected, delta=0.02)
            with self.subTest("viewpoint_director", ratio=ratio):
                # Its view, the left half, is the desktop's below its panel.
                page = self.open("site/viewpoint_director.html#angle=1&paused")
                width, rows = self.expect_buffer_fits(page, ratio)
                self.assertEqual((width, rows), (800 * ratio, 300 * ratio))
                height = desktop_director_height(width, rows)
                expected = snapshot("--program", "viewpoint_director", "--state", "angle=1&paused",
                                    "--size", "%dx%d" % (width, height)).part(0, width // 2, height - rows)
                got = page.image().part(0, width // 2, 0, rows)
                self.assertLessEqual(pixels_apart(got, expected, STEP), OUTLINE_PIXELS * ratio)
                self.expect_no_errors(page)

    def test_a_screen_too_large_gives_a_buffer_of_4096_a_side_of_the_pictures_shape(self):
        # 800 x 300 CSS pixels at 6 device pixels each: 4800 x 1800, cut to
        # 4096 wide and 4096 * 3 / 8 high.
        self.screen(1280, 6)
        page = self.open("site/viewpoint_director.html")
        self.assertEqual(self.css_and_buffer(page)[3:], [4096, 1536])
        self.expect_no_errors(page)

    def test_the_buffer_and_the_program_follow_a_new_ratio_and_a_new_size(self):
        # The page zoomed: the ratio changes and the window's width in CSS
        # pixels with it; the picture's stays. Then a phone's width, the
        # picture narrower, and its ratio. The widths leave the picture a
        # whole number of device pixels high, which an emulated screen, as
        # here, needs to show a buffer unscaled.
        self.screen(1280, 1)
        page = self.open_held()
        for width, ratio in ((1200, 2), (392, 2), (380, 3)):
            with self.subTest(width=width, ratio=ratio):
                self.screen(width, ratio, phone=width < 800)
                wait_until(lambda: self.css_and_buffer(page)[2] == ratio, 10, "the new ratio")
                page.frames()
                self.expect_buffer_fits(page, ratio)
                self.expect_desktop_picture(page, ratio, "--view", "0", "--angle", "1.0")
        self.expect_no_errors(page)

    def test_pointer_and_finger_reach_the_buffer_pixel_they_are_over_at_ratio_2(self):
        self.screen(1280, 2)
        page = self.open_held()
        page.key(Keys.F8)
        for x, y, mapped in ((200, 150, "-0.5,-0.5"), (600, 450, "0.5,0.5")):
            page.pointer(x, y)
            page.frames()
            self.expect_desktop_picture(page, 2, "--view", "7", "--angle", "1.0", "--pointer", mapped)
        page.key(Keys.F9)
        page.touch(600, 150)
        page.frames()
        self.expect_desktop_picture(page, 2, "--view", "8", "--angle", "1.0", "--pointer", "0.5,-0.5")
        self.expect_no_errors(page)

    def test_a_drag_turns_the_directors_overview_by_the_screens_layout_at_ratio_2(self):
        # Half a degree a CSS pixel, as on the desktop a pixel: 40 of them
        # (80 of the buffer's) to the right turn it from -60 to -80 degrees.
        self.screen(1280, 2)
        page = self.open("site/viewpoint_director.html#paused")
        width, height = page.js("var c = document.getElementById('canvas'); return [c.width, c.height];")
        self.assertEqual(width, 1600)
        start = (width * 3 // 4, height // 2)
        page.drag(start, (start[0] + 80, start[1]))
        wait_until(lambda: "overview=-80," in page.js("return location.hash"), 5, "the overview turned by 20 degrees")
        self.expect_no_errors(page)


# Each heading's lines, as the distinct tops of its text's boxes, and the
# height of one line, one character's; whether it is wider than its box.
HEADINGS = """
return Array.from(document.querySelectorAll('h1, h2')).filter(h => h.getClientRects().length).map(h => {
  var range = document.createRange(); range.selectNodeContents(h);
  var tops = new Set(Array.from(range.getClientRects()).map(r => Math.round(r.top)));
  range.setStart(h.firstChild, 0); range.setEnd(h.firstChild, 1);
  return [h.textContent, tops.size, h.getBoundingClientRect().height, range.getBoundingClientRect().height,
          h.scrollWidth > h.clientWidth];
});
"""
# Every control that is shown, and its size.
CONTROLS = """
return Array.from(document.querySelectorAll('button, input, select')).filter(e => e.getClientRects().length)
  .map(e => { var r = e.getBoundingClientRect(); return [e.id || e.textContent || e.type, r.width, r.height]; });
"""


class Phone(ScreenTest):
    def expect_headings_on_one_line(self, driver):
        headings = driver.execute_script(HEADINGS)
        self.assertTrue(headings)
        for text, lines, height, line, wider in headings:
            self.assertEqual(lines, 1, text)
            self.assertLess(height, 1.5 * line, text)
            self.assertFalse(wider, text)

    def test_on_a_phone_the_picture_comes_first_headings_keep_their_words_and_controls_fit_a_finger(self):
        driver = BROWSER.driver
        for width in (320, 390):
            self.screen(width, 2, height=800, phone=True)
            for name in PAGES:
                with self.subTest(name, width=width):
                    page = self.open("site/%s.html" % name)
                    if name == "viewpoint_director":
                        wait_until(lambda: page.js("return document.querySelectorAll('#exercise-list button').length"
                                                   " > 0 && !document.getElementById('camera').hidden"),
                                   10, "the director's exercises and camera")
                    self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), width)
                    self.expect_buffer_fits(page, 2)
                    # The picture above everything else in the program's part
                    # of the page, and as wide as the page leaves it.
                    below = page.js("var c = document.getElementById('canvas').getBoundingClientRect();"
                                    "return [c.bottom, c.width, document.body.clientWidth,"
                                    "  Math.min.apply(null, ['text', 'keys', 'camera', 'exercises', 'output']"
                                    "    .map(id => document.getElementById(id)).filter(e => !e.hidden)"
                                    "    .map(e => e.getBoundingClientRect().top))]")
                    bottom, picture_width, page_width, first_below = below
                    self.assertLessEqual(bottom, first_below)
                    self.assertEqual(picture_width, page_width - 32)  # the body's padding, 1em a side
                    self.expect_headings_on_one_line(driver)
                    for control, w, h in page.js(CONTROLS):
                        self.assertGreaterEqual(min(w, h), 44, control)
                    self.expect_no_errors(page)
            with self.subTest("index", width=width):
                driver.get(SITE.url("site/index.html"))
                self.expect_headings_on_one_line(driver)


# The overview's viewing volume (src/director/model/palette.h), whose lines
# the desktop draws 2 pixels wide over a halo of 4 (overview/overview.cpp).
VOLUME, VOLUME_WIDTH = (0.9, 0.45, 0.0), 2


def line_widths(image, colour, tolerance=6 / 255):
    """For each pixel of a colour, the shorter of its runs of that colour
    across and up: a line's width, measured across it where it runs more
    along one axis than the other."""
    w, h = image.width, image.height
    like = [[near(image.at(x, y), colour, tolerance) for x in range(w)] for y in range(h)]
    across = [[0] * w for _ in range(h)]
    up = [[0] * w for _ in range(h)]
    for y in range(h):
        x = 0
        while x < w:
            end = x
            while end < w and like[y][end]:
                end += 1
            for k in range(x, end):
                across[y][k] = end - x
            x = end + 1
    for x in range(w):
        y = 0
        while y < h:
            end = y
            while end < h and like[end][x]:
                end += 1
            for k in range(y, end):
                up[k][x] = end - y
            y = end + 1
    return sorted(min(across[y][x], up[y][x]) for y in range(h) for x in range(w) if like[y][x])


class Lines(ScreenTest):
    def test_the_directors_lines_are_as_wide_in_css_pixels_as_the_desktops_in_its_own_at_every_ratio(self):
        for ratio in (1, 2, 3):
            with self.subTest(ratio=ratio):
                self.screen(1280, ratio)
                page = self.open("site/viewpoint_director.html#paused")
                width, height = self.css_and_buffer(page)[3:]
                overview = page.image().part(width // 2, width, 0, height)
                widths = line_widths(overview, VOLUME)
                self.assertGreater(len(widths), 200 * ratio)
                self.assertEqual(widths[len(widths) // 2], VOLUME_WIDTH * ratio, "the median, in the buffer's pixels")
                self.expect_no_errors(page)


# Where the director's picture, its text, its keys and its stage (the picture
# with its status) are, in CSS pixels of the window: left, top, right, bottom.
BOXES = """
var box = e => { var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
return {picture: box(document.getElementById('canvas')), text: box(document.getElementById('text')),
        keys: box(document.getElementById('keys')), stage: box(document.querySelector('.stage')),
        height: innerHeight};
"""


class Layouts(ScreenTest):
    def open_director(self):
        page = self.open("site/viewpoint_director.html#paused")
        wait_until(lambda: page.js("return document.querySelectorAll('#exercise-list button').length > 0"
                                   " && !document.getElementById('text').hidden"), 10, "the director's panel")
        page.js("window.scrollTo(0, 0)")
        return page

    def coarse(self):
        BROWSER.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.addCleanup(BROWSER.driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_on_a_wide_screen_the_picture_grows_sharp_with_its_text_beside_it_and_the_keys_under_it(self):
        widths = []
        for width, height, ratio in ((1400, 900, 1), (1920, 1080, 2)):
            with self.subTest(width=width):
                self.screen(width, ratio, height=height)
                page = self.open_director()
                self.expect_buffer_fits(page, ratio)
                b = page.js(BOXES)
                picture, text, keys = b["picture"], b["text"], b["keys"]
                widths.append(picture[2] - picture[0])
                self.assertGreater(widths[-1], 800)
                self.assertLessEqual(picture[3], b["height"], "the whole picture in sight")
                self.assertGreaterEqual(text[0], picture[2], "the text beside the picture")
                self.assertLess(text[1], picture[3])
                self.assertGreaterEqual(keys[1], picture[3], "the keys under the picture")
                self.assertLessEqual(keys[2], text[0], "and out of the text's way")
                self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), width)
        self.assertGreater(widths[1], widths[0] + 400, "the picture grows with the window")

    def expect_in_sight(self, page, what):
        b = page.js(BOXES)
        self.assertGreaterEqual(b["picture"][1], 0, what)
        self.assertLessEqual(b["picture"][3], b["height"], what)
        return b

    def test_held_sideways_a_tablet_or_phone_has_the_picture_beside_its_controls_and_in_sight(self):
        self.coarse()
        for width, height in ((1024, 768), (844, 390)):
            with self.subTest(width=width, height=height):
                self.screen(width, 2, height=height, phone=True)
                page = self.open_director()
                b = self.expect_in_sight(page, "at the start")
                self.assertGreaterEqual(b["keys"][0], b["picture"][2], "the keys beside the picture")
                self.assertGreaterEqual(b["text"][0], b["picture"][2], "the text beside the picture")
                for control in ("#arg-far", "#exercise-list li:last-child button", "#exercise-file"):
                    page.js("document.querySelector(arguments[0]).focus()", control)
                    self.expect_in_sight(page, control)
                self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), width)

    def test_held_upright_the_picture_stays_in_sight_over_the_controls_in_use(self):
        self.coarse()
        for width, height in ((390, 844), (768, 1024)):
            with self.subTest(width=width, height=height):
                self.screen(width, 2, height=height, phone=True)
                page = self.open_director()
                for control in ("#arg-far", "#exercise-list li:last-child button", "#keys button[data-key=x]"):
                    # Reached from above and from below, as Tab and Shift+Tab
                    # reach it: scrolled to as little as it takes, clear of
                    # the picture.
                    for start in ("0", "document.documentElement.scrollHeight"):
                        page.js("window.scrollTo(0, %s);"
                                "document.querySelector(arguments[0]).scrollIntoView({block: 'nearest'})" % start,
                                control)
                        b = self.expect_in_sight(page, control)
                        top = page.js("return document.querySelector(arguments[0]).getBoundingClientRect().top",
                                      control)
                        self.assertGreaterEqual(top, b["stage"][3], (control, start))


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    DESKTOP_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
