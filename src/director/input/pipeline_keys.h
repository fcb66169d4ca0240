// The keys and the click that look into the pipeline: a point followed
// through it, the camera routine stepped through call by call, and the turn
// and move of the car-anchored views swapped.
#pragma once

// One of its keys: true, done; false for any other key.
bool pipeline_key(unsigned char key);
// A press in the view, in its pixels from its top left, as GLUT reports
// them: the scene point under it is followed.
void pick(int x, int y);
// A click in the overview, in its pixels from its top left: the scene point
// it shows there is followed, when the right half shows the overview.
void pick_in_overview(int x, int y);
