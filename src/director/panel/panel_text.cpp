#include "director/panel/panel_text.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/model/model.h"
#include "director/pipeline/point_trace.h"
#include "director/pipeline/routine_steps.h"
#include "director/pipeline/swapped_order.h"
#include "director/camera/single_precision.h"
#include "director/seam/world_camera.h"
#include "director/exercises/exercise_mode.h"
#include "director/numbers/formatted.h"
#include "director/camera/your_camera.h"
#include "director/numbers/vec.h"
#include "director/routine/poor_picture.h"

namespace {

void add(std::vector<panel_line>& lines, const std::string& text)
{
    lines.push_back({line_kind::plain, text});
}

const char* const VIEW_NAMES[] = {
    "distant, fixed viewpoint",
    "panning camera inside the track",
    "panning camera outside the track",
    "driver's seat",
    "looking at a house while driving around",
    "looking back from the car in front",
    "view from another car",
    "balloon, aimed by the pointer",
    "helicopter, moved by the pointer",
};

// Numbers as the console prints them: at most `digits` significant digits.
std::string numbers(const double* v, int n, int digits = 6)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += formatted(i ? ", %.*g" : "%.*g", digits, tidy(v[i]));
    return out;
}

std::string triple(const double* v, int digits = 6)
{
    return "(" + numbers(v, 3, digits) + ")";
}

bool is_transform(call_kind kind)
{
    return kind == call_kind::rotate || kind == call_kind::translate || kind == call_kind::look_at ||
           kind == call_kind::scale;
}

// Each call's arguments are given with the frame they are in: a turn's axis
// and a move in the frame it was called in, gluLookAt's points in the frame
// it sets up. Each transform call starts a new frame. A frame is named by
// what is drawn in it; one where nothing is drawn, by the frame it came from
// and the call that made it. Before any call, the frame is eye coordinates.
struct frames {
    std::vector<std::string> names;
    std::vector<int> before, after; // per call: the frame it was called in, and the one it left
};

frames name_frames(const std::vector<camera_call>& calls)
{
    frames f;
    int current = 0;
    // Per frame: the frame it came from, and the call that made it. A push
    // keeps the frame to come back to at its pop; the identity goes back to
    // eye coordinates.
    std::vector<int> parent{-1};
    std::vector<call_kind> made_by{call_kind::draw_car};
    std::vector<int> pushed;
    for (const camera_call& call : calls) {
        f.before.push_back(current);
        if (is_transform(call.kind)) {
            parent.push_back(current);
            made_by.push_back(call.kind);
            current = static_cast<int>(parent.size()) - 1;
        } else if (call.kind == call_kind::push) {
            pushed.push_back(current);
        } else if (call.kind == call_kind::pop && !pushed.empty()) {
            current = pushed.back();
            pushed.pop_back();
        } else if (call.kind == call_kind::load_identity) {
            current = 0;
        }
        f.after.push_back(current);
    }
    f.names.assign(parent.size(), "");
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string& name = f.names[f.after[i]];
        if (calls[i].kind == call_kind::draw_car && name.empty()) name = "the car's frame";
        if (calls[i].kind == call_kind::draw_scenery && name.empty()) name = "the world frame";
    }
    for (std::size_t s = 0; s < parent.size(); ++s) {
        if (!f.names[s].empty()) continue;
        if (s == 0) {
            f.names[s] = "eye coordinates";
            continue;
        }
        const char* how = made_by[s] == call_kind::rotate      ? ", turned"
                          : made_by[s] == call_kind::translate ? ", moved"
                          : made_by[s] == call_kind::scale     ? ", scaled"
                                                               : ", as gluLookAt left it";
        f.names[s] = f.names[parent[s]] + how;
    }
    return f;
}

std::string triple(const vector3& v, int digits = 6)
{
    const double a[3] = {v.x, v.y, v.z};
    return triple(a, digits);
}

double angle_between(const vector3& a, const vector3& b)
{
    return std::acos(std::fmax(-1.0, std::fmin(1.0, dot(a, b) / (length(a) * length(b))))) * 180.0 / PI_D;
}

// What the routine did with the up argument, where it matters: the line of
// sight straight up or down, where +z cannot tell which way is up.
void up_notes(const camera_call& call, std::vector<panel_line>& lines)
{
    const double* a = call.args;
    const vector3 sight = from_array(a + 3) - from_array(a);
    const bool vertical = sight.x == 0.0 && sight.y == 0.0;
    const bool z_up = a[6] == 0.0 && a[7] == 0.0 && a[8] > 0.0;
    if (vertical && !z_up) {
        add(lines, "   the line of sight is vertical: up (0, 0, 1) would be parallel to it, so the routine "
                        "switches up to " + triple(a + 6));
        return;
    }
    const double angle = angle_between(sight, from_array(a + 6));
    if (angle < 10.0 || angle > 170.0) {
        add(lines, formatted("   the line of sight is %.2g deg from the up argument: near there a small "
                                  "move turns the picture a lot",
                                  angle < 90.0 ? angle : 180.0 - angle));
    }
}

