/*
 * Stores a text at once, then reads it and works out its arguments; the result replaces the drawn
 * routine only if both succeed. A view's routine takes the same path as any other text.
 */
#include "director/model/routine_edits.h"

#include "core/state.h"
#include "director/model/model.h"
#include "director/numbers/formatted.h"
#include "director/routine/routine_text.h"
#include "director/routine/view_routines.h"

bool set_routine_text(const std::string& text, const std::string& source)
{
    your_routine_state& r = model.routine;
    r.on = true;
    model.yours.on = false;
    r.text = text;
    r.source = source;
    // Locals, so that a text that fails halfway leaves drawn and worked as they were.
    routine read;
    routine_arguments worked;
    routine_error error;
    if (!read_routine(text, read, error) || !work_out(read, current_values(), worked, error)) {
        r.problem = source + ":" + error_line(error);
        // With no routine of your own yet, the last that could draw is the
        // view's on screen.
        if (r.version == 0) {
            // Overwriting error loses nothing, as problem already holds its line. The count then
            // leaves 0, so a second failure keeps this routine.
            read_routine(view_routine_text(view, model.reduced_routine), r.drawn, error);
            work_out(r.drawn, current_values(), r.worked, error);
            ++r.version;
        }
        return false;
    }
    r.problem.clear();
    r.drawn = std::move(read);
    r.worked = std::move(worked);
    ++r.version;
    return true;
}

void take_view_routine(int view, bool reduced)
{
    set_routine_text(view_routine_text(view, reduced),
                     formatted("view %d of the %s routine", view, reduced ? "reduced" : "full"));
}
