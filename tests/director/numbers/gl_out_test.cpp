// Every number the director's own drawing hands GL goes through one place,
// which judges it in single precision as GL takes it. Watched there (no
// call left out for a number single precision cannot hold), in GL's
// feedback (every vertex finite) and by GL itself (no error), for the
// cameras, points and window sizes that used to put NaN or a projection
// without extent into GL, and for each call at the edge of what GL holds;
// and the overview still draws the volume and the point, and says where it
// drew them clamped.
#include <GL/glut.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "director/director_fixture.h"
#include "director/model/palette.h"
#include "director/numbers/gl_out.h"
#include "director/pipeline/point_marks.h"

namespace {

const vec3 EYE{60, -150, 45}, CENTRE{20, 40, 0};
const std::string CAMERA = "camera=60,-150,45,20,40,0,0,0,1&";
const overview_space SPACES[] = {overview_space::world, overview_space::eye, overview_space::ndc};
const char* const SPACE_NAMES[] = {"world", "eye", "ndc"};

// A frame drawn with nothing left out for a number single precision
// cannot hold, no GL error, and every vertex of it finite in feedback.
void expect_frame_finite()
{
    while (glGetError() != GL_NO_ERROR) {
    }
    reset_gl_out_counts();
    draw_director_frame();
    EXPECT_EQ(gl_out_counts().not_finite, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    int vertices = 0, finite = 0;
    for (const fb_item& item : feedback_items(draw_director_frame))
        for (const fb_vertex& v : item.vertices) {
            ++vertices;
            finite += std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.depth);
        }
    EXPECT_EQ(finite, vertices);
    EXPECT_EQ(gl_out_counts().not_finite, 0);
}

bool in_legend(const char* label)
{
    return std::any_of(derived.legend.begin(), derived.legend.end(),
                       [&](const legend_entry& e) { return std::string(e.label) == label; });
}

bool labelled(const std::string& part)
{
    for (const placed_label& l : derived.labels)
        if (l.text.find(part) != std::string::npos) return true;
    for (const std::string& text : derived.unlabelled)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// A direction in eye coordinates carried to the world by the camera.
vec3 world_direction(vec3 d)
{
    return eye_direction(world_camera_of(EYE, CENTRE), d.x, d.y, d.z);
}

vec3 plus(vec3 a, vec3 d, double t)
{
    return {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
}

// The volume's four edges leave the eye towards the corners of the near
// window, (x, y, -1) in eye coordinates: in the world and in the eye's
// frame each is drawn from the eye at least 10 pixels along that way (the
// first meets the ground a little farther).
void expect_edges_from_the_eye(overview_space space, const double corners[4][2])
{
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const vec3 eye = space == overview_space::world ? EYE : vec3{0, 0, 0};
    const vec3 from = in_overview(o, eye);
    ASSERT_TRUE(inside_overview(from));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const vec3 d{corners[k][0], corners[k][1], -1};
        const vec3 along = space == overview_space::world ? world_direction(d) : d;
        EXPECT_TRUE(ray_drawn(items, from, in_overview(o, plus(eye, along, 30)), VOLUME_COLOUR, 10));
    }
}

} // namespace

// Far and near so far apart that GL's single-precision matrix loses the
// far plane: from a ratio of about 2^25 on, -(far + near) / (far - near)
// rounds to -1 as a float, and the far plane stands at infinity. The
// volume is drawn all the same, in each space, with every number finite.
TEST_F(GlOut, AFarPlaneSinglePrecisionLosesLeavesTheVolumeDrawnWithEveryNumberFinite)
{
    const double half = std::tan(25 * M_PI / 180), aspect = 400.0 / 300.0;
    const double perspective[4][2] = {
        {-half * aspect, -half}, {half * aspect, -half}, {half * aspect, half}, {-half * aspect, half}};
    const double window[4][2] = {{-0.5, -0.35}, {0.7, -0.35}, {0.7, 0.45}, {-0.5, 0.45}};
    const struct {
        const char* projection;
        const double (*corners)[2];
    } cases[] = {
        {"perspective=50,1,500", perspective},
        {"perspective=50,1e-5,100", perspective},            // 1e7
        {"perspective=50,1e-5,1000", perspective},           // 1e8
        {"perspective=50,1e-5,1e35", perspective},           // 1e40
        {"frustum=-0.5,0.7,-0.35,0.45,1,1e30", window},      // 1e30
        {"frustum=-0.5e-20,0.7e-20,-0.35e-20,0.45e-20,1e-20,1e20", window}, // 1e40
        // 1e34, where the product of the matrices still inverts, but wrongly.
        {"perspective=50,1e-14,1e20", perspective},
    };
    for (const auto& c : cases)
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(std::string(c.projection) + " in " + SPACE_NAMES[s]);
            SetUp();
            ASSERT_TRUE(apply_text(CAMERA + c.projection + "&angle=1&paused"));
            model.overview.space = SPACES[s];
            expect_frame_finite();
            if (SPACES[s] != overview_space::ndc) expect_edges_from_the_eye(SPACES[s], c.corners);
        }
}

