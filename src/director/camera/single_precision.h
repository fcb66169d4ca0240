// A camera as GL and GLU will take it: gluLookAt and glFrustum or glOrtho
// work in single precision, gluPerspective in double, and GL keeps every
// matrix in single precision. A camera whose numbers pass in double can
// still give GL a matrix that is not finite, or one GL refuses.
#pragma once

#include <string>

#include "director/camera/your_camera.h"

// What is wrong with a camera, first in its own numbers, then in single
// precision as GL takes them (the selected argument named when it is among
// those at fault); empty when nothing is.
camera_problem problem_of(const camera_setup& c, int selected = -1);

// What keeps the camera from a finite picture in single precision, in one
// line, and the argument at fault; empty when nothing does.
camera_problem single_precision_problem(const camera_setup& c, double aspect);
// Where a camera that can make a picture makes a poor one, and why, in one
// line: an eye so far away that single precision cannot place it, a near
// plane so close that the depth buffer cannot tell the houses apart, a far
// plane so far that it cannot tell the scene from the far plane. Empty when
// the picture is sound.
std::string poor_camera_note(const camera_setup& c);
