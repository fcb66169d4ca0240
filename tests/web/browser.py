"""Drives the web pages in a real browser: Debian's headless Chromium, with
SwiftShader for WebGL, through Selenium. The site is served on 127.0.0.1 on
a free port by the project's own server."""

import os
import shutil
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import XServer, read_ppm, wait_until  # noqa: E402
from served_site import RECORDER, Site, find_program  # noqa: E402


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="viewpoint_web_")
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("CHROMIUM", ["chromium", "chromium-browser"])
        for flag in ["--headless=new", "--window-size=1280,1024", "--no-first-run", "--disable-sync",
                     "--disable-background-networking", "--disable-component-update", "--disable-quic",
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--force-device-scale-factor=1",
                     "--user-data-dir=" + self.profile]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium will not start as root otherwise
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(find_program("CHROMEDRIVER", ["chromedriver"]))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def module_session(module, display=False):
    """setUpModule and tearDownModule for a module of browser tests, given its
    globals(): the site of its WEB_BUILD served (SITE) and a browser (BROWSER), and, for a
    module that draws the desktop's pictures to compare with, a private X
    server (SERVER)."""

    def set_up():
        module["SERVER"] = XServer() if display else None
        module["SITE"] = Site(module["WEB_BUILD"])
        module["BROWSER"] = Browser()

    def tear_down():
        module["BROWSER"].quit()
        module["SITE"].stop()
        if module["SERVER"]:
            module["SERVER"].stop()

    return set_up, tear_down


def wait_for_address(page):
    """The state text, once the page's address carries it (it follows the
    program twice a second)."""
    read = "return [location.hash, Module.UTF8ToString(Module._director_state_text())]"
    wait_until(lambda: (lambda h: h[0] == "#" + h[1])(page.js(read)), 10, "the address to follow the state")
    return page.js(read)[1]


class Page:
    """One program page, loaded and running."""

    def __init__(self, browser, url):
        self.driver = browser.driver
        # A fresh document even where only the address's fragment differs.
        self.driver.get("about:blank")
        self.driver.get(url)
        self.canvas = self.driver.find_element("id", "canvas")
        self.read_from = 0
        wait_until(lambda: self.status().startswith("Running"), 60, "the program to start")
        # The page leaves the focus where it is; the keys go to the picture
        # once the visitor gives it the focus, as this does.
        self.js("document.getElementById('canvas').focus()")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def wait_for_end(self, timeout=10):
        """Until the page says that the program has ended."""
        wait_until(lambda: "ended" in self.status(), timeout, "the program to end")

    def lines(self):
        text = self.js("return document.getElementById('output').textContent")
        return text.split("\n")[:-1]

    def logged(self):
        return self.js("return window.__logged")

    def errors(self):
        return self.js("return window.__errors")

    def next_lines(self, n, timeout=15):
        """The next n lines the program prints after those already read."""
        wait_until(lambda: len(self.lines()) >= self.read_from + n, timeout,
                   "%d more lines after %r" % (n, self.lines()[self.read_from:]))
        got = self.lines()[self.read_from:self.read_from + n]
        self.read_from += n
        return got

    def unread(self):
        return self.lines()[self.read_from:]

    def focused_on_canvas(self):
        return self.js("return document.activeElement === document.getElementById('canvas')")

    def key(self, *keys):
        """Real key events, sent to the focused canvas."""
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()

    def button(self, name):
        self.driver.find_element("css selector", "#keys button[data-key='%s']" % name).click()

    def _at_pixel(self, x, y):
        """Page position of the middle of canvas pixel (x, y), the canvas
        scrolled into sight first: it need not start on a whole CSS pixel,
        and the page may show it larger or smaller than its drawing buffer."""
        left, top, sx, sy = self.js(
            "var c = document.getElementById('canvas'); c.scrollIntoView({block: 'nearest'});"
            "var r = c.getBoundingClientRect(); return [r.left, r.top, r.width / c.width, r.height / c.height];")
        return left + (x + 0.5) * sx, top + (y + 0.5) * sy

    def pointer(self, x, y):
        """The mouse moved, no button held, to canvas pixel (x, y) from the top left."""
        px, py = self._at_pixel(x, y)
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": px, "y": py})

    def drag(self, start, end, steps=10):
        """The left button held from one canvas pixel to another."""
        def mouse(kind, x, y, buttons):
            px, py = self._at_pixel(x, y)
            event = {"type": kind, "x": px, "y": py, "button": "left", "buttons": buttons, "clickCount": 1}
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", event)
        mouse("mousePressed", start[0], start[1], 1)
        for k in range(1, steps + 1):
            mouse("mouseMoved", start[0] + (end[0] - start[0]) * k // steps,
                  start[1] + (end[1] - start[1]) * k // steps, 1)
        mouse("mouseReleased", end[0], end[1], 0)

    def field(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def set_field(self, name, value):
        """A number typed into one of the page's fields."""
        element = self.driver.find_element("id", name)
        element.clear()
        element.send_keys(str(value))

    def text(self):
        """The lines a program that describes its frame shows beside it."""
        return self.js("return document.getElementById('text').textContent").split("\n")[:-1]

    def touch(self, x, y):
        """A finger put down near canvas pixel (x, y), moved onto it and lifted."""
        px, py = self._at_pixel(x, y)
        point = lambda dx: [{"x": px + dx, "y": py}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point(-5)})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": point(0)})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def image(self):
        """The canvas as the page shows it, scrolled into sight: a shot of an
        element the page has scrolled away from shows what is there instead."""
        self.js("document.getElementById('canvas').scrollIntoView({block: 'nearest'})")
        png = self.canvas.screenshot_as_png
        return read_ppm(subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                                       check=True, capture_output=True).stdout)

    def frames(self, n=3):
        """Waits until n more frames have been drawn."""
        self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1], left = arguments[0];"
            "function next() { if (--left <= 0) done(); else requestAnimationFrame(next); }"
            "requestAnimationFrame(next);", n)
