#include "director/overview/overview.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/state.h"
#include "director/platform/platform.h"
#include "director/numbers/formatted.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/overview/overview_picture.h"
#include "director/overview/overview_scene.h"
#include "director/seam/world_camera.h"
#include "director/model/palette.h"
#include "director/pipeline/point_marks.h"
#include "director/pipeline/routine_steps.h"
#include "director/pipeline/swapped_order.h"
#include "render/scene.h"
#include "director/capture/capture.h"
#include "director/overview/overview_camera.h"
#include "director/overview/overview_car.h"
#include "director/overview/overview_labels.h"
#include "director/numbers/gl_out.h"
#include "director/numbers/vec.h"
#include "director/drawing/halo.h"

namespace {

const int MOST_DASHES = 1001;

vector3 along(const vector3& from, const vector3& direction, double t)
{
    return from + direction * t;
}

// Where a ray from inside the sphere leaves it, in units of its direction.
double leaves(const region& r, const vector3& from, const vector3& direction)
{
    const vector3 f = from - r.centre;
    const double a = dot(direction, direction), b = 2 * dot(f, direction), c = dot(f, f) - r.radius * r.radius;
    const double root = b * b - 4 * a * c;
    return root < 0 || a == 0 ? 0.0 : std::max(0.0, (-b + std::sqrt(root)) / (2 * a));
}

// The ground the volume's lines end on: the world's z = 0, its up and a
// point of it, in the frame the overview draws the camera in. In the eye's
// frame it is the world's ground carried there, so that every overview ends
// the same lines at the same places, and cuts them at the same distances.
struct ground_plane {
    vector3 up, point;
};
const ground_plane WORLD_GROUND{{0, 0, 1}, {0, 0, 0}};
ground_plane ground = WORLD_GROUND;

// Where a ray from above the ground meets it; infinity when it never does.
// An eye left on the ground (the reduced routine's) is not above it: GL's
// single precision leaves it a hair's breadth off.
double meets_ground(const vector3& from, const vector3& direction)
{
    const double above = dot(from - ground.point, ground.up), towards = dot(direction, ground.up);
    if (above <= 1e-3 || towards >= 0.0) return INFINITY;
    return -above / towards;
}

// Dashes are a twelfth of the region's radius long, whatever the line's
// length: some ten pixels.
double dash_length = 1.0;

// The overview's lines, each with a wide pale halo so that it reads on the
// dark road as on the grass: gathered, then drawn in two draws, every halo
// first and then every line, so that no halo covers a line.
struct segment {
    vector3 a, b;
    const float* colour;
};
std::vector<segment> segments;

// The lines of the frame's overview so far, whole though dashed, for the
// labels to keep clear of.
std::vector<std::pair<vector3, vector3>> drawn_lines;

void note_line(const vector3& a, const vector3& b)
{
    drawn_lines.push_back({a, b});
}

void line(const vector3& a, const vector3& b, const float* colour, bool dashed = false)
{
    note_line(a, b);
    // At most MOST_DASHES pieces however long the line, so that no number
    // makes the overview draw without end (a NaN length gives one piece).
    const double dashes = distance(a, b) / dash_length;
    const int pieces = !dashed || !(dashes >= 1.0) ? 1 : dashes < MOST_DASHES ? static_cast<int>(dashes) | 1 : MOST_DASHES;
    for (int k = 0; k < pieces; k += dashed ? 2 : 1)
        segments.push_back({along(a, b - a, static_cast<double>(k) / pieces),
                            along(a, b - a, static_cast<double>(k + 1) / pieces), colour});
}

void draw_lines()
{
    draw_on_halo(2.0f, [&](bool halo) {
        if (halo) glColor3fv(HALO_COLOUR);
        begin_drawing(GL_LINES);
        for (const segment& s : segments) {
            if (!halo) glColor3fv(s.colour);
            send_line(s.a, s.b);
        }
        end_drawing();
    });
    segments.clear();
}

void rectangle(const vector3 corners[4], bool dashed)
{
    for (int k = 0; k < 4; ++k) line(corners[k], corners[(k + 1) % 4], VOLUME_COLOUR, dashed);
}

std::string with_distance(const char* what, double d)
{
    return formatted("%s %.4g", what, d);
}

// Near-plane rectangles one unit from the eye are far under a pixel here;
// a perspective one is drawn magnified by a round factor, to about a third
// of the region.
double near_magnification(const world_camera& c, const region& r)
{
    const double rect = distance(c.near_corners[0], c.near_corners[3]);
    if (!c.perspective || !(rect > 0.0)) return 1.0;
    const double wanted = r.radius / 3.0 / rect;
    double factor = 1.0;
    while (factor * 10.0 <= wanted) factor *= 10.0;
    if (factor * 5.0 <= wanted) factor *= 5.0;
    else if (factor * 2.0 <= wanted) factor *= 2.0;
    return factor;
}

// Where a line of the volume ends: on the ground, at the far plane, or cut
// where it leaves the region. The line runs from `from` along `direction`,
// reaching the far plane at 1; `at` is where it ends, in those units.
enum class end_kind { ground, far_plane, cut };

end_kind line_end(const region& r, const vector3& from, const vector3& direction, double& at)
{
    const double ground = meets_ground(from, direction), out = leaves(r, from, direction);
    at = std::min({1.0, ground, out});
    return at == ground ? end_kind::ground : at == 1.0 ? end_kind::far_plane : end_kind::cut;
}

// The volume's edges end some cut and some not, or all on the ground or all
// at the far plane; the joins of the mixed ones are dashed.
bool join_dashed(const end_kind kinds[4], int k)
{
    const int n = (k + 1) % 4;
    return !(kinds[k] == end_kind::far_plane && kinds[n] == end_kind::far_plane) &&
           !(kinds[k] == end_kind::ground && kinds[n] == end_kind::ground);
}

double depth_of(const world_camera& c, const vector3& p)
{
    return dot(p - c.eye, c.sight);
}

// The volume's edges (from the eye for a perspective projection, from the
// near plane's corners for an orthographic one) until they meet the ground,
// the far plane or the edge of the region, joined where they end, and the
// near plane, with their distances as labels.
void draw_volume(const world_camera& c, const region& r, std::vector<label>& labels)
{
    vector3 ends[4];
    end_kind kinds[4];
    for (int k = 0; k < 4; ++k) {
        const vector3 from = c.perspective ? c.eye : c.near_corners[k];
        const vector3 direction = c.far_corners[k] - from;
        double at;
        kinds[k] = line_end(r, from, direction, at);
        ends[k] = along(from, direction, at);
        line(from, ends[k], VOLUME_COLOUR);
    }
    bool far_labelled = false, cut_labelled = false;
    for (int k = 0; k < 4; ++k) {
        line(ends[k], ends[(k + 1) % 4], VOLUME_COLOUR, join_dashed(kinds, k));
        if (kinds[k] == end_kind::far_plane && !far_labelled) {
            labels.push_back({ends[k], c.far_clamped ? "far clamped" : with_distance("far", c.far_plane)});
            far_labelled = true;
        }
        if (kinds[k] == end_kind::cut && !cut_labelled) {
            // The far plane lies beyond what the overview shows: the cut says
            // where it would be.
            labels.push_back({ends[k], with_distance("cut at", depth_of(c, ends[k])) +
                                           (c.far_clamped ? ", far clamped" : with_distance(", far", c.far_plane))});
            cut_labelled = true;
        }
    }
    // The near plane wherever it lies: magnified while the magnified one
    // stays inside the volume's edges, else where it is.
    double magnified = near_magnification(c, r);
    if (c.perspective && c.near_plane * magnified >= depth_of(c, ends[0])) magnified = 1.0;
    vector3 near_shown[4];
    for (int k = 0; k < 4; ++k) near_shown[k] = along(c.eye, c.near_corners[k] - c.eye, magnified);
    rectangle(near_shown, false);
    labels.push_back({near_shown[2], with_distance("near", c.near_plane) +
                                         (magnified > 1.0 ? with_distance(", drawn", magnified) + "x" : "")});
}

// The line of sight to where it ends; where gluLookAt was called, its
// centre, and, when a turn came first, the sight before the turn.
void draw_sight(const world_camera& c, const region& r, std::vector<label>& labels, std::vector<mark>& marks)
{
    const vector3 sight = c.sight * c.far_plane;
    double sight_at;
    line_end(r, c.eye, sight, sight_at);
    line(c.eye, along(c.eye, sight, sight_at), SIGHT_COLOUR);
    if (!c.looked) return;
    // Before the turn, gluLookAt pointed the eye at its centre.
    if (c.turned) {
        const double d = distance(c.centre, c.eye);
        const vector3 towards = (c.centre - c.eye) * (c.far_plane / d);
        double at;
        line_end(r, c.eye, towards, at);
        line(c.eye, along(c.eye, towards, std::max(d / c.far_plane, at)), SIGHT_COLOUR, true);
        labels.push_back({along(c.eye, towards, d / c.far_plane / 2), "before the turn"});
    }
    marks.push_back({c.centre, false});
    labels.push_back({c.centre, "centre"});
}

struct camera_axis {
    vector3 direction;
    const float* colour;
    const char* name;
};

// Where the swapped turn and move put the eye, and its line of sight, in
// the world and in the eye's frame: found before the overview sets its
// camera, since finding them runs the camera routine.
struct swapped_eyes {
    bool shown;
    vector3 eye[2], sight[2]; // in the world, in the eye's frame
};
swapped_eyes swapped_now{};

// The swapped order's eye, its line of sight dashed: where the world lands
// for that order.
void draw_swapped_eye(const region& r, bool eye_frame, std::vector<label>& labels)
{
    if (!swapped_now.shown) return;
    const vector3 eye = swapped_now.eye[eye_frame], sight = swapped_now.sight[eye_frame];
    const double length = r.radius / 2.0;
    line(eye, along(eye, sight, length), SWAPPED_COLOUR, true);
    const double tick = r.radius / 40.0;
    line(eye - vector3{tick, 0, 0}, eye + vector3{tick, 0, 0}, SWAPPED_COLOUR);
    line(eye - vector3{0, tick, 0}, eye + vector3{0, tick, 0}, SWAPPED_COLOUR);
    line(eye - vector3{0, 0, tick}, eye + vector3{0, 0, tick}, SWAPPED_COLOUR);
    labels.push_back({eye, "eye, turn and move swapped"});
}

// The camera: its volume, line of sight, axes and eye, and where the swapped
// order puts the eye. Drawn over everything, so that a camera under the
// ground still shows.
void draw_camera(const world_camera& c, const region& r, std::vector<label>& labels, std::vector<mark>& marks,
                 bool eye_frame)
{
    glDisable(GL_DEPTH_TEST);
    dash_length = r.radius / 12.0;
    draw_volume(c, r, labels);
    draw_swapped_eye(r, eye_frame, labels);
    // Labels go where they find room, the volume's distances first.
    const double axis = r.radius / 4.0;
    const camera_axis axes[] = {{c.right, RIGHT_COLOUR, "right"}, {c.up, UP_COLOUR, "up"}, {c.back, BACK_COLOUR, "back"}};
    for (const camera_axis& a : axes) labels.push_back({along(c.eye, a.direction, axis * 1.1), a.name});
    draw_sight(c, r, labels, marks);
    for (const camera_axis& a : axes) line(c.eye, along(c.eye, a.direction, axis), a.colour);
    if (shows_up_argument(c)) {
        line(c.eye, along(c.eye, c.up_argument, axis), UP_COLOUR, true);
        labels.push_back({along(c.eye, c.up_argument, axis * 1.1), "up arg."});
    }
    marks.push_back({c.eye, true});
    draw_lines();
    glEnable(GL_DEPTH_TEST);
}

// The space after projection: the scene as the view's projection warps it
// into the cube from -1 to 1, seen from outside. GL divides by w after
// every matrix, so the view's projection times modelview, loaded under the
// overview's camera, carries each world point to its place in the cube;
// the view's six planes, given in world coordinates, keep what lies outside
// the volume (and behind the eye) out.
void draw_ndc_overview(const captured_frame& frame)
{
    if (!frame.scenery_drawn) return;
    draw_scene_after_projection(frame);

    // The cube's edges, the near face (z = -1) solid, the far face dashed.
    glDisable(GL_DEPTH_TEST);
    dash_length = 0.15;
    const double s[2] = {-1.0, 1.0};
    for (double z : s)
        for (int k = 0; k < 4; ++k) {
            const double corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const vector3 a{corner[k][0], corner[k][1], z}, b{corner[(k + 1) % 4][0], corner[(k + 1) % 4][1], z};
            line(a, b, VOLUME_COLOUR, z > 0);
        }
    for (double x : s)
        for (double y : s) line({x, y, -1}, {x, y, 1}, VOLUME_COLOUR);
    draw_lines();
    glEnable(GL_DEPTH_TEST);
}

// The frame in eye coordinates: the scenery's modelview is the identity.
captured_frame in_eye_frame(const captured_frame& frame)
{
    captured_frame e = frame;
    e.scenery_modelview = matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return e;
}

// The scene in the eye's own frame: the view's modelview, loaded under the
// overview's camera, carries the world there; the camera stands at the
// origin looking down -z, with its volume about that axis.
void draw_eye_overview(const captured_frame& frame, std::vector<label>& labels, std::vector<mark>& marks)
{
    if (!frame.scenery_drawn) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (send_matrix(frame.scenery_modelview.data())) draw_scene_with_volume_standing_out(frame);
    glPopMatrix();
    region r = overview_region(frame);
    r.centre = transform_point(frame.scenery_modelview, r.centre);
    ground = {transform_direction(frame.scenery_modelview, WORLD_GROUND.up),
              transform_point(frame.scenery_modelview, WORLD_GROUND.point)};
    draw_camera(camera_in_world(in_eye_frame(frame)), r, labels, marks, true);
    ground = WORLD_GROUND;
}

// The eye as a hollow ring, so that the car shows through it; the centre as
// a cross. Drawn flat on the picture.
void draw_marks(const overview_view& o, const std::vector<mark>& marks)
{
    for (const mark& m : marks) {
        double x, y;
        if (!on_picture(o, m.at, x, y)) continue;
        draw_on_halo(2.0f, [&](bool halo) {
            glColor3fv(on_halo(halo, m.ring ? EYE_COLOUR : CENTRE_COLOUR));
            if (m.ring) {
                begin_drawing(GL_LINE_LOOP);
                for (int k = 0; k < 16; ++k) {
                    const double a = k * 2.0 * PI_D / 16;
                    send_vertex(x + EYE_RING_RADIUS * std::cos(a), y + EYE_RING_RADIUS * std::sin(a), 0.0);
                }
                end_drawing();
            } else {
                begin_drawing(GL_LINES);
                send_line({x - 6, y, 0.0}, {x + 6, y, 0.0});
                send_line({x, y - 6, 0.0}, {x, y + 6, 0.0});
                end_drawing();
            }
        });
    }
}

// The scene, the camera, its marks and the car over them; what the labels
// must then keep clear of, the car among it. A car too small to read is
// marked by an arrow, and named first.
label_room draw_world_overview(const overview_view& o, std::vector<label>& labels)
{
    const captured_frame& f = derived.captured;
    draw_scene_with_volume_standing_out(f);
    std::vector<mark> marks;
    if (f.scenery_drawn) draw_camera(camera_in_world(f), overview_region(f), labels, marks, false);
    flat_on_picture(o);
    draw_marks(o, marks);
    set_overview_camera();
    draw_car_over(f);
    flat_on_picture(o);
    label_room room = room_for_labels(o, marks, drawn_lines, {});
    mark_car(o, f, room, labels);
    return room;
}

} // namespace

