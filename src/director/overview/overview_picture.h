// What the overview's parts share to draw on its picture: the overview's
// matrices and viewport, where a world point falls on it, and the labels
// and marks the camera's drawing gathers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "director/overview/label_placement.h"
#include "director/seam/seam.h"
#include "director/numbers/vec.h"

// The overview's own matrices and viewport, to put marks and labels on its
// picture where the world's points fall.
struct overview_view {
    matrix to_clip;
    int width, height;
};

// The overview's, from the matrices in force after set_overview_camera.
overview_view current_overview();
// Pixels from the overview's bottom left; false when behind its eye.
bool on_picture(const overview_view& o, const vector3& world, double& x, double& y);

struct label {
    vector3 at;
    std::string text;
};

struct mark {
    vector3 at;
    bool ring; // the eye's ring, or the centre's cross
};

constexpr int EYE_RING_RADIUS = 7; // pixels

// Marks and labels are drawn flat on the picture, in its pixels.
void flat_on_picture(const overview_view& o);

// What a label must keep clear of: the marks, the lines drawn (world end
// points), and an outline that must stay in sight.
label_room room_for_labels(const overview_view& o, const std::vector<mark>& marks,
                           const std::vector<std::pair<vector3, vector3>>& lines,
                           const std::vector<screen_point>& keep_out);
// The labels in order, each where the room has space for it, noted with the
// frame's values.
void draw_labels(const overview_view& o, label_room& room, const std::vector<label>& labels);
// The cube's outline on the picture, after projection.
std::vector<screen_point> cube_outline(const overview_view& o);

// The car drawn again over the camera's lines and marks; then kept clear of
// by the labels, and when too small to read, marked by an arrow the way it
// faces and named first.
void draw_car_over(const captured_frame& f);
void mark_car(const overview_view& o, const captured_frame& f, label_room& room, std::vector<label>& labels);
