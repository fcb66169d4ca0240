"""The web pages of viewpoint_drive and viewpoint_drive_basic in a real
browser: their console output, their keys and buttons, pointer and finger,
the end of the program, and their pictures against the desktop's.

usage: web_test.py WEB_BUILD_DIR DESKTOP_BUILD_DIR [unittest arguments]"""

import json
import math
import os
import re
import shutil
import sys
import time
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import Page, module_session, wait_for_address, wait_until
from served_site import Site
from desktop_picture import OUTLINE_PIXELS, STEP, pixels_apart, snapshot as desktop_snapshot

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import GREY, HELP_TEXT, SCRIPTED_SESSION, temp_dir  # noqa: E402
from e2e_test import DIRECTOR_HELP as DESKTOP_DIRECTOR_HELP  # noqa: E402

WEB_BUILD = DESKTOP_BUILD = None
SITE = BROWSER = SERVER = None
# The director's help on the page, which has no panel of text whose numbers
# could be dragged: its fields take the numbers instead.
DRAG_LINE = DESKTOP_DIRECTOR_HELP.index("   (increase) it, or drag a number of its code sideways (finer with Shift).")
DIRECTOR_HELP = (DESKTOP_DIRECTOR_HELP[:DRAG_LINE] + ["   (increase) it, or type it in its field."] +
                 DESKTOP_DIRECTOR_HELP[DRAG_LINE + 1:])
MOVIE_LINE = re.compile(r"^Time: (\d+)\.  Next change: (\d+)\.$")


setUpModule, tearDownModule = module_session(globals(), display=True)


def snapshot(*options):
    return desktop_snapshot(DESKTOP_BUILD, SERVER, *options)


