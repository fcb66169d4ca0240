#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/bitmap_text.h"
#include "director/formatted.h"
#include "director/frame.h"
#include "director/frame_values.h"
#include "director/layout.h"
#include "director/model.h"
#include "director/overview_scene.h"
#include "director/world_camera.h"
#include "director/palette.h"
#include "director/point_marks.h"
#include "director/routine_steps.h"
#include "render/scene.h"

// The scene as the view drew it, in as few triangles as keep its outline.
void draw_scene(const captured_frame& frame)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (frame.car_drawn && frame.scenery_drawn) {
        draw_scenery_outline();
        const matrix car = car_in_world(frame);
        glMultMatrixd(car.data());
        draw_car_outline();
    } else {
        draw_world_anchored();
    }
    glPopMatrix();
}

// Its planes, in world coordinates, come from projection x modelview: a
// point is inside where w +- x, w +- y and w +- z are all positive.
void clip_to_volume(const matrix& clip)
{
    for (int k = 0; k < 6; ++k) {
        const int row = k / 2;
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        GLdouble plane[4];
        for (int col = 0; col < 4; ++col) plane[col] = clip[col * 4 + 3] + sign * clip[col * 4 + row];
        glClipPlane(GL_CLIP_PLANE0 + k, plane);
        glEnable(GL_CLIP_PLANE0 + k);
    }
}

void draw_scene_washed_out(const captured_frame& frame)
{
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, WASH_START);
    glFogf(GL_FOG_END, WASH_END);
    glFogfv(GL_FOG_COLOR, OVERVIEW_BACKGROUND);
    draw_scene(frame);
    glDisable(GL_FOG);
}

