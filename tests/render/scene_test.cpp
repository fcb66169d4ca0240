// The scene's geometry, read back through GL feedback from an orthographic
// camera looking straight down, so window coordinates give world x and y and
// depth gives world z.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/state.h"
#include "render/scene.h"
#include "support/gl_window.h"

namespace {

struct box {
    double left, right, bottom, top;
};
const double DEPTH_RANGE = 1000.0;

struct world_vertex {
    vec3 at;
    fb_vertex seen;
};

box view_box;
void (*drawing)();

// Every vertex drawn, mapped back to the coordinates it was given in.
std::vector<std::vector<world_vertex>> drawn_from_above(box b, void (*draw)())
{
    view_box = b;
    drawing = draw;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(b.left, b.right, b.bottom, b.top, -DEPTH_RANGE, DEPTH_RANGE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const std::vector<fb_polygon> polygons = feedback([] { drawing(); });
    std::vector<std::vector<world_vertex>> out;
    for (const fb_polygon& polygon : polygons) {
        std::vector<world_vertex> w;
        for (const fb_vertex& v : polygon) {
            w.push_back({{view_box.left + v.x / 400.0 * (view_box.right - view_box.left),
                          view_box.bottom + v.y / 300.0 * (view_box.top - view_box.bottom),
                          DEPTH_RANGE * (1.0 - 2.0 * v.depth)},
                         v});
        }
        out.push_back(w);
    }
    return out;
}

std::vector<vec3> vertices_of(const std::vector<std::vector<world_vertex>>& polygons, const float* colour)
{
    std::vector<vec3> out;
    for (const auto& polygon : polygons)
        for (const world_vertex& v : polygon)
            if (near_colour(v.seen, colour)) out.push_back(v.at);
    return out;
}

// Distinct values, merged within a tolerance.
std::vector<double> distinct(std::vector<double> values, double tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    for (double v : values)
        if (out.empty() || v - out.back() > tolerance) out.push_back(v);
    return out;
}

bool same_point(vec3 a, vec3 b, double tolerance)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

// Each expected point is drawn, and nothing else is.
void expect_point_set(const std::vector<vec3>& drawn, const std::vector<vec3>& expected, double tolerance)
{
    ASSERT_FALSE(drawn.empty());
    for (vec3 e : expected) {
        const bool found = std::any_of(drawn.begin(), drawn.end(),
                                       [&](vec3 d) { return same_point(d, e, tolerance); });
        EXPECT_TRUE(found) << "missing (" << e.x << ", " << e.y << ", " << e.z << ")";
    }
    for (vec3 d : drawn) {
        const bool known = std::any_of(expected.begin(), expected.end(),
                                       [&](vec3 e) { return same_point(d, e, tolerance); });
        EXPECT_TRUE(known) << "stray (" << d.x << ", " << d.y << ", " << d.z << ")";
    }
}

class Scene : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

} // namespace

TEST(Colours, HaveTheirDocumentedValues)
{
    const struct {
        const float* colour;
        float r, g, b;
    } table[] = {{grass, 0.0f, 0.8f, 0.1f},      {road, 0.2f, 0.2f, 0.2f},      {house_wall, 0.7f, 0.4f, 0.2f},
                 {house_roof, 0.8f, 0.0f, 0.2f}, {car_body, 0.2f, 0.0f, 0.9f},  {car_axle, 0.4f, 0.4f, 0.4f},
                 {car_wheel, 1.0f, 0.0f, 0.0f}};
    for (const auto& row : table) {
        EXPECT_EQ(row.colour[0], row.r);
        EXPECT_EQ(row.colour[1], row.g);
        EXPECT_EQ(row.colour[2], row.b);
    }
}

TEST_F(Scene, HouseOfScaleTenIsABoxWithAGableRoof)
{
    const auto polygons = drawn_from_above({-20, 20, 55, 85}, [] { draw_house(0.0f, 70.0f, 10.0f); });
    // Walls: the eight corners of the 20 x 20 x 10 box centred on (0, 70).
    std::vector<vec3> corners;
    for (double x : {-10.0, 10.0})
        for (double y : {60.0, 80.0})
            for (double z : {0.0, 10.0}) corners.push_back({x, y, z});
    expect_point_set(vertices_of(polygons, house_wall), corners, 1e-2);
    // Roof and gables: the four top corners and the ridge at height 15.
    const std::vector<vec3> roof = {{-10, 60, 10}, {10, 60, 10}, {-10, 80, 10}, {10, 80, 10},
                                    {0, 60, 15},   {0, 80, 15}};
    expect_point_set(vertices_of(polygons, house_roof), roof, 1e-2);
    // Nothing else is drawn in other colours.
    std::size_t total = 0;
    for (const auto& polygon : polygons) total += polygon.size();
    EXPECT_EQ(total, vertices_of(polygons, house_wall).size() + vertices_of(polygons, house_roof).size());

    // And each face is whole, in its plane: every polygon lies in one wall,
    // roof slope or gable, and each of them is covered once, 20 x 10 a wall,
    // 20 x sqrt(10^2 + 5^2) a slope, 20 x 5 / 2 a gable.
    const struct {
        const char* name;
        const float* colour;
        bool (*holds)(vec3);
        double area;
    } faces[] = {
        {"wall x = -10", house_wall, [](vec3 p) { return std::fabs(p.x + 10) < 1e-2; }, 200},
        {"wall x = 10", house_wall, [](vec3 p) { return std::fabs(p.x - 10) < 1e-2; }, 200},
        {"wall y = 60", house_wall, [](vec3 p) { return std::fabs(p.y - 60) < 1e-2; }, 200},
        {"wall y = 80", house_wall, [](vec3 p) { return std::fabs(p.y - 80) < 1e-2; }, 200},
        {"slope x < 0", house_roof, [](vec3 p) { return std::fabs(p.z - (15 + p.x / 2)) < 1e-2 && p.x < 1e-2; }, 20 * std::sqrt(125.0)},
        {"slope x > 0", house_roof, [](vec3 p) { return std::fabs(p.z - (15 - p.x / 2)) < 1e-2 && p.x > -1e-2; }, 20 * std::sqrt(125.0)},
        {"gable y = 60", house_roof, [](vec3 p) { return std::fabs(p.y - 60) < 1e-2; }, 50},
        {"gable y = 80", house_roof, [](vec3 p) { return std::fabs(p.y - 80) < 1e-2; }, 50},
    };
    double area[8] = {};
    for (const auto& polygon : polygons) {
        double a = 0;
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            const vec3 o = polygon[0].at, u = polygon[k].at, v = polygon[k + 1].at;
            const vec3 e{u.x - o.x, u.y - o.y, u.z - o.z}, f{v.x - o.x, v.y - o.y, v.z - o.z};
            a += std::sqrt(std::pow(e.y * f.z - e.z * f.y, 2) + std::pow(e.z * f.x - e.x * f.z, 2) +
                           std::pow(e.x * f.y - e.y * f.x, 2)) / 2;
        }
        int in = -1;
        for (int k = 0; k < 8 && in < 0; ++k)
            if (near_colour(polygon[0].seen, faces[k].colour) &&
                std::all_of(polygon.begin(), polygon.end(), [&](const world_vertex& v) { return faces[k].holds(v.at); }))
                in = k;
        EXPECT_GE(in, 0) << "a polygon in no face, from (" << polygon[0].at.x << ", " << polygon[0].at.y << ", "
                         << polygon[0].at.z << ")";
        if (in >= 0) area[in] += a;
    }
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(area[k], faces[k].area, 0.05) << faces[k].name;
}

