#!/usr/bin/env bash
# Builds the director's readers' fuzz targets with clang and libFuzzer, and
# runs each for a while, each on its own corpus, seeded from fuzz/seeds.
#   ./scripts/fuzz.sh               every target, 60 seconds each
#   ./scripts/fuzz.sh 300 decimal   the decimal reader for 300 seconds
# A crash stops its target and leaves the input in build-fuzz/crashes.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
seconds=${1:-60}
shift || true
targets=${*:-decimal state_text exercises}

need_packages $RUN_PACKAGES clang
preset_configure fuzz "$FUZZ_BUILD_DIR"
preset_build fuzz "$FUZZ_BUILD_DIR" --target $(printf '%s_fuzz ' $targets)

mkdir -p "$FUZZ_BUILD_DIR/crashes"
for target in $targets; do
  corpus="$FUZZ_BUILD_DIR/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target, $seconds s"
  "$FUZZ_BUILD_DIR/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$FUZZ_BUILD_DIR/crashes/$target-" "$corpus" "$ROOT/fuzz/seeds/$target"
done
