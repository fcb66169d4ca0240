/*
 * Turns the program's settings into named values and back, through one table of rows whose
 * function pointers each do one step. Reading a text runs a row's set on a director_state and then
 * its judge; applying a state runs the store functions from the top row down, and taking one from
 * the program runs the load functions. Row order matters: some rows leave their load or store to a
 * neighbour, and the routine has to come last. The values the program starts with are captured
 * once, during static initialisation, and several rows compare with them to decide whether a value
 * needs writing.
 */
#include "director/state/state_fields.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/state.h"
#include "director/camera/single_precision.h"
#include "director/capture/capture.h"
#include "director/model/model.h"
#include "director/numbers/vec.h"
#include "director/model/camera_edits.h"
#include "director/model/routine_edits.h"

namespace {

// The height row uses this as its bounds both ways, so a height that became infinite in single
// precision falls outside them. The bumps row divides it by 2^31, which gives about 1.6e29.
constexpr double LARGEST_FLOAT = std::numeric_limits<float>::max();
constexpr double INF = std::numeric_limits<double>::infinity();
// An infinity passes these bounds and is caught by the reader's isfinite test, whose message says
// what is wrong; a NaN would fail the comparisons and get the plain refusal.
constexpr number_bounds ANY = {-INF, INF}; // any finite number
constexpr number_bounds VIEWS = {0, 8};

// The numbers are filled in whether or not the value is held, so a caller must look at held first.
// The array has nine places, which the camera's nine numbers fill; a longer list would write past
// its end.
field_value value(bool held, std::initializer_list<double> numbers)
{
    field_value v;
    v.held = held;
    for (const double n : numbers) v.number[v.count++] = n;
    return v;
}

// Truncates, which loses nothing for a number read from a text: the reader has already refused
// fractions, and the bounds of the whole-number rows keep it within an int.
int whole(double v)
{
    return static_cast<int>(v);
}

// Your camera's gluLookAt and projection's numbers, in the order written.
field_value look_at_of(const director_state& s)
{
    const camera_setup& c = s.camera;
    return value(s.yours, {c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]});
}

// The order must match look_at_of: 0 to 2 are the eye, 3 to 5 the centre, 6 to 8 up. A held value
// also switches your camera on. The projection rows do not, so a projection read while it is off
// stays in the state but is not written out again.
void set_look_at(director_state& s, const field_value& v)
{
    s.yours = v.held;
    for (int i = 0; i < 3; ++i) {
        s.camera.eye[i] = v.number[i];
        s.camera.centre[i] = v.number[3 + i];
        s.camera.up[i] = v.number[6 + i];
    }
}

// Each projection row asks for its own kind, so at most one of perspective, frustum and ortho is
// held, and none is while your camera is off.
field_value window_of(const director_state& s, projection_kind kind)
{
    const camera_setup& c = s.camera;
    return value(s.yours && c.kind == kind, {c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane});
}

void set_window(director_state& s, const field_value& v, projection_kind kind)
{
    // Setting a window also sets the kind, so a value that is not held must leave both alone, or
    // it would replace the projection another row has put there.
    if (!v.held) return;
    camera_setup& c = s.camera;
    c.kind = kind;
    c.left = v.number[0];
    c.right = v.number[1];
    c.bottom = v.number[2];
    c.top = v.number[3];
    c.near_plane = v.number[4];
    c.far_plane = v.number[5];
}

// The views' height and zoom judged together, as GL will take the distant
// view, whose eye stands 20 times as high, at the views' field of view.
bool views_can_be_placed(const director_state& s)
{
    // The height and zoom rows both have this as their judge, run after their own value is set, so
    // each is judged with whatever the state holds for the other at that moment. A height of 9e17
    // puts the distant eye at 1.8e19.
    camera_setup distant = start_camera();
    // The product is formed in double: a height of 1e38 gives 2e39, more than a float can hold,
    // and the check still has the true figure to judge.
    distant.eye[2] = 20.0 * static_cast<double>(s.height);
    distant.fovy = s.zoom;
    return single_precision_problem(distant, view_aspect()).message.empty();
}

