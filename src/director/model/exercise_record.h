// What the learner's progress keeps of an exercise beside its
// exercise_progress (solved, its answer shown): the best score reached with
// a camera of their own, the camera that reached it, and when the exercise
// was first solved. Kept across runs (exercises/progress.h writes and reads
// them), and so a struct of its own, to which more may be added.
#pragma once

#include <string>

struct exercise_record {
    double best_score = -1.0; // below 0: none yet
    std::string camera;       // the state text's camera fields that reached it
    std::string first_solved; // when, in UTC, as 2025-01-02T03:04:05Z; empty while unsolved
    bool reaching = false;    // the score is at the pass mark now (not kept)
};

// An exercise's progress from another list of exercises than the one worked
// on, kept to be written back as it was read.
struct kept_progress {
    std::string key, title;
    bool solved, answer_shown;
    exercise_record record;
};

// Where the progress is kept and how it stands: the file's name on the
// desktop ("this browser" on the page); whether it is kept (a file that
// could not be read is left as it was, and this run keeps none); a count
// that grows with every change, for whoever writes it.
struct progress_keeping {
    std::string kept_in;
    bool keeping = false;
    std::string refused; // why the file was not taken, in one line
    unsigned version = 0;
};
