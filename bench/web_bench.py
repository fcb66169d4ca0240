"""Figures of the web pages: what each weighs, raw and gzipped, file by file;
and in headless Chromium (SwiftShader WebGL) frames and ticks per second, the
time one frame's drawing takes, the WebGL draws a frame makes (the drive
page's and the director's), and the time from the start of the page's
load to its first frame, with the browser's cache off (cold) and on (warm).
Figures to read, not a test.

usage: web_bench.py WEB_BUILD_DIR [SECONDS] [LOADS]"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Page, Site  # noqa: E402

# Counts the page's frames (animation-frame callbacks, each one display) with
# the time each takes, its WebGL draws, and its ticks (the idle timer's 4 ms
# timeouts).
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
window.__draws = 0;
var draw_arrays = WebGLRenderingContext.prototype.drawArrays;
WebGLRenderingContext.prototype.drawArrays = function() {
  window.__draws++;
  return draw_arrays.apply(this, arguments);
};
var timeout = window.setTimeout.bind(window);
window.setTimeout = function(callback, delay) {
  if (delay === 4) window.__ticks++;
  return timeout.apply(window, arguments);
};
"""


# What the pages weighed and took before they were built for size, on the
# same machine: bytes in all, raw and gzipped, and load to first frame in ms.
BEFORE_WEIGHT = {"viewpoint_drive": (366 * 1024, 112 * 1024), "viewpoint_drive_basic": (366 * 1024, 112 * 1024),
                 "viewpoint_director": (501396, 159790)}
BEFORE_LOAD = {"cold": 141, "warm": 121}
# WebGL draws in a frame when each glEnd was one.
BEFORE_DRAWS = {"viewpoint_drive": 69, "viewpoint_director": 244}


def weights(folder):
    """Each page's files, raw and gzipped at the best compression, and the
    pages' totals beside what they were."""
    print("| page | file | bytes | gzipped | before: bytes | gzipped |")
    print("|---|---|---:|---:|---:|---:|")
    for name in ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director"):
        total_raw = total_packed = 0
        for file in (name + ".html", name + ".js", name + ".wasm", "page.js", "page.css"):
            with open(os.path.join(folder, "site", file), "rb") as f:
                data = f.read()
            packed = len(gzip.compress(data, 9))
            total_raw += len(data)
            total_packed += packed
            print("| %s | %s | %d | %d | | |" % (name, file, len(data), packed))
        print("| %s | all | %d | %d | %d | %d |" % ((name, total_raw, total_packed) + BEFORE_WEIGHT[name]))
    print()


def load_to_first_frame(browser, site, loads, cold):
    browser.driver.execute_cdp_cmd("Network.enable", {})
    browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": cold})
    times = []
    for _ in range(loads):
        page = Page(browser, site.url("site/viewpoint_drive.html"))
        time.sleep(0.5)
        times.append(page.js("return window.__frames[0][0]"))
    browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    return statistics.median(times), page


def main():
    folder = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    weights(folder)
    site, browser = Site(folder), Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTERS})
        cold, _ = load_to_first_frame(browser, site, loads, True)
        warm, page = load_to_first_frame(browser, site, loads, False)
        frames0, ticks0, draws0 = page.js("return [window.__frames.length, window.__ticks, window.__draws]")
        time.sleep(seconds)
        frames, ticks, draws, cost = page.js(
            "var f = window.__frames.slice(%d);"
            "return [window.__frames.length, window.__ticks, window.__draws, f.map(function(x) { return x[1]; })];"
            % frames0)
        fps, tps = (frames - frames0) / seconds, (ticks - ticks0) / seconds
        director = Page(browser, site.url("site/viewpoint_director.html"))
        time.sleep(1)
        director_frames0, director_draws0 = director.js("return [window.__frames.length, window.__draws]")
        time.sleep(seconds)
        director_frames, director_draws = director.js("return [window.__frames.length, window.__draws]")
        print("| figure | value | before |")
        print("|---|---:|---:|")
        print("| frames per second (view 0, 400x300) | %.0f | |" % fps)
        print("| ticks per second | %.0f | |" % tps)
        print("| drawing one frame, median | %.2f ms | |" % statistics.median(cost))
        print("| WebGL draws per frame | %.0f | %d |" % ((draws - draws0) / (frames - frames0),
                                                       BEFORE_DRAWS["viewpoint_drive"]))
        print("| viewpoint_director: frames per second (800x300) | %.0f | |"
              % ((director_frames - director_frames0) / seconds))
        print("| viewpoint_director: WebGL draws per frame | %.0f | %d |"
              % ((director_draws - director_draws0) / (director_frames - director_frames0),
                 BEFORE_DRAWS["viewpoint_director"]))
        print("| page load to first frame, cache off, median of %d | %.0f ms | %d ms |" % (loads, cold, BEFORE_LOAD["cold"]))
        print("| page load to first frame, cache on, median of %d | %.0f ms | %d ms |" % (loads, warm, BEFORE_LOAD["warm"]))
        print("| one lap (12 566 ticks) | %.0f s | |" % (12566 / tps))
    finally:
        browser.quit()
        site.stop()


if __name__ == "__main__":
    main()
