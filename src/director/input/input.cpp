#include "director/input/input.h"

#include <GL/glut.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/console.h"
#include "core/state.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/input/pipeline_keys.h"
#include "director/camera/single_precision.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "director/input/typed_number.h"
#include "director/camera/your_camera.h"
#include "director/capture/capture.h"
#include "director/input/typed_point.h"
#include "director/input/typed_answer.h"
#include "director/pipeline/question.h"
#include "director/platform/platform.h"
#include "director/model/camera_edits.h"

namespace {

bool dragging = false;
int drag_x = 0, drag_y = 0;
// Where the press began: released within a few pixels of it, it was a
// click, and picks the point there instead of turning the overview.
int press_x = 0, press_y = 0;
const int CLICK_SLACK = 2; // pixels
const float DEGREES_PER_PIXEL = 0.5f; // of the screen's layout
const float ZOOM_PER_WHEEL_STEP = 1.15f;
// freeglut reports the wheel as buttons 3 (away from the user) and 4.
const int WHEEL_UP = 3, WHEEL_DOWN = 4;

bool over_overview(int x, int y)
{
    return x >= left_width() && y >= panel_height();
}


void toggle_pause()
{
    model.paused = !model.paused;
    print_line("%s", model.paused ? "Car paused: press 's' to step it by one tick, 'p' to drive on."
                            : "The car drives on.");
}

void step()
{
    if (!model.paused) {
        print_line("The car is driving: press 'p' to pause it, then 's' steps it.");
        return;
    }
    drive();
    print_line("One tick: the car's angle is %g rad.", car_direction);
}

void say_argument()
{
    print_line("%s = %s", argument_name(model.yours.camera, model.yours.selected),
               shown_number(argument(model.yours.camera, model.yours.selected)).c_str());
    const camera_problem problem = problem_of(model.yours.camera, model.yours.selected);
    if (!problem.message.empty()) print_line("%s", problem.message.c_str());
    const std::string note = poor_camera_note(model.yours.drawn);
    if (!note.empty()) print_line("%s", note.c_str());
}

void choose_argument(int by)
{
    const int n = argument_count(model.yours.camera);
    model.yours.selected = ((model.yours.selected + by) % n + n) % n;
    model.yours.on = true;
    say_argument();
}

void change_argument(double steps)
{
    const int i = model.yours.selected;
    set_argument(i, stepped_argument(model.yours.camera, i, steps));
    say_argument();
}

void say_exercise()
{
    const exercise& e = model.exercises.list[model.exercises.current];
    print_line("Exercise %d of %zu: %s. %s", model.exercises.current + 1, model.exercises.list.size(), e.title.c_str(),
               e.task.c_str());
}

// A question has no target to show, nor a difference from it.
bool no_target_in_a_question()
{
    if (!question_on()) return false;
    print_line("A question has no target: the right half shows the overview; '=' types the answer.");
    return true;
}

// The keys that change the car, the fog or the bumps: in an exercise they
// are the target's.
bool fixed_by_exercise(unsigned char key)
{
    static const char KEYS[] = "psfb+-<,>";
    if (!model.exercises.on || key == '\0' || !std::strchr(KEYS, key)) return false;
    print_line("In an exercise the target's fog, bumps and car stay as the exercise sets them; 'e' leaves it.");
    return true;
}

void say_hint()
{
    if (!model.exercises.on) {
        print_line("Hints belong to the exercises: press 'e' to start them.");
        return;
    }
    const exercise& e = model.exercises.list[model.exercises.current];
    if (e.hint.empty()) print_line("Exercise %d has no hint.", model.exercises.current + 1);
    else print_line("Hint: %s", e.hint.c_str());
}

void print_shot_entry()
{
    if (!model.yours.on) {
        print_line("Take a camera first ('c'); then 'x' prints its shot as an exercise entry.");
        return;
    }
    print_line("An entry for an exercises file (give it a title and a task of its own):");
    print_line("%s", shot_entry().c_str());
}

// The key n goes from the world to the eye's frame to the cube, and round.
const overview_space OVERVIEW_SPACE_AFTER[] = {overview_space::eye, overview_space::ndc, overview_space::world};
const char* const OVERVIEW_SPACE_NAMES[] = {
    "the world.", "the eye's own frame: the camera at the origin, looking down -z.",
    "normalized device coordinates, the cube from -1 to 1."};

const char* const PROJECTION_NAMES[] = {"gluPerspective", "glFrustum", "glOrtho"};

// A drag on a number of your camera's code.
int dragged_argument = -1;
double drag_start_value = 0.0;
bool fine_drag = false;

// The keys of the views, the routine, the car and the overview; false for another key.
bool view_key(unsigned char key)
{
    switch (key) {
    case 'r':
        model.reduced_routine = !model.reduced_routine;
        print_line("%s", model.reduced_routine ? "Camera routine: reduced, a camera for the distant view only."
                                         : "Camera routine: full, a camera for every view.");
        return true;
    case 'o': {
        const overview_space shown = model.overview.space;
        model.overview = overview_setting{};
        model.overview.space = shown;
        print_line("Overview turned back to its start.");
        return true;
    }
    case 'p':
        toggle_pause();
        return true;
    case 's':
        step();
        return true;
    case 'm':
        model.show_matrices = !model.show_matrices;
        print_line("%s", model.show_matrices ? "Matrices shown." : "Matrices hidden.");
        return true;
    case 'w':
        save_picture();
        return true;
    default:
        return false;
    }
}

// Your camera's keys; false for another key.
bool camera_key(unsigned char key)
{
    switch (key) {
    case 'c':
        if (model.yours.on) {
            set_your_camera(model.yours.drawn);
            print_line("Your camera: taken as drawn, its projection kept; F1 to F9 go back to the views.");
            return true;
        }
        // The view as it is now: a view key may have come since the last
        // frame was drawn.
        take_camera(capture_view(false), view);
        print_line("Your camera: taken from view %d (%s routine); F1 to F9 go back to the views.", view,
                   model.reduced_routine ? "reduced" : "full");
        return true;
    case '[':
    case ']':
        choose_argument(key == '[' ? -1 : 1);
        return true;
    case ';':
    case '\'':
        change_argument(key == ';' ? -1.0 : 1.0);
        return true;
    case ':':
    case '"':
        change_argument(key == ':' ? -10.0 : 10.0);
        return true;
    case 't':
        switch_projection();
        print_line("Your camera's projection: %s, with the same near-plane window.",
                   PROJECTION_NAMES[static_cast<int>(model.yours.camera.kind)]);
        return true;
    case 'n':
        model.overview.space = OVERVIEW_SPACE_AFTER[static_cast<int>(model.overview.space)];
        print_line("Overview: %s", OVERVIEW_SPACE_NAMES[static_cast<int>(model.overview.space)]);
        return true;
    case 'l':
        print_line("State: %s", write_state().c_str());
        return true;
    default:
        return false;
    }
}

// The exercises' keys; false for another key.
bool exercise_key(unsigned char key)
{
    switch (key) {
    case 'e':
        if (model.exercises.on) {
            stop_exercises();
            print_line("Exercises left: the right half shows the overview.");
        } else {
            start_exercise(model.exercises.current);
            say_exercise();
        }
        return true;
    case 'j':
    case 'k':
        start_exercise((model.exercises.current + (key == 'k' ? 1 : -1) + static_cast<int>(model.exercises.list.size())) %
                           static_cast<int>(model.exercises.list.size()));
        say_exercise();
        return true;
    case 'v':
        if (!model.exercises.on) return true;
        if (no_target_in_a_question()) return true;
        model.exercises.show_target = !model.exercises.show_target;
        print_line("%s", model.exercises.show_target ? "Right half: the target." : "Right half: the overview.");
        return true;
    case 'd':
        if (!model.exercises.on || no_target_in_a_question()) return true;
        model.exercises.show_difference = !model.exercises.show_difference;
        print_line("%s", model.exercises.show_difference ? "Difference shown: the pixels that disagree are magenta."
                                         : "Difference hidden.");
        return true;
    case 'a':
        if (!model.exercises.on) return true;
        show_answer();
        if (question_on())
            print_line("The answer to exercise %d: %s; the exercise counts as shown, not solved.",
                       model.exercises.current + 1, answer_text(model.exercises.list[model.exercises.current]).c_str());
        else
            print_line("The answer to exercise %d is now your camera; the exercise counts as shown, not solved.",
                       model.exercises.current + 1);
        return true;
    case 'h':
        say_hint();
        return true;
    case 'x':
        print_shot_entry();
        return true;
    default:
        return pipeline_key(key);
    }
}

} // namespace