class PageTest(unittest.TestCase):
    def open(self, name="viewpoint_drive"):
        page = Page(BROWSER, SITE.url("site/%s.html" % name))
        self.assertEqual(page.next_lines(len(HELP_TEXT)), HELP_TEXT)
        return page

    def open_held(self, angle="1.0"):
        """The test-only page, with the car held still at a track angle."""
        page = Page(BROWSER, SITE.url("test/viewpoint_drive_held.html"))
        self.assertEqual(page.next_lines(len(HELP_TEXT)), HELP_TEXT)
        page.js("Module._hold_car(%s)" % angle)
        page.frames()
        return page

    def expect_picture(self, page, *options):
        page.frames()
        got, expected = page.image(), snapshot(*options)
        self.assertLessEqual(pixels_apart(got, expected, STEP), OUTLINE_PIXELS, options)

    def expect_no_errors(self, page):
        self.assertEqual(page.errors(), [])
        severe = [e for e in BROWSER.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(severe, [])


# The browser's names of the X keys of the scripted session.
BROWSER_KEYS = {"Left": Keys.LEFT, "Right": Keys.RIGHT, "Up": Keys.UP, "Down": Keys.DOWN, "plus": "+",
                "minus": "-", "greater": ">", "less": "<", "comma": ",", "Home": Keys.HOME, "Prior": Keys.PAGE_UP,
                "Next": Keys.PAGE_DOWN, "Insert": Keys.INSERT, "space": Keys.SPACE, "Return": Keys.ENTER}
BROWSER_KEYS.update({"F%d" % n: getattr(Keys, "F%d" % n) for n in range(1, 13)})


class Console(PageTest):
    SCRIPT = [(BROWSER_KEYS.get(key, key), lines) for key, lines in SCRIPTED_SESSION]

    def test_help_text_and_a_scripted_session_print_every_line_in_order(self):
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            with self.subTest(name):
                page = self.open(name)
                self.assertTrue(page.focused_on_canvas())
                for key, lines in self.SCRIPT:
                    page.key(key)
                    if lines:
                        self.assertEqual(page.next_lines(len(lines)), lines, repr(key))
                self.assertEqual(page.unread(), [])
                # Each line went to the browser console as well, unchanged.
                self.assertEqual(page.logged(), page.lines())
                self.expect_no_errors(page)

    def test_movie_mode_logs_each_cut_until_a_view_key(self):
        page = self.open()
        page.key(Keys.F10)
        self.assertEqual(page.next_lines(1), ["Movie mode: views change at random intervals."])
        match = MOVIE_LINE.match(page.next_lines(1)[0])
        self.assertIsNotNone(match)
        self.assertTrue(2000 <= int(match.group(2)) <= 2199)
        page.key(Keys.F1)
        self.assertEqual(page.next_lines(1), ["Distant, fixed viewpoint."])

    # The page's button for each X key of the scripted session that has one.
    BUTTONS = {"Left": "LEFT", "Right": "RIGHT", "Up": "UP", "Down": "DOWN", "plus": "+", "minus": "-",
               "greater": ">", "less": "<", "b": "b", "f": "f"}
    BUTTONS.update({"F%d" % n: "F%d" % n for n in range(1, 11)})

    def test_buttons_deliver_what_the_keys_deliver_and_leave_the_focus(self):
        page = self.open()
        for key, lines in SCRIPTED_SESSION:
            if key not in self.BUTTONS:
                continue
            page.button(self.BUTTONS[key])
            self.assertTrue(page.focused_on_canvas(), key)
            if lines:
                self.assertEqual(page.next_lines(len(lines)), lines, key)
        page.button("F10")
        self.assertEqual(page.next_lines(1), ["Movie mode: views change at random intervals."])
        self.assertRegex(page.next_lines(1)[0], MOVIE_LINE)
        page.button("F1")
        self.assertEqual(page.next_lines(1), ["Distant, fixed viewpoint."])
        page.button("END")
        self.assertIn("ended with status 0", page.status())
        self.expect_no_errors(page)

    def test_keys_the_browser_would_take_go_to_the_program(self):
        page = self.open()
        # A listener on the window that runs after every other handler: what
        # it sees is what the browser does with the key. A headless browser
        # never reloads on F5 itself, so the default must be seen prevented.
        page.js("window.__prevented = {}; window.addEventListener('keydown', function(e) {"
                "  window.__prevented[e.key] = e.defaultPrevented; });")
        for key, line in [(Keys.F5, "Looking at a house while driving around."),
                          (Keys.F3, "View from a panning camera outside the track."),
                          (Keys.F1, "Distant, fixed viewpoint."),
                          (Keys.DOWN, "Height = 4"), (Keys.UP, "Height = 5"), (Keys.LEFT, "Zoom angle = 60"),
                          (Keys.RIGHT, "Zoom angle = 50"), (Keys.F10, "Movie mode: views change at random intervals.")]:
            page.key(key)
            self.assertEqual(page.next_lines(1), [line], repr(key))
        page.key(Keys.F11)
        prevented = page.js("return window.__prevented")
        for name in ("F1", "F3", "F5", "F10", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"):
            self.assertIs(prevented.get(name), True, name)
        self.assertIs(prevented.get("F11"), False, "F11, which the program does not use")
        self.assertEqual(page.js("return window.scrollY"), 0)
        self.expect_no_errors(page)

    def test_keys_reach_the_program_while_the_canvas_has_focus(self):
        page = self.open()
        page.js("document.activeElement.blur()")
        page.key(Keys.F2)
        time.sleep(0.3)
        self.assertEqual(page.unread(), [])
        page.canvas.click()
        self.assertTrue(page.focused_on_canvas())
        page.key(Keys.F2)
        self.assertEqual(page.next_lines(1), ["View from a panning camera inside the track."])


class Ending(PageTest):
    def test_escape_and_end_stop_the_program_and_say_so(self):
        for name in ("viewpoint_drive", "viewpoint_drive_basic"):
            for key, button in ((Keys.ESCAPE, False), (Keys.END, False), ("ESC", True)):
                with self.subTest(program=name, key=repr(key)):
                    page = self.open(name)
                    page.key(Keys.F2)  # the panning camera follows the car: every frame differs
                    page.next_lines(1)
                    if button:
                        page.button(key)
                    else:
                        page.key(key)
                    page.wait_for_end()
                    self.assertIn("The program ended with status 0. Reload the page to start it again.",
                                  page.status())
                    before = page.image()
                    time.sleep(0.5)
                    self.assertEqual(page.image().data, before.data, "the picture still changes")
                    page.key(Keys.F1, "f", Keys.LEFT)
                    page.pointer(10, 10)
                    page.button("F3")
                    time.sleep(0.3)
                    self.assertEqual(page.unread(), [])
                    self.expect_no_errors(page)


class Pictures(PageTest):
    def test_distant_view_matches_the_desktop_with_fog_off_and_on(self):
        page = self.open_held()
        self.expect_picture(page, "--view", "0", "--angle", "1.0")
        page.key("f")
        page.next_lines(2)
        self.expect_picture(page, "--view", "0", "--angle", "1.0", "--fog", "0.01")
        page.key("+", "+")
        page.next_lines(2)
        self.expect_picture(page, "--view", "0", "--angle", "1.0", "--fog", "0.04")

    def test_function_keys_change_the_picture(self):
        page = self.open_held()
        seen = [page.image()]
        for key in (Keys.F2, Keys.F3, Keys.F4, Keys.F5, Keys.F6, Keys.F7, Keys.F8, Keys.F9):
            page.key(key)
            page.next_lines(1)
            page.frames()
            picture = page.image()
            for earlier in seen:
                self.assertGreater(picture.differs_from(earlier), 0.01, repr(key))
            seen.append(picture)

    def test_car_anchored_views_match_the_desktop(self):
        page = self.open_held()
        page.key(Keys.F5)
        page.next_lines(1)
        self.expect_picture(page, "--view", "4", "--angle", "1.0")
        page.key(Keys.F4)
        page.next_lines(1)
        self.expect_picture(page, "--view", "3", "--angle", "1.0", "--height", "6", "--zoom", "75")

    def test_pointer_and_finger_steer_the_balloon_and_the_helicopter(self):
        page = self.open_held()
        page.key(Keys.F8)
        page.next_lines(1)
        for x, y, mapped in ((100, 75, "-0.5,-0.5"), (300, 225, "0.5,0.5")):
            page.pointer(x, y)
            self.expect_picture(page, "--view", "7", "--angle", "1.0", "--pointer", mapped)
        page.key(Keys.F9)
        page.next_lines(1)
        page.touch(300, 75)
        self.expect_picture(page, "--view", "8", "--angle", "1.0", "--pointer", "0.5,-0.5")
        page.pointer(100, 150)
        self.expect_picture(page, "--view", "8", "--angle", "1.0", "--pointer", "-0.5,0")

    def test_reduced_page_shows_only_background_without_a_camera(self):
        page = self.open("viewpoint_drive_basic")
        page.key(Keys.F2)
        page.next_lines(1)
        page.frames()
        self.assertEqual(page.image().fraction_like(GREY, 2 / 255), 1.0)
        page.key(Keys.F1)
        page.next_lines(1)
        page.frames()
        self.assertLess(page.image().fraction_like(GREY, 2 / 255), 0.9)


class Director(PageTest):
    def open_director(self):
        page = self.open("viewpoint_director")
        self.assertEqual(page.next_lines(len(DIRECTOR_HELP)), DIRECTOR_HELP)
        return page

    def test_director_page_shows_the_camera_and_switches_the_routine(self):
        page = self.open_director()
        self.assertEqual(page.canvas.size, {"width": 800, "height": 300})
        page.frames()
        text = page.text()
        self.assertEqual(text[:4], ["View 0 (full routine): distant, fixed viewpoint",
                                    "Projection: gluPerspective(50, 1.33333, 1, 500)",
                                    "Modelview, from the identity:",
                                    " 1 gluLookAt(250, 0, 100,  0, 0, 0,  0, 0, 1): in the world frame"])
        self.assertEqual(text[-1], "Eye in the world (250, 0, 100), looking along (-0.928, 0, -0.371)")
        legend = page.js("return Array.from(document.querySelectorAll('#legend li')).map(li => li.textContent)")
        self.assertIn("eye", legend)
        self.assertIn("up axis (as used)", legend)
        self.assertIn("car and its heading", legend)
        self.assertEqual(len(legend), 12)
        self.assertNotIn("sight before the turn", legend)
        # Each line's colour in the legend is the colour it is drawn in.
        colours = page.js(
            "var out = {}; document.querySelectorAll('#legend li').forEach(function(li) {"
            "  out[li.textContent] = getComputedStyle(li.querySelector('.sample')).color; }); return out;")
        overview = page.image().part(400, 800)
        for name in ("right axis", "up axis (as used)", "back axis", "volume, near, far", "gluLookAt centre"):
            rgb = tuple(int(v) / 255 for v in re.findall(r"\d+", colours[name])[:3])
            self.assertGreater(overview.fraction_like(rgb, 3 / 255) * overview.width * overview.height, 3,
                               "%s: %s" % (name, colours[name]))
        page.key(Keys.F2, "r")
        self.assertEqual(page.next_lines(2), ["View from a panning camera inside the track.",
                                              "Camera routine: reduced, a camera for the distant view only."])
        page.frames()
        self.assertEqual(page.text()[0], "View 1 (reduced routine): panning camera inside the track")
        self.assertEqual(page.text()[-1], "Eye in the world (0, 0, 0), looking along (0, 0, -1)")
        legend = page.js("return Array.from(document.querySelectorAll('#legend li')).map(li => li.textContent)")
        self.assertNotIn("gluLookAt centre", legend)
        self.assertEqual(len(legend), 10)
        picture = page.image()
        self.assertEqual(picture.part(0, 400).fraction_like(GREY, 2 / 255), 1.0)
        self.assertLess(picture.part(400, 800).fraction_like(GREY, 2 / 255), 0.5)
        page.button("r")
        self.assertEqual(page.next_lines(1), ["Camera routine: full, a camera for every view."])
        page.key(Keys.F1)
        page.next_lines(1)
        page.frames()
        before = page.image().part(400, 800)
        page.drag((600, 150), (700, 120))
        page.frames()
        self.assertGreater(page.image().part(400, 800).differs_from(before), 0.05)
        page.button("o")
        self.assertEqual(page.next_lines(1), ["Overview turned back to its start."])
        page.key(Keys.ESCAPE)
        page.wait_for_end()
        self.assertIn("The program ended with status 0.", page.status())
        self.expect_no_errors(page)

    def test_pause_step_matrices_and_a_saved_picture(self):
        page = self.open_director()
        # Count the writes to the text beside the picture.
        page.js("window.__writes = 0; new MutationObserver(function(m) { window.__writes += m.length; })"
                ".observe(document.getElementById('text'), {childList: true, characterData: true, subtree: true});")
        page.key("p")
        self.assertEqual(page.next_lines(1), ["Car paused: press 's' to step it by one tick, 'p' to drive on."])
        page.frames()
        self.assertEqual(page.text()[0], "View 0 (full routine, car paused): distant, fixed viewpoint")
        writes = page.js("return window.__writes")
        page.frames(30)
        self.assertEqual(page.js("return window.__writes"), writes, "the unchanged text was written again")
        translate = page.text()[5]
        page.button("s")
        self.assertRegex(page.next_lines(1)[0], r"^One tick: the car's angle is \S+ rad\.$")
        page.frames()
        self.assertNotEqual(page.text()[5], translate, "the step did not move the car")
        self.assertGreater(page.js("return window.__writes"), writes)
        page.key("m")
        self.assertEqual(page.next_lines(1), ["Matrices shown."])
        page.frames()
        text = page.text()
        at = text.index("Projection:")
        # Six significant digits, and a zero as 0.
        self.assertRegex(text[at + 1], r"^\[ +1\.\d{5} +0 +0 +0 \]$")
        # The download: the page makes a PNG link and follows it. The picture
        # is taken as the link's address is made, since the content policy
        # lets no script fetch it.
        page.js("window.__saved = null; var made = {}, make = URL.createObjectURL;"
                "URL.createObjectURL = function(b) { var url = make.call(URL, b); made[url] = b; return url; };"
                "HTMLAnchorElement.prototype.click = function() {"
                "  var b = made[this.href]; window.__saved = [this.download, b.type, b.size]; };")
        page.button("w")
        self.assertEqual(page.next_lines(1), ["Picture saved as viewpoint_director.png (a download)."])
        saved = wait_until(lambda: page.js("return window.__saved"), 10, "the download")
        self.assertEqual(saved[:2], ["viewpoint_director.png", "image/png"])
        self.assertGreater(saved[2], 2000)
        page.key("p")
        self.assertEqual(page.next_lines(1), ["The car drives on."])
        self.expect_no_errors(page)


class YourCamera(PageTest):
    def open_director(self, state=""):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html") + state)
        self.assertEqual(page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP)), HELP_TEXT + DIRECTOR_HELP)
        page.frames()
        return page

    def test_fields_follow_the_camera_and_change_it(self):
        page = self.open_director()
        page.key("c")
        self.assertEqual(page.next_lines(1), ["Your camera: taken from view 0 (full routine); F1 to F9 go back to "
                                              "the views."])
        page.frames()
        self.assertEqual([page.field("arg-eye-" + a) for a in "xyz"], ["250", "0", "100"])
        self.assertEqual(page.field("arg-fovy"), "50")
        self.assertEqual(page.field("projection"), "0")
        before = page.image().part(0, 400)
        page.set_field("arg-eye-z", 150)
        page.frames()
        self.assertEqual(page.text()[2], "glMatrixMode(GL_MODELVIEW); glLoadIdentity(); gluLookAt(250, 0, 150,  "
                                         "0, 0, 0,  -0.371391, 0, 0.928477);")
        self.assertGreater(page.image().part(0, 400).differs_from(before), 0.05)
        # The field chose its argument; the keys move the fields too.
        page.js("document.getElementById('canvas').focus()")
        page.key("'")
        self.assertEqual(page.next_lines(1), ["eye z = 151"])
        page.frames()
        self.assertEqual(page.field("arg-eye-z"), "151")
        # An impossible number is marked and explained; the picture stays.
        picture = page.image().part(0, 400)
        page.set_field("arg-fovy", 0)
        page.frames()
        self.assertEqual(page.js("return document.getElementById('arg-fovy').getAttribute('aria-invalid')"), "true")
        self.assertEqual(page.js("return document.getElementById('camera-problem').textContent"),
                         "Cannot make a camera: fovy must lie between 0 and 180 degrees, where the tangent of its "
                         "half is finite and positive.")
        self.assertLess(page.image().part(0, 400).differs_from(picture), 0.01)
        page.js("var s = document.getElementById('projection'); s.value = '2'; s.dispatchEvent(new Event('change'))")
        page.frames()
        self.assertTrue(page.text()[1].startswith("glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho("))
        self.assertEqual(page.js("return document.querySelectorAll('#camera input[type=number]').length"), 15)
        self.expect_no_errors(page)

    def test_the_projection_chosen_keeps_the_near_plane_window(self):
        # glOrtho to glFrustum directly: the window on the near plane stays as
        # the link gave it, off centre as it is, and so do near and far.
        window = [-180, 150, -100, 140, 10, 600]
        page = self.open_director("#camera=250,0,100,0,0,0,0,0,1&ortho=" + ",".join(map(str, window)))
        self.assertEqual(page.field("projection"), "2")
        page.js("var s = document.getElementById('projection'); s.value = '1'; s.dispatchEvent(new Event('change'))")
        page.frames()
        self.assertEqual(page.field("projection"), "1")
        self.assertEqual([float(page.field("arg-" + name)) for name in ("left", "right", "bottom", "top", "near", "far")],
                         window)
        self.assertEqual(page.text()[1], "glMatrixMode(GL_PROJECTION); glLoadIdentity(); glFrustum(" +
                         ", ".join(map(str, window)) + ");")
        self.expect_no_errors(page)

    def test_the_address_carries_the_state_and_a_link_gives_the_same_picture(self):
        page = self.open_director()
        page.key("p", "c", Keys.F4)
        page.next_lines(3)
        page.key("c")
        page.next_lines(1)
        page.set_field("arg-centre-z", 0)
        wait_for_address(page)
        address = page.js("return location.href")
        state = address.split("#", 1)[1]
        self.assertRegex(state, r"^camera=[-0-9.e,]+&perspective=75,1,500&angle=[0-9.e-]+&paused&height=6&zoom=75&car=3$")
        self.assertEqual(state.split("&")[0].split(",")[5], "0", "centre z as typed")
        page.frames()
        picture, text = page.image(), page.text()

        fresh = Page(BROWSER, address)
        fresh.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        fresh.frames()
        self.assertEqual(fresh.text()[:-1], text[:-1])  # all but which argument the keys change
        self.assertLessEqual(pixels_apart(fresh.image(), picture, STEP), OUTLINE_PIXELS)
        self.expect_no_errors(fresh)

    def test_a_link_that_cannot_be_read_is_said_on_the_page(self):
        page = self.open_director("#view=12&paused")
        self.assertEqual(page.next_lines(1), ['State text: "view" takes a whole number from 0 to 8, not "12". '
                                              'The program starts from its start values.'])
        page.frames()
        self.assertEqual(page.text()[0], "View 0 (full routine): distant, fixed viewpoint")

    def test_numbers_beyond_single_precision_are_explained_and_never_drawn(self):
        for field, value, said in (
                ("arg-centre-x", "4e100", "Cannot make a camera: centre x is beyond the largest number single "
                                          "precision holds (3.4e38), which GL works in."),
                ("arg-fovy", "1e-37", "Cannot make a camera: fovy is so small that the projection's scale, "
                                      "1 / tan(fovy / 2), is beyond single precision.")):
            with self.subTest(field):
                page = self.open_director("#camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500&angle=1&paused")
                picture = page.image().part(0, 400)
                # The whole number at once, as a paste gives it (typed, each
                # of its beginnings would be a camera of its own).
                page.js("var f = document.getElementById(arguments[0]); f.value = arguments[1];"
                        "f.dispatchEvent(new Event('input'))", field, value)
                page.frames()
                self.assertEqual(page.js("return document.getElementById('camera-problem').textContent"), said)
                self.assertLess(page.image().part(0, 400).differs_from(picture), 0.01, "the picture stays")
                self.expect_no_errors(page)

    def test_a_malformed_or_nul_address_is_refused_in_one_line_and_the_program_starts(self):
        # The address, the line that refuses it if any, and the view shown:
        # %26 is "&", %3d and %3D are "=".
        malformed = "State text: the address has a % not followed by two hexadecimal digits."
        for address, said, view in (
                ("#view=0%", malformed, 0),
                ("#view=3%2g", malformed, 0),
                ("#view=1%00junk", "State text: it holds a NUL character (\\x00), which no field takes.", 0),
                ("#view=2%26paused", None, 2),
                ("#view=4%26fog%3d0.02", None, 4),
                ("#view=5%26fog%3D0.02", None, 5)):
            with self.subTest(address):
                page = Page(BROWSER, SITE.url("site/viewpoint_director.html") + address)
                page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
                if said:
                    self.assertEqual(page.next_lines(1), [said + " The program starts from its start values."])
                page.frames()
                self.assertEqual(page.text()[0].split(" (")[0], "View %d" % view)
        drive = Page(BROWSER, SITE.url("site/viewpoint_drive.html") + "#100%")
        self.assertEqual(drive.next_lines(len(HELP_TEXT)), HELP_TEXT)


