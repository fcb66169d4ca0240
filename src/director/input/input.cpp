#include "director/input/input.h"

#include <GL/glut.h>

#include <cstdlib>

#include "core/console.h"
#include "core/state.h"
#include "director/camera/your_camera.h"
#include "director/input/camera_keys.h"
#include "director/input/key_table.h"
#include "director/input/pipeline_keys.h"
#include "director/input/typed_answer.h"
#include "director/input/typed_number.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/model/overview_turn.h"
#include "director/model/camera_edits.h"
#include "director/input/typed_point.h"

namespace {

bool dragging = false;
int drag_x = 0, drag_y = 0;
// Where the press began: released within a few pixels of it, it was a
// click, and picks the point there instead of turning the overview.
int press_x = 0, press_y = 0;
const int CLICK_SLACK = 2; // pixels
const float DEGREES_PER_PIXEL = 0.5f; // of the screen's layout
// freeglut reports the wheel as buttons 3 (away from the user) and 4.
const int WHEEL_UP = 3, WHEEL_DOWN = 4;

bool over_overview(int x, int y)
{
    return x >= left_width() && y >= panel_height();
}

// A drag on a number of your camera's code: the argument, of the
// projection there was when it began.
int dragged_argument = -1;
unsigned dragged_projection = 0;
double drag_start_value = 0.0;
bool fine_drag = false;

} // namespace

// While a value, a point or an answer is typed, the keys are typing's (but
// Escape); otherwise each key does what its row of the key table says, and
// a key the table lacks does nothing, as in viewpoint_drive. Each callback
// that may change what is shown asks for a frame: with the car still, the
// director draws only then.
void director_keyboard(unsigned char key, int, int)
{
    glutPostRedisplay();
    if (model.yours.typing) {
        const typing_result typed = type_number_key(key);
        if (typed == typing_result::set) say_argument();
        if (typed != typing_result::not_taken) return;
    } else if (model.point_typing.on && type_point_key(key) != typing_result::not_taken) {
        return;
    } else if (model.answer_typing.on && type_answer_key(key) != typing_result::not_taken) {
        return;
    }
    const director_key* row = director_key_of(key, false);
    if (!row) return;
    if (row->held_by_exercise && model.exercises.on) {
        print_line("In an exercise the target's fog, bumps and car stay as the exercise sets them; 'e' leaves it.");
        return;
    }
    row->act(key);
}

// The pointer over the view steers views 7 and 8 as in the program.
void director_pointer(int x, int y)
{
    if (x < left_width() && y >= panel_height()) {
        mouse(x, y - panel_height());
        glutPostRedisplay();
    }
}

// Each special key does what its row of the key table says.
void director_special(int key, int, int)
{
    glutPostRedisplay();
    if (const director_key* row = director_key_of(key, true)) row->act(key);
}

bool start_number_drag(int x, int y, bool fine)
{
    for (const number_box& box : derived.numbers) {
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) continue;
        // The numbers are the last frame's: a projection changed since may
        // have fewer arguments.
        if (box.argument < 0 || box.argument >= argument_count(model.yours.camera)) return false;
        dragged_argument = box.argument;
        dragged_projection = projection_changes();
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
    glutPostRedisplay();
    if ((button == WHEEL_UP || button == WHEEL_DOWN) && state == GLUT_DOWN && over_overview(x, y)) {
        zoom_overview(button == WHEEL_UP ? OVERVIEW_ZOOM_STEP : 1.0f / OVERVIEW_ZOOM_STEP);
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

// Dragging a number changes it by a step for every few pixels sideways; a
// change of the projection ends the drag, whatever changed it. Dragging the
// overview turns its camera about the region's centre: sideways round it,
// and up and down between the limits.
void director_drag(int x, int y)
{
    if (dragged_argument >= 0 || dragging) glutPostRedisplay();
    if (dragged_argument >= 0 && (projection_changes() != dragged_projection ||
                                  dragged_argument >= argument_count(model.yours.camera)))
        dragged_argument = -1;
    if (dragged_argument >= 0) {
        const double steps = static_cast<double>((x - drag_x) / DRAG_PIXELS_PER_STEP) * (fine_drag ? 0.1 : 1.0);
        const double value = drag_start_value + steps * argument_step(model.yours.camera, dragged_argument);
        set_argument(dragged_argument, round_as_shown(value));
        return;
    }
    if (!dragging) return;
    const float degrees = DEGREES_PER_PIXEL / model.window.pixel_ratio;
    turn_overview(-((x - drag_x) * degrees), (y - drag_y) * degrees);
    drag_x = x;
    drag_y = y;
}
