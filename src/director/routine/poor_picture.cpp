#include "director/routine/poor_picture.h"

#include <cmath>

#include "core/state.h"
#include "director/numbers/formatted.h"
#include "director/seam/world_camera.h"
#include "render/scene.h"

namespace {

// Inside the walls, or under the roof, whose ridge runs along y at 1.5 s.
bool inside_house(const house_place& h, const vector3& p)
{
    const double across = std::fabs(p.x - h.x), along = std::fabs(p.y - h.y);
    if (across >= h.s || along >= h.s || p.z <= 0.0) return false;
    return p.z < h.s + 0.5 * (h.s - across);
}

// A point of the world is in the volume where the clip stage keeps it.
bool in_volume(const matrix& to_clip, const vector3& p)
{
    double clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = to_clip[row] * p.x + to_clip[4 + row] * p.y + to_clip[8 + row] * p.z + to_clip[12 + row];
    const double w = clip[3];
    return w > 0.0 && std::fabs(clip[0]) <= w && std::fabs(clip[1]) <= w && std::fabs(clip[2]) <= w;
}

// The ground out to the road's outer edge, every few units, and each house
// as a lattice through its walls and a line along its ridge, some units
// apart: near a house, its walls can fill the picture between its corners.
bool scene_in_volume(const matrix& to_clip)
{
    const double edge = INNER_RADIUS + TRACK_WIDTH;
    for (double x = -edge; x <= edge; x += 5.0)
        for (double y = -edge; y <= edge; y += 5.0)
            if (x * x + y * y <= edge * edge && in_volume(to_clip, {x, y, 0.0})) return true;
    const int STEPS = 4;
    for (const house_place& h : HOUSES)
        for (int i = 0; i <= STEPS; ++i)
            for (int j = 0; j <= STEPS; ++j) {
                const double x = h.x + h.s * (2.0 * i / STEPS - 1.0), y = h.y + h.s * (2.0 * j / STEPS - 1.0);
                if (in_volume(to_clip, {h.x, y, 1.5 * h.s})) return true;
                for (int k = 0; k <= STEPS; ++k)
                    if (in_volume(to_clip, {x, y, h.s * k / STEPS})) return true;
            }
    return false;
}

} // namespace

std::string poor_picture_note(const captured_frame& frame)
{
    if (!frame.scenery_drawn) return "";
    const world_camera c = camera_in_world(frame);
    for (int i = 0; i < HOUSE_COUNT; ++i)
        if (inside_house(HOUSES[i], c.eye))
            return formatted("The eye is inside house %d, at (%g, %g): the picture shows its walls from within.", i + 1,
                             HOUSES[i].x, HOUSES[i].y);
    if (!scene_in_volume(matrix_product(frame.projection, frame.scenery_modelview)))
        return "Nothing of the scene is in the viewing volume: the picture shows the background alone.";
    return "";
}