# The colours of the cube's edges, of the halo under them and of the labels
# of the overview after projection: the desktop draws the edges 2 pixels
# wide on a halo of 4 and writes the labels on their pale ground, the page's
# WebGL draws lines 1 pixel wide and its labels' grounds are as wide as its
# own font's text.
# A colour counts as one of them within one colour step, as the rasterisers
# may round 0.9 x 255 either way.
CUBE_AND_LABELS = ((230, 115, 0), (255, 255, 255), (13, 13, 38), (255, 255, 230))


def cube_or_label(pixel):
    return any(max(abs(pixel[c] - colour[c]) for c in range(3)) <= 1 for colour in CUBE_AND_LABELS)


def scene_pixels_apart(a, b, step):
    """pixels_apart, but for the pixels either picture shows in CUBE_AND_LABELS."""
    assert (a.width, a.height) == (b.width, b.height), ((a.width, a.height), (b.width, b.height))
    return sum(1 for k in range(0, len(a.data), 3)
               if max(abs(a.data[k + c] - b.data[k + c]) for c in range(3)) > step
               and not cube_or_label(a.data[k:k + 3]) and not cube_or_label(b.data[k:k + 3]))


class AfterProjection(PageTest):
    def test_the_text_traces_the_point_through_every_stage_and_marks_the_step(self):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html#view=3&angle=1&paused&point=-20,50,5&step=2&eye"))
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        page.frames()
        lines = page.text()
        stages = [line.split(" (")[0] for line in lines if line.split(" (")[0] in ("world", "eye", "clip", "NDC", "window")]
        self.assertEqual(stages, ["world", "eye", "clip", "NDC", "window"])
        clip = next(line for line in lines if line.startswith("clip ("))
        self.assertIn("behind the eye", clip)
        self.assertIn("near (z < -w)", clip)
        self.assertTrue(any(line.startswith("Step 2 of 5: draw_car()") for line in lines), lines)
        self.assertTrue(any(line.startswith(">2 draw_car()") for line in lines), lines)
        self.expect_no_errors(page)

    def test_the_scene_after_projection_is_the_desktops_where_it_lies_behind_the_eye_too(self):
        # In view 0 the whole scene lies before the eye; from the driver's
        # seat (3) and looking back from the car in front (5) much of it lies
        # behind, where w < 0 after projection, and only the view's clip
        # planes keep it out.
        for view in (0, 3, 5):
            with self.subTest(view=view):
                state = "view=%d&angle=1&paused&ndc" % view
                page = Page(BROWSER, SITE.url("site/viewpoint_director.html#" + state))
                page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
                # The scene alone: the page's labels are its own text, in
                # its own font, over the picture.
                page.js("document.getElementById('labels').hidden = true")
                page.frames()
                # The desktop's window has the panel above the two pictures.
                desktop = snapshot("--program", "viewpoint_director", "--state", state)
                expected = desktop.part(400, 800, desktop.height - 300)
                got = page.image().part(400, 800)
                self.assertLessEqual(scene_pixels_apart(got, expected, STEP), OUTLINE_PIXELS)
                self.expect_no_errors(page)


