// The web build's clipping against the desktop GL's: what the clipper keeps
// of a triangle or a segment, drawn through the desktop GL with nothing left
// for it to clip, must cover the pixels GL covers when it clips the
// primitive itself, before its divide by w.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "gl/clip.h"

namespace {

const int WIDTH = 400, HEIGHT = 300;

// Which pixels `draw` lights, drawn in white on black.
template <typename Draw>
std::vector<bool> lit(Draw draw)
{
    // The depth test is off so that depths left by an earlier draw cannot hide anything. White on
    // black lets the red channel alone tell whether a pixel was covered.
    glViewport(0, 0, WIDTH, HEIGHT);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    draw();
    glFinish();
    std::vector<unsigned char> red(WIDTH * HEIGHT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RED, GL_UNSIGNED_BYTE, red.data());
    std::vector<bool> on(red.size());
    for (std::size_t k = 0; k < red.size(); ++k) on[k] = red[k] > 0;
    return on;
}

int count(const std::vector<bool>& on)
{
    int n = 0;
    for (bool b : on) n += b;
    return n;
}

// Counts pixels lit in just one of the two pictures, so missing and surplus pixels both add up and
// cannot cancel out as they would in a difference of counts. Both pictures must have the same
// size.
int apart(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int n = 0;
    for (std::size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
}

void draw_vertices(GLenum mode, const std::vector<clip::vertex>& vertices)
{
    glBegin(mode);
    // Only x, y, z and w are sent. The other four floats of a vertex are left out, so the white
    // set in lit() applies.
    for (const clip::vertex& v : vertices) glVertex4f(v[0], v[1], v[2], v[3]);
    glEnd();
}

// Nothing here checks the size, so the vertices must fit the shape's fixed array.
clip::shape shape_of(const std::vector<clip::vertex>& vertices)
{
    clip::shape s;
    s.n = static_cast<int>(vertices.size());
    for (int k = 0; k < s.n; ++k) s.v[k] = vertices[k];
    return s;
}

// Reads the count after clipping, which may differ from the original: one plane can turn a
// triangle into four corners, or leave none.
std::vector<clip::vertex> vertices_of(const clip::shape& s)
{
    return std::vector<clip::vertex>(s.v, s.v + s.n);
}

void set_matrices(const float* projection, const float* modelview)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
}

} // namespace

