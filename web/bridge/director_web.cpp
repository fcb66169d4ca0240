// What the director needs and the browser's GLUT lacks. There are no bitmap
// fonts, so the page shows the panel's text and legend beside the picture
// instead, read through director_text() and director_legend(), and writes
// the overview's labels itself (page_labels.cpp). The window's title is the
// page's, and a saved picture is a download.
#include <GL/glut.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bridge/address.h"
#include "core/console.h"
#include "director/frame/frame.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/input/key_table.h"
#include "director/model/model.h"
#include "director/model/layout.h"
#include "director/exercises/exercise_mode.h"
#include "director/exercises/pixel_classes.h"
#include "director/exercises/progress.h"
#include "director/exercises/question_frame.h"
#include "director/pipeline/question.h"
#include "director/model/palette.h"
#include "director/state/state_text.h"
#include "director/input/typed_number.h"
#include "director/camera/your_camera.h"
#include "director/platform/platform.h"
#include "director/model/camera_edits.h"
#include "director/camera/single_precision.h"

extern "C" void glutSetWindowTitle(const char* title)
{
    emscripten_set_window_title(title);
}

// The page's window has no panel above the picture: its text is beside it,
// so there is neither a layout of the panel nor a panel to draw.
void lay_out_panel() {}

void draw_panel() {}

// The page reads the progress after each frame, when its count has changed.
void keep_progress() {}

// The director's keys, those of its key table, for the page; while a
// number, a point or an answer is typed, every key that typing takes too.
bool program_uses_key(int key, bool special)
{
    if (!special && key > 0 && key < 256 && typing_uses(static_cast<unsigned char>(key))) return true;
    return director_key_of(key, special) != nullptr;
}

// The text of the frame on screen, and a count that changes with it, so
// that the page rewrites its copy only when there is something new.
extern "C" EMSCRIPTEN_KEEPALIVE const char* director_text()
{
    static std::string text;
    text.clear();
    for (const panel_line& line : derived.text) text += line.text + "\n";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE unsigned director_text_version()
{
    return derived.text_version;
}

// One line per entry of the frame's legend: its marker, its colour as #rrggbb, its label.
extern "C" EMSCRIPTEN_KEEPALIVE const char* director_legend()
{
    static const char* const SHAPES[] = {"line", "dashed", "ring", "cross", "box", "washed"};
    static std::string text;
    text.clear();
    for (const legend_entry& entry : derived.legend) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", static_cast<int>(entry.colour[0] * 255 + 0.5f),
                      static_cast<int>(entry.colour[1] * 255 + 0.5f), static_cast<int>(entry.colour[2] * 255 + 0.5f));
        text += std::string(SHAPES[static_cast<int>(entry.shape)]) + " " + colour + " " + entry.label + "\n";
    }
    return text.c_str();
}

// The frame drawn afresh and read before the browser shows it (WebGL reads
// RGBA), handed to the page, which offers it as a download.
void save_picture()
{
    draw_director_frame();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(model.window.width) * model.window.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, model.window.width, model.window.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EM_ASM({ Module["savePicture"](HEAPU8.subarray($0, $0 + $1 * $2 * 4), $1, $2); }, rgba.data(), model.window.width,
           model.window.height);
    print_line("Picture saved as viewpoint_director.png (a download).");
}

// Your camera and the state text, for the page's fields and its address.
// The fields are a view of the program's own state: they read it through
// these and change it through set_argument and set_projection only. What
// changes the state asks for a frame, as the program's own input does.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* director_state_text()
{
    static std::string text;
    text = write_state();
    return text.c_str();
}

// Room for an address's state text of `size` bytes and the zero after it,
// for the page to copy a link pasted into it before it calls
// director_follow_address.
EMSCRIPTEN_KEEPALIVE char* director_address_room(unsigned size)
{
    static std::string room;
    room.assign(size + 1, '\0');
    return &room[0];
}

