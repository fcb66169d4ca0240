#!/usr/bin/env bash
# Builds in Release and prints the performance figures: frames per second of
# each view against the clear-and-swap limit, the director's frames per second
# against viewpoint_drive's (and its difference's against its target's), the
# processor time it takes with nothing moving, the cost of one tick, and the
# time from start to the first frame of each program, with Mesa's shader cache
# empty and kept; then the figures of the web pages in headless Chromium. Each
# section says the machine's load as it starts, since other work on the
# machine slows every figure: compare figures taken in the same run. Windows
# open on a private Xvfb server, never on the display in DISPLAY.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

need_packages $RUN_PACKAGES libbenchmark-dev libx11-dev xvfb x11-utils \
  $WEB_PACKAGES chromium chromium-driver python3-selenium imagemagick
build_project

run() { "$ROOT/tests/with_display.sh" "$@"; }
# The processors and the load average over 1, 5 and 15 minutes.
load() { echo "(load: $(nproc) processors, load average $(cut -d ' ' -f 1-3 /proc/loadavg))"; }
echo "## Frame rate"
load
run "$BUILD_DIR/bench/viewpoint_frame_rate" "${FRAMES:-300}" "${ROUNDS:-5}"
echo
echo "## The director against viewpoint_drive"
load
run "$BUILD_DIR/bench/viewpoint_director_frame_rate" "${FRAMES:-300}" "${ROUNDS:-5}"
echo
echo "## The director with nothing moving"
load
run "$BUILD_DIR/bench/viewpoint_still_load" "${STILL_SECONDS:-3}" "$BUILD_DIR/viewpoint_director"
echo
echo "## One tick"
load
run "$BUILD_DIR/bench/viewpoint_drive_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo
echo "## Start-up"
load
run "$BUILD_DIR/bench/viewpoint_first_frame" "${STARTS:-10}" "$BUILD_DIR/viewpoint_drive" \
  "$BUILD_DIR/viewpoint_drive_basic" "$BUILD_DIR/viewpoint_director"
echo
echo "## In the browser"
load
web_site=$("$ROOT/scripts/web.sh" --build-only | tail -n 1)
/usr/bin/python3 "$ROOT/bench/web_bench.py" "$(dirname "$web_site")" "${BROWSER_SECONDS:-5}" 5
echo
echo "## Lighthouse, mobile"
load
"$ROOT/scripts/lighthouse.sh"
