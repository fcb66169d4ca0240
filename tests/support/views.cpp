/*
 * Supplies world points of the houses and the car, the matrices that pose the car or the world
 * around it, and the check that ties them to a frame. expect_drawn() projects each point with the
 * caller's matrices and searches the feedback polygons for a vertex there in an accepted colour.
 */
#include "support/views.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/state.h"
#include "render/scene.h"

std::vector<vec3> house_points()
{
    const struct {
        double x, y, s;
    } houses[] = {{-20, 50, 5}, {0, 70, 10},   {20, -10, 8}, {40, 120, 10},
                  {-30, -50, 7}, {10, -60, 10}, {-20, 75, 8}, {-40, 140, 10}};
    std::vector<vec3> points;
    // Ten points a house: eight box corners, s to either side of the centre, and two ridge ends.
    // The first house spans x -25 to -15 and y 45 to 55, with walls 5 high and its ridge at z =
    // 7.5.
    for (const auto& h : houses) {
        for (double dx : {-1.0, 1.0})
            for (double dy : {-1.0, 1.0})
                for (double z : {0.0, 1.0}) points.push_back({h.x + dx * h.s, h.y + dy * h.s, z * h.s});
        points.push_back({h.x, h.y - h.s, 1.5 * h.s});
        points.push_back({h.x, h.y + h.s, 1.5 * h.s});
    }
    return points;
}

std::vector<vec3> car_points()
{
    return {{3, -3, 2}, {3, 3, 2}, {9, -2, 1}, {9, 2, 1}, {0, 0, 3}};
}

void place_car(float direction, float bump)
{
    car_direction = direction;
    car_x_pos = static_cast<float>(100.0 * std::sin(static_cast<double>(direction)));
    car_y_pos = static_cast<float>(100.0 * std::cos(static_cast<double>(direction)));
    car_z_pos = bump;
}

mat4 car_pose(float x, float y, float z, float direction)
{
    const double degrees = static_cast<double>(direction) * 180.0 / 3.1415926;
    return multiply(translation({x, y, z}), rotation(degrees, {0, 0, -1}));
}

mat4 world_in_car_frame(float x, float y, float dz, float direction)
{
    const double degrees = static_cast<double>(direction) * 180.0 / 3.1415926;
    // The translation acts first, then the turn. With dz = -z this is the inverse of car_pose().
    return multiply(rotation(degrees, {0, 0, 1}), translation({-x, -y, dz}));
}

int expect_drawn(const std::vector<fb_polygon>& polygons, const mat4& projection, const mat4& modelview,
                 const std::vector<vec3>& points, const std::vector<const float*>& colours, double tolerance)
{
    int checked = 0;
    for (vec3 point : points) {
        const vec3 at = to_window(projection, modelview, point, 400, 300);
        // Points near or beyond the edge are skipped without failing, since clipping may have
        // removed their vertices. Callers must check the returned count, which can be zero.
        if (at.x < 2 || at.x > 398 || at.y < 2 || at.y > 298 || at.z <= 0 || at.z >= 1) continue;
        ++checked;
        bool found = false;
        for (const fb_polygon& polygon : polygons)
            for (const fb_vertex& v : polygon)
                if (std::fabs(v.x - at.x) < tolerance && std::fabs(v.y - at.y) < tolerance)
                    for (const float* colour : colours) found = found || near_colour(v, colour);
        EXPECT_TRUE(found) << "(" << point.x << ", " << point.y << ", " << point.z << ") expected at window ("
                           << at.x << ", " << at.y << ")";
    }
    return checked;
}