// The state of a link pasted into the page, as the link opened afresh
// gives it; one line when it cannot be read, and the program goes on.
EMSCRIPTEN_KEEPALIVE void director_follow_address(const char* text)
{
    std::string error;
    if (!follow_address(text, error)) print_line("%s The program goes on as it was.", error.c_str());
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE unsigned director_camera_version()
{
    return derived.camera_version;
}

EMSCRIPTEN_KEEPALIVE int director_argument_count()
{
    return argument_count(model.yours.camera);
}

EMSCRIPTEN_KEEPALIVE const char* director_argument_name(int i)
{
    return argument_name(model.yours.camera, i);
}

EMSCRIPTEN_KEEPALIVE double director_argument(int i)
{
    return argument(model.yours.camera, i);
}

EMSCRIPTEN_KEEPALIVE double director_argument_step(int i)
{
    return argument_step(model.yours.camera, i);
}

// The argument the keys [ and ] choose, which ; and ' change.
EMSCRIPTEN_KEEPALIVE int director_selected_argument()
{
    return model.yours.selected;
}

EMSCRIPTEN_KEEPALIVE void director_set_argument(int i, double value)
{
    set_argument(i, value);
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE int director_projection()
{
    return static_cast<int>(model.yours.camera.kind);
}

// The projection asked for, straight from the one there is, keeping the
// window on the near plane, as the key t does.
EMSCRIPTEN_KEEPALIVE void director_set_projection(int kind)
{
    set_projection_kind(static_cast<projection_kind>(kind));
    glutPostRedisplay();
}

// What is wrong with your camera, or an empty text, and the argument at fault.
EMSCRIPTEN_KEEPALIVE const char* director_problem()
{
    static std::string text;
    text = problem_of(model.yours.camera).message;
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int director_problem_argument()
{
    return problem_of(model.yours.camera).argument;
}

} // extern "C"

// Fingers on the overview (the page's touch.js): whether a point of the
// picture, in its buffer's pixels from the top left, is on it; and its zoom,
// which a pinch sets within the wheel's limits.
extern "C" {

EMSCRIPTEN_KEEPALIVE int director_over_overview(int x, int y)
{
    return x >= left_width() && y >= panel_height();
}

EMSCRIPTEN_KEEPALIVE double director_overview_zoom()
{
    return model.overview.zoom;
}

EMSCRIPTEN_KEEPALIVE void director_set_overview_zoom(double zoom)
{
    if (!std::isfinite(zoom)) return;
    model.overview.zoom = std::clamp(static_cast<float>(zoom), MIN_OVERVIEW_ZOOM, MAX_OVERVIEW_ZOOM);
    glutPostRedisplay();
}

} // extern "C"

// The exercises, for the page's list, its status line and a file chosen from
// disk.
namespace {

std::vector<unsigned char> difference_rgba;
int difference_width = 0, difference_height = 0;
bool difference_marked = false;

} // namespace

// The page lays the pixels that disagree over its picture: they are kept
// here until it asks.
void mark_difference(const std::vector<bool>& difference, int width, int height)
{
    difference_rgba = difference_picture(difference, width, height);
    difference_width = width;
    difference_height = height;
    difference_marked = true;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int director_exercise_count()
{
    return static_cast<int>(model.exercises.list.size());
}

EMSCRIPTEN_KEEPALIVE const char* director_exercise_title(int i)
{
    return model.exercises.list[i].title.c_str();
}

EMSCRIPTEN_KEEPALIVE int director_exercise()
{
    return model.exercises.on ? model.exercises.current : -1;
}

// Whether exercise i is solved, for the page's list.
EMSCRIPTEN_KEEPALIVE int director_exercise_solved(int i)
{
    return i >= 0 && i < static_cast<int>(model.exercises.progress.size()) && model.exercises.progress[i].solved;
}

// The progress as the desktop keeps it in its file (exercises/progress.h),
// for the page to store in the browser and offer as a download, with a
// count that changes with it; and what the page stored, read back before
// the program starts, so that an answer shown stays shown after a reload:
// an empty text when it was taken, else why not.
EMSCRIPTEN_KEEPALIVE const char* director_progress_json()
{
    static std::string text;
    text = progress_json();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE unsigned director_progress_version()
{
    return model.exercises.keeping.version;
}

EMSCRIPTEN_KEEPALIVE char* director_progress_room(unsigned size)
{
    static std::string room;
    room.assign(size + 1, '\0');
    return &room[0];
}

EMSCRIPTEN_KEEPALIVE const char* director_read_progress(const char* json)
{
    static std::string error;
    error.clear();
    progress_keeping& k = model.exercises.keeping;
    k.kept_in = "this browser";
    if (*json && !read_progress(json, error)) {
        k.refused = "what this browser kept cannot be read (" + error + "); it is left as it was.";
        return error.c_str();
    }
    k.keeping = true;
    return error.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* director_exercise_status()
{
    static std::string text;
    text.clear();
    if (!model.exercises.on) return text.c_str();
    const std::vector<std::string> lines = exercise_text();
    text = lines[0] + ". " + lines[2];
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void director_start_exercise(int i)
{
    start_exercise(i);
    glutPostRedisplay();
}

// What the current question's answer is made of ("x, y and z"), or an
// empty text where the exercise is no question.
EMSCRIPTEN_KEEPALIVE const char* director_answer_form()
{
    static std::string text;
    text = question_on() ? answer_form(model.exercises.list[model.exercises.current].ask) : "";
    return text.c_str();
}

// Room for an answer of `size` bytes and the zero after it, for the page to
// copy its field into before it calls director_answer.
EMSCRIPTEN_KEEPALIVE char* director_answer_room(unsigned size)
{
    static std::string room;
    room.assign(size + 1, '\0');
    return &room[0];
}

// The answer of the page's field checked, as Enter checks one typed with
// the keys: said on the console, recorded, and what was said handed back.
EMSCRIPTEN_KEEPALIVE const char* director_answer(const char* typed)
{
    static std::string said;
    said = question_on() ? answer_question(typed).said : "";
    glutPostRedisplay();
    return said.c_str();
}

// Room for an exercises file of `size` bytes and the zero after it, for the
// page to copy the file into before it calls director_load_exercises.
EMSCRIPTEN_KEEPALIVE char* director_exercises_room(unsigned size)
{
    static std::string room;
    room.assign(size + 1, '\0');
    return &room[0];
}

// An empty text when the file was taken, else why not.
EMSCRIPTEN_KEEPALIVE const char* director_load_exercises(const char* json)
{
    static std::string error;
    error.clear();
    load_exercises(json, error);
    glutPostRedisplay();
    return error.c_str();
}

// The marks of the last frame, RGBA rows from the bottom, or none when the
// difference is not shown.
EMSCRIPTEN_KEEPALIVE const unsigned char* director_difference()
{
    const bool shown = difference_marked && model.exercises.on && model.exercises.show_target && model.exercises.show_difference;
    difference_marked = false;
    return shown ? difference_rgba.data() : nullptr;
}

// Where the marks go: the target's box, in window pixels from the bottom
// left.
EMSCRIPTEN_KEEPALIVE int director_difference_x()
{
    return target_box().x;
}

EMSCRIPTEN_KEEPALIVE int director_difference_y()
{
    return target_box().y;
}

EMSCRIPTEN_KEEPALIVE int director_difference_width()
{
    return difference_width;
}

EMSCRIPTEN_KEEPALIVE int director_difference_height()
{
    return difference_height;
}

} // extern "C"
