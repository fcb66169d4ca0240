// The director's double-precision arithmetic on GL's matrices: products in
// GL's order, inverses (none for a singular matrix), points divided by their
// w, and unit vectors.
#include <cmath>

#include <gtest/gtest.h>

#include "director/numbers/vec.h"

namespace {

const matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Column-major, as GL stores them: translation in elements 12 to 14.
matrix moved(double x, double y, double z)
{
    matrix m = IDENTITY;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

matrix scaled(double x, double y, double z)
{
    matrix m = IDENTITY;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

void expect_vector(const vector3& got, const vector3& expected, double tolerance = 0.0)
{
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

} // namespace

TEST(Vec, UnitVectorsAndTheZeroVector)
{
    const struct {
        vector3 given, unit;
    } cases[] = {
        {{3, 4, 0}, {0.6, 0.8, 0}}, {{0, -2, 0}, {0, -1, 0}}, {{0, 0, 1e-150}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given.x << ", " << c.given.y << ", " << c.given.z);
        const vector3 u = normalised(c.given);
        expect_vector(u, c.unit, 1e-15);
        EXPECT_TRUE(std::isfinite(u.x) && std::isfinite(u.y) && std::isfinite(u.z));
    }
}

TEST(Vec, ProductsApplyTheRightHandMatrixFirst)
{
    // Moved by (1, 0, 0) after being doubled: (1, 0, 0) goes to 3; the other
    // way round, to 4.
    expect_vector(transform_point(matrix_product(moved(1, 0, 0), scaled(2, 2, 2)), {1, 0, 0}), {3, 0, 0});
    expect_vector(transform_point(matrix_product(scaled(2, 2, 2), moved(1, 0, 0)), {1, 0, 0}), {4, 0, 0});
    // A direction ignores the move; a point is divided by its w.
    expect_vector(transform_direction(moved(5, 6, 7), {1, 2, 3}), {1, 2, 3});
    matrix halving = IDENTITY;
    halving[15] = 2;
    expect_vector(transform_point(halving, {4, -6, 8}), {2, -3, 4});
}

TEST(Vec, SingularMatricesHaveNoInverse)
{
    matrix zero{};
    matrix flat = IDENTITY; // z squashed to nothing
    flat[10] = 0;
    const matrix two_alike = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // x and y rows the same
    const matrix* singular[] = {&zero, &flat, &two_alike};
    for (const matrix* m : singular) {
        matrix inverse = moved(9, 9, 9);
        EXPECT_FALSE(invert(*m, inverse));
    }
}

TEST(Vec, InversesUndoTheirMatrices)
{
    matrix inverse;
    ASSERT_TRUE(invert(scaled(2, 4, 0.5), inverse));
    const matrix halves = scaled(0.5, 0.25, 2);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inverse[i], halves[i]) << i;

    // A quarter turn about z after a move, and a perspective: each times its
    // inverse is the identity.
    matrix turned_and_moved = moved(1, 2, 3);
    turned_and_moved[0] = 0;
    turned_and_moved[1] = 1;
    turned_and_moved[4] = -1;
    turned_and_moved[5] = 0;
    const double f = 1.0 / std::tan(25.0 * PI_D / 180.0);
    const matrix perspective = {f / (4.0 / 3.0), 0, 0, 0, 0, f, 0, 0, 0, 0, -501.0 / 499.0, -1,
                                0, 0, -1000.0 / 499.0, 0};
    for (const matrix& m : {turned_and_moved, perspective}) {
        ASSERT_TRUE(invert(m, inverse));
        const matrix product = matrix_product(m, inverse);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], IDENTITY[i], 1e-12) << i;
    }
    // The turn's inverse carries the moved origin back.
    ASSERT_TRUE(invert(turned_and_moved, inverse));
    expect_vector(transform_point(inverse, {1, 2, 3}), {0, 0, 0}, 1e-15);
}
