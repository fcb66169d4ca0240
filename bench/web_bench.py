"""Figures of the web pages: what each weighs, raw and gzipped, file by file;
and in headless Chromium (SwiftShader WebGL) frames and ticks per second, the
time one frame's drawing takes, the WebGL draws a frame makes (the drive
page's and the director's), the time from the start of the page's load
to the program's first WebGL draw, with the browser's cache off (cold) and
on (warm), and with the processor slowed four times each page's longest
task, start-up included; then for every page the time a frame takes when
frames are drawn back to back, not held to the browser's 60 a second, and
its share of the 16.7 ms that a frame at 60 a second may take. Figures to read, not a test.

usage: web_bench.py WEB_BUILD_DIR [SECONDS] [LOADS]"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Page  # noqa: E402
from served_site import Site  # noqa: E402
from harness import wait_until  # noqa: E402  (on the path browser.py gives)

# Counts the page's frames (animation-frame callbacks, each one display) with
# the time each takes, and its WebGL draws; the page counts its ticks.
COUNTERS = """
window.__frames = [];
var raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = function(callback) {
  return raf(function(t) {
    var start = performance.now();
    callback(t);
    window.__frames.push([start, performance.now() - start]);
  });
};
window.__draws = 0;
window.__first_draw = null;
var draw_arrays = WebGLRenderingContext.prototype.drawArrays;
WebGLRenderingContext.prototype.drawArrays = function() {
  window.__draws++;
  if (window.__first_draw === null) window.__first_draw = performance.now();
  return draw_arrays.apply(this, arguments);
};
window.__long_tasks = [];
new PerformanceObserver(function(list) {
  list.getEntries().forEach(function(task) { window.__long_tasks.push(task.duration); });
}).observe({type: "longtask", buffered: true});
"""


# Frames drawn back to back in one task of the page, each one tick and one
# display, then the GL work finished by reading one pixel back (WebGL queues
# it for the GPU process, so the display callback alone returns before the
# picture is drawn). The page's script names the display callback
# Module.display; asked again, the canvas hands back the program's context.
# Returns the median frame, the mean (from the whole run: the page's clock
# counts in steps of 0.1 ms) and the median of the program's own part, before
# the finish, in ms.
BACK_TO_BACK = """
var frames = arguments[0], display = Module.display;
var idle = Module._page_tick;
var gl = Module.canvas.getContext("webgl"), pixel = new Uint8Array(4), whole = [], own = [];
function frame() {
  var start = performance.now();
  idle();
  display();
  var drawn = performance.now();
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  whole.push(performance.now() - start);
  own.push(drawn - start);
}
for (var i = 0; i < 20; ++i) frame(); // compiled and warmed up first
whole = [];
own = [];
var start = performance.now();
for (var i = 0; i < frames; ++i) frame();
var mean = (performance.now() - start) / frames;
function median(v) { v.sort(function(a, b) { return a - b; }); return v[v.length >> 1]; }
return [median(whole), mean, median(own)];
"""
PAGES = ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director")
BUDGET_MS = 1000 / 60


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
    for name in PAGES:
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


def load_to_first_picture(browser, site, loads, cold):
    """The median time from the start of the page's load to the program's
    first WebGL draw."""
    browser.driver.execute_cdp_cmd("Network.enable", {})
    browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": cold})
    times = []
    for _ in range(loads):
        page = Page(browser, site.url("site/viewpoint_drive.html"))
        wait_until(lambda: page.js("return window.__first_draw !== null"), 10, "the first draw")
        times.append(page.js("return window.__first_draw"))
    browser.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    return statistics.median(times), page


def long_tasks_slowed(browser, site, seconds):
    """Each page loaded and run for SECONDS with the processor slowed four
    times (Chromium's own throttling): its longest task, start-up included,
    and how many passed 50 ms."""
    print("With the processor slowed four times, from the start of the load through %g s of running:" % seconds)
    print()
    print("| page | longest task | tasks over 50 ms | first picture |")
    print("|---|---:|---:|---:|")
    browser.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        for name in PAGES:
            page = Page(browser, site.url("site/%s.html" % name))
            time.sleep(seconds)
            tasks, first = page.js("return [window.__long_tasks, window.__first_draw]")
            print("| %s | %s | %d | %.0f ms |" % (name, "%.0f ms" % max(tasks) if tasks else "none",
                                                  sum(1 for t in tasks if t > 50), first))
    finally:
        browser.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    print()


def back_to_back(browser, site, frames):
    """Every page's frame drawn back to back: its time and its share of the
    frame budget at 60 frames a second, and the director's against
    viewpoint_drive's."""
    print("Frames drawn back to back, %d a page, each a tick and a display, its GL work finished:" % frames)
    print()
    print("| page | frame, median | mean | share of 16.7 ms | frames a second | program's part, median "
          "| mean against viewpoint_drive's |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    first = None
    for name in PAGES:
        page = Page(browser, site.url("site/%s.html" % name))
        time.sleep(1)
        whole, mean, own = page.js(BACK_TO_BACK, frames)
        first = first or mean
        print("| %s | %.1f ms | %.2f ms | %.2f | %.0f | %.1f ms | %.2f |"
              % (name, whole, mean, mean / BUDGET_MS, 1000 / mean, own, mean / first))
    print()


def machine_load():
    with open("/proc/loadavg") as f:
        average = " ".join(f.read().split()[:3])
    return "%d processors, load average %s" % (len(os.sched_getaffinity(0)), average)


def main():
    folder = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    weights(folder)
    site, browser = Site(folder), Browser()
    try:
        print("In headless Chromium (load at the start: %s)" % machine_load())
        print()
        back_to_back(browser, site, 300)
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTERS})
        long_tasks_slowed(browser, site, seconds)
        cold, _ = load_to_first_picture(browser, site, loads, True)
        warm, page = load_to_first_picture(browser, site, loads, False)
        frames0, ticks0, draws0 = page.js("return [window.__frames.length, Module._page_ticks(), window.__draws]")
        time.sleep(seconds)
        frames, ticks, draws, cost = page.js(
            "var f = window.__frames.slice(%d);"
            "return [window.__frames.length, Module._page_ticks(), window.__draws, f.map(function(x) { return x[1]; })];"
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
        print("| page load to the first WebGL draw, cache off, median of %d | %.0f ms | %d ms |"
              % (loads, cold, BEFORE_LOAD["cold"]))
        print("| page load to the first WebGL draw, cache on, median of %d | %.0f ms | %d ms |"
              % (loads, warm, BEFORE_LOAD["warm"]))
        print("| one lap (12 566 ticks) | %.0f s | |" % (12566 / tps))
        print()
        print("(load at the end: %s)" % machine_load())
    finally:
        browser.quit()
        site.stop()


if __name__ == "__main__":
    main()
