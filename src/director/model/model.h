// The director's model: everything it shows that the two programs' own
// globals do not hold, with one owner. Input changes it; each frame captures
// the view, brings the derived values (frame_values.h) up to date from it,
// and draws; drawing changes neither (but for noting where the overview's
// labels went, and that the message has been shown). Its start values are the member initialisers here, and
// nowhere else.
#pragma once

#include <string>
#include <vector>

#include "director/model/exercise.h"
#include "director/model/exercise_record.h"
#include "director/model/said.h"
#include "director/numbers/vec.h"
#include "director/camera/your_camera.h"
#include "director/routine/routine_run.h"

// The overview's camera turns about the region round the scene; degrees.
// The wheel zooms it by a factor. It shows the world or, after projection,
// the cube from -1 to 1, or the eye's own frame, where the camera stands at
// the origin looking down -z.
constexpr float MIN_ELEVATION = 10.0f;
constexpr float MAX_ELEVATION = 89.0f;
constexpr float MIN_OVERVIEW_ZOOM = 0.5f;
constexpr float MAX_OVERVIEW_ZOOM = 8.0f;
enum class overview_space { world, eye, ndc };
struct overview_setting {
    float azimuth = -60.0f;
    float elevation = 30.0f;
    float zoom = 1.0f;
    overview_space space = overview_space::world;
};

// The window, in pixels; where the text is shown beside the picture instead
// (the web page), there is no panel.
struct window_setting {
    int width = 800;
    int height = 480;
    bool text_panel = true;
    // Window pixels to a pixel of the screen's layout: 1 on the desktop; on
    // the web page its drawing buffer's pixels to a CSS pixel, so that text
    // and drags keep their size on a sharp screen.
    float pixel_ratio = 1.0f;
};

// Your camera: a tenth camera beside the nine views.
struct your_camera_state {
    bool on = false;                      // it draws the view
    camera_setup camera = start_camera(); // as the learner set it
    camera_setup drawn = start_camera();  // the last that could make a picture
    int selected = 0;                     // the argument the keys change
    // The view whose camera routine places the car: the car stands where that
    // view draws it, bumps and all (the car-anchored views move the world by
    // the bump, not the car).
    int car_view = 0;
    // A value typed for the selected argument, as far as it goes: while
    // typing, the keys go to it.
    bool typing = false;
    std::string typed;
};

// Your routine: a camera routine written as text (routine/), which draws
// the view in place of the views' own and of your camera while on.
struct your_routine_state {
    bool on = false;
    std::string text;          // as the learner wrote it
    std::string source;        // where it came from, as the messages name it
    routine drawn;             // the last text that could run, read
    routine_arguments worked;  // its arguments when it was taken
    unsigned version = 0;      // counts the routines taken
    std::string problem;       // why the text cannot run, one line; empty when it can
};

// Exercise mode: shots to reproduce with your camera.
struct exercise_state {
    std::vector<exercise> list = shipped_exercises();
    bool on = false;
    int current = 0;
    bool show_target = true;      // the right half shows the target, or the overview
    bool show_difference = false; // the pixels that disagree are marked on the target
    std::vector<exercise_progress> progress = std::vector<exercise_progress>(list.size());
    std::vector<exercise_record> records = std::vector<exercise_record>(list.size());
    std::vector<kept_progress> others; // of other lists of exercises
    progress_keeping keeping;
};

// A point of the world the panel follows through every stage of the view's
// pipeline, and the overviews mark.
struct followed_point {
    bool on = false;
    vector3 at{};
};

// A point typed as x, y, z, as far as it goes: while typing, the keys go to it.
struct typed_point {
    bool on = false;
    std::string text;
};

struct director_model {
    bool reduced_routine = false; // the views' camera routine: viewpoint_drive_basic's
    bool paused = false;          // the car stands still; frames go on
    bool show_matrices = false;   // the panel shows the frame's matrices as numbers
    overview_setting overview;
    window_setting window;
    your_camera_state yours;
    your_routine_state routine;
    exercise_state exercises;
    followed_point point;
    typed_point point_typing;
    typed_point answer_typing; // a question's answer, as far as it is typed
    // Stepping through the camera routine: the view and the overview show
    // the frame as its first `step` calls left it; 0 for the whole routine.
    int step = 0;
    // The car-anchored views' turn and move swapped, drawn in the right half.
    bool swapped_order = false;
    // The last thing the program said, for the window to show.
    said_message said;
};

extern director_model model;

// A line printed, into the model's message.
void note_said(const std::string& line);