def look_at_and_perspective(eye, fovy, aspect, near, far):
    """A world point to the window's unit square and depth, through gluLookAt
    towards the origin with +z up, and gluPerspective: the textbook's
    matrices, worked out here."""
    def sub(a, b): return [a[i] - b[i] for i in range(3)]
    def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    def unit(a):
        n = sum(v * v for v in a) ** 0.5
        return [v / n for v in a]
    f = unit(sub([0, 0, 0], eye))
    side = unit(cross(f, [0, 0, 1]))
    up = cross(side, f)
    t = 1 / math.tan(math.radians(fovy) / 2)

    def to_window(p):
        d = sub(p, eye)
        x, y, z = (sum(side[i] * d[i] for i in range(3)), sum(up[i] * d[i] for i in range(3)),
                   -sum(f[i] * d[i] for i in range(3)))
        cx, cy = t / aspect * x, t * y
        cz, w = (far + near) / (near - far) * z + 2 * far * near / (near - far), -z
        return (cx / w + 1) / 2, (cy / w + 1) / 2, (cz / w + 1) / 2
    return to_window


class Picking(PageTest):
    def test_a_click_in_the_view_or_the_overview_follows_the_scene_point_under_it(self):
        # View 0 sees the grass at (-60, 30, 0) from (250, 0, 100); the
        # page's GL cannot read its depth buffer, so the pick reads depths
        # drawn as colours: the point lies where the pixel's centre looks.
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html#view=0&paused"))
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        page.frames()
        width, height = page.js("var c = document.getElementById('canvas'); return [c.width, c.height];")
        view_width = width // 2
        # Over the sky there is nothing to follow, and the picture stays as
        # it was: the depths drawn as colours for the pick are never shown,
        # nor is anything drawn afterwards otherwise.
        before = page.image()
        page.drag((10, 2), (10, 2), steps=1)
        self.assertEqual(page.next_lines(1), ["No scene there: the point stays."])
        page.frames()
        self.assertEqual(page.image().data, before.data)
        to_window = look_at_and_perspective([250, 0, 100], 50, view_width / height, 1, 500)
        u, v, _ = to_window([-60, 30, 0])
        px, py = int(u * view_width), int(v * height)
        page.drag((px, height - 1 - py), (px, height - 1 - py), steps=1)
        line = page.next_lines(1)[0]
        match = re.match(r"^Following \((\S+), (\S+), (\S+)\)\.$", line)
        self.assertTrue(match, line)
        picked = [float(v) for v in match.groups()]
        self.assertAlmostEqual(picked[2], 0, delta=0.05)
        self.assertAlmostEqual(picked[0], -60, delta=3)
        self.assertAlmostEqual(picked[1], 30, delta=3)
        u, v, _ = to_window(picked)
        self.assertAlmostEqual(u * view_width, px + 0.5, delta=0.05)
        self.assertAlmostEqual(v * height, py + 0.5, delta=0.05)
        page.frames()
        self.assertTrue(any(line.startswith("world (") for line in page.text()))

        # Over the sky there is nothing to follow, and the point stays.
        page.drag((10, 2), (10, 2), steps=1)
        self.assertEqual(page.next_lines(1), ["No scene there: the point stays."])

        # In the overview a click that does not move picks there too: the
        # middle of its picture shows the scene.
        page.drag((view_width + view_width // 2, height // 2), (view_width + view_width // 2, height // 2), steps=1)
        self.assertTrue(page.next_lines(1)[0].startswith("Following ("))
        self.expect_no_errors(page)

    def test_a_typed_point_is_followed(self):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html#view=0&paused"))
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        page.frames()
        page.key("P", "12.5, -3, 0.1", Keys.ENTER)
        lines = page.next_lines(1 + len("12.5, -3, 0.1") + 1)
        self.assertEqual(lines[-1], "Following (12.5, -3, 0.1).")
        wait_until(lambda: "point=12.5,-3,0.1" in page.js("return location.hash;"), 5, "the point in the address")


class Exercises(PageTest):
    def open_director(self, state=""):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html") + state)
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        page.frames()
        return page

    def status(self, page):
        return page.js("return document.getElementById('exercise-status').textContent")

    def test_a_link_with_the_target_as_the_camera_is_solved_and_remembered_across_a_reload(self):
        page = self.open_director()
        page.js("localStorage.clear()")
        titles = page.js("return Array.from(document.querySelectorAll('#exercise-list button'))"
                         ".map(b => b.textContent)")
        self.assertGreaterEqual(len(titles), 10)
        self.assertEqual(titles[2], "Straight down on the car")
        page.js("document.querySelectorAll('#exercise-list button')[2].click()")
        page.frames()
        self.assertTrue(self.status(page).startswith("Exercise 3 of %d: Straight down on the car. Score "
                                                     % len(titles)), self.status(page))
        self.assertNotIn("olved", self.status(page))
        # The difference is laid over the target.
        page.key("d")
        self.assertEqual(page.next_lines(1), ["Difference shown: the pixels that disagree are magenta."])
        page.frames()
        self.assertFalse(page.js("return document.getElementById('difference').hidden"))
        # Its marks can be seen: magenta, and not see-through, where they are.
        marks = page.js(
            "var c = document.getElementById('difference'), d = c.getContext('2d').getImageData(0, 0, c.width, "
            "c.height).data, n = 0, other = 0;"
            "for (var k = 0; k < d.length; k += 4) if (d[k + 3] > 0) {"
            "  if (d[k] === 255 && d[k + 1] === 0 && d[k + 2] === 255 && d[k + 3] >= 128) ++n; else ++other; }"
            "return [n, other];")
        self.assertGreater(marks[0], 100, marks)
        self.assertEqual(marks[1], 0, marks)

        target = "camera=84.1471,54.0302,50,84.1471,54.0302,0,0.540302,-0.841471,0&perspective=50,1,500"
        page = self.open_director("#exercise=3&" + target + "&angle=1&paused")
        wait_until(lambda: "Solved" in self.status(page), 10, "Solved")
        self.assertIn("[Solved]", self.status(page))
        self.assertEqual(page.next_lines(1), ["Solved: exercise 3, Straight down on the car."])
        kept = page.js("return JSON.parse(localStorage.getItem('viewpoint_director.progress'))")
        self.assertEqual([e["number"] for e in kept["exercises"] if e["solved"]], [3])
        # A fresh page shows it solved in its list.
        page = self.open_director()
        classes = page.js("return Array.from(document.querySelectorAll('#exercise-list button'))"
                          ".map(b => b.className)")
        self.assertEqual(classes[2], "solved")
        self.assertEqual([c for c in classes if "solved" in c], ["solved"])
        self.expect_no_errors(page)

    def test_the_summary_counts_the_solved_and_the_progress_downloads_as_json(self):
        page = self.open_director()
        page.js("localStorage.clear()")
        page = self.open_director("#exercise=3&camera=84.1471,54.0302,50,84.1471,54.0302,0,0.540302,-0.841471,0"
                                  "&perspective=50,1,500&angle=1&paused")
        wait_until(lambda: "[Solved]" in self.status(page), 10, "Solved")
        page.key("k", "a")
        wait_until(lambda: "[answer shown]" in self.status(page), 10, "the answer shown")
        page.frames()
        summary = page.js("return document.getElementById('exercise-summary').textContent")
        self.assertEqual(summary, "1 of 23 solved")
        link = page.driver.find_element("id", "exercise-progress")
        self.assertEqual(link.get_attribute("download"), "viewpoint_director_progress.json")
        prefix = "data:application/json,"
        href = link.get_attribute("href")
        self.assertTrue(href.startswith(prefix), href)
        progress = json.loads(urllib.parse.unquote(href[len(prefix):]))
        # The form the desktop writes to its file.
        self.assertEqual((progress["form"], progress["program"], progress["solved"]), (1, "viewpoint_director", 1))
        self.assertEqual(len(progress["exercises"]), 23)
        fields = ["number", "title", "key", "solved", "answer_shown", "best_score", "camera", "first_solved"]
        third, fourth = progress["exercises"][2], progress["exercises"][3]
        self.assertEqual(sorted(third), sorted(fields))
        self.assertEqual((third["number"], third["title"], third["solved"], third["answer_shown"]),
                         (3, "Straight down on the car", True, False))
        self.assertGreaterEqual(third["best_score"], 0.9)
        self.assertEqual(third["camera"], "camera=84.1471,54.0302,50,84.1471,54.0302,0,0.540302,-0.841471,0"
                                          "&perspective=50,1,500")
        self.assertRegex(third["first_solved"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        # Exercise 4 scored with exercise 3's camera, then its answer shown.
        self.assertEqual((fourth["number"], fourth["title"], fourth["solved"], fourth["answer_shown"],
                          fourth["first_solved"]), (4, "The driver's seat, looking back", False, True, None))
        self.assertTrue(fourth["best_score"] is None or fourth["best_score"] < 0.9, fourth)
        self.assertEqual([e["number"] for e in progress["exercises"] if e["solved"]], [3])
        self.expect_no_errors(page)

    def test_the_score_is_the_one_worked_out_by_hand_as_on_the_desktop(self):
        # The map moved 6 units sideways: every point shifts by 6 / 300 of the
        # view's height, and earns 1 / (1 + ((0.02 - 0.01) / 0.01)^2) = 0.5.
        page = self.open_director("#exercise=6&camera=6,25,300,6,25,0,0,1,0&ortho=-200,200,-150,150,1,600")
        wait_until(lambda: "Score" in self.status(page), 10, "the score")
        self.assertIn("Score 0.500 (0.900 to pass)", self.status(page))
        self.expect_no_errors(page)

    def test_progress_is_kept_by_content_and_a_shown_answer_stays_shown_across_a_reload(self):
        page = self.open_director()
        page.js("localStorage.clear()")
        page = self.open_director()
        page.key("e", "a")
        page.next_lines(2)
        page.frames()
        self.assertIn("[answer shown]", self.status(page))
        wait_for_address(page)
        address = page.js("return location.href")
        self.assertIn("exercise=1", address)
        # The page's own address, with the answer as the camera, solves nothing.
        page = Page(BROWSER, address)
        page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP))
        page.frames()
        page.frames()
        self.assertIn("[answer shown]", self.status(page))
        self.assertNotIn("olved", self.status(page))
        kept = page.js("return JSON.parse(localStorage.getItem('viewpoint_director.progress'))")
        self.assertEqual([e["number"] for e in kept["exercises"] if e["solved"]], [])
        self.assertEqual([e["number"] for e in kept["exercises"] if e["answer_shown"]], [1])
        # An entry of another file with the same title starts unsolved.
        page.js("localStorage.clear()")
        page = self.open_director("#exercise=3&camera=84.1471,54.0302,50,84.1471,54.0302,0,0.540302,-0.841471,0"
                                  "&perspective=50,1,500")
        wait_until(lambda: "[Solved]" in self.status(page), 10, "Solved")
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        same_title = os.path.join(folder, "same_title.json")
        with open(same_title, "w") as f:
            f.write('[{"title": "Straight down on the car", "task": "Another.", '
                    '"target": "camera=250,0,100,0,0,0,0,0,1&angle=1&paused"}]')
        page.driver.find_element("id", "exercise-file").send_keys(same_title)
        wait_until(lambda: page.js("return document.querySelectorAll('#exercise-list button').length") == 1, 10,
                   "the file's list")
        page.frames()
        self.assertFalse(page.js("return document.querySelector('#exercise-list button').classList.contains('solved')"))
        self.expect_no_errors(page)

    def test_the_page_reads_the_progress_the_desktop_writes_and_refuses_what_it_cannot(self):
        page = self.open_director()
        key = page.js("return JSON.parse(Module.UTF8ToString(Module._director_progress_json())).exercises[4].key")
        desktop = ('{"form": 1, "program": "viewpoint_director", "solved": 1,\n  "exercises": [\n'
                   '    {"number": 5, "title": "The dolly zoom", "key": "%s", "solved": true, "answer_shown": false, '
                   '"best_score": 0.955, "camera": "camera=1,2,3,0,0,0,0,0,1", "first_solved": "2025-01-02T03:04:05Z", '
                   '"questions": [{"asked": 1}]}\n  ]}\n' % key)
        page.js("localStorage.setItem('viewpoint_director.progress', arguments[0])", desktop)
        page = self.open_director()
        classes = page.js("return Array.from(document.querySelectorAll('#exercise-list button')).map(b => b.className)")
        self.assertEqual([i for i, c in enumerate(classes) if "solved" in c], [4])
        self.assertEqual(page.js("return document.getElementById('exercise-summary').textContent"), "1 of 23 solved")
        # What it cannot read is said once, and left as it was.
        page.js("localStorage.setItem('viewpoint_director.progress', '{\"form\": 9}')")
        self.addCleanup(BROWSER.driver.execute_script, "localStorage.clear()")
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html"))
        lines = page.next_lines(len(HELP_TEXT) + len(DIRECTOR_HELP) + 1)
        self.assertTrue(lines[0].startswith("Progress: what this browser kept cannot be read ("), lines[0])
        page.key("e")
        page.frames()
        self.assertEqual(page.js("return localStorage.getItem('viewpoint_director.progress')"), '{"form": 9}')

    def test_a_hint_longer_than_a_line_is_said_whole(self):
        page = self.open_director()
        hint = " ".join("word%d" % k for k in range(120))
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        name = os.path.join(folder, "long_hint.json")
        with open(name, "w") as f:
            json.dump([{"title": "Mine", "task": "Do it.", "target": "camera=250,0,150,0,0,0,0,0,1", "hint": hint}], f)
        page.driver.find_element("id", "exercise-file").send_keys(name)
        wait_until(lambda: page.js("return document.querySelectorAll('#exercise-list button').length") == 1, 10,
                   "the file's list")
        page.key("e")
        page.next_lines(1)
        page.key("h")
        self.assertEqual(page.next_lines(1), ["Hint: " + hint])
        self.assertIn("Hint: " + hint, page.js("return document.getElementById('output').textContent"))
        self.expect_no_errors(page)

    def test_the_answer_is_shown_not_solved_and_a_file_of_ones_own_is_read_or_refused(self):
        page = self.open_director()
        page.key("e", "a")
        page.next_lines(2)
        page.frames()
        self.assertIn("[answer shown]", self.status(page))
        self.assertNotIn("olved", self.status(page))
        # A choice given up, the file dialog closed without a file, reads
        # nothing and says nothing.
        page.js("document.getElementById('exercise-file').dispatchEvent(new Event('change'))")
        page.frames()
        self.assertEqual(page.js("return document.getElementById('exercise-file-error').textContent"), "")
        self.expect_no_errors(page)
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        bad = os.path.join(folder, "bad.json")
        with open(bad, "w") as f:
            f.write('[{"title": "Mine", "task": "Do it.", "target": "camera=1,2"}]')
        page.driver.find_element("id", "exercise-file").send_keys(bad)
        wait_until(lambda: page.js("return document.getElementById('exercise-file-error').textContent"), 10,
                   "the file's message")
        self.assertEqual(page.js("return document.getElementById('exercise-file-error').textContent"),
                         'Exercises: entry 1, "target": State text: "camera" takes 9 numbers: eye, centre and up, '
                         'x, y and z each, not "1,2".')
        good = os.path.join(folder, "good.json")
        with open(good, "w") as f:
            f.write('[{"title": "Mine", "task": "Do it.", "target": "camera=250,0,100,0,0,0,0,0,1"}]')
        page.driver.find_element("id", "exercise-file").send_keys(good)
        wait_until(lambda: page.js("return document.querySelectorAll('#exercise-list button').length") == 1, 10,
                   "the file's list")
        self.assertEqual(page.js("return document.getElementById('exercise-file-error').textContent"), "")
        self.expect_no_errors(page)

    def score(self, page):
        found = re.search(r"Score (\d\.\d{3})", self.status(page))
        return found.group(1) if found else None

    def answer(self, page, text):
        """An answer typed in the question's field and checked: what the page says of it."""
        page.set_field("exercise-answer", text)
        page.driver.find_element("id", "exercise-check").click()
        wait_until(lambda: page.js("return document.getElementById('exercise-verdict').textContent"), 10, "the verdict")
        return page.js("return document.getElementById('exercise-verdict').textContent")

    def test_a_question_is_answered_in_its_field_checked_and_remembered(self):
        page = self.open_director()
        page.js("localStorage.clear()")
        page = self.open_director("#exercise=21")
        title = "House 4's ridge in window coordinates"
        wait_until(lambda: self.status(page).startswith("Exercise 21 of 23: " + title), 10, "the question")
        self.assertFalse(page.js("return document.getElementById('exercise-answer-form').hidden"))
        self.assertEqual(page.js("return document.querySelector('#exercise-answer-form label').textContent"),
                         "Your answer (x, y and z (the depth, 0 to 1)): ")
        # Worked by hand: looking straight down from 300 with up (0, 1, 0),
        # the eye's x is the world's and its y the world's less 25, so the
        # ridge's end (40, 110, 15) is at (40, 85) in the eye, 285 below it.
        # glOrtho(-200, 200, -150, 150, 1, 600) and a 400 x 300 viewport
        # take it to x = (1 + 40 / 200) 200 = 240, y = (1 + 85 / 150) 150 =
        # 235, and the depth (285 - 1) / (600 - 1).
        depth = (285 - 1) / (600 - 1)
        said = self.answer(page, "240, 200, %.9f" % depth)
        self.assertEqual(said, "Not yet: y by 35 is off (each may be off by 0.01); x, z are right.")
        self.assertEqual(page.next_lines(1), [said])
        said = self.answer(page, "240, 235, %.9f" % depth)
        self.assertEqual(said, "Right: its window coordinates, (240, 235, %.6g), each within 0.01." % depth)
        self.assertEqual(page.next_lines(2), [said, "Solved: exercise 21, %s." % title])
        wait_until(lambda: "[Solved]" in self.status(page), 10, "Solved")
        kept = page.js("return JSON.parse(localStorage.getItem('viewpoint_director.progress'))")
        self.assertEqual([e["number"] for e in kept["exercises"] if e["solved"]], [21])
        # A camera exercise has no answer to type.
        page.js("document.querySelectorAll('#exercise-list button')[0].click()")
        wait_until(lambda: page.js("return document.getElementById('exercise-answer-form').hidden"), 10, "no field")
        self.assertEqual(page.js("return document.getElementById('exercise-verdict').textContent"), "")
        # The keys type an answer too: the rim due north, 110, is 85 above
        # the small map's middle, beyond its top at 75.
        page.js("document.querySelectorAll('#exercise-list button')[18].click()")
        page.frames()
        page.key("=", "t", "o", "p", Keys.ENTER)
        lines = page.next_lines(6)
        self.assertEqual(lines[-2:], ["Right: cut by the top plane (y > w).", "Solved: exercise 19, Off the top of a map."])
        self.expect_no_errors(page)

    def test_an_exercise_is_drawn_and_scored_alike_on_a_laptop_and_a_phone(self):
        driver = BROWSER.driver
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        # Exercise 2 from the camera its task describes: 22.5 / tan(25
        # degrees) = 48.25 from the wall, which then fills the middle third
        # of a 4 : 3 picture; and the map moved 6 units sideways, whose
        # every point shifts by 6 / 300 of the view's height and earns 0.5.
        shots = {"#exercise=2&camera=40,61.75,7,40,120,7,0,0,1": None,
                 "#exercise=6&camera=6,25,300,6,25,0,0,1,0&ortho=-200,200,-150,150,1,600": "0.500"}
        scores = {}
        for size in ("laptop", "phone"):
            if size == "phone":
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
            for link, expected in shots.items():
                with self.subTest(size=size, link=link):
                    page = self.open_director(link)
                    wait_until(lambda: self.score(page), 10, "the score")
                    scores[size, link] = self.score(page)
                    if expected:
                        self.assertEqual(scores[size, link], expected)
                    else:
                        self.assertIn("[Solved]", self.status(page))
                        self.expect_wall_in_the_middle_third(page)
                    self.expect_fitted(page)
        for link in shots:
            self.assertEqual(scores["laptop", link], scores["phone", link], link)

    def expect_wall_in_the_middle_third(self, page):
        """House 4's front wall, level with the eye in the middle row of
        each picture, a third of its width there and in its middle."""
        width, height = page.js("var c = document.getElementById('canvas'); return [c.width, c.height]")
        half = width // 2
        box_w = min(half, round(height * 4 / 3))
        image = page.image()
        row = height // 2
        for left in (0, half + (width - half - box_w) // 2):
            wall = [x for x in range(left, left + box_w)
                    if all(abs(image.data[(row * image.width + x) * 3 + c] - v) <= 12 for c, v in enumerate((179, 102, 51)))]
            self.assertTrue(wall, "no wall at %d" % left)
            self.assertAlmostEqual(len(wall), box_w / 3, delta=2)
            self.assertAlmostEqual((wall[0] + wall[-1]) / 2 - left, box_w / 2, delta=2)

    def expect_fitted(self, page):
        """The view and the target each in a 4 : 3 box in the middle of its
        half, grey round it; the difference laid over the target's box."""
        width, height = page.js("var c = document.getElementById('canvas'); return [c.width, c.height]")
        half = width // 2
        box_w, box_h = (half, round(half * 3 / 4)) if half * 3 < height * 4 else (round(height * 4 / 3), height)
        top = (height - box_h) // 2
        image = page.image()
        self.assertEqual((image.width, image.height), (width, height))

        def pixel(x, y):
            k = (y * image.width + x) * 3
            return image.data[k:k + 3]
        grey = lambda p: all(abs(p[c] - v) <= 3 for c, v in enumerate((115, 115, 128)))
        for x in (half // 2, half + half // 2):
            self.assertFalse(grey(pixel(x, top + 1)), "inside the box at %d" % x)
            if top > 1:
                self.assertTrue(grey(pixel(x, top - 2)), "above the box at %d" % x)
                self.assertTrue(grey(pixel(x, top + box_h + 1)), "below the box at %d" % x)
        page.key("d")
        wait_until(lambda: not page.js("return document.getElementById('difference').hidden"), 10, "the difference")
        laid = page.js("var d = document.getElementById('difference').getBoundingClientRect(),"
                       " c = document.getElementById('canvas').getBoundingClientRect();"
                       "return [d.left - c.left, d.top - c.top, d.width, d.height]")
        x0 = half + (width - half - box_w) // 2
        for got, want in zip(laid, (x0, height - top - box_h, box_w, box_h)):
            self.assertAlmostEqual(got, want, delta=1.01)
        page.key("d")


class Robustness(PageTest):
    """Other keyboards, no WebGL, a page opened as a file or missing its
    program, the GL context taken away, and the keyboard alone."""

    def dispatch_key(self, page, key, code, key_code, shift=False):
        """A key as a keyboard of another layout sends it: its character,
        its physical key and the key code that layout gives."""
        for kind in ("keyDown", "keyUp"):
            event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                     "nativeVirtualKeyCode": key_code, "modifiers": 8 if shift else 0}
            if kind == "keyDown":
                event.update({"text": key, "unmodifiedText": key})
            page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)

    # The character, the physical key and the key code of +, - (and < and >)
    # on a US, a German and a French keyboard.
    LAYOUTS = [
        ("US", [("+", "Equal", 187, True), ("-", "Minus", 189, False), ("<", "Comma", 188, True),
                (">", "Period", 190, True)]),
        ("German", [("+", "BracketRight", 187, False), ("-", "Slash", 189, False), ("<", "IntlBackslash", 226, False),
                    (">", "IntlBackslash", 226, True)]),
        ("French", [("+", "Equal", 187, True), ("-", "Digit6", 54, False), ("<", "IntlBackslash", 226, False),
                    (">", "IntlBackslash", 226, True)]),
    ]

    def test_each_layout_gives_the_program_its_characters(self):
        for layout, keys in self.LAYOUTS:
            with self.subTest(layout):
                page = self.open("viewpoint_director")
                page.next_lines(len(DIRECTOR_HELP))
                plus, minus, less, greater = keys
                self.dispatch_key(page, *plus)
                self.assertEqual(page.next_lines(1), ["Fog density: 0.02"])
                self.dispatch_key(page, *minus)
                self.dispatch_key(page, *minus)
                self.assertEqual(page.next_lines(2), ["Fog density: 0.01", "Fog density: 0.005"])
                page.key("b")
                page.next_lines(1)
                self.dispatch_key(page, *greater)
                self.dispatch_key(page, *greater)
                self.dispatch_key(page, *less)
                state = page.js("return Module.UTF8ToString(Module._director_state_text())")
                self.assertIn("&bumps=0.2&", state)
                self.expect_no_errors(page)

    def test_without_webgl_the_page_says_so_and_stops(self):
        driver = BROWSER.driver
        driver.get_log("browser")
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "HTMLCanvasElement.prototype.getContext = function() { return null; };"})
        try:
            driver.get("about:blank")
            driver.get(SITE.url("site/viewpoint_drive.html"))
            status = lambda: driver.execute_script("return document.getElementById('status').textContent")
            wait_until(lambda: "needs WebGL" in status(), 10, "the page to say it needs WebGL")
            time.sleep(1)
            self.assertIn("Switch it on", status())
            self.assertTrue(driver.execute_script(
                "return Array.from(document.querySelectorAll('#keys button')).every(b => b.disabled)"))
            # Starting again cannot help: no button offers to.
            self.assertTrue(driver.execute_script("return document.getElementById('restart').hidden"))
            errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
            self.assertLessEqual(len(errors), 1, errors)
            self.assertEqual(driver.execute_script("return document.getElementById('output').textContent"), "")
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})

    def wait_for_load_failure(self, driver, advice):
        status = lambda: driver.execute_script("return document.getElementById('status').textContent")
        wait_until(lambda: "could not be loaded" in status(), 20, "the page to say the program could not be loaded")
        self.assertIn(advice, status())
        self.assertTrue(driver.execute_script(
            "return Array.from(document.querySelectorAll('#keys button')).every(b => b.disabled)"))

    def test_pages_opened_as_files_run_and_a_page_without_its_program_says_why(self):
        driver = BROWSER.driver
        self.addCleanup(driver.get_log, "browser")  # the failed loads' errors are this test's own
        site = "file://" + os.path.join(WEB_BUILD, "site")
        for name, help_text, key, line in (
                ("viewpoint_drive", HELP_TEXT, Keys.F2, "View from a panning camera inside the track."),
                ("viewpoint_drive_basic", HELP_TEXT, Keys.F2, "View from a panning camera inside the track."),
                ("viewpoint_director", HELP_TEXT + DIRECTOR_HELP, "p",
                 "Car paused: press 's' to step it by one tick, 'p' to drive on.")):
            with self.subTest(name):
                page = Page(BROWSER, "%s/%s.html" % (site, name))
                self.assertEqual(page.next_lines(len(help_text)), help_text)
                page.key(key)
                self.assertEqual(page.next_lines(1), [line])
                self.expect_no_errors(page)
        # Without the program: served without its .wasm, and as files
        # without the script that holds it.
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        shutil.copytree(os.path.join(WEB_BUILD, "site"), os.path.join(folder, "site"))
        os.remove(os.path.join(folder, "site", "viewpoint_drive.wasm"))
        os.remove(os.path.join(folder, "site", "viewpoint_director.wasm.js"))
        broken = Site(folder)
        self.addCleanup(broken.stop)
        for address, advice in ((broken.url("site/viewpoint_drive.html"),
                                 "viewpoint_drive.wasm is missing from the site: copy the whole of the site's folder to "
                                 "the server again, then try again."),
                                ("file://" + os.path.join(folder, "site", "viewpoint_director.html"),
                                 "./scripts/web.sh serves the site")):
            with self.subTest(address):
                driver.get("about:blank")
                driver.get(address)
                self.wait_for_load_failure(driver, advice)

    def test_a_lost_gl_context_given_back_draws_the_picture_again_as_it_was(self):
        for name, address in (("viewpoint_director", "site/viewpoint_director.html#view=3&angle=1&paused&matrices"),
                              ("viewpoint_drive_held", "test/viewpoint_drive_held.html")):
            with self.subTest(name):
                page = Page(BROWSER, SITE.url(address))
                if name == "viewpoint_drive_held":
                    page.js("Module._hold_car(1.0)")
                    page.key(Keys.F3)
                page.frames()
                before = page.image()
                page.js("window.__lose = document.getElementById('canvas').getContext('webgl')"
                        ".getExtension('WEBGL_lose_context'); window.__lose.loseContext();")
                wait_until(lambda: "took the picture's GL context away" in page.status(), 10, "the page to say so")
                # The program goes on meanwhile.
                page.read_from = len(page.lines())
                page.key("f")
                self.assertEqual(page.next_lines(2), ["It's foggy: use +/- to change fog density.",
                                                      "Fog density: 0.01"])
                page.key("f")
                self.assertEqual(page.next_lines(1), ["It's a clear day!"])
                self.assertTrue(page.js("return document.getElementById('restart').hidden"))
                page.js("window.__lose.restoreContext()")
                wait_until(lambda: page.status().startswith("Running"), 10, "the page to say it runs again")
                page.frames()
                self.assertEqual(before.differs_from(page.image()), 0.0)
                self.assertEqual(page.errors(), [])

    def test_on_a_phone_every_page_fits_and_a_finger_steers_or_scrolls(self):
        driver = BROWSER.driver
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        for name in ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director"):
            with self.subTest(name):
                page = self.open(name)
                self.assertLessEqual(page.js("return document.documentElement.scrollWidth"), 390)
                rect = page.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                               "return [r.left, r.right, r.width, r.height]")
                self.assertGreaterEqual(rect[0], 0)
                self.assertLessEqual(rect[1], 390)
                # 4 : 3, the director's too on a phone: its view and its
                # overview side by side, each 2 : 3, not a strip of 8 : 3.
                self.assertAlmostEqual(rect[2] / rect[3], 4 / 3, delta=0.02)
                buttons = page.js("return Array.from(document.querySelectorAll('#keys button')).map(b => {"
                                  "  var r = b.getBoundingClientRect(); return [r.left, r.right, r.width, r.height]; })")
                for left, right, w, h in buttons:
                    self.assertGreaterEqual(left, 0)
                    self.assertLessEqual(right, 390)
                    self.assertGreaterEqual(min(w, h), 44)
        driver.get(SITE.url("site/index.html"))
        self.assertLessEqual(driver.execute_script("return document.documentElement.scrollWidth"), 390)
        img = driver.execute_script("var r = document.querySelector('img').getBoundingClientRect();"
                                    "return [r.width, r.height]")
        self.assertAlmostEqual(img[0] / img[1], 400 / 300, delta=0.02)

    def test_a_finger_on_a_canvas_of_another_shape_steers_where_it_is(self):
        page = self.open("viewpoint_director")
        page.next_lines(len(DIRECTOR_HELP))
        # Laid out at 600 x 160 CSS pixels: the program's window takes that
        # size, and its view the left half, 300 x 160.
        page.js("var c = document.getElementById('canvas'); c.style.width = '600px'; c.style.height = '160px';")
        wait_until(lambda: page.js("var c = document.getElementById('canvas'); return [c.width, c.height]") == [600, 160],
                   10, "the window to take the picture's new size")
        # What the browser is left to do with a finger: scroll, unless it steers.
        page.js("window.__steered = []; ['touchstart', 'touchmove'].forEach(function(kind) {"
                "  window.addEventListener(kind, function(e) { window.__steered.push(e.defaultPrevented); }); });")
        page.touch(225, 40)
        steered = page.js("return window.__steered")
        self.assertTrue(steered and not any(steered), "the distant view kept the page still: %r" % steered)
        page.key(Keys.F8)
        page.next_lines(1)
        page.js("window.__steered = []")
        page.touch(225, 40)
        page.frames()
        self.assertEqual(page.js("return window.__steered"), [True, True])
        self.assertIn("&pointer=0.5,-0.5", page.js("return Module.UTF8ToString(Module._director_state_text())"))

    def test_the_directors_console_is_beside_its_picture_on_a_laptop(self):
        driver = BROWSER.driver
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        page = self.open("viewpoint_director")
        top = page.js("return document.getElementById('output').getBoundingClientRect().top")
        self.assertLess(top, 400, "the key messages land below the fold")

    # Every layout shift the page makes while it loads, summed as the
    # browser's layout-shift score sums them.
    SHIFTS = """
    window.__shift = 0;
    new PerformanceObserver(function(list) {
      list.getEntries().forEach(function(e) { window.__shift += e.value; });
    }).observe({type: "layout-shift", buffered: true});
    """

    def test_nothing_on_a_page_moves_while_it_loads_on_a_slow_line(self):
        driver = BROWSER.driver
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": self.SHIFTS})
        self.addCleanup(driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        # On a slow line the page is shown before its scripts arrive: what
        # they add must take no room that something else had.
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": False, "latency": 150, "downloadThroughput": 200000,
                                "uploadThroughput": 100000})
        self.addCleanup(driver.execute_cdp_cmd, "Network.emulateNetworkConditions",
                        {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.addCleanup(driver.execute_cdp_cmd, "Network.setCacheDisabled", {"cacheDisabled": False})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        for width, height in ((390, 844), (1280, 800)):
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 800})
            for name in ("viewpoint_drive", "viewpoint_director"):
                with self.subTest(name, width=width):
                    page = self.open(name)
                    page.frames()
                    self.assertLess(page.js("return window.__shift"), 0.01)

    def test_the_server_compresses_and_says_how_long_to_keep(self):
        import gzip
        import urllib.error
        import urllib.request
        for name in ("viewpoint_drive.wasm", "viewpoint_drive.js", "viewpoint_director.html", "page.css"):
            with self.subTest(name):
                request = urllib.request.Request(SITE.url("site/" + name), headers={"Accept-Encoding": "gzip"})
                with urllib.request.urlopen(request) as answer:
                    self.assertEqual(answer.headers["Content-Encoding"], "gzip")
                    self.assertEqual(answer.headers["Cache-Control"], "no-cache")
                    body, modified = gzip.decompress(answer.read()), answer.headers["Last-Modified"]
                with open(os.path.join(WEB_BUILD, "site", name), "rb") as f:
                    self.assertEqual(body, f.read())
                again = urllib.request.Request(SITE.url("site/" + name),
                                               headers={"Accept-Encoding": "gzip", "If-Modified-Since": modified})
                with self.assertRaises(urllib.error.HTTPError) as unchanged:
                    urllib.request.urlopen(again)
                self.assertEqual(unchanged.exception.code, 304)
        with urllib.request.urlopen(SITE.url("site/view0.png")) as answer:
            self.assertEqual(answer.headers["Cache-Control"], "public, max-age=86400")
            self.assertIsNone(answer.headers["Content-Encoding"])

    POLICY_META = "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content"

    def expect_a_style_in_markup_refused(self, driver, policies):
        """Markup with a style of its own added to the page: each policy in
        force refuses it, and each refusal is seen."""
        driver.execute_script("document.body.insertAdjacentHTML('beforeend', '<p style=\"color: red\">x</p>')")
        errors = driver.execute_script("return window.__errors.splice(0)")
        self.assertEqual(errors, ["refused by the content policy's style-src-attr: inline"] * policies)
        self.assertTrue(any("Content Security Policy" in e["message"] for e in driver.get_log("browser")))

    def test_every_page_runs_under_its_content_policy_served_and_as_a_file(self):
        import urllib.request
        driver = BROWSER.driver
        for name in ("site/index.html", "site/viewpoint_drive.html", "site/viewpoint_drive_basic.html",
                     "site/viewpoint_director.html", "test/viewpoint_drive_held.html"):
            # Served, the server's policy and the page's are both in force;
            # opened as a file, the page's alone.
            for address, policies in ((SITE.url(name), 2), ("file://" + os.path.join(WEB_BUILD, name), 1)):
                with self.subTest(address):
                    if name.endswith("index.html"):
                        driver.get(address)
                        wait_until(lambda: driver.execute_script(
                            "return document.readyState === 'complete' && document.images[0].naturalWidth > 0"),
                            10, "the index and its picture")
                    else:
                        page = Page(BROWSER, address)
                        page.frames()
                    self.assertEqual(driver.execute_script("return window.__errors"), [])
                    self.assertEqual([e for e in driver.get_log("browser") if e["level"] == "SEVERE"], [])
                    # The page's own policy is the server's, but for who may
                    # frame it, which a page cannot say.
                    with urllib.request.urlopen(SITE.url(name)) as answer:
                        self.assertEqual(driver.execute_script(self.POLICY_META) + "; frame-ancestors 'none'",
                                         answer.headers["Content-Security-Policy"])
                    self.expect_a_style_in_markup_refused(driver, policies)

    def test_a_program_page_weighs_at_most_36_kb_gzipped_and_the_directors_121(self):
        import gzip
        for name, limit in (("viewpoint_drive", 36), ("viewpoint_drive_basic", 36), ("viewpoint_director", 121)):
            with self.subTest(name):
                total = 0
                for file in (name + ".html", name + ".js", name + ".wasm", "page.js", "page.css"):
                    with open(os.path.join(WEB_BUILD, "site", file), "rb") as f:
                        total += len(gzip.compress(f.read(), 9))
                self.assertLessEqual(total, limit * 1024)

    def test_the_keyboard_reaches_every_button_and_the_console_is_a_log(self):
        # Tab reaches each row of buttons, the arrow keys each button in it.
        page = self.open()
        count = page.js("return document.querySelectorAll('#keys button').length")
        reached = set()
        for _ in range(count + 5):
            ActionChains(page.driver).send_keys(Keys.TAB).perform()
            key = page.js("return document.activeElement.dataset && document.activeElement.dataset.key")
            row = page.js("var r = document.activeElement.closest('.key-row'); return r && r.children.length")
            for _ in range(row or 0):
                reached.add(page.js("return document.activeElement.dataset.key"))
                ActionChains(page.driver).send_keys(Keys.RIGHT).perform()
            if key:
                reached.add(key)
        self.assertEqual(len(reached), count)
        self.assertEqual(page.js("return document.getElementById('output').getAttribute('role')"), "log")
        self.assertTrue(page.js("return document.querySelector('meta[name=description]').content.length > 20"))


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    DESKTOP_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
