# The program's sources, shared by the desktop build and the web build.
# Paths are relative to the repository's root.

# Everything but main and the camera routine.
set(VIEWPOINT_COMMON_SOURCES
  src/core/state.cpp
  src/core/start_up.cpp
  src/core/frame.cpp
  src/core/console.cpp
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

# viewpoint_director, but for its main.
set(VIEWPOINT_DIRECTOR_SOURCES
  src/director/model.cpp
  src/director/layout.cpp
  src/director/start_up.cpp
  src/director/key_table.cpp
  src/director/frame.cpp
  src/director/derived.cpp
  src/director/overview.cpp
  src/director/legend.cpp
  src/director/label_placement.cpp
  src/director/overview_labels.cpp
  src/director/overview_car.cpp
  src/director/camera.cpp
  src/director/text.cpp
  src/director/input.cpp
  src/director/seam.cpp
  src/director/vec.cpp
  src/director/your_camera.cpp
  src/director/single_precision.cpp
  src/director/state_text.cpp
  src/director/exercises.cpp
  src/director/json_reader.cpp
  src/director/exercise_mode.cpp
  src/director/typed_number.cpp
  src/director/typed_point.cpp
  src/director/shot_score.cpp
  src/director/pixel_classes.cpp
  src/director/formatted.cpp
  src/director/decimal.cpp
  src/director/point_trace.cpp
  src/director/point_marks.cpp
  src/director/routine_steps.cpp
  src/director/swapped_order.cpp
  src/director/pipeline_keys.cpp
  src/director/pick.cpp
  src/director/overview_pick.cpp)
set(VIEWPOINT_DIRECTOR_MAIN src/director/main.cpp)
# Saving the picture as a file, drawing an exercise's difference, the
# overview's one-pass shader, the panel of text above the picture and the
# bitmap text; the web page makes a download, lays the difference over its
# picture, draws the overview in two passes, shows the text beside the
# picture instead and writes the overview's labels over it in a font of its
# own, so it has no text to draw from the bitmap fonts' glyphs; and it reads
# depths drawn as colours, since its GL cannot read the depth buffer.
set(VIEWPOINT_DIRECTOR_DESKTOP src/director/picture.cpp src/director/difference.cpp src/director/volume_shader.cpp
    src/director/panel.cpp src/director/bitmap_text.cpp src/director/glyph_atlas.cpp src/director/depth_read.cpp)

# The shipped exercises, built into the director: a source made from
# exercises/shots.json in the build folder.
function(shipped_exercises_source root out)
  file(READ ${root}/exercises/shots.json SHOTS_JSON)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/exercises/shots.json)
  configure_file(${root}/src/director/shipped_exercises.cpp.in ${out} @ONLY)
endfunction()
# The director's link: the program code's calls of the routines named in
# seam.txt go through src/director/seam.cpp first.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/seam.txt VIEWPOINT_DIRECTOR_WRAPPED REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/seam.txt)
list(TRANSFORM VIEWPOINT_DIRECTOR_WRAPPED PREPEND -Wl,--wrap= OUTPUT_VARIABLE VIEWPOINT_DIRECTOR_SEAM)
