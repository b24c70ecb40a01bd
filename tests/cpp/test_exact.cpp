// The exact signs and the determinant's value at the ends of the doubles, where the floating filters cannot
// decide: the answers follow from the points by hand (products of powers of two, points on a circle scaled).
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/exact.h"

namespace {

using namespace standin::exact;

const double TINY = std::ldexp(1.0, -1074);  // the least subnormal

TEST(ExactOrientation, HoldsWhereProductsOverflowOrUnderflow) {
    EXPECT_EQ(orientation(0, 0, 1e300, 0, 5, 1e-310), 1);  // 1e300 1e-310 = 1e-10, the turn's only term
    EXPECT_EQ(orientation(0, 0, 1e300, 0, 5, -1e-310), -1);
    EXPECT_EQ(orientation(0, 0, TINY, 0, 0, TINY), 1);  // 2^-2148: below every double
    EXPECT_EQ(orientation(0, 0, TINY, 0, -TINY, 0), 0);
    EXPECT_EQ(orientation(-1e308, -1e308, 0, 0, 1e308, 1e308), 0);  // differences beyond the largest double
    EXPECT_EQ(orientation(-1e308, -1e308, 0, 0, 1e308, std::nextafter(1e308, 2e308)), 1);
    EXPECT_EQ(orientation(1e308, 1e308, 0, 0, std::nextafter(1e308, 0), 1e308), -1);
}

TEST(ExactOrientation, IsZeroForPointsNotFinite) { EXPECT_EQ(orientation(0, 0, INFINITY, 0, 0, 1), 0); }

TEST(ExactDeterminant, GivesItsMantissaAndPowerOfTwo) {
    int e = 0;
    // (3 2^600)(5 2^600) = 15 2^1200 = 0.9375 2^1204; (3 2^-1074)(5 2^-1074) = 0.9375 2^-2144.
    EXPECT_EQ(determinant(0, 0, std::ldexp(3.0, 600), 0, 0, std::ldexp(5.0, 600), e), 0.9375);
    EXPECT_EQ(e, 1204);
    EXPECT_EQ(determinant(0, 0, 0, std::ldexp(5.0, -1074), std::ldexp(3.0, -1074), 0, e), -0.9375);
    EXPECT_EQ(e, -2144);
    EXPECT_EQ(determinant(1, 1, 2, 2, 3, 3, e), 0);
}

// The circle through (s, 0), (0, s), (-s, 0) against (0, 0) inside, (0, -s) on it and (0, 2s) outside, for a
// scale s of any power of two a double holds.
class ExactIncircle : public ::testing::TestWithParam<int> {};

TEST_P(ExactIncircle, TellsInsideOnAndOutside) {
    double s = std::ldexp(1.0, GetParam());
    EXPECT_EQ(incircle(s, 0, 0, s, -s, 0, 0, 0), 1);
    EXPECT_EQ(incircle(s, 0, 0, s, -s, 0, 0, -s), 0);
    EXPECT_EQ(incircle(s, 0, 0, s, -s, 0, 0, 2 * s), -1);
    EXPECT_EQ(incircle(-s, 0, 0, s, s, 0, 0, 0), -1);  // clockwise
}

INSTANTIATE_TEST_SUITE_P(Scales, ExactIncircle, ::testing::Values(-1074, -1000, -300, 0, 300, 1000, 1022));

TEST(ExactDot, HoldsWhereProductsOverflowOrUnderflow) {
    EXPECT_EQ(dot(0, 0, 1e300, 1e300, -1e300, 1e300), 0);
    EXPECT_EQ(dot(0, 0, TINY, TINY, -TINY, 2 * TINY), 1);
    EXPECT_EQ(dot(0, 0, TINY, TINY, -2 * TINY, TINY), -1);
    EXPECT_EQ(dot(1e300, -1e300, 2 * 1e300, 0, 0, 0), 0);  // about a point off the origin
    EXPECT_EQ(dot(1e300, -1e300, 2 * 1e300, 0, 0, TINY), 1);
}

}  // namespace
