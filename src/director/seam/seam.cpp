// What the seam sees, and what it hands on. Every call of a wrapped routine
// from another object file comes here (seam.h); the other two programs are
// linked without the wrapping, so their calls go straight to the real ones.
#include <GL/gl.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "director/seam/seam.h"

namespace {

captured_frame captured;
bool capturing = false;
bool drawing_too = true;
int calls_drawn = -1;
bool swapping = false;
bool noting_calls = true;
// A turn held back until the move after it is made.
bool turn_held = false;
GLfloat held[4];

// Calls made while the car or the scenery is being drawn build the drawing,
// not the camera.
int drawing = 0;

// GL keeps its matrices in single precision.
matrix current(GLenum which)
{
    GLfloat m[16];
    glGetFloatv(which, m);
    matrix r;
    for (int i = 0; i < 16; ++i) r[i] = m[i];
    return r;
}

// A drawing is noted whichever matrix the routine works on.
bool noting_drawings()
{
    return capturing && drawing == 0;
}

bool noting()
{
    return noting_drawings() && noting_calls;
}

camera_call& note(call_kind kind, std::initializer_list<double> args)
{
    camera_call call{kind, {}, current(GL_MODELVIEW_MATRIX), {}};
    int i = 0;
    for (double a : args) call.args[i++] = a;
    captured.calls.push_back(call);
    return captured.calls.back();
}

void noted_done()
{
    captured.calls.back().after = current(GL_MODELVIEW_MATRIX);
}

// A drawing, noted with the modelview it is drawn in; the first of its kind
// also where the frame keeps it. True for the first.
bool note_drawing(call_kind kind, bool& drawn, matrix& modelview)
{
    camera_call& call = note(kind, {});
    call.after = call.before;
    if (drawn) return false;
    drawn = true;
    modelview = call.before;
    return true;
}

// Whether the drawing just noted is drawn: unless the calls drawn are
// limited and it lies past them.
bool drawn_now()
{
    return drawing_too && (calls_drawn < 0 || captured.calls.size() <= static_cast<std::size_t>(calls_drawn));
}

} // namespace

extern "C" void __real_glRotatef(GLfloat, GLfloat, GLfloat, GLfloat);

namespace {

void turn(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const bool noted = noting();
    if (noted) note(call_kind::rotate, {angle, x, y, z});
    __real_glRotatef(angle, x, y, z);
    if (noted) noted_done();
}

void release_turn()
{
    if (!turn_held) return;
    turn_held = false;
    turn(held[0], held[1], held[2], held[3]);
}

} // namespace

void swap_turn_and_move(bool swapped)
{
    swapping = swapped;
}

void note_calls(bool noted)
{
    noting_calls = noted;
}

void through_seam(void (*make)(const double*), const double* args)
{
    release_turn();
    make(args);
}

void noted_through_seam(call_kind kind, void (*make)(const double*), const double* args, int count)
{
    release_turn();
    const bool noted = noting();
    if (noted) {
        camera_call& call = note(kind, {});
        std::copy(args, args + count, call.args);
    }
    make(args);
    if (noted) noted_done();
}

captured_frame record(void (*routine)(), bool draw, int drawn)
{
    captured = captured_frame{};
    capturing = true;
    noting_calls = true;
    drawing_too = draw;
    calls_drawn = drawn;
    routine();
    release_turn();
    capturing = false;
    noting_calls = true;
    drawing_too = true;
    calls_drawn = -1;
    return std::move(captured);
}

extern "C" {

void __real_gluLookAt(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
void __real_gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble);
void __real_glRotatef(GLfloat, GLfloat, GLfloat, GLfloat);
void __real_glTranslatef(GLfloat, GLfloat, GLfloat);
void __real__Z12draw_sceneryv();
void __real__Z8draw_carv();

void __wrap_gluLookAt(GLdouble eye_x, GLdouble eye_y, GLdouble eye_z, GLdouble centre_x, GLdouble centre_y,
                      GLdouble centre_z, GLdouble up_x, GLdouble up_y, GLdouble up_z)
{
    release_turn();
    const bool noted = noting();
    if (noted) note(call_kind::look_at, {eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z});
    __real_gluLookAt(eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z);
    if (noted) noted_done();
}

void __wrap_gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble near_plane, GLdouble far_plane)
{
    if (capturing) {
        captured.perspective_set = true;
        const GLdouble arguments[4] = {fovy, aspect, near_plane, far_plane};
        for (int i = 0; i < 4; ++i) captured.perspective[i] = arguments[i];
    }
    __real_gluPerspective(fovy, aspect, near_plane, far_plane);
}

void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    release_turn();
    if (swapping && noting()) {
        const GLfloat args[4] = {angle, x, y, z};
        std::copy(args, args + 4, held);
        turn_held = true;
        return;
    }
    turn(angle, x, y, z);
}

void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    const bool noted = noting();
    if (noted) note(call_kind::translate, {x, y, z});
    __real_glTranslatef(x, y, z);
    if (noted) noted_done();
    release_turn();
}

// draw_scenery()
void __wrap__Z12draw_sceneryv()
{
    if (noting()) release_turn();
    if (noting_drawings() && note_drawing(call_kind::draw_scenery, captured.scenery_drawn, captured.scenery_modelview))
        captured.projection = current(GL_PROJECTION_MATRIX);
    const bool draw = drawing > 0 ? drawing_too : drawn_now();
    ++drawing;
    if (draw) __real__Z12draw_sceneryv();
    --drawing;
}

// draw_car()
void __wrap__Z8draw_carv()
{
    if (noting()) release_turn();
    if (noting_drawings()) note_drawing(call_kind::draw_car, captured.car_drawn, captured.car_modelview);
    const bool draw = drawing > 0 ? drawing_too : drawn_now();
    ++drawing;
    if (draw) __real__Z8draw_carv();
    --drawing;
}

} // extern "C"
