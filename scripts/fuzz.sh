#!/usr/bin/env bash
# Builds the director's readers' fuzz targets with clang and libFuzzer, and
# runs each for a while, each on its own corpus, seeded from fuzz/seeds.
# A crash stops its target and leaves the input in build-fuzz/crashes.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

TARGETS="decimal state_text exercises"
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
