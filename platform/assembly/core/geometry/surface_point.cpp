// A point strictly inside a surface. Each polygon's rings (each one whole, a compound ring's pieces joined: walk.h's
// each_part) are cut by a horizontal line midway between the two heights of its pieces nearest the middle of its
// extent, the one at or below it and the one above (the ends of its pieces and the highest and lowest points of
// its arcs), so that the line runs through no vertex, along no edge and past no arc's top; the line's stretches
// inside the polygon by the even-odd rule lie between its first and second crossing of the rings, its third and
// fourth, ... The answer is the middle of the widest stretch over every polygon of the geometry. Where no double
// lies between those two heights (a vertex a double above the middle), or no stretch of that line holds a point
// strictly inside, the next pairs of heights outwards are tried, below and above by turns.
//
// A straight edge's crossing is within a unit in the last place of the exact one (exact::crossing_point), so a
// stretch whose middle lies more than two doubles from either end holds no other crossing and that middle lies
// strictly inside; narrower stretches are passed over, so that rounding never picks one of no width. An arc
// crosses the line where its circle does, on the arc's side of its chord; those crossings are rounded further
// (a nearly straight arc's circle is far away), so an arc whose crossing lies within that rounding of its
// chord's is taken as its chord there, and every middle is checked by exact predicates (on no piece, inside by
// the even-odd rule: predicates.h's on_or_crossed) before it is taken. A polygon without such a stretch (no area,
// a ring collapsed) answers by the same scan at the height halfway up its extent, its points joined straight:
// the middle of the widest stretch there, whatever its width.
#include "core/geometry/surface_point.h"

#include <algorithm>
#include <cmath>

#include "core/charged.h"
#include "core/geometry/pieces.h"
#include "core/geometry/predicates.h"
#include "core/geometry/walk.h"

namespace standin {
namespace geo {

namespace {

using Pieces = ChargedVector<Piece>;

bool finite(const Piece& p) {
    return detail::finite(p.a) && detail::finite(p.b) && (!p.arc || detail::finite(p.shape.m));
}

/// The heights a scan line passes between: the ends of the pieces, and an arc's top and bottom where they lie
/// beyond its ends.
ChargedVector<double> heights_of(const Pieces& pieces) {
    ChargedVector<double> heights;
    heights.reserve(4 * pieces.size());  // two ends and an arc's top and bottom
    for (const Piece& p : pieces) {
        heights.push_back(p.a.y);
        heights.push_back(p.b.y);
        if (p.arc) {
            // An end at a quarter turn comes back from the bounds rounded, a height beside the end's that would
            // leave no room between the two.
            Box b = arcs::bounds(p.shape);
            double slack = 16 * 0x1p-52 * (std::fmax(std::fabs(b.lo.y), std::fabs(b.hi.y)) + p.shape.radius);
            if (b.lo.y < std::fmin(p.a.y, p.b.y) - slack)
                heights.push_back(b.lo.y);
            if (b.hi.y > std::fmax(p.a.y, p.b.y) + slack)
                heights.push_back(b.hi.y);
        }
    }
    return heights;
}

/// The highest of `heights` below `h` (-inf for none).
double next_below(const ChargedVector<double>& heights, double h) {
    double below = -INFINITY;
    for (double v : heights)
        if (v < h)
            below = std::fmax(below, v);
    return below;
}

/// The lowest of `heights` above `h` (inf for none).
double next_above(const ChargedVector<double>& heights, double h) {
    double above = INFINITY;
    for (double v : heights)
        if (v > h)
            above = std::fmin(above, v);
    return above;
}

/// Where the segment from `a` to `b`, whose ends lie on either side of the line at height `y` or on it, crosses
/// it: against a stretch of the line reaching just past the segment's ends, within a unit in the last place.
double segment_crossing(const XY& a, const XY& b, double y) {
    XY from{std::nextafter(std::fmin(a.x, b.x), -INFINITY), y}, to{std::nextafter(std::fmax(a.x, b.x), INFINITY), y};
    return crossing_point(a, b, from, to).x;
}

/// Whether the piece from `a` to `b` passes from on or below the line at height `y` to above it, or back: the
/// ray rule's (predicates.h), so that a line through a vertex counts it once between its two edges.
bool across(const XY& a, const XY& b, double y) { return (a.y > y) != (b.y > y); }

/// Adds where the arc crosses the line at height `y`: its circle's crossings on the arc's side of the chord (a
/// whole circle's both). The circle is scaled to about one, so that its radius squared neither overflows nor
/// underflows. Where the arc's ends lie across the line it crosses it once: where its chord does, if the
/// circle's crossing there lies within the rounding of the circle's centre and of the root of its distance from
/// the line (which grows as the line nears the circle's top), or the circle gives none (an arc nearly straight,
/// its centre far away, or too straight to have a radius).
void arc_crossings(const arcs::Arc& arc, double y, ChargedVector<double>& xs) {
    const XY centre = arc.centre;
    const bool ends_across = arc.kind != arcs::Kind::circle && across(arc.a, arc.b, y);
    const double chord = ends_across ? segment_crossing(arc.a, arc.b, y) : NAN;
    double half = NAN;
    if (std::isfinite(arc.radius) && detail::finite(centre)) {
        int k = exact::scale_to_one(arc.radius);
        double r = std::ldexp(arc.radius, k), dy = std::ldexp(y - centre.y, k);
        if (std::fabs(dy) < r)
            half = std::ldexp(std::sqrt((r - dy) * (r + dy)), -k);
    }
    if (!ends_across) {
        if (half == half)
            for (double x : {centre.x - half, centre.x + half})
                if (arc.kind == arcs::Kind::circle || side(arc.a, arc.b, XY{x, y}) != arc.turn)
                    xs.push_back(x);
        return;
    }
    double nearest = NAN;  // the circle's crossing on the arc's side nearest the chord's
    if (half == half)
        for (double x : {centre.x - half, centre.x + half})
            if (side(arc.a, arc.b, XY{x, y}) != arc.turn && !(std::fabs(x - chord) >= std::fabs(nearest - chord)))
                nearest = x;
    if (!(half > 0)) {  // the line misses the circle, or touches it: rounding at its top or bottom
        xs.push_back(chord);
        return;
    }
    double rounding = 64 * exact::EPSILON * (std::fabs(centre.x) + arc.radius + arc.radius / half * arc.radius);
    xs.push_back(nearest == nearest && std::fabs(nearest - chord) > rounding ? nearest : chord);
}

/// Where the line at height `y` crosses the pieces, sorted; false where an arc's rounding has miscounted them
/// (an odd number, or one that is no number).
bool crossings(const Pieces& pieces, double y, ChargedVector<double>& xs) {
    xs.clear();
    for (const Piece& p : pieces)
        if (p.arc)
            arc_crossings(p.shape, y, xs);
        else if (across(p.a, p.b, y))
            xs.push_back(segment_crossing(p.a, p.b, y));
    if (xs.size() % 2 != 0 || !std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); }))
        return false;
    std::sort(xs.begin(), xs.end());
    return true;
}

