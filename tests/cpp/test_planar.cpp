// The plane's box: grown from empty by points, and met by another at its edges and corners as well.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/planar.h"

namespace {

using standin::geo::Box;
using standin::geo::XY;

// An empty box has `lo` above `hi` on both axes, so the first point becomes both corners. The
// ordinates then widen separately: adding (-1, 5) to (3, -2) takes -1 for `lo.x` and 5 for `hi.y`,
// and leaves `hi.x` and `lo.y` alone.
TEST(PlanarBox, IsEmptyUntilAPointMakesItThatPoint) {
    Box b;
    EXPECT_GT(b.lo.x, b.hi.x);
    EXPECT_GT(b.lo.y, b.hi.y);
    b.add({3, -2});
    EXPECT_TRUE(b.lo == (XY{3, -2}) && b.hi == (XY{3, -2}));
    b.add({-1, 5});
    EXPECT_TRUE(b.lo == (XY{-1, -2}) && b.hi == (XY{3, 5}));
}

TEST(PlanarBox, AnOrdinateThatIsNanWidensNothing) {
    Box b;
    b.add({1, 2});
    b.add({NAN, NAN});
    EXPECT_TRUE(b.lo == (XY{1, 2}) && b.hi == (XY{1, 2}));
    // Each ordinate counts by itself: the 7 raises `hi.y` although its x is NaN, so a point is not
    // dropped whole.
    b.add({NAN, 7});
    EXPECT_TRUE(b.lo == (XY{1, 2}) && b.hi == (XY{1, 7}));
    b.add({-4, NAN});
    EXPECT_TRUE(b.lo == (XY{-4, 2}) && b.hi == (XY{1, 7}));
}

struct Meeting {
    const char* name;
    Box other;
    bool meets;
};

// Against the square from (0, 0) to (2, 2).
class PlanarMeets : public ::testing::TestWithParam<Meeting> {};

// Every row is asked in both orders, so an answer that depends on which box comes first fails.
TEST_P(PlanarMeets, EdgesIncludedEitherWayRound) {
    const Box square{{0, 0}, {2, 2}};
    const Meeting& m = GetParam();
    EXPECT_EQ(meets(square, m.other), m.meets);
    EXPECT_EQ(meets(m.other, square), m.meets);
}

// Touching counts as meeting, hence a shared edge or corner is true and a gap of 0.5 in x is
// false. The empty box, with `lo` above `hi`, meets nothing.
INSTANTIATE_TEST_SUITE_P(Rows, PlanarMeets,
                         ::testing::Values(Meeting{"overlapping", {{1, 1}, {3, 3}}, true},
                                           Meeting{"sharing_the_edge_x_2", {{2, 0}, {4, 2}}, true},
                                           Meeting{"sharing_the_edge_y_2", {{0, 2}, {2, 4}}, true},
                                           Meeting{"sharing_a_corner", {{2, 2}, {3, 3}}, true},
                                           Meeting{"around_it", {{-1, -1}, {3, 3}}, true},
                                           Meeting{"apart_in_x", {{2.5, 0}, {4, 2}}, false},
                                           Meeting{"apart_in_y", {{0, -3}, {2, -1}}, false},
                                           Meeting{"empty", Box(), false}),
                         [](const ::testing::TestParamInfo<Meeting>& row) { return std::string(row.param.name); });

}  // namespace
