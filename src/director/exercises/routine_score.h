// Exercises of a routine to write: your routine's picture against the
// target routine's, with the car at several places round the road and the
// pointer at as many places over the view, so that a routine right at one
// place alone is not right.
#pragma once

#include "director/routine/routine_text.h"

// The places: the first the scene as it is, the others the car turned on by
// an eighth of the road each, the pointer going round the view's middle.
constexpr int ROUTINE_PLACES = 8;
struct scene_place {
    float angle, pointer_x, pointer_y;
};
scene_place routine_place(int k);

// From 0 to 1, the worst over the places of the worse of two shares: of
// the scenery's points and of the car's (shot_score.h's points and
// credits), each where the two routines' frames put them. A routine that
// cannot run at a place, or draws no scenery or no car there, scores 0.
double routine_score(const routine& yours, const routine& target);

// Runs the routine with its arguments worked out for the scene as it is
// (nothing when they cannot be), drawn.
void draw_routine(const routine& r);
