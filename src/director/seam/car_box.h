// The box round the car in its own frame, as the scene draws it: from the
// rear of its body to its nose, between its wheels' outer faces, from the
// ground to the top of its body.
#pragma once

#include "director/numbers/vec.h"

constexpr double CAR_BOX[2][3] = {{-0.2, -3.0, 0.0}, {12.05, 3.0, 5.0}};

// Corner k of the box, 0 to 7: bit 0 the far x, bit 1 the far y, bit 2 the
// top.
inline vector3 car_box_corner(int k)
{
    return {CAR_BOX[k & 1][0], CAR_BOX[k >> 1 & 1][1], CAR_BOX[k >> 2 & 1][2]};
}
