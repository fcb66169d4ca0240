#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, then all of it that runs the
# project's own code once more under the sanitizers. Tests that need a window
# start a private Xvfb server of their own, whatever DISPLAY says.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

USAGE="usage: test.sh [--help | --version]
Installs what the tests need and is missing (as root, or with sudo), builds
in build/ and runs every test with CTest, then builds in build-sanitize/ with
AddressSanitizer and UndefinedBehaviorSanitizer and runs there the tests of
the project's own code. Exits non-zero when a test fails.
Needs no display, and never uses one: each test that opens windows starts a
private Xvfb. It prints how long it took at the end."
[ $# -eq 0 ] || common_option "$1" || refuse "unknown argument: $1"

BUILD_TOOLS=$RUN_PACKAGES
TEST_TOOLS="libgtest-dev xvfb xauth x11-utils xdotool imagemagick python3 valgrind
  dpkg-dev file desktop-file-utils man-db lintian"
WEB_TOOLS="$WEB_PACKAGES chromium chromium-driver python3-selenium firefox-esr python3-websocket nginx"

missing=$(missing_packages $BUILD_TOOLS $TEST_TOOLS $WEB_TOOLS | tr '\n' ' ')
if [ -n "$missing" ]; then
  cat <<MSG
test.sh installs what the tests need: the build tools (the compiler, CMake and
the GL, GLU, freeglut and libpng headers), the test tools (GoogleTest, Xvfb,
xdotool, ImageMagick, valgrind, man and the Debian packaging tools) and the web
toolchain and browsers (emscripten, Chromium, Firefox ESR and nginx, for the
web pages' tests), and then Closure Compiler from the npm registry for the web
build (220 MB): roughly 1.7 GB when none of it is there. Missing now:
  $missing
MSG
fi
need_packages $BUILD_TOOLS $TEST_TOOLS $WEB_TOOLS
need_closure_compiler
started=$SECONDS

# CTest in a process group of its own, which an interrupted test.sh ends
# whole: ctest, signalled alone, leaves its running tests behind.
run_tests() {
  set -m
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)" </dev/null &
  local group=$!
  set +m
  trap "stop_tests $group 130" INT
  trap "stop_tests $group 143" TERM
  trap "stop_tests $group 129" HUP
  wait "$group"
  trap - INT TERM HUP
}
stop_tests() {
  kill -TERM -- "-$1" 2>/dev/null
  wait "$1" || true
  exit "$2"
}

build_project
run_tests "$BUILD_DIR"

# Once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD_DIR="$ROOT/build-sanitize"
preset_configure sanitize "$BUILD_DIR"
preset_build sanitize "$BUILD_DIR"
run_tests "$BUILD_DIR"
echo "test.sh: every test passed, in $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s."
