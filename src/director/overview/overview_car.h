// The car in the overview: drawn again over the camera's lines and marks,
// and marked when too small to be read.
#pragma once

#include <vector>

#include "director/overview/label_placement.h"
#include "director/overview/overview_picture.h"
#include "director/seam/seam.h"

// The car drawn again over the camera's lines and marks; then kept clear of
// by the labels, and when too small to read, marked by an arrow the way it
// faces and named first.
void draw_car_over(const captured_frame& f);
void mark_car(const overview_view& o, const captured_frame& f, label_room& room, std::vector<label>& labels);
// The car is too small there to be read: a marker shows where it is and
// which way it faces.
bool car_marked(const captured_frame& frame);
