// A routine read from text (routine_text.h), worked out against the scene
// and run: its calls made through the director's seam, as a view's routine
// makes them, so that the seam records it as it records theirs.
#pragma once

#include <vector>

#include "director/routine/routine.h"

// The scene's values as the routine names them (ROUTINE_VALUES), now.
struct scene_values {
    double v[ROUTINE_VALUE_COUNT];
};
scene_values current_values();

// An argument worked out in double precision: the operators with their
// usual precedence, the functions of the C library; degrees(x) and
// radians(x) turn by the scene's own 180 / pi, as its routines do.
double evaluate(const expression& e, const scene_values& values);

// Every argument of every call, worked out: false, with the argument's place,
// for one that is not finite in single precision, or a projection GL or GLU
// would refuse (leaving the projection as it was).
using routine_arguments = std::vector<std::vector<double>>;
bool work_out(const routine& r, const scene_values& values, routine_arguments& out, routine_error& error);

// Makes the calls with those arguments: the floats' calls with the
// arguments rounded to single precision, the doubles' as they are. The
// modelview is chosen again at the end, should the routine end on the
// projection.
void run_routine(const routine& r, const routine_arguments& arguments);
