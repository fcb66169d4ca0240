"""Lighthouse's four scores of every web page on its mobile profile, as a
table. Figures to read, not a test.

usage: scores.py LIGHTHOUSE SITE_FOLDER"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Site, find_program  # noqa: E402

PAGES = ["index", "viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director"]
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]


def main():
    lighthouse, folder = sys.argv[1], sys.argv[2]
    chromium = find_program("CHROMIUM", ["chromium", "chromium-browser"])
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium will not start as root without it
    site = Site(os.path.dirname(folder))
    try:
        print("| page | " + " | ".join(CATEGORIES) + " | below 1 |")
        print("|---|" + "---:|" * len(CATEGORIES) + "---|")
        for page in PAGES:
            with tempfile.NamedTemporaryFile(suffix=".json") as report:
                subprocess.run([lighthouse, site.url("site/%s.html" % page), "--quiet", "--form-factor=mobile",
                                "--output=json", "--output-path=" + report.name,
                                "--chrome-flags=" + " ".join(flags)],
                               env=dict(os.environ, CHROME_PATH=chromium), check=True, timeout=300)
                result = json.load(open(report.name))
            categories = result["categories"]
            weak = sorted({ref["id"] for c in categories.values() for ref in c["auditRefs"]
                           if ref.get("weight", 0) > 0 and result["audits"][ref["id"]].get("score") not in (None, 1)})
            print("| %s | %s | %s |" % (page, " | ".join("%.0f" % (categories[c]["score"] * 100) for c in CATEGORIES),
                                        ", ".join(weak)))
    finally:
        site.stop()


if __name__ == "__main__":
    main()
