/*
 * Edits the last element of one of two vectors, reached through a pointer that select() moves, so
 * each call that changes a matrix depends on the last mode chosen. Rotations and projections are
 * built as whole matrices and passed to multiply(), while translate() and scale() work on the top
 * in place. Reading ignores the pointer: top() goes by its argument and eye_plane() takes the
 * modelview. solve() touches neither stack.
 */
#include "gl/matrix_stack.h"

#include <cmath>
#include <vector>

namespace matrix_stack {

namespace {

const matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double PI = 3.14159265358979323846;

// Each stack starts with one matrix and pop() leaves the last, so back() has an element to refer
// to.
std::vector<matrix> modelview{IDENTITY};
std::vector<matrix> projection{IDENTITY};
std::vector<matrix>* chosen = &modelview;

// As deep as the desktop GL's stacks.
const std::size_t DEPTH = 32;

} // namespace

void select(GLenum mode)
{
    if (mode == GL_MODELVIEW) chosen = &modelview;
    if (mode == GL_PROJECTION) chosen = &projection;
}

void load_identity()
{
    chosen->back() = IDENTITY;
}

void push()
{
    if (chosen->size() < DEPTH) chosen->push_back(chosen->back());
}

void pop()
{
    if (chosen->size() > 1) chosen->pop_back();
}

void multiply(const matrix& m)
{
    // A copy, because the product overwrites the top while the sums still need its old values. For
    // the same reason m must not be a reference to that top.
    const matrix a = chosen->back();
    matrix& product = chosen->back();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * m[col * 4 + k];
            product[col * 4 + row] = sum;
        }
    }
}

void translate(float x, float y, float z)
{
    matrix& m = chosen->back();
    // Only the last column changes when a translation is multiplied on the right, so the other
    // twelve elements stay.
    for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void scale(float x, float y, float z)
{
    matrix& m = chosen->back();
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

void rotate(float degrees, float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f) return;
    x /= length;
    y /= length;
    z /= length;
    const double radians = degrees * PI / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    const float t = 1.0f - c;
    // Written column by column: 90 degrees about z gives s = 1 and c near 0, so the first column
    // is about (0, 1, 0, 0) and x turns to y.
    multiply({x * x * t + c, y * x * t + z * s, x * z * t - y * s, 0.0f,
              x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0.0f,
              x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0.0f,
              0.0f, 0.0f, 0.0f, 1.0f});
}

void frustum(double left, double right, double bottom, double top, double near_plane, double far_plane)
{
    const double w = right - left, h = top - bottom, d = far_plane - near_plane;
    if (w == 0.0 || h == 0.0 || d == 0.0 || near_plane <= 0.0 || far_plane <= 0.0) return;
    const auto f = [](double v) { return static_cast<float>(v); };
    // With near 1 and far 3 the third column holds -2 and the fourth -3: z = -1 gives -1 / 1 = -1,
    // and z = -3 gives 3 / 3 = 1.
    multiply({f(2.0 * near_plane / w), 0.0f, 0.0f, 0.0f,
              0.0f, f(2.0 * near_plane / h), 0.0f, 0.0f,
              f((right + left) / w), f((top + bottom) / h), f(-(far_plane + near_plane) / d), -1.0f,
              0.0f, 0.0f, f(-2.0 * far_plane * near_plane / d), 0.0f});
}

void ortho(double left, double right, double bottom, double top, double near_plane, double far_plane)
{
    const double w = right - left, h = top - bottom, d = far_plane - near_plane;
    if (w == 0.0 || h == 0.0 || d == 0.0) return;
    const auto f = [](double v) { return static_cast<float>(v); };
    multiply({f(2.0 / w), 0.0f, 0.0f, 0.0f,
              0.0f, f(2.0 / h), 0.0f, 0.0f,
              0.0f, 0.0f, f(-2.0 / d), 0.0f,
              f(-(right + left) / w), f(-(top + bottom) / h), f(-(far_plane + near_plane) / d), 1.0f});
}

// The reference is to the stack's own element: later calls change it, and a push may move it.
const matrix& top(GLenum mode)
{
    return mode == GL_PROJECTION ? projection.back() : modelview.back();
}

// Gaussian elimination with partial pivoting, on M or on its transpose.
bool solve(const matrix& m, bool transposed, const double rhs[4], std::array<float, 4>& x)
{
    double a[4][5];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) a[row][col] = transposed ? m[row * 4 + col] : m[col * 4 + row];
        a[row][4] = rhs[row];
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        // Only an exact zero counts as singular.
        if (a[pivot][col] == 0.0) return false;
        for (int k = 0; k < 5; ++k) std::swap(a[col][k], a[pivot][k]);
        // Rows above the pivot are cleared too, so no back substitution is needed.
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double factor = a[row][col] / a[col][col];
            for (int k = col; k < 5; ++k) a[row][k] -= factor * a[col][k];
        }
    }
    for (int i = 0; i < 4; ++i) x[i] = static_cast<float>(a[i][4] / a[i][i]);
    return true;
}

// The plane times the inverse: the row vector p with p M = plane, that is
// M's transpose times p is the plane.
std::array<float, 4> eye_plane(const double plane[4])
{
    // After a translation by -5 along z, the plane (0, 0, 1, 0) becomes (0, 0, 1, 5).
    std::array<float, 4> p;
    if (!solve(modelview.back(), true, plane, p)) return {0.0f, 0.0f, 0.0f, 0.0f};
    return p;
}

} // namespace matrix_stack