/// Whether `p` lies strictly inside the pieces by the even-odd rule, on none of them, exactly.
bool strictly_inside(const Pieces& pieces, const XY& p) {
    bool in = false;
    for (const Piece& q : pieces)
        if (on_or_crossed(p, q.a, q.b, q.arc ? &q.shape : nullptr, true, in))
            return false;
    return in;
}

/// The next double `n` steps towards `toward`.
double stepped(double x, double toward, int n) {
    for (int i = 0; i < n; ++i)
        x = std::nextafter(x, toward);
    return x;
}

/// A stretch found: its width (halved, so that it never overflows) and its middle.
struct Best {
    double width = -1;
    XY at;
};

/// Half the width of the stretch from the crossing `i` of `xs` to the next.
double half_width(const ChargedVector<double>& xs, size_t i) { return xs[i + 1] / 2 - xs[i] / 2; }

/// How many stretches of one line, widest first, are checked before it is left: only an arc's rounding fails a
/// check, and a line whose widest stretches all fail it has none to trust.
constexpr int TRIES = 4;
/// How many pairs of heights a polygon tries, the one about the middle first.
constexpr int PAIRS = 5;

/// Takes the widest stretch of the line at height `y` across the pieces into `best` where it is wider and its
/// middle lies strictly inside them. True where the line settles the polygon: a stretch taken, or none wider
/// than `best` to check.
bool stretch_at(const Pieces& pieces, double y, ChargedVector<double>& xs, Best& best) {
    if (!crossings(pieces, y, xs))
        return false;
    ChargedVector<size_t> stretches;  // the first crossing of each stretch wide enough to trust its middle
    for (size_t i = 0; i < xs.size(); i += 2) {
        double at = midpoint(xs[i], xs[i + 1]);
        if (stepped(xs[i], INFINITY, 2) < at && at < stepped(xs[i + 1], -INFINITY, 2))
            stretches.push_back(i);
    }
    std::stable_sort(stretches.begin(), stretches.end(),
                     [&](size_t i, size_t j) { return half_width(xs, i) > half_width(xs, j); });
    if (!stretches.empty() && half_width(xs, stretches[0]) <= best.width)
        return true;
    for (size_t n = 0; n < stretches.size() && n < TRIES && half_width(xs, stretches[n]) > best.width; ++n) {
        size_t i = stretches[n];
        XY at{midpoint(xs[i], xs[i + 1]), y};
        if (strictly_inside(pieces, at)) {
            best.width = half_width(xs, i);
            best.at = at;
            return true;
        }
    }
    return false;
}

