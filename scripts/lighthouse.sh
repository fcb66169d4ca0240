#!/usr/bin/env bash
# Lighthouse's scores of every web page on its mobile profile, each page run
# RUNS times (3 unless set), with each category's median, and the director's
# load figures (first and largest paint, blocking time, layout shift).
# A benchmark to read, not a test. Lighthouse comes from the npm registry at
# the version and hashes of bench/lighthouse/package-lock.json, into the
# build folder; the site is built first and served by web/site/serve.py.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

USAGE="usage: lighthouse.sh [--help | --version]
Lighthouse's scores of every web page on its mobile profile, each page run
RUNS times (3 unless set), with the medians, and the director's load figures.
Installs what is missing (as root, or with sudo), brings Lighthouse from the
npm registry at the versions of bench/lighthouse/package-lock.json into
build/lighthouse, builds the site and serves it on a free loopback port."
[ $# -eq 0 ] || common_option "$1" || refuse "unknown argument: $1"

need_packages $WEB_PACKAGES chromium python3-selenium
command -v npm >/dev/null || need_packages npm
site=$("$ROOT/scripts/web.sh" --build-only | tail -n 1)
tools="$BUILD_DIR/lighthouse"
mkdir -p "$tools"
cp "$ROOT/bench/lighthouse/package.json" "$ROOT/bench/lighthouse/package-lock.json" "$tools/"
(cd "$tools" && npm ci --no-audit --no-fund --silent)
printf '(load: %s processors, %s)\n\n' "$(nproc)" "$(uptime | sed 's/.*load average/load average/')"
/usr/bin/python3 "$ROOT/bench/lighthouse/scores.py" "$tools/node_modules/.bin/lighthouse" "$site" "${RUNS:-3}"
