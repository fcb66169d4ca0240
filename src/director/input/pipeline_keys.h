// The keys and the click that look into the pipeline: a point followed
// through it, the camera routine stepped through call by call, and the turn
// and move of the car-anchored views swapped.
#pragma once

// Its keys, each handed the key pressed (see key_table.h): g the next call
// of the camera routine, G the whole routine, u the turn and move swapped,
// P a point typed, X the point no longer followed.
void step_routine(int key);
void whole_routine(int key);
void swap_turn_and_move(int key);
void type_point(int key);
void stop_following(int key);
// A press in the view, in its pixels from its top left, as GLUT reports
// them: the scene point under it is followed.
void pick(int x, int y);
// A click in the overview, in its pixels from its top left: the scene point
// it shows there is followed, when the right half shows the overview.
void pick_in_overview(int x, int y);
