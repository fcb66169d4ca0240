/*
 * Joins short pieces of GL code, held as string literals, into one camera routine per view, for
 * the full and the reduced routine. The compiler does the joining, since neighbouring literals
 * become one, so the macros must expand to literals alone. Each text sets the projection, then
 * places the camera if the view has one, then draws. view_routine_text picks a finished text by
 * view number; names such as zoom are only characters here, not C++ variables.
 */
#include "director/routine/view_routines.h"

namespace {

// gluPerspective multiplies the matrix in force, so without the identity before it each frame's
// projection would pile onto the last. The switch back to the modelview must come last, or the
// camera calls that follow would change the projection.
#define PROJECTION                                                                      \
    "// The program's projection, set again each frame.\n"                             \
    "glMatrixMode(GL_PROJECTION);\n"                                                   \
    "glLoadIdentity();\n"                                                              \
    "gluPerspective(zoom, aspect, 1.0, 500.0);\n"                                      \
    "glMatrixMode(GL_MODELVIEW);\n"                                                    \
    "glLoadIdentity();\n"

// The two drawing orders. From the world: the scenery where the camera left
// the world's frame, then the car at its pose. From the car: the car at the
// origin, then the world brought into the car's frame, lifted by the bump or
// not.
#define FROM_THE_WORLD                                                                  \
    "draw_scenery();\n"                                                                \
    "glTranslatef(car_x_pos, car_y_pos, car_z_pos);\n"                                 \
    "glRotatef(degrees(car_direction), 0, 0, -1);\n"                                   \
    "draw_car();\n"
// Undoes the car's heading and its x and y, in the reverse order of FROM_THE_WORLD: with the car
// at (100, 0) and direction 0, the scenery moves by (-100, 0) and that spot lands on the origin.
// LIFT must be a string literal and goes in as given, with no minus sign.
#define FROM_THE_CAR(LIFT)                                                              \
    "draw_car();\n"                                                                    \
    "glRotatef(degrees(car_direction), 0, 0, 1);\n"                                    \
    "glTranslatef(-car_x_pos, -car_y_pos, " LIFT ");\n"                                \
    "draw_scenery();\n"

// The up argument of look_at_z_up (src/render/anchoring.cpp), for the views
// whose line of sight can be vertical, DX and DY its lean.
#define UP_UNLESS_VERTICAL(DX, DY)                                                      \
    "// Up is (0, 0, 1), but (-1, 0, 0) when the line of sight is vertical:\n"         \
    "// atan2(s, 0) / atan2(1, 0) is 1 for any s above 0, and 0 for s = 0.\n"          \
    "          atan2((" DX ") * (" DX ") + (" DY ") * (" DY "), 0) / atan2(1, 0) - 1, 0,\n" \
    "          atan2((" DX ") * (" DX ") + (" DY ") * (" DY "), 0) / atan2(1, 0));\n"

// Shared by both tables. A height of 5 puts the eye at z = 100.
#define DISTANT                                                                         \
    "// View 0: distant, fixed; its elevation follows the camera height twenty-fold.\n" PROJECTION \
    "gluLookAt(250, 0, 20 * height,  0, 0, 0,  0, 0, 1);\n" FROM_THE_WORLD

// The position in the table is the view number. A comma lost between two entries still compiles:
// the two texts join, later views shift down by one and the last pointer is null. In view 7 a
// pointer at (0.75, 0.375) puts the aim at (150, 75), straight below the eye, so both leans are 0
// and up becomes (-1, 0, 0).
const char* const FULL[9] = {
    DISTANT,

    "// View 1: panning camera just inside the road.\n" PROJECTION
    "gluLookAt(85, 0, height,  car_x_pos, car_y_pos, 0,  0, 0, 1);\n" FROM_THE_WORLD,

    "// View 2: panning camera just outside the road.\n" PROJECTION
    "gluLookAt(115, 0, height,  car_x_pos, car_y_pos, 0,  0, 0, 1);\n" FROM_THE_WORLD,

    "// View 3: the driver's seat, looking ahead along the body.\n" PROJECTION
    "gluLookAt(2, 0, height,  12, 0, 2,  0, 0, 1);\n" FROM_THE_CAR("car_z_pos"),

    "// View 4: from the driver's seat towards house 4 at (40, 120). Turning the\n"
    "// finished picture back by the track angle keeps the house, aimed at in\n"
    "// world axes, near the middle all the way round.\n" PROJECTION
    "glRotatef(degrees(car_direction), 0, -1, 0);\n"
    "gluLookAt(2, 0, height,  40 - car_x_pos, 120 - car_y_pos, car_z_pos,  0, 0, 1);\n" FROM_THE_CAR("car_z_pos"),

    "// View 5: looking back from a car in front.\n" PROJECTION
    "gluLookAt(25, 5, height,  0, 0, car_z_pos + 3,  0, 0, 1);\n" FROM_THE_CAR("0"),

    "// View 6: from a car driving alongside.\n" PROJECTION
    "gluLookAt(5, 15, height,  5, 0, car_z_pos + 3,  0, 0, 1);\n" FROM_THE_CAR("0"),

    "// View 7: a balloon at a fixed point, aimed by the pointer.\n" PROJECTION
    "gluLookAt(150, 75, 250,  200 * mouse_x, 200 * mouse_y, 0,\n" UP_UNLESS_VERTICAL("200 * mouse_x - 150",
                                                                                    "200 * mouse_y - 75")
        FROM_THE_WORLD,

    "// View 8: a helicopter over the point the pointer steers, aimed at the centre.\n" PROJECTION
    "gluLookAt(200 * mouse_x, 200 * mouse_y, 200,  0, 0, 0,\n" UP_UNLESS_VERTICAL("200 * mouse_x", "200 * mouse_y")
        FROM_THE_WORLD,
};

// The reduced routine places a camera for the distant view only: the others
// draw from the eye the frame leaves at the origin, looking down -z.
#define NO_CAMERA "// No camera: the eye stays at the origin, looking down -z.\n"
// Indexed as FULL is, and each view keeps the drawing order it has there. View 4 also keeps its
// turn, which here acts on a picture drawn without gluLookAt.
const char* const REDUCED[9] = {
    DISTANT,
    "// View 1 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_WORLD,
    "// View 2 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_WORLD,
    "// View 3 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_CAR("car_z_pos"),
    "// View 4 of the reduced routine.\n" PROJECTION NO_CAMERA
    "glRotatef(degrees(car_direction), 0, -1, 0);\n" FROM_THE_CAR("car_z_pos"),
    "// View 5 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_CAR("0"),
    "// View 6 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_CAR("0"),
    "// View 7 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_WORLD,
    "// View 8 of the reduced routine.\n" PROJECTION NO_CAMERA FROM_THE_WORLD,
};

} // namespace

const char* view_routine_text(int view, bool reduced)
{
    // A number outside the tables, such as -1 or 9, gives an empty text, not a null pointer. The
    // texts are literals that last the whole run, so a caller never frees them.
    if (view < 0 || view > 8) return "";
    return (reduced ? REDUCED : FULL)[view];
}
