// A point strictly inside a surface. Each polygon is cut by the horizontal line midway between the two heights of
// its pieces nearest the middle of its extent, the one at or below it and the one above (the ends of its pieces
// and the highest and lowest points of its arcs), so that the line runs through no vertex, along no edge and past
// no arc's top; the line's stretches inside the polygon by the even-odd rule lie between its first and second
// crossing of the rings, its third and fourth, ... The answer is the middle of the widest stretch over every
// polygon of the geometry.
//
// A straight edge's crossing is within a unit in the last place of the exact one (exact::crossing_point), so a
// stretch whose middle lies more than two doubles from either end holds no other crossing and that middle lies
// strictly inside; narrower stretches are passed over, so that rounding never picks one of no width. An arc
// crosses the line where its circle does, on the arc's side of its chord; those crossings are rounded further,
// so every middle is checked by exact predicates (on no piece, inside by the even-odd rule) before it is taken.
// A polygon without such a stretch (no area, a ring collapsed) answers as it always has: the middle of the widest
// stretch of the line halfway up its extent, its points joined straight.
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

/// The middle of `lo` and `hi`, where their difference overflows too.
double middle(double lo, double hi) {
    double d = hi - lo;
    return std::isfinite(d) ? lo + d / 2 : lo / 2 + hi / 2;
}

/// The pieces of every ring of the polygon `h`, each ring closed.
ChargedVector<Piece> polygon_pieces(void* h) {
    ChargedVector<Piece> pieces;
    walk(h, [&](const Part& p) {
        if (p.depth == 0)
            return Next::into;
        if (p.h) {
            ChargedVector<Piece> ring = ring_pieces(p.h);
            pieces.insert(pieces.end(), ring.begin(), ring.end());
        }
        return Next::over;
    });
    return pieces;
}

bool finite(const Piece& p) {
    return detail::finite(p.a) && detail::finite(p.b) && (!p.arc || detail::finite(p.shape.m));
}

/// The height of the scan line of the pieces: midway between the two heights nearest the middle of their extent,
/// one at or below it and one above. False where no double lies strictly between those two.
bool scan_height(const ChargedVector<Piece>& pieces, double& y) {
    ChargedVector<double> heights;
    heights.reserve(4 * pieces.size());  // two ends and an arc's top and bottom
    for (const Piece& p : pieces) {
        heights.push_back(p.a.y);
        heights.push_back(p.b.y);
        if (p.arc) {
            // Its top and bottom where they lie beyond its ends: an end at a quarter turn comes back from the
            // bounds rounded, a height beside the end's that would leave no room between the two.
            Box b = arcs::bounds(p.shape);
            double slack = 16 * 0x1p-52 * (std::fmax(std::fabs(b.lo.y), std::fabs(b.hi.y)) + p.shape.radius);
            if (b.lo.y < std::fmin(p.a.y, p.b.y) - slack)
                heights.push_back(b.lo.y);
            if (b.hi.y > std::fmax(p.a.y, p.b.y) + slack)
                heights.push_back(b.hi.y);
        }
    }
    double low = INFINITY, high = -INFINITY;
    for (double h : heights)
        low = std::fmin(low, h), high = std::fmax(high, h);
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high))
        return false;
    double centre = middle(low, high), below = low, above = high;
    for (double h : heights)
        if (h <= centre)
            below = std::fmax(below, h);
        else
            above = std::fmin(above, h);
    y = middle(below, above);
    return below < y && y < above;
}

/// Where the segment from `a` to `b`, whose ends lie on either side of the line at height `y`, crosses it:
/// against a stretch of the line reaching just past the segment's ends, within a unit in the last place.
double segment_crossing(const XY& a, const XY& b, double y) {
    XY from{std::nextafter(std::fmin(a.x, b.x), -INFINITY), y}, to{std::nextafter(std::fmax(a.x, b.x), INFINITY), y};
    return crossing_point(a, b, from, to).x;
}

/// Adds where the arc crosses the line at height `y`: its circle's crossings on the arc's side of the chord (a
/// whole circle's both). The circle is scaled to about one, so that its radius squared neither overflows nor
/// underflows; an arc too nearly straight to have a radius crosses where its chord does.
void arc_crossings(const arcs::Arc& arc, double y, ChargedVector<double>& xs) {
    const XY centre = arc.centre;
    if (!std::isfinite(arc.radius) || !detail::finite(centre)) {
        if ((arc.a.y < y) != (arc.b.y < y))
            xs.push_back(segment_crossing(arc.a, arc.b, y));
        return;
    }
    int k = exact::scale_to_one(arc.radius);
    double r = std::ldexp(arc.radius, k), dy = std::ldexp(y - centre.y, k);
    if (!(std::fabs(dy) < r))
        return;
    double half = std::ldexp(std::sqrt((r - dy) * (r + dy)), -k);
    for (double x : {centre.x - half, centre.x + half})
        if (arc.kind == arcs::Kind::circle || side(arc.a, arc.b, XY{x, y}) != arc.turn)
            xs.push_back(x);
}