// The car at an angle and with a bump, placed as a tick of the program
// places it.
void place_car(float angle, float bump)
{
    // The angle has to be in place before the call that works from it, and the bump is assigned
    // after the call so that the value given is the one car_z_pos ends with.
    car_direction = angle;
    place_car_on_road();
    car_z_pos = bump;
}

void store_fog(const director_state& s)
{
    // Both globals are set before the GL state is restored, so that the call runs with the new fog
    // and not the one it replaces.
    fog_enabled = s.fog;
    fog_density = s.fog_density;
    restore_program_gl_state();
}

// A row lists the members of state_field in their declared order, so a value left out or swapped
// shifts the meaning of those after it. The lambdas capture nothing, which lets them become plain
// function pointers. A null load or store means that another row does that work or that it is not
// done from this table.
constexpr state_field FIELDS[] = {
    {"view", "a whole number from 0 to 8", field_kind::whole, 1, 1, {VIEWS}, 0, {}, target_use::none, nullptr, false,
     [](const director_state& s) { return value(!s.yours, {static_cast<double>(s.view)}); },
     [](director_state& s, const field_value& v) { s.view = whole(v.number[0]); }, nullptr,
     [](const director_model&, director_state& s) { s.view = view; }, [](const director_state& s) { view = s.view; }},
    {"camera", "9 numbers: eye, centre and up, x, y and z each", field_kind::full, 9, 9, {ANY}, 0, {},
     target_use::camera, nullptr, false, look_at_of, set_look_at, nullptr,
     [](const director_model& m, director_state& s) {
         // This flag divides the view and camera rows: a view is held while it is off and a camera
         // while it is on, so a written text has one or the other.
         s.yours = m.yours.on;
         // The projection comes along with the rest of the camera, which is why the three
         // projection rows have no load.
         s.camera = m.yours.camera;
     },
     [](const director_state& s) {
         // The projection goes in here too, so its rows need no store. The flag is set after the
         // call, so that the state's own value is what remains, and the numbers are handed over
         // even when your camera is off.
         set_your_camera(s.camera);
         model.yours.on = s.yours;
     }},
    {"perspective", "3 numbers: fovy, near and far", field_kind::full, 3, 3, {ANY}, 0, {}, target_use::camera,
     "a projection", false,
     [](const director_state& s) {
         const camera_setup& c = s.camera;
         return value(s.yours && c.kind == projection_kind::perspective, {c.fovy, c.near_plane, c.far_plane});
     },
     [](director_state& s, const field_value& v) {
         if (!v.held) return;
         s.camera.kind = projection_kind::perspective;
         s.camera.fovy = v.number[0];
         s.camera.near_plane = v.number[1];
         s.camera.far_plane = v.number[2];
     },
     nullptr, nullptr, nullptr},
    {"frustum", "6 numbers: left, right, bottom, top, near and far", field_kind::full, 6, 6, {ANY}, 0, {},
     target_use::camera, "a projection", false,
     [](const director_state& s) { return window_of(s, projection_kind::frustum); },
     [](director_state& s, const field_value& v) { set_window(s, v, projection_kind::frustum); }, nullptr, nullptr,
     nullptr},
    {"ortho", "6 numbers: left, right, bottom, top, near and far", field_kind::full, 6, 6, {ANY}, 0, {},
     target_use::camera, "a projection", false,
     [](const director_state& s) { return window_of(s, projection_kind::ortho); },
     [](director_state& s, const field_value& v) { set_window(s, v, projection_kind::ortho); }, nullptr, nullptr,
     nullptr},
    {"routine", "full or reduced", field_kind::word, 0, 0, {}, 0, {"full", "reduced"}, target_use::none, nullptr, false,
     [](const director_state& s) { return value(s.reduced, {s.reduced ? 1.0 : 0.0}); },
     [](director_state& s, const field_value& v) { s.reduced = v.number[0] == 1; }, nullptr,
     [](const director_model& m, director_state& s) { s.reduced = m.reduced_routine; },
     [](const director_state& s) { model.reduced_routine = s.reduced; }},
    {"fog", "a fog density of 0 or more", field_kind::single, 1, 1, {{0, INF}}, 0, {}, target_use::scene, nullptr,
     false, [](const director_state& s) { return value(s.fog, {s.fog_density}); },
     [](director_state& s, const field_value& v) {
         // The flag follows held and not the density, so fog=0 still counts as fog switched on,
         // with a density of 0.
         s.fog = v.held;
         s.fog_density = as_float(v.number[0]);
     },
     nullptr,
     [](const director_model&, director_state& s) {
         s.fog = fog_enabled;
         s.fog_density = fog_density;
     },
     store_fog},
    // The road's bumps are the amplitude times a random whole number below
    // 2^31, in single precision.
    {"bumps", "an amplitude of 0 or more", field_kind::single, 1, 1, {{0, INF}}, LARGEST_FLOAT / 2147483648.0, {},
     target_use::scene, nullptr, false,
     [](const director_state& s) { return value(s.bumps != start_state().bumps, {s.bumps}); },
     [](director_state& s, const field_value& v) { s.bumps = as_float(v.number[0]); }, nullptr,
     [](const director_model&, director_state& s) { s.bumps = bumpiness; },
     [](const director_state& s) { bumpiness = s.bumps; }},
    // The car is placed only when a text says where: its start is at an
    // angle of 0 but not where that angle puts it.
    {"angle", "an angle from 0 to 2 pi, in radians", field_kind::single, 1, 1, {{0, TWO_PI}}, 0, {},
     target_use::scene, nullptr, false,
     [](const director_state& s) { return value(s.angle_given, {s.angle}); },
     [](director_state& s, const field_value& v) {
         // Store needs a flag to know whether to place the car, since 0 is an angle like any
         // other. Load fills in the angle but does not touch the flag; write_state sets it for
         // itself.
         s.angle_given = v.held;
         s.angle = as_float(v.number[0]);
     },
     nullptr, [](const director_model&, director_state& s) { s.angle = car_direction; },
     [](const director_state& s) {
         // The bump goes in together with the angle, as its own row has no store. With no angle
         // given the car stays where it is, and its height is left alone as well.
         if (s.angle_given) place_car(s.angle, s.bump);
     }},
    {"bump", "the car's height above the road, a number", field_kind::single, 1, 1, {ANY}, 0, {}, target_use::scene,
     nullptr, false, [](const director_state& s) { return value(s.angle_given && s.bump != 0.0f, {s.bump}); },
     [](director_state& s, const field_value& v) {
         // A bump by itself also asks for the car to be placed: bump=0.5 sets the flag, and the
         // car is put at the angle the state already has. A bump that is not held does not cancel
         // an angle that was given.
         s.angle_given = s.angle_given || v.held;
         s.bump = as_float(v.number[0]);
     },
     nullptr, [](const director_model&, director_state& s) { s.bump = car_z_pos; }, nullptr},
    {"paused", "no value", field_kind::flag, 0, 0, {}, 0, {}, target_use::scene, nullptr, false,
     [](const director_state& s) { return value(s.paused, {}); },
     [](director_state& s, const field_value& v) { s.paused = v.held; }, nullptr,
     [](const director_model& m, director_state& s) { s.paused = m.paused; },
     [](const director_state& s) { model.paused = s.paused; }},
    {"height", "a number that single precision can place the views' eyes by (about 9e17 at most)",
     field_kind::single, 1, 1, {{-LARGEST_FLOAT, LARGEST_FLOAT}}, 0, {}, target_use::none, nullptr, false,
     [](const director_state& s) { return value(s.height != start_state().height, {s.height}); },
     [](director_state& s, const field_value& v) { s.height = as_float(v.number[0]); }, views_can_be_placed,
     [](const director_model&, director_state& s) { s.height = height; },
     [](const director_state& s) { height = s.height; }},
    // Between 0 and 180, neither taken: from the least float above 0 to the
    // greatest below 180.
    {"zoom", "a field of view between 0 and 180 degrees, not so small that single precision cannot scale by it",
     field_kind::single, 1, 1, {{0x1p-149, 180.0 - 0x1p-16}}, 0, {}, target_use::none, nullptr, false,
     [](const director_state& s) { return value(s.zoom != start_state().zoom, {s.zoom}); },
     [](director_state& s, const field_value& v) { s.zoom = as_float(v.number[0]); }, views_can_be_placed,
     [](const director_model&, director_state& s) { s.zoom = zoom; },
     [](const director_state& s) {
         // Set before the call, so that the projection is made with the new zoom.
         zoom = s.zoom;
         set_projection();
     }},
    {"pointer", "2 numbers from -1 to 1: x and y", field_kind::single, 2, 2, {{-1, 1}}, 0, {}, target_use::none,
     nullptr, false,
     [](const director_state& s) {
         // start_state returns a copy, which this reference keeps alive to the end of the
         // function. If either coordinate differs both are written, since the field takes exactly
         // two numbers.
         const director_state& start = start_state();
         return value(s.pointer_x != start.pointer_x || s.pointer_y != start.pointer_y, {s.pointer_x, s.pointer_y});
     },
     [](director_state& s, const field_value& v) {
         s.pointer_x = as_float(v.number[0]);
         s.pointer_y = as_float(v.number[1]);
     },
     nullptr,
     [](const director_model&, director_state& s) {
         s.pointer_x = mouse_x;
         s.pointer_y = mouse_y;
     },
     [](const director_state& s) {
         mouse_x = s.pointer_x;
         mouse_y = s.pointer_y;
     }},
    // The zoom is written only when it is not the start's, and a text
    // without it gives the start's.
    {"overview",
     "2 or 3 numbers: an azimuth from -180 to 180 and an elevation from 10 to 89 degrees, and a zoom from 0.5 to 8",
     field_kind::single, 2, 3, {{-180, 180}, {MIN_ELEVATION, MAX_ELEVATION}, {MIN_OVERVIEW_ZOOM, MAX_OVERVIEW_ZOOM}}, 0,
     {}, target_use::none, nullptr, false,
     [](const director_state& s) {
         const director_state& start = start_state();
         const bool zoomed = s.overview_zoom != start.overview_zoom;
         // The zoom has no field of its own in a text, so a changed zoom alone makes this one held
         // and brings the two angles with it.
         field_value v = value(zoomed || s.azimuth != start.azimuth || s.elevation != start.elevation,
                               {s.azimuth, s.elevation, s.overview_zoom});
         // All three numbers are filled in above, and the count cuts the last one off: azimuth 30
         // and elevation 45 are written as 30,45 at the start's zoom and as 30,45,2 at a changed
         // zoom of 2.
         v.count = zoomed ? 3 : 2;
         return v;
     },
     [](director_state& s, const field_value& v) {
         s.azimuth = as_float(v.number[0]);
         s.elevation = as_float(v.number[1]);
         // A missing third number is 0 in the array, which is no zoom the field takes, so the
         // count has to be asked and not the number.
         s.overview_zoom = v.count > 2 ? as_float(v.number[2]) : overview_setting{}.zoom;
     },
     nullptr,
     [](const director_model& m, director_state& s) {
         s.azimuth = m.overview.azimuth;
         s.elevation = m.overview.elevation;
         s.overview_zoom = m.overview.zoom;
     },
     [](const director_state& s) {
         model.overview.azimuth = s.azimuth;
         model.overview.elevation = s.elevation;
         model.overview.zoom = s.overview_zoom;
     }},
    {"ndc", "no value", field_kind::flag, 0, 0, {}, 0, {}, target_use::none, "the overview's space", false,
     [](const director_state& s) { return value(s.ndc, {}); },
     [](director_state& s, const field_value& v) { s.ndc = v.held; }, nullptr,
     [](const director_model& m, director_state& s) {
         // The model's one space becomes two flags in the state, both filled here, so the eye row
         // has no load.
         s.ndc = m.overview.space == overview_space::ndc;
         s.eye = m.overview.space == overview_space::eye;
     },
     [](const director_state& s) {
         // ndc is asked first and wins if both flags are set; read_state refuses the two in one
         // text, but neither row's set clears the other's flag. With neither set the space is the
         // world's.
         model.overview.space = s.ndc ? overview_space::ndc : s.eye ? overview_space::eye : overview_space::world;
     }},
    {"eye", "no value", field_kind::flag, 0, 0, {}, 0, {}, target_use::none, "the overview's space", false,
     [](const director_state& s) { return value(s.eye, {}); },
     [](director_state& s, const field_value& v) { s.eye = v.held; }, nullptr, nullptr, nullptr},
    {"matrices", "no value", field_kind::flag, 0, 0, {}, 0, {}, target_use::none, nullptr, false,
     [](const director_state& s) { return value(s.matrices, {}); },
     [](director_state& s, const field_value& v) { s.matrices = v.held; }, nullptr,
     [](const director_model& m, director_state& s) { s.matrices = m.show_matrices; },
     [](const director_state& s) { model.show_matrices = s.matrices; }},
    // Started by the exercises, once the rest of the state is applied.
    {"exercise", "the number of an exercise, from 1", field_kind::whole, 1, 1, {{1, 2147483647}}, 0, {},
     target_use::none, nullptr, false,
     [](const director_state& s) { return value(s.exercise > 0, {static_cast<double>(s.exercise)}); },
     [](director_state& s, const field_value& v) { s.exercise = whole(v.number[0]); },
     [](const director_state& s) { return s.exercise <= static_cast<int>(model.exercises.list.size()); },
     [](const director_model& m, director_state& s) { s.exercise = m.exercises.on ? m.exercises.current + 1 : 0; },
     nullptr},
    {"car", "the view, a whole number from 0 to 8, whose camera routine places the car", field_kind::whole, 1, 1,
     {VIEWS}, 0, {}, target_use::none, nullptr, false,
     [](const director_state& s) {
         // Held only beside your camera, and only when the view differs from the start's; a text
         // without it leaves the state's car_view as it was.
         return value(s.yours && s.car_view != start_state().car_view, {static_cast<double>(s.car_view)});
     },
     [](director_state& s, const field_value& v) { s.car_view = whole(v.number[0]); }, nullptr,
     [](const director_model& m, director_state& s) { s.car_view = m.yours.car_view; },
     [](const director_state& s) { model.yours.car_view = s.car_view; }},
    {"point", "3 numbers: x, y and z", field_kind::full, 3, 3, {ANY}, 0, {}, target_use::none, nullptr, true,
     [](const director_state& s) { return value(s.point_on, {s.point.x, s.point.y, s.point.z}); },
     [](director_state& s, const field_value& v) {
         // A flag of its own is needed because 0,0,0 is a point like any other.
         s.point_on = v.held;
         s.point = from_array(v.number);
     },
     nullptr,
     [](const director_model& m, director_state& s) {
         s.point_on = m.point.on;
         s.point = m.point.at;
     },
     [](const director_state& s) { model.point = {s.point_on, s.point}; }},
    {"step", "a whole number of calls from 1 to 1000", field_kind::whole, 1, 1, {{1, 1000}}, 0, {}, target_use::none,
     nullptr, false, [](const director_state& s) { return value(s.step > 0, {static_cast<double>(s.step)}); },
     [](director_state& s, const field_value& v) { s.step = whole(v.number[0]); }, nullptr,
     [](const director_model& m, director_state& s) { s.step = m.step; },
     [](const director_state& s) { model.step = s.step; }},
    {"swapped", "no value", field_kind::flag, 0, 0, {}, 0, {}, target_use::none, nullptr, false,
     [](const director_state& s) { return value(s.swapped, {}); },
     [](director_state& s, const field_value& v) { s.swapped = v.held; }, nullptr,
     [](const director_model& m, director_state& s) { s.swapped = m.swapped_order; },
     [](const director_state& s) { model.swapped_order = s.swapped; }},
    // Your routine, taken last: it is worked out for the scene the fields
    // before it give, and it turns your camera off. The routine as it is
    // keeps where it came from.
    {"routine_text", "a routine's text, each % of it followed by two hexadecimal digits", field_kind::text, 0, 0, {},
     0, {}, target_use::none, nullptr, false,
     [](const director_state& s) {
         // value() takes numbers alone, so the text is put in separately; it is percent-encoded
         // later, when the field is written.
         field_value v = value(s.routine_on, {});
         v.text = s.routine_text;
         return v;
     },
     [](director_state& s, const field_value& v) {
         s.routine_on = v.held;
         s.routine_text = v.text;
     },
     nullptr,
     [](const director_model& m, director_state& s) {
         s.routine_on = m.routine.on;
         s.routine_text = m.routine.text;
     },
     [](const director_state& s) {
         // Worked out before the call below, while the model still has its old text to compare
         // with. A different text, or one with no source recorded, is labelled as the state's.
         const bool same = s.routine_text == model.routine.text && !model.routine.source.empty();
         // Called even for an unchanged text, as the rows above may just have changed the scene it
         // is worked out for.
         if (s.routine_on) set_routine_text(s.routine_text, same ? model.routine.source : "the state's routine");
         else model.routine.on = false;
     }},
};

} // namespace

