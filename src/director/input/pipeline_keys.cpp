#include "director/input/pipeline_keys.h"

#include "core/console.h"
#include "core/state.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/input/pick.h"
#include "director/pipeline/routine_steps.h"
#include "director/capture/capture.h"
#include "director/overview/overview.h"
#include "director/pipeline/swapped_order.h"
#include "director/input/typed_number.h"
#include "director/input/typed_point.h"

namespace {

void follow(bool found, const vector3& at)
{
    if (!found) {
        print_line("No scene there: the point stays.");
        return;
    }
    model.point = {true, at};
    print_line("Following (%g, %g, %g).", at.x, at.y, at.z);
}

} // namespace

// The next call of the camera routine, as the view stands now; past the
// last, the whole routine again.
void step_routine(int)
{
    const captured_frame frame = capture_view(false);
    const int calls = static_cast<int>(frame.calls.size());
    model.step = model.step >= calls ? 0 : model.step + 1;
    if (model.step == 0) {
        print_line("The whole camera routine is drawn again.");
        return;
    }
    print_line("Step %d of %d: %s", model.step, calls, call_text(frame.calls[model.step - 1]).c_str());
}

void pick(int x, int y)
{
    vector3 at;
    follow(scene_point_at(x, row_height() - 1 - y, at), at);
}

void pick_in_overview(int x, int y)
{
    if (!overview_shown()) return;
    // The swapped order's picture stands over the overview's top left.
    const inset_box b = swapped_inset();
    if (swapped_order_shown() && x < b.width && y < b.height) return;
    vector3 at;
    follow(overview_point_at(x, row_height() - 1 - y, at), at);
}

void whole_routine(int)
{
    model.step = 0;
    print_line("The whole camera routine is drawn again.");
}

// Only where it applies: in views 3 to 6, whose routine turns and moves the
// world about the car, or in your routine where a turn comes straight
// before a move; elsewhere refused, with nothing set.
void swap_turn_and_move(int)
{
    if (!swapped_order_applies()) {
        print_line("%s", model.routine.on
                             ? "Turn and move are swapped where your routine turns straight before it moves, and it "
                               "does not: nothing changed."
                             : "Turn and move are swapped in views 3 to 6 (F4 to F7) alone, whose routine turns and "
                               "moves the world about the car: nothing changed.");
        return;
    }
    model.swapped_order = !model.swapped_order;
    print_line("%s", model.swapped_order ? "Top left of the right half: turn and move swapped, beside the view."
                                         : "Turn and move as the routine makes them.");
}

void type_point(int key)
{
    type_point_key(static_cast<unsigned char>(key));
}

void stop_following(int)
{
    model.point.on = false;
    print_line("No point followed.");
}
