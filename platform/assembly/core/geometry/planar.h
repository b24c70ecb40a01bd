// The point and the rectangle of the plane that every measure, index and extent of the stand-in works in: a
// geometry's point adds its Z and M to the point (model.h), a coordinate object is read into one
// (core/coordinates.h).
#pragma once

#include <cmath>

namespace standin {
namespace geo {

struct XY {
    double x = 0, y = 0;
    bool operator==(const XY& o) const { return x == o.x && y == o.y; }
};

/// A rectangle by its lowest and highest corners. A new one is empty, its corners the wrong way round at the
/// infinities, so that the first point added makes it that point.
struct Box {
    XY lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};

    /// Widens it to hold `p`; an ordinate that is NaN widens nothing.
    void add(XY p) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
};

/// The middle of `lo` and `hi` rounded once, where their sum overflows too: halving a number above 1 is exact,
/// and a sum below 2 is halved exactly unless it is exact itself.
inline double midpoint(double lo, double hi) {
    return std::fabs(lo) > 1 ? lo / 2 + hi / 2 : (lo + hi) / 2;
}

/// Whether the two rectangles share a point, their edges included.
inline bool meets(const Box& a, const Box& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

}  // namespace geo
}  // namespace standin
