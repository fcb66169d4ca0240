// Prints the labels the desktop director's overview draws for a state text,
// one a line in the order placed, in its start window: the web test holds
// the page's labels against them.
//
//   print_overview_labels STATE_TEXT
#include <cstdio>
#include <string>

#include "core/console.h"
#include "director/frame/frame.h"
#include "director/model/frame_values.h"
#include "director/model/model.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "director/app/start_up.h"
#include "director/app/window.h"
#include "director/exercises/exercise_mode.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_overview_labels STATE_TEXT\n");
        return 2;
    }
    int glut_argc = 1;
    start_quietly(director_start_up, &glut_argc, argv);
    director_reshape(model.window.width, model.window.height);
    director_state state = current_state();
    std::string error;
    if (!read_state(argv[1], state, error)) {
        std::fprintf(stderr, "print_overview_labels: %s\n", error.c_str());
        return 2;
    }
    apply_state_and_exercise(state);
    draw_director_frame();
    for (const placed_label& l : derived.labels) std::printf("%s\n", l.text.c_str());
    return 0;
}
