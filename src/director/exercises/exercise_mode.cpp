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
#include "director/model/palette.h"
#include "director/exercises/pixel_classes.h"
#include "director/exercises/progress.h"
#include "director/exercises/question_frame.h"
#include "director/exercises/shot_score.h"
#include "director/state/state_fields.h"
#include "director/state/state_text.h"
#include "director/seam/world_camera.h"
#include "director/camera/your_camera.h"
#include "director/capture/capture.h"
#include "director/platform/platform.h"
#include "director/model/camera_edits.h"
#include "director/model/routine_edits.h"
#include "director/exercises/routine_score.h"
#include "director/routine/routine_text.h"
#include "director/numbers/gl_out.h"

namespace {

// A box of the window's pixels, RGB; read as RGBA, the one format every GL
// reads, WebGL's included.
std::vector<unsigned char> read_box(const picture_box& b)
{
    const std::size_t n = static_cast<std::size_t>(b.width) * b.height;
    std::vector<unsigned char> rgba(n * 4), rgb(n * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(b.x, b.y, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) rgb[k * 3 + c] = rgba[k * 4 + c];
    return rgb;
}

const exercise& current_exercise()
{
    return model.exercises.list[model.exercises.current];
}

// The routine of a routine exercise, read; it was read when the file was.
routine target_routine()
{
    routine r;
    routine_error error;
    read_routine(current_exercise().routine, r, error);
    return r;
}

} // namespace

void clear_picture_half(bool target)
{
    const picture_box box = target ? target_box() : view_box();
    const int x = target ? left_width() : 0, width = target ? overview_width() : left_width();
    glEnable(GL_SCISSOR_TEST);
    send_scissor(x, 0, width, row_height());
    glClearColor(MARGIN_COLOUR[0], MARGIN_COLOUR[1], MARGIN_COLOUR[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    send_scissor(box.x, box.y, box.width, box.height);
    glClearColor(fog[0], fog[1], fog[2], fog[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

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

bool question_on()
{
    return model.exercises.on && current_exercise().ask != question_ask::none;
}

bool question_open()
{
    const exercise_progress& p = model.exercises.progress[model.exercises.current];
    return question_on() && !p.solved && !p.shown;
}

// The target's fog, bumps and car become the scene's, and what it does not
// give of them the start's: only your camera, or your routine, differs from
// the target's. A question's camera becomes yours, and the right half shows
// the overview.
void start_exercise(int n)
{
    if (n < 0 || n >= static_cast<int>(model.exercises.list.size())) return;
    const exercise& e = model.exercises.list[n];
    const bool question = e.ask != question_ask::none;
    model.exercises.on = true;
    model.exercises.current = n;
    model.exercises.show_target = !question;
    model.answer_typing = {};
    fix_view_aspect(e.aspect);
    const director_state& target = e.state;
    // A routine to write starts from yours, or from the distant view's.
    const bool writing = !e.routine.empty();
    if (writing && !model.routine.on) take_view_routine(0, false);
    model.yours.on = !writing;
    const director_state start = start_state();
    director_state scene = current_state();
    scene.routine_on = writing;
    for (const state_field& f : state_fields()) {
        if (f.target != target_use::scene) continue;
        const field_value given = f.get(target);
        f.set(scene, given.held ? given : f.get(start));
    }
    if (question) scene.camera = target.camera;
    apply_state(scene);
}

void apply_state_and_exercise(const director_state& state)
{
    apply_state(state);
    if (state.exercise > 0) start_exercise(state.exercise - 1);
}

void stop_exercises()
{
    model.exercises.on = false;
    model.exercises.show_difference = false;
    model.answer_typing = {};
    fix_view_aspect(0.0);
}

// The answer shown is recorded beside the exercise; solved before, it stays
// solved.
void show_answer()
{
    if (!model.exercises.on) return;
    exercise_progress& p = model.exercises.progress[model.exercises.current];
    if (!p.shown) ++model.exercises.keeping.version;
    p.shown = true;
    if (!current_exercise().routine.empty()) set_routine_text(current_exercise().routine, "the answer");
    else set_your_camera(current_exercise().state.camera);
}

double exercise_score()
{
    if (!current_exercise().routine.empty()) return routine_score(model.routine.drawn, target_routine());
    const matrix target_car = car_at_pose(car_x_pos, car_y_pos, car_z_pos, car_direction);
    const captured_frame& yours = derived.captured;
    const matrix your_car = yours.car_drawn && yours.scenery_drawn ? car_in_world(yours) : target_car;
    return shot_score(model.yours.drawn, your_car, current_exercise().state.camera, target_car,
                      current_exercise().aspect);
}

namespace {

// The target as the view is drawn: in a box the view's size, in the middle
// of the right half.
void draw_target_half()
{
    clear_picture_half(true);
    const picture_box b = target_box();
    send_viewport(b.x, b.y, b.width, b.height);
    if (!current_exercise().routine.empty()) draw_routine(target_routine());
    else draw_from_camera(current_exercise().state.camera);
}

// The right half holds the target the difference was just read from.
bool target_standing = false;

// What the two halves the difference is read from are drawn from: the
// view's camera and car as the frame captured them (and how much of its
// routine is drawn), the target's camera, the fog and the window; the
// target's car stands where the view's does, and moves with it; the
// exercise (its target and its aspect) and your routine, when it draws the
// view. While none of it changes, neither do the halves, and the difference
// read last stands.
struct halves_source {
    matrix scenery, car, projection;
    int step, width, height;
    bool fog_on;
    float fog_density;
    camera_setup target;
    int exercise;
    double aspect;
    bool routine_on;
    unsigned routine_version;
};

halves_source halves_now()
{
    const captured_frame& c = derived.captured;
    return {c.scenery_modelview, c.car_modelview, c.projection, model.step, model.window.width, model.window.height,
            fog_enabled, fog_density, current_exercise().state.camera, model.exercises.current,
            exercise_aspect(), model.routine.on, model.routine.version};
}

bool same(const halves_source& a, const halves_source& b)
{
    return a.scenery == b.scenery && a.car == b.car && a.projection == b.projection && a.step == b.step &&
           a.width == b.width && a.height == b.height && a.fog_on == b.fog_on && a.fog_density == b.fog_density &&
           same_camera(a.target, b.target) && a.exercise == b.exercise && a.aspect == b.aspect &&
           a.routine_on == b.routine_on && a.routine_version == b.routine_version;
}

bool difference_read = false;
halves_source read_from{};

} // namespace

// The score from the cameras; the difference, when shown, from the view on
// the left and the target drawn on the right, read again only when either
// may have changed.
void update_score()
{
    target_standing = false;
    if (question_on()) {
        derived.score = 0.0;
        return;
    }
    derived.score = exercise_score();
    if (model.exercises.show_difference && model.exercises.show_target) {
        const halves_source now = halves_now();
        if (!difference_read || !same(now, read_from)) {
            draw_target_half();
            derived.difference = picture_difference(read_box(view_box()), read_box(target_box()));
            target_standing = true;
            restore_program_gl_state();
            read_from = now;
            difference_read = true;
        }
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
        mark_difference(derived.difference, target_box().width, target_box().height);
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

namespace {

// A question's line: how to answer it, or the answer as far as it is typed,
// and the last answer checked.
std::string question_line(const exercise& e, const exercise_progress& p)
{
    const std::string form = answer_form(e.ask);
    const std::string last = p.tries ? formatted(" Last answer: %s (%d checked).", p.answer.c_str(), p.tries) : "";
    if (model.answer_typing.on)
        return "Typing answer = " + model.answer_typing.text + "_ : " + form + "; Enter checks it, Backspace deletes." +
               last;
    const std::string within = answer_numbers(e.ask) ? formatted(", each within %g", e.tolerance) : "";
    return "Type the answer with '=': " + form + within + "; Enter checks it. Keys: j k exercises, h hint, a answer, e "
           "leave." + last;
}

} // namespace

std::vector<std::string> exercise_text()
{
    const exercise& e = current_exercise();
    const exercise_progress& p = model.exercises.progress[model.exercises.current];
    const std::string heading = formatted("Exercise %d of %zu: %s%s", model.exercises.current + 1,
                                          model.exercises.list.size(), e.title.c_str(),
                                          p.solved ? (p.shown ? "  [Solved, answer shown]" : "  [Solved]")
                                          : p.shown ? "  [answer shown]"
                                                    : "");
    if (e.ask != question_ask::none) return {heading, e.task, question_line(e, p), progress_line()};
    return {heading, e.task,
            formatted("Score %.3f (%.3f to pass%s). Left: your %s. Right: %s. Keys: j k exercises, v target or "
                      "overview, d difference, h hint, a answer, x the shot as an entry, e leave.",
                      derived.score, e.tolerance,
                      e.routine.empty() ? "" : formatted(", the worst of %d places of the car", ROUTINE_PLACES).c_str(),
                      e.routine.empty() ? "camera" : "routine",
                      model.exercises.show_target ? "the target" : "the overview"),
            progress_line()};
}
