/*
 * Hands keys on to the program's own callbacks, keyboard and keys, once the director's modes are
 * left or its typing is stopped.
 */
#include "director/input/program_keys.h"

#include "core/console.h"
#include "core/state.h"
#include "director/exercises/exercise_mode.h"
#include "director/input/typed_number.h"
#include "director/model/model.h"

void program_key(int key)
{
    keyboard(static_cast<unsigned char>(key), 0, 0);
}

void program_special_key(int key)
{
    keys(key, 0, 0);
}

void back_to_the_views(int key)
{
    model.yours.on = false;
    model.routine.on = false;
    if (model.exercises.on) {
        stop_exercises();
        print_line("Exercises left: the views show their own cameras; press 'e' to come back.");
    }
    keys(key, 0, 0);
}

void stop_typing_or_end(int key)
{
    // The key goes on only when no typing was there to cancel.
    if (!cancel_typing()) program_key(key);
}
