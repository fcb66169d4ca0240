// The drawing of any state text: read with the state reader and, when
// taken, applied and drawn as a whole frame of the director in a real GL
// context (the program's own window, on the X server in $DISPLAY: run it
// under tests/with_display.sh). Every number the director's drawing hands
// GL goes through one place, which judges it in single precision: no call
// may be left out there for a number single precision cannot hold, and GL
// may report no error, in the usual window or in one a few pixels across.
#include <GL/freeglut.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "director/app/start_up.h"
#include "director/app/window.h"
#include "director/exercises/exercise_mode.h"
#include "director/frame/frame.h"
#include "director/model/model.h"
#include "director/numbers/gl_out.h"
#include "director/state/state_text.h"

namespace {

// The program's own state as start-up left it, put back before each text.
struct program_state {
    int view;
    bool movie_mode;
    int myclock, next_switch_time;
    float car_direction, car_x_pos, car_y_pos, car_z_pos, bumpiness;
    bool fog_enabled;
    float fog_density, fog[4], zoom, height, mouse_x, mouse_y;
};
program_state at_start;

program_state now()
{
    return {view,      movie_mode, myclock,     next_switch_time, car_direction, car_x_pos,
            car_y_pos, car_z_pos,  bumpiness,   fog_enabled,      fog_density,   {fog[0], fog[1], fog[2], fog[3]},
            zoom,      height,     mouse_x,     mouse_y};
}

void put_back(const program_state& s)
{
    view = s.view;
    movie_mode = s.movie_mode;
    myclock = s.myclock;
    next_switch_time = s.next_switch_time;
    car_direction = s.car_direction;
    car_x_pos = s.car_x_pos;
    car_y_pos = s.car_y_pos;
    car_z_pos = s.car_z_pos;
    bumpiness = s.bumpiness;
    fog_enabled = s.fog_enabled;
    fog_density = s.fog_density;
    for (int i = 0; i < 4; ++i) fog[i] = s.fog[i];
    zoom = s.zoom;
    height = s.height;
    mouse_x = s.mouse_x;
    mouse_y = s.mouse_y;
    model = director_model{};
}

// The window sizes a text is drawn in besides the usual one, one for each
// text, chosen by its length.
const int SMALL_SIZES[][2] = {{1, 1}, {1, 480}, {800, 1}, {3, 2}};

void draw_checked(int width, int height)
{
    director_reshape(width, height);
    while (glGetError() != GL_NO_ERROR) {
    }
    reset_gl_out_counts();
    draw_director_frame();
    const GLenum error = glGetError();
    const gl_out_tally counts = gl_out_counts();
    if (counts.not_finite == 0 && error == GL_NO_ERROR) return;
    std::fprintf(stderr, "state_drawing_fuzz: in %d x %d, %ld calls left out for a number beyond single "
                         "precision, GL error 0x%x\n",
                 width, height, counts.not_finite, error);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    int glut_argc = 1;
    // The help text, and whatever a text makes the director print, go nowhere.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
    director_start_up(&glut_argc, *argv);
    at_start = now();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    put_back(at_start);
    director_state state = current_state();
    std::string error;
    if (!read_state(text, state, error)) return 0;
    apply_state_and_exercise(state);
    draw_checked(800, 480);
    const int* small = SMALL_SIZES[size % (sizeof SMALL_SIZES / sizeof SMALL_SIZES[0])];
    draw_checked(small[0], small[1]);
    return 0;
}
