// The exact signs and the determinant's value at the ends of the doubles, where the floating filters cannot
// decide: the answers follow from the points by hand (products of powers of two, points on a circle scaled).
// Near a line, where the filters' error bounds decide, the turns and the rings' orientations are checked
// against integers: projected coordinates are whole multiples of 2^-36, so scaled by 2^36 their determinants
// are exact in 128 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/geometry/exact.h"
#include "core/geometry/predicates.h"

namespace {

using namespace standin::exact;

const double TINY = std::ldexp(1.0, -1074);  // the least subnormal

TEST(ExactOrientation, HoldsWhereProductsOverflowOrUnderflow) {
    EXPECT_EQ(orientation(0, 0, 1e300, 0, 5, 1e-310), 1);  // 1e300 1e-310 = 1e-10, the turn's only term
    EXPECT_EQ(orientation(0, 0, 1e300, 0, 5, -1e-310), -1);
    EXPECT_EQ(orientation(0, 0, TINY, 0, 0, TINY), 1);  // 2^-2148: below every double
    EXPECT_EQ(orientation(0, 0, TINY, 0, -TINY, 0), 0);
    EXPECT_EQ(orientation(-1e308, -1e308, 0, 0, 1e308, 1e308), 0);  // differences beyond the largest double
    EXPECT_EQ(orientation(-1e308, -1e308, 0, 0, 1e308, std::nextafter(1e308, INFINITY)), 1);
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

// Its value: orient(a, b, c) = 2 s^2 times r^2 - |d - o|^2 = s^2 for the centre, 2 s^4 = 0.5 2^(4k + 2).
TEST_P(ExactIncircle, GivesItsValueAsAMantissaAndPowerOfTwo) {
    double s = std::ldexp(1.0, GetParam());
    int e = 0;
    EXPECT_EQ(incircle_value(s, 0, 0, s, -s, 0, 0, 0, e), 0.5);
    EXPECT_EQ(e, 4 * GetParam() + 2);
    EXPECT_EQ(incircle_value(s, 0, 0, s, -s, 0, 0, -s, e), 0);
    EXPECT_EQ(incircle_value(s, 0, 0, s, -s, 0, 0, 2 * s, e), -0.75);  // 2 s^2 (s^2 - 4 s^2) = -6 s^4
    EXPECT_EQ(e, 4 * GetParam() + 3);
}

// Along the circle from (s, 0) through (0, s) to (-s, 0): the point at its top is ahead of the start, the one at
// its bottom behind it, and the points of the line through the start and the centre neither.
TEST_P(ExactIncircle, TellsAheadOfAndBehindTheStart) {
    double s = std::ldexp(1.0, GetParam());
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, 0, s), -1);
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, -s, s), -1);
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, 0, -s), 1);
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, -s, 0), 0);
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, 0, 0), 0);
    EXPECT_EQ(behind_start(-s, 0, 0, s, s, 0, 0, s), -1);  // clockwise from (-s, 0): the top is ahead too
    EXPECT_EQ(behind_start(-s, 0, 0, s, s, 0, 0, -s), 1);
}

