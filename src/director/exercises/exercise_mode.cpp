#include "director/exercises/exercise_mode.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/state.h"
#include "director/numbers/formatted.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/exercises/pixel_classes.h"
#include "director/exercises/progress.h"
#include "director/exercises/shot_score.h"
#include "director/state/state_text.h"
#include "director/seam/world_camera.h"
#include "director/camera/your_camera.h"
#include "director/capture/capture.h"
#include "director/platform/platform.h"
#include "director/model/camera_edits.h"

namespace {

// Read as RGBA, the one format every GL reads, WebGL's included.
std::vector<unsigned char> read_half(int x, int w, int h)
{
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<unsigned char> rgba(n * 4), rgb(n * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) rgb[k * 3 + c] = rgba[k * 4 + c];
    return rgb;
}

const exercise& current_exercise()
{
    return model.exercises.list[model.exercises.current];
}

} // namespace

bool load_exercises(const std::string& json, std::string& error)
{
    std::vector<exercise> read;
    if (!read_exercises(json, read, error)) return false;
    put_progress_aside();
    model.exercises.list = read;
    take_progress_back();
    model.exercises.current = 0;
    if (model.exercises.on) start_exercise(0);
    return true;
}

// The target's fog, bumps and car become the scene's: only your camera
// differs from the target's.
void start_exercise(int n)
{
    if (n < 0 || n >= static_cast<int>(model.exercises.list.size())) return;
    model.exercises.on = true;
    model.exercises.current = n;
    model.exercises.show_target = true;
    model.yours.on = true;
    const director_state& target = model.exercises.list[n].state;
    director_state scene = current_state();
    scene.yours = true;
    scene.camera = model.yours.camera;
    scene.fog = target.fog;
    scene.fog_density = target.fog_density;
    scene.bumps = target.bumps;
    scene.angle_given = target.angle_given;
    scene.angle = target.angle;
    scene.bump = target.bump;
    scene.paused = target.paused;
    scene.exercise = 0;
    apply_state(scene);
}

void enter_state(const director_state& s)
{
    apply_state(s);
    if (s.exercise > 0) start_exercise(s.exercise - 1);
}

void stop_exercises()
{
    model.exercises.on = false;
    model.exercises.show_difference = false;
}

// The answer shown is recorded beside the exercise; solved before, it stays
// solved.
void show_answer()
{
    if (!model.exercises.on) return;
    exercise_progress& p = model.exercises.progress[model.exercises.current];
    if (!p.shown) ++model.exercises.keeping.version;
    p.shown = true;
    set_your_camera(current_exercise().state.camera);
}

double exercise_score()
{
    const matrix target_car = car_at_pose(car_x_pos, car_y_pos, car_z_pos, car_direction);
    const captured_frame& yours = derived.captured;
    const matrix your_car = yours.car_drawn && yours.scenery_drawn ? car_in_world(yours) : target_car;
    return shot_score(model.yours.drawn, your_car, current_exercise().state.camera, target_car, view_aspect());
}

namespace {

// The target as the view is drawn: in a viewport the view's size, at the
// left of the right half.
void draw_target_half()
{
    const int x = left_width(), h = row_height();
    glViewport(x, 0, overview_width(), h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, 0, overview_width(), h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(x, 0, left_width(), h);
    draw_from_camera(current_exercise().state.camera);
}

// The right half holds the target the difference was just read from.
bool target_standing = false;

} // namespace

// The score from the cameras; the difference, when shown, from the view on
// the left and the target drawn on the right.
void update_score()
{
    derived.score = exercise_score();
    target_standing = false;
    if (model.exercises.show_difference && model.exercises.show_target) {
        const int w = std::min(left_width(), overview_width()), h = row_height();
        draw_target_half();
        derived.difference = picture_difference(read_half(0, w, h), read_half(left_width(), w, h));
        target_standing = true;
        restore_program_gl_state();
    }
    note_progress(derived.score);
}

// The score reached with a camera of one's own (not the answer's, once it
// was shown): solved from the pass mark on, and said each time it comes to
// it; the best score, with its camera; when it was first solved.
void note_progress(double score)
{
    exercise_progress& p = model.exercises.progress[model.exercises.current];
    exercise_record& r = model.exercises.records[model.exercises.current];
    const exercise& e = current_exercise();
    const bool reaching = score >= e.tolerance && !p.shown;
    if (reaching && !r.reaching) print_line("Solved: exercise %d, %s.", model.exercises.current + 1, e.title.c_str());
    r.reaching = reaching;
    if (p.shown) return;
    if (reaching && !p.solved) {
        p.solved = true;
        r.first_solved = time_now();
        ++model.exercises.keeping.version;
    }
    // Better by what the score shows, three decimals.
    if (std::round(score * 1000) > std::round(r.best_score * 1000)) {
        r.best_score = std::round(score * 1000) / 1000;
        r.camera = camera_text();
        ++model.exercises.keeping.version;
    }
}

// The target, drawn again unless it stands there from the difference, and
// over it, when asked, the pixels whose class differs from the view's.
void draw_target()
{
    if (!target_standing) draw_target_half();
    target_standing = false;
    if (model.exercises.show_difference)
        mark_difference(derived.difference, std::min(left_width(), overview_width()), row_height());
    restore_program_gl_state();
}

std::string shot_entry()
{
    const std::string state = write_state();
    std::string target;
    for (std::size_t from = 0; from < state.size();) {
        const std::size_t end = std::min(state.find('&', from), state.size());
        const std::string field = state.substr(from, end - from);
        if (target_field(field.substr(0, field.find('=')))) target += (target.empty() ? "" : "&") + field;
        from = end + 1;
    }
    return "{\"title\": \"Your shot\", \"task\": \"Reproduce this shot.\", \"target\": \"" + target + "\"}";
}

// Every exercise by its number, solved [x] (with its answer shown after:
// [x+a]), answer shown [a] or neither [ ], how many are solved, and where
// the progress is kept.
std::string progress_line()
{
    std::string line = "Exercises:";
    int solved = 0;
    for (std::size_t n = 0; n < model.exercises.progress.size(); ++n) {
        const exercise_progress& p = model.exercises.progress[n];
        solved += p.solved ? 1 : 0;
        line += formatted(" %zu %s", n + 1, p.solved ? (p.shown ? "[x+a]" : "[x]") : p.shown ? "[a]" : "[ ]");
    }
    line += formatted("  (%d of %zu solved)", solved, model.exercises.progress.size());
    const progress_keeping& k = model.exercises.keeping;
    if (k.keeping) return line + ". Progress kept in " + k.kept_in + ".";
    if (!k.refused.empty()) return line + ". Progress not kept this run: " + k.refused;
    return line + ".";
}

std::vector<std::string> exercise_text()
{
    const exercise& e = current_exercise();
    const exercise_progress& p = model.exercises.progress[model.exercises.current];
    return {formatted("Exercise %d of %zu: %s%s", model.exercises.current + 1, model.exercises.list.size(), e.title.c_str(),
                      p.solved ? (p.shown ? "  [Solved, answer shown]" : "  [Solved]") : p.shown ? "  [answer shown]" : ""),
            e.task,
            formatted("Score %.3f (%.3f to pass). Left: your camera. Right: %s. Keys: j k exercises, v target or "
                      "overview, d difference, h hint, a answer, x the shot as an entry, e leave.",
                      derived.score, e.tolerance, model.exercises.show_target ? "the target" : "the overview"),
            progress_line()};
}
