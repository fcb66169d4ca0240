/*
 * Small 4 by 4 matrix arithmetic in OpenGL's column-major layout: row r of column c is element c *
 * 4 + r. Matrices act on column vectors from the left.
 */
#include "director/director.h"

#include <cmath>

// In the product a * b, b acts on a vector first.
matrix matrix_product(const matrix& a, const matrix& b)
{
    matrix r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
    return r;
}

// Gauss-Jordan elimination with partial pivoting.
bool invert(const matrix& m, matrix& inverse)
{
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            a[row][col] = m[col * 4 + row];
            a[row][col + 4] = row == col ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // Only an exactly zero pivot counts as singular; inverse is then left untouched.
        if (a[pivot][col] == 0.0) return false;
        for (int k = 0; k < 8; ++k) std::swap(a[col][k], a[pivot][k]);
        // Copied first, because the loop overwrites this element while still dividing by it.
        const double p = a[col][col];
        for (int k = 0; k < 8; ++k) a[col][k] /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double f = a[row][col];
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[col][k];
        }
    }
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) inverse[col * 4 + row] = a[row][col + 4];
    return true;
}

void transform_point(const matrix& m, const double in[3], double out[3])
{
    double h[4];
    for (int row = 0; row < 4; ++row)
        h[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row];
    // Divides by w: (4, 2, 6) with w = 2 becomes (2, 1, 3).
    for (int i = 0; i < 3; ++i) out[i] = h[i] / h[3];
}

// Leaves out the translation column. Unlike transform_point, it writes out while still reading in,
// so the two must be different arrays.
void transform_direction(const matrix& m, const double in[3], double out[3])
{
    for (int row = 0; row < 3; ++row) out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2];
}
