// A world point carried through every stage GL takes it: the modelview to
// eye coordinates, the projection to clip coordinates, the divide by w to
// normalized device coordinates and the viewport to the window, with the
// matrices the view used (single precision, as GL held them) and arithmetic
// in double. The stage that finds the point outside the volume names the
// planes that cut it.
#pragma once

#include <string>
#include <vector>

#include "director/seam/seam.h"

struct viewport_box {
    int x, y, width, height;
};
// The view's viewport, as the frame sets it.
viewport_box view_viewport();

// The volume's planes as the clip stage tests them: left x < -w, right
// x > w, bottom y < -w, top y > w, near z < -w, far z > w.
enum class clip_plane { left, right, bottom, top, near, far };
extern const char* const CLIP_PLANE_NAMES[6];
extern const char* const CLIP_PLANE_TESTS[6]; // "x < -w", ...

struct point_stages {
    double world[3];
    double eye[4];
    double clip[4];
    double ndc[3];    // valid where w is not 0
    double window[3]; // x, y and depth, from ndc
    bool cut[6];      // by clip_plane
};
point_stages trace_point(const captured_frame& frame, const vector3& world, const viewport_box& viewport);
bool outside(const point_stages& stages);

// The panel's lines of the trace: one a stage, each first with its name and
// numbers, then the step that took the point there.
std::vector<std::string> point_trace_text(const captured_frame& frame, const vector3& world,
                                          const viewport_box& viewport);

// The world point that a pixel centre of the view, at a depth read from the
// depth buffer, came from: the stages run backwards. False where the
// matrices cannot be inverted.
bool unproject(const captured_frame& frame, const viewport_box& viewport, double x, double y, double depth,
               vector3& world);
// The same for any projection times modelview: the point it carried to
// the pixel centre at that depth, before them.
bool unproject_through(const matrix& to_clip, const viewport_box& viewport, double x, double y, double depth,
                       vector3& out);