// At the edge: with near 1, far 2^25 leaves 1 + 2 / (2^25 - 1) a float
// above 1; from 2^25 + 1 it is a tie that rounds to 1, and the overview
// says the far corners are drawn clamped, in its legend and where the
// cut edges are labelled.
TEST_F(GlOut, TheOverviewSaysTheFarCornersAreClampedFromTheRatioSinglePrecisionLoses)
{
    const double last_kept = 33554432, first_lost = 33554433;
    ASSERT_NE(static_cast<float>((last_kept + 1) / (last_kept - 1)), 1.0f);
    ASSERT_EQ(static_cast<float>((first_lost + 1) / (first_lost - 1)), 1.0f);
    for (const double far : {last_kept, first_lost}) {
        const bool lost = far == first_lost;
        SCOPED_TRACE(far);
        SetUp();
        const std::string projection = "perspective=50,1," + std::to_string(static_cast<long>(far));
        ASSERT_TRUE(apply_text(CAMERA + projection + "&angle=1&paused"));
        draw_director_frame();
        EXPECT_EQ(in_legend("far corners drawn clamped"), lost);
        EXPECT_EQ(labelled(", far clamped"), lost);
        EXPECT_TRUE(labelled("cut at "));
        EXPECT_EQ(gl_out_counts().not_finite, 0);
    }
}

// A point far away, up to the largest double: in the view the arrow at
// the edge points the way it lies, the ring marks where it would land
// beyond the far plane, or words say it is behind the eye; in the world
// and the eye's frame the line from the eye runs towards it, drawn clamped
// and said so.
TEST_F(GlOut, AFarPointIsMarkedWithEveryNumberFinite)
{
    const double largest = DBL_MAX;
    enum class seen { arrow, middle, behind };
    const struct {
        const char* name;
        vec3 at;
        seen mark;
    } cases[] = {
        {"1e308 each, behind the eye", {1e308, 1e308, 1e308}, seen::behind},
        {"the largest doubles, right and up", {-largest, -largest, largest}, seen::arrow},
        {"beyond the far plane, along the sight", {-largest, 0, -largest * 0.4}, seen::middle},
    };
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const double f = 1 / std::tan(25 * M_PI / 180);
    for (const auto& c : cases)
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(std::string(c.name) + " in " + SPACE_NAMES[s]);
            SetUp();
            model.point = {true, {c.at.x, c.at.y, c.at.z}};
            model.overview.space = SPACES[s];
            expect_frame_finite();

            // Its way from the eye, a unit long, in the world and in the
            // eye's frame.
            const vec3 scaled{(c.at.x - 250) * 1e-300, (c.at.y - 0) * 1e-300, (c.at.z - 100) * 1e-300};
            const double n = std::sqrt(scaled.x * scaled.x + scaled.y * scaled.y + scaled.z * scaled.z);
            const vec3 way{scaled.x / n, scaled.y / n, scaled.z / n};
            const vec3 eye_way = transform(modelview, {250 + way.x, way.y, 100 + way.z});
            draw_view();
            std::vector<fb_item> lines;
            for (const fb_item& item : feedback_items([] { draw_point_in_view(derived.captured, model.point.at); }))
                if (item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], POINT_COLOUR)) lines.push_back(item);
            ASSERT_FALSE(lines.empty());
            if (c.mark == seen::middle) {
                // On the line of sight: the ring round the middle of the view.
                double x = 0, y = 0;
                for (const fb_item& line : lines) {
                    x += (line.vertices[0].x + line.vertices[1].x) / 2;
                    y += (line.vertices[0].y + line.vertices[1].y) / 2;
                }
                EXPECT_NEAR(x / lines.size(), 200, 0.5);
                EXPECT_NEAR(y / lines.size(), 150, 0.5);
                EXPECT_TRUE(in_legend("point beyond far: not drawn"));
            } else if (c.mark == seen::behind) {
                // Said in words, in the middle of the view, with no arrow.
                bool said = false;
                for (const placed_label& l : derived.labels) said = said || l.text == "point behind the eye";
                EXPECT_TRUE(said);
                for (const fb_item& line : lines)
                    for (const fb_vertex& v : line.vertices) EXPECT_TRUE(v.x > 40 && v.x < 360 && v.y > 40 && v.y < 260);
            } else {
                // The arrow's shaft, from the middle's side of its tip, the
                // way clip x and y go (behind the eye they keep its side).
                const double dx = f * 0.75 * eye_way.x * 400, dy = f * eye_way.y * 300, d = std::hypot(dx, dy);
                bool shaft = false;
                for (const fb_item& line : lines) {
                    const double lx = line.vertices[1].x - line.vertices[0].x;
                    const double ly = line.vertices[1].y - line.vertices[0].y;
                    shaft = shaft || std::fabs(lx * dx + ly * dy) / (std::hypot(lx, ly) * d) > 0.9999;
                }
                EXPECT_TRUE(shaft);
            }

            if (SPACES[s] == overview_space::ndc) continue;
            const std::vector<fb_item> items = overview_feedback();
            const overview_camera o = overview_matrices();
            const vec3 from = SPACES[s] == overview_space::world ? vec3{250, 0, 100} : vec3{0, 0, 0};
            const vec3 towards = plus(from, SPACES[s] == overview_space::world ? way : eye_way, 10);
            EXPECT_TRUE(ray_drawn(items, in_overview(o, from), in_overview(o, towards), POINT_COLOUR, 20));
            EXPECT_TRUE(in_legend("point drawn clamped"));
        }
}

