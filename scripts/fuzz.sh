#!/usr/bin/env bash
# Builds the director's fuzz targets (its readers, and the drawing of a
# state text) with clang and libFuzzer, and runs each for a while, each on
# its own corpus, seeded from fuzz/seeds; the drawing on a private X server.
#   ./scripts/fuzz.sh                 every target, 60 seconds each
#   ./scripts/fuzz.sh 300 decimal     the decimal reader for 300 seconds
#   ./scripts/fuzz.sh 5               every target, 5 seconds each
# A crash stops its target and leaves the input in build-fuzz/crashes.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
seconds=${1:-60}
shift || true
targets=${*:-decimal state_text exercises state_drawing}

need_packages $RUN_PACKAGES clang xvfb
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIEWPOINT_FUZZ=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$FUZZ_BUILD_DIR" -j "$(nproc)" --target $(printf '%s_fuzz ' $targets)

mkdir -p "$FUZZ_BUILD_DIR/crashes"
for target in $targets; do
  corpus="$FUZZ_BUILD_DIR/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target, $seconds s"
  # The drawing opens the director's window on a private X server. The GL
  # driver keeps buffers the leak checker cannot follow while it runs
  # (tests/sanitizer/lsan.supp), and at exit it is unloaded before they can
  # be named: leaks are looked for input by input, as libFuzzer does, not
  # at exit.
  display= at_exit=1
  [ "$target" = state_drawing ] && display="$ROOT/tests/with_display.sh" at_exit=0
  ASAN_OPTIONS="leak_check_at_exit=$at_exit" LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer/lsan.supp" \
    $display "$FUZZ_BUILD_DIR/fuzz/${target}_fuzz" \
    -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$FUZZ_BUILD_DIR/crashes/$target-" "$corpus" "$ROOT/fuzz/seeds/$target"
done
