#include "director/overview/legend.h"

#include "director/overview/overview_scene.h"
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

} // namespace

std::vector<legend_entry> overview_legend(const captured_frame& frame, bool ndc)
{
    if (ndc) return frame.scenery_drawn ? cube_legend() : std::vector<legend_entry>{};
    if (!frame.scenery_drawn) return {};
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
    legend.push_back({marker::box, VOLUME_COLOUR, "inside: full colour"});
    legend.push_back({marker::washed, VOLUME_COLOUR, "outside: washed out"});
    return legend;
}
