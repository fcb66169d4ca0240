#!/usr/bin/env bash
# Sets up, builds the three programs and starts viewpoint_drive, or the
# program the PROGRAM variable names.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

USAGE="usage: run.sh [--help | --version] [-- PROGRAM'S ARGUMENTS]
Installs what is missing (as root, or with sudo), builds viewpoint_drive,
viewpoint_drive_basic and viewpoint_director (Release, in build/) and starts
viewpoint_drive, or the program named by PROGRAM:
  PROGRAM=viewpoint_director ./scripts/run.sh
Arguments after -- go to the program: GLUT's options for the two drive
programs, and also --state TEXT and --exercises FILE for the director.
The window needs a display (a desktop session, or ssh -X)."
case "${1:-}" in
  "") ;;
  --) shift ;;
  *) common_option "$1" || refuse "unknown argument: $1" ;;
esac
program=${PROGRAM:-viewpoint_drive}
case "$program" in
  viewpoint_drive | viewpoint_drive_basic | viewpoint_director) ;;
  *) refuse "PROGRAM is viewpoint_drive, viewpoint_drive_basic or viewpoint_director, not '$program'" ;;
esac

need_packages $RUN_PACKAGES
build_project viewpoint_drive viewpoint_drive_basic viewpoint_director

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<MSG
No display: DISPLAY is not set, so there is nowhere to open the window.
Start the program from a desktop session, or connect with 'ssh -X' so that
DISPLAY points to your screen, then run this command again:
  $0
To try it on a headless machine, run it on a virtual screen instead
(apt-get install xvfb):
  xvfb-run -a $BUILD_DIR/$program
MSG
  exit 1
fi
exec "$BUILD_DIR/$program" "$@"
