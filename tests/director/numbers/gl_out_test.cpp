// Every number the director's own drawing hands GL goes through one place,
// which judges it in single precision as GL takes it. Watched there (no
// call left out for a number single precision cannot hold), in GL's
// feedback (every vertex finite) and by GL itself (no error): each call at
// the edge of what GL holds, and windows a pixel across, which used to
// give GL projections without extent.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "director/director_fixture.h"
#include "director/model/palette.h"
#include "director/numbers/gl_out.h"

namespace {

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

} // namespace

// Windows from a pixel: the view, the overview or the panel with no room
// at all draw nothing where they have none, and send GL no projection
// without extent.
TEST_F(GlOut, WindowsFromOnePixelSendGlNothingDegenerate)
{
    const int sizes[][2] = {{1, 1}, {1, 480}, {800, 1}, {2, 2}, {3, 1}, {1, 3}};
    const std::string states[] = {"view=5&point=12.5,-3,0.1&step=3", "view=4&swapped", "exercise=7",
                                  CAMERA + "ortho=-50,50,-40,40,1,500&matrices"};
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
