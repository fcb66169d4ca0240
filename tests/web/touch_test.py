"""The director's page under fingers, in headless Chromium with touch events
sent through the DevTools protocol: one finger dragged on the overview turns
it, two pinch to zoom it, a tap picks the point under it, a finger on the
view steers views 7 and 8 (the state in the address says each); and under a
coarse pointer every control is a finger's size, whatever the screen.

usage: touch_test.py WEB_BUILD_DIR [unittest arguments]"""

import math
import os
import re
import sys
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Page, module_session, wait_until

WEB_BUILD = None
SITE = BROWSER = None

# The director turns its overview by half a degree a CSS pixel, from an
# azimuth of -60 and an elevation of 30 degrees, and zooms it between 0.5
# and 8 from 1 (src/director/model/model.h, input/input.cpp).
START_AZIMUTH, START_ELEVATION, DEGREES_PER_PIXEL = -60, 30, 0.5
MIN_ZOOM, MAX_ZOOM = 0.5, 8


setUpModule, tearDownModule = module_session(globals())


def overview_field(page):
    """The azimuth, elevation and zoom the address gives, or the start's."""
    found = re.search(r"(?:#|&)overview=([^&]*)", page.js("return location.hash"))
    if not found:
        return [START_AZIMUTH, START_ELEVATION, 1.0]
    numbers = [float(n) for n in found.group(1).split(",")]
    return numbers + [1.0] * (3 - len(numbers))


class Fingers(unittest.TestCase):
    def setUp(self):
        self.page = Page(BROWSER, SITE.url("site/viewpoint_director.html#paused"))
        self.width, self.height = self.page.js(
            "var c = document.getElementById('canvas'); return [c.width, c.height]")
        self.ratio = self.page.js("var c = document.getElementById('canvas');"
                                  "return c.width / c.getBoundingClientRect().width")

    def touch(self, kind, points):
        """Fingers at buffer pixels of the picture, as the screen gives them."""
        at = [self.page._at_pixel(x, y) for x, y in points]
        self.page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": k} for k, (x, y) in enumerate(at)]})

    def drag(self, start, end, steps=8):
        self.touch("touchStart", [start])
        for k in range(1, steps + 1):
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * k // steps,
                                      start[1] + (end[1] - start[1]) * k // steps)])
        self.touch("touchEnd", [])

    def pinch(self, centre, start_gap, end_gap, steps=8):
        """Two fingers either side of a point, from one gap between them to another."""
        def fingers(gap):
            return [(centre[0] - gap // 2, centre[1]), (centre[0] + gap // 2, centre[1])]
        self.touch("touchStart", fingers(start_gap)[:1])
        self.touch("touchStart", fingers(start_gap))
        for k in range(1, steps + 1):
            self.touch("touchMove", fingers(start_gap + (end_gap - start_gap) * k // steps))
        self.touch("touchEnd", fingers(end_gap)[:1])
        self.touch("touchEnd", [])

    def wait_for_overview(self, expected, what):
        wait_until(lambda: overview_field(self.page) == expected, 5,
                   "%s: the overview at %r, not %r" % (what, expected, overview_field(self.page)))

    def overview_centre(self):
        return (self.width * 3 // 4, self.height // 2)

    def test_one_finger_dragged_on_the_overview_turns_it(self):
        # 40 CSS pixels right and 20 down: 20 degrees round, 10 up.
        start = self.overview_centre()
        across, down = round(40 * self.ratio), round(20 * self.ratio)
        self.drag(start, (start[0] + across, start[1] + down))
        self.wait_for_overview([START_AZIMUTH - DEGREES_PER_PIXEL * 40, START_ELEVATION + DEGREES_PER_PIXEL * 20, 1.0],
                               "a drag")
        self.assertNotIn("point=", self.page.js("return location.hash"), "a drag picks no point")
        self.assertEqual(self.page.js("return window.scrollY"), 0)
        self.assertEqual(self.page.errors(), [])

    def test_two_fingers_pinch_the_overview_to_zoom_it_between_its_limits(self):
        # Each pinch zooms by its fingers' spread, from the zoom it began at,
        # to the largest and the smallest zoom and past them.
        centre = self.overview_centre()
        for start_gap, end_gap, zoom in ((80, 640, MAX_ZOOM), (80, 160, MAX_ZOOM), (320, 20, MIN_ZOOM),
                                         (80, 40, MIN_ZOOM), (40, 80, 1.0), (80, 120, 1.5)):
            with self.subTest(start_gap=start_gap, end_gap=end_gap):
                self.pinch(centre, start_gap, end_gap)
                self.wait_for_overview([START_AZIMUTH, START_ELEVATION, zoom], "a pinch")
        self.assertNotIn("point=", self.page.js("return location.hash"), "a pinch picks no point")

    def test_a_tap_on_the_overview_picks_the_point_under_it(self):
        centre = self.overview_centre()
        self.touch("touchStart", [centre])
        self.touch("touchEnd", [])
        wait_until(lambda: "point=" in self.page.js("return location.hash"), 5, "a point picked")
        self.assertEqual(overview_field(self.page), [START_AZIMUTH, START_ELEVATION, 1.0])

    def test_a_finger_on_the_view_steers_views_7_and_8(self):
        self.page.key(Keys.F8)
        # The view is the left half: a pixel maps to 2 x / width - 1 across it.
        view_width = self.width // 2
        for x, y in ((view_width // 4, self.height // 4), (view_width * 3 // 4, self.height * 3 // 4)):
            self.touch("touchStart", [(x, y)])
            self.touch("touchEnd", [])
            expected = "pointer=%g,%g" % (2.0 * x / view_width - 1, 2.0 * y / self.height - 1)
            wait_until(lambda: expected in self.page.js("return location.hash"), 5, expected)
        self.assertEqual(overview_field(self.page), [START_AZIMUTH, START_ELEVATION, 1.0])


# Every control shown, and its box: the buttons, fields, choices and sliders,
# and the download of the exercises' progress.
CONTROLS = """
return Array.from(document.querySelectorAll('button, input, select, a#exercise-progress'))
  .filter(e => e.getClientRects().length)
  .map(e => { var r = e.getBoundingClientRect(); return [e.id || e.textContent || e.type, r.width, r.height]; });
"""
PAGES = ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director")


class Targets(unittest.TestCase):
    def test_under_a_coarse_pointer_every_control_is_a_fingers_size_on_every_screen(self):
        driver = BROWSER.driver
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        for width, height in ((390, 844), (844, 390), (768, 1024), (1024, 768)):
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
            for name in PAGES:
                with self.subTest(name, width=width, height=height):
                    page = Page(BROWSER, SITE.url("site/%s.html" % name))
                    self.assertTrue(page.js("return matchMedia('(pointer: coarse)').matches"))
                    if name == "viewpoint_director":
                        wait_until(lambda: page.js("return document.querySelectorAll('#exercise-list button').length"
                                                   " > 0 && !document.getElementById('camera').hidden"),
                                   10, "the director's exercises and camera")
                    controls = page.js(CONTROLS)
                    self.assertGreater(len(controls), 20)
                    small = [c for c in controls if min(c[1], c[2]) < 44]
                    self.assertEqual(small, [])


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
