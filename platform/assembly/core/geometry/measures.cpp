// Measures of the stand-in's geometries (measures.h; the model in model.h): length, area, bounds and centroid,
// of their pieces (pieces.h), every ring closed from its last point to its first. Centroids are those of the
// geometry, not of its vertices: of its surfaces weighted by area (holes taken away), else of its curves weighted
// by length, else the mean of its points. An area is one exact sum of its rings' shoelace products and its arcs'
// segments, rounded once, and a surface's centroid its moments summed so over that area (exact.h): no digit is
// lost however thin the surface, however far from the origin. Curves and points are weighed about the corner of
// the geometry's extent, in a frame where each side of it is about one, their parts summed with compensation.
#include <cmath>

#include "core/geometry/exact.h"
#include "core/geometry/measures.h"
#include "core/geometry/pieces.h"
#include "core/geometry/walk.h"

namespace standin {
namespace geo {

namespace {

using exact::CompensatedSum;

/// The value of a sum of lengths: once the sum is past the largest double it is infinite, and the error its
/// compensation carries (inf - inf) no number.
double length_value(const CompensatedSum& sum) { return std::isfinite(sum.s) ? sum.value() : sum.s; }

/// Where a geometry's curves and points are weighed for its centroid: about `origin`, x times 2^x_scale and y
/// times 2^y_scale, so that each side of the geometry's extent is about one; lengths, which both ordinates make,
/// times 2^length_scale, that of the longer side.
struct Frame {
    XY origin;
    int x_scale = 0, y_scale = 0, length_scale = 0;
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

/// c - from in the frame, each ordinate as its rounded value and error.
void scaled(XY c, XY from, const Frame& f, double x[2], double y[2]) {
    exact::scaled_difference(c.x, from.x, f.x_scale, x[0], x[1]);
    exact::scaled_difference(c.y, from.y, f.y_scale, y[0], y[1]);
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

}  // namespace

double length_of(void* h) {
    CompensatedSum total;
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

/// Twice the signed area of a closed ring (counterclockwise > 0) and six times its first moments, exactly.
struct RingSums {
    exact::MeasureSum twice_area, six_mx, six_my;
};

/// Adds a ring's twice signed area, and its six times first moments where `moments`: the shoelace products of its
/// chords, t = a x b, and t (a + b) for the moments; each arc's segment on the side the arc turns to, twice its
/// area and six times that times its centroid, at the segment's own power of two.
void add_ring(const ChargedVector<Piece>& ring, RingSums& sums, bool moments) {
    for (const Piece& p : ring) {
        const XY &a = p.a, &b = p.b;
        sums.twice_area.add(1, {a.x, b.y});
        sums.twice_area.add(-1, {b.x, a.y});
        auto moment = [&](exact::MeasureSum& six, double u, double v) {  // t (u + v)
            for (double w : {u, v}) {
                six.add(1, {a.x, b.y, w});
                six.add(-1, {b.x, a.y, w});
            }
        };
        if (moments)
            moment(sums.six_mx, a.x, b.x), moment(sums.six_my, a.y, b.y);
        if (!p.arc)
            continue;
        int power;
        double segment = segment_at(p.shape, power);
        sums.twice_area.add(p.shape.turn, {segment}, power + 1);
        if (moments) {
            XY c = arcs::segment_centroid(p.shape);
            sums.six_mx.add(p.shape.turn, {segment, c.x, 3}, power + 1);
            sums.six_my.add(p.shape.turn, {segment, c.y, 3}, power + 1);
        }
    }
}

/// Adds a ring's sums to the geometry's: the exterior's area adding and the holes' taking away, whichever way
/// round each ring goes.
void add_ring_to(const ChargedVector<Piece>& ring, const Part& p, RingSums& total, bool moments) {
    RingSums sums;
    add_ring(ring, sums, moments);
    int sign = sums.twice_area.sign(), weight = p.ring ? sign : -sign;
    total.twice_area.add(weight, sums.twice_area);
    if (moments) {
        total.six_mx.add(weight, sums.six_mx);
        total.six_my.add(weight, sums.six_my);
    }
}

}  // namespace

double area_of(void* h) {
    // The rings' areas summed exactly and rounded once.
    RingSums total;
    each_part(
        h, [&](const ChargedVector<Piece>& ring, const Part& p) { add_ring_to(ring, p, total, false); },
        [](const Part&) {}, [](const Coord&) {}, [](const Part&) { return true; });
    return total.twice_area.value(-1);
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

/// The exact moments over the exact area, six times the one over twice the other, each to its leading 64 bits
/// and divided in a long double's, rounded to a double once.
double moment_over_area(const exact::MeasureSum& six_moment, const exact::MeasureSum& twice_area) {
    int em, ea;
    long double m = six_moment.mantissa(em), a = twice_area.mantissa(ea);
    return static_cast<double>(std::ldexp(m / (3 * a), em - ea));
}

}  // namespace

bool centroid_of(void* h, Coord& c) {
    Frame f = frame_of(h);
    RingSums surface;  // exactly
    CompensatedSum len, lx, ly, px, py;  // in the frame's units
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
            add_ring_to(ring, p, surface, true);
            add_curve(ring);
        },
        [&](const Part& p) { add_curve(curve_pieces(p.h)); }, add_point, [](const Part&) { return true; });
    if (!surface.twice_area.finite() || !surface.six_mx.finite() || !surface.six_my.finite()) {
        c.x = c.y = NAN;  // a surface of points that are no numbers
        return true;
    }
    if (surface.twice_area.sign() != 0) {
        c.x = moment_over_area(surface.six_mx, surface.twice_area);
        c.y = moment_over_area(surface.six_my, surface.twice_area);
        return true;
    }
    // Else each ordinate scaled back once, by its own side's power of two.
    auto at = [&](const CompensatedSum& x, const CompensatedSum& y, double weight) {
        c.x = f.origin.x + std::ldexp(x.value() / weight, -f.x_scale);
        c.y = f.origin.y + std::ldexp(y.value() / weight, -f.y_scale);
        return true;
    };
    if (len.value() > 0)
        return at(lx, ly, len.value());
    return points != 0 && at(px, py, double(points));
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
