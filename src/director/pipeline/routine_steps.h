// Stepping through the camera routine call by call: the call the step has
// reached, the modelview it left, and that call's frame where the overview
// shows it.
#pragma once

#include <string>
#include <vector>

#include "director/seam/seam.h"

// The step shown: the model's, no further than the frame's last call; 0
// when not stepping.
int step_shown(const captured_frame& frame);
// Whether the view has drawn it so far (the car or the scenery): while
// stepping, only the drawings among the calls reached are.
bool drawn_so_far(const captured_frame& frame, call_kind drawing);
// A call as the routine made it, with its arguments.
std::string call_text(const camera_call& call);
// The overview's label of the call's frame.
std::string step_label(const captured_frame& frame);
// The panel's lines while stepping: the call reached, and the modelview so
// far as four rows.
std::vector<std::string> step_text(const captured_frame& frame);
// The frame the call reached left, drawn at its origin as three axes in the
// space the overview shows (the world or the eye's frame; after projection
// none): true, with where its label goes, when drawn.
bool draw_step_axes(const captured_frame& frame, vector3& label_at);
