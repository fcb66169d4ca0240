/*
 * Carries out the keys that take a camera or routine from the screen, choose and change your
 * camera's arguments, switch its projection, move the overview between spaces and print the state.
 * The handlers that change an argument, the projection or the overview's space write to the shared
 * `model` first and print from it afterwards, so the console reports what was stored, not what was
 * asked for. Choosing and stepping an argument both end in say_argument, which adds any problem
 * with the camera.
 */
#include "director/input/camera_keys.h"

#include <string>

#include "core/console.h"
#include "core/state.h"
#include "director/model/frame_values.h"
#include "director/camera/single_precision.h"
#include "director/camera/your_camera.h"
#include "director/input/typed_answer.h"
#include "director/input/typed_number.h"
#include "director/model/model.h"
#include "director/state/state_text.h"
#include "director/model/camera_edits.h"
#include "director/model/routine_edits.h"
#include "director/routine/view_routines.h"
#include "director/capture/capture.h"

namespace {

// `steps` is signed: -1 is one step down, 10 is ten steps up. The size of a step is left to
// stepped_argument, which is given the whole camera as well as the index.
void change_argument(double steps)
{
    const int i = model.yours.selected;
    set_argument(i, stepped_argument(model.yours.camera, i, steps));
    say_argument();
}

// The key n goes from the world to the eye's frame to the cube, and round.
const overview_space OVERVIEW_SPACE_AFTER[] = {overview_space::eye, overview_space::ndc, overview_space::world};
// Indexed, like the table above, by the enumerator's integer value: world, eye, ndc. Reordering
// overview_space would compile and still print the wrong name, so change all three together.
const char* const OVERVIEW_SPACE_NAMES[] = {
    "the world.", "the eye's own frame: the camera at the origin, looking down -z.",
    "normalized device coordinates, the cube from -1 to 1."};

// Indexed by the camera's kind, so the names must keep the order of that enumeration.
const char* const PROJECTION_NAMES[] = {"gluPerspective", "glFrustum", "glOrtho"};

} // namespace

void say_argument()
{
    print_line("%s = %s", argument_name(model.yours.camera, model.yours.selected),
               shown_number(argument(model.yours.camera, model.yours.selected)).c_str());
    const camera_problem problem = problem_of(model.yours.camera, model.yours.selected);
    if (!problem.message.empty()) print_line("%s", problem.message.c_str());
    // The problem above is looked for in the camera being edited, this note in the one last put in
    // `drawn`. Either may be empty, so a call prints one to three lines.
    const std::string note = poor_camera_note(model.yours.drawn);
    if (!note.empty()) print_line("%s", note.c_str());
}

void take_camera_on_screen(int)
{
    if (model.yours.on) {
        set_your_camera(model.yours.drawn);
        print_line("Your camera: taken as drawn, its projection kept; F1 to F9 go back to the views.");
        return;
    }
    // The view as it is now: a view key may have come since the last frame
    // was drawn.
    take_camera(capture_view(false), view);
    print_line("Your camera: taken from view %d (%s routine); F1 to F9 go back to the views.", view,
               model.reduced_routine ? "reduced" : "full");
}

void take_routine_on_screen(int)
{
    // Only an exercise without a routine of its own refuses the key; one that has a routine goes
    // on to take the view's. The list is indexed only once the exercises are known to be on.
    if (model.exercises.on && model.exercises.list[model.exercises.current].routine.empty()) {
        print_line("In a camera's exercise your camera draws the view; 'e' leaves it.");
        return;
    }
    take_view_routine(view, model.reduced_routine);
    print_line("Your routine: view %d's camera routine (%s) as text; F1 to F9 go back to the views:", view,
               model.reduced_routine ? "reduced" : "full");
    // The routine is passed as an argument to "%s", not as the format, so a per cent sign in it
    // prints as it stands.
    print_line("%s", view_routine_text(view, model.reduced_routine));
}

void choose_argument(int key)
{
    const int n = argument_count(model.yours.camera);
    // The second `+ n) % n` is there because C++ gives -1 % n as -1. With 13 arguments, '[' at 0
    // gives (-1 + 13) % 13 = 12, and ']' at 12 gives 0. An index beyond the present count is
    // brought back into range too.
    model.yours.selected = ((model.yours.selected + (key == '[' ? -1 : 1)) % n + n) % n;
    model.yours.on = true;
    say_argument();
}

void step_argument(int key)
{
    change_argument(key == ';' ? -1.0 : 1.0);
}

void step_argument_tenfold(int key)
{
    change_argument(key == ':' ? -10.0 : 10.0);
}

// In a question '=' types its answer instead.
void type_value(int key)
{
    if (type_answer_key(static_cast<unsigned char>(key)) == typing_result::not_taken)
        type_number_key(static_cast<unsigned char>(key));
}

void switch_projection_kind(int)
{
    // The kind is switched before the line is printed, so the name looked up is that of the new
    // projection.
    switch_projection();
    print_line("Your camera's projection: %s, with the same near-plane window.",
               PROJECTION_NAMES[static_cast<int>(model.yours.camera.kind)]);
}

void cycle_overview_space(int)
{
    model.overview.space = OVERVIEW_SPACE_AFTER[static_cast<int>(model.overview.space)];
    print_line("Overview: %s", OVERVIEW_SPACE_NAMES[static_cast<int>(model.overview.space)]);
}

void print_state(int)
{
    print_line("State: %s", write_state().c_str());
}
