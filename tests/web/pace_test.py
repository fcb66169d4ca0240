"""How often the director's page writes its panel, and how fast its car
drives when the browser is slow, in a real browser: a few writes a second
while the car drives, of the lines that changed; at once after a key; never
over the field being typed in; the car's lap time kept under a processor
four times slower; and a paused page doing nothing until it is used.

usage: pace_test.py WEB_BUILD_DIR [unittest arguments]"""

import math
import os
import re
import sys
import time
import unittest

from browser import Page, module_session, wait_until

WEB_BUILD = None
SITE = BROWSER = None

# The car turns by 0.0005 rad a tick (src/sim/drive.cpp), and the page asks
# for a tick every 4 ms, as the toolchain's GLUT does for its idle function:
# 0.125 rad a second, a lap in 50.3 s.
ANGLE_PER_TICK = 0.0005
TICK_SECONDS = 0.004
RATE = ANGLE_PER_TICK / TICK_SECONDS
SLOW_LINE = "The page cannot keep up: this browser runs fewer ticks than one every 4 ms, so the car takes longer " \
            "for a lap than it should."

# Counts the frames, and the writes of the panel: each task's writes reach a
# MutationObserver together, as one call.
WATCH = """
window.__frame = 0;
(function count() { window.__frame++; requestAnimationFrame(count); })();
window.__writes = [];
new MutationObserver(function(records) {
  window.__writes.push({frame: window.__frame, time: performance.now(), records: records.map(function(r) {
    return {type: r.type, text: r.target === document.getElementById('text') ||
                                r.target.parentNode === document.getElementById('text')};
  }), first: document.getElementById('text').textContent.split('\\n')[0]});
}).observe(document.querySelector('.panel'), {subtree: true, childList: true, characterData: true, attributes: true});
"""


setUpModule, tearDownModule = module_session(globals())


def open_director(state=""):
    page = Page(BROWSER, SITE.url("site/viewpoint_director.html") + state)
    page.frames(5)
    page.js(WATCH)
    return page


def angle(page):
    """The car's angle and the page's clock in seconds, read together."""
    state, now = page.js("return [Module.UTF8ToString(Module._director_state_text()), performance.now()]")
    found = re.search(r"(?:^|&)angle=([-0-9.e]+)", state)
    if not found:
        raise AssertionError("no angle in the state %r" % state)
    return float(found.group(1)), now / 1000.0


def throttle(rate):
    BROWSER.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})


class Panel(unittest.TestCase):
    def test_while_the_car_drives_the_panel_is_written_a_few_times_a_second_and_only_where_it_changed(self):
        page = open_director()
        time.sleep(3)
        writes = page.js("var w = window.__writes; window.__writes = []; return w")
        seconds = (writes[-1]["time"] - writes[0]["time"]) / 1000.0
        self.assertGreater(seconds, 2)
        # The car's angle is in the text, so there is something to write.
        self.assertTrue(2 * seconds <= len(writes) - 1 <= 4.5 * seconds, (len(writes), seconds))
        lines = len(page.text())
        self.assertEqual(page.js("return document.getElementById('text').childNodes.length"), lines)
        for write in writes:
            self.assertTrue(all(r["text"] and r["type"] == "characterData" for r in write["records"]), write)
            self.assertLess(len(write["records"]), lines / 2, write)

    def test_a_key_shows_on_the_next_frame_or_two_and_a_pause_at_once_in_full(self):
        page = open_director()
        page.js("window.__keys = []; document.addEventListener('keydown', function() {"
                "  window.__keys.push(window.__frame); }, true);")
        # At every point of the writes' period: a key comes 0.1 s after the last.
        routines = ["reduced routine", "full routine"] * 3
        for k, routine in enumerate(routines):
            time.sleep(0.1)
            page.key("r")
            wait_until(lambda: routine in page.text()[0], 5, routine)
        page.key("p")
        wait_until(lambda: "car paused" in page.text()[0], 5, "the pause")
        page.frames(3)
        keys = page.js("return window.__keys")
        writes = page.js("return window.__writes")
        for key, routine in zip(keys, routines + ["car paused"]):
            shown = next(w["frame"] for w in writes if w["frame"] >= key and routine in w["first"])
            self.assertLessEqual(shown - key, 2, (routine, key, shown))
        # What the page shows of the paused car is the program's last text.
        self.assertEqual(page.text(), page.js("return Module.UTF8ToString(Module._director_text())").split("\n")[:-1])

    def test_the_field_typed_in_is_never_written_over_by_a_frame(self):
        page = open_director()
        page.key("c")
        wait_until(lambda: page.field("arg-eye-z") == "100", 5, "your camera's fields")
        field = page.driver.find_element("id", "arg-eye-z")
        field.clear()
        # "1.0" is 1 to the program, which would give the field back as "1",
        # and the next digit typed would make it 15.
        field.send_keys("1.0")
        page.frames(10)
        time.sleep(0.6)
        self.assertEqual(page.field("arg-eye-z"), "1.0")
        field.send_keys("5")
        page.frames(10)
        self.assertEqual(page.field("arg-eye-z"), "1.05")
        self.assertEqual(page.js("return Module._director_argument(2)"), 1.05)
        self.assertIn("gluLookAt(250, 0, 1.05,", page.text()[2])
        # Left, the field follows the program again.
        page.js("document.getElementById('canvas').focus()")
        page.key("'")
        wait_until(lambda: page.field("arg-eye-z") == "2", 5, "the field to follow the key")