namespace {

const double TO_RADIANS = std::acos(-1.0) / 180.0;
const double OVERVIEW_FOVY = 40.0; // degrees
const int EYE_RING_RADIUS = 7; // pixels
const int MOST_DASHES = 1001;
// A little room round the region, so that nothing touches the picture's edge.
const double FIT_MARGIN = 1.08;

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

// Where a ray from above the ground meets it; infinity when it never does.
// An eye left on the ground (the reduced routine's) is not above it: GL's
// single precision leaves it a hair's breadth off.
double meets_ground(const vector3& from, const vector3& direction)
{
    if (from.z <= 1e-3 || direction.z >= 0.0) return INFINITY;
    return -from.z / direction.z;
}

// Dashes are a twelfth of the region's radius long, whatever the line's
// length: some ten pixels.
double dash_length = 1.0;

// A line in the overview: a wide pale halo first, so that it reads on the
// dark road as on the grass, then the line itself.
void line(const vector3& a, const vector3& b, const float* colour, bool dashed = false)
{
    // At most MOST_DASHES pieces however long the line, so that no number
    // makes the overview draw without end (a NaN length gives one piece).
    const double dashes = distance(a, b) / dash_length;
    const int pieces = !dashed || !(dashes >= 1.0) ? 1 : dashes < MOST_DASHES ? static_cast<int>(dashes) | 1 : MOST_DASHES;
    for (int pass = 0; pass < 2; ++pass) {
        glLineWidth(pass == 0 ? 4.0f : 2.0f);
        glColor3fv(pass == 0 ? HALO_COLOUR : colour);
        glBegin(GL_LINES);
        for (int k = 0; k < pieces; k += dashed ? 2 : 1) {
            const vector3 s = along(a, b - a, static_cast<double>(k) / pieces);
            const vector3 e = along(a, b - a, static_cast<double>(k + 1) / pieces);
            glVertex3d(s.x, s.y, s.z);
            glVertex3d(e.x, e.y, e.z);
        }
        glEnd();
    }
    glLineWidth(1.0f);
}

void rectangle(const vector3 corners[4], bool dashed)
{
    for (int k = 0; k < 4; ++k) line(corners[k], corners[(k + 1) % 4], VOLUME_COLOUR, dashed);
}

// The overview's own matrices and viewport, to put marks and labels on its
// picture where the world's points fall.
struct overview_view {
    matrix to_clip;
    int width, height;
};

overview_view current_overview()
{
    GLfloat p[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    matrix projection, modelview;
    for (int i = 0; i < 16; ++i) {
        projection[i] = p[i];
        modelview[i] = m[i];
    }
    return {matrix_product(projection, modelview), overview_width(), row_height()};
}

// Pixels from the overview's bottom left; false when behind its eye.
bool on_picture(const overview_view& o, const vector3& world, double& x, double& y)
{
    double h[4];
    for (int row = 0; row < 4; ++row)
        h[row] = o.to_clip[row] * world.x + o.to_clip[4 + row] * world.y + o.to_clip[8 + row] * world.z +
                 o.to_clip[12 + row];
    if (h[3] <= 0.0) return false;
    x = (h[0] / h[3] + 1.0) * 0.5 * o.width;
    y = (h[1] / h[3] + 1.0) * 0.5 * o.height;
    return true;
}

struct label {
    vector3 at;
    std::string text;
};

struct mark {
    vector3 at;
    bool ring; // the eye's ring, or the centre's cross
};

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

double depth_of(const world_camera& c, const vector3& p)
{
    return dot(p - c.eye, c.sight);
}

// The camera: its eye, axes and line of sight, the volume's edges (from the
// eye for a perspective projection, from the near plane's corners for an
// orthographic one) until they meet the ground, the far plane or the edge of
// the region, joined where they end, and the near plane. Drawn over
// everything, so that a camera under the ground still shows.
void draw_camera(const world_camera& c, const region& r, std::vector<label>& labels, std::vector<mark>& marks)
{
    glDisable(GL_DEPTH_TEST);
    dash_length = r.radius / 12.0;
    const vector3 eye = c.eye;
    const double axis = r.radius / 4.0;
    const struct {
        vector3 direction;
        const float* colour;
        const char* name;
    } axes[] = {{c.right, RIGHT_COLOUR, "right"}, {c.up, UP_COLOUR, "up"}, {c.back, BACK_COLOUR, "back"}};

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
        const int n = (k + 1) % 4;
        const bool far_side = kinds[k] == end_kind::far_plane && kinds[n] == end_kind::far_plane;
        const bool on_ground = kinds[k] == end_kind::ground && kinds[n] == end_kind::ground;
        line(ends[k], ends[n], VOLUME_COLOUR, !far_side && !on_ground);
        if (kinds[k] == end_kind::far_plane && !far_labelled) {
            labels.push_back({ends[k], with_distance("far", c.far_plane)});
            far_labelled = true;
        }
        if (kinds[k] == end_kind::cut && !cut_labelled) {
            // The far plane lies beyond what the overview shows: the cut says
            // where it would be.
            labels.push_back({ends[k], with_distance("cut at", depth_of(c, ends[k])) +
                                           with_distance(", far", c.far_plane)});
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
    // Labels go where they find room, the volume's distances first.
    for (const auto& a : axes) labels.push_back({along(c.eye, a.direction, axis * 1.1), a.name});
    const vector3 sight = c.sight * c.far_plane;
    double sight_at;
    line_end(r, c.eye, sight, sight_at);
    line(eye, along(c.eye, sight, sight_at), SIGHT_COLOUR);

    if (c.looked) {
        // Before the turn, gluLookAt pointed the eye at its centre.
        if (c.turned) {
            const double d = distance(c.centre, c.eye);
            const vector3 towards = (c.centre - c.eye) * (c.far_plane / d);
            double at;
            line_end(r, c.eye, towards, at);
            line(eye, along(c.eye, towards, std::max(d / c.far_plane, at)), SIGHT_COLOUR, true);
            labels.push_back({along(c.eye, towards, d / c.far_plane / 2), "before the turn"});
        }
        marks.push_back({c.centre, false});
        labels.push_back({c.centre, "centre"});
    }

    for (const auto& a : axes) line(eye, along(c.eye, a.direction, axis), a.colour);
    if (c.looked && dot(c.up, c.up_argument) < std::cos(TO_RADIANS)) {
        line(eye, along(c.eye, c.up_argument, axis), UP_COLOUR, true);
        labels.push_back({along(c.eye, c.up_argument, axis * 1.1), "up arg."});
    }
    marks.push_back({eye, true});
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
    const matrix clip = matrix_product(frame.projection, frame.scenery_modelview);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixd(clip.data());
    clip_to_volume(clip);
    draw_scene(frame);
    for (int k = 0; k < 6; ++k) glDisable(GL_CLIP_PLANE0 + k);
    glPopMatrix();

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
    glEnable(GL_DEPTH_TEST);
}

// The eye's frame stood upright for the overview's camera, which turns
// about +z: eye x stays, eye y is up, and the line of sight, eye -z, runs
// away from the overview's start.
const matrix EYE_UPRIGHT = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};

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
    glMultMatrixd(frame.scenery_modelview.data());
    draw_scene_with_volume_standing_out(frame);
    glPopMatrix();
    region r = overview_region(frame);
    r.centre = transform_point(frame.scenery_modelview, r.centre);
    draw_camera(camera_in_world(in_eye_frame(frame)), r, labels, marks);
}

// The eye as a hollow ring, so that the car shows through it; the centre as
// a cross; and the labels, each on a pale ground. Drawn flat on the picture.
void draw_marks_and_labels(const overview_view& o, const std::vector<mark>& marks, const std::vector<label>& labels)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, o.width, 0.0, o.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    for (const mark& m : marks) {
        double x, y;
        if (!on_picture(o, m.at, x, y)) continue;
        for (int pass = 0; pass < 2; ++pass) {
            glLineWidth(pass == 0 ? 4.0f : 2.0f);
            glColor3fv(pass == 0 ? HALO_COLOUR : m.ring ? EYE_COLOUR : CENTRE_COLOUR);
            if (m.ring) {
                glBegin(GL_LINE_LOOP);
                for (int k = 0; k < 16; ++k) {
                    const double a = k * 2.0 * std::acos(-1.0) / 16;
                    glVertex3d(x + EYE_RING_RADIUS * std::cos(a), y + EYE_RING_RADIUS * std::sin(a), 0.0);
                }
                glEnd();
            } else {
                glBegin(GL_LINES);
                glVertex3d(x - 6, y, 0.0);
                glVertex3d(x + 6, y, 0.0);
                glVertex3d(x, y - 6, 0.0);
                glVertex3d(x, y + 6, 0.0);
                glEnd();
            }
        }
    }
    glLineWidth(1.0f);

