// The overview's legend: an entry for each kind of line, mark and shading
// the overview shows for the frame, and none for what it does not.
#pragma once

#include <vector>

#include "director/model/palette.h"
#include "director/seam/seam.h"

std::vector<legend_entry> overview_legend(const captured_frame& frame, bool ndc);