TEST(ExactBehindStart, HoldsWhereDifferencesOverflow) {
    double s = std::ldexp(1.0, 1023);  // -s - s is beyond the largest double
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, 0, s), -1);
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, 0, -s), 1);
    EXPECT_EQ(behind_start(s, 0, 0, s, -s, 0, -s, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ExactIncircle, ::testing::Values(-1074, -1000, -300, 0, 300, 1000, 1022));

TEST(ExactDot, GivesItsValueAsAMantissaAndPowerOfTwo) {
    int e = 0;
    EXPECT_EQ(dot_value(0, 0, std::ldexp(3.0, 600), 1, std::ldexp(5.0, 600), 0, e), 0.9375);  // 15 2^1200
    EXPECT_EQ(e, 1204);
    EXPECT_EQ(dot_value(0, 0, 1, 1, -1, 1, e), 0);
    EXPECT_EQ(dot_value(0, 0, TINY, 0, -TINY, 0, e), -0.5);  // -2^-2148
    EXPECT_EQ(e, -2147);
}

TEST(ExactDot, HoldsWhereProductsOverflowOrUnderflow) {
    EXPECT_EQ(dot(0, 0, 1e300, 1e300, -1e300, 1e300), 0);
    EXPECT_EQ(dot(0, 0, TINY, TINY, -TINY, 2 * TINY), 1);
    EXPECT_EQ(dot(0, 0, TINY, TINY, -2 * TINY, TINY), -1);
    EXPECT_EQ(dot(1e300, -1e300, 2 * 1e300, 0, 0, 0), 0);  // about a point off the origin
    EXPECT_EQ(dot(1e300, -1e300, 2 * 1e300, 0, 0, TINY), 1);
}

// ---- near a line, against integers -------------------------------------------------------------------

using standin::geo::XY;
using Int = __int128;

/// An ordinate about a projected grid (at least 2^16 in magnitude, below 2^23) as the integer it is in units
/// of 2^-36.
Int scaled(double v) {
    double s = std::ldexp(v, 36);
    EXPECT_EQ(s, std::trunc(s)) << v;
    return static_cast<Int>(static_cast<int64_t>(s));
}

int sign_of(Int v) { return (v > 0) - (v < 0); }

int turn_by_integers(XY a, XY b, XY c) {
    Int ax = scaled(a.x), ay = scaled(a.y);
    return sign_of((scaled(b.x) - ax) * (scaled(c.y) - ay) - (scaled(b.y) - ay) * (scaled(c.x) - ax));
}

/// Points about a projected grid's range (x 3e5 to 7e5, y 4e6 to 6e6): a and b anywhere, c on the line
/// through them as far as rounding lets it be, then moved a few last places.
struct NearLine {
    std::mt19937_64 draw{20261229};
    std::uniform_real_distribution<double> x{3e5, 7e5}, y{4e6, 6e6}, t{-0.5, 1.5};
    std::uniform_int_distribution<int> nudge{-2, 2};

    double moved(double v) {
        for (int k = nudge(draw); k != 0; k += k > 0 ? -1 : 1)
            v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
        return v;
    }
    void operator()(XY& a, XY& b, XY& c) {
        a = {x(draw), y(draw)}, b = {x(draw), y(draw)};
        double at = t(draw);
        c = {moved(a.x + at * (b.x - a.x)), moved(a.y + at * (b.y - a.y))};
    }
};

TEST(ExactOrientation, AgreesWithIntegersForPointsWithinRoundingOfALine) {
    NearLine near;
    int undecided = 0, wrong = 0;
    auto expect = [&](const char* what, int got, int want, XY a, XY b, XY c) {
        if (got != want && ++wrong <= 5)
            ADD_FAILURE() << what << " turn of (" << a.x << ", " << a.y << "), (" << b.x << ", " << b.y << "), ("
                          << c.x << ", " << c.y << "): " << got << ", not " << want;
    };
    for (int i = 0; i < 200000; ++i) {
        XY a, b, c;
        near(a, b, c);
        int want = turn_by_integers(a, b, c);
        double floating = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        undecided += (floating > 0) - (floating < 0) != want;  // the draws a floating determinant gets wrong
        expect("the", standin::exact::orientation(a.x, a.y, b.x, b.y, c.x, c.y), want, a, b, c);
        expect("from b, the", standin::exact::orientation(b.x, b.y, c.x, c.y, a.x, a.y), want, a, b, c);
        for (int k : {-1000, -500, 400})  // scaled by powers of two far down and up
            expect("scaled, the",
                   standin::exact::orientation(std::ldexp(a.x, k), std::ldexp(a.y, k), std::ldexp(b.x, k),
                                               std::ldexp(b.y, k), std::ldexp(c.x, k), std::ldexp(c.y, k)),
                   want, a, b, c);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(undecided, 100);  // the draws reach where rounding decides
}

// Points in line on an axis give the filter two products of 0, which no error bound decides: the sign-first
// exit answers them without an exact sum, at any scale. Counted, not timed: a point just off the line is the
// control that the count sees an exact sum.
TEST(ExactOrientation, PointsInLineOnAnAxisTakeNoExactSum) {
    using standin::exact::exact_sums;
    using standin::exact::orientation;
    uint64_t before = exact_sums();
    for (int k : {-498, -100, 0, 100, 497})  // the differences within the filter's range
        for (double t : {0.5, 2.0, -3.0, 1.0}) {
            double s = std::ldexp(1.0, k), x = 3 * s, y = 5 * s;
            EXPECT_EQ(orientation(x, y, x + s, y, x + t * s, y), 0);  // on a parallel
            EXPECT_EQ(orientation(x, y, x, y + s, x, y + t * s), 0);  // on a meridian
            EXPECT_EQ(orientation(x, y, x, y, x + t * s, y), 0);      // two points the same
        }
    EXPECT_EQ(exact_sums(), before);
    NearLine near;  // points within rounding of a line, some of which only an exact sum decides
    for (int i = 0; i < 1000; ++i) {
        XY a, b, c;
        near(a, b, c);
        orientation(a.x, a.y, b.x, b.y, c.x, c.y);
    }
    EXPECT_GT(exact_sums(), before);
}

TEST(ExactOrientation, PointsInLineOnAnAxisAndProductsOfOppositeSigns) {
    using standin::exact::orientation;
    EXPECT_EQ(orientation(5e5, 5e6, 6e5, 5e6, 7e5, 5e6), 0);  // on a parallel of the grid
    EXPECT_EQ(orientation(5e5, 4e6, 5e5, 5e6, 5e5, 6e6), 0);  // on a meridian
    EXPECT_EQ(orientation(5e5, 5e6, 6e5, 5e6, 7e5, std::nextafter(5e6, 6e6)), 1);
    EXPECT_EQ(orientation(5e5, 5e6, 6e5, 5e6, 7e5, std::nextafter(5e6, 4e6)), -1);
    EXPECT_EQ(orientation(0, 0, 1, -1, 1, 1), 1);   // products 1 and -1
    EXPECT_EQ(orientation(0, 0, 1, 1, -1, 1), 1);
    EXPECT_EQ(orientation(0, 0, -1, 1, 1, 1), -1);
}

/// A ring's shoelace sum in units of 2^-72: the sign of its area.
int area_by_integers(const std::vector<XY>& ring) {
    Int s = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const XY &p = ring[i], &q = ring[(i + 1) % ring.size()];
        s += scaled(p.x) * scaled(q.y) - scaled(q.x) * scaled(p.y);
    }
    return sign_of(s);
}

TEST(RingOrientation, AgreesWithIntegersForRingsNearlyInLine) {
    NearLine near;
    std::uniform_int_distribution<int> more{0, 6};
    int wrong = 0;
    for (int i = 0; i < 50000; ++i) {
        XY a, b, c;
        near(a, b, c);
        std::vector<XY> ring{a, b, c};
        for (int k = more(near.draw); k > 0; --k) {  // further points near the same line
            double at = near.t(near.draw);
            ring.push_back({near.moved(a.x + at * (b.x - a.x)), near.moved(a.y + at * (b.y - a.y))});
        }
        if (i % 2)
            ring.push_back(ring.front());  // closed, or left to close itself
        int want = area_by_integers(ring);
        int got = standin::geo::ring_orientation(ring);
        if (got != want && ++wrong <= 5)
            ADD_FAILURE() << "ring " << i << " of " << ring.size() << " points: " << got << ", not " << want;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(RingOrientation, OfTooFewPointsOrNoneFiniteIsNone) {
    using standin::geo::ring_orientation;
    EXPECT_EQ(ring_orientation(std::vector<XY>{{0, 0}, {1, 0}}), 0);
    EXPECT_EQ(ring_orientation(std::vector<XY>{{0, 0}, {1, 0}, {NAN, 1}}), 0);
    EXPECT_EQ(ring_orientation(std::vector<XY>{{0, 0}, {1e300, 0}, {0, 1e300}}), 1);  // products overflow
    EXPECT_EQ(ring_orientation(std::vector<XY>{{0, 0}, {0, 1e-300}, {1e-300, 0}}), -1);  // and underflow
}

TEST(Locate, TellsEdgesInsideAndOutsideOfASlantedTriangle) {
    using standin::geo::Place;
    for (double s : {1e-9, 1e-6, 1.0, 1e9}) {
        std::vector<XY> ring{{0, 0}, {4 * s, 0}, {4 * s, 4 * s}, {0, 0}};
        EXPECT_EQ(standin::geo::locate(XY{2 * s, 1.9 * s}, ring), Place::INTERIOR) << s;
        EXPECT_EQ(standin::geo::locate(XY{2 * s, 2 * s}, ring), Place::BOUNDARY) << s;
        EXPECT_EQ(standin::geo::locate(XY{2 * s, 2.1 * s}, ring), Place::EXTERIOR) << s;
        EXPECT_EQ(standin::geo::locate(XY{4 * s, 0}, ring), Place::BOUNDARY) << s;
    }
}

}  // namespace

namespace {

// (terms, as sign a b or sign v 2^power; the power the sum is taken at; the double it rounds to once)
struct Rounding {
    const char* name;
    std::vector<std::vector<double>> products;  // {sign, a, b}
    std::vector<std::vector<double>> scaled;    // {sign, v, power}
    int power;
    double expected;
};

class MeasureSums : public ::testing::TestWithParam<Rounding> {};

TEST_P(MeasureSums, RoundOnceFromTheExactSum) {
    const Rounding& row = GetParam();
    MeasureSum sum;
    for (const auto& t : row.products)
        sum.add(int(t[0]), {t[1], t[2]});
    for (const auto& t : row.scaled)
        sum.add(int(t[0]), {t[1]}, int(t[2]));
    double v = sum.value(row.power);
    if (std::isnan(row.expected))
        EXPECT_TRUE(std::isnan(v)) << v;
    else
        EXPECT_EQ(v, row.expected) << v;
}

const double TWO_52 = std::ldexp(1.0, 52);

INSTANTIATE_TEST_SUITE_P(
    Rows, MeasureSums,
    ::testing::Values(
        // 1 + 2^-53 is a tie, to the even 1; a part far below it takes it up.
        Rounding{"tie_to_even", {{1, 1, 1}, {1, 1, std::ldexp(1.0, -53)}}, {}, 0, 1.0},
        Rounding{"above_the_tie", {{1, 1, 1}, {1, 1, std::ldexp(1.0, -53)}}, {{1, 1, -3000}}, 0,
                 1 + std::ldexp(1.0, -52)},
        Rounding{"below_the_tie", {{1, 1, 1}, {1, 1, std::ldexp(1.0, -53)}}, {{-1, 1, -3000}}, 0, 1.0},
        // Products that cancel but for what lies far below them.
        Rounding{"cancelling", {{1, 1e300, 3e-300}, {-1, 3e-300, 1e300}, {1, 1e-300, 1e-300}}, {}, 2000,
                 std::ldexp(1e-300, 1000) * std::ldexp(1e-300, 1000)},
        Rounding{"below_every_double", {{1, TINY, TINY}}, {}, 1074, TINY},
        // Among the subnormals the unit is the least one: 3 halves of it is a tie, to the even 2 of them, and
        // half of it to 0; 5 2^-1077 (0.625 of it) up to one; and a tie but for a part far below it, up, where
        // rounding first to 53 bits would lose that part.
        Rounding{"subnormal_tie", {{1, 3, TINY}}, {}, -1, 2 * TINY},
        Rounding{"half_the_least", {{1, 1, TINY}}, {}, -1, 0.0},
        Rounding{"above_half_the_least", {{1, 5, TINY}}, {}, -3, TINY},
        Rounding{"subnormal_tie_but_below", {{1, TWO_52 + 2, TINY}, {1, TINY, TINY}}, {}, -2,
                 std::ldexp(TWO_52 / 4 + 1, -1074)},
        Rounding{"subnormal_tie_of_many_digits", {{1, TWO_52 + 2, TINY}}, {}, -2, std::ldexp(TWO_52 / 4, -1074)},
        Rounding{"past_the_largest", {{1, 1e300, 1e300}, {-1, 1e300, 1e300}, {1, 1e308, 1e308}}, {}, -800, INFINITY},
        Rounding{"at_a_power", {}, {{1, 0.75, -2000}, {-1, 0.5, -2000}}, 1900, std::ldexp(1.0, -102)},
        Rounding{"no_number", {{1, 1, 1}, {1, INFINITY, 1}}, {}, 0, NAN}),
    [](const ::testing::TestParamInfo<Rounding>& info) { return std::string(info.param.name); });

TEST(MeasureSums, AddOneAnotherBySign) {
    MeasureSum a, b, total;
    a.add(1, {3, 5}), b.add(-1, {2, 4});
    total.add(a.sign(), a), total.add(b.sign(), b);  // |15| + |-8|
    EXPECT_EQ(total.value(), 23.0);
    total.add(-1, a);
    EXPECT_EQ(total.value(), 8.0);
}

// A sum a filter left undecided is counted, a measure's is not: what exact_sums says the filters save.
TEST(MeasureSums, OnlyTheSumsBehindAFilterAreCounted) {
    uint64_t before = exact_sums();
    {
        MeasureSum measure;
        measure.add(1, {3, 5});
    }
    EXPECT_EQ(exact_sums(), before);
    MeasureSum behind(true);
    behind.add(1, {0.1, 0.3}), behind.add(-1, {0.3, 0.1});  // the same product either way round: 0 exactly
    EXPECT_EQ(exact_sums(), before + 1);
    EXPECT_EQ(behind.sign(), 0);
}

}  // namespace
