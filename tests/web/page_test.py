"""What the program pages do around the programs, in a real browser: a
program that cannot be loaded, a link pasted into an open page, and a page
used with the keyboard and a screen reader.

usage: page_test.py WEB_BUILD_DIR [unittest arguments]"""

import json
import os
import re
import shutil
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import Page, module_session, wait_for_address, wait_until
from served_site import Site
from faulty_site import FaultySite

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import temp_dir  # noqa: E402

WEB_BUILD = None
SITE = BROWSER = None


setUpModule, tearDownModule = module_session(globals())


class Loading(unittest.TestCase):
    def status(self):
        return BROWSER.driver.execute_script("return document.getElementById('status').textContent")

    def open_faulty(self, name, fault):
        site = FaultySite(WEB_BUILD, name, fault)
        self.addCleanup(site.stop)
        driver = BROWSER.driver
        self.addCleanup(driver.get_log, "browser")  # the failed load's errors are this test's own
        driver.get("about:blank")
        driver.get(site.url("site/viewpoint_drive.html"))
        return driver

    def expect_said(self, driver, words, timeout=10):
        wait_until(lambda: words in self.status(), timeout, "the page to say %r, not %r" % (words, self.status()))
        self.assertTrue(self.status().startswith("The program could not be loaded: "), self.status())
        self.assertTrue(driver.execute_script(
            "return Array.from(document.querySelectorAll('#keys button')).every(b => b.disabled)"))
        again = driver.find_element("id", "restart")
        self.assertTrue(again.is_displayed())
        self.assertEqual(again.text, "Try again")
        self.assertEqual(driver.execute_script("return window.__errors"), [])
        return again

    def test_a_program_script_refused_or_cut_off_is_said(self):
        for fault in ("missing", "closed"):
            with self.subTest(fault):
                driver = self.open_faulty("viewpoint_drive.js", fault)
                self.expect_said(driver, "viewpoint_drive.js did not arrive")

    def test_a_wasm_refused_or_cut_off_is_said(self):
        for fault, words in (("missing", "the server answered 404 Not Found for viewpoint_drive.wasm"),
                             ("closed", "the connection failed while fetching viewpoint_drive.wasm")):
            with self.subTest(fault):
                driver = self.open_faulty("viewpoint_drive.wasm", fault)
                self.expect_said(driver, words)

    def test_a_wasm_that_never_comes_is_given_up_after_20_seconds_and_tried_again(self):
        driver = self.open_faulty("viewpoint_drive.wasm", "silent")
        started = time.monotonic()
        time.sleep(2)
        self.assertEqual(self.status(), "Loading the program...")
        again = self.expect_said(driver, "the server did not answer for viewpoint_drive.wasm in 20 seconds", 30)
        self.assertGreaterEqual(time.monotonic() - started, 19)
        driver.execute_script("window.__before_reload = true")
        again.click()
        wait_until(lambda: driver.execute_script("return window.__before_reload === undefined"), 10, "a reload")
        self.assertEqual(self.status(), "Loading the program...")

    def test_the_context_and_the_program_wait_for_the_page_to_be_painted(self):
        # The frames counted from the document's start, and the frame each
        # WebGL context and each fetch was asked for in: the .wasm after the
        # frame that follows its script, not at once.
        driver = BROWSER.driver
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__frame = 0; window.__asked = [];
            (function count() { requestAnimationFrame(function() { window.__frame++; count(); }); })();
            var context = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function(kind) {
              window.__asked.push([kind, window.__frame]);
              return context.apply(this, arguments);
            };
            var module;
            Object.defineProperty(window, "Module", {configurable: true, get: function() { return module; },
              set: function(value) {
                if (value === module) return; // the program's script names it again
                module = value;
                var instantiate = value.instantiateWasm;
                value.instantiateWasm = function() {
                  window.__asked.push(["the program's script", window.__frame]);
                  return instantiate.apply(this, arguments);
                };
              }});
            var fetch_resource = window.fetch;
            window.fetch = function(resource) {
              window.__asked.push([String(resource), window.__frame]);
              return fetch_resource.apply(window, arguments);
            };"""})
        self.addCleanup(driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        for name in ("viewpoint_drive", "viewpoint_director"):
            with self.subTest(name):
                page = Page(BROWSER, SITE.url("site/%s.html" % name))
                # Each file is asked for with its build's id after ?v=.
                asked = [[a[0].split("?v=")[0], a[1]] for a in page.js("return window.__asked")]
                self.assertEqual(sorted(a[0] for a in asked),
                                 sorted(["the program's script", "webgl", "webgl", name + ".wasm"]), asked)
                frame = dict(reversed(asked))
                self.assertGreaterEqual(frame["webgl"], 1, asked)
                self.assertGreater(frame[name + ".wasm"], frame["the program's script"], asked)

    def test_a_wasm_missing_from_the_site_is_said_so(self):
        driver = self.open_faulty("viewpoint_drive.wasm", "missing")
        self.expect_said(driver, "the server answered 404 Not Found for viewpoint_drive.wasm")
        self.assertTrue(self.status().endswith(
            ". viewpoint_drive.wasm is missing from the site: copy the whole of the site's folder to the server "
            "again, then try again."), self.status())
        self.assertNotIn("connection", self.status())

    def test_without_javascript_nothing_says_loading(self):
        driver = BROWSER.driver
        driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.setScriptExecutionDisabled", {"value": False})
        for name in ("viewpoint_drive", "viewpoint_director"):
            with self.subTest(name):
                driver.get("about:blank")
                driver.get(SITE.url("site/%s.html" % name))
                wait_until(lambda: driver.find_element("css selector", "main p.ended").is_displayed(), 10,
                           "the words for a browser without scripts")
                shown = driver.find_element("tag name", "main").text
                self.assertNotIn("Loading", shown)
                self.assertIn("switch JavaScript on", " ".join(shown.split()))

    def test_the_program_and_its_script_are_fetched_at_once_its_bytes_counted_as_they_come(self):
        # On a slow line: the .wasm asked for while the program's script
        # still comes, once; the status says how much of it came.
        driver = BROWSER.driver
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.__said = [];
            new MutationObserver(function() {
              var s = document.getElementById('status');
              if (s && window.__said[window.__said.length - 1] !== s.textContent) window.__said.push(s.textContent);
            }).observe(document, {subtree: true, childList: true, characterData: true});"""})
        self.addCleanup(driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": False, "latency": 100, "downloadThroughput": 100000,
                                "uploadThroughput": 100000})
        self.addCleanup(driver.execute_cdp_cmd, "Network.emulateNetworkConditions",
                        {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.addCleanup(driver.execute_cdp_cmd, "Network.setCacheDisabled", {"cacheDisabled": False})
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html"))
        loads = page.js("return performance.getEntriesByType('resource').map(function(e) {"
                        "  return [e.name.split('/').pop().split('?')[0], e.startTime, e.responseEnd]; })")
        wasm = [l for l in loads if l[0] == "viewpoint_director.wasm"]
        script_load = [l for l in loads if l[0] == "viewpoint_director.js"]
        self.assertEqual(len(wasm), 1, loads)
        self.assertLess(wasm[0][1], script_load[0][2], "the .wasm asked for before the script had come")
        size = os.path.getsize(os.path.join(WEB_BUILD, "site", "viewpoint_director.wasm"))
        counted = [s for s in page.js("return window.__said") if s.startswith("Loading the program: ")]
        self.assertGreater(len(counted), 2, page.js("return window.__said"))
        came = []
        for said in counted:
            found = re.fullmatch(r"Loading the program: (\d+) of (\d+) KB\.\.\.", said)
            self.assertTrue(found, said)
            self.assertEqual(int(found.group(2)), round(size / 1024))
            came.append(int(found.group(1)))
        self.assertEqual(came, sorted(came))
        self.assertLess(came[-1], round(size / 1024))

    def test_running_out_of_memory_is_said_as_such(self):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html"))
        self.addCleanup(BROWSER.driver.get_log, "browser")
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        path = os.path.join(folder, "large.json")
        entry = {"title": "Mine", "task": "Do it.", "target": "camera=250,0,100,0,0,0,0,0,1"}
        with open(path, "w") as f:
            json.dump([entry] * 300000, f)
        self.assertGreater(os.path.getsize(path), 20 << 20)
        page.driver.find_element("id", "exercise-file").send_keys(path)
        wait_until(lambda: "ended" in page.js("return document.getElementById('status').className"), 30,
                   "the program to stop")
        self.assertEqual(page.status(), "The program ran out of memory and stopped (what it was given needs more "
                                        "than it has). Reload the page to start it again.")


    def test_an_error_after_the_start_is_said_as_one_and_not_as_a_load_that_failed(self):
        page = Page(BROWSER, SITE.url("site/viewpoint_drive.html"))
        self.addCleanup(BROWSER.driver.get_log, "browser")
        # The runtime's report of an error in the running program: it calls
        # the page's onAbort with what went wrong (its own abort is no name
        # the page can reach, the script being compiled whole).
        page.js("Module.onAbort('a test of the page')")
        self.assertEqual(page.status(), "The program stopped on an error (a test of the page). Reload the page to "
                                        "start it again.")
        self.assertTrue(page.js("return Array.from(document.querySelectorAll('#keys button')).every(b => b.disabled)"))
        again = page.driver.find_element("id", "restart")
        self.assertTrue(again.is_displayed())
        self.assertEqual(again.text, "Start again")


HELICOPTER = "View from a helicopter: move mouse to fly around."  # F9's line (src/input/keys.cpp)
SITE_FILES = ["page.css", "page.js", "viewpoint_drive.js", "viewpoint_drive.wasm"]
OTHER_BUILD = ("This page and its program come from different builds, most likely because a cache kept an old "
               "file: reload the page, or clear the browser's cache if that does not help.")


def build_of(html):
    return html.split('data-build="', 1)[1].split('"', 1)[0]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, content):
    with open(path, "wb") as f:
        f.write(content)


class Builds(unittest.TestCase):
    """A page whose script or program comes from another build, as a cache
    that kept an old file, or a site half copied, would serve it."""

    def page_with_another_id(folder):
        html = read(os.path.join(folder, "site", "viewpoint_drive.html")).decode()
        return html.replace(build_of(html), build_of(html)[::-1]).encode()

    def from_the_site(name):
        return lambda folder: read(os.path.join(folder, "site", name))

    # What is mixed, the file replaced, what with, and whether the page is
    # opened as a file.
    MIXES = [("the page carries another id", "viewpoint_drive.html", page_with_another_id, False),
             ("the script is another build's", "viewpoint_drive.js", from_the_site("viewpoint_drive_basic.js"), False),
             ("the program is another build's", "viewpoint_drive.wasm", from_the_site("viewpoint_drive_basic.wasm"),
              False),
             ("the program carries no id", "viewpoint_drive.wasm",
              lambda folder: read(os.path.join(folder, "linked", "viewpoint_drive.wasm")), False),
             ("as a file, the program is another build's", "viewpoint_drive.wasm.js",
              from_the_site("viewpoint_drive_basic.wasm.js"), True)]

    def test_a_file_from_another_build_stops_the_page_with_one_sentence_and_a_reload_heals_it(self):
        folder, cleanup = temp_dir()
        self.addCleanup(cleanup)
        shutil.copytree(os.path.join(WEB_BUILD, "site"), os.path.join(folder, "site"))
        shutil.copytree(os.path.join(WEB_BUILD, "linked"), os.path.join(folder, "linked"))
        site = Site(folder)
        self.addCleanup(site.stop)
        driver = BROWSER.driver
        status = lambda: driver.execute_script("return document.getElementById('status').textContent")
        for what, name, replacement, as_file in self.MIXES:
            with self.subTest(what):
                path = os.path.join(folder, "site", name)
                kept = read(path)
                write(path, replacement(folder))
                driver.execute_cdp_cmd("Network.clearBrowserCache", {})
                driver.get("about:blank")
                driver.get("file://" + os.path.join(folder, "site", "viewpoint_drive.html") if as_file else
                           site.url("site/viewpoint_drive.html"))
                wait_until(lambda: status() != "Loading the program...", 5, "the page to say what it found")
                self.assertEqual(status(), OTHER_BUILD)
                self.assertTrue(driver.execute_script(
                    "return Array.from(document.querySelectorAll('#keys button')).every(b => b.disabled)"))
                self.assertEqual(driver.execute_script("return document.getElementById('output').textContent"), "")
                self.assertEqual(driver.execute_script("return window.__errors"), [])
                again = driver.find_element("id", "restart")
                self.assertEqual(again.text, "Reload")
                # The right file back in its place, in a later second than
                # the one the browser was given, the button's reload runs
                # the program.
                time.sleep(1.1)
                write(path, kept)
                again.click()
                wait_until(lambda: status().startswith("Running"), 20, "the program to run once reloaded")
                self.assertEqual(driver.execute_script("return window.__errors"), [])

    def test_a_page_asks_for_its_files_by_its_build_id(self):
        build = build_of(read(os.path.join(WEB_BUILD, "site", "viewpoint_drive.html")).decode())
        loaded = ("return performance.getEntriesByType('resource')"
                  ".map(function(e) { return e.name.split('/').pop(); })")
        page = Page(BROWSER, SITE.url("site/viewpoint_drive.html"))
        for name in SITE_FILES:
            self.assertIn("%s?v=%s" % (name, build), page.js(loaded))
        # A page opened as a file times none of its loads: the addresses
        # are those of its elements.
        page = Page(BROWSER, "file://" + os.path.join(WEB_BUILD, "site", "viewpoint_drive.html"))
        named = page.js("return Array.from(document.querySelectorAll('script[src], link[rel=stylesheet]'))"
                        ".map(function(e) { return (e.src || e.href).split('/').pop(); })")
        self.assertEqual(sorted(named), ["%s?v=%s" % (name, build) for name in
                                         ("page.css", "page.js", "viewpoint_drive.js", "viewpoint_drive.wasm.js")])


def open_director(state=""):
    """The director's page, its help text read."""
    page = Page(BROWSER, SITE.url("site/viewpoint_director.html") + state)
    page.frames()
    page.read_from = len(page.lines())
    return page


class Address(unittest.TestCase):
    def test_a_link_pasted_into_the_open_page_is_followed_and_kept(self):
        page = open_director()
        page.frames(30)  # the car drives on, and the address follows it
        page.js("window.__same_page = true")
        page.driver.get(SITE.url("site/viewpoint_director.html#view=3&paused&fog=0.02"))
        wait_until(lambda: page.text()[0].startswith("View 3 (full routine, car paused)"), 10, "the link's view")
        self.assertTrue(page.js("return window.__same_page === true"), "the page was loaded again")
        state = wait_for_address(page)
        self.assertIn("fog=0.02", state.split("&"))
        self.assertIn("paused", state.split("&"))
        self.assertEqual(page.js("return location.hash"), "#" + state)
        self.assertEqual(page.unread(), [])
        # One that cannot be read is refused in a line, and changes nothing.
        page.driver.get(SITE.url("site/viewpoint_director.html#view=12"))
        self.assertEqual(page.next_lines(1), ['State text: "view" takes a whole number from 0 to 8, not "12". '
                                              'The program goes on as it was.'])
        page.frames()
        self.assertTrue(page.text()[0].startswith("View 3 (full routine, car paused)"))
        self.assertEqual(wait_for_address(page), state)
        self.assertEqual(page.errors(), [])



class Keyboard(unittest.TestCase):
    # Names of some buttons, in the words of the README's key tables.
    NAMES = {"b": "Bumpy road (b)", "f": "Fog on or off (f)", "LEFT": "Widen the field of view (LEFT)",
             "DOWN": "Lower the camera (DOWN)", "F10": "Movie mode (F10)", "ESC": "Quit (ESC)"}
    DIRECTOR_NAMES = {"p": "Pause the car, or drive on (p)", "w": "Save the picture (w)",
                      "d": "Show or hide the difference (d)", "'": "Increase the argument (')"}

    # The director's page outlined by its headings, as a screen reader lists
    # them, once your camera and the exercises are shown.
    OUTLINE = ["H1 viewpoint_director", "H2 Your camera", "H2 Exercises", "H2 Console", "H2 Keys", "H2 Notes"]

    def tabs(self, page, until, most=30):
        """What has the focus after each Tab from where it is, until `until`
        says the focus is where it should be: an id, a button's key, or the
        name of a row."""
        reached = []
        for _ in range(most):
            ActionChains(page.driver).send_keys(Keys.TAB).perform()
            reached.append(page.js("var e = document.activeElement, row = e.closest('.key-row');"
                                   "return row ? [row.getAttribute('aria-label'), e.dataset.key] : [e.id, null]"))
            if until(reached[-1]):
                return reached
        self.fail("Tab never reached it: %r" % reached)

    def test_from_the_picture_to_your_camera_is_a_few_tabs_each_row_of_keys_one(self):
        page = open_director()
        rows = page.js("return Array.from(document.querySelectorAll('#keys .key-row'))"
                       ".map(r => r.getAttribute('aria-label'))")
        self.assertEqual(len(rows), 7)
        page.js("document.getElementById('canvas').focus()")
        reached = self.tabs(page, lambda r: r[0] == "projection")
        self.assertEqual(reached[0], ["skip", None])
        self.assertEqual([r[0] for r in reached[1:-1]], rows, "each row once, in order")
        self.assertEqual(reached[-1], ["projection", None])
        # The skip link goes there at once.
        page.js("document.getElementById('canvas').focus()")
        self.assertEqual(self.tabs(page, lambda r: True), [["skip", None]])
        self.assertEqual(page.js("return document.getElementById('skip').textContent"), "Skip the keys to your camera")
        ActionChains(page.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(page.js("return document.activeElement.id"), "projection")

    def test_the_arrow_keys_go_along_a_row_which_keeps_the_button_last_reached(self):
        page = open_director()
        page.js("document.getElementById('canvas').focus()")
        self.assertEqual(self.tabs(page, lambda r: r[0] == "The views")[-1], ["The views", "F1"])

        def press(key, expected):
            ActionChains(page.driver).send_keys(key).perform()
            self.assertEqual(page.js("return document.activeElement.dataset.key"), expected, key)
        for key, expected in ((Keys.RIGHT, "F2"), (Keys.RIGHT, "F3"), (Keys.LEFT, "F2"), (Keys.END, "F10"),
                              (Keys.RIGHT, "F1"), (Keys.LEFT, "F10"), (Keys.HOME, "F1"), (Keys.DOWN, "F2"),
                              (Keys.UP, "F1"), (Keys.UP, "F10"), (Keys.LEFT, "F9")):
            press(key, expected)
        # Enter presses the button reached; the row is left and come back to
        # at that button.
        ActionChains(page.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(page.next_lines(1), [HELICOPTER])
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(page.js("return document.activeElement.dataset.key"), "F9")
        self.assertEqual(page.js("return Array.from(document.querySelectorAll('#keys button'))"
                                 ".filter(b => b.tabIndex === 0).length"), 7)

    def test_every_button_shows_a_word_or_says_what_it_does_and_its_name_holds_what_it_shows(self):
        for name in ("viewpoint_drive", "viewpoint_director"):
            with self.subTest(name):
                page = Page(BROWSER, SITE.url("site/%s.html" % name))
                buttons = page.js(
                    "return Array.from(document.querySelectorAll('#keys button')).map(b => {"
                    "  var shown = b.cloneNode(true); shown.querySelectorAll('[aria-hidden=true]')"
                    "    .forEach(e => e.remove());"
                    "  return [b.dataset.key, shown.textContent.trim()]; })")
                names = {b.get_attribute("data-key"): b.accessible_name
                         for b in page.driver.find_elements("css selector", "#keys button")}
                for key, shown in buttons:
                    self.assertIn(shown, names[key])
                    # Where it shows no word, what it does is said beside it
                    # while it has the focus.
                    page.js("Array.from(document.querySelectorAll('#keys button'))"
                            ".find(b => b.dataset.key === arguments[0]).focus()", key)
                    hint = page.js("var h = document.getElementById('key-hint');"
                                   "return [h.textContent, h.getBoundingClientRect().height]")
                    self.assertEqual(hint[0], names[key])
                    self.assertGreater(hint[1], 0)
                self.assertEqual([k for k, shown in buttons if not shown], [])

    def test_start_up_leaves_the_focus_and_the_scroll_where_the_reader_put_them(self):
        driver = BROWSER.driver
        # The reader scrolled and reached a link while the program loaded.
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            document.addEventListener("DOMContentLoaded", function() {
              window.scrollTo(0, 300);
              document.querySelector("header a").focus({preventScroll: true});
            });"""})
        self.addCleanup(driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        for name in ("viewpoint_drive", "viewpoint_director"):
            with self.subTest(name):
                driver.get("about:blank")
                driver.get(SITE.url("site/%s.html" % name))
                wait_until(lambda: driver.execute_script(
                    "return document.getElementById('status').textContent").startswith("Running"), 30, "the start")
                wait_until(lambda: driver.execute_script("return document.getElementById('output').textContent"),
                           10, "the program's first lines")
                self.assertEqual(driver.execute_script("return [document.activeElement.getAttribute('href'),"
                                                       " window.scrollY]"), ["index.html", 300])

    def test_space_on_the_picture_leaves_the_page_where_it_is(self):
        page = open_director()
        page.js("window.scrollTo(0, 200); document.getElementById('canvas').focus({preventScroll: true})")
        page.key(Keys.SPACE)
        page.frames()
        self.assertEqual(page.js("return window.scrollY"), 200)
        self.assertTrue(page.focused_on_canvas())

    def test_the_directors_page_is_outlined_by_its_headings(self):
        page = open_director()
        page.key("c")
        page.next_lines(1)
        page.key("e")
        page.next_lines(1)
        page.frames()
        self.assertEqual(page.js("return Array.from(document.querySelectorAll('h1, h2'))"
                                 ".filter(h => h.getClientRects().length).map(h => h.tagName + ' ' + h.textContent)"),
                         self.OUTLINE)

    def test_every_key_button_says_what_it_does(self):
        for name, expected in (("viewpoint_drive", self.NAMES),
                               ("viewpoint_director", dict(self.NAMES, **self.DIRECTOR_NAMES))):
            with self.subTest(name):
                page = Page(BROWSER, SITE.url("site/%s.html" % name))
                buttons = page.driver.find_elements("css selector", "#keys button")
                names = {b.get_attribute("data-key"): b.accessible_name for b in buttons}
                for key, said in names.items():
                    self.assertTrue(said.endswith(" (%s)" % key) and len(said) > len(key) + 4, said)
                self.assertEqual({key: names[key] for key in expected}, expected)


    def focused(self, page):
        return page.js("return document.activeElement.id")

    def test_the_projection_chosen_with_the_keyboard_keeps_the_focus_and_the_fields_kept(self):
        page = open_director()
        page.key("c")
        page.next_lines(1)
        page.frames()
        page.js("document.getElementById('projection').focus()")
        page.key(Keys.ARROW_DOWN)
        wait_until(lambda: "glFrustum(" in page.text()[1], 10, "glFrustum")
        page.frames()
        self.assertEqual(self.focused(page), "projection")
        page.key(Keys.ARROW_DOWN)
        wait_until(lambda: "glOrtho(" in page.text()[1], 10, "glOrtho")
        self.assertEqual(page.field("projection"), "2")
        # A field typed in keeps the focus while a button changes the
        # projection, and is the same field.
        page.js("window.__near = document.getElementById('arg-near'); window.__near.focus()")
        page.button("t")
        wait_until(lambda: "gluPerspective(" in page.text()[1], 10, "gluPerspective")
        page.frames()
        self.assertTrue(page.js("return document.activeElement === window.__near"), self.focused(page))
        self.assertEqual(page.js("return document.querySelectorAll('#camera input[type=number]').length"), 12)
        # A field whose argument goes hands its focus to the projection.
        page.js("document.getElementById('arg-fovy').focus()")
        page.button("t")
        wait_until(lambda: "glFrustum(" in page.text()[1], 10, "glFrustum")
        page.frames()
        self.assertEqual(self.focused(page), "projection")
        self.assertEqual(page.errors(), [])

    # gluLookAt's arguments, then those of each projection the page offers
    # (gluPerspective's aspect is the window's), in the order of the calls.
    LOOK_AT = ["eye x", "eye y", "eye z", "centre x", "centre y", "centre z", "up x", "up y", "up z"]
    WINDOW = ["left", "right", "bottom", "top", "near", "far"]
    PROJECTIONS = [("0", LOOK_AT + ["fovy", "near", "far"]), ("1", LOOK_AT + WINDOW), ("2", LOOK_AT + WINDOW),
                   ("0", LOOK_AT + ["fovy", "near", "far"])]

    def test_the_cameras_fields_are_named_by_their_arguments_in_the_order_of_the_calls(self):
        page = open_director()
        page.key("c")
        page.next_lines(1)
        page.frames()
        for projection, names in self.PROJECTIONS:
            with self.subTest(projection=projection):
                page.js("var s = document.getElementById('projection'); s.value = arguments[0];"
                        "s.dispatchEvent(new Event('change'))", projection)
                page.frames()
                fields = page.driver.find_elements("css selector", "#camera input[type=number]")
                self.assertEqual([f.get_attribute("id") for f in fields],
                                 ["arg-" + name.replace(" ", "-") for name in names])
                self.assertEqual([f.accessible_name for f in fields], names)
                sliders = page.driver.find_elements("css selector", "#camera input[type=range]")
                self.assertEqual([(s.accessible_name, s.aria_role) for s in sliders],
                                 [("fovy", "slider")] if "fovy" in names else [])
        select = page.driver.find_element("id", "projection")
        self.assertEqual((select.accessible_name, select.aria_role), ("Projection", "combobox"))
        # A camera that cannot be made is said to a screen reader as it comes.
        self.assertEqual(page.js("return document.getElementById('camera-problem').getAttribute('aria-live')"),
                         "polite")
        self.assertEqual(page.errors(), [])

    def test_the_argument_the_keys_change_is_marked(self):
        page = open_director()
        page.key("c")
        page.next_lines(1)
        page.frames()
        marked = "return Array.from(document.querySelectorAll('#camera [aria-current=true]')).map(e => e.id)"
        self.assertEqual(page.js(marked), ["arg-eye-x"])
        page.key("]", "]")
        page.frames()
        self.assertEqual(page.js(marked), ["arg-eye-z"])
        # Marked by its border and ground, not by a ring like the focus's.
        look = ("var s = getComputedStyle(document.getElementById(arguments[0]));"
                "return [s.outlineStyle, s.borderTopStyle, s.borderTopWidth, s.backgroundColor]")
        self.assertEqual(page.js(look, "arg-eye-z"), ["none", "solid", "2px", "rgb(221, 231, 255)"])
        self.assertNotEqual(page.js(look, "arg-eye-y")[3], "rgb(221, 231, 255)")

    def test_the_selected_field_is_marked_apart_from_the_focus_ring(self):
        page = open_director()
        page.key("c")
        page.next_lines(1)
        page.frames()
        look = ("var s = getComputedStyle(document.getElementById(arguments[0]));"
                "return [s.outlineStyle, s.outlineColor, s.borderTopColor, s.backgroundColor]")
        plain = page.js(look, "arg-eye-z")
        # The focus on another field than the selected one: each is told
        # from a plain field in its own way.
        page.js("document.getElementById('arg-eye-y').focus({focusVisible: true})")
        ActionChains(page.driver).send_keys(Keys.SHIFT).perform()  # a key: the focus is the keyboard's
        selected, focused = page.js(look, "arg-eye-x"), page.js(look, "arg-eye-y")
        self.assertEqual(selected[0], "none")
        self.assertNotEqual(selected[2:], plain[2:])
        self.assertNotEqual(focused[0], "none")
        self.assertEqual(focused[2:], plain[2:])
        self.assertNotIn(focused[1], (selected[2], selected[3]))


    def test_a_character_typed_with_altgr_reaches_the_program_and_one_with_ctrl_alone_does_not(self):
        # AltGr comes to the page as Ctrl and Alt held together (as on a
        # German keyboard, where ] is AltGr+9); Ctrl alone is the browser's.
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html"))
        page.frames()
        page.read_from = len(page.lines())

        def press(modifiers):
            for kind in ("keyDown", "keyUp"):
                event = {"type": kind, "modifiers": modifiers, "key": "]", "code": "Digit9",
                         "windowsVirtualKeyCode": 57}
                if kind == "keyDown":
                    event["text"] = "]"
                page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)
        press(1 | 2)
        self.assertEqual(page.next_lines(1), ["eye y = 0"])
        press(2)
        page.frames()
        self.assertEqual(page.unread(), [])

    def test_keys_the_program_does_not_use_are_left_to_the_browser(self):
        for name in ("viewpoint_drive", "viewpoint_director"):
            with self.subTest(name):
                page = Page(BROWSER, SITE.url("site/%s.html" % name))
                page.frames()
                page.read_from = len(page.lines())
                # What the browser is left to do with each key, seen after
                # every other handler: all of it but for Space, which would
                # scroll the page away from the picture.
                page.js("window.__prevented = []; window.addEventListener('keydown', function(e) {"
                        "  window.__prevented.push([e.key, e.altKey, e.defaultPrevented]); });")
                for key in (Keys.F12, Keys.SPACE, Keys.HOME, Keys.PAGE_DOWN, Keys.ENTER, "y"):
                    page.key(key)
                ActionChains(page.driver).key_down(Keys.ALT).send_keys(Keys.LEFT).key_up(Keys.ALT).perform()
                ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("b").key_up(Keys.CONTROL).perform()
                page.key("b", Keys.F1)
                self.assertEqual(page.next_lines(2), ["Bumpy road!  Use ',' and '>' to change bumpiness.",
                                                      "Distant, fixed viewpoint."])
                seen = [entry for entry in page.js("return window.__prevented") if entry[0] not in ("Alt", "Control")]
                self.assertEqual(seen, [["F12", False, False], [" ", False, True], ["Home", False, False],
                                        ["PageDown", False, False], ["Enter", False, False], ["y", False, False],
                                        ["ArrowLeft", True, False], ["b", False, False], ["b", False, True],
                                        ["F1", False, True]])
                self.assertEqual(page.unread(), [])


class Console(unittest.TestCase):
    def test_a_long_line_is_shown_whole_in_the_panel_and_in_the_browser_console(self):
        digits = "0.12345678901234567"
        page = open_director("#camera=250.12345678901234,%s,100.12345678901234,%s,%s,%s,0,0,1&frustum=-1.5,1.5,-1,1,"
                             "%s,500.12345678901234&overview=30.123456789012345,20.123456789012345,1.1234567890123457"
                             "&pointer=0.123456789,-0.123456789&angle=1.1234567890123457&paused&fog=0.0123456789&bumps=0.123456789"
                             "&height=5.123456789&zoom=50.123456789"
                             % ((digits,) * 5))
        page.key("l")
        shown = page.next_lines(1)[0]
        whole = page.logged()[-1]
        self.assertTrue(whole.startswith("State: camera=250.1234567890123"), whole)
        self.assertGreater(len(whole), 320)
        self.assertEqual(shown, whole)
        # Lines of every length, past 300 characters too, are shown whole.
        for length in (299, 300, 301, 1000):
            with self.subTest(length=length):
                line = "".join(chr(ord("a") + k % 26) for k in range(length))
                page.js("Module.print(arguments[0])", line)
                self.assertEqual(page.next_lines(1), [line])
                self.assertEqual(page.logged()[-1], line)


class Motion(unittest.TestCase):
    def test_a_browser_asked_for_less_motion_has_the_car_start_still(self):
        driver = BROWSER.driver
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
        self.addCleanup(driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"features": []})
        for state in ("", "#view=2&fog=0.02"):
            with self.subTest(state):
                page = open_director(state)
                self.assertEqual(page.lines()[-1], "The car stands still, as the browser asks for less motion: "
                                                   "press 'p' to drive on.")
                self.assertIn("car paused", page.text()[0])
                self.assertIn("paused", page.js("return Module.UTF8ToString(Module._director_state_text())").split("&"))
        page.key("p")
        self.assertEqual(page.next_lines(1), ["The car drives on."])
        # A link that stands the car still needs no word of it.
        page = open_director("#paused")
        self.assertNotIn("less motion", page.lines()[-1])


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
