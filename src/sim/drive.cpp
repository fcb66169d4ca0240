#include <GL/glut.h>

#include <cmath>
#include <cstdlib>

#include "core/state.h"

// The car on the middle of the road at its angle, in double precision.
void place_car_on_road()
{
    car_x_pos = static_cast<float>(static_cast<double>(TRACK_MIDDLE) * std::sin(static_cast<double>(car_direction)));
    car_y_pos = static_cast<float>(static_cast<double>(TRACK_MIDDLE) * std::cos(static_cast<double>(car_direction)));
}

// One tick: the car moves a fixed angle clockwise round the track, the road
// throws a new bump, movie mode may cut, and a new frame is requested.
void drive()
{
    car_direction = car_direction + 0.0005f;
    if (car_direction > TWO_PI) {
        car_direction = car_direction - TWO_PI;
    }
    place_car_on_road();
    car_z_pos = static_cast<float>(std::rand()) * bumpiness / 2147483648.0f;
    if (movie_mode) {
        movie_step();
    }
    glutPostRedisplay();
}