/// Takes the widest stretch of the polygon of `pieces` into `best` where it is wider: on the line between the
/// two heights nearest the middle of its extent, else between the next pairs outwards.
void widest_stretch(const Pieces& pieces, ChargedVector<double>& xs, Best& best) {
    if (!std::all_of(pieces.begin(), pieces.end(), finite))
        return;
    ChargedVector<double> heights = heights_of(pieces);
    double low = INFINITY, high = -INFINITY;
    for (double h : heights)
        low = std::fmin(low, h), high = std::fmax(high, h);
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high))
        return;
    double centre = midpoint(low, high), below = low, above = high;
    for (double h : heights)
        if (h <= centre)
            below = std::fmax(below, h);
        else
            above = std::fmin(above, h);
    // The pairs outwards: the next one below the lowest tried so far, then the next above the highest, ...
    double lowest = below, highest = above;
    for (int pair = 0; pair < PAIRS; ++pair) {
        double lo = below, hi = above;
        if (pair > 0) {
            bool can_down = lowest > low, can_up = highest < high;
            if (!can_down && !can_up)
                return;
            if (can_down && (pair % 2 == 1 || !can_up))
                hi = lowest, lo = lowest = next_below(heights, lowest);
            else
                lo = highest, hi = highest = next_above(heights, highest);
        }
        double y = midpoint(lo, hi);
        if (lo < y && y < hi && stretch_at(pieces, y, xs, best))
            return;
    }
}

/// The answer for a polygon without a stretch to trust: the middle of the widest stretch of the line halfway
/// between its lowest and highest point, its points joined straight (an arc by its three points), however wide.
/// False for a polygon the line crosses nowhere.
bool halfway_stretch(const Pieces& pieces, ChargedVector<double>& xs, Coord& at) {
    Pieces straight;
    for (const Piece& p : pieces) {
        if (!finite(p))
            return false;
        if (p.arc) {
            Coord m;
            m.x = p.shape.m.x, m.y = p.shape.m.y;
            straight.push_back(segment(p.a, m));
            straight.push_back(segment(m, p.b));
        } else {
            straight.push_back(p);
        }
    }
    double low = INFINITY, high = -INFINITY;
    for (const Piece& p : straight)
        low = std::fmin(low, std::fmin(p.a.y, p.b.y)), high = std::fmax(high, std::fmax(p.a.y, p.b.y));
    if (!(low <= high) || !crossings(straight, midpoint(low, high), xs))
        return false;
    double widest = -1;
    for (size_t i = 0; i < xs.size(); i += 2)
        if (half_width(xs, i) > widest) {
            widest = half_width(xs, i);
            at = Coord{};
            at.x = midpoint(xs[i], xs[i + 1]), at.y = midpoint(low, high);
        }
    return widest >= 0;
}

}  // namespace

bool point_on_surface(void* h, Coord& at, bool& of_polygon) {
    Best best;
    bool halfway = false, vertex = false;  // the fallbacks found so far: the first polygon's, the first point
    Coord halfway_at, vertex_at;
    Pieces polygon;  // the rings of the polygon met last
    ChargedVector<double> xs;
    auto finish = [&]() {
        if (polygon.empty())
            return;
        widest_stretch(polygon, xs, best);
        if (best.width < 0 && !halfway)
            halfway = halfway_stretch(polygon, xs, halfway_at);
        polygon.clear();
    };
    auto first_vertex = [&](const Coord& c) {
        if (!vertex)
            vertex_at = c, vertex = true;
    };
    each_part(
        h,
        [&](const Pieces& ring, const Part&) {
            if (!ring.empty())
                first_vertex(ring.front().a);
            polygon.insert(polygon.end(), ring.begin(), ring.end());
        },
        [&](const Part& p) {
            if (vertex)
                return;
            Pieces pieces = curve_pieces(p.h);
            if (!pieces.empty())
                first_vertex(pieces.front().a);
        },
        first_vertex,
        [&](const Part& p) {
            if (p.h && is_polygon(p.shape))
                finish();  // the rings of the polygon before, which follow it in the walk
            return true;
        });
    finish();
    of_polygon = best.width >= 0 || halfway;
    if (best.width >= 0) {
        at = Coord{};
        at.x = best.at.x, at.y = best.at.y;
    } else if (halfway) {
        at = halfway_at;
    } else if (vertex) {
        at = vertex_at;
    }
    return of_polygon || vertex;
}

}  // namespace geo
}  // namespace standin