    // Each label beside its point where it overlaps no mark and no label
    // placed before it, and fits the picture; otherwise it is left out (the
    // legend names every line).
    void* font = text_font();
    const int h = line_height();
    struct box {
        int x0, y0, x1, y1;
    };
    std::vector<box> taken;
    for (const mark& m : marks) {
        double x, y;
        if (on_picture(o, m.at, x, y))
            taken.push_back({int(x) - EYE_RING_RADIUS - 2, int(y) - EYE_RING_RADIUS - 2, int(x) + EYE_RING_RADIUS + 2,
                             int(y) + EYE_RING_RADIUS + 2});
    }
    glColor3fv(TEXT_COLOUR);
    for (const label& l : labels) {
        double x, y;
        if (!on_picture(o, l.at, x, y)) continue;
        const int w = text_width(font, l.text);
        const int places[4][2] = {{4, 4}, {4, -h - 4}, {-w - 4, 4}, {-w - 4, -h - 4}};
        for (const auto& place : places) {
            const box b{int(x) + place[0], int(y) + place[1], int(x) + place[0] + w, int(y) + place[1] + h};
            if (b.x0 < 2 || b.y0 < 2 || b.x1 > o.width - 2 || b.y1 > o.height - 2) continue;
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const box& t) {
                return b.x0 < t.x1 && t.x0 < b.x1 && b.y0 < t.y1 && t.y0 < b.y1;
            });
            if (!free) continue;
            taken.push_back(b);
            text_at(b.x0, b.y0 + 3, l.text, font);
            break;
        }
    }
    glEnable(GL_DEPTH_TEST);
}

} // namespace

