/*
 * Compares the picture from your camera with an exercise's target and keeps track of how each
 * exercise stands. update_score expects the view already drawn on the left; it draws the target on
 * the right, reads both halves back and leaves the score and the differing pixels in `derived`.
 * draw_target comes after it, as it reuses the target left standing and that difference. Scoring
 * and drawing index `list` and `progress` alike by `current`, so exercises must be loaded first.
 */
#include "director/exercise_mode.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "core/console.h"
#include "core/state.h"
#include "director/formatted.h"
#include "director/frame.h"
#include "director/frame_values.h"
#include "director/layout.h"
#include "director/model.h"
#include "director/your_camera.h"
#include "render/scene.h"

namespace {

// The colours a picture of the scene is made of; fog mixes them with the
// background, and a pixel counts as the nearest.
std::vector<const float*> scene_colours()
{
    return {fog, grass, road, house_wall, house_roof, car_body, car_axle, car_wheel};
}

int colour_class(const unsigned char* pixel, const std::vector<const float*>& colours)
{
    int best = 0;
    double nearest = 1e9;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        double d = 0;
        for (int c = 0; c < 3; ++c) {
            const double e = pixel[c] / 255.0 - colours[k][c];
            d += e * e;
        }
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

// The class of each colour met, remembered: a picture has few colours, in
// runs, and a colour's class is the same wherever it is.
class class_cache {
public:
    // Holds a reference to the colours, which must outlive the cache. A key has 24 bits, so EMPTY,
    // with all bits set, matches no pixel.
    explicit class_cache(const std::vector<const float*>& colours) : colours_(colours), keys_(SIZE, EMPTY), classes_(SIZE) {}

    int of(const unsigned char* pixel)
    {
        const unsigned key = pixel[0] | pixel[1] << 8 | pixel[2] << 16;
        // Folds the high bits into the low 12 that choose the slot: pixel (0, 0, 1) has key 65536,
        // whose low bits are all 0, but 65536 ^ 32 puts it in slot 32.
        const unsigned slot = (key ^ key >> 11 ^ key >> 19) & (SIZE - 1);
        if (keys_[slot] != key) {
            // Two colours that share a slot displace each other; the full key was compared, so a
            // clash costs a new search and not a wrong class.
            keys_[slot] = key;
            classes_[slot] = static_cast<unsigned char>(colour_class(pixel, colours_));
        }
        return classes_[slot];
    }

private:
    static constexpr unsigned SIZE = 4096, EMPTY = ~0u;
    const std::vector<const float*>& colours_;
    std::vector<unsigned> keys_;
    std::vector<unsigned char> classes_;
};

// Read as RGBA, the one format every GL reads, WebGL's included.
std::vector<unsigned char> read_half(int x, int w, int h)
{
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<unsigned char> rgba(n * 4), rgb(n * 3);
    // No padding between rows, so that pixel k starts at byte 4k whatever the width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) rgb[k * 3 + c] = rgba[k * 4 + c];
    return rgb;
}

} // namespace

bool load_exercises(const std::string& json, std::string& error)
{
    // Read into a list of its own, so that a failure leaves the exercises and their progress as
    // they were.
    std::vector<exercise> read;
    if (!read_exercises(json, read, error)) return false;
    model.exercises.list = read;
    model.exercises.progress.assign(model.exercises.list.size(), exercise_progress{});
    if (model.exercises.on) start_exercise(0, true);
    return true;
}

void start_exercise(int n, bool set_scene)
{
    if (n < 0 || n >= static_cast<int>(model.exercises.list.size())) return;
    model.exercises.on = true;
    model.exercises.current = n;
    model.exercises.show_target = true;
    model.yours.on = true;
    if (!set_scene) return;
    const director_state& target = model.exercises.list[n].state;
    director_state scene = current_state();
    scene.yours = true;
    // Your own camera is kept: the target's would give the answer away.
    scene.camera = model.yours.camera;
    scene.fog = target.fog;
    scene.fog_density = target.fog_density;
    scene.bumps = target.bumps;
    scene.angle_given = target.angle_given;
    scene.angle = target.angle;
    scene.paused = target.paused;
    scene.exercise = 0;
    apply_state(scene);
}

void stop_exercises()
{
    model.exercises.on = false;
    model.exercises.show_difference = false;
}

void show_answer()
{
    if (!model.exercises.on) return;
    // update_score clears `solved` while this is set, so an exercise solved earlier loses it too.
    model.exercises.progress[model.exercises.current].shown = true;
    set_your_camera(model.exercises.list[model.exercises.current].state.camera);
}

double picture_score(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                     std::vector<bool>* difference)
{
    const std::vector<const float*> colours = scene_colours();
    std::vector<long> both(colours.size(), 0), either(colours.size(), 0);
    const std::size_t n = std::min(a.size(), b.size()) / 3;
    if (difference) difference->assign(n, false);
    class_cache cache(colours);
    for (std::size_t k = 0; k < n; ++k) {
        const int ca = cache.of(&a[k * 3]), cb = cache.of(&b[k * 3]);
        if (ca == cb) {
            ++both[ca];
            ++either[ca];
        } else {
            // The pixel is in the union of both classes and the intersection of neither.
            ++either[ca];
            ++either[cb];
            if (difference) (*difference)[k] = true;
        }
    }
    double sum = 0;
    int classes = 0;
    for (std::size_t c = 0; c < colours.size(); ++c) {
        // A class neither picture shows would divide by 0, and has no say in the mean.
        if (either[c] == 0) continue;
        // With grass, grass, road, road against grass, road, road, road, grass shares 1 of 2 and
        // road 2 of 3, so the score is (0.5 + 0.667) / 2 = 0.583.
        sum += static_cast<double>(both[c]) / either[c];
        ++classes;
    }
    return classes ? sum / classes : 1.0;
}

namespace {

// What the score depends on: your camera as drawn and where it puts the car,
// the target, the car, the fog and the size of the halves. The score is
// computed again only when one of them changed.
std::vector<double> score_inputs()
{
    const camera_setup& yours = model.yours.drawn;
    const camera_setup& target = model.exercises.list[model.exercises.current].state.camera;
    const exercise_progress& progress = model.exercises.progress[model.exercises.current];
    // The two flags are inputs too: showing the answer forces a new scoring, and a fresh solve
    // causes one more, after which the inputs match.
    std::vector<double> inputs{static_cast<double>(model.exercises.current), static_cast<double>(model.yours.car_view),
                               static_cast<double>(model.reduced_routine), static_cast<double>(yours.kind),
                               static_cast<double>(target.kind), car_direction, car_x_pos, car_y_pos, car_z_pos,
                               static_cast<double>(fog_enabled), fog_density, static_cast<double>(left_width()),
                               static_cast<double>(overview_width()), static_cast<double>(row_height()),
                               static_cast<double>(progress.solved), static_cast<double>(progress.shown)};
    for (const camera_setup* c : {&yours, &target})
        for (int i = 0; i < argument_count(*c); ++i) inputs.push_back(argument(*c, i));
    return inputs;
}

// Empty until the first scoring; score_inputs never returns an empty list, so the first call
// computes.
std::vector<double> scored_inputs;
// The right half holds the target the score was just computed from.
bool target_standing = false;

void draw_target_half()
{
    const int x = left_width(), h = row_height();
    glViewport(x, 0, overview_width(), h);
    // glClear ignores the viewport; without the scissor it would wipe the view on the left as
    // well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, 0, overview_width(), h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    draw_from_camera(model.exercises.list[model.exercises.current].state.camera);
}

} // namespace

// The view is on the left; the target is drawn on the right and both are
// read and compared, and the exercise counts as solved from its tolerance.
void update_score()
{
    // Cleared before the early return: when nothing is scored, the target has not been drawn again
    // and draw_target must do it.
    target_standing = false;
    std::vector<double> inputs = score_inputs();
    if (inputs == scored_inputs) return;
    scored_inputs = std::move(inputs);
    // The narrower half sets the width, so both pictures have the same size: halves of 400 and 401
    // are compared over 400.
    const int x = left_width(), w = std::min(left_width(), overview_width()), h = row_height();
    draw_target_half();
    derived.score = picture_score(read_half(0, w, h), read_half(x, w, h), &derived.difference);
    target_standing = true;
    restore_program_gl_state();
    exercise_progress& p = model.exercises.progress[model.exercises.current];
    const exercise& e = model.exercises.list[model.exercises.current];
    const bool solved = derived.score >= e.tolerance;
    // Tested before `solved` is updated, so the line is printed on reaching the tolerance and not
    // at every scoring above it.
    if (solved && !p.solved && !p.shown) print_line("Solved: exercise %d, %s.", model.exercises.current + 1, e.title.c_str());
    // Follows the score both ways: moving the camera off the target takes `solved` back.
    p.solved = solved && !p.shown;
}

// The target is drawn again unless it stands there from the score.
void draw_target()
{
    if (!target_standing) draw_target_half();
    target_standing = false;
    // Width and height must be those update_score read with, as `difference` is one flat run of
    // rows.
    if (model.exercises.show_difference)
        mark_difference(derived.difference, std::min(left_width(), overview_width()), row_height());
    restore_program_gl_state();
}

std::vector<std::string> exercise_text()
{
    const exercise& e = model.exercises.list[model.exercises.current];
    const exercise_progress& p = model.exercises.progress[model.exercises.current];
    return {formatted("Exercise %d of %zu: %s%s", model.exercises.current + 1, model.exercises.list.size(), e.title.c_str(),
                      p.solved ? "  [Solved]" : p.shown ? "  [answer shown]" : ""),
            e.task,
            formatted("Score %.3f, solved from %.3f. Left: your camera. Right: %s. Keys: j k exercises, v target or "
                      "overview, d difference, a answer, e leave.",
                      derived.score, e.tolerance, model.exercises.show_target ? "the target" : "the overview")};
}
