// The director's state as one short text, the same on the desktop and the
// web page: key=value fields joined by '&', in any order.
//
//   view=N                      the view, 0 to 8
//   camera=ex,ey,ez,cx,cy,cz,ux,uy,uz
//                               your camera's gluLookAt, which selects it
//   perspective=fovy,near,far   one of these three: your camera's projection
//   frustum=l,r,b,t,n,f
//   ortho=l,r,b,t,n,f
//   routine=full|reduced        the camera routine of the views
//   fog=density                 fog on at that density
//   bumps=amplitude             the bumps' amplitude
//   angle=radians               the car's place on the track, 0 to 2 pi
//   bump=z                      the car's bump as it is drawn now (with angle)
//   paused                      the car stands still
//   height=h                    the camera height of the views
//   zoom=degrees                the views' field of view, between 0 and 180
//   pointer=x,y                 the pointer, each -1 to 1
//   overview=azimuth,elevation[,zoom]
//                               the overview's camera, in degrees, and the
//                               wheel's zoom
//   ndc                         the overview after projection
//   eye                         the overview in the eye's own frame
//   matrices                    the panel shows the matrices
//   exercise=N                  the exercise to work on, from 1 in its file's
//                               order; your camera starts from the rest
//   car=N                       the view, 0 to 8, whose camera routine places
//                               the car for your camera (0: on the road, as
//                               the distant view draws it)
//   point=x,y,z                 the world point the panel follows
//   swapped                     views 3 to 6 beside their turn and move
//                               swapped
//   step=N                      the view as the camera routine's first N
//                               calls left it
//   routine_text=TEXT           your routine's text, which draws the view;
//                               every byte but letters, digits and
//                               - _ . ~ ( ) * , ; / written as %XX
//
// Fields not given keep their values.
#pragma once

#include <string>

#include "director/model/director_state.h"
#include "director/state/state_fields.h"

// Reads a state text over `state`. A text that cannot be read changes
// nothing: false, with one line in `error` naming the field and why.
bool read_state(const std::string& text, director_state& state, std::string& error);
// Reads one field of a state text, name or name=value, over `state`, as
// read_state reads it: the whole of `field` is the field, '&' and all.
bool read_state_field(const std::string& field, director_state& state, std::string& error);
// Makes the program's state the given one, but for the exercise it names,
// which the exercises start (apply_state_and_exercise, exercise_mode.h).
void apply_state(const director_state& state);
// The state of the program as a text that read_state takes back to the same
// state: the fields that differ from the start values, every number in the
// fewest digits that read back to it. Your camera is written as drawn.
std::string write_state();
// A state as that text: the fields it holds.
std::string write_text(const director_state& state);
// A piece of text as a refusal quotes it: in double quotes on one line,
// whatever it holds (control characters and quotes written as \xNN), and
// cut to a readable length.
std::string quoted_text(const std::string& text);
