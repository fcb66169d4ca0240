#!/usr/bin/env bash
# Builds the director's fuzz targets (its readers, and the drawing of a
# state text) with clang and libFuzzer, and runs each for a while, each on
# its own corpus, seeded from fuzz/seeds; the drawing on a private X server.
# A crash stops its target and leaves the input in build-fuzz/crashes.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

TARGETS="decimal state_text exercises state_drawing routine"
USAGE="usage: fuzz.sh [SECONDS [TARGET...]] | --help | --version
Installs clang (as root, or with sudo), builds the fuzz targets of the
director's readers in build-fuzz/ and runs each for SECONDS (60), or only the
targets named: $TARGETS.
  ./scripts/fuzz.sh 300 decimal   the decimal reader for 300 seconds
A crash stops its target and leaves its input in build-fuzz/crashes/."
case "${1:-}" in
  "" | [0-9]*) ;;
  *) common_option "$1" || refuse "unknown argument: $1" ;;
esac
seconds=${1:-60}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || refuse "SECONDS is a whole number of seconds from 1, not '$seconds'"
shift || true
for target in "$@"; do
  [[ " $TARGETS " == *" $target "* ]] || refuse "no target '$target': the targets are $TARGETS"
done
FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
targets=${*:-$TARGETS}

need_packages $RUN_PACKAGES clang xvfb
preset_configure fuzz "$FUZZ_BUILD_DIR"
preset_build fuzz "$FUZZ_BUILD_DIR" --target $(printf '%s_fuzz ' $targets)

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
