/*
 * Works out a routine's arguments from the scene's values and makes its calls to GL, GLU and the
 * drawing code. work_out has to come first and return true: it evaluates each expression on a
 * small stack, turns away numbers and projections that would not do, and fills the table that
 * run_routine reads by statement index. run_routine evaluates nothing itself; it walks the
 * statements in order and keeps track of which matrix is current.
 */
#include "director/routine/routine_run.h"

#include <GL/glu.h>

#include <cmath>

#include "core/state.h"
#include "director/camera/your_camera.h"
#include "director/numbers/formatted.h"
#include "director/numbers/vec.h"
#include "director/seam/seam.h"
#include "render/scene.h"

scene_values current_values()
{
    // Read afresh at each call, in the order of ROUTINE_VALUES, by which evaluate indexes.
    return {{car_direction, car_x_pos, car_y_pos, car_z_pos, height, zoom, mouse_x, mouse_y, view_aspect(), PI}};
}

namespace {

// index is a row of ROUTINE_FUNCTIONS and a points at the first argument, so atan2(y, x) finds y
// in a[0] and x in a[1].
double function_of(int index, const double* a)
{
    switch (index) {
    case 0:
        return std::sin(a[0]);
    case 1:
        return std::cos(a[0]);
    case 2:
        return std::tan(a[0]);
    case 3:
        return std::atan2(a[0], a[1]);
    case 4:
        return std::sqrt(a[0]);
    case 5:
        return a[0] * RAD_TO_DEG;
    default:
        return a[0] / RAD_TO_DEG;
    }
}

} // namespace

// Operands are pushed, and an operator replaces those on top by its result. 2 - 3 * 4 is held as
// 2, 3, 4, multiply, subtract: the stack goes from 2 3 4 to 2 12 to -10. The ops must come as the
// reader writes them, each operator after its operands, for the stack to hold what it takes. A
// division by 0 gives an infinity or a NaN, which work_out then reports.
double evaluate(const expression& e, const scene_values& values)
{
    std::vector<double> stack;
    for (const expression_op& op : e.ops) {
        switch (op.kind) {
        case op_kind::number:
            stack.push_back(op.number);
            break;
        case op_kind::value:
            stack.push_back(values.v[op.index]);
            break;
        case op_kind::negate:
            stack.back() = -stack.back();
            break;
        case op_kind::function: {
            const int n = ROUTINE_FUNCTIONS[op.index].arguments;
            // The arguments lie in written order at the top of the stack, so the first is n below
            // its end.
            const double result = function_of(op.index, stack.data() + stack.size() - n);
            stack.resize(stack.size() - n);
            stack.push_back(result);
            break;
        }
        default: {
            // The right operand was pushed last and comes off first, which matters to subtract and
            // divide.
            const double b = stack.back();
            stack.pop_back();
            double& a = stack.back();
            a = op.kind == op_kind::add ? a + b : op.kind == op_kind::subtract ? a - b : op.kind == op_kind::multiply ? a * b : a / b;
            break;
        }
        }
    }
    return stack.empty() ? 0.0 : stack.back();
}

namespace {

// Nine are enough: gluLookAt takes the most arguments, and it takes nine.
const char* const ORDINALS[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};

// Why GL or GLU would leave the projection as it was, or empty.
std::string refused(routine_call call, const std::vector<double>& a)
{
    if (call == routine_call::perspective) {
        if (a[3] - a[2] == 0.0) return "gluPerspective() with near equal to far does nothing";
        if (std::sin(a[0] / 2 * PI_D / 180) == 0.0) return "gluPerspective() with a fovy of 0 (or of 360) does nothing";
        if (a[1] == 0.0) return "gluPerspective() with an aspect of 0 does nothing";
        return "";
    }
    const char* name = call_name(call);
    if (a[0] == a[1]) return formatted("%s() with left equal to right is refused by GL", name);
    if (a[2] == a[3]) return formatted("%s() with bottom equal to top is refused by GL", name);
    if (a[4] == a[5]) return formatted("%s() with near equal to far is refused by GL", name);
    // Only glFrustum needs both distances in front of the eye; glOrtho accepts a plane at 0 or
    // behind it.
    if (call == routine_call::frustum && (a[4] <= 0.0 || a[5] <= 0.0))
        return "glFrustum() with near or far not above 0 is refused by GL";
    return "";
}

} // namespace

