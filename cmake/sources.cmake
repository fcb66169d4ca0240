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
  src/director/model/model.cpp
  src/director/model/layout.cpp
  src/director/model/camera_edits.cpp
  src/director/model/routine_edits.cpp
  src/director/routine/routine.cpp
  src/director/routine/routine_text.cpp
  src/director/routine/routine_stacks.cpp
  src/director/routine/routine_run.cpp
  src/director/routine/view_routines.cpp
  src/director/routine/poor_picture.cpp
  src/director/app/start_up.cpp
  src/director/input/key_table.cpp
  src/director/input/view_keys.cpp
  src/director/input/camera_keys.cpp
  src/director/input/exercise_keys.cpp
  src/director/input/program_keys.cpp
  src/director/model/overview_turn.cpp
  src/director/frame/frame.cpp
  src/director/frame/derived.cpp
  src/director/capture/capture.cpp
  src/director/drawing/halo.cpp
  src/director/app/window.cpp
  src/director/model/frame_values.cpp
  src/director/overview/overview.cpp
  src/director/overview/overview_camera.cpp
  src/director/overview/overview_scene.cpp
  src/director/overview/overview_picture.cpp
  src/director/overview/legend.cpp
  src/director/overview/label_placement.cpp
  src/director/overview/overview_labels.cpp
  src/director/overview/overview_car.cpp
  src/director/seam/world_camera.cpp
  src/director/panel/panel_text.cpp
  src/director/input/input.cpp
  src/director/seam/seam.cpp
  src/director/numbers/vec.cpp
  src/director/numbers/gl_out.cpp
  src/director/camera/your_camera.cpp
  src/director/camera/single_precision.cpp
  src/director/state/state_text.cpp
  src/director/state/state_fields.cpp
  src/director/exercises/exercises.cpp
  src/director/numbers/json_reader.cpp
  src/director/exercises/exercise_mode.cpp
  src/director/exercises/progress.cpp
  src/director/input/typed_number.cpp
  src/director/input/typed_point.cpp
  src/director/exercises/shot_score.cpp
  src/director/exercises/routine_score.cpp
  src/director/exercises/pixel_classes.cpp
  src/director/exercises/question_frame.cpp
  src/director/pipeline/question.cpp
  src/director/input/typed_answer.cpp
  src/director/numbers/formatted.cpp
  src/director/numbers/decimal.cpp
  src/director/pipeline/point_trace.cpp
  src/director/pipeline/point_marks.cpp
  src/director/pipeline/routine_steps.cpp
  src/director/pipeline/swapped_order.cpp
  src/director/input/pipeline_keys.cpp
  src/director/input/pick.cpp
  src/director/overview/overview_pick.cpp)
set(VIEWPOINT_DIRECTOR_MAIN src/director/app/main.cpp)
# Saving the picture as a file, drawing an exercise's difference, the
# overview's one-pass shader, the panel of text above the picture and the
# bitmap text; the web page makes a download, lays the difference over its
# picture, draws the overview in two passes, shows the text beside the
# picture instead and writes the overview's labels over it in a font of its
# own, so it has no text to draw from the bitmap fonts' glyphs; and it reads
# depths drawn as colours, since its GL cannot read the depth buffer.
set(VIEWPOINT_DIRECTOR_DESKTOP src/director/desktop/picture.cpp src/director/desktop/difference.cpp src/director/desktop/volume_shader.cpp
    src/director/desktop/panel.cpp src/director/desktop/bitmap_text.cpp src/director/desktop/glyph_atlas.cpp src/director/desktop/depth_read.cpp
    src/director/desktop/progress_file.cpp src/director/desktop/routine_file.cpp)

# The shipped exercises, built into the director: a source made from
# exercises/shots.json in the build folder.
function(shipped_exercises_source root out)
  file(READ ${root}/exercises/shots.json SHOTS_JSON)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/exercises/shots.json)
  configure_file(${root}/src/director/exercises/shipped_exercises.cpp.in ${out} @ONLY)
endfunction()
# The director's link: the program code's calls of the routines named in
# seam.txt go through src/director/seam/seam.cpp first.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/seam.txt VIEWPOINT_DIRECTOR_WRAPPED REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/seam.txt)
list(TRANSFORM VIEWPOINT_DIRECTOR_WRAPPED PREPEND -Wl,--wrap= OUTPUT_VARIABLE VIEWPOINT_DIRECTOR_SEAM)
