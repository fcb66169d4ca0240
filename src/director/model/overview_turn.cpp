#include "director/model/overview_turn.h"

#include <algorithm>
#include <cmath>

#include "director/model/model.h"

float wrapped_degrees(float degrees)
{
    // The remainder of a division is exact: no turn drifts the angle.
    return std::remainder(degrees, 360.0f);
}

void turn_overview(float azimuth_by, float elevation_by)
{
    overview_setting& o = model.overview;
    o.azimuth = wrapped_degrees(o.azimuth + azimuth_by);
    o.elevation = std::clamp(o.elevation + elevation_by, MIN_ELEVATION, MAX_ELEVATION);
}

void zoom_overview(float factor)
{
    model.overview.zoom = std::clamp(model.overview.zoom * factor, MIN_OVERVIEW_ZOOM, MAX_OVERVIEW_ZOOM);
}
