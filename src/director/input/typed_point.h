// A point to follow, typed with the keys.
#pragma once

#include "director/input/typed_number.h"

// A point to follow, typed as x, y, z in world coordinates: 'P' starts it;
// digits, '.', '-', '+', 'e', ',' and spaces build it; Backspace and Enter
// as for a value, Enter saying in one line what cannot be read.
typing_result type_point_key(unsigned char key);