// A line from the eye out to a point ever farther along one way ends where
// it leaves what the overview shows, the same however far the point: GL
// clipping in single precision from a far end once moved the line, or lost
// it.
TEST_F(GlOut, ALineToAFarPointEndsAtTheEdgeOfTheOverviewHoweverFar)
{
    const vec3 way{0.3, 1, 0.05};
    vec3 first{};
    for (const double distance : {1e3, 1e6, 1e12, 1e20, 1e38, 1e100, 1e300}) {
        SCOPED_TRACE(distance);
        model.point = {true, {250 + way.x * distance, way.y * distance, 100 + way.z * distance}};
        const std::vector<fb_item> items = overview_feedback();
        const overview_camera o = overview_matrices();
        const vec3 eye = in_overview(o, {250, 0, 100}), towards = in_overview(o, plus({250, 0, 100}, way, 10));
        ASSERT_TRUE(ray_drawn(items, eye, towards, POINT_COLOUR, 20));
        vec3 end = eye;
        for (const fb_item& item : items)
            if (item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], POINT_COLOUR))
                for (const fb_vertex& v : item.vertices)
                    if (std::hypot(v.x - eye.x, v.y - eye.y) > std::hypot(end.x - eye.x, end.y - eye.y))
                        end = {v.x, v.y, 0};
        if (distance == 1e3) first = end;
        EXPECT_NEAR(end.x, first.x, 0.01);
        EXPECT_NEAR(end.y, first.y, 0.01);
    }
}

// Windows from a pixel: the view, the overview or the panel with no room
// at all draw nothing where they have none, and send GL no projection
// without extent.
TEST_F(GlOut, WindowsFromOnePixelSendGlNothingDegenerate)
{
    const int sizes[][2] = {{1, 1}, {1, 480}, {800, 1}, {2, 2}, {3, 1}, {1, 3}};
    // The distant view's eye stands at (250, 0, 100): 6e307 along its right
    // axis (0, 1, 0) and its up axis (-0.371, 0, 0.928) a point has clip x
    // and y of 1.3e308 in a square view, whose arrow is farther than any
    // double.
    const std::string states[] = {"view=5&point=12.5,-3,0.1&step=3", "point=0,1e308,0", "point=-2.2e307,6e307,5.57e307",
                                  "view=4&swapped", "exercise=7", CAMERA + "ortho=-50,50,-40,40,1,500&matrices"};
    for (const auto& size : sizes)
        for (const std::string& state : states)
            for (int s = 0; s < 3; ++s) {
                SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]) + ", " + state + " in " +
                             SPACE_NAMES[s]);
                SetUp();
                ASSERT_TRUE(apply_text(state + "&angle=1&paused"));
                director_reshape(size[0], size[1]);
                model.overview.space = SPACES[s];
                expect_frame_finite();
            }
}

