#!/usr/bin/env bash
# Lighthouse's scores of every web page on its mobile profile. Lighthouse
# comes from the npm registry at the version and hashes of
# bench/lighthouse/package-lock.json, into the build folder.
set -euo pipefail
. "$(dirname "$0")/../scripts/setup.sh"

need_packages $WEB_PACKAGES chromium python3-selenium
command -v npm >/dev/null || need_packages npm
site=$("$ROOT/scripts/web.sh" --build-only | tail -n 1)
tools="$BUILD_DIR/lighthouse"
mkdir -p "$tools"
cp "$ROOT/bench/lighthouse/package.json" "$ROOT/bench/lighthouse/package-lock.json" "$tools/"
(cd "$tools" && npm ci --no-audit --no-fund --silent)
/usr/bin/python3 "$ROOT/bench/lighthouse/scores.py" "$tools/node_modules/.bin/lighthouse" "$site"
