"""The web pages in Debian's Firefox ESR, driven over WebDriver BiDi: each
program starts, draws its scene as the desktop does and answers real keys,
with no error and nothing refused by the pages' content policy; the director
refuses a malformed address in a line and follows a link pasted into its
open tab; a program that cannot be loaded is said in the page's words, and
so is a Firefox with WebGL switched off. Firefox gives WebGL only with an X
display (headless, it has no GL driver to try without one), so it runs on a
private Xvfb.

usage: firefox_test.py WEB_BUILD_DIR DESKTOP_BUILD_DIR [unittest arguments]"""

import os
import sys
import time
import unittest

from desktop_picture import OUTLINE_PIXELS, STEP, pixels_apart, snapshot
from faulty_site import FaultySite
from firefox import Firefox, Tab
from served_site import Site

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import GRASS, GREY, HELP_TEXT, ROAD, ROOF, WALL, XServer, wait_until  # noqa: E402

WEB_BUILD = DESKTOP_BUILD = None
SERVER = SITE = FIREFOX = TAB = None


def setUpModule():
    global SERVER, SITE, FIREFOX, TAB
    SERVER = XServer()
    SITE = Site(WEB_BUILD)
    FIREFOX = Firefox(env=SERVER.env())
    TAB = Tab(FIREFOX, FIREFOX.tabs()[0])


def tearDownModule():
    FIREFOX.quit()
    SITE.stop()
    SERVER.stop()


def open_page(address, tab=None):
    """A fresh document at the address, even where only its fragment differs."""
    tab = tab or TAB
    tab.go("about:blank")
    tab.go(address)
    return tab


def open_program(path):
    """A program page of the site, its program started and its first lines printed."""
    tab = open_page(SITE.url(path))
    wait_until(lambda: tab.status().startswith("Running"), 30, "the program to start, not %r" % tab.status())
    tab.js("document.getElementById('canvas').focus()")  # the page leaves the focus where it is
    tab.frames()
    return tab


def new_lines(tab, since, n):
    """The n lines the program prints after its first since lines."""
    wait_until(lambda: len(tab.lines()) >= since + n, 10, "%d lines after %r" % (n, tab.lines()[since:]))
    return tab.lines()[since:]


class Programs(unittest.TestCase):
    def expect_no_errors(self, tab):
        self.assertEqual(tab.errors(), [])
        self.assertEqual(tab.console_errors(), [])

    # Each page, a key, the lines it prints, and the width of its picture,
    # whose left 400 columns are the view.
    CASES = (("viewpoint_drive", "F2", ["View from a panning camera inside the track."], 400),
             ("viewpoint_drive_basic", "f", ["It's foggy: use +/- to change fog density.", "Fog density: 0.01"], 400),
             ("viewpoint_director", "F3", ["View from a panning camera outside the track."], 800))

    def test_each_page_starts_draws_the_scene_and_answers_a_key(self):
        for name, key, said, width in self.CASES:
            with self.subTest(name):
                tab = open_program("site/%s.html" % name)
                self.assertEqual(tab.lines()[:len(HELP_TEXT)], HELP_TEXT)
                self.assertTrue(tab.js("return document.activeElement === document.getElementById('canvas')"))
                picture = tab.image()
                self.assertEqual((picture.width, picture.height), (width, 300))
                # The distant view: sky, grass, road and houses, in their
                # flat colours and nothing else.
                view = picture.part(0, 400)
                self.assertTrue(view.flat_colours_only())
                for colour in (GREY, GRASS, ROAD, WALL, ROOF):
                    self.assertGreater(view.fraction_like(colour), 0.005, colour)
                printed = len(tab.lines())
                tab.key(key)
                self.assertEqual(new_lines(tab, printed, len(said)), said)
                tab.frames()
                self.assertGreater(tab.image().differs_from(picture), 0.1)
                self.expect_no_errors(tab)

    def test_the_distant_view_is_the_desktops_with_fog_off_and_on(self):
        tab = open_program("test/viewpoint_drive_held.html")
        tab.js("Module._hold_car(1.0)")
        for key, fog in ((None, []), ("f", ["--fog", "0.01"]), ("+", ["--fog", "0.02"])):
            with self.subTest(fog=fog):
                if key:
                    printed = len(tab.lines())
                    tab.key(key)
                    new_lines(tab, printed, 1)
                tab.frames()
                expected = snapshot(DESKTOP_BUILD, SERVER, "--view", "0", "--angle", "1.0", *fog)
                self.assertLessEqual(pixels_apart(tab.image(), expected, STEP), OUTLINE_PIXELS)
        self.expect_no_errors(tab)


