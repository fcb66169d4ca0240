#include <GL/gl.h>

#include "core/state.h"
#include "render/scene.h"

// The full camera routine: a camera for each of the nine views.
void set_viewpoint()
{
    switch (view) {
    case 0: // distant, fixed; its elevation follows the camera height twenty-fold
        look_at_z_up(250.0, 0.0, 20.0 * height, 0.0, 0.0, 0.0);
        draw_world_anchored();
        break;
    case 1: // panning camera just inside the road
        look_at_z_up(85.0, 0.0, height, car_x_pos, car_y_pos, 0.0);
        draw_world_anchored();
        break;
    case 2: // panning camera just outside the road
        look_at_z_up(115.0, 0.0, height, car_x_pos, car_y_pos, 0.0);
        draw_world_anchored();
        break;
    case 3: // driver's seat, looking ahead along the body
        look_at_z_up(2.0, 0.0, height, 12.0, 0.0, 2.0);
        draw_car_anchored(car_z_pos);
        break;
    case 4: // from the driver's seat towards house 4 at (40, 120)
        // Turning the finished picture back by the track angle keeps the
        // house, aimed at in world axes, near the middle all the way round.
        glRotatef(car_direction * RAD_TO_DEG, 0.0f, -1.0f, 0.0f);
        look_at_z_up(2.0, 0.0, height, 40.0 - car_x_pos, 120.0 - car_y_pos, car_z_pos);
        draw_car_anchored(car_z_pos);
        break;
    case 5: // looking back from a car in front
        look_at_z_up(25.0, 5.0, height, 0.0, 0.0, car_z_pos + 3.0);
        draw_car_anchored(0.0f);
        break;
    case 6: // from a car driving alongside
        look_at_z_up(5.0, 15.0, height, 5.0, 0.0, car_z_pos + 3.0);
        draw_car_anchored(0.0f);
        break;
    case 7: // balloon at a fixed point, aimed by the pointer
        look_at_z_up(150.0, 75.0, 250.0, 200.0 * mouse_x, 200.0 * mouse_y, 0.0);
        draw_world_anchored();
        break;
    case 8: // helicopter over the point the pointer steers, aimed at the centre
        look_at_z_up(200.0 * mouse_x, 200.0 * mouse_y, 200.0, 0.0, 0.0, 0.0);
        draw_world_anchored();
        break;
    default:
        break;
    }
}
