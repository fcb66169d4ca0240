#!/usr/bin/env bash
# Builds the three programs as web pages (WebAssembly) and serves the site on
# http://127.0.0.1:8000/, or on a free port when 8000 is taken.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

USAGE="usage: web.sh [--build-only | --help | --version]
Installs what is missing (Debian's emscripten, as root or with sudo, and
Closure Compiler from the npm registry into web/tools), builds
the three programs as web pages into build-web/site and serves the site on
http://127.0.0.1:8000/ (or a free port when 8000 is taken) until Ctrl-C.
  --build-only  build only; the last line printed is the site folder
docs/web.md says how to host the site elsewhere."
build_only=
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  *) common_option "$1" || refuse "unknown argument: $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument: $2"

WEB_BUILD_DIR=${WEB_BUILD_DIR:-$ROOT/build-web}
# The toolchain's own scripts run on Debian's Node.js modules, whichever node
# comes first on PATH.
export NODE_PATH=/usr/share/nodejs

need_packages $WEB_PACKAGES
need_closure_compiler
build_web() {
  preset_configure web "$WEB_BUILD_DIR" && preset_build web "$WEB_BUILD_DIR"
}
build_web >&2
site="$WEB_BUILD_DIR/site"

if [ -n "$build_only" ]; then
  echo "$site"
else
  exec python3 "$ROOT/web/site/serve.py" "$site" 8000
fi