/// Whether `p` lies strictly inside the pieces by the even-odd rule, on none of them, exactly.
bool strictly_inside(const ChargedVector<Piece>& pieces, const XY& p) {
    bool in = false;
    for (const Piece& q : pieces) {
        if (q.arc) {
            if (arcs::on_arc(q.shape, p))
                return false;
            in ^= arcs::crosses_ray(q.shape, p);
        } else {
            if (on_segment(p, q.a, q.b))
                return false;
            in ^= crosses_ray(p, q.a, q.b);
        }
    }
    return in;
}

/// The next double `n` steps towards `toward`.
double stepped(double x, double toward, int n) {
    for (int i = 0; i < n; ++i)
        x = std::nextafter(x, toward);
    return x;
}

/// The widest stretch found so far: its width (halved, so that it never overflows) and its middle.
struct Best {
    double width = -1;
    XY at;
};

/// How many stretches of one polygon, widest first, are checked before it is left to the others: only an arc's
/// rounding fails a check, and a polygon whose widest stretches all fail it has none to trust.
constexpr int TRIES = 4;

/// Takes the widest stretch of the polygon `h` into `best` where it is wider.
void widest_stretch(void* h, Best& best) {
    ChargedVector<Piece> pieces = polygon_pieces(h);
    double y;
    if (!std::all_of(pieces.begin(), pieces.end(), finite) || !scan_height(pieces, y))
        return;
    ChargedVector<double> xs;
    for (const Piece& p : pieces)
        if (p.arc)
            arc_crossings(p.shape, y, xs);
        else if ((p.a.y < y) != (p.b.y < y))
            xs.push_back(segment_crossing(p.a, p.b, y));
    if (xs.size() % 2 != 0 || !std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); }))
        return;  // crossings an arc's rounding has miscounted
    std::sort(xs.begin(), xs.end());
    ChargedVector<size_t> stretches;  // the first crossing of each stretch wide enough to trust its middle
    for (size_t i = 0; i < xs.size(); i += 2) {
        double at = middle(xs[i], xs[i + 1]);
        if (stepped(xs[i], INFINITY, 2) < at && at < stepped(xs[i + 1], -INFINITY, 2))
            stretches.push_back(i);
    }
    auto width = [&](size_t i) { return xs[i + 1] / 2 - xs[i] / 2; };
    std::stable_sort(stretches.begin(), stretches.end(), [&](size_t i, size_t j) { return width(i) > width(j); });
    for (size_t n = 0; n < stretches.size() && n < TRIES && width(stretches[n]) > best.width; ++n) {
        size_t i = stretches[n];
        XY at{middle(xs[i], xs[i + 1]), y};
        if (strictly_inside(pieces, at)) {
            best.width = width(i);
            best.at = at;
            return;
        }
    }
}

/// The answer for a polygon without a stretch to trust: on the horizontal line halfway between its lowest and
/// highest point, the middle of the widest stretch of that line inside it (between the first and second crossing
/// of its rings, the third and fourth, ...), its points joined straight. False for a polygon without such a
/// stretch.
bool halfway_point(void* h, Coord& at) {
    ChargedVector<ChargedVector<Coord>> rings;
    walk(h, [&](const Part& p) {
        if (p.h && is_point_list(p.shape)) {
            rings.push_back(point_list_coords(p.h));
            return false;
        }
        return p.h != nullptr && p.shape != POINT;
    });
    double low = INFINITY, high = -INFINITY;
    for (const auto& r : rings)
        for (const Coord& c : r)
            low = std::fmin(low, c.y), high = std::fmax(high, c.y);
    if (!(low <= high))
        return false;
    double y = low + (high - low) / 2;
    ChargedVector<double> xs;
    // Every edge of a ring, the one from its last point back to its first included: a ring left open is
    // closed there as every measure closes it (a closed ring's last edge has no length and crosses nothing).
    for (const auto& r : rings)
        for (size_t i = 0; i < r.size(); ++i) {
            const Coord &a = r[i == 0 ? r.size() - 1 : i - 1], &b = r[i];
            if ((a.y > y) != (b.y > y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    std::sort(xs.begin(), xs.end());
    double widest = -1;
    for (size_t i = 1; i < xs.size(); i += 2)
        if (xs[i] - xs[i - 1] > widest) {
            widest = xs[i] - xs[i - 1];
            at.x = xs[i - 1] + widest / 2;
            at.y = y;
        }
    return widest >= 0;
}

}  // namespace

bool point_on_surface(void* h, Coord& at, bool& inside) {
    Best best;
    walk(h, [&](const Part& p) {
        if (!p.h)
            return Next::over;
        if (is_polygon(p.shape)) {
            widest_stretch(p.h, best);
            return Next::over;
        }
        return next_of(is_collection(p.shape) && p.shape != COMPOUND_CURVE);  // what may hold polygons
    });
    if (best.width >= 0) {
        at = Coord{};
        at.x = best.at.x, at.y = best.at.y;
        inside = true;
        return true;
    }
    bool found = false;
    inside = false;
    walk(h, [&](const Part& p) {
        if (!p.h)
            return Next::over;
        if (is_polygon(p.shape) && halfway_point(p.h, at)) {
            found = inside = true;
            return Next::stop;
        }
        if (p.shape == POINT && !found && !point_empty(p.h)) {
            at = coords(p.h);  // a vertex, in case no part has an inside
            found = true;
        }
        return Next::into;
    });
    return found;
}

}  // namespace geo
}  // namespace standin