bool volume_joins_dashed(const captured_frame& frame)
{
    const world_camera c = camera_in_world(frame);
    const region r = overview_region(frame);
    end_kind kinds[4];
    for (int k = 0; k < 4; ++k) {
        const vector3 from = c.perspective ? c.eye : c.near_corners[k];
        double at;
        kinds[k] = line_end(r, from, c.far_corners[k] - from, at);
    }
    for (int k = 0; k < 4; ++k)
        if (join_dashed(kinds, k)) return true;
    return false;
}

// The right of the row below the panel: the scene from outside with the view's camera in it.
void draw_overview()
{
    const int x = left_width(), y = 0;
    send_viewport(x, y, overview_width(), row_height());
    glEnable(GL_SCISSOR_TEST);
    send_scissor(x, y, overview_width(), row_height());
    glClearColor(OVERVIEW_BACKGROUND[0], OVERVIEW_BACKGROUND[1], OVERVIEW_BACKGROUND[2], OVERVIEW_BACKGROUND[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    swapped_now.shown = swapped_order_shown() && swapped_eye(derived.captured, false, swapped_now.eye[0], swapped_now.sight[0]) &&
                        swapped_eye(derived.captured, true, swapped_now.eye[1], swapped_now.sight[1]);
    set_overview_camera();
    const overview_view o = current_overview();
    const overview_space space = model.overview.space;
    std::vector<label> labels;
    drawn_lines.clear();
    derived.labels.clear();
    derived.unlabelled.clear();
    label_room room;
    if (space == overview_space::eye) {
        std::vector<mark> marks;
        draw_eye_overview(derived.captured, labels, marks);
        flat_on_picture(o);
        draw_marks(o, marks);
        room = room_for_labels(o, marks, drawn_lines, {});
    } else if (space == overview_space::ndc) {
        draw_ndc_overview(derived.captured);
        labels = {{{0, -1, -1}, "near (z = -1)"}, {{0, 1, 1}, "far (z = 1)"}, {{1, -1, 0}, "x = 1"},
                  {{-1, 1, 0}, "y = 1"}};
        flat_on_picture(o);
        room = room_for_labels(o, {}, drawn_lines, cube_outline(o));
    } else {
        room = draw_world_overview(o, labels);
    }
    // No label under the swapped order's picture.
    if (swapped_order_shown()) {
        const inset_box b = swapped_inset();
        room.taken.push_back({0.0, static_cast<double>(b.y), static_cast<double>(b.width) + 4, static_cast<double>(b.y + b.height)});
    }
    // The point followed and the frame a step has reached, under the
    // overview's camera again; then the labels, flat on the picture, the
    // step's first and kept: it names what the step shows.
    set_overview_camera();
    if (model.point.on) {
        const long clamped = gl_out_counts().clamped;
        draw_point_in_overview(derived.captured, model.point.at);
        const legend_entry note{marker::cross, POINT_COLOUR, "point drawn clamped"};
        const bool noted = std::any_of(derived.legend.begin(), derived.legend.end(),
                                       [&](const legend_entry& e) { return std::string(e.label) == note.label; });
        if (gl_out_counts().clamped > clamped && !noted) derived.legend.push_back(note);
    }
    vector3 step_at;
    std::vector<label> ordered;
    if (draw_step_axes(derived.captured, step_at)) ordered.push_back({step_at, step_label(derived.captured), true});
    for (const label& l : labels) ordered.push_back(l);
    flat_on_picture(o);
    draw_labels(o, room, ordered);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
}

// The right half shows the overview: not an exercise's target. (The
// swapped turn and move's picture stands over its top left.)
bool overview_shown()
{
    return !(model.exercises.on && model.exercises.show_target);
}