# From the document's start, the page's own callbacks counted as they run:
# those it asks for through requestAnimationFrame, setTimeout and
# setInterval, every frame and every idle tick among them. The test waits on frames of its own.
CALLBACKS = """
window.__callbacks = 0;
var frame = window.requestAnimationFrame.bind(window), timer = window.setTimeout.bind(window);
window.__own_frame = frame;
window.requestAnimationFrame = function(call) {
  return frame(function(time) { window.__callbacks++; call(time); });
};
window.setTimeout = function(call, ms) {
  var rest = Array.prototype.slice.call(arguments, 2);
  return timer(function() { window.__callbacks++; call.apply(window, rest); }, ms);
};
var every = window.setInterval.bind(window);
window.setInterval = function(call, ms) {
  return every(function() { window.__callbacks++; call(); }, ms);
};
"""


def callbacks_over(page, frames):
    """The page's callbacks that ran during the browser's next frames."""
    return page.driver.execute_async_script(
        "var done = arguments[arguments.length - 1], left = arguments[0], start = window.__callbacks;"
        "function next() { if (--left <= 0) done(window.__callbacks - start); else window.__own_frame(next); }"
        "window.__own_frame(next);", frames)


class Quiet(unittest.TestCase):
    def setUp(self):
        script = BROWSER.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CALLBACKS})
        self.addCleanup(BROWSER.driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})

    def fall_quiet(self, page):
        wait_until(lambda: callbacks_over(page, 20) == 0, 15, "the page to fall quiet")

    def test_a_paused_page_does_nothing_until_a_key_and_then_one_frame_of_work(self):
        page = Page(BROWSER, SITE.url("site/viewpoint_director.html#view=0"))
        wait_until(lambda: page.js("return Module._page_ticks()") > 50, 5, "the car to drive")
        page.key("p")
        self.fall_quiet(page)
        ticks = page.js("return Module._page_ticks()")
        self.assertEqual(callbacks_over(page, 60), 0)
        self.assertEqual(page.js("return Module._page_ticks()"), ticks)
        page.key("m")
        wait_until(lambda: "Modelview" in "\n".join(page.text()), 5, "the matrices")
        self.fall_quiet(page)
        # A field of your camera: the program hears of it from the page.
        page.key("c")
        wait_until(lambda: page.field("arg-eye-x") != "", 5, "your camera's fields")
        self.fall_quiet(page)
        page.set_field("arg-eye-x", 120)
        wait_until(lambda: "gluLookAt(120," in "\n".join(page.text()), 5, "the field's camera drawn")
        self.fall_quiet(page)
        self.assertEqual(page.js("return Module._page_ticks()"), ticks)
        # Driving on, the ticks and frames run again, from where the car
        # stood: the time it stood is not made up by a burst of ticks. The
        # ticks are read on the first frame that has any, against the time
        # since the key.
        page.js("document.getElementById('canvas').focus(); window.__first_ticks = null;"
                "document.addEventListener('keydown', function() {"
                "  var key_time = performance.now(), before = Module._page_ticks();"
                "  (function next() { var n = Module._page_ticks() - before;"
                "    if (n > 0) window.__first_ticks = [n, performance.now() - key_time];"
                "    else window.__own_frame(next); })();"
                "}, {once: true, capture: true});")
        page.key("p")
        wait_until(lambda: page.js("return window.__first_ticks"), 5, "the first ticks")
        ran, ms = page.js("return window.__first_ticks")
        self.assertLessEqual(ran, ms / TICK_SECONDS / 1000 + 2, "ticks at once after the key")
        wait_until(lambda: page.js("return Module._page_ticks()") > ticks + 50, 5, "ticks")
        self.assertGreater(callbacks_over(page, 20), 20)


class Ticks(unittest.TestCase):
    def tearDown(self):
        throttle(1)

    def test_the_car_keeps_its_lap_time_on_a_processor_four_times_slower(self):
        for rate in (1, 4):
            with self.subTest(rate=rate):
                page = open_director()
                throttle(rate)
                time.sleep(1)
                start, began = angle(page)
                time.sleep(8)
                end, ended = angle(page)
                turned = (end - start) % (2 * math.pi)
                self.assertAlmostEqual(turned / (ended - began) / RATE, 1.0, delta=0.06)
                self.assertNotIn(SLOW_LINE, page.lines())
                throttle(1)

    def test_a_page_too_slow_to_keep_up_says_so_once(self):
        page = open_director()
        throttle(40)
        wait_until(lambda: SLOW_LINE in page.lines(), 30, "the page to say it cannot keep up")
        time.sleep(4)
        self.assertEqual(page.lines().count(SLOW_LINE), 1)


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