void restore_program_gl_state()
{
    glEnable(GL_DEPTH_TEST);
    glClearColor(fog[0], fog[1], fog[2], fog[3]);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_DENSITY, fog_density);
    if (fog_enabled) glEnable(GL_FOG);
    else glDisable(GL_FOG);
}

// From outside the region, at a distance where the whole of it fits the
// narrower of the two fields of view, divided by the wheel's zoom. In
// normalized device coordinates the region is the sphere round the cube; in
// the eye's frame it is the world's region, carried there and stood upright.
void set_overview_camera()
{
    const overview_space space = model.overview.space;
    region r = space == overview_space::ndc ? region{{0, 0, 0}, std::sqrt(3.0)} : overview_region(derived.captured);
    if (space == overview_space::eye)
        r.centre = transform_point(matrix_product(EYE_UPRIGHT, derived.captured.scenery_modelview), r.centre);
    const double aspect = static_cast<double>(overview_width()) / row_height();
    const double half_fovy = OVERVIEW_FOVY * TO_RADIANS / 2;
    const double half = std::min(half_fovy, std::atan(aspect * std::tan(half_fovy)));
    const double d = FIT_MARGIN * r.radius / std::sin(half) / model.overview.zoom;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(OVERVIEW_FOVY, aspect, std::max(1.0, d - 2.0 * r.radius), d + 2.0 * r.radius);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double azimuth = model.overview.azimuth * TO_RADIANS, elevation = model.overview.elevation * TO_RADIANS;
    gluLookAt(r.centre.x + d * std::cos(elevation) * std::cos(azimuth),
              r.centre.y + d * std::cos(elevation) * std::sin(azimuth), r.centre.z + d * std::sin(elevation),
              r.centre.x, r.centre.y, r.centre.z, 0.0, 0.0, 1.0);
    if (space == overview_space::eye) glMultMatrixd(EYE_UPRIGHT.data());
}

// The right of the row below the panel: the scene from outside with the view's camera in it.
void draw_overview()
{
    const int x = left_width(), y = 0;
    glViewport(x, y, overview_width(), row_height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, overview_width(), row_height());
    glClearColor(OVERVIEW_BACKGROUND[0], OVERVIEW_BACKGROUND[1], OVERVIEW_BACKGROUND[2], OVERVIEW_BACKGROUND[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    set_overview_camera();
    const overview_view o = current_overview();
    std::vector<label> labels;
    std::vector<mark> marks;
    if (model.overview.space == overview_space::eye) {
        draw_eye_overview(derived.captured, labels, marks);
    } else if (model.overview.space == overview_space::ndc) {
        draw_ndc_overview(derived.captured);
        labels = {{{-1, -1, -1}, "near (z = -1)"}, {{1, 1, 1}, "far (z = 1)"}, {{1, -1, -1}, "x = 1"},
                  {{-1, 1, -1}, "y = 1"}};
    } else {
        draw_scene_with_volume_standing_out(derived.captured);
        if (derived.captured.scenery_drawn) draw_camera(camera_in_world(derived.captured), overview_region(derived.captured), labels, marks);
    }
    if (model.point.on) draw_point_in_overview(derived.captured, model.point.at);
    vector3 step_at;
    if (draw_step_axes(derived.captured, step_at)) labels.push_back({step_at, step_label(derived.captured)});
    draw_marks_and_labels(o, marks, labels);
    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
}
