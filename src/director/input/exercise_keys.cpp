/*
 * Carries out the exercises' keys: it starts, leaves and changes exercises, switches what is shown
 * of the target, and prints answers, hints and entries. The state lives in `model.exercises`,
 * where `current` is an index from 0 that the messages print as a number from 1. Most handlers
 * check first whether the exercises are on, and those for the target and the difference also turn
 * away a question. What they change there is read when the next frame is drawn.
 */
#include "director/input/exercise_keys.h"

#include "core/console.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/model.h"
#include "director/pipeline/question.h"

namespace {

// Reads `current`, so it must come after start_exercise for the line to name the exercise just
// started.
void say_exercise()
{
    const exercise& e = model.exercises.list[model.exercises.current];
    print_line("Exercise %d of %zu: %s. %s", model.exercises.current + 1, model.exercises.list.size(), e.title.c_str(),
               e.task.c_str());
}

// A question has no target to show, nor a difference from it.
bool no_target_in_a_question()
{
    if (!question_on()) return false;
    print_line("A question has no target: the right half shows the overview; '=' types the answer.");
    return true;
}

} // namespace

void start_or_leave_exercises(int)
{
    if (model.exercises.on) {
        stop_exercises();
        print_line("Exercises left: the right half shows the overview.");
    } else {
        start_exercise(model.exercises.current);
        say_exercise();
    }
}

void previous_or_next_exercise(int key)
{
    const int count = static_cast<int>(model.exercises.list.size());
    // `count` is added before the remainder so that going back from the first exercise does not
    // give -1. With 5 exercises, 'j' at 0 gives (0 - 1 + 5) % 5 = 4 and 'k' at 4 gives 10 % 5 = 0.
    // The list must hold at least one exercise, as its size is the divisor. The key also starts an
    // exercise when they are off.
    start_exercise((model.exercises.current + (key == 'k' ? 1 : -1) + count) % count);
    say_exercise();
}

void target_or_overview(int)
{
    // The order matters: with the exercises off the key is silent, and only with them on is the
    // question tested, which prints its own message before this returns.
    if (!model.exercises.on || no_target_in_a_question()) return;
    model.exercises.show_target = !model.exercises.show_target;
    print_line("%s", model.exercises.show_target ? "Right half: the target." : "Right half: the overview.");
}

void toggle_difference(int)
{
    if (!model.exercises.on || no_target_in_a_question()) return;
    model.exercises.show_difference = !model.exercises.show_difference;
    print_line("%s", model.exercises.show_difference ? "Difference shown: the pixels that disagree are magenta."
                                                     : "Difference hidden.");
}

void show_the_answer(int)
{
    if (!model.exercises.on) return;
    show_answer();
    // Solved before, it stays solved.
    const char* counts = model.exercises.progress[model.exercises.current].solved
                             ? "the exercise stays solved, its answer shown"
                             : "the exercise counts as shown, not solved";
    // A question's answer is text, so it is printed here; for the others show_answer has already
    // put it in your camera, and the line only says so.
    if (question_on())
        print_line("The answer to exercise %d: %s; %s.", model.exercises.current + 1,
                   answer_text(model.exercises.list[model.exercises.current]).c_str(), counts);
    else
        print_line("The answer to exercise %d is now your camera; %s.", model.exercises.current + 1, counts);
}

void say_hint(int)
{
    if (!model.exercises.on) {
        print_line("Hints belong to the exercises: press 'e' to start them.");
        return;
    }
    const exercise& e = model.exercises.list[model.exercises.current];
    if (e.hint.empty()) print_line("Exercise %d has no hint.", model.exercises.current + 1);
    else print_line("Hint: %s", e.hint.c_str());
}

void print_shot_entry(int)
{
    // The entry is made from your camera, so without one there is nothing to print and the key
    // says how to take one.
    if (!model.yours.on) {
        print_line("Take a camera first ('c'); then 'x' prints its shot as an exercise entry.");
        return;
    }
    print_line("An entry for an exercises file (give it a title and a task of its own):");
    print_line("%s", shot_entry().c_str());
}
