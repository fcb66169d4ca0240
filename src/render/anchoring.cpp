// The two drawing orders of the views and gluLookAt with +z up. Their calls
// of draw_scenery, draw_car, glRotatef, glTranslatef and gluLookAt cross into
// other object files, and only so does the director's seam see them: the
// linker wraps no call made inside the object file that defines the routine.
// So draw_scenery and draw_car are never defined here, nor are these routines
// moved into scenery.cpp or car.cpp.
#include <GL/gl.h>

#include "core/state.h"
#include "render/scene.h"

void draw_world_anchored()
{
    draw_scenery();
    glTranslatef(car_x_pos, car_y_pos, car_z_pos);
    glRotatef(car_direction * RAD_TO_DEG, 0.0f, 0.0f, -1.0f);
    draw_car();
}

void draw_car_anchored(float scenery_dz)
{
    draw_car();
    glRotatef(car_direction * RAD_TO_DEG, 0.0f, 0.0f, 1.0f);
    glTranslatef(-car_x_pos, -car_y_pos, scenery_dz);
    draw_scenery();
}

void look_at_z_up(double eye_x, double eye_y, double eye_z,
                  double centre_x, double centre_y, double centre_z)
{
    const bool vertical = centre_x - eye_x == 0.0 && centre_y - eye_y == 0.0;
    const double up_x = vertical ? -1.0 : 0.0;
    const double up_z = vertical ? 0.0 : 1.0;
    gluLookAt(eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, 0.0, up_z);
}
