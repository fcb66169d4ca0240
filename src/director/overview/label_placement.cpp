#include "director/overview/label_placement.h"
#include "director/numbers/vec.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept clear: between a label and the edge of the picture, another
// label or a mark; and between a label and a line's centre (its halo is 4
// wide).
const double EDGE = 2.0, GAP = 1.0, LINE_CLEARANCE = 3.0;
// How far a label stands off its point, when it cannot stand beside it.
const double STAND_OFF[] = {10, 20, 32, 46, 64, 86, 112, 140, 175};
const int DIRECTIONS = 16;

bool overlap(const screen_box& a, const screen_box& b, double gap)
{
    return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

screen_box grown(const screen_box& b, double by)
{
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

double cross(screen_point o, screen_point a, screen_point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inside(const std::vector<screen_point>& outline, screen_point p)
{
    if (outline.size() < 3) return false;
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (cross(outline[k], outline[(k + 1) % outline.size()], p) < 0) return false;
    return true;
}

bool free_for(const label_room& room, const screen_box& b)
{
    if (b.x0 < EDGE || b.y0 < EDGE || b.x1 > room.width - EDGE || b.y1 > room.height - EDGE) return false;
    for (const screen_box& t : room.taken)
        if (overlap(b, t, GAP)) return false;
    const screen_box clear = grown(b, LINE_CLEARANCE);
    for (const screen_segment& s : room.lines)
        if (crosses(s, clear)) return false;
    return !inside(room.keep_out, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
}

screen_point nearest_on(const screen_box& b, screen_point p)
{
    return {std::clamp(p.x, b.x0, b.x1), std::clamp(p.y, b.y0, b.y1)};
}

// A leader must not run through a label or mark placed before, but for the
// mark its point is on.
bool leader_free(const label_room& room, const screen_segment& leader)
{
    return std::none_of(room.taken.begin(), room.taken.end(), [&](const screen_box& t) {
        const screen_box g = grown(t, GAP);
        const bool from_inside = leader.a.x >= g.x0 && leader.a.x <= g.x1 && leader.a.y >= g.y0 && leader.a.y <= g.y1;
        return !from_inside && crosses(leader, g);
    });
}

label_place taken_up(label_room& room, const screen_box& b, bool leader, screen_point at)
{
    const label_place p{true, b, leader, nearest_on(b, at)};
    room.taken.push_back(b);
    if (leader) room.lines.push_back({at, p.end});
    return p;
}

} // namespace

label_place place_label(label_room& room, screen_point at, double width, double height)
{
    const double beside[][2] = {{4, 4}, {4, -height - 4}, {-width - 4, 4}, {-width - 4, -height - 4}};
    for (const auto& o : beside) {
        const screen_box b{at.x + o[0], at.y + o[1], at.x + o[0] + width, at.y + o[1] + height};
        if (free_for(room, b)) return taken_up(room, b, false, at);
    }
    for (double d : STAND_OFF)
        for (int k = 0; k < DIRECTIONS; ++k) {
            const double a = k * 2.0 * PI_D / DIRECTIONS;
            // On whole pixels, as the point is, so that the ground and its text line up.
            const double x0 = std::round(at.x + std::cos(a) * (d + width / 2) - width / 2);
            const double y0 = std::round(at.y + std::sin(a) * (d + height / 2) - height / 2);
            const screen_box b{x0, y0, x0 + width, y0 + height};
            if (free_for(room, b) && leader_free(room, {at, nearest_on(b, at)})) return taken_up(room, b, true, at);
        }
    return {false, {}, false, {}};
}

std::vector<screen_point> convex_hull(std::vector<screen_point> p)
{
    std::sort(p.begin(), p.end(), [](screen_point a, screen_point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<screen_point> hull(2 * p.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (n >= 2 && cross(hull[n - 2], hull[n - 1], p[i]) <= 0) --n;
        hull[n++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = n + 1; i-- > 0;) {
        while (n >= lower && cross(hull[n - 2], hull[n - 1], p[i]) <= 0) --n;
        hull[n++] = p[i];
    }
    hull.resize(n - 1);
    return hull;
}

// Liang and Barsky's clipping: what is left of the segment inside the box.
bool crosses(const screen_segment& s, const screen_box& b)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.a.x - b.x0, b.x1 - s.a.x, s.a.y - b.y0, b.y1 - s.a.y};
    double t0 = 0.0, t1 = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}