const std::vector<state_field>& state_fields()
{
    // Built on the first call, so the table is ready even during static initialisation, when START
    // below already needs it.
    static const std::vector<state_field> fields(std::begin(FIELDS), std::end(FIELDS));
    return fields;
}

const number_bounds& bounds_of(const state_field& f, std::size_t i)
{
    // A row has three places for bounds, so later numbers share the last. The loop then steps back
    // over places left at 0 to 0: for number 2 of a perspective it goes from 2 to 1 to 0 and finds
    // ANY. It stops at 0 whatever is there.
    std::size_t k = std::min<std::size_t>(i, 2);
    while (k > 0 && f.bounds[k].low == 0 && f.bounds[k].high == 0) --k;
    // The reference points into the row itself, so it lasts as long as the row does.
    return f.bounds[k];
}

const state_field* state_field_named(const std::string& name)
{
    // The pointer returned stays valid while the program runs, because the vector is static and
    // const and so does not move its rows.
    for (const state_field& f : state_fields())
        if (name == f.name) return &f;
    return nullptr;
}

namespace {

// The state a model holds, with the programs' globals.
director_state loaded(const director_model& m)
{
    // Members that no load fills, such as angle_given, keep the value a new director_state has.
    director_state s{};
    for (const state_field& f : state_fields())
        if (f.load) f.load(m, s);
    return s;
}

// The start: the programs' globals as they are before any code changes
// them (this is made as the program is loaded, before it runs; the globals
// hold their start values from the first), a model as it starts, and the car
// where it starts, which no angle gives.
struct start_values {
    director_state state;
    float car_x, car_y;
};

// Loads a fresh model and not the global one, since the order in which globals of different source
// files are constructed is not fixed. A load function must therefore read from the model it is
// passed and not from the global model.
const start_values START{loaded(director_model{}), car_x_pos, car_y_pos};

} // namespace

director_state current_state()
{
    // The car's angle is filled in but not marked as given, so a caller that wants it written has
    // to set angle_given, as write_state does.
    return loaded(model);
}

director_state start_state()
{
    return START.state;
}

bool car_at_start()
{
    // Exact comparison is right here, as the start values are plain copies of these globals. The
    // position is compared as well as the angle: a car placed at angle 0 has the start's direction
    // but stands elsewhere, and its angle must then be written.
    return car_direction == START.state.angle && car_x_pos == START.car_x && car_y_pos == START.car_y &&
           car_z_pos == START.state.bump;
}
