/*
 * Each routine changes the model or the pointer's place and prints the result as one line. Where
 * two keys share a routine, the key passed in picks the direction, and a key other than the one
 * tested counts as its opposite.
 */
#include "director/input/view_keys.h"

#include <algorithm>

#include "core/console.h"
#include "core/state.h"
#include "director/platform/platform.h"
#include "director/model/model.h"
#include "director/model/overview_turn.h"

namespace {

// The pointer's place runs from -1 to 1 across the view; eight steps from
// its middle to an edge, each a number that adds up exactly.
const float POINTER_STEP = 0.125f;

// Reads the angles back from the model, so it is called after the turn.
void say_overview_turn()
{
    print_line("Overview: azimuth %g, elevation %g degrees.", model.overview.azimuth, model.overview.elevation);
}

void say_pointer()
{
    print_line("Pointer at (%g, %g): views 7 and 8 follow it.", mouse_x, mouse_y);
}

} // namespace

void switch_routine(int)
{
    model.reduced_routine = !model.reduced_routine;
    print_line("%s", model.reduced_routine ? "Camera routine: reduced, a camera for the distant view only."
                                           : "Camera routine: full, a camera for every view.");
}

void turn_overview_back(int)
{
    // The space shown is carried over the reset: azimuth, elevation and zoom return to their
    // defaults, but the overview keeps showing the same space.
    const overview_space shown = model.overview.space;
    model.overview = overview_setting{};
    model.overview.space = shown;
    print_line("Overview turned back to its start.");
}

void turn_overview_round(int key)
{
    // 'A' turns by a positive step, 'D' by the same step negated; the elevation is left alone.
    turn_overview(key == 'A' ? OVERVIEW_TURN_STEP : -OVERVIEW_TURN_STEP, 0.0f);
    say_overview_turn();
}

void raise_overview(int key)
{
    turn_overview(0.0f, key == 'W' ? OVERVIEW_TURN_STEP : -OVERVIEW_TURN_STEP);
    say_overview_turn();
}

void zoom_overview_in_steps(int key)
{
    // The two keys pass a step and its reciprocal: if the step were 2, they would pass 2 and 0.5.
    zoom_overview(key == 'Z' ? OVERVIEW_ZOOM_STEP : 1.0f / OVERVIEW_ZOOM_STEP);
    print_line("Overview zoom: %g.", model.overview.zoom);
}

void toggle_pause(int)
{
    model.paused = !model.paused;
    print_line("%s", model.paused ? "Car paused: press 's' to step it by one tick, 'p' to drive on."
                                  : "The car drives on.");
}

void step_car(int)
{
    // A step is refused while the car drives, so drive() is called from here only when paused.
    if (!model.paused) {
        print_line("The car is driving: press 'p' to pause it, then 's' steps it.");
        return;
    }
    drive();
    print_line("One tick: the car's angle is %g rad.", car_direction);
}

void toggle_matrices(int)
{
    model.show_matrices = !model.show_matrices;
    print_line("%s", model.show_matrices ? "Matrices shown." : "Matrices hidden.");
}

void save_the_picture(int)
{
    save_picture();
}

void steer_across(int key)
{
    // Held to the view's edges: from 0.95 a step right gives 1, not 1.075. From edge to edge is
    // sixteen steps.
    mouse_x = std::clamp(mouse_x + (key == 'L' ? POINTER_STEP : -POINTER_STEP), -1.0f, 1.0f);
    say_pointer();
}

void steer_up_and_down(int key)
{
    // mouse_y grows downwards, so 'K', the key for down, adds the step.
    mouse_y = std::clamp(mouse_y + (key == 'K' ? POINTER_STEP : -POINTER_STEP), -1.0f, 1.0f);
    say_pointer();
}
