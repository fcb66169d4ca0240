#!/usr/bin/env bash
# Regenerates docs/views/: one picture of each of the nine views, one of the
# distant view in fog and six of viewpoint_director, drawn by
# viewpoint_snapshot from the programs' own drawing code.
set -euo pipefail
. "$(dirname "$0")/setup.sh"

need_packages $RUN_PACKAGES libpng-dev xvfb x11-utils
build_project

out="$ROOT/docs/views"
mkdir -p "$out"
snap() {
  local name=$1
  shift
  "$ROOT/tests/with_display.sh" "$BUILD_DIR/viewpoint_snapshot" --out "$out/$name.png" "$@"
  echo "docs/views/$name.png"
}
snap view0 --view 0 --angle 1.0
snap view0_2x --view 0 --angle 1.0 --size 800x600
snap view1 --view 1 --angle 0.5
snap view2 --view 2 --angle 0.4
snap view3 --view 3 --angle 1.0 --height 6 --zoom 75
snap view4 --view 4 --angle 1.0
snap view5 --view 5 --angle 1.0
snap view6 --view 6 --angle 1.0
snap view7 --view 7 --angle 1.0 --pointer 0.3,0.2
snap view8 --view 8 --angle 1.0 --pointer 0.5,0.25
snap view0_fog --view 0 --angle 1.0 --fog 0.01
snap director_view3 --program viewpoint_director --view 3 --angle 1.0 --height 6 --zoom 75
snap director_reduced_view1 --program viewpoint_director --routine reduced --view 1 --angle 1.0
snap director_view8 --program viewpoint_director --view 8 --angle 1.0 --pointer 0.5,0.25
snap director_your_camera --program viewpoint_director \
  --state 'camera=60,-150,45,20,40,0,0,0,1&frustum=-0.5,0.7,-0.35,0.45,1,500&angle=1&paused'
snap director_exercise --program viewpoint_director \
  --state 'exercise=2&camera=44,58,9,40,120,7,0,0,1&perspective=50,1,500&angle=1&paused'
snap director_ndc --program viewpoint_director --view 3 --angle 1.0 --height 6 --zoom 75 --overview ndc

# The desktop icon: the distant view, square.
"$ROOT/tests/with_display.sh" "$BUILD_DIR/viewpoint_snapshot" --out "$ROOT/packaging/viewpoint_drive.png" \
  --view 0 --angle 1.0 --size 128x128
echo "packaging/viewpoint_drive.png"
