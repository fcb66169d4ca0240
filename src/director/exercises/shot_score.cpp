/*
 * Measures how alike two cameras show the scene: both project the same points, and the distance
 * between each pair in the picture becomes a credit from 0 to 1. The points are corners and rims
 * from scene_points and an even sampling of the surfaces from surface_points, with the car's own
 * moved by its matrix. Pairs are matched by index, so each list must come out in the same order
 * and length whatever the car's pose. Matrices are column-major as in OpenGL, with the translation
 * in elements 12 to 14.
 */
#include "director/exercises/shot_score.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/seam/car_box.h"
#include "render/scene.h"
#include "director/numbers/vec.h"

namespace {

// Points round each rim of the road.
constexpr int RIM_POINTS = 36;

matrix identity()
{
    matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

bool parallel(const camera_setup& c)
{
    return c.kind == projection_kind::ortho;
}

} // namespace

placed place(const matrix& m, const vector3& p, double aspect)
{
    const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A point behind the eye would be mirrored into the picture by the division. The negated test
    // also stops a w that is NaN.
    if (!(w > 0.0)) return {0.0, 0.0, false, false};
    const bool in_depth = std::fabs(z) <= w;
    // Distances come out in heights of the view: y runs from -0.5 to 0.5, and x is stretched by
    // the aspect to the same unit, so at aspect 1.5 the right edge is at 0.75. The limits are
    // tested against w, before any division.
    return {x / w * aspect / 2.0, y / w / 2.0, in_depth, in_depth && std::fabs(x) <= w && std::fabs(y) <= w};
}

// Ten points a house, then both rims, then the car's eight corners; routine_score splits the list
// by those last eight.
std::vector<vector3> scene_points(const matrix& car)
{
    std::vector<vector3> points;
    for (const house_place& h : HOUSES) {
        for (double dx : {-1.0, 1.0})
            for (double dy : {-1.0, 1.0})
                for (double z : {0.0, 1.0}) points.push_back({h.x + dx * h.s, h.y + dy * h.s, z * h.s});
        for (double dy : {-1.0, 1.0}) points.push_back({h.x, h.y + dy * h.s, 1.5 * h.s});
    }
    for (double r : {static_cast<double>(INNER_RADIUS), static_cast<double>(INNER_RADIUS + TRACK_WIDTH)})
        for (int k = 0; k < RIM_POINTS; ++k) {
            const double a = 2.0 * PI_D * k / RIM_POINTS;
            points.push_back({r * std::cos(a), r * std::sin(a), 0.0});
        }
    for (int k = 0; k < 8; ++k)
        points.push_back(transform_point(car, car_box_corner(k)));
    return points;
}

namespace {

// A rectangle from `corner` along `u` and `v`, at right angles: the
// centres of the cells of a grid of about SAMPLE_SPACING each way.
void sample_rectangle(const vector3& corner, const vector3& u, const vector3& v, std::vector<vector3>& points)
{
    // At least one cell, so that a side shorter than the spacing still gets a point. A side of 2.4
    // spacings gets two, at 0.25 and 0.75 of its length.
    const int n = std::max(1, static_cast<int>(std::lround(length(u) / SAMPLE_SPACING)));
    const int m = std::max(1, static_cast<int>(std::lround(length(v) / SAMPLE_SPACING)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) points.push_back(corner + u * ((i + 0.5) / n) + v * ((j + 0.5) / m));
}

// A triangle cut into k x k triangles like it, each about a SAMPLE_SPACING
// square: their centroids.
void sample_triangle(const vector3& a, const vector3& b, const vector3& c, std::vector<vector3>& points)
{
    const vector3 u = b - a, v = c - a;
    const double area = length(cross(u, v)) / 2.0;
    // The k * k pieces share the area, so k is the root of the area in spacings.
    const int k = std::max(1, static_cast<int>(std::lround(std::sqrt(area) / SAMPLE_SPACING)));
    for (int i = 0; i < k; ++i)
        for (int j = 0; i + j < k; ++j) {
            points.push_back(a + u * ((i + 1.0 / 3) / k) + v * ((j + 1.0 / 3) / k));
            // The upside-down triangle beside the upright one, missing at the slanted edge. With k
            // = 2 there are three upright and one upside down, four in all.
            if (i + j + 1 < k) points.push_back(a + u * ((i + 2.0 / 3) / k) + v * ((j + 2.0 / 3) / k));
        }
}

// The ground from the middle to the road's outer rim, in rings SAMPLE_SPACING
// apart, each with points SAMPLE_SPACING apart round it.
void sample_ground(std::vector<vector3>& points)
{
    const double outer = INNER_RADIUS + TRACK_WIDTH;
    const int rings = static_cast<int>(std::lround(outer / SAMPLE_SPACING));
    for (int k = 0; k < rings; ++k) {
        const double r = (k + 0.5) * outer / rings;
        // The count follows the ring's circumference, so the inner ground is sampled no more
        // densely than the outer.
        const int n = std::max(1, static_cast<int>(std::lround(2.0 * PI_D * r / SAMPLE_SPACING)));
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * PI_D * (i + 0.5) / n;
            points.push_back({r * std::cos(a), r * std::sin(a), 0.0});
        }
    }
}

// A house as draw_house makes it: four walls, two roof slopes from the
// eaves to the ridge, and a gable on each end.
void sample_house(const house_place& h, std::vector<vector3>& points)
{
    const double s = h.s;
    const vector3 c{h.x, h.y, 0.0};
    const vector3 along_x{2 * s, 0, 0}, along_y{0, 2 * s, 0}, up{0, 0, s};
    for (double side : {-1.0, 1.0}) {
        sample_rectangle(c + vector3{-s, side * s, 0}, along_x, up, points);
        sample_rectangle(c + vector3{side * s, -s, 0}, along_y, up, points);
        // Starts at the eaves, at height s on this side, and runs inwards by s and up by half of s
        // to the ridge at 1.5 s.
        sample_rectangle(c + vector3{side * s, -s, s}, along_y, vector3{-side * s, 0, 0.5 * s}, points);
        sample_triangle(c + vector3{-s, side * s, s}, c + vector3{s, side * s, s}, c + vector3{0, side * s, 1.5 * s},
                        points);
    }
}

// The six faces of the box round the car, in the car's frame.
void sample_car_box(const matrix& car, std::vector<vector3>& points)
{
    std::vector<vector3> box;
    // Corners 0 and 7 are used as opposite ends of the box, so their difference gives its three
    // sides.
    const vector3 low = car_box_corner(0), size = car_box_corner(7) - car_box_corner(0);
    const vector3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
    for (const vector3& from : {low, low + z}) sample_rectangle(from, x, y, box);
    for (const vector3& from : {low, low + y}) sample_rectangle(from, x, z, box);
    for (const vector3& from : {low, low + x}) sample_rectangle(from, y, z, box);
    // Sampling before moving keeps point k on the same spot of the car for any pose.
    for (const vector3& p : box) points.push_back(transform_point(car, p));
}

} // namespace

std::vector<vector3> surface_points(const matrix& car)
{
    // The ground and houses do not depend on the car, so they are sampled at the first call only
    // and copied after that.
    static const std::vector<vector3> scenery = [] {
        std::vector<vector3> points;
        sample_ground(points);
        for (const house_place& h : HOUSES) sample_house(h, points);
        return points;
    }();
    std::vector<vector3> points = scenery;
    sample_car_box(car, points);
    return points;
}

// The direction is in radians and turns the car's y axis towards x: at a quarter turn, y points
// along +x.
matrix car_at_pose(double x, double y, double z, double direction)
{
    matrix m = identity();
    m[0] = m[5] = std::cos(direction);
    m[1] = -std::sin(direction);
    m[4] = std::sin(direction);
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

matrix projection_matrix(const camera_setup& c, double aspect)
{
    matrix m{};
    const double n = c.near_plane, f = c.far_plane;
    // A parallel projection takes its limits as given and ignores the aspect. Equal limits in any
    // pair would divide by zero.
    if (c.kind == projection_kind::ortho) {
        m[0] = 2.0 / (c.right - c.left);
        m[5] = 2.0 / (c.top - c.bottom);
        m[10] = -2.0 / (f - n);
        m[12] = -(c.right + c.left) / (c.right - c.left);
        m[13] = -(c.top + c.bottom) / (c.top - c.bottom);
        m[14] = -(f + n) / (f - n);
        m[15] = 1.0;
        return m;
    }
    double l = c.left, r = c.right, b = c.bottom, t = c.top;
    if (c.kind == projection_kind::perspective) {
        // Dividing by 360 turns degrees into half the angle in radians: a fovy of 90 gives tan(pi
        // / 4) = 1, so t equals n.
        t = n * std::tan(c.fovy * PI_D / 360.0);
        b = -t;
        r = t * aspect;
        l = -r;
    }
    m[0] = 2.0 * n / (r - l);
    m[5] = 2.0 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    // Makes w the distance in front of the eye, which is why place can reject points by its sign.
    m[11] = -1.0;
    m[14] = -2.0 * f * n / (f - n);
    return m;
}

matrix look_at_matrix(const camera_setup& c)
{
    const vector3 eye = from_array(c.eye);
    const vector3 forward = normalised(from_array(c.centre) - eye);
    // The up vector must not lie along the line of sight, or the cross product is zero and gives
    // no side.
    const vector3 side = normalised(cross(forward, from_array(c.up)));
    // Side and forward are unit vectors at right angles, so their product needs no scaling.
    const vector3 up = cross(side, forward);
    matrix m = identity();
    const vector3 rows[3] = {side, up, forward * -1.0};
    for (int i = 0; i < 3; ++i) {
        m[i] = rows[i].x;
        m[4 + i] = rows[i].y;
        m[8 + i] = rows[i].z;
        // Moves the eye to the origin, measured along the rotated axes.
        m[12 + i] = -dot(rows[i], eye);
    }
    return m;
}

// Full credit up to EXACT_SHIFT, then a smooth fall: at HALF_SHIFT over is 1 and the credit 0.5;
// at twice that excess it is 0.2.
double shift_credit(double shift)
{
    if (shift <= EXACT_SHIFT) return 1.0;
    const double over = (shift - EXACT_SHIFT) / (HALF_SHIFT - EXACT_SHIFT);
    return 1.0 / (1.0 + over * over);
}

double shot_score(const camera_setup& yours, const matrix& your_car, const camera_setup& target,
                  const matrix& target_car, double aspect)
{
    if (parallel(yours) != parallel(target)) return 0.0;
    const matrix mine = matrix_product(projection_matrix(yours, aspect), look_at_matrix(yours));
    const matrix theirs = matrix_product(projection_matrix(target, aspect), look_at_matrix(target));
    std::vector<vector3> a = scene_points(your_car), b = scene_points(target_car);
    const std::vector<vector3> a_surfaces = surface_points(your_car), b_surfaces = surface_points(target_car);
    a.insert(a.end(), a_surfaces.begin(), a_surfaces.end());
    b.insert(b.end(), b_surfaces.begin(), b_surfaces.end());
    double sum = 0.0;
    int counted = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const placed p = place(mine, a[k], aspect), q = place(theirs, b[k], aspect);
        // Points that neither picture shows are left out, so that agreeing on what is out of view
        // earns nothing.
        if (!p.in_picture && !q.in_picture) continue;
        ++counted;
        if (p.in_depth && q.in_depth) sum += shift_credit(std::hypot(p.x - q.x, p.y - q.y));
    }
    // With nothing in either picture the score is 0, unlike share in the routine's score, which
    // gives 1.
    return counted ? sum / counted : 0.0;
}
