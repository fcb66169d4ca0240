// The overview's scene: as the view drew it (scene_part, and the scene with
// the view's volume standing out of it, are the platform's), washed out, or
// carried after projection.
#pragma once

#include "director/platform/platform.h"
#include "director/seam/seam.h"

void draw_scene(const captured_frame& frame, scene_part part = scene_part::whole);
// Clips what is drawn next to the view's volume, `clip` being its projection
// x modelview. The planes are given under the modelview in force, so call
// this where world coordinates are drawn.
void clip_to_volume(const matrix& clip);
// The scene carried by the view's projection x modelview into the space
// after projection, cut to its cube, under the modelview in force.
void draw_scene_after_projection(const captured_frame& frame);
// The whole scene washed out so.
void draw_scene_washed_out(const captured_frame& frame, scene_part part = scene_part::whole);

// The fog's start and end, in the overview's eye coordinates.
const float WASH_START = -1.2e6f, WASH_END = 1.0e6f;
// The share of its own colour a washed-out point keeps: the fog's factor
// at the overview's distances, each next to nothing beside the fog's.
const float WASH_KEPT = WASH_END / (WASH_END - WASH_START);
