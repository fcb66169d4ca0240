#include "director/overview/legend.h"

#include "director/model/model.h"
#include "director/overview/overview_scene.h"
#include "director/pipeline/point_marks.h"
#include "director/pipeline/point_trace.h"
#include "director/pipeline/swapped_order.h"
#include "director/seam/world_camera.h"
#include "director/overview/overview.h"
#include "director/overview/overview_car.h"

namespace {

// The space after projection: the cube and, inside it, the view's picture
// as a solid.
std::vector<legend_entry> cube_legend()
{
    return {{marker::line, VOLUME_COLOUR, "cube from -1 to 1"},
            {marker::dashed, VOLUME_COLOUR, "far face (z = 1)"},
            {marker::box, VOLUME_COLOUR, "inside: what the view shows"}};
}

// The view's mark of the point followed where it is not the cross where the
// point lands: the ring of one the near or the far plane cuts. (The arrow
// to one off the side and the words for one behind the eye say themselves
// what they are.)
void point_legend(const captured_frame& frame, std::vector<legend_entry>& legend)
{
    if (!model.point.on) return;
    const viewport_box v = view_viewport();
    const marked_point m = view_mark_of(frame, model.point.at, trace_point(frame, model.point.at, v), v);
    if (m.mark == view_mark::cut)
        legend.push_back({marker::ring, POINT_COLOUR,
                          m.clip[2] > m.clip[3] ? "point beyond far: not drawn" : "point before near: not drawn"});
}

} // namespace

std::vector<legend_entry> overview_legend(const captured_frame& frame, bool ndc)
{
    if (!frame.scenery_drawn) return {};
    if (ndc) {
        std::vector<legend_entry> legend = cube_legend();
        point_legend(frame, legend);
        return legend;
    }
    const world_camera c = camera_in_world(frame);
    std::vector<legend_entry> legend{{marker::ring, EYE_COLOUR, "eye"}, {marker::line, SIGHT_COLOUR, "line of sight"}};
    if (c.looked && c.turned) legend.push_back({marker::dashed, SIGHT_COLOUR, "sight before the turn"});
    if (c.looked) legend.push_back({marker::cross, CENTRE_COLOUR, "gluLookAt centre"});
    legend.push_back({marker::line, RIGHT_COLOUR, "right axis"});
    legend.push_back({marker::line, UP_COLOUR, "up axis (as used)"});
    legend.push_back({marker::line, BACK_COLOUR, "back axis"});
    if (shows_up_argument(c)) legend.push_back({marker::dashed, UP_COLOUR, "up argument"});
    legend.push_back({marker::line, VOLUME_COLOUR, "volume, near, far"});
    if (c.far_clamped) legend.push_back({marker::line, VOLUME_COLOUR, "far corners drawn clamped"});
    if (volume_joins_dashed(frame)) legend.push_back({marker::dashed, VOLUME_COLOUR, "cut (it goes on)"});
    if (car_marked(frame)) legend.push_back({marker::line, CAR_ARROW_COLOUR, "car and its heading"});
    if (swapped_order_shown()) legend.push_back({marker::dashed, SWAPPED_COLOUR, "eye, turn and move swapped"});
    legend.push_back({marker::box, VOLUME_COLOUR, "inside: full colour"});
    legend.push_back({marker::washed, VOLUME_COLOUR, "outside: washed out"});
    point_legend(frame, legend);
    return legend;
}
