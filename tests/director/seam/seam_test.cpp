// The seam sees each frame's drawing: every view of both camera routines
// draws the scenery once and the car once, as both programs do, and the seam
// records each of those calls. A drawing it misses is the object-file rule of
// director/seam.h broken, which this test names.
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/capture/capture.h"

namespace {

int times_drawn(const captured_frame& frame, call_kind kind)
{
    int n = 0;
    for (const camera_call& call : frame.calls)
        if (call.kind == kind) ++n;
    return n;
}

std::string seen(const char* routine, int times, const std::string& where)
{
    if (times == 0)
        return std::string(routine) + " was not seen by the seam in " + where +
               ": a wrapped routine called from the object file that defines it is not wrapped; keep "
               "draw_world_anchored and draw_car_anchored in anchoring.cpp, out of scenery.cpp and car.cpp "
               "(director/seam.h)";
    return std::string(routine) + " was seen " + std::to_string(times) + " times in " + where +
           ", where the frame draws it once";
}

} // namespace

TEST_F(Seam, SeamSeesTheSceneryAndTheCarOnceInEveryView)
{
    for (bool reduced : {false, true}) {
        for (int v = 0; v <= 8; ++v) {
            model.reduced_routine = reduced;
            view = v;
            const captured_frame frame = capture_view(true);
            const std::string where =
                "view " + std::to_string(v) + " of the " + (reduced ? "reduced" : "full") + " routine";
            const int scenery = times_drawn(frame, call_kind::draw_scenery);
            const int car = times_drawn(frame, call_kind::draw_car);
            EXPECT_EQ(scenery, 1) << seen("draw_scenery", scenery, where);
            EXPECT_EQ(car, 1) << seen("draw_car", car, where);
        }
    }
}
