// The director's state as the state text gives it (state/state_text.h reads
// and writes it): the view, your camera, the scene, the overview and what the
// panel shows.
#pragma once

#include <string>

#include "director/camera/your_camera.h"
#include "director/numbers/vec.h"

struct director_state {
    int view;
    bool yours; // your camera draws the view
    camera_setup camera;
    int car_view; // the view that places the car for your camera
    bool reduced;
    bool fog;
    float fog_density, bumps;
    bool angle_given; // the car is placed only when the text says where
    float angle, bump;
    bool paused;
    float height, zoom, pointer_x, pointer_y;
    float azimuth, elevation, overview_zoom;
    bool ndc, eye, matrices;
    int exercise; // 0: none
    bool swapped;  // the car-anchored views' turn and move swapped beside them
    int step;      // calls of the camera routine stepped through; 0: none
    bool point_on; // the panel follows the point
    vector3 point;
    bool routine_on;          // your routine draws the view
    std::string routine_text; // its text; last, as the one member not copied as bytes
};