// Stops at the first fault with out filled only that far, so out is fit for run_routine only after
// true.
bool work_out(const routine& r, const scene_values& values, routine_arguments& out, routine_error& error)
{
    out.assign(r.statements.size(), {});
    for (std::size_t i = 0; i < r.statements.size(); ++i) {
        const routine_statement& s = r.statements[i];
        for (std::size_t k = 0; k < s.arguments.size(); ++k) {
            const double v = evaluate(s.arguments[k], values);
            out[i].push_back(v);
            // Tested as a float, though out keeps the double: 1e30 * 1e30 is a finite double but
            // past the float's 3.4e38. sqrt(-1) is caught here too, as a NaN.
            if (std::isfinite(as_float(v))) continue;
            error = {s.arguments[k].line, s.arguments[k].column,
                     formatted("the %s argument of %s() is %g here, not finite in single precision", ORDINALS[k],
                               call_name(s.call), v)};
            return false;
        }
        const bool projection = s.call == routine_call::perspective || s.call == routine_call::frustum ||
                                s.call == routine_call::ortho;
        const std::string why = projection ? refused(s.call, out[i]) : "";
        if (why.empty()) continue;
        error = {s.line, s.column, why + " here"};
        return false;
    }
    return true;
}

namespace {

float f(double v)
{
    return static_cast<float>(v);
}

// The wrappers from here on share one signature, so that each can be handed on as a pointer; those
// whose GL call takes no numbers ignore theirs.
void choose_modelview(const double*)
{
    glMatrixMode(GL_MODELVIEW);
}

void choose_projection(const double*)
{
    glMatrixMode(GL_PROJECTION);
}

void load_identity(const double*)
{
    glLoadIdentity();
}

void push(const double*)
{
    glPushMatrix();
}

void pop(const double*)
{
    glPopMatrix();
}

void scale(const double* a)
{
    glScalef(f(a[0]), f(a[1]), f(a[2]));
}

void frustum(const double* a)
{
    glFrustum(a[0], a[1], a[2], a[3], a[4], a[5]);
}

void ortho(const double* a)
{
    glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]);
}

} // namespace

void run_routine(const routine& r, const routine_arguments& arguments)
{
    // The modelview is taken to be current at the start; the closing lines see that it is so again
    // for whatever runs next.
    bool projection = false;
    // The identity loaded first into the modelview is where every view's
    // routine starts, and no step of it; loaded again later, it is one.
    bool modelview_changed = false;
    for (std::size_t i = 0; i < r.statements.size(); ++i) {
        const routine_statement& s = r.statements[i];
        const double* a = arguments[i].data();
        switch (s.call) {
        case routine_call::matrix_mode:
            through_seam(s.projection ? choose_projection : choose_modelview, a);
            projection = s.projection;
            note_calls(!projection);
            break;
        case routine_call::load_identity:
            // For glLoadIdentity, glTranslatef, glLoadIdentity on the modelview, only the second
            // identity is noted. On the projection an identity goes through without a note.
            if (!projection && modelview_changed) noted_through_seam(call_kind::load_identity, load_identity, a, 0);
            else through_seam(load_identity, a);
            break;
        case routine_call::push:
            noted_through_seam(call_kind::push, push, a, 0);
            break;
        case routine_call::pop:
            noted_through_seam(call_kind::pop, pop, a, 0);
            break;
        case routine_call::scale:
            noted_through_seam(call_kind::scale, scale, a, 3);
            break;
        case routine_call::translate:
            glTranslatef(f(a[0]), f(a[1]), f(a[2]));
            break;
        case routine_call::rotate:
            glRotatef(f(a[0]), f(a[1]), f(a[2]), f(a[3]));
            break;
        case routine_call::look_at:
            gluLookAt(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
            break;
        case routine_call::perspective:
            gluPerspective(a[0], a[1], a[2], a[3]);
            break;
        case routine_call::frustum:
            through_seam(frustum, a);
            break;
        case routine_call::ortho:
            through_seam(ortho, a);
            break;
        case routine_call::draw_car:
            draw_car();
            break;
        case routine_call::draw_scenery:
            draw_scenery();
            break;
        }
        // An identity does not count as a change, so two in a row at the start both go unnoted. A
        // push or a drawing made on the modelview does count.
        if (!projection && s.call != routine_call::matrix_mode && s.call != routine_call::load_identity)
            modelview_changed = true;
    }
    if (projection) {
        through_seam(choose_modelview, nullptr);
        note_calls(true);
    }
}
