"""Lighthouse's four scores of every web page on its mobile profile, each
page run several times: a row for each run and one for the medians, with
the load figures behind the performance score. Figures to read, not a test.

usage: scores.py LIGHTHOUSE SITE_FOLDER [RUNS]"""

import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from served_site import Site, find_program  # noqa: E402

PAGES = ["index", "viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director"]
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
# The figures the performance score is made of, and how each is shown.
FIGURES = [("first-contentful-paint", "FCP", "%.0f ms"), ("largest-contentful-paint", "LCP", "%.0f ms"),
           ("total-blocking-time", "TBT", "%.0f ms"), ("cumulative-layout-shift", "CLS", "%.3f"),
           ("speed-index", "SI", "%.0f ms")]


def run(lighthouse, chromium, flags, url):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run([lighthouse, url, "--quiet", "--form-factor=mobile", "--output=json",
                        "--output-path=" + report.name, "--chrome-flags=" + " ".join(flags)],
                       env=dict(os.environ, CHROME_PATH=chromium), check=True, timeout=300)
        return json.load(open(report.name))


def longest_task(result):
    """The longest main-thread task of the load, in ms, and what ran in it."""
    items = result["audits"].get("long-tasks", {}).get("details", {}).get("items", [])
    if not items:
        return "none"
    task = max(items, key=lambda item: item["duration"])
    return "%.0f ms (%s)" % (task["duration"], task["url"].split("/")[-1] or task["url"])


def main():
    lighthouse, folder = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    chromium = find_program("CHROMIUM", ["chromium", "chromium-browser"])
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium will not start as root without it
    site = Site(os.path.dirname(folder))
    try:
        print("| page | run | " + " | ".join(CATEGORIES) + " | " + " | ".join(f[1] for f in FIGURES) +
              " | longest task | below 1 |")
        print("|---|---|" + "---:|" * (len(CATEGORIES) + len(FIGURES)) + "---|---|")
        for page in PAGES:
            scores = {c: [] for c in CATEGORIES}
            figures = {f[0]: [] for f in FIGURES}
            for k in range(runs):
                result = run(lighthouse, chromium, flags, site.url("site/%s.html" % page))
                categories, audits = result["categories"], result["audits"]
                for c in CATEGORIES:
                    scores[c].append(categories[c]["score"] * 100)
                for f in FIGURES:
                    figures[f[0]].append(audits[f[0]]["numericValue"])
                weak = sorted({ref["id"] for c in categories.values() for ref in c["auditRefs"]
                               if ref.get("weight", 0) > 0 and audits[ref["id"]].get("score") not in (None, 1)})
                print("| %s | %d | %s | %s | %s | %s |" % (
                    page, k + 1, " | ".join("%.0f" % scores[c][-1] for c in CATEGORIES),
                    " | ".join(f[2] % figures[f[0]][-1] for f in FIGURES), longest_task(result), ", ".join(weak)),
                    flush=True)
            print("| %s | median | %s | %s | | |" % (
                page, " | ".join("%.0f" % statistics.median(scores[c]) for c in CATEGORIES),
                " | ".join(f[2] % statistics.median(figures[f[0]]) for f in FIGURES)), flush=True)
    finally:
        site.stop()


if __name__ == "__main__":
    main()