std::string describe(const camera_call& call, const frames& f, std::size_t i)
{
    const std::string& before = f.names[f.before[i]];
    const std::string& after = f.names[f.after[i]];
    switch (call.kind) {
    case call_kind::rotate:
        return call_text(call) + ": axis in " + before;
    case call_kind::translate:
    case call_kind::scale:
        return call_text(call) + ": in " + before;
    case call_kind::push:
        return call_text(call) + ": keeps " + before;
    case call_kind::pop:
    case call_kind::load_identity:
        return call_text(call) + ": back to " + after;
    case call_kind::look_at:
    case call_kind::draw_car:
    case call_kind::draw_scenery:
        return call_text(call) + ": in " + after;
    }
    return "";
}

// Without gluLookAt the eye is wherever the calls before the first drawing
// left it: at the origin of that frame, looking down its -z, unless they
// turned it.
void no_look_at(const captured_frame& frame, const frames& f, std::vector<panel_line>& lines)
{
    for (std::size_t i = 0; i < frame.calls.size(); ++i) {
        const camera_call& call = frame.calls[i];
        if (call.kind != call_kind::draw_car && call.kind != call_kind::draw_scenery) continue;
        const std::string& name = f.names[f.after[i]];
        if (f.after[i] == 0) {
            add(lines, "No gluLookAt: the eye is at the origin of " + name + ", looking down its -z");
            return;
        }
        matrix to_frame;
        vector3 sight{0, 0, -1};
        if (invert(call.before, to_frame)) sight = transform_direction(to_frame, sight);
        add(lines, "No gluLookAt: the eye is at the origin of " + name + ", looking along " +
                        triple(sight, 3) + " of it: the calls before it turned the eye");
        return;
    }
}

// Your camera as the code that places it, what is wrong with its arguments
// if anything, and how to change them.
void your_camera_text(const captured_frame& frame, std::vector<panel_line>& lines)
{
    add(lines, std::string("Your camera") + (model.paused ? " (car paused)" : "") +
                   ": the scenery, then the car at its pose, as in the distant view");
    int code = 0;
    for (const auto& pieces : camera_code(model.yours.camera)) lines.push_back({line_kind::code, code_line(pieces), code++});
    const camera_problem problem = problem_of(model.yours.camera, model.yours.selected);
    if (!problem.message.empty()) add(lines, problem.message + " The picture keeps the last camera that could.");
    const std::string note = poor_camera_note(model.yours.drawn);
    if (!note.empty()) add(lines, note);
    if (frame.scenery_drawn) {
        const world_camera c = camera_in_world(frame);
        add(lines, "Eye in the world " + triple(c.eye) + ", looking along " + triple(c.sight, 3));
    }
    if (model.yours.typing) {
        add(lines, formatted("Typing %s = %s_ : Enter sets it, Backspace deletes",
                             argument_name(model.yours.camera, model.yours.selected), model.yours.typed.c_str()));
        return;
    }
    add(lines, formatted("Selected: %s = %s; the keys ; and ' change it by %g, [ and ] choose another, "
                              "t the projection",
                              argument_name(model.yours.camera, model.yours.selected),
                              shown_number(argument(model.yours.camera, model.yours.selected)).c_str(),
                              argument_step(model.yours.camera, model.yours.selected)));
}

// The calls the frame's routine made, each in its frame, and where the eye
// ended up.
void call_lines(const captured_frame& frame, std::vector<panel_line>& lines)
{
    if (frame.calls.empty()) return;
    add(lines, "Modelview, from the identity:");
    const frames f = name_frames(frame.calls);
    bool looked = false;
    for (std::size_t i = 0; i < frame.calls.size(); ++i) {
        const bool reached = static_cast<int>(i) + 1 == step_shown(frame);
        add(lines, (reached ? ">" : " ") + std::to_string(i + 1) + " " + describe(frame.calls[i], f, i));
        if (frame.calls[i].kind == call_kind::look_at) {
            looked = true;
            up_notes(frame.calls[i], lines);
        }
    }
    if (!looked) no_look_at(frame, f, lines);
    if (frame.scenery_drawn) {
        const world_camera c = camera_in_world(frame);
        add(lines, "Eye in the world " + triple(c.eye) + ", looking along " + triple(c.sight, 3));
    }
}

// Your routine: where it came from, what keeps its text from running, its
// projection and its calls as a view's.
void routine_lines(const captured_frame& frame, std::vector<panel_line>& lines)
{
    const your_routine_state& r = model.routine;
    add(lines, "Your routine, from " + r.source + (model.paused ? " (car paused)" : "") +
                   ": F1 to F9 go back to the views");
    if (!r.problem.empty()) add(lines, r.problem + "; the view keeps the last routine that could draw.");
    routine_arguments worked;
    routine_error error;
    if (!work_out(r.drawn, current_values(), worked, error)) {
        add(lines, error_line(error) + "; the view keeps the numbers of the last frame that could draw.");
        worked.clear();
    }
    bool projection = false;
    for (std::size_t i = 0; i < r.drawn.statements.size() && !worked.empty(); ++i) {
        const routine_statement& s = r.drawn.statements[i];
        if (s.call == routine_call::matrix_mode) projection = s.projection;
        if (!projection || (s.call != routine_call::perspective && s.call != routine_call::frustum &&
                            s.call != routine_call::ortho))
            continue;
        add(lines, std::string("Projection: ") + call_name(s.call) + "(" +
                       numbers(worked[i].data(), static_cast<int>(worked[i].size())) + ")");
    }
    call_lines(frame, lines);
    const std::string note = poor_picture_note(frame);
    if (!note.empty()) add(lines, note);
}

