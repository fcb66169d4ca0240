// The overview's scene: as the view drew it, and with the view's volume
// standing out of it.
#pragma once

#include "director/seam/seam.h"

// The scenery in the world, and the car where the camera's own frame put it;
// or the car alone, drawn again over the camera's marks.
enum class scene_part { whole, car };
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
// Everything outside the view's volume washed out towards the overview's
// background, as by linear fog whose start and end lie so far away that it
// mixes in the same share at every distance; the volume in full colour.
void draw_scene_with_volume_standing_out(const captured_frame& frame, scene_part part = scene_part::whole);

// The fog's start and end, in the overview's eye coordinates.
const float WASH_START = -1.2e6f, WASH_END = 1.0e6f;
// The share of its own colour a washed-out point keeps: the fog's factor
// at the overview's distances, each next to nothing beside the fog's.
const float WASH_KEPT = WASH_END / (WASH_END - WASH_START);
// The overview's scale at the middle of what it shows: pixels a world unit.
double overview_scale();
// The car is too small there to be read: a marker shows where it is and
// which way it faces.
bool car_marked(const captured_frame& frame);
// Some of the volume's far edges are dashed: they are cut, or join a cut.
bool volume_joins_dashed(const captured_frame& frame);

// The overview's scene alone in its picture, under its camera, with depth:
// for reading what one of its pixels shows. Gives the overview's projection
// times modelview, which carried the shown space there.
matrix draw_overview_scene(const captured_frame& frame);
// A point of the space the overview shows (the world, the eye's frame, or
// after projection) back in the world, through the view's own matrices.
bool overview_space_to_world(const captured_frame& frame, const vector3& shown, vector3& world);
