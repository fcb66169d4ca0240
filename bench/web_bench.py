"""Figures of the web page in headless Chromium (SwiftShader WebGL): frames
and ticks per second, the time one frame's drawing takes, and the time from
the start of the page's load to its first frame. Figures to read, not a test.

usage: web_bench.py WEB_BUILD_DIR [SECONDS] [LOADS]"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Page, Site  # noqa: E402

# Counts the page's frames (animation-frame callbacks, each one display) with
# the time each takes, and its ticks (the idle timer's 4 ms timeouts).
COUNTERS = """
window.__frames = [];
window.__ticks = 0;
var raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = function(callback) {
  return raf(function(t) {
    var start = performance.now();
    callback(t);
    window.__frames.push([start, performance.now() - start]);
  });
};
var timeout = window.setTimeout.bind(window);
window.setTimeout = function(callback, delay) {
  if (delay === 4) window.__ticks++;
  return timeout.apply(window, arguments);
};
"""


def main():
    folder = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    site, browser = Site(folder), Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTERS})
        first_frames = []
        for _ in range(loads):
            page = Page(browser, site.url("site/viewpoint_drive.html"))
            time.sleep(0.5)
            first_frames.append(page.js("return window.__frames[0][0]"))
        frames0, ticks0 = page.js("return [window.__frames.length, window.__ticks]")
        time.sleep(seconds)
        frames, ticks, cost = page.js(
            "var f = window.__frames.slice(%d);"
            "return [window.__frames.length, window.__ticks, f.map(function(x) { return x[1]; })];" % frames0)
        fps, tps = (frames - frames0) / seconds, (ticks - ticks0) / seconds
        print("| figure | value |")
        print("|---|---:|")
        print("| frames per second (view 0, 400x300) | %.0f |" % fps)
        print("| ticks per second | %.0f |" % tps)
        print("| drawing one frame, median | %.2f ms |" % statistics.median(cost))
        print("| page load to first frame, median of %d | %.0f ms |" % (loads, statistics.median(first_frames)))
        print("| one lap (12 566 ticks) | %.0f s |" % (12566 / tps))
    finally:
        browser.quit()
        site.stop()


if __name__ == "__main__":
    main()
