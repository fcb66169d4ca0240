/*
 * Builds the frame a question's camera gives, with shot_score's matrix functions, and looks up in
 * one table how each kind of answer is named, formed and counted.
 */
#include "director/exercises/question_frame.h"

#include "director/exercises/shot_score.h"

captured_frame question_frame(const exercise& e)
{
    captured_frame frame;
    // Marks the scenery's matrices as filled in; the frame's car is left at its defaults.
    frame.scenery_drawn = true;
    frame.scenery_modelview = look_at_matrix(e.state.camera);
    frame.projection = projection_matrix(e.state.camera, e.aspect);
    return frame;
}

namespace {

struct asked {
    const char *name, *form;
    int numbers;
};

// By question_ask, from eye.
const asked ASKED[] = {
    {"its eye coordinates", "x, y and z", 3},
    {"its clip coordinates", "x, y, z and w", 4},
    {"its NDC", "x, y and z", 3},
    {"its window coordinates", "x, y and z (the depth, 0 to 1)", 3},
    {"its clip w", "w", 1},
    {"its window position", "x and y, in pixels", 2},
    {"the planes that cut it", "the planes' names (left, right, bottom, top, near, far) or none", 0},
    {"whether it is drawn", "yes or no", 0},
};

// The first kind, 1, is row 0. none would index row -1, so each caller tests for it first, and a
// new kind needs its row at the matching place.
const asked& of(question_ask ask)
{
    return ASKED[static_cast<int>(ask) - 1];
}

} // namespace

std::string asked_name(question_ask ask)
{
    return ask == question_ask::none ? "" : of(ask).name;
}

std::string answer_form(question_ask ask)
{
    return ask == question_ask::none ? "" : of(ask).form;
}

int answer_numbers(question_ask ask)
{
    return ask == question_ask::none ? 0 : of(ask).numbers;
}
