// The plane's predicates, each answered once and exactly (exact.h) for every finite double: the side of a point
// against a line, a point on a segment, segments that cross or meet, the orientation of a ring by the sign of
// its area, and where a point lies against a ring; and the distances and crossings they decide, 0 exactly where
// the figures meet. Every entry that asks one of these calls it; none weighs a product of coordinates
// against a tolerance. A ring is any run of points with `x` and `y` (XY, Coord), closed from its last point to
// its first where it does not end where it starts.
#pragma once

#include <cmath>
#include <cstddef>

#include "core/geometry/arcs.h"
#include "core/geometry/exact.h"
#include "core/geometry/planar.h"

namespace standin {
namespace geo {

/// The side of c against the line from a to b: 1 left (a counter-clockwise turn), -1 right, 0 on the line.
inline int side(const XY& a, const XY& b, const XY& c) { return exact::orientation(a.x, a.y, b.x, b.y, c.x, c.y); }

/// Whether the rectangle `b` holds c, its edges included: an empty one, or one a bound of which is NaN, holds none.
inline bool in_box(const XY& c, const Box& b) {
    return b.lo.x <= c.x && c.x <= b.hi.x && b.lo.y <= c.y && c.y <= b.hi.y;
}

/// Whether c lies in the rectangle whose opposite corners are a and b, its edges included.
inline bool in_span(const XY& c, const XY& a, const XY& b) {
    return in_box(c, Box{{std::fmin(a.x, b.x), std::fmin(a.y, b.y)}, {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}});
}

/// Whether c lies on the segment from a to b, its ends included.
inline bool on_segment(const XY& c, const XY& a, const XY& b) { return side(a, b, c) == 0 && in_span(c, a, b); }

/// Whether the segments a-b and c-d cross where neither ends: the ends of each strictly on either side of
/// the other's line.
inline bool crosses(const XY& a, const XY& b, const XY& c, const XY& d) {
    return side(c, d, a) * side(c, d, b) < 0 && side(a, b, c) * side(a, b, d) < 0;
}

namespace detail {

/// The distance from c to the segment from a to b, finite and apart: from the nearer end or from the line, as
/// the exact signs of the projections say; the least subnormal where that is below every double.
inline double apart(const XY& c, const XY& a, const XY& b) {
    double d = exact::dot(a.x, a.y, b.x, b.y, c.x, c.y) <= 0   ? exact::length(c.x, c.y, a.x, a.y)
               : exact::dot(b.x, b.y, a.x, a.y, c.x, c.y) <= 0 ? exact::length(c.x, c.y, b.x, b.y)
                                                               : exact::line_distance(a.x, a.y, b.x, b.y, c.x, c.y);
    return d > 0 ? d : 0x1p-1074;
}

inline bool finite(const XY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace detail

/// Whether the segments a-b and c-d share a point: they cross, or an end of one lies on the other.
inline bool meet(const XY& a, const XY& b, const XY& c, const XY& d) {
    int da = side(c, d, a), db = side(c, d, b), dc = side(a, b, c), dd = side(a, b, d);
    return (da * db < 0 && dc * dd < 0) || (da == 0 && in_span(a, c, d)) || (db == 0 && in_span(b, c, d)) ||
           (dc == 0 && in_span(c, a, b)) || (dd == 0 && in_span(d, a, b));
}

/// The distance from c to the segment from a to b: 0 exactly where c lies on it, else from the nearer end
/// (exact::length) or from the line (exact::line_distance) as the exact signs of the projections say, the
/// least subnormal where that is below every double, for every finite double. A coordinate that is not
/// finite gives the distance from the nearer end.
inline double to_segment(const XY& c, const XY& a, const XY& b) {
    if (!(detail::finite(a) && detail::finite(b) && detail::finite(c)))
        return std::fmin(exact::distance(c.x, c.y, a.x, a.y), exact::distance(c.x, c.y, b.x, b.y));
    return on_segment(c, a, b) ? 0 : detail::apart(c, a, b);
}

/// The least distance between the segments a-b and c-d: 0 exactly where they meet, else from the end of one
/// nearest the other.
inline double between(const XY& a, const XY& b, const XY& c, const XY& d) {
    if (!(detail::finite(a) && detail::finite(b) && detail::finite(c) && detail::finite(d)))
        return std::fmin(std::fmin(to_segment(a, c, d), to_segment(b, c, d)),
                         std::fmin(to_segment(c, a, b), to_segment(d, a, b)));
    if (meet(a, b, c, d))
        return 0;
    return std::fmin(std::fmin(detail::apart(a, c, d), detail::apart(b, c, d)),
                     std::fmin(detail::apart(c, a, b), detail::apart(d, a, b)));
}

/// Where the segments a-b and c-d cross, for segments that cross (`crosses`): exact::crossing_point.
inline XY crossing_point(const XY& a, const XY& b, const XY& c, const XY& d) {
    XY at;
    exact::crossing_point(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, at.x, at.y);
    return at;
}

/// The sign of a ring's area (of its shoelace sum): 1 counter-clockwise, -1 clockwise, 0 for none. The sum is
/// taken about the first point, in floating point where its error bound decides the sign, else exactly.
template <class Ring>
int ring_orientation(const Ring& ring) {
    const size_t n = ring.size();
    if (n < 3)
        return 0;
    // Each term (p_i - o) x (p_i+1 - o) errs by at most (3 + 16 eps) eps of its two products' magnitudes
    // (as the orientation filter), and summing n terms adds at most n eps (1 + n eps) of them all; twice
    // (n + 4) eps of the summed magnitudes holds both for any ring an item count can hold (n < 2^31).
    const double ox = ring[0].x, oy = ring[0].y;
    double sum = 0, magnitude = 0;
    bool filtered = true;
    for (size_t i = 1; i + 1 < n; ++i) {  // the two edges at the first point add nothing about it
        double ux = ring[i].x - ox, uy = ring[i].y - oy, vx = ring[i + 1].x - ox, vy = ring[i + 1].y - oy;
        filtered = filtered && exact::in_filter_range(ux) && exact::in_filter_range(uy) &&
                   exact::in_filter_range(vx) && exact::in_filter_range(vy);
        double left = ux * vy, right = uy * vx;
        sum += left - right;
        magnitude += std::fabs(left) + std::fabs(right);
    }
    if (filtered && std::isfinite(magnitude)) {
        if (magnitude == 0)  // every product exactly 0: no difference underflows in this range
            return 0;
        if (std::fabs(sum) > 2 * (static_cast<double>(n) + 4) * exact::EPSILON * magnitude)
            return (sum > 0) - (sum < 0);
    }
    exact::MeasureSum exact_sum(true);  // the shoelace sum about the origin, every product exactly
    for (size_t i = 0; i < n; ++i) {
        const auto &p = ring[i], &q = ring[i + 1 < n ? i + 1 : 0];
        exact_sum.add(1, {p.x, q.y});
        exact_sum.add(-1, {q.x, p.y});
    }
    return exact_sum.sign();
}

/// Whether the ray from c towards +x crosses the edge from a to b: the edge passes from on or below c's line
/// to above it, or back, on c's east (c left of the edge taken upwards, right of it taken downwards).
inline bool crosses_ray(const XY& c, const XY& a, const XY& b) {
    bool up = b.y > c.y;
    return up != (a.y > c.y) && side(a, b, c) == (up ? 1 : -1);
}

/// The rule every even-odd count takes a ring's piece by, a straight edge from a to b or, where `arc` is given,
/// that arc: whether c lies on it, where `on_edge` asks it; else `odd` flipped where the ray from c towards +x
/// crosses it. With `on_edge` false a piece c lies on is crossed as the ray rule says (a straight one not at all).
inline bool on_or_crossed(const XY& c, const XY& a, const XY& b, const arcs::Arc* arc, bool on_edge,
                          bool& odd) {
    if (arc) {
        if (on_edge && arcs::on_arc(*arc, c))
            return true;
        odd ^= arcs::crosses_ray(*arc, c);
    } else {
        if (on_edge && on_segment(c, a, b))
            return true;
        odd ^= crosses_ray(c, a, b);
    }
    return false;
}

enum class Place { EXTERIOR, BOUNDARY, INTERIOR };

/// Where c lies against the ring: on one of its edges (the closing one included), inside by the even-odd
/// rule, or outside.
template <class Ring>
Place locate(const XY& c, const Ring& ring) {
    const size_t n = ring.size();
    bool in = false;
    for (size_t i = 0; i < n; ++i) {
        const XY a{ring[i].x, ring[i].y}, b{ring[i + 1 < n ? i + 1 : 0].x, ring[i + 1 < n ? i + 1 : 0].y};
        if (on_or_crossed(c, a, b, nullptr, true, in))
            return Place::BOUNDARY;
    }
    return in ? Place::INTERIOR : Place::EXTERIOR;
}

}  // namespace geo
}  // namespace standin
