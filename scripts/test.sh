#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Tests that need a window
# start a private Xvfb server of their own, whatever DISPLAY says.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

TEST_PACKAGES="libgtest-dev xvfb xauth x11-utils xdotool imagemagick python3 valgrind
  dpkg-dev file desktop-file-utils man-db lintian
  $WEB_PACKAGES chromium chromium-driver python3-selenium firefox-esr python3-websocket nginx"

need_packages $RUN_PACKAGES $TEST_PACKAGES
build_project
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"

# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
BUILD_DIR="$ROOT/build-sanitize"
preset_configure sanitize "$BUILD_DIR"
preset_build sanitize "$BUILD_DIR"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