namespace {

// What the one place did with a call: made it, or left it out, as having no
// extent (which a window a pixel across gives) or as holding a number GL
// cannot (which nothing the director draws may hand it).
enum class verdict { made, degenerate, not_finite };

struct judged_call {
    const char* name;
    GLenum matrix; // the matrix it changes, made the identity first
    bool (*call)();
    verdict expected;
};

// Each call at the edge of what GL holds, on both sides: worked out in
// single precision as GL does it, the matrix it makes is finite (or GL
// takes it without an error) just inside, and not just past.
const float FLOAT_MAX = std::numeric_limits<float>::max();
const judged_call JUDGED_CALLS[] = {
    // gluLookAt's side axis is (-1, -1, 0) / sqrt(2) here, and GL's
    // translation after it moves by its dot with the eye: 2.83e38 for an
    // eye at (2e38, 2e38, 0), a float; 4.24e38 for (3e38, 3e38, 0), none.
    {"look at, translation a float", GL_MODELVIEW, [] { return send_look_at(2e38, 2e38, 0, 2e38, 2e38, -1, 1, -1, 0); },
     verdict::made},
    {"look at, translation past the floats", GL_MODELVIEW,
     [] { return send_look_at(3e38, 3e38, 0, 3e38, 3e38, -1, 1, -1, 0); }, verdict::not_finite},
    // 2 near far / (far - near): 3e38 for 1e38 and 3e38; 4e38 for 1e38 and 2e38.
    {"perspective, depth scale a float", GL_PROJECTION, [] { return send_perspective(50, 1, 1e38, 3e38); },
     verdict::made},
    {"perspective, depth scale past the floats", GL_PROJECTION, [] { return send_perspective(50, 1, 1e38, 2e38); },
     verdict::not_finite},
    {"perspective, no aspect", GL_PROJECTION, [] { return send_perspective(50, 0, 1, 2); }, verdict::degenerate},
    // 1 + 2^-23 is the float after 1; 1 + 1e-9 rounds to 1 itself.
    {"ortho, right the float after left", GL_PROJECTION,
     [] { return send_ortho(1, 1 + std::ldexp(1.0, -23), 0, 1, -1, 1); }, verdict::made},
    {"ortho, right left in single precision", GL_PROJECTION, [] { return send_ortho(1, 1 + 1e-9, 0, 1, -1, 1); },
     verdict::degenerate},
    // 1e-45 rounds to the least float above 0; 1e-46 to 0.
    {"frustum, near the least float", GL_PROJECTION, [] { return send_frustum(-1, 1, -1, 1, 1e-45, 1); },
     verdict::made},
    {"frustum, near 0 in single precision", GL_PROJECTION, [] { return send_frustum(-1, 1, -1, 1, 1e-46, 1); },
     verdict::degenerate},
    {"flat, a pixel high", GL_PROJECTION, [] { return send_flat(1, 1); }, verdict::made},
    {"flat, no height", GL_PROJECTION, [] { return send_flat(1, 0); }, verdict::degenerate},
    // Up to halfway past the largest float a double rounds to it.
    {"matrix, the largest float", GL_MODELVIEW,
     [] {
         const double m[16] = {FLOAT_MAX, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return send_matrix(m);
     },
     verdict::made},
    {"matrix, halfway past it", GL_MODELVIEW,
     [] {
         const double halfway = static_cast<double>(FLOAT_MAX) + std::ldexp(1.0, 103);
         const double m[16] = {halfway, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return send_matrix(m);
     },
     verdict::not_finite},
};

} // namespace

TEST_F(GlOut, EachCallSendsGlWhatItHoldsAndNothingPast)
{
    for (const judged_call& c : JUDGED_CALLS) {
        SCOPED_TRACE(c.name);
        while (glGetError() != GL_NO_ERROR) {
        }
        glMatrixMode(c.matrix);
        glPushMatrix();
        glLoadIdentity();
        reset_gl_out_counts();
        const bool made = c.expected == verdict::made;
        EXPECT_EQ(c.call(), made);
        EXPECT_EQ(gl_out_counts().degenerate, c.expected == verdict::degenerate ? 1 : 0);
        EXPECT_EQ(gl_out_counts().not_finite, c.expected == verdict::not_finite ? 1 : 0);
        const mat4 m = gl_matrix(c.matrix == GL_MODELVIEW ? GL_MODELVIEW_MATRIX : GL_PROJECTION_MATRIX);
        EXPECT_TRUE(std::all_of(m.begin(), m.end(), [](double v) { return std::isfinite(v); }));
        EXPECT_EQ(m != identity(), made);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
}