// The director's own keys first (see key_table.cpp); every other key does
// what it does in viewpoint_drive.
void director_keyboard(unsigned char key, int x, int y)
{
    const typing_result typed = type_number_key(key);
    if (typed == typing_result::set) say_argument();
    if (typed != typing_result::not_taken || type_answer_key(key) != typing_result::not_taken ||
        type_point_key(key) != typing_result::not_taken)
        return;
    if (fixed_by_exercise(key)) return;
    if (!view_key(key) && !camera_key(key) && !exercise_key(key)) keyboard(key, x, y);
}

// The pointer over the view steers views 7 and 8 as in the program.
void director_pointer(int x, int y)
{
    if (x < left_width() && y >= panel_height()) mouse(x, y - panel_height());
}

// F1 to F10 leave your camera, and the exercises, for the views; every
// special key then does what it does in viewpoint_drive.
void director_special(int key, int x, int y)
{
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F10) {
        model.yours.on = false;
        if (model.exercises.on) {
            stop_exercises();
            print_line("Exercises left: the views show their own cameras; press 'e' to come back.");
        }
    }
    keys(key, x, y);
}

bool start_number_drag(int x, int y, bool fine)
{
    for (const number_box& box : derived.numbers) {
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) continue;
        dragged_argument = box.argument;
        drag_start_value = argument(model.yours.camera, box.argument);
        fine_drag = fine;
        drag_x = x;
        model.yours.selected = box.argument;
        return true;
    }
    return false;
}

