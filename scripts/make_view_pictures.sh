#!/usr/bin/env bash
# Makes the pictures of docs/views/: one of each of the nine views, one of the
# distant view in fog and six of viewpoint_director, and the desktop icon,
# drawn by viewpoint_snapshot from the programs' own drawing code.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

USAGE="usage: make_view_pictures.sh [--out DIR] [--snapshot PROGRAM] | --help | --version
Draws the pictures of docs/views/ and the icon packaging/viewpoint_drive.png
again, each on a private Xvfb, with viewpoint_snapshot. Installs what is missing
(as root, or with sudo) and builds viewpoint_snapshot in build/ first.
  --out DIR           write every picture, the icon too, into DIR instead
  --snapshot PROGRAM  draw with this viewpoint_snapshot: install and build nothing"
out="$ROOT/docs/views"
icon="$ROOT/packaging/viewpoint_drive.png"
snapshot=
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$(option_value "$@"); icon="$out/viewpoint_drive.png"; shift 2 ;;
    --snapshot) snapshot=$(option_value "$@"); shift 2 ;;
    *) common_option "$1" || refuse "unknown argument: $1" ;;
  esac
done

if [ -z "$snapshot" ]; then
  need_packages $RUN_PACKAGES libpng-dev xvfb x11-utils
  build_project viewpoint_snapshot
  snapshot="$BUILD_DIR/viewpoint_snapshot"
fi

mkdir -p "$out"
snap() {
  local file=$1
  shift
  "$ROOT/tests/with_display.sh" "$snapshot" --out "$file" "$@"
  echo "$file"
}
view() {
  local name=$1
  shift
  snap "$out/$name.png" "$@"
}
view view0 --view 0 --angle 1.0
view view0_2x --view 0 --angle 1.0 --size 800x600
view view1 --view 1 --angle 0.5
view view2 --view 2 --angle 0.4
view view3 --view 3 --angle 1.0 --height 6 --zoom 75
view view4 --view 4 --angle 1.0
view view5 --view 5 --angle 1.0
view view6 --view 6 --angle 1.0
view view7 --view 7 --angle 1.0 --pointer 0.3,0.2
view view8 --view 8 --angle 1.0 --pointer 0.5,0.25
view view0_fog --view 0 --angle 1.0 --fog 0.01
view director_view3 --program viewpoint_director --view 3 --angle 1.0 --height 6 --zoom 75
view director_reduced_view1 --program viewpoint_director --routine reduced --view 1 --angle 1.0
view director_view8 --program viewpoint_director --view 8 --angle 1.0 --pointer 0.5,0.25
view director_your_camera --program viewpoint_director \
  --state 'camera=60,-150,45,20,40,0,0,0,1&frustum=-0.5,0.7,-0.35,0.45,1,500&angle=1&paused'
view director_exercise --program viewpoint_director \
  --state 'exercise=2&camera=44,58,9,40,120,7,0,0,1&perspective=50,1,500&angle=1&paused'
view director_ndc --program viewpoint_director --view 3 --angle 1.0 --height 6 --zoom 75 --overview ndc

# The desktop icon: the distant view, square.
snap "$icon" --view 0 --angle 1.0 --size 128x128
