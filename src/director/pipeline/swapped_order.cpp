#include "director/pipeline/swapped_order.h"

#include <GL/gl.h>

#include "core/state.h"
#include "director/numbers/formatted.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/capture/capture.h"
#include "director/numbers/gl_out.h"

namespace {

captured_frame swapped_frame(bool draw)
{
    swap_turn_and_move(true);
    const captured_frame frame = capture_view(draw, left_width());
    swap_turn_and_move(false);
    return frame;
}

// Where the car's place on the road is drawn, in eye coordinates: the
// scenery's modelview takes it there; the car itself stands at the origin
// of its own frame.
double car_place_off(const captured_frame& frame)
{
    const vector3 place = transform_point(frame.scenery_modelview, {car_x_pos, car_y_pos, car_z_pos});
    const vector3 car = transform_point(frame.car_modelview, {0, 0, 0});
    return distance(place, car);
}

// Your routine has the two to swap where a turn comes straight before a move.
bool turn_before_move(const captured_frame& frame)
{
    for (std::size_t i = 1; i < frame.calls.size(); ++i)
        if (frame.calls[i - 1].kind == call_kind::rotate && frame.calls[i].kind == call_kind::translate) return true;
    return false;
}

} // namespace

bool swapped_order_shown()
{
    if (model.swapped_order && model.routine.on) return turn_before_move(capture_view(false));
    return model.swapped_order && !model.yours.on && view >= 3 && view <= 6;
}

void draw_swapped_order()
{
    const int x = left_width(), h = row_height();
    glEnable(GL_SCISSOR_TEST);
    send_scissor(x, 0, overview_width(), h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapped_frame(true);
    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
}

std::vector<std::string> swapped_order_text()
{
    if (!swapped_order_shown()) return {};
    const captured_frame frame = swapped_frame(false);
    if (!frame.scenery_drawn || !frame.car_drawn) return {};
    return {"Right: glTranslatef before glRotatef. Turned first, the move runs along the turned axes to the car; "
            "moved first, the turn swings the world about the car",
            formatted("and the car's place on the road is drawn %.4g units from the car.", car_place_off(frame))};
}
