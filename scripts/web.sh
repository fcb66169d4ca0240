#!/usr/bin/env bash
# Builds both programs as web pages (WebAssembly) and serves the site on
# http://127.0.0.1:8000/, or on a free port when 8000 is taken.
#   ./scripts/web.sh               build and serve
#   ./scripts/web.sh --build-only  build; the last line printed is the site folder
set -euo pipefail
. "$(dirname "$0")/setup.sh"

WEB_BUILD_DIR=${WEB_BUILD_DIR:-$ROOT/build-web}
# The toolchain's own scripts run on Debian's Node.js modules, whichever node
# comes first on PATH.
export NODE_PATH=/usr/share/nodejs

need_packages $WEB_PACKAGES
build_web() {
  preset_configure web "$WEB_BUILD_DIR" && preset_build web "$WEB_BUILD_DIR"
}
build_web >&2
site="$WEB_BUILD_DIR/site"

case "${1:-}" in
  --build-only) echo "$site" ;;
  "") exec python3 "$ROOT/web/site/serve.py" "$site" 8000 ;;
  *) echo "usage: $0 [--build-only]" >&2; exit 2 ;;
esac
