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
targets=${*:-decimal state_text exercises routine}

need_packages $RUN_PACKAGES clang
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIEWPOINT_FUZZ=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$FUZZ_BUILD_DIR" -j "$(nproc)" --target $(printf '%s_fuzz ' $targets)

mkdir -p "$FUZZ_BUILD_DIR/crashes"
for target in $targets; do
  corpus="$FUZZ_BUILD_DIR/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target, $seconds s"
  "$FUZZ_BUILD_DIR/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$FUZZ_BUILD_DIR/crashes/$target-" "$corpus" "$ROOT/fuzz/seeds/$target"
done
