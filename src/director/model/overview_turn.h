// Turning and zooming the overview's camera, by a drag, the wheel or keys:
// the azimuth goes round and comes back from the other end, however far it
// is turned, so that it always lies from -180 to 180 degrees, as the state
// text reads it; the elevation and the zoom stop at their limits.
#pragma once

// The overview turned by these degrees round the scene and up.
void turn_overview(float azimuth_by, float elevation_by);
// The overview's zoom multiplied by the factor.
void zoom_overview(float factor);
// An angle in degrees as the same direction from -180 to 180.
float wrapped_degrees(float degrees);

// A step of the wheel, or of the keys z and Z, zooms by this factor; a
// press of the keys that turn the overview turns it by these degrees.
constexpr float OVERVIEW_ZOOM_STEP = 1.15f;
constexpr float OVERVIEW_TURN_STEP = 5.0f;
