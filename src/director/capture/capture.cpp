#include "director/capture/capture.h"

#include <GL/gl.h>

#include "core/state.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"

// This program's camera routine: whichever of the two is chosen.
void set_viewpoint()
{
    if (model.reduced_routine) {
        set_viewpoint_basic();
    } else {
        set_viewpoint_full();
    }
}

namespace {

// The camera routine under the program's own projection, as its display
// draws it.
void program_view()
{
    set_projection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint();
}

// Where the view your camera was taken from puts the car: its camera
// routine recorded, not drawn, with the car where it is now.
matrix your_car;

void your_view()
{
    draw_from_camera(model.yours.drawn, &your_car);
}

// Your routine, with its arguments worked out for the scene as it is; where
// one of them is not finite now, with the last that were.
struct last_worked {
    unsigned version = 0;
    routine_arguments arguments;
} routine_last;

void routine_view()
{
    const your_routine_state& r = model.routine;
    routine_arguments worked;
    routine_error error;
    if (work_out(r.drawn, current_values(), worked, error)) routine_last = {r.version, std::move(worked)};
    run_routine(r.drawn, routine_last.version == r.version ? routine_last.arguments : r.worked);
}

} // namespace

captured_frame capture_view(bool draw, int left)
{
    const picture_box box = view_box();
    return capture_view_into(draw, left + box.x, box.y, box.width, box.height);
}

captured_frame capture_view_into(bool draw, int x, int y, int width, int height)
{
    if (draw) send_viewport(x, y, width, height);
    const int calls_drawn = model.step > 0 ? model.step : -1;
    if (model.routine.on) return record(routine_view, draw, calls_drawn);
    if (!model.yours.on) return record(program_view, draw, calls_drawn);
    const int shown = view;
    view = model.yours.car_view;
    your_car = car_in_world(record(program_view, false));
    view = shown;
    return record(your_view, draw, calls_drawn);
}

void restore_program_gl_state()
{
    glEnable(GL_DEPTH_TEST);
    glClearColor(fog[0], fog[1], fog[2], fog[3]);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_DENSITY, fog_density);
    if (fog_enabled) glEnable(GL_FOG);
    else glDisable(GL_FOG);
}
