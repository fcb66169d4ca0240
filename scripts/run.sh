#!/usr/bin/env bash
# Sets up, builds and starts viewpoint_drive (or the program named by the
# PROGRAM variable, for example PROGRAM=viewpoint_drive_basic).
set -euo pipefail
. "$(dirname "$0")/setup.sh"

need_packages $RUN_PACKAGES
build_project

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<MSG
No display: DISPLAY is not set, so there is nowhere to open the window.
Start the program from a desktop session, or connect with 'ssh -X' so that
DISPLAY points to your screen, then run this command again:
  $0
To try it on a headless machine, run it on a virtual screen instead
(apt-get install xvfb):
  xvfb-run -a $BUILD_DIR/${PROGRAM:-viewpoint_drive}
MSG
  exit 1
fi
exec "$BUILD_DIR/${PROGRAM:-viewpoint_drive}" "$@"
