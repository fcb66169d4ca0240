// The GLU routines the program uses, written on plain GL: filled quadrics
// (the cylinder and the disc, facing outwards, with the tessellation and
// vertex order of the desktop library) and the look-at and perspective
// matrices. The web build routes gluCylinder, gluDisk, gluLookAt and
// gluPerspective here; the desktop tests compare these with the real library.
#pragma once

namespace glu_layer {

// Along +z from z = 0 to z = height, radius base at the bottom and top at the
// top: one quad strip per stack.
void cylinder(double base, double top, double height, int slices, int stacks);
// In the plane z = 0 between the two radii, facing +z: with inner radius 0 a
// triangle fan round the centre, and one quad strip for each other loop.
void disk(double inner, double outer, int slices, int loops);

void look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
             double up_x, double up_y, double up_z);
void perspective(double fovy_degrees, double aspect, double near_plane, double far_plane);

} // namespace glu_layer
