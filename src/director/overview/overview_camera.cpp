#include "director/overview/overview_camera.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/numbers/vec.h"
#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"

namespace {

const double TO_RADIANS = PI_D / 180.0;
const double OVERVIEW_FOVY = 40.0; // degrees
// The overview's azimuth that sees the space after projection from straight
// in front; the start azimuth sees it from 20 degrees to the right.
const float NDC_FRONT_AZIMUTH = -80.0f;
// A little room round the region, so that nothing touches the picture's edge.
const double FIT_MARGIN = 1.08;

// The region the overview keeps in sight: the world's, carried into the
// eye's frame and stood upright there, or the sphere round the cube.
region shown_region()
{
    const overview_space space = model.overview.space;
    region r = space == overview_space::ndc ? region{{0, 0, 0}, std::sqrt(3.0)} : overview_region(derived.captured);
    if (space == overview_space::eye)
        r.centre = transform_point(matrix_product(EYE_UPRIGHT, derived.captured.scenery_modelview), r.centre);
    return r;
}

double overview_distance(const region& r)
{
    const double aspect = static_cast<double>(overview_width()) / row_height();
    const double half_fovy = OVERVIEW_FOVY * TO_RADIANS / 2;
    const double half = std::min(half_fovy, std::atan(aspect * std::tan(half_fovy)));
    return FIT_MARGIN * r.radius / std::sin(half) / model.overview.zoom;
}

} // namespace

double overview_scale()
{
    return row_height() / 2.0 / (overview_distance(shown_region()) * std::tan(OVERVIEW_FOVY * TO_RADIANS / 2));
}

// From outside the region, at a distance where the whole of it fits the
// narrower of the two fields of view, divided by the wheel's zoom. In
// normalized device coordinates the region is the sphere round the cube; in
// the eye's frame it is the world's region, carried there and stood upright.
void set_overview_camera()
{
    const overview_space space = model.overview.space;
    const region r = shown_region();
    const double aspect = static_cast<double>(overview_width()) / row_height();
    const double d = overview_distance(r);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_perspective(OVERVIEW_FOVY, aspect, std::max(1.0, d - 2.0 * r.radius), d + 2.0 * r.radius);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double elevation = model.overview.elevation * TO_RADIANS;
    if (space == overview_space::ndc) {
        // After projection x is right, y up and z away from the eye, a
        // left-handed space: seen from the front, the eye's side, through a
        // mirror in z, with x to the right as in the view. A little to the
        // right and above at the start.
        const double azimuth = (model.overview.azimuth - NDC_FRONT_AZIMUTH) * TO_RADIANS;
        send_look_at(d * std::cos(elevation) * std::sin(azimuth), d * std::sin(elevation),
                     d * std::cos(elevation) * std::cos(azimuth), 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        const GLdouble mirror[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
        send_matrix(mirror);
        return;
    }
    const double azimuth = model.overview.azimuth * TO_RADIANS;
    send_look_at(r.centre.x + d * std::cos(elevation) * std::cos(azimuth),
                 r.centre.y + d * std::cos(elevation) * std::sin(azimuth), r.centre.z + d * std::sin(elevation),
                 r.centre.x, r.centre.y, r.centre.z, 0.0, 0.0, 1.0);
    if (space == overview_space::eye) send_matrix(EYE_UPRIGHT.data());
}
