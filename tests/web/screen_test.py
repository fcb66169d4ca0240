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
from harness import GREY  # noqa: E402

WEB_BUILD = DESKTOP_BUILD = None
SITE = BROWSER = SERVER = None
PAGES = ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director")
# The pictures may differ as in web_test (desktop_picture's STEP and
# OUTLINE_PIXELS), where an outline's length grows with the ratio.
# The desktop director's panel above its pictures: 12 lines and a margin,
# in the larger font from a window 600 high, never more than half of it.
PANEL_LINES, SMALL_LINE, LARGE_LINE, MARGIN = 12, 14, 22, 12


setUpModule, tearDownModule = module_session(globals(), display=True)


def snapshot(*options):
    return desktop_snapshot(DESKTOP_BUILD, SERVER, *options)


def desktop_director_height(rows):
    """The desktop director's window height whose pictures are `rows` high."""
    for height in range(rows, 2 * rows + 1):
        line = LARGE_LINE if height >= 600 else SMALL_LINE
        if height - min(PANEL_LINES * line + MARGIN, height // 2) == rows:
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
                height = desktop_director_height(rows)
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


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    DESKTOP_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
