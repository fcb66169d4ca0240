# The program's sources, shared by the desktop build and the web build.
# Paths are relative to the repository's root.

# Everything but main and the camera routine.
set(VIEWPOINT_COMMON_SOURCES
  src/core/state.cpp
  src/core/start_up.cpp
  src/core/frame.cpp
  src/sim/drive.cpp
  src/sim/movie.cpp
  src/render/scenery.cpp
  src/render/car.cpp
  src/render/anchoring.cpp
  src/input/keyboard.cpp
  src/input/keys.cpp
  src/input/mouse.cpp)
set(VIEWPOINT_MAIN src/core/main.cpp)
set(VIEWPOINT_CAMERA_FULL src/render/viewpoint.cpp)
set(VIEWPOINT_CAMERA_BASIC src/render/viewpoint_basic.cpp)
