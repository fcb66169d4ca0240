#include "director/overview/overview_car.h"

// The car in the overview: drawn again over the camera's lines and marks, so
// that none of them hides it, and where it is too small to read, an arrow
// ahead of it the way it faces.
#include <GL/glut.h>

#include <cmath>

#include "director/seam/car_box.h"
#include "director/model/model.h"
#include "director/overview/overview_picture.h"
#include "director/overview/overview_scene.h"
#include "director/model/palette.h"
#include "director/pipeline/routine_steps.h"
#include "director/seam/world_camera.h"
#include "director/overview/overview_camera.h"
#include "director/numbers/gl_out.h"
#include "director/drawing/halo.h"

namespace {

// The car's line of travel in its own frame, rear to front.
const vector3 CAR_REAR{0, 0, 2}, CAR_FRONT{12, 0, 2}, CAR_MIDDLE{6, 0, 2};
const double CAR_READABLE = 24.0; // pixels long, at the least

struct car_on_picture {
    bool shown;
    screen_box box;
    screen_point front, heading; // heading a unit direction
};

car_on_picture car_seen(const overview_view& o, const captured_frame& f)
{
    car_on_picture c{false, {INFINITY, INFINITY, -INFINITY, -INFINITY}, {0, 0}, {1, 0}};
    if (!f.car_drawn || !f.scenery_drawn || !drawn_so_far(f, call_kind::draw_car)) return c;
    const matrix car = car_in_world(f);
    for (int k = 0; k < 8; ++k) {
        double x, y;
        if (!on_picture(o, transform_point(car, car_box_corner(k)), x, y))
            return c;
        c.box = {std::min(c.box.x0, x), std::min(c.box.y0, y), std::max(c.box.x1, x), std::max(c.box.y1, y)};
    }
    double rx, ry;
    on_picture(o, transform_point(car, CAR_REAR), rx, ry);
    on_picture(o, transform_point(car, CAR_FRONT), c.front.x, c.front.y);
    const double length = std::hypot(c.front.x - rx, c.front.y - ry);
    if (length > 0) c.heading = {(c.front.x - rx) / length, (c.front.y - ry) / length};
    c.shown = true;
    return c;
}

// An arrow ahead of the car, pointing the way it faces.
std::vector<screen_segment> car_arrow(const car_on_picture& c)
{
    const auto at = [&](double along, double aside) {
        return screen_point{c.front.x + c.heading.x * along - c.heading.y * aside,
                            c.front.y + c.heading.y * along + c.heading.x * aside};
    };
    const screen_point tip = at(16, 0);
    return {{at(5, 0), tip}, {at(11, 4), tip}, {at(11, -4), tip}};
}

void flat_line(const screen_segment& s, const float* colour)
{
    draw_on_halo(2.0f, [&](bool halo) {
        glColor3fv(on_halo(halo, colour));
        begin_drawing(GL_LINES);
        send_line({s.a.x, s.a.y, 0.0}, {s.b.x, s.b.y, 0.0});
        end_drawing();
    });
}

} // namespace

void draw_car_over(const captured_frame& f)
{
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    draw_scene_with_volume_standing_out(f, scene_part::car);
}

void mark_car(const overview_view& o, const captured_frame& f, label_room& room, std::vector<label>& labels)
{
    const car_on_picture car = car_seen(o, f);
    if (!car.shown) return;
    room.taken.push_back(car.box);
    if (!car_marked(f)) return;
    for (const screen_segment& s : car_arrow(car)) {
        flat_line(s, CAR_ARROW_COLOUR);
        room.lines.push_back(s);
    }
    labels.insert(labels.begin(), {transform_point(car_in_world(f), CAR_MIDDLE), "car"});
}

bool car_marked(const captured_frame& frame)
{
    const double length = distance(CAR_REAR, CAR_FRONT);
    return model.overview.space == overview_space::world && frame.car_drawn && frame.scenery_drawn && length * overview_scale() < CAR_READABLE;
}
