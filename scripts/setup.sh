# Sourced by run.sh and test.sh: installs missing Debian packages and builds.
# Safe to run again and again; it does nothing that is already done.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

# What building and running the program needs.
RUN_PACKAGES="g++ make cmake libgl-dev libglu1-mesa-dev libglut-dev libgl1-mesa-dri libglx-mesa0 libpng-dev libx11-dev"

# What building the web pages needs (scripts/web.sh).
WEB_PACKAGES="emscripten cmake make python3"

# Installs whichever of the named packages are not installed yet.
need_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=sudo
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures with the CMake preset NAME (CMakePresets.json) in FOLDER; extra
# arguments go to cmake.
# A folder configured from another source folder (the web build had a
# project of its own in web/ once) is configured afresh.
preset_configure() {
  local preset=$1 folder=$2 home
  shift 2
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$folder/CMakeCache.txt" 2>/dev/null || true)
  if [ -n "$home" ] && [ "$home" != "$ROOT" ]; then
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
  fi
  cmake -S "$ROOT" --preset "$preset" -B "$folder" "$@" >/dev/null
}

# Builds FOLDER, configured with the preset NAME; extra arguments go to the
# build. A build preset builds only in its configure preset's folder (build,
# or build-NAME), so a folder moved by BUILD_DIR and the like is built by name.
preset_build() {
  local preset=$1 folder=$2 own=$ROOT/build-$1
  shift 2
  [ "$preset" = release ] && own=$ROOT/build
  if [ "$folder" = "$own" ]; then
    (cd "$ROOT" && cmake --build --preset "$preset" -j "$(nproc)" "$@")
  else
    cmake --build "$folder" -j "$(nproc)" "$@"
  fi
}

# Configures (the release preset) and builds into $BUILD_DIR; extra arguments
# go to cmake.
build_project() {
  preset_configure release "$BUILD_DIR" "$@" && preset_build release "$BUILD_DIR"
}
