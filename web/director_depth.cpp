// The browser's GL cannot read its depth buffer: on the page the point to
// follow is given in the state text (the address after #) instead.
#include "core/console.h"
#include "director/pick.h"

bool scene_point_at(int, int, vector3&)
{
    print_line("The page cannot read depths: give point=x,y,z after # instead.");
    return false;
}