TEST(Clip, WhatIsKeptOnTheSideOfAClipPlaneIsWhatGLDraws)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -0.75, 0.75, 1, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -4);
    glRotatef(30, 0.3f, 1, 0.2f);
    // Both matrices are saved because each case loads them for GL's own clipping and later
    // replaces the modelview with the identity.
    float projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const GLdouble equation[4] = {1, -0.5, 0.25, 0.2};
    // GL carries the plane to eye coordinates with the modelview in force at this call, so it must
    // follow the translation and rotation. Reading it back gives the eye-space form that the
    // clipper needs for in_eye.
    glClipPlane(GL_CLIP_PLANE0, equation);
    GLdouble eye[4];
    glGetClipPlane(GL_CLIP_PLANE0, eye);
    const clip::plane plane{{float(eye[0]), float(eye[1]), float(eye[2]), float(eye[3])}, 0.0f};

    const struct {
        GLenum mode;
        std::vector<clip::vertex> object;
    } cases[] = {
        {GL_TRIANGLES, {{-1.5f, -1, 0.5f, 1, 1, 1, 1, 1}, {1.5f, -0.5f, -0.5f, 1, 1, 1, 1, 1},
                        {0, 1.2f, 0.2f, 1, 1, 1, 1, 1}}},
        {GL_LINES, {{-1.5f, 0.3f, 0.5f, 1, 1, 1, 1, 1}, {1.5f, -0.2f, -0.5f, 1, 1, 1, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode == GL_LINES ? "a segment" : "a triangle");
        set_matrices(projection, modelview);
        const std::vector<bool> whole = lit([&] { draw_vertices(c.mode, c.object); });
        glEnable(GL_CLIP_PLANE0);
        const std::vector<bool> desktop = lit([&] { draw_vertices(c.mode, c.object); });
        glDisable(GL_CLIP_PLANE0);

        // The object's corners carried to the eye by GL's modelview.
        std::vector<clip::vertex> in_eye = c.object;
        for (clip::vertex& v : in_eye) {
            // The copy is needed because v is overwritten while all four old coordinates are still
            // being read. The matrix is column-major, so element 4 + i is row i of the second
            // column.
            const clip::vertex o = v;
            for (int i = 0; i < 4; ++i)
                v[i] = modelview[i] * o[0] + modelview[4 + i] * o[1] + modelview[8 + i] * o[2] + modelview[12 + i] * o[3];
        }
        clip::shape s = shape_of(in_eye);
        clip::keep_inside(s, &plane, 1);
        // The vertices are already in eye space; loading the modelview again would move them
        // twice.
        set_matrices(projection, identity);
        const std::vector<bool> kept =
            lit([&] { draw_vertices(c.mode == GL_LINES ? GL_LINES : GL_POLYGON, vertices_of(s)); });

        // Guards against an empty comparison: if the plane removed almost nothing, a clipper that
        // did nothing would pass as well.
        EXPECT_GT(count(whole) - count(desktop), count(whole) / 5) << "the plane cuts little away";
        // Edge pixels may differ by two per cent plus two: 5000 lit pixels allow 102. The constant
        // keeps thin segments from having almost no allowance.
        EXPECT_LE(apart(kept, desktop), count(desktop) / 50 + 2);
    }
}

TEST(Clip, ATriangleAcrossWZeroCutToWAboveZeroAndDividedIsWhatGLDraws)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // With both matrices the identity, the coordinates given are clip coordinates, and GL receives
    // the negative w unchanged.
    set_matrices(identity, identity);
    // Two corners before the eye, one behind it, given after projection.
    const std::vector<clip::vertex> triangle = {
        {0.6f, 0.1f, 0, 1, 1, 1, 1, 1}, {-0.2f, 0.7f, 0.2f, 1.5f, 1, 1, 1, 1}, {0.3f, -0.4f, 0.1f, -0.5f, 1, 1, 1, 1}};
    const std::vector<bool> desktop = lit([&] { draw_vertices(GL_TRIANGLES, triangle); });

    // The threshold is just above zero because a corner at w = 0 could not be divided. The edge
    // from w = 1 to w = -0.5 reaches zero two thirds of the way, near x = 0.4, so dividing there
    // by about 1e-6 sends x to about 400,000, far outside the view.
    const clip::plane before_the_eye{{0, 0, 0, 1}, 1e-6f};
    clip::shape s = shape_of(triangle);
    clip::keep_inside(s, &before_the_eye, 1);
    std::vector<clip::vertex> divided = vertices_of(s);
    for (clip::vertex& v : divided) {
        // w must stay as it is until x, y and z have been divided by it; setting it to 1 then
        // stops GL from dividing again.
        for (int i = 0; i < 3; ++i) v[i] /= v[3];
        v[3] = 1;
    }
    const std::vector<bool> kept = lit([&] { draw_vertices(GL_POLYGON, divided); });

    EXPECT_GT(count(desktop), 2000) << "nothing drawn";
    EXPECT_LE(apart(kept, desktop), count(desktop) / 50 + 2);
}

// What lies on a plane is kept, as GL keeps it (a x + b y + c z + d w >= 0),
// and a segment keeps its direction: a cut end is replaced where it was.
TEST(Clip, APlaneKeepsWhatLiesOnItAndASegmentItsDirection)
{
    const clip::plane x_not_negative{{1, 0, 0, 0}, 0.0f};
    // Red and blue ends, so that the colour of a crossing shows where along
    // the edge it was made.
    const clip::vertex on{0, 0.5f, 0, 1, 0, 1, 0, 1}, just_out{-1e-6f, 0.5f, 0, 1, 0, 1, 0, 1};
    const clip::vertex left{-1, 0, 0, 1, 1, 0, 0, 1}, right{1, 2, 0, 1, 0, 0, 1, 1};
    const clip::vertex corner_a{1, 0, 0, 1, 1, 1, 1, 1}, corner_b{1, 1, 0, 1, 1, 1, 1, 1};
    // Half way from the right end to the left: x 0, y 1, half red, half blue.
    const clip::vertex middle{0, 1, 0, 1, 0.5f, 0, 0.5f, 1};
    const struct {
        const char* name;
        std::vector<clip::vertex> given, kept;
    } cases[] = {
        {"a point on the plane", {on}, {on}},
        {"a point just off it", {just_out}, {}},
        {"a triangle with a corner on the plane", {on, corner_a, corner_b}, {on, corner_a, corner_b}},
        {"a segment whose first end is cut", {left, right}, {middle, right}},
        {"a segment whose second end is cut", {right, left}, {right, middle}},
        {"a segment from the plane inwards", {on, right}, {on, right}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clip::shape s = shape_of(c.given);
        clip::keep_inside(s, &x_not_negative, 1);
        const std::vector<clip::vertex> kept = vertices_of(s);
        ASSERT_EQ(kept.size(), c.kept.size());
        for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k], c.kept[k]) << "vertex " << k;
    }
}
