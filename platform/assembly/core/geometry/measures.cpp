// Measures of the stand-in's geometries (measures.h; the model in model.h): length, area, bounds and centroid,
// of their pieces (pieces.h), every ring closed from its last point to its first. Centroids are those of the
// geometry, not of its vertices: of its surfaces weighted by area (holes taken away), else of its curves weighted
// by length, else the mean of its points. An area is one exact sum of its rings' shoelace products and its arcs'
// segments, rounded once (exact.h). A centroid's rings are measured about their own first points and the parts
// summed with compensation, so that parts far apart, or far from the origin, keep their digits; all in a frame
// where each side of the geometry's extent is scaled to about one by its own power of two, so that no moment
// overflows or underflows on the way, however thin the geometry.
#include <cmath>

#include "core/geometry/exact.h"
#include "core/geometry/measures.h"
#include "core/geometry/pieces.h"
#include "core/geometry/walk.h"

namespace standin {
namespace geo {

namespace {

using exact::Sum;

/// The value of a sum of lengths: once the sum is past the largest double it is infinite, and the error its
/// compensation carries (inf - inf) no number.
double length_value(const Sum& sum) { return std::isfinite(sum.s) ? sum.value() : sum.s; }

/// The signed area of a ring and three times its first moments.
struct Moments {
    Sum area, mx, my;
};

/// Where a geometry's rings and curves are measured: about `origin`, x times 2^x_scale and y times 2^y_scale,
/// so that each side of the geometry's extent is about one and no product of its differences overflows or
/// underflows; lengths, which both ordinates make, times 2^length_scale, that of the longer side. An area in
/// the frame is the area times 2^(x_scale + y_scale).
struct Frame {
    XY origin;
    int x_scale = 0, y_scale = 0, length_scale = 0;
    int area_scale() const { return x_scale + y_scale; }
};

/// The frame of the geometry's extent (about the origin where it has none).
Frame frame_of(void* h) {
    Frame f;
    Box box;
    if (!bounds_of(h, box))
        return f;
    f.origin = box.lo;
    double w = box.hi.x / 2 - box.lo.x / 2, t = box.hi.y / 2 - box.lo.y / 2;  // halved: no extent overflows
    f.x_scale = exact::scale_to_one(w);
    f.y_scale = exact::scale_to_one(t);
    f.length_scale = exact::scale_to_one(std::fmax(w, t));
    return f;
}

/// A centroid's area in a frame below this is no longer held to its digits (it nears the subnormals, where a segment a
/// rounding of its chord makes, or a sliver across the axes, keeps a few bits): measured again in the frame
/// taken 2^BOOST larger on both sides, where its sides reach 2^BOOST, its areas 2^(2 BOOST) and its moments
/// 2^(3 BOOST), all still far below the largest double.
constexpr double TINY_AREA = 0x1p-900;
constexpr int BOOST = 300;

Frame boosted(Frame f) {
    f.x_scale += BOOST, f.y_scale += BOOST, f.length_scale += BOOST;
    return f;
}

/// c - from in the frame, each ordinate as its rounded value and error.
void scaled(XY c, XY from, const Frame& f, double x[2], double y[2]) {
    exact::scaled_difference(c.x, from.x, f.x_scale, x[0], x[1]);
    exact::scaled_difference(c.y, from.y, f.y_scale, y[0], y[1]);
}

/// The area of an arc's segment in the frame: the arc's own measure takes one scale for both sides, the
/// frame's two sides' halved, and the odd power of two left over is one exact doubling.
double segment_area(const arcs::Arc& arc, const Frame& f) {
    int both = f.area_scale(), half = both >= 0 ? both / 2 : -((1 - both) / 2);  // rounded down
    return std::ldexp(arcs::segment_area(arc, half), both - 2 * half);
}

/// A piece's length in the frame (times 2^length_scale); an arc's in the frame from its own scale, and a straight
/// piece longer than the largest double from its ends scaled first, so that either still weighs its share of a
/// centroid.
double frame_length(const Piece& p, const Frame& f) {
    if (p.arc)
        return arcs::length(p.shape, f.length_scale);
    double l = length(p);
    if (std::isfinite(l))
        return std::ldexp(l, f.length_scale);
    auto at = [&](double v) { return std::ldexp(v, f.length_scale); };
    return std::hypot(at(p.b.x) - at(p.a.x), at(p.b.y) - at(p.a.y));
}

/// The signed area of a closed ring (counterclockwise > 0) and three times its first moments about `base`, in
/// the frame's units.
Moments ring_moments(const ChargedVector<Piece>& ring, const Coord& base, const Frame& f) {
    Moments out;
    if (ring.empty())
        return out;
    auto add = [&](const Piece& p) {
        // The triangle from the base to the chord, its area exactly: the differences with their rounding
        // errors, multiplied out as products and their rounding errors, so that the area keeps its digits where
        // the triangles nearly cancel, and times a base far away.
        double d[4][2];  // a.x, a.y, b.x, b.y less the base's
        scaled(p.a, base, f, d[0], d[1]);
        scaled(p.b, base, f, d[2], d[3]);
        Sum triangle;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                double p1, e1, p2, e2;  // ax by - bx ay
                exact::two_product(d[0][i], d[3][j], p1, e1);
                exact::two_product(d[2][i], d[1][j], p2, e2);
                // The two products' difference taken exactly first, products and errors apart: where they
                // cancel (a sliver across the axes) nothing is left of them to fill the sum's compensation, in
                // which the digits far below them would be lost.
                double big, big_error, small, small_error;
                exact::two_sum(p1, -p2, big, big_error);
                exact::two_sum(e1, -e2, small, small_error);
                for (double part : {big, small, big_error, small_error}) {
                    out.area.add(part / 2);
                    triangle.add(part / 2);
                }
            }
        // Its moments, as exactly: the triangle's area (two parts) times the sum of its corners' ordinates (each
        // difference two parts), three times the moments, divided by three once summed.
        for (double area_part : {triangle.s, triangle.c})
            for (int k : {0, 2})
                for (int part = 0; part < 2; ++part) {
                    out.mx.add_product(area_part, d[k][part]);
                    out.my.add_product(area_part, d[k + 1][part]);
                }
        if (!p.arc)
            return;
        // ...and the segment between the chord and the arc, on the side the arc turns to.
        double seg = p.shape.turn * segment_area(p.shape, f), x[2], y[2];
        scaled(arcs::segment_centroid(p.shape), base, f, x, y);
        out.area.add(seg);
        out.mx.add(3 * seg * (x[0] + x[1]));
        out.my.add(3 * seg * (y[0] + y[1]));
    };
    for (const Piece& p : ring)
        add(p);
    return out;
}

}  // namespace

double length_of(void* h) {
    Sum total;
    auto add = [&](const ChargedVector<Piece>& pieces) {
        for (const Piece& piece : pieces)
            total.add(length(piece));
    };
    walk(h, [&](const Part& p) {
        if (p.h && is_polygon(p.parent)) {  // a ring, of whatever curve, closed
            add(ring_pieces(p.h));
            return false;
        }
        if (is_point_list(p.shape))
            add(pieces_of(p.h));
        return into_members(p);
    });
    return length_value(total);
}

namespace {

/// An arc's segment as `area` 2^power, the area a double of all its digits: measured in units where the arc's
/// extent is about one, where it neither overflows nor underflows unless the arc is nearly straight; such an arc's
/// again in units where its segment, about its chord squared times the sine of its half sweep, is about one.
double segment_at(const arcs::Arc& arc, int& power) {
    Box box = arcs::bounds(arc);
    int scale = exact::scale_to_one(std::fmax(box.hi.x / 2 - box.lo.x / 2, box.hi.y / 2 - box.lo.y / 2));
    double area = arcs::segment_area(arc, scale);  // below 4 (the extent's sides below 2)
    if (area < 0x1p-900 && arc.kind == arcs::Kind::arc) {
        scale = arc.scale - arc.bend_exponent / 2;
        area = arcs::segment_area(arc, scale);
    }
    power = -2 * scale;
    return area;
}

/// Adds twice the signed area of a closed ring (counterclockwise > 0), exactly: the shoelace products of its
/// chords, and twice each arc's segment, on the side the arc turns to, at its own power of two.
void add_ring_area(const ChargedVector<Piece>& ring, exact::MeasureSum& twice) {
    for (const Piece& p : ring) {
        twice.add(1, p.a.x, p.b.y);
        twice.add(-1, p.b.x, p.a.y);
        if (p.arc) {
            int power;
            double segment = segment_at(p.shape, power);
            twice.add_scaled(p.shape.turn, segment, power + 1);
        }
    }
}

}  // namespace

double area_of(void* h) {
    // The rings' areas summed exactly, the exterior's adding and the holes' taking away, and rounded once.
    exact::MeasureSum total;
    each_part(
        h,
        [&](const ChargedVector<Piece>& ring, const Part& p) {
            exact::MeasureSum twice;
            add_ring_area(ring, twice);
            total.add(p.ring ? twice.sign() : -twice.sign(), twice);
        },
        [](const Part&) {}, [](const Coord&) {}, [](const Part&) { return true; });
    return total.value(-1);
}

bool bounds_of(void* h, Box& box) {
    bool any = false;
    auto add = [&](XY p) {
        if (!any)
            box = Box{p, p}, any = true;  // its first point, NaN ordinates too
        box.add(p);
    };
    walk(h, [&](const Part& p) {
        if (p.shape == POINT && !point_empty(p.h))
            add(coords(p.h));
        if (p.shape != CIRCULAR_STRING)
            return p.h && p.shape != POINT;
        // Every point lies on the curve; an arc reaches further where it crosses an axis of its circle.
        for (const Piece& piece : pieces_of(p.h))
            if (piece.arc) {
                Box arc = arcs::bounds(piece.shape);
                add(arc.lo);
                add(arc.hi);
            }
        return true;  // its points
    });
    return any;
}

namespace {

/// The centroid measured in the frame `f`; `surface` the area it weighed by, in the frame's units (NaN where it
/// has no ring).
bool centroid_in(void* h, const Frame& f, Coord& c, double& surface) {
    Sum area, ax, ay, len, lx, ly, px, py;  // in the frame's units
    bool rings = false;
    size_t points = 0;
    auto add_point = [&](const Coord& p) {
        double x[2], y[2];
        scaled(p, f.origin, f, x, y);
        px.add(x[0]), px.add(x[1]), py.add(y[0]), py.add(y[1]), ++points;
    };
    auto add_curve = [&](const ChargedVector<Piece>& pieces) {
        double own = 0;
        for (const Piece& p : pieces) {
            double l = length(p), x[2], y[2];
            if (l == 0)
                continue;  // weighs nothing
            if (p.arc) {
                scaled(arcs::curve_centroid(p.shape), f.origin, f, x, y);
            } else {  // halfway along
                double bx[2], by[2];
                scaled(p.a, f.origin, f, x, y);
                scaled(p.b, f.origin, f, bx, by);
                for (int part = 0; part < 2; ++part)
                    x[part] = (x[part] + bx[part]) / 2, y[part] = (y[part] + by[part]) / 2;
            }
            own += l;
            double lk = frame_length(p, f);
            len.add(lk);
            for (int part = 0; part < 2; ++part)
                lx.add_product(lk, x[part]), ly.add_product(lk, y[part]);
        }
        if (own == 0 && !pieces.empty())  // a curve of no length weighs as a point
            add_point(pieces.front().a);
    };
    each_part(
        h,
        [&](const ChargedVector<Piece>& ring, const Part& p) {
            if (ring.empty())
                return;
            rings = true;
            bool exterior = p.ring;
            // About the ring's own first point, then moved to the frame's origin exactly.
            const Coord& base = ring.front().a;
            Moments m = ring_moments(ring, base, f);
            double a = m.area.value(), sign = (a < 0) == exterior ? -1 : 1;  // the exterior adds, the holes take away
            double x[2], y[2];
            scaled(base, f.origin, f, x, y);
            area.add(sign * a);
            for (double part : {m.area.s, m.area.c})
                for (int d = 0; d < 2; ++d)
                    ax.add_product(sign * part, x[d]), ay.add_product(sign * part, y[d]);
            ax.add(sign * m.mx.value() / 3), ay.add(sign * m.my.value() / 3);
            add_curve(ring);
        },
        [&](const Part& p) { add_curve(curve_pieces(p.h)); }, add_point, [](const Part&) { return true; });
    // Each ordinate scaled back once, by its own side's power of two.
    auto at = [&](const Sum& x, const Sum& y, double weight) {
        c.x = f.origin.x + std::ldexp(x.value() / weight, -f.x_scale);
        c.y = f.origin.y + std::ldexp(y.value() / weight, -f.y_scale);
        return true;
    };
    surface = rings ? area.value() : NAN;
    if (area.value() != 0)
        return at(ax, ay, area.value());
    if (len.value() > 0)
        return at(lx, ly, len.value());
    return points != 0 && at(px, py, double(points));
}

}  // namespace

bool centroid_of(void* h, Coord& c) {
    Frame f = frame_of(h);
    double surface = 0;
    bool found = centroid_in(h, f, c, surface);
    if (found && std::fabs(surface) < TINY_AREA)  // a surface of few digits, or none that the frame could hold
        found = centroid_in(h, boosted(f), c, surface);
    return found;
}

bool has_curves(void* h) {
    return !walk(h, [&](const Part& p) {
        if (p.shape == CIRCULAR_STRING)
            return Next::stop;
        return next_of(into_members(p));
    });
}

}  // namespace geo
}  // namespace standin
