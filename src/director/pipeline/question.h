// A question's answer from the pipeline: its point carried through the
// frame of its camera at its viewport; an answer typed, checked against it
// within the question's tolerance; and the check said and recorded.
#pragma once

#include <string>

#include "director/model/exercise.h"
#include "director/pipeline/point_trace.h"

point_stages question_stages(const exercise& e);
// The answer as the console says it when it is shown.
std::string answer_text(const exercise& e);

// Right, or what is wrong: which numbers are off and by how much, the
// planes named that do not cut the point, or what cannot be read.
struct answer_check {
    bool right;
    std::string said;
};
answer_check check_answer(const exercise& e, const std::string& typed);

// The current exercise's answer checked, said on the console, and recorded
// in its progress: solved when right, unless its answer was shown.
answer_check answer_question(const std::string& typed);
