// Where the overview's labels go, in the picture's pixels from its bottom
// left: each beside the point it names where there is room, else further
// off with a short leader line back to it; never over a mark, another label
// or a drawn line, never inside what must stay in sight, always inside the
// picture.
#pragma once

#include <vector>

struct screen_point {
    double x, y;
};
struct screen_box {
    double x0, y0, x1, y1;
};
struct screen_segment {
    screen_point a, b;
};

struct label_room {
    int width, height;                 // the picture's
    std::vector<screen_box> taken;     // the marks, and each label once placed
    std::vector<screen_segment> lines; // the lines drawn, and each leader once placed
    std::vector<screen_point> keep_out; // a convex outline, counter-clockwise, no label may lie in
};

struct label_place {
    bool shown;       // false when there is no room anywhere near
    screen_box box;   // its ground
    bool leader;      // it stands off its point, a line back to it
    screen_point end; // where that line meets the ground
};

// The label of the size, for the point, placed in the room, which then holds it.
label_place place_label(label_room& room, screen_point at, double width, double height);
// The outline round the points, counter-clockwise.
std::vector<screen_point> convex_hull(std::vector<screen_point> points);
// The segment passes through the box, or touches it.
bool crosses(const screen_segment& s, const screen_box& b);
