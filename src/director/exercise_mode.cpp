#include "director/exercise_mode.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "core/console.h"
#include "core/state.h"
#include "director/formatted.h"
#include "director/your_camera.h"
#include "render/scene.h"

namespace {

std::vector<exercise> shipped()
{
    std::vector<exercise> read;
    std::string error;
    if (!read_exercises(SHIPPED_EXERCISES, read, error)) {
        std::fprintf(stderr, "viewpoint_director: the shipped exercises: %s\n", error.c_str());
        std::abort();
    }
    return read;
}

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

} // namespace

std::vector<exercise> exercises = shipped();
bool exercise_mode = false;
int current_exercise = 0;
bool show_target = true;
bool show_difference = false;
double exercise_score = 0.0;
std::vector<exercise_progress> progress(exercises.size());

bool load_exercises(const std::string& json, std::string& error)
{
    std::vector<exercise> read;
    if (!read_exercises(json, read, error)) return false;
    exercises = read;
    progress.assign(exercises.size(), exercise_progress{});
    if (exercise_mode) start_exercise(0, true);
    return true;
}

void start_exercise(int n, bool set_scene)
{
    if (n < 0 || n >= static_cast<int>(exercises.size())) return;
    exercise_mode = true;
    current_exercise = n;
    show_target = true;
    using_your_camera = true;
    ++camera_version;
    if (!set_scene) return;
    const director_state& target = exercises[n].state;
    director_state scene = current_state();
    scene.yours = true;
    scene.camera = your_camera;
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
    exercise_mode = false;
    show_difference = false;
}

void show_answer()
{
    if (!exercise_mode) return;
    progress[current_exercise].shown = true;
    set_your_camera(exercises[current_exercise].state.camera);
}

double picture_score(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                     std::vector<bool>* difference)
{
    const std::vector<const float*> colours = scene_colours();
    std::vector<long> both(colours.size(), 0), either(colours.size(), 0);
    const std::size_t n = std::min(a.size(), b.size()) / 3;
    if (difference) difference->assign(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        const int ca = colour_class(&a[k * 3], colours), cb = colour_class(&b[k * 3], colours);
        if (ca == cb) {
            ++both[ca];
            ++either[ca];
        } else {
            ++either[ca];
            ++either[cb];
            if (difference) (*difference)[k] = true;
        }
    }
    double sum = 0;
    int classes = 0;
    for (std::size_t c = 0; c < colours.size(); ++c) {
        if (either[c] == 0) continue;
        sum += static_cast<double>(both[c]) / either[c];
        ++classes;
    }
    return classes ? sum / classes : 1.0;
}

void draw_target()
{
    const int x = left_width(), w = std::min(left_width(), overview_width()), h = row_height();
    glViewport(x, 0, overview_width(), h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, 0, overview_width(), h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    draw_from_camera(exercises[current_exercise].state.camera);

    std::vector<bool> difference;
    exercise_score = picture_score(read_half(0, w, h), read_half(x, w, h), &difference);
    exercise_progress& p = progress[current_exercise];
    const bool solved = exercise_score >= exercises[current_exercise].tolerance;
    if (solved && !p.solved && !p.shown) {
        print_line("Solved: exercise %d, %s.", current_exercise + 1, exercises[current_exercise].title.c_str());
    }
    p.solved = solved && !p.shown;
    if (show_difference) mark_difference(difference, w, h);
    restore_program_gl_state();
}

std::vector<std::string> exercise_text()
{
    const exercise& e = exercises[current_exercise];
    const exercise_progress& p = progress[current_exercise];
    return {formatted("Exercise %d of %zu: %s%s", current_exercise + 1, exercises.size(), e.title.c_str(),
                      p.solved ? "  [Solved]" : p.shown ? "  [answer shown]" : ""),
            e.task,
            formatted("Score %.3f, solved from %.3f. Left: your camera. Right: %s. Keys: j k exercises, v target or "
                      "overview, d difference, a answer, e leave.",
                      exercise_score, e.tolerance, show_target ? "the target" : "the overview")};
}
