"""Your routine on the director's page, in a real browser: the text box
beside the picture, each change drawn as it is typed and giving the
desktop's picture of the same routine; a text that cannot run said in one
line under the box while the picture keeps the last that could; the key R
filling the box with the view's routine; and the address carrying the text,
so that the link opened afresh gives the same box and picture.

usage: routine_test.py WEB_BUILD_DIR DESKTOP_BUILD_DIR [unittest arguments]"""

import os
import sys
import unittest
import urllib.parse

from browser import Page, module_session, wait_until
from desktop_picture import OUTLINE_PIXELS, STEP, pixels_apart, snapshot

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import HELP_TEXT  # noqa: E402
from e2e_test import DIRECTOR_HELP  # noqa: E402

WEB_BUILD = DESKTOP_BUILD = None
SITE = BROWSER = SERVER = None

setUpModule, tearDownModule = module_session(globals(), display=True)

# A routine of no view's: beside the car, turned with it, and drawn with
# the calls the views never make, a scale between a push and its pop.
ROUTINE = """// Beside the car, turned with it.
glMatrixMode(GL_PROJECTION);
glLoadIdentity();
gluPerspective(40, aspect, 1, 400); /* a narrower lens */
glMatrixMode(GL_MODELVIEW);
glLoadIdentity();
gluLookAt(0, -30, 8,  0, 0, 2,  0, 0, 1);
glPushMatrix();
glScalef(1.5, 1.5, 1.5);
draw_car();
glPopMatrix();
glRotatef(degrees(car_direction), 0, 0, 1);
glTranslatef(-car_x_pos, -car_y_pos, 0);
draw_scenery();
"""
STATE = "view=2&angle=1&paused"


def encoded(text):
    """The routine as the state text writes it."""
    return urllib.parse.quote(text, safe="-_.~()*,;/")


class Routine(unittest.TestCase):
    def open_director(self, state=STATE):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html#" + state))
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        page.frames()
        return page

    def type_routine(self, page, text):
        """The box's text replaced, as a paste into it does: one input event."""
        page.js("var box = document.getElementById('routine-text'); box.focus(); box.value = arguments[0];"
                "box.dispatchEvent(new Event('input'));", text)
        page.frames()

    def problem(self, page):
        return page.js("return document.getElementById('routine-problem').textContent")

    def view_of(self, picture, top=0):
        return picture.part(0, 400, top)

    def desktop_view(self, state):
        desktop = snapshot(DESKTOP_BUILD, SERVER, "--program", "viewpoint_director", "--state", state)
        return self.view_of(desktop, desktop.height - 300)

    def test_the_box_draws_as_typed_the_desktops_picture_of_the_routine(self):
        page = self.open_director()
        before = self.view_of(page.image())
        self.type_routine(page, ROUTINE)
        self.assertEqual(self.problem(page), "")
        got = self.view_of(page.image())
        self.assertGreater(pixels_apart(got, before, STEP), 1000, "the picture follows the box")
        expected = self.desktop_view(STATE + "&routine_text=" + encoded(ROUTINE))
        self.assertLessEqual(pixels_apart(got, expected, STEP), OUTLINE_PIXELS)
        self.assertGreater(pixels_apart(expected, self.desktop_view(STATE), STEP), 1000)
        self.assertEqual(page.errors(), [])

    def test_a_text_that_cannot_run_is_said_under_the_box_and_the_picture_kept(self):
        page = self.open_director()
        self.type_routine(page, ROUTINE)
        drawn = self.view_of(page.image())
        self.type_routine(page, ROUTINE.replace("glScalef(1.5, 1.5, 1.5);", "glScalef(1.5, 1.5);"))
        self.assertEqual(self.problem(page), "routine:9:1: glScalef() takes 3 arguments (x, y, z), not 2")
        self.assertIn("routine:9:1: glScalef() takes 3 arguments (x, y, z), not 2; the view keeps the last routine "
                      "that could draw.", page.text())
        self.assertLessEqual(pixels_apart(self.view_of(page.image()), drawn, STEP), 0)
        self.type_routine(page, ROUTINE)
        self.assertEqual(self.problem(page), "")

    def test_the_key_r_fills_the_box_with_the_views_routine(self):
        page = self.open_director("view=4&angle=1&paused")
        own = self.view_of(page.image())
        page.js("document.getElementById('canvas').focus()")
        page.key("R")
        page.frames()
        text = page.js("return document.getElementById('routine-text').value")
        self.assertTrue(text.startswith("// View 4: from the driver's seat towards house 4"), text)
        self.assertIn("gluLookAt(2, 0, height,  40 - car_x_pos, 120 - car_y_pos, car_z_pos,  0, 0, 1);", text)
        self.assertLessEqual(pixels_apart(self.view_of(page.image()), own, STEP), 0)

    def test_the_address_carries_the_routine_to_a_fresh_page(self):
        page = self.open_director()
        self.type_routine(page, ROUTINE + "// \"quoted\" & 100% — ça\n")
        wait_until(lambda: "routine_text=" in page.js("return location.hash"), 5, "the routine in the address")
        address = page.js("return location.href")
        picture = self.view_of(page.image())
        fresh = Page(BROWSER, address)
        fresh.frames()
        self.assertEqual(fresh.js("return document.getElementById('routine-text').value"),
                         ROUTINE + "// \"quoted\" & 100% — ça\n")
        self.assertLessEqual(pixels_apart(self.view_of(fresh.image()), picture, STEP), OUTLINE_PIXELS)


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    DESKTOP_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
