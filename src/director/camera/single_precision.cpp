/*
 * Tells whether a camera's numbers can give GL a usable picture, and warns when the picture would
 * be a poor one. problem_of tests the numbers in double and, only when all of those tests pass,
 * hands the camera to single_precision_problem, which repeats in float the arithmetic that could
 * overflow or collapse there. Both stop at the first problem and give a message with the index of
 * an argument to blame. poor_camera_note is a separate question, meant for a camera that has
 * already passed: it divides by near without testing it.
 */
#include "director/camera/single_precision.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>

#include "director/numbers/vec.h"
#include "director/seam/world_camera.h"

namespace {

// The smallest step of a float near v.
double float_step(double v)
{
    const float f = as_float(std::fabs(v));
    // The gap to the next float above |v|. It grows with the number: from 8388608 (2^23) a float
    // moves in whole units.
    return static_cast<double>(std::nextafter(f, INFINITY) - f);
}

bool finite_float(double v)
{
    return std::isfinite(as_float(v));
}

struct float3 {
    float x, y, z;
};

float3 minus(float3 a, float3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float3 across(float3 a, float3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Normalised in single precision as gluLookAt does; false when its length is
// zero or not finite there.
bool unit(float3& v)
{
    // The squares can leave float's range though the components do not: a component above about
    // 1.8e19 makes the length infinite, and a vector as short as 1e-23 gets length zero.
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(l > 0.0f) || !std::isfinite(l)) return false;
    v = {v.x / l, v.y / l, v.z / l};
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float3 single(const double* v)
{
    return {as_float(v[0]), as_float(v[1]), as_float(v[2])};
}

float plus_dot(float3 a, float3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// gluLookAt's frame in single precision: false when it cannot be made or its
// translation is not finite.
bool look_at_finite(const camera_setup& c)
{
    const float3 eye = single(c.eye);
    // Each point is rounded before the subtraction, so points apart in double can meet here: x of
    // 100000000 and 100000001 are the same float, and forward becomes zero.
    float3 forward = minus(single(c.centre), eye), up = single(c.up);
    if (!unit(forward)) return false;
    float3 side = across(forward, up);
    if (!unit(side)) return false;
    // Not normalised: the cross product of two perpendicular unit vectors already has length 1.
    const float3 new_up = across(side, forward);
    // The eye's components along the three axes, which make up the view's translation. Their signs
    // are left out, since only finiteness is tested.
    const float t[3] = {plus_dot(side, eye), plus_dot(new_up, eye), plus_dot(forward, eye)};
    return std::isfinite(t[0]) && std::isfinite(t[1]) && std::isfinite(t[2]);
}

camera_problem fault(const std::string& message, int argument)
{
    return {"Cannot make a camera: " + message, argument};
}

} // namespace

// Returns the first problem found. The argument loop comes first, so that the tests after it work
// on numbers that are each finite as floats. The aspect must not be zero, as the perspective scale
// is divided by it.
camera_problem single_precision_problem(const camera_setup& c, double aspect)
{
    for (int i = 0; i < argument_count(c); ++i)
        if (!finite_float(argument(c, i)))
            return fault(std::string(argument_name(c, i)) + " is beyond the largest number single precision holds "
                                                             "(3.4e38), which GL works in.",
                         i);
    if (!look_at_finite(c))
        return fault("in single precision, which gluLookAt works in, the eye, centre and up give no finite frame.", 0);
    const bool perspective = c.kind == projection_kind::perspective;
    // Arguments 0 to 8 are the look-at's. A perspective camera then has fovy 9, near 10, far 11;
    // the others have their four sides at 9 to 12, near 13 and far 14.
    const int near_index = perspective ? 10 : 13;
    if (perspective) {
        // gluPerspective works in double; GL keeps what it makes in single.
        const double cotangent = 1.0 / std::tan(c.fovy * PI_D / 360.0);
        const double depth = c.far_plane - c.near_plane;
        // The projection's x and y scales. With fovy 90 the cotangent is 1, and an aspect of 2
        // makes the x scale 0.5.
        if (!finite_float(cotangent / aspect) || !finite_float(cotangent))
            return fault("fovy is so small that the projection's scale, 1 / tan(fovy / 2), is beyond single "
                         "precision.",
                         9);
        // The two depth entries of the matrix, without their signs: near 1 and far 500 give about
        // 2.004 and 1.004.
        if (!finite_float(2.0 * c.far_plane * c.near_plane / depth) || !finite_float((c.far_plane + c.near_plane) / depth))
            return fault("near and far give a depth scale beyond single precision.", near_index + 1);
        return {};
    }
    // glFrustum and glOrtho work in single precision.
    const float width = as_float(c.right) - as_float(c.left);
    const float height = as_float(c.top) - as_float(c.bottom);
    const float depth = as_float(c.far_plane) - as_float(c.near_plane);
    // The numerator of the x and y scales: 2 near for a frustum, 2 for an orthographic volume.
    // Sides that differ in double but round to the same float make the width or height 0, and the
    // quotient is then not finite.
    const float scale = c.kind == projection_kind::frustum ? 2.0f * as_float(c.near_plane) : 2.0f;
    if (!std::isfinite(scale / width))
        return fault("left and right are too close for single precision: right - left is 0 or too small there.", 10);
    if (!std::isfinite(scale / height))
        return fault("bottom and top are too close for single precision: top - bottom is 0 or too small there.", 12);
    if (!std::isfinite(2.0f / depth) || !std::isfinite(scale * as_float(c.far_plane) / depth))
        return fault("near and far are too close for single precision: far - near is 0 or too small there.",
                     near_index + 1);
    return {};
}

// The tests run in order and the first that applies gives the note, so a camera poor in several
// ways gets one reason.
std::string poor_camera_note(const camera_setup& c)
{
    char note[200];
    const vector3 eye = from_array(c.eye);
    const double away = length(eye - SCENE_CENTRE);
    // The largest coordinate decides, because the spacing of floats grows with size.
    const double step = float_step(std::fmax(std::fabs(eye.x), std::fmax(std::fabs(eye.y), std::fabs(eye.z))));
    if (step >= 1.0) {
        std::snprintf(note, sizeof note,
                      "A poor camera: the eye is %.3g from the scene, where single precision places it only to "
                      "within %.3g units.",
                      away, step);
        return note;
    }
    // Orthographic depth is spread evenly, and near may be zero or negative there, so the tests
    // below do not apply.
    if (c.kind == projection_kind::ortho) return "";
    // A 24-bit depth buffer tells apart depths about z^2 / (near 2^24) apart
    // at a distance z (with far much beyond near).
    const double resolution = away * away / (c.near_plane * 16777216.0);
    // At 100 units from the scene's centre, near 0.001 gives about 0.6 and passes; near 0.0005
    // gives about 1.2 and is noted.
    if (resolution >= 1.0) {
        std::snprintf(note, sizeof note,
                      "A poor camera: near is %.3g, so close that at the scene's distance the depth buffer tells "
                      "apart only depths %.3g units apart: the houses break up.",
                      c.near_plane, resolution);
        return note;
    }
    // Still needed after the test above, which looks only at the scene's distance: an eye close to
    // the scene can pass that with far out of proportion to near.
    if (c.far_plane / c.near_plane >= 16777216.0) {
        std::snprintf(note, sizeof note,
                      "A poor camera: far is %.3g times near, more than the depth buffer's 24 bits can tell apart.",
                      c.far_plane / c.near_plane);
        return note;
    }
    return "";
}

camera_problem problem_of(const camera_setup& c, int selected)
{
    camera_problem p;
    // Blames the first argument listed unless the selected one is in the list too. With eye and
    // centre equal, selected 1 gives eye y; selected 9, or -1 for none, gives centre x.
    const auto fault = [&](const char* message, std::initializer_list<int> arguments) {
        p.message = std::string("Cannot make a camera: ") + message;
        p.argument = *arguments.begin();
        for (int a : arguments)
            if (a == selected) p.argument = a;
    };
    // Must come before the comparisons: a NaN makes left == right false, for instance, and would
    // slip past that test.
    for (int i = 0; i < argument_count(c); ++i) {
        if (!std::isfinite(argument(c, i))) {
            p.message = std::string("Cannot make a camera: ") + argument_name(c, i) + " is not a finite number.";
            p.argument = i;
            return p;
        }
    }
    const vector3 sight = from_array(c.centre) - from_array(c.eye), up = from_array(c.up);
    const vector3 across = cross(sight, up);
    const bool perspective = c.kind == projection_kind::perspective;
    const int near_index = perspective ? 10 : 13, far_index = near_index + 1;
    // Tested before the parallel case, since a zero line of sight also makes the cross product
    // zero and would be blamed on up.
    if (length(sight) == 0.0) {
        fault("eye and centre are the same point, so gluLookAt has no line of sight.", {3, 4, 5, 0, 1, 2});
    } else if (length(across) <= 1e-9 * length(sight) * length(up)) {
        // The cross product's length is the product of both lengths and the sine of the angle, so
        // the limit is an angle of about 1e-9 radians whatever the vectors' sizes. A zero up ends
        // here too.
        fault("up is parallel to the line of sight, so gluLookAt cannot tell which way is up.", {6, 7, 8});
    } else if (perspective && !(c.fovy > 0.0 && c.fovy < 180.0)) {
        fault("fovy must lie between 0 and 180 degrees, where the tangent of its half is finite and positive.", {9});
    } else if (!perspective && c.left == c.right) {
        fault("left equals right, so the near-plane window has no width.", {9, 10});
    } else if (!perspective && c.bottom == c.top) {
        fault("bottom equals top, so the near-plane window has no height.", {11, 12});
    } else if (c.kind != projection_kind::ortho && !(c.near_plane > 0.0)) {
        fault("near must be greater than 0: a perspective projection divides by the distance from the eye.",
              {near_index});
    } else if (c.kind != projection_kind::ortho && !(c.far_plane > c.near_plane)) {
        fault("far must be greater than near, or the volume has no depth.", {far_index, near_index});
    } else if (c.kind == projection_kind::ortho && c.far_plane == c.near_plane) {
        // Only equality is refused here: an orthographic volume may have near negative, or far
        // less than near.
        fault("near equals far, so the volume has no depth.", {far_index, near_index});
    } else {
        // The aspect is the one draw_from_camera uses. The selected argument is not passed on, so
        // a single-precision problem names its own.
        p = single_precision_problem(c, view_aspect());
    }
    return p;
}
