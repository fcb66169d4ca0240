/*
 * Turns one captured frame, together with the current view number and routine flag, into lines of
 * text for the reader. The heading comes first, then the camera call in the frame it was made in,
 * then the projection, and last the eye in world coordinates. The helpers format vectors and
 * matrices; tidied values are for display only, since nothing computes further with them.
 */
#include <cmath>
#include <sstream>

#include "core/state.h"
#include "director/director.h"

namespace {

const char* const VIEW_NAMES[] = {
    "distant, fixed viewpoint",
    "panning camera inside the track",
    "panning camera outside the track",
    "driver's seat",
    "looking at a house while driving around",
    "looking back from the car in front",
    "view from another car",
    "balloon, aimed by the pointer",
    "helicopter, moved by the pointer",
};

// Numbers as the console prints them: at most six significant digits.
std::string triple(const double* v)
{
    std::ostringstream out;
    out << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")";
    return out.str();
}

// The matrices GL hands back are single precision: what is left of a zero
// after inverting one shows as 0.
double tidy(double v)
{
    return std::fabs(v) < 1e-4 ? 0.0 : v;
}

// Elements 0, 5, 10 and 15 are the diagonal, hence i % 5. A matrix that passes is kept away from
// turn, whose axis would have length zero.
bool is_identity(const matrix& m)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m[i] - (i % 5 == 0 ? 1.0 : 0.0)) > 1e-9) return false;
    return true;
}

// The turn of a rotation matrix as an angle in degrees about a unit axis.
std::string turn(const matrix& m)
{
    // The trace is 1 + 2 cos(angle), and the antisymmetric part points along the axis. A quarter
    // turn about z has m[1] = 1, m[4] = -1 and trace 1, giving 90 degrees about (0, 0, 1). The
    // clamp keeps rounding from pushing acos outside its domain.
    const double trace = m[0] + m[5] + m[10];
    const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, (trace - 1.0) / 2.0)));
    double axis[3] = {m[6] - m[9], m[8] - m[2], m[1] - m[4]};
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& a : axis) a = tidy(a / length);
    std::ostringstream out;
    out << "turned first by " << angle * 180.0 / std::acos(-1.0) << " deg about " << triple(axis);
    return out.str();
}

} // namespace

std::vector<std::string> overview_text(const captured_frame& frame)
{
    std::vector<std::string> lines;
    std::ostringstream head;
    head << "View " << view << ": " << (view >= 0 && view <= 8 ? VIEW_NAMES[view] : "none");
    head << (reduced_routine ? "  [reduced camera routine]" : "  [full camera routine]");
    lines.push_back(head.str());
    // With no scenery drawn, the heading is the whole answer.
    if (!frame.scenery_drawn) return lines;

    const char* frame_name = frame.car_first ? "the car's frame" : "the world frame";
    if (frame.looked) {
        lines.push_back(std::string("gluLookAt, in ") + frame_name + ":");
        lines.push_back("   eye " + triple(frame.look_at) + "  centre " + triple(frame.look_at + 3));
        lines.push_back("   up " + triple(frame.look_at + 6));
        // Shown only when something turned the frame before gluLookAt, as view 4 does.
        if (!is_identity(frame.before_look_at)) lines.push_back("   " + turn(frame.before_look_at));
    } else {
        lines.push_back(std::string("no gluLookAt: the eye stays at the origin of ") + frame_name + ",");
        lines.push_back("   looking down -z");
    }

    if (frame.perspective_set) {
        std::ostringstream perspective;
        perspective << "gluPerspective(" << frame.perspective[0] << ", " << frame.perspective[1] << ", "
                    << frame.perspective[2] << ", " << frame.perspective[3] << ")";
        lines.push_back(perspective.str());
    }

    const world_camera c = camera_in_world(frame);
    const double eye[3] = {tidy(c.eye[0]), tidy(c.eye[1]), tidy(c.eye[2])};
    lines.push_back("eye in the world: " + triple(eye));
    return lines;
}