// A drag that starts on a number of your camera's code changes it; one that
// starts on the overview turns it; the wheel over the overview zooms it.
void director_button(int button, int state, int x, int y)
{
    if ((button == WHEEL_UP || button == WHEEL_DOWN) && state == GLUT_DOWN && over_overview(x, y)) {
        const float factor = button == WHEEL_UP ? ZOOM_PER_WHEEL_STEP : 1.0f / ZOOM_PER_WHEEL_STEP;
        model.overview.zoom = std::clamp(model.overview.zoom * factor, MIN_OVERVIEW_ZOOM, MAX_OVERVIEW_ZOOM);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) return;
    dragged_argument = -1;
    if (state == GLUT_DOWN && start_number_drag(x, y, (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0)) {
        dragging = false;
        return;
    }
    if (state == GLUT_DOWN && x < left_width() && y >= panel_height()) pick(x, y - panel_height());
    if (state == GLUT_UP && dragging && std::abs(x - press_x) <= CLICK_SLACK && std::abs(y - press_y) <= CLICK_SLACK)
        pick_in_overview(press_x - left_width(), press_y - panel_height());
    dragging = state == GLUT_DOWN && over_overview(x, y);
    drag_x = press_x = x;
    drag_y = press_y = y;
}

// Dragging a number changes it by a step for every few pixels sideways.
// Dragging the overview turns its camera about the region's centre: sideways
// round it, and up and down between the limits.
void director_drag(int x, int y)
{
    if (dragged_argument >= 0) {
        const double steps = static_cast<double>((x - drag_x) / DRAG_PIXELS_PER_STEP) * (fine_drag ? 0.1 : 1.0);
        const double value = drag_start_value + steps * argument_step(model.yours.camera, dragged_argument);
        set_argument(dragged_argument, round_as_shown(value));
        return;
    }
    if (!dragging) return;
    const float degrees = DEGREES_PER_PIXEL / model.window.pixel_ratio;
    model.overview.azimuth -= (x - drag_x) * degrees;
    if (model.overview.azimuth > 180.0f) model.overview.azimuth -= 360.0f;
    if (model.overview.azimuth < -180.0f) model.overview.azimuth += 360.0f;
    model.overview.elevation = std::clamp(model.overview.elevation + (y - drag_y) * degrees, MIN_ELEVATION,
                                    MAX_ELEVATION);
    drag_x = x;
    drag_y = y;
}