TEST_F(Scene, DrawingRoutinesLeaveTheMatrixStackAsTheyFoundIt)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    const mat4 before = gl_matrix(GL_MODELVIEW_MATRIX);
    GLint depth_before = 0, depth_after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_before);
    draw_house(5, 6, 7);
    draw_car();
    draw_scenery();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_after);
    EXPECT_EQ(depth_after, depth_before);
    EXPECT_EQ(gl_matrix(GL_MODELVIEW_MATRIX), before);
}

TEST_F(Scene, GrassDiscRoadRingAndEightHouses)
{
    const auto polygons = drawn_from_above({-200, 200, -150, 150}, draw_scenery);
    // Grass first, then road, then houses.
    ASSERT_FALSE(polygons.empty());
    EXPECT_TRUE(near_colour(polygons.front().front().seen, grass));

    std::vector<double> grass_radii, road_radii, road_angles;
    for (vec3 v : vertices_of(polygons, grass)) {
        EXPECT_NEAR(v.z, 0.0, 1e-3);
        grass_radii.push_back(std::hypot(v.x, v.y));
    }
    for (vec3 v : vertices_of(polygons, road)) {
        EXPECT_NEAR(v.z, 0.0, 1e-3);
        const double r = std::hypot(v.x, v.y);
        road_radii.push_back(r);
        if (std::fabs(r - 110.0) < 1e-2) road_angles.push_back(std::atan2(v.y, v.x));
    }
    // Five loops: the disc has rings at 18, 36, ..., 90 round its centre and
    // the road has rings at 90, 94, ..., 110; fifty slices round.
    const std::vector<double> grass_rings = distinct(grass_radii, 1e-2);
    ASSERT_EQ(grass_rings.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(grass_rings[k], 18.0 * k, 1e-2);
    const std::vector<double> road_rings = distinct(road_radii, 1e-2);
    ASSERT_EQ(road_rings.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(road_rings[k], 90.0 + 4.0 * k, 1e-2);
    EXPECT_EQ(distinct(road_angles, 1e-4).size(), 50u);

    // Each house of the table shows its ridge ends at one and a half times its scale.
    const struct {
        double x, y, s;
    } houses[] = {{-20, 50, 5}, {0, 70, 10},   {20, -10, 8}, {40, 120, 10},
                  {-30, -50, 7}, {10, -60, 10}, {-20, 75, 8}, {-40, 140, 10}};
    const std::vector<vec3> roof = vertices_of(polygons, house_roof);
    std::vector<vec3> ridges;
    for (vec3 v : roof)
        if (std::any_of(std::begin(houses), std::end(houses),
                        [&](const auto& h) { return std::fabs(v.z - 1.5 * h.s) < 1e-2; }))
            ridges.push_back(v);
    std::vector<vec3> expected_ridges;
    for (const auto& h : houses) {
        expected_ridges.push_back({h.x, h.y - h.s, 1.5 * h.s});
        expected_ridges.push_back({h.x, h.y + h.s, 1.5 * h.s});
    }
    expect_point_set(ridges, expected_ridges, 2e-2);
    // Walls stand on the ground up to the house's scale.
    double lowest = 1e9, highest = -1e9;
    for (vec3 v : vertices_of(polygons, house_wall)) {
        lowest = std::min(lowest, v.z);
        highest = std::max(highest, v.z);
    }
    EXPECT_NEAR(lowest, 0.0, 1e-2);
    EXPECT_NEAR(highest, 10.0, 1e-2);
}

TEST_F(Scene, CarHasAConeBodyAndTwoAxlesWithWheels)
{
    const auto polygons = drawn_from_above({-5, 15, -7.5, 7.5}, draw_car);
    const double pi = std::acos(-1.0);
    const double tilt = 95.0 * pi / 180.0;
    const vec3 axis = {std::sin(tilt), 0.0, std::cos(tilt)};

    // Body: every vertex lies within the cone from radius 2 at (0, 0, 3) to
    // radius 1 twelve units along the axis; the lateral surface has 13 rings.
    std::vector<double> along;
    for (vec3 v : vertices_of(polygons, car_body)) {
        const vec3 d = {v.x, v.y, v.z - 3.0};
        const double t = d.x * axis.x + d.y * axis.y + d.z * axis.z;
        const vec3 radial = {d.x - t * axis.x, d.y - t * axis.y, d.z - t * axis.z};
        const double r = std::sqrt(radial.x * radial.x + radial.y * radial.y + radial.z * radial.z);
        EXPECT_GE(t, -1e-2);
        EXPECT_LE(t, 12.0 + 1e-2);
        EXPECT_LE(r, 2.0 - t / 12.0 + 1e-2);
        along.push_back(t);
    }
    const std::vector<double> rings = distinct(along, 1e-2);
    ASSERT_EQ(rings.size(), 13u);
    EXPECT_NEAR(rings.front(), 0.0, 1e-2);
    EXPECT_NEAR(rings.back(), 12.0, 1e-2);

    // Wheels: flat discs across the car's y axis, touching the ground.
    const struct {
        double x, y, z, radius;
    } wheels[] = {{3, -3, 2, 2}, {3, 3, 2, 2}, {9, -2, 1, 1}, {9, 2, 1, 1}};
    int on_wheel[4] = {0, 0, 0, 0};
    double lowest = 1e9;
    for (vec3 v : vertices_of(polygons, car_wheel)) {
        lowest = std::min(lowest, v.z);
        bool placed = false;
        for (int k = 0; k < 4; ++k) {
            const auto& w = wheels[k];
            if (std::fabs(v.y - w.y) < 1e-2 && std::hypot(v.x - w.x, v.z - w.z) <= w.radius + 1e-2) {
                ++on_wheel[k];
                placed = true;
            }
        }
        EXPECT_TRUE(placed) << "wheel vertex at (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
    for (int n : on_wheel) EXPECT_GT(n, 0);
    EXPECT_NEAR(lowest, 0.0, 1e-2);

    // Axles: a rear one of radius 0.5 from y = -3 to 3 at (3, 2), a front one
    // of radius 0.3 from y = -2 to 2 at (9, 1).
    for (vec3 v : vertices_of(polygons, car_axle)) {
        const bool rear = std::fabs(std::hypot(v.x - 3, v.z - 2) - 0.5) < 1e-2 && std::fabs(v.y) <= 3 + 1e-2;
        const bool front = std::fabs(std::hypot(v.x - 9, v.z - 1) - 0.3) < 1e-2 && std::fabs(v.y) <= 2 + 1e-2;
        EXPECT_TRUE(rear || front) << "axle vertex at (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
}

namespace {

// A vertex in the cylindrical coordinates of a quadric's axis: distance t
// along the axis from its origin, radius r from it, and angle a round it.
struct on_axis {
    double t, r, a;
};

on_axis around(vec3 v, vec3 origin, vec3 axis)
{
    // Two unit vectors across the axis; which two does not matter for counting.
    const vec3 helper = std::fabs(axis.y) < 0.9 ? vec3{0, 1, 0} : vec3{1, 0, 0};
    const vec3 u = {axis.y * helper.z - axis.z * helper.y, axis.z * helper.x - axis.x * helper.z,
                    axis.x * helper.y - axis.y * helper.x};
    const double u_length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    const vec3 e1 = {u.x / u_length, u.y / u_length, u.z / u_length};
    const vec3 e2 = {axis.y * e1.z - axis.z * e1.y, axis.z * e1.x - axis.x * e1.z, axis.x * e1.y - axis.y * e1.x};
    const vec3 d = {v.x - origin.x, v.y - origin.y, v.z - origin.z};
    const double t = d.x * axis.x + d.y * axis.y + d.z * axis.z;
    const double p1 = d.x * e1.x + d.y * e1.y + d.z * e1.z;
    const double p2 = d.x * e2.x + d.y * e2.y + d.z * e2.z;
    return {t, std::hypot(p1, p2), std::atan2(p2, p1)};
}

// Distinct angles round a circle, merged within a tolerance, counting -pi and
// pi as one.
std::size_t distinct_angles(std::vector<double> angles, double tolerance)
{
    const double two_pi = 2.0 * std::acos(-1.0);
    for (double& a : angles) a = std::fmod(a + two_pi, two_pi);
    std::vector<double> out = distinct(angles, tolerance);
    if (out.size() > 1 && out.front() + two_pi - out.back() <= tolerance) out.pop_back();
    return out.size();
}

const double CAR_TOLERANCE = 1e-2;

} // namespace

TEST_F(Scene, EachCarQuadricHasItsSlicesStacksAndLoops)
{
    const auto polygons = drawn_from_above({-5, 15, -7.5, 7.5}, draw_car);
    const double pi = std::acos(-1.0);
    const vec3 body_axis = {std::sin(95.0 * pi / 180.0), 0.0, std::cos(95.0 * pi / 180.0)};
    const vec3 axle_axis = {0.0, 1.0, 0.0};

    // Cylinders: slices are the distinct angles of the lateral surface away
    // from its ends (where the body's caps meet it), stacks one less than its
    // distinct rings.
    const struct {
        const char* name;
        const float* colour;
        vec3 origin, axis;
        double base, top, length, slices_from, slices_to;
        std::size_t slices, stacks;
    } cylinders[] = {
        {"body", car_body, {0, 0, 3}, body_axis, 2, 1, 12, 0.5, 11.5, 10, 12},
        {"rear axle", car_axle, {3, -3, 2}, axle_axis, 0.5, 0.5, 6, -CAR_TOLERANCE, 6 + CAR_TOLERANCE, 10, 1},
        {"front axle", car_axle, {9, -2, 1}, axle_axis, 0.3, 0.3, 4, -CAR_TOLERANCE, 4 + CAR_TOLERANCE, 10, 1},
    };
    for (const auto& c : cylinders) {
        SCOPED_TRACE(c.name);
        std::vector<double> rings, angles;
        for (vec3 v : vertices_of(polygons, c.colour)) {
            const on_axis q = around(v, c.origin, c.axis);
            const double surface = c.base + (c.top - c.base) * q.t / c.length;
            if (q.t < -CAR_TOLERANCE || q.t > c.length + CAR_TOLERANCE || std::fabs(q.r - surface) > CAR_TOLERANCE)
                continue;
            rings.push_back(q.t);
            if (q.t > c.slices_from && q.t < c.slices_to) angles.push_back(q.a);
        }
        EXPECT_EQ(distinct_angles(angles, CAR_TOLERANCE), c.slices);
        EXPECT_EQ(distinct(rings, CAR_TOLERANCE).size(), c.stacks + 1);
    }

    // Discs: slices are the distinct angles inside the rim (the body's rim is
    // shared with its cone), loops one less than the distinct radii.
    const struct {
        const char* name;
        const float* colour;
        vec3 origin, axis;
        double at, radius;
        std::size_t slices, loops;
    } discs[] = {
        {"body, wide end", car_body, {0, 0, 3}, body_axis, 0, 2, 25, 5},
        {"body, narrow end", car_body, {0, 0, 3}, body_axis, 12, 1, 20, 5},
        {"rear wheel, right", car_wheel, {3, -3, 2}, axle_axis, 0, 2, 25, 5},
        {"rear wheel, left", car_wheel, {3, -3, 2}, axle_axis, 6, 2, 25, 5},
        {"front wheel, right", car_wheel, {9, -2, 1}, axle_axis, 0, 1, 20, 5},
        {"front wheel, left", car_wheel, {9, -2, 1}, axle_axis, 4, 1, 20, 5},
    };
    for (const auto& d : discs) {
        SCOPED_TRACE(d.name);
        std::vector<double> radii, angles;
        for (vec3 v : vertices_of(polygons, d.colour)) {
            const on_axis q = around(v, d.origin, d.axis);
            if (std::fabs(q.t - d.at) > CAR_TOLERANCE || q.r > d.radius + CAR_TOLERANCE) continue;
            radii.push_back(q.r);
            if (q.r > CAR_TOLERANCE && q.r < d.radius - CAR_TOLERANCE) angles.push_back(q.a);
        }
        EXPECT_EQ(distinct_angles(angles, CAR_TOLERANCE), d.slices);
        const std::vector<double> rings = distinct(radii, CAR_TOLERANCE);
        ASSERT_EQ(rings.size(), d.loops + 1);
        for (std::size_t k = 0; k < rings.size(); ++k) EXPECT_NEAR(rings[k], d.radius * k / d.loops, CAR_TOLERANCE);
    }
}

// The outlines that the director's overview draws: each quadric cut into a
// single ring (its disc a fan round the centre, its cylinder one band), the
// same slices round, the houses as they are.
TEST_F(Scene, OutlinesCutEachQuadricIntoASingleRing)
{
    const auto scenery = drawn_from_above({-200, 200, -150, 150}, draw_scenery_outline);
    std::vector<double> grass_radii, road_radii, road_angles;
    for (vec3 v : vertices_of(scenery, grass)) grass_radii.push_back(std::hypot(v.x, v.y));
    for (vec3 v : vertices_of(scenery, road)) {
        const double r = std::hypot(v.x, v.y);
        road_radii.push_back(r);
        if (std::fabs(r - 110.0) < 1e-2) road_angles.push_back(std::atan2(v.y, v.x));
    }
    const std::vector<double> grass_rings = distinct(grass_radii, 1e-2), road_rings = distinct(road_radii, 1e-2);
    ASSERT_EQ(grass_rings.size(), 2u);
    EXPECT_NEAR(grass_rings[0], 0.0, 1e-2);
    EXPECT_NEAR(grass_rings[1], 90.0, 1e-2);
    ASSERT_EQ(road_rings.size(), 2u);
    EXPECT_NEAR(road_rings[0], 90.0, 1e-2);
    EXPECT_NEAR(road_rings[1], 110.0, 1e-2);
    EXPECT_EQ(distinct(road_angles, 1e-4).size(), 50u);
    const auto full = drawn_from_above({-200, 200, -150, 150}, draw_scenery);
    for (const float* colour : {house_wall, house_roof}) {
        const std::vector<vec3> outline_houses = vertices_of(scenery, colour), full_houses = vertices_of(full, colour);
        ASSERT_EQ(outline_houses.size(), full_houses.size());
        for (std::size_t k = 0; k < full_houses.size(); ++k)
            EXPECT_TRUE(same_point(outline_houses[k], full_houses[k], 1e-6)) << "house vertex " << k;
    }

    const auto car = drawn_from_above({-5, 15, -7.5, 7.5}, draw_car_outline);
    const double tilt = 95.0 * std::acos(-1.0) / 180.0;
    const vec3 axis = {std::sin(tilt), 0.0, std::cos(tilt)};
    std::vector<double> along;
    for (vec3 v : vertices_of(car, car_body)) along.push_back(v.x * axis.x + v.y * axis.y + (v.z - 3.0) * axis.z);
    const std::vector<double> body_rings = distinct(along, 1e-2);
    ASSERT_EQ(body_rings.size(), 2u) << "the cone in one band, from its wide end to its nose";
    EXPECT_NEAR(body_rings[0], 0.0, 1e-2);
    EXPECT_NEAR(body_rings[1], 12.0, 1e-2);
    const struct {
        double x, y, z, radius;
    } wheels[] = {{3, -3, 2, 2}, {3, 3, 2, 2}, {9, -2, 1, 1}, {9, 2, 1, 1}};
    for (const auto& w : wheels) {
        SCOPED_TRACE(testing::Message() << "wheel at y = " << w.y);
        std::vector<double> radii;
        for (vec3 v : vertices_of(car, car_wheel))
            if (std::fabs(v.y - w.y) < 1e-2 && std::hypot(v.x - w.x, v.z - w.z) <= w.radius + 1e-2)
                radii.push_back(std::hypot(v.x - w.x, v.z - w.z));
        const std::vector<double> rings = distinct(radii, 1e-2);
        ASSERT_EQ(rings.size(), 2u) << "a fan from the centre to the rim";
        EXPECT_NEAR(rings[0], 0.0, 1e-2);
        EXPECT_NEAR(rings[1], w.radius, 1e-2);
    }
}