void view_text(const captured_frame& frame, std::vector<panel_line>& lines)
{
    if (model.exercises.on)
        for (const std::string& line : exercise_text()) add(lines, line);
    if (model.routine.on) {
        routine_lines(frame, lines);
        return;
    }
    if (model.exercises.on || model.yours.on) {
        your_camera_text(frame, lines);
        return;
    }
    add(lines, formatted("View %d (%s routine%s): %s", view, model.reduced_routine ? "reduced" : "full",
                              model.paused ? ", car paused" : "", view >= 0 && view <= 8 ? VIEW_NAMES[view] : "none"));
    if (frame.perspective_set) add(lines, "Projection: gluPerspective(" + numbers(frame.perspective, 4) + ")");
    call_lines(frame, lines);
}

// The matrices' cells, each as wide as the widest of them, right-aligned:
// the page shows them in a fixed-width font.
void matrix_rows(const char* title, const matrix& m, std::size_t cell, std::vector<panel_line>& lines)
{
    lines.push_back({line_kind::matrix, title});
    for (int row = 0; row < 4; ++row) {
        std::string line = "[";
        for (int col = 0; col < 4; ++col) {
            const std::string entry = matrix_cell(m[col * 4 + row]);
            line += std::string(cell - entry.size() + 1, ' ') + entry;
        }
        lines.push_back({line_kind::matrix, line + " ]"});
    }
}

std::size_t widest_cell(const matrix& a, const matrix& b)
{
    std::size_t widest = 0;
    for (int k = 0; k < 16; ++k) widest = std::max({widest, matrix_cell(a[k]).size(), matrix_cell(b[k]).size()});
    return widest;
}

void matrix_lines(const captured_frame& frame, std::vector<panel_line>& lines)
{
    if (!frame.scenery_drawn) return;
    const std::size_t cell = widest_cell(frame.scenery_modelview, frame.projection);
    matrix_rows(MODELVIEW_TITLE, frame.scenery_modelview, cell, lines);
    matrix_rows(PROJECTION_TITLE, frame.projection, cell, lines);
}

} // namespace

std::string matrix_cell(double v)
{
    return formatted("%.6g", tidy(v));
}

std::vector<panel_line> panel_text(const captured_frame& frame)
{
    std::vector<panel_line> lines;
    // The step and the point followed first: they were asked for, and the
    // panel keeps only the lines it has room for.
    const std::vector<std::string> step = step_text(frame);
    for (std::size_t i = 0; i < step.size(); ++i) lines.push_back({i == 0 ? line_kind::asked : line_kind::detail, step[i]});
    for (const std::string& line : swapped_order_text()) lines.push_back({line_kind::asked, line});
    if (model.point_typing.on)
        add(lines, "Typing point = " + model.point_typing.text + "_ : x, y, z in the world; Enter follows it");
    if (model.point.on && frame.scenery_drawn && question_open()) {
        add(lines, "Point followed: its stages stay hidden while a question is open ('a' shows its answer).");
    } else if (model.point.on && frame.scenery_drawn) {
        const std::vector<std::string> trace = point_trace_text(frame, model.point.at, view_viewport());
        for (std::size_t i = 0; i < trace.size(); ++i)
            lines.push_back({i == 0 ? line_kind::detail : line_kind::asked, trace[i], TRACE_LINE});
    }
    const bool traced = model.point.on && frame.scenery_drawn && !question_open(), asked = !step.empty() || traced;
    if (asked) lines.push_back({line_kind::asked, SINGLE_PRECISION_NOTE, traced ? TRACE_LINE : 0});
    view_text(frame, lines);
    if (model.show_matrices) matrix_lines(frame, lines);
    if (model.show_matrices && !asked && frame.scenery_drawn) lines.push_back({line_kind::matrix, SINGLE_PRECISION_NOTE});
    return lines;
}

std::vector<std::string> texts(const std::vector<panel_line>& lines)
{
    std::vector<std::string> out;
    for (const panel_line& line : lines) out.push_back(line.text);
    return out;
}

std::vector<std::string> overview_text(const captured_frame& frame)
{
    std::vector<panel_line> lines;
    view_text(frame, lines);
    return texts(lines);
}

std::vector<std::string> matrix_text(const captured_frame& frame)
{
    std::vector<panel_line> lines;
    matrix_lines(frame, lines);
    return texts(lines);
}
