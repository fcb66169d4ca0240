#include <GL/gl.h>

#include "core/state.h"
#include "render/scene.h"

// The reduced camera routine: only the distant view places a camera. The
// other views draw exactly as in the full routine, seen from the eye that
// display() leaves at the origin looking down -z.
void set_viewpoint()
{
    switch (view) {
    case 0:
        look_at_z_up(250.0, 0.0, 20.0 * height, 0.0, 0.0, 0.0);
        draw_world_anchored();
        break;
    case 1:
    case 2:
    case 7:
    case 8:
        draw_world_anchored();
        break;
    case 3:
        draw_car_anchored(car_z_pos);
        break;
    case 4:
        glRotatef(car_direction * RAD_TO_DEG, 0.0f, -1.0f, 0.0f);
        draw_car_anchored(car_z_pos);
        break;
    case 5:
    case 6:
        draw_car_anchored(0.0f);
        break;
    default:
        break;
    }
}
