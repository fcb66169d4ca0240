/*
 * Scores a routine against a target by running both with the car and pointer at several places and
 * comparing where their recorded frames put the same scene points. routine_score moves the
 * program's own scene variables for this and restores them at the end. The routine to run reaches
 * the recorder through a file-level pointer, since the recorded function takes no arguments.
 */
#include "director/exercises/routine_score.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/camera/your_camera.h"
#include "director/exercises/shot_score.h"
#include "director/routine/routine_run.h"
#include "director/seam/seam.h"
#include "director/seam/world_camera.h"

namespace {

// Set by recorded just before each recording; the routine it points to must live until that
// recording is over.
const routine* running = nullptr;

void run_running()
{
    routine_arguments arguments;
    routine_error error;
    // When the arguments cannot be worked out nothing is run, so nothing is drawn and place_score
    // gives 0.
    if (work_out(*running, current_values(), arguments, error)) run_routine(*running, arguments);
}

captured_frame recorded(const routine& r, bool draw)
{
    running = &r;
    return record(run_running, draw);
}

// The car and the pointer where a place puts them, the car as a tick of the
// program places it, with the bump it has.
void put(const scene_place& p)
{
    car_direction = p.angle;
    car_x_pos = static_cast<float>(static_cast<double>(TRACK_MIDDLE) * std::sin(static_cast<double>(p.angle)));
    car_y_pos = static_cast<float>(static_cast<double>(TRACK_MIDDLE) * std::cos(static_cast<double>(p.angle)));
    mouse_x = p.pointer_x;
    mouse_y = p.pointer_y;
}

// The share of the points from `from` to `to` that the two put alike; 1
// where neither shows any of them, which is alike too.
double share(const matrix& mine, const std::vector<vector3>& a, const matrix& theirs, const std::vector<vector3>& b,
             std::size_t from, std::size_t to, double aspect)
{
    // Point k of one list is compared with point k of the other, so both must be built in the same
    // order. A point that only one picture shows still counts, and earns nothing if the other puts
    // it outside the depth range.
    double sum = 0.0;
    int counted = 0;
    for (std::size_t k = from; k < to; ++k) {
        const placed p = place(mine, a[k], aspect), q = place(theirs, b[k], aspect);
        if (!p.in_picture && !q.in_picture) continue;
        ++counted;
        if (p.in_depth && q.in_depth) sum += shift_credit(std::hypot(p.x - q.x, p.y - q.y));
    }
    return counted ? sum / counted : 1.0;
}

double place_score(const captured_frame& yours, const captured_frame& target)
{
    if (!yours.scenery_drawn || !yours.car_drawn || !target.scenery_drawn || !target.car_drawn) return 0.0;
    // This element is 0 in a perspective projection and 1 in a parallel one; a picture of the
    // wrong kind scores 0 outright.
    if ((yours.projection[15] == 0.0) != (target.projection[15] == 0.0)) return 0.0;
    const double aspect = view_aspect();
    const matrix mine = matrix_product(yours.projection, yours.scenery_modelview);
    const matrix theirs = matrix_product(target.projection, target.scenery_modelview);
    const std::vector<vector3> a = scene_points(car_in_world(yours)), b = scene_points(car_in_world(target));
    const std::size_t car = a.size() - 8; // the car's box comes last
    // The worse share is taken because the car's 8 points would hardly show in an average with the
    // scenery's many.
    return std::min(share(mine, a, theirs, b, 0, car, aspect), share(mine, a, theirs, b, car, a.size(), aspect));
}

} // namespace

scene_place routine_place(int k)
{
    if (k == 0) return {car_direction, mouse_x, mouse_y};
    const double turn = 2.0 * PI_D * k / ROUTINE_PLACES;
    const float angle = static_cast<float>(std::fmod(car_direction + turn, 2.0 * PI_D));
    return {angle, static_cast<float>(0.7 * std::cos(turn + 0.4)), static_cast<float>(0.7 * std::sin(turn + 0.4))};
}

double routine_score(const routine& yours, const routine& target)
{
    // The restore below reads these by index, so the two orders must agree.
    const float kept[6] = {car_direction, car_x_pos, car_y_pos, car_z_pos, mouse_x, mouse_y};
    double worst = 1.0;
    for (int k = 0; k < ROUTINE_PLACES; ++k) {
        // Place 0 is the live scene, left untouched so that the car stays exactly where it is.
        if (k > 0) put(routine_place(k));
        worst = std::min(worst, place_score(recorded(yours, false), recorded(target, false)));
    }
    car_direction = kept[0];
    car_x_pos = kept[1];
    car_y_pos = kept[2];
    car_z_pos = kept[3];
    mouse_x = kept[4];
    mouse_y = kept[5];
    return worst;
}

// Run for the drawing alone; the recorded frame is dropped.
void draw_routine(const routine& r)
{
    recorded(r, true);
}
