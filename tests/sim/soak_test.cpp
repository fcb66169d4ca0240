// Long runs: ten million ticks on a bumpy road.
#include <cmath>

#include "core/state.h"
#include "support/gl_window.h"

TEST(Soak, TenMillionBumpyTicksKeepTheCarOnItsCircle)
{
    reset_state();
    bumpiness = 0.4f;
    float previous = car_direction;
    long wraps = 0;
    for (long tick = 0; tick < 10000000; ++tick) {
        drive();
        if (car_direction < previous) ++wraps;
        previous = car_direction;
        // The angle stays in [0, 2 pi], the car on the radius-100 circle to
        // within float precision, the bump in [0, amplitude].
        if (!(car_direction >= 0.0f && car_direction <= 6.28318501f) || !std::isfinite(car_x_pos) ||
            !std::isfinite(car_y_pos) || std::fabs(std::hypot(car_x_pos, car_y_pos) - 100.0) > 5e-5 ||
            !(car_z_pos >= 0.0f && car_z_pos <= 0.4f)) {
            FAIL() << "tick " << tick << ": angle " << car_direction << ", car at " << car_x_pos << ", "
                   << car_y_pos << ", " << car_z_pos;
        }
    }
    // 10^7 ticks of 0.0005 make some 795 laps.
    EXPECT_NEAR(wraps, 10000000 * 0.0005 / 6.28318501, 2);
    reset_state();
}
