// The web build's matrix stacks against the desktop GL's own: the same calls
// must leave the same matrices, and a clip plane the same plane in eye
// coordinates.
#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

#include "gl/matrix_stack.h"
#include "support/gl_window.h"

namespace {

// One call, made on both: the desktop GL, and the web build's stacks.
struct call {
    // Neither function takes arguments: each keeps its own copy of the values it was made with, so
    // a list of calls can be built first and replayed later on both sides.
    std::function<void()> gl, ours;
};

call mode(GLenum m)
{
    return {[=] { glMatrixMode(m); }, [=] { matrix_stack::select(m); }};
}
call identity()
{
    return {[] { glLoadIdentity(); }, [] { matrix_stack::load_identity(); }};
}
call push()
{
    return {[] { glPushMatrix(); }, [] { matrix_stack::push(); }};
}
call pop()
{
    return {[] { glPopMatrix(); }, [] { matrix_stack::pop(); }};
}
// The angle is in degrees and the axis need not be of unit length: glRotatef normalises it, so (3,
// 4, 0) turns about (0.6, 0.8, 0).
call rotate(float a, float x, float y, float z)
{
    return {[=] { glRotatef(a, x, y, z); }, [=] { matrix_stack::rotate(a, x, y, z); }};
}
call translate(float x, float y, float z)
{
    return {[=] { glTranslatef(x, y, z); }, [=] { matrix_stack::translate(x, y, z); }};
}
call scale(float x, float y, float z)
{
    return {[=] { glScalef(x, y, z); }, [=] { matrix_stack::scale(x, y, z); }};
}
// GL refuses equal left and right, bottom and top, or near and far, and a near or far that is not
// positive; the matrix then stays as it was.
call frustum(double l, double r, double b, double t, double n, double f)
{
    return {[=] { glFrustum(l, r, b, t, n, f); }, [=] { matrix_stack::frustum(l, r, b, t, n, f); }};
}
call ortho(double l, double r, double b, double t, double n, double f)
{
    return {[=] { glOrtho(l, r, b, t, n, f); }, [=] { matrix_stack::ortho(l, r, b, t, n, f); }};
}
// The matrix is captured by value, so the call outlives the caller's object. Both sides take the
// sixteen elements in the same order, with the translation in elements 12 to 14.
call multiply(const matrix_stack::matrix& m)
{
    return {[=] {
                GLdouble d[16];
                for (int i = 0; i < 16; ++i) d[i] = m[i];
                glMultMatrixd(d);
            },
            [=] { matrix_stack::multiply(m); }};
}

// Only the top matrices are reset; the depth of the stacks is left alone. The modelview comes
// last, so it is the stack selected on both sides afterwards.
void start_both()
{
    for (GLenum m : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(m);
        glLoadIdentity();
        matrix_stack::select(m);
        matrix_stack::load_identity();
    }
}

// Each element within a millionth of the matrix's largest, as single
// precision allows after a few products.
void expect_same_tops(const char* name)
{
    for (GLenum which : {GL_MODELVIEW, GL_PROJECTION}) {
        GLfloat gl[16];
        glGetFloatv(which == GL_MODELVIEW ? GL_MODELVIEW_MATRIX : GL_PROJECTION_MATRIX, gl);
        // The stack is named here as in the glGetFloatv query, so the comparison leaves the
        // selected stack alone.
        const matrix_stack::matrix& ours = matrix_stack::top(which);
        float largest = 0.0f;
        for (float v : gl) largest = std::fmax(largest, std::fabs(v));
        for (int i = 0; i < 16; ++i) {
            // The look-at style product has -250 - 25 + 3 = -272 as its largest element, which
            // allows a difference of about 0.00054 in each element.
            EXPECT_NEAR(ours[i], gl[i], 2e-6f * largest)
                << name << ", " << (which == GL_MODELVIEW ? "modelview" : "projection") << " element " << i;
        }
    }
}

TEST(MatrixStack, EveryCallLeavesTheMatricesTheDesktopGlLeaves)
{
    const matrix_stack::matrix sheared = {1, 0.5f, 0, 0, 0, 2, 0, 0, 0.25f, 0, 1, 0, 3, -4, 5, 1};
    // From a stack of one matrix, 31 pushes fill it to 32 and the last is refused. The top has
    // then moved 32 along x, and the final pop must bring back 31; had the last push been taken,
    // it would bring back 32.
    std::vector<call> deep = {mode(GL_MODELVIEW)};
    for (int i = 0; i < 32; ++i) {
        deep.push_back(translate(1, 0, 0));
        deep.push_back(push());
    }
    deep.push_back(translate(0, 1, 0));
    deep.push_back(pop());
    const struct {
        const char* name;
        std::vector<call> calls;
    } cases[] = {
        {"rotate about each axis and a slanted one",
         {mode(GL_MODELVIEW), rotate(90, 1, 0, 0), rotate(-35, 0, 1, 0), rotate(200, 0, 0, 1),
          rotate(33.3f, 1, 2, -3)}},
        {"an unnormalised axis", {mode(GL_MODELVIEW), rotate(47, 0, 0, 5), rotate(12, 3, 4, 0)}},
        {"an axis of length zero", {mode(GL_MODELVIEW), rotate(30, 0, 0, 0)}},
        {"translate, scale and rotate in turn",
         {mode(GL_MODELVIEW), translate(10, -20, 5), scale(2, 0.5f, -1), rotate(75, 0, 0, 1), translate(-1, 2, -3)}},
        {"a look-at style product", {mode(GL_MODELVIEW), multiply(sheared), translate(-250, 0, -100)}},
        {"frustum and ortho on the projection",
         {mode(GL_PROJECTION), frustum(-0.6, 0.4, -0.3, 0.45, 1, 500), mode(GL_MODELVIEW), translate(1, 2, 3),
          mode(GL_PROJECTION), ortho(-200, 200, -150, 150, -10, 1000)}},
        {"impossible frustum and ortho are refused",
         {mode(GL_PROJECTION), frustum(1, 1, -1, 1, 1, 10), frustum(-1, 1, -1, 1, 0, 10), frustum(-1, 1, -1, 1, 5, 5),
          ortho(-1, 1, 2, 2, 0, 1), ortho(-1, 1, -1, 1, 3, 3)}},
        {"push and pop on both stacks",
         {mode(GL_MODELVIEW), translate(1, 2, 3), push(), rotate(45, 0, 0, 1), push(), scale(3, 3, 3), pop(),
          mode(GL_PROJECTION), push(), ortho(0, 400, 0, 300, -1, 1), mode(GL_MODELVIEW), translate(5, 0, 0),
          mode(GL_PROJECTION), pop(), mode(GL_MODELVIEW), pop()}},
        {"a pop of the last matrix changes nothing", {mode(GL_MODELVIEW), translate(1, 1, 1), pop(), rotate(10, 1, 0, 0)}},
        {"a push beyond a depth of 32 changes nothing", deep},
        {"identity after all that", {mode(GL_MODELVIEW), rotate(30, 1, 1, 1), identity()}},
    };
    for (const auto& c : cases) {
        start_both();
        for (const call& k : c.calls) {
            k.gl();
            k.ours();
        }
        // Some cases make GL refuse calls on purpose. Each glGetError clears one recorded error,
        // so the loop runs until none is left for later tests to find.
        while (glGetError() != GL_NO_ERROR) {
        }
        expect_same_tops(c.name);
        // What lies under the tops must agree as well.
        for (GLenum m : {GL_MODELVIEW, GL_PROJECTION}) {
            glMatrixMode(m);
            // Where only one matrix is left GL refuses this pop and keeps the matrix, and the
            // layer must do the same.
            glPopMatrix();
            matrix_stack::select(m);
            matrix_stack::pop();
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        expect_same_tops(c.name);
    }
    start_both();
}

TEST(MatrixStack, AClipPlaneIsKeptInEyeCoordinatesAsTheDesktopGlKeepsIt)
{
    const GLdouble plane[4] = {0.3, -0.8, 0.5, 12.0};
    start_both();
    // The uneven scale matters: a plane's normal goes through the inverse transpose, so (0.3,
    // -0.8, 0.5) becomes (0.3, -0.4, 1) before the rotations, not (0.3, -1.6, 0.25).
    for (const call& k : {mode(GL_MODELVIEW), translate(-250, 10, -100), rotate(-70, 1, 0, 0), rotate(35, 0, 0, 1),
                          scale(1, 2, 0.5f)}) {
        k.gl();
        k.ours();
    }
    // GL converts the plane with the modelview in force at this call, so the transforms above have
    // to come first.
    glClipPlane(GL_CLIP_PLANE0, plane);
    GLdouble gl[4];
    glGetClipPlane(GL_CLIP_PLANE0, gl);
    const std::array<float, 4> ours = matrix_stack::eye_plane(plane);
    // The translation makes the last coefficient by far the largest, about 171, so each may differ
    // by about 0.017.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], gl[i], 1e-4 * std::fabs(gl[3])) << "coefficient " << i;
    start_both();
}

} // namespace
