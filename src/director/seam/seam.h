// The seam through which the camera routine shows what it did. The
// director's link wraps gluLookAt, gluPerspective, glRotatef, glTranslatef,
// draw_scenery and draw_car (cmake/seam.txt): each call of them is seen
// by seam.cpp first and goes on to the real routine unchanged.
//
// The linker wraps only calls that cross from one object file to another: a
// call from inside the object file that defines a routine goes straight to
// it, unseen, and nothing fails to link. So a wrapped routine is never called
// from the object file that defines it: draw_world_anchored and
// draw_car_anchored stay in anchoring.cpp, out of scenery.cpp and car.cpp,
// and the camera routines out of all three. Broken, the rule shows only as a
// frame without its scenery or its car; tests/director/seam_test.cpp says
// which rule it was.
#pragma once

#include <vector>

#include "director/numbers/vec.h"

// One call of the camera routine that placed the camera or drew, in the
// order made. The views' routines make the first five; a routine written as
// text (routine/) may make the others too: a scale, a push, a pop, and the
// identity loaded into the modelview once calls were noted before it.
enum class call_kind { rotate, translate, look_at, draw_car, draw_scenery, scale, push, pop, load_identity };
struct camera_call {
    call_kind kind;
    double args[9]; // rotate: angle, axis; translate, scale: x, y, z; look_at: eye, centre, up
    matrix before;  // modelview in force when it was called
    matrix after;   // modelview it left
};

// What the camera routine and the projection did for one frame.
struct captured_frame {
    std::vector<camera_call> calls;
    bool scenery_drawn = false;
    matrix scenery_modelview{}; // modelview in force when the scenery was drawn
    bool car_drawn = false;
    matrix car_modelview{};     // modelview in force when the car was drawn
    matrix projection{};        // projection in force when the scenery was drawn
    bool perspective_set = false;
    double perspective[4] = {}; // the arguments of the last gluPerspective
};

// Runs `routine` (which sets the projection and the camera and draws) with
// the seam recording it. With `draw` false the scenery and the car are noted
// but not drawn: the frame is captured without touching the picture. With
// `calls_drawn` of 0 or more, only the drawings among that many first calls
// are drawn: the picture as the routine has made it so far.
captured_frame record(void (*routine)(), bool draw, int calls_drawn = -1);
// While set, a glRotatef straight before a glTranslatef is made after it:
// the two swapped, as a routine that wrote them the other way round would.
void swap_turn_and_move(bool swapped);

// A call the seam does not wrap, made by a routine written as text: a turn
// held back is made first, then the call, by `make`; the second noted as
// the wrapped ones are, with `count` of its arguments.
void through_seam(void (*make)(const double*), const double* args);
void noted_through_seam(call_kind kind, void (*make)(const double*), const double* args, int count);
// While false (a routine written as text works on the projection), the
// calls are made but not noted; each record starts with it true.
void note_calls(bool noted);
