# Sourced by the other scripts: reads their options, installs missing Debian
# packages and builds. Safe to run again and again; it does nothing that is
# already done. Sourcing it does no work of its own.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

# What building and running the program needs.
RUN_PACKAGES="g++ make cmake libgl-dev libglu1-mesa-dev libglut-dev libgl1-mesa-dri libglx-mesa0 libpng-dev libx11-dev"

# What building the web pages needs (scripts/web.sh).
WEB_PACKAGES="emscripten cmake make python3"

# The project's version, from the project() line of CMakeLists.txt.
project_version() {
  sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt"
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

# For each script's own option loop: --help prints the script's USAGE on
# standard output, --version the project's version, and both end the script;
# for any other argument it returns 1.
common_option() {
  case "$1" in
    -h | --help) printf '%s\n' "$USAGE"; exit 0 ;;
    --version) echo "$(basename "$0") $(project_version)"; exit 0 ;;
  esac
  return 1
}

# An argument the script does not take: said on standard error, status 2,
# before anything is installed or built.
refuse() {
  echo "$(basename "$0"): $1" >&2
  echo "Try '$0 --help'." >&2
  exit 2
}

# The value of an option: the argument after its name, which must be there.
#   value=$(option_value "$@")   (with "$@" starting at the option's name)
option_value() {
  [ $# -ge 2 ] || refuse "$1 needs a value"
  printf '%s' "$2"
}

# Whichever of the named packages are not installed yet.
missing_packages() {
  local pkg
  for pkg in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
      echo "$pkg"
    fi
  done
}

# Installs whichever of the named packages are not installed yet.
need_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: $missing" >&2; return 1; }
    sudo=sudo
  fi
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# Closure Compiler, which the web build passes the pages' JavaScript
# through (it makes it smaller by half), from the npm registry at the version
# web/tools/package-lock.json names, checked against the hash written there.
CLOSURE_COMPILER=$ROOT/web/tools/node_modules/google-closure-compiler-linux/compiler
need_closure_compiler() {
  [ -x "$CLOSURE_COMPILER" ] && return 0
  command -v npm >/dev/null || need_packages npm
  echo "Installing Closure Compiler (220 MB unpacked, from the npm registry) into web/tools, for the web build"
  npm ci --prefix "$ROOT/web/tools" --no-audit --no-fund --ignore-scripts --loglevel=error
}

# Configures (the release preset) and builds into $BUILD_DIR the named
# targets, or all of them when none is named. The tests are configured when
# GoogleTest, which they need, is installed (test.sh installs it), so that a
# machine set up only to run the programs builds them too.
build_project() {
  local testing=ON targets=()
  [ -n "$(missing_packages libgtest-dev)" ] && testing=OFF
  [ $# -gt 0 ] && targets=(--target "$@")
  preset_configure release "$BUILD_DIR" -DBUILD_TESTING=$testing && preset_build release "$BUILD_DIR" "${targets[@]}"
}

# Run as a program rather than sourced, it only says what it is.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  USAGE="usage: setup.sh --help | --version
Sourced by the other scripts in scripts/: it reads their options, installs
the Debian packages they need and builds. It does nothing run on its own."
  [ $# -eq 0 ] && refuse "is sourced by the other scripts, not run"
  common_option "$1" || refuse "unknown argument: $1"
fi
