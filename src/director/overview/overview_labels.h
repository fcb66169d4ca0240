// The overview's labels: the room they keep clear of, and each placed where
// the room has space for it.
#pragma once

#include <utility>
#include <vector>

#include "director/overview/label_placement.h"
#include "director/overview/overview_picture.h"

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
