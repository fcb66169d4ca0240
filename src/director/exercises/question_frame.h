// What a question is asked of: the frame its camera makes, its matrices
// worked out in double from its arguments as gluLookAt and the projection
// define them, at the aspect of its viewport, as if the camera routine had
// drawn the scenery with them (the pipeline carries the question's point
// through it); and the form its answer takes.
#pragma once

#include <string>

#include "director/model/exercise.h"
#include "director/seam/seam.h"

captured_frame question_frame(const exercise& e);

// What is asked, as the texts name it ("NDC", "the planes that cut it"),
// and what an answer of it is made of ("x, y and z", "plane names").
std::string asked_name(question_ask ask);
std::string answer_form(question_ask ask);
// How many numbers an answer of the kind takes; 0 for one of words.
int answer_numbers(question_ask ask);
