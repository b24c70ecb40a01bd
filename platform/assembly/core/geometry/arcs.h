// The one model of circular arcs that every user of arcs calls (the geometries' circular strings, the common
// CircularArc value, the topology buffers): the arc from `a` through `m` to `b`, its circle, sweep, length,
// the area and centroid of the segment between it and its chord, its bounds and its points.
//
// Everything is worked out from the chord and the turn at the middle point, never from a far centre: the
// sweep is twice the angle the chord's ends make at `m` taken from a straight angle, so an arc nearly straight
// keeps its digits (its length never falls below its chord), and a point of the arc is its start plus a chord,
// so arcs far from the origin lose no digits to their coordinates. The differences are scaled by a power of two
// to about one before they are multiplied, so that no arc whose measures are doubles overflows or underflows on
// the way. Three points are straight, a point inside a segment, exactly as exact arithmetic says (exact.h).
// An arc nearly straight is measured from its chord and the sine of its half sweep, each apart from its power
// of two, never from its radius: an arc whose radius is beyond the doubles (a chord of 1e200 and a rise of
// 1e80, a chord of 2 and a rise of 1e-309) stays an arc, its length, area, centroid and points doubles. So does
// an arc whose chord is longer than the largest double (half a circle of a radius of 1e308): its length is
// infinite, but its radius, centroid and points come from the chord in its own scale, and a measure that
// weighs it takes its length in a scale where it is a double.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/geometry/planar.h"

namespace standin {
namespace arcs {

using geo::Box;
using geo::XY;

constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2 * PI;

/// The angle from `from` to `to` going counter-clockwise, in [0, 2 pi).
double ccw(double from, double to);

enum class Kind { point, line, circle, arc };

/// An arc of a circle, or what three points make instead: a point (all three the same), a line (three
/// distinct points in a row) or a whole circle (`a` equal to `b`, `m` across from them, counter-clockwise).
struct Arc {
    XY a, m, b;
    Kind kind = Kind::point;
    int turn = 0;          ///< 1 counter-clockwise, -1 clockwise, 0 for a point or line
    double sweep = 0;      ///< signed radians from `a` to `b` about the centre (0 for a point or line)
    double radius = 0;     ///< infinite for a line, and for an arc so nearly straight that it passes the doubles
    XY centre;             ///< of the circle (`a` for a point; meaningless for a line)
    double from = 0;       ///< the angle of `a` about the centre
    double chord = 0;      ///< |b - a|
    XY direction;          ///< of the chord, from `a` to `b`: a unit vector (for an arc)
    int scale = 0;         ///< the power of two that brings the chord to about one
    double scaled_chord = 0;  ///< the chord times 2^scale, unrounded by the subnormals
    double bend = 0;       ///< the sine of half the sweep, as bend 2^bend_exponent (bend in [0.5, 1))
    int bend_exponent = 0;
    double cos_half = 1;   ///< the cosine of half the sweep
};

/// The arc through three points.
Arc through(XY a, XY m, XY b);
/// The arc about `centre` of `radius` from the angle `from`, `sweep` radians (negative clockwise; a whole
/// circle for a sweep of a whole turn).
Arc around(XY centre, double radius, double from, double sweep);

/// Its length times 2^scale (so that the length of an arc longer than the largest double can be had in units
/// where it is one): r |sweep|, never below its chord; a line's is the path through its three points.
double length(const Arc& arc, int scale = 0);
/// The point `phi` radians along the arc from `a` (signed as the sweep): its start plus the chord to it.
XY along(const Arc& arc, double phi);
/// The point of its circle at the angle `angle` about the centre.
XY on_circle(const Arc& arc, double angle);

/// The smallest rectangle holding the arc: its three points and the points of its circle at a quarter turn
/// that it passes (a line's: its three points).
Box bounds(const Arc& arc);

/// The area between the chord and the arc (not signed) times 4^scale (so that the area of an arc whose
/// radius squared is no double can be had in units where it is), and the centroid of that segment.
double segment_area(const Arc& arc, int scale = 0);
XY segment_centroid(const Arc& arc);
/// The centroid of the arc as a curve.
XY curve_centroid(const Arc& arc);

/// The end of chord `i` of `n` (the last one ends at `b` exactly).
XY chord_end(const Arc& arc, int64_t i, int64_t n);

/// The distance from `p` to the arc (its circle, a line's straight pieces): 0 exactly where `p` lies on it,
/// else the least subnormal at the least. Where `p` is seen from the centre between the arc's ends (as exact
/// signs say) the distance to the circle, from the power of `p` (exact, from the circle's centre and radius
/// squared as exact quotients of the points) over the sum of the two distances, else the distance to the
/// nearer end.
double distance_to(const Arc& arc, XY p);

/// The least distance between the arc and the segment from `c` to `d`: 0 exactly where they meet, else the
/// least of each one's ends' distances to the other and, where the segment's line passes outside the circle,
/// its point nearest the centre within the segment and the circle's point nearest the line on the arc, the
/// line's distance less the radius. Exact signs (exact::Number) say where they meet and where the nearest
/// points lie; that difference is the exact difference of the squares over the sum, as a point's by its power.
double distance_to_segment(const Arc& arc, XY c, XY d);
/// The least distance between two arcs: 0 exactly where they meet (a crossing of their circles lies on both),
/// else the least of each end's distance to the other arc and of the gaps between the points of the arcs on
/// the centres' line (those of concentric circles along any line both arcs cross), each gap from the exact
/// differences of squares.
double distance_between(const Arc& p, const Arc& q);

/// Whether `p` lies strictly inside the segment between the chord and the arc (inside a whole circle), by
/// exact predicates.
bool in_segment(const Arc& arc, XY p);
/// Whether `p` lies on the arc (on a whole circle), its ends included, exactly.
bool on_arc(const Arc& arc, XY p);
/// Whether the ray from `p` towards +x crosses the arc an odd number of times, for `p` not on it: where the arc
/// meets p's line on p's east passing from on or below it to above it, or back, as a straight edge's crossings
/// are counted (predicates.h), so that the arc and its chord's neighbours agree at their ends. Exactly.
bool crosses_ray(const Arc& arc, XY p);

}  // namespace arcs
}  // namespace standin
