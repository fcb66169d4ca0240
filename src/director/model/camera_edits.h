// Your camera in the model, changed.
#pragma once

#include "director/camera/your_camera.h"
#include "director/seam/seam.h"

// Changes of your camera. Each selects it for the view; the picture follows
// while the camera can make one.
void set_argument(int i, double value);
void set_your_camera(const camera_setup& c);
// How many times your camera's projection has changed, whatever changed
// it: a drag on one of its numbers ends when it does.
unsigned projection_changes();
// The camera of a view's frame, in world coordinates: eye, the up axis GL
// used, the centre on the line of sight (at gluLookAt's distance where it
// was called), and the projection's arguments; every number as the panel
// shows it. The car stays where that view places it.
void take_camera(const captured_frame& frame, int from_view);
// Your camera made the given projection, keeping the near-plane window (an
// off-centre window cannot be kept by gluPerspective: it keeps its height);
// switch_projection goes round perspective, frustum, ortho.
void set_projection_kind(projection_kind kind);
void switch_projection();
