#include "director/pipeline/swapped_order.h"

#include <GL/gl.h>

#include "core/state.h"
#include "director/numbers/formatted.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/model/palette.h"
#include "director/capture/capture.h"
#include "director/numbers/gl_out.h"

namespace {

captured_frame swapped_frame(bool draw)
{
    swap_turn_and_move(true);
    const inset_box b = swapped_inset();
    const captured_frame frame = capture_view_into(draw, b.x, b.y, b.width, b.height);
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

void outline(const inset_box& b)
{
    glColor3fv(TEXT_COLOUR);
    glLineWidth(2.0f);
    begin_drawing(GL_LINE_LOOP);
    send_vertex(b.x + 1, b.y + 1, 0.0);
    send_vertex(b.x + b.width - 1, b.y + 1, 0.0);
    send_vertex(b.x + b.width - 1, b.y + b.height - 1, 0.0);
    send_vertex(b.x + 1, b.y + b.height - 1, 0.0);
    end_drawing();
    glLineWidth(1.0f);
}

// Your routine has the two to swap where a turn comes straight before a move.
bool turn_before_move(const captured_frame& frame)
{
    for (std::size_t i = 1; i < frame.calls.size(); ++i)
        if (frame.calls[i - 1].kind == call_kind::rotate && frame.calls[i].kind == call_kind::translate) return true;
    return false;
}

} // namespace

bool swapped_order_applies()
{
    if (model.routine.on) return turn_before_move(capture_view(false));
    return !model.yours.on && view >= 3 && view <= 6;
}

bool swapped_order_shown()
{
    return model.swapped_order && swapped_order_applies();
}

inset_box swapped_inset()
{
    const int w = left_width() / 2, h = row_height() / 2;
    return {left_width(), row_height() - h, w, h};
}

// Over the overview's top left: the picture the swapped order makes, in a
// frame of its own.
void draw_swapped_order()
{
    const inset_box b = swapped_inset();
    glEnable(GL_SCISSOR_TEST);
    send_scissor(b.x, b.y, b.width, b.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapped_frame(true);
    send_viewport(b.x, b.y, b.width, b.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_ortho(b.x, b.x + b.width, b.y, b.y + b.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    outline(b);
    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
}

bool swapped_eye(const captured_frame& frame, bool eye_frame, vector3& eye, vector3& sight)
{
    const captured_frame swapped = swapped_frame(false);
    matrix back;
    if (!swapped.scenery_drawn || !invert(swapped.scenery_modelview, back)) return false;
    // The swapped order's eye coordinates to the world, and on into the
    // frame's eye coordinates when the overview shows those.
    const matrix to_shown = eye_frame ? matrix_product(frame.scenery_modelview, back) : back;
    eye = transform_point(to_shown, {0, 0, 0});
    sight = normalised(transform_direction(to_shown, {0, 0, -1}));
    return true;
}

std::vector<std::string> swapped_order_text()
{
    if (!swapped_order_shown()) return {};
    const captured_frame frame = swapped_frame(false);
    if (!frame.scenery_drawn || !frame.car_drawn) return {};
    return {formatted("Top left of the right half: glTranslatef before glRotatef. Turned first, the move runs along "
                      "the turned axes to the car; moved first, the turn swings the world about the car, and the "
                      "car's place on the road is drawn %.4g units from the car. The overview's dashed brown line is "
                      "the eye that order makes.",
                      car_place_off(frame))};
}