class Address(unittest.TestCase):
    def test_a_malformed_address_is_refused_in_one_line_and_the_program_starts(self):
        tab = open_program("site/viewpoint_director.html#view=0%")
        refusal = ("State text: the address has a % not followed by two hexadecimal digits. "
                   "The program starts from its start values.")
        self.assertEqual(tab.lines()[-1], refusal)
        self.assertEqual(tab.lines().count(refusal), 1)
        self.assertEqual(tab.text()[0], "View 0 (full routine): distant, fixed viewpoint")
        self.assertEqual(tab.errors(), [])

    def test_a_link_pasted_into_the_open_tab_is_followed(self):
        tab = open_program("site/viewpoint_director.html")
        printed = len(tab.lines())
        tab.js("window.__same_page = true")
        tab.go(SITE.url("site/viewpoint_director.html#view=3&paused&fog=0.02"))
        wait_until(lambda: tab.text()[0].startswith("View 3 (full routine, car paused)"), 10,
                   "the link's view, not %r" % tab.text()[0])
        self.assertTrue(tab.js("return window.__same_page === true"), "the page was loaded again")
        self.assertEqual(tab.lines()[printed:], [])
        self.assertEqual(tab.errors(), [])


class Loading(unittest.TestCase):
    def open_faulty(self, name, fault, tab=None):
        site = FaultySite(WEB_BUILD, name, fault)
        self.addCleanup(site.stop)
        return open_page(site.url("site/viewpoint_drive.html"), tab)

    def expect_said(self, tab, words, timeout=10):
        wait_until(lambda: words in tab.status(), timeout, "the page to say %r, not %r" % (words, tab.status()))
        self.assertTrue(tab.status().startswith("The program could not be loaded: "), tab.status())
        self.assertTrue(tab.js("return Array.from(document.querySelectorAll('#keys button')).every(b => b.disabled)"))
        self.assertEqual(tab.js("var b = document.getElementById('restart');"
                                "return [b.getClientRects().length > 0, b.textContent]"), [True, "Try again"])
        self.assertEqual(tab.errors(), [])

    # The file refused, cut off or never answered, and what the page says.
    CASES = (("viewpoint_drive.js", "missing", "viewpoint_drive.js did not arrive"),
             ("viewpoint_drive.js", "closed", "viewpoint_drive.js did not arrive"),
             ("viewpoint_drive.wasm", "missing", "the server answered 404 Not Found for viewpoint_drive.wasm"),
             ("viewpoint_drive.wasm", "closed", "the connection failed while fetching viewpoint_drive.wasm"))

    def test_a_program_that_cannot_be_loaded_is_said_and_one_that_never_comes_is_tried_again(self):
        # The .wasm that never comes waits in a tab of its own meanwhile.
        waiting = FIREFOX.new_tab(background=True)
        self.addCleanup(FIREFOX.command, "browsingContext.close", {"context": waiting.context})
        started = time.monotonic()
        self.open_faulty("viewpoint_drive.wasm", "silent", waiting)
        for name, fault, words in self.CASES:
            with self.subTest(name=name, fault=fault):
                self.expect_said(self.open_faulty(name, fault), words)
        self.assertEqual(waiting.status(), "Loading the program...")
        self.expect_said(waiting, "the server did not answer for viewpoint_drive.wasm in 20 seconds", 30)
        self.assertGreaterEqual(time.monotonic() - started, 19)
        FIREFOX.command("browsingContext.activate", {"context": waiting.context})
        waiting.js("window.__before_reload = true")
        waiting.click("#restart")
        wait_until(lambda: waiting.js("return window.__before_reload === undefined"), 10, "a reload")
        self.assertEqual(waiting.status(), "Loading the program...")


class WithoutWebGL(unittest.TestCase):
    def test_a_firefox_with_webgl_switched_off_is_told_the_switch_and_the_program_never_starts(self):
        firefox = Firefox(env=SERVER.env(), preferences={"webgl.disabled": True})
        self.addCleanup(firefox.quit)
        tab = open_page(SITE.url("site/viewpoint_drive.html"), Tab(firefox, firefox.tabs()[0]))
        wait_until(lambda: "WebGL" in tab.status(), 10, "the page to say it needs WebGL, not %r" % tab.status())
        self.assertTrue(tab.status().startswith("This page needs WebGL, which this browser has switched off"))
        self.assertIn("in Firefox: about:config, webgl.disabled", tab.status())
        time.sleep(0.5)
        self.assertEqual(tab.lines(), [])
        self.assertEqual(tab.errors(), [])


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    DESKTOP_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
