/*
 * Products, inverses and transforms of column-major matrices, where the entry at a row and column
 * is m[col * 4 + row]. Points and directions are columns to the matrix's right, so
 * matrix_product(a, b) applies b first, then a.
 */
#include "director/numbers/vec.h"

#include <utility>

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
    // Each pass turns one column of the left half into the identity's; the right half, put through
    // the same steps, ends as the inverse.
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // Only an exact 0 counts as singular; `inverse` is then left untouched.
        if (a[pivot][col] == 0.0) return false;
        for (int k = 0; k < 8; ++k) std::swap(a[col][k], a[pivot][k]);
        const double p = a[col][col];
        for (int k = 0; k < 8; ++k) a[col][k] /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            // Taken before the loop, which overwrites a[row][col] when k reaches col.
            const double f = a[row][col];
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[col][k];
        }
    }
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) inverse[col * 4 + row] = a[row][col + 4];
    return true;
}

// The matrix must not take the point to w = 0, or the coordinates come out infinite or NaN.
vector3 transform_point(const matrix& m, const vector3& p)
{
    double h[4];
    for (int row = 0; row < 4; ++row) h[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
    return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

vector3 transform_direction(const matrix& m, const vector3& d)
{
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}
