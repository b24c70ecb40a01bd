// Measures of the stand-in's geometries (see model.h): length, area, bounds and centroid, of their pieces
// (pieces.h). Centroids are those of the geometry, not of its vertices: of its surfaces
// weighted by area (holes taken away), else of its curves weighted by length, else the mean of its points.
// Every ring is measured about its own first point and the parts are summed with compensation, so that parts
// far apart, or far from the origin, keep their digits; all in a frame of the geometry's extent scaled to about
// one, so that no area or moment overflows or underflows on the way (exact.h).
#include <cmath>

#include "core/geometry/exact.h"
#include "core/geometry/pieces.h"
#include "core/geometry/walk.h"

namespace standin {
namespace geo {

namespace {

using exact::Sum;

/// The signed area of a ring and three times its first moments.
struct Moments {
    Sum area, mx, my;
};

/// Where a geometry's rings and curves are measured: about `origin`, lengths times 2^scale, so that the
/// geometry's extent is about one and no product of its differences overflows or underflows.
struct Frame {
    XY origin;
    int scale = 0;
};

/// The frame of the geometry's extent (about the origin where it has none).
Frame frame_of(void* h) {
    Frame f;
    Box box;
    if (!bounds_of(h, box))
        return f;
    f.origin = box.lo;
    double most = std::fmax(box.hi.x / 2 - box.lo.x / 2, box.hi.y / 2 - box.lo.y / 2);  // halved: no extent overflows
    f.scale = exact::scale_to_one(most);
    return f;
}

/// (c - from) 2^scale as its rounded value and error.
void scaled(XY c, XY from, int scale, double x[2], double y[2]) {
    exact::scaled_difference(c.x, from.x, scale, x[0], x[1]);
    exact::scaled_difference(c.y, from.y, scale, y[0], y[1]);
}

/// The signed area of a ring (counterclockwise > 0) and three times its first moments about `base`, in the
/// frame's units (areas times 4^scale), the ring closed by a segment where it does not end where it starts.
Moments ring_moments(const ChargedVector<Piece>& ring, const Coord& base, int scale) {
    Moments out;
    if (ring.empty())
        return out;
    auto add = [&](const Piece& p) {
        // The triangle from the base to the chord, its area exactly: the differences with their rounding
        // errors, multiplied out as products and their rounding errors, so that the area keeps its digits where
        // the triangles nearly cancel, and times a base far away.
        double d[4][2];  // a.x, a.y, b.x, b.y less the base's
        scaled(p.a, base, scale, d[0], d[1]);
        scaled(p.b, base, scale, d[2], d[3]);
        Sum triangle;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                double p1, e1, p2, e2;  // ax by - bx ay
                exact::two_product(d[0][i], d[3][j], p1, e1);
                exact::two_product(d[2][i], d[1][j], p2, e2);
                for (double part : {p1, e1, -p2, -e2}) {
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
        double seg = p.shape.turn * arcs::segment_area(p.shape, scale), x[2], y[2];
        scaled(arcs::segment_centroid(p.shape), base, scale, x, y);
        out.area.add(seg);
        out.mx.add(3 * seg * (x[0] + x[1]));
        out.my.add(3 * seg * (y[0] + y[1]));
    };
    for (const Piece& p : ring)
        add(p);
    const Coord& first = ring.front().a;
    const Coord& last = ring.back().b;
    if (first.x != last.x || first.y != last.y)
        add(segment(last, first));
    return out;
}

}  // namespace

double length_of(void* h) {
    Sum total;
    walk(h, [&](const Part& p) {
        if (is_point_list(p.shape))
            for (const Piece& piece : pieces_of(p.h))
                total.add(length(piece));
        return into_members(p);
    });
    return total.value();
}

double area_of(void* h) {
    Frame f = frame_of(h);
    Sum a;
    each_part(
        h,
        [&](const ChargedVector<Piece>& ring, const Part& p) {
            double ring_area = ring.empty() ? 0 : std::fabs(ring_moments(ring, ring.front().a, f.scale).area.value());
            a.add(p.ring ? ring_area : -ring_area);
        },
        [](const Part&) {}, [](const Coord&) {}, [](const Part&) { return true; });
    return std::ldexp(a.value(), -2 * f.scale);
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

bool centroid_of(void* h, Coord& c) {
    Frame f = frame_of(h);
    const int k = f.scale;
    Sum area, ax, ay, len, lx, ly, px, py;  // in the frame's units
    size_t points = 0;
    auto add_point = [&](const Coord& p) {
        double x[2], y[2];
        scaled(p, f.origin, k, x, y);
        px.add(x[0]), px.add(x[1]), py.add(y[0]), py.add(y[1]), ++points;
    };
    auto add_curve = [&](const ChargedVector<Piece>& pieces) {
        double own = 0;
        for (const Piece& p : pieces) {
            double l = length(p), x[2], y[2];
            if (l == 0)
                continue;  // weighs nothing
            if (p.arc) {
                scaled(arcs::curve_centroid(p.shape), f.origin, k, x, y);
            } else {  // halfway along
                double bx[2], by[2];
                scaled(p.a, f.origin, k, x, y);
                scaled(p.b, f.origin, k, bx, by);
                for (int part = 0; part < 2; ++part)
                    x[part] = (x[part] + bx[part]) / 2, y[part] = (y[part] + by[part]) / 2;
            }
            own += l;
            double lk = std::ldexp(l, k);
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
            bool exterior = p.ring;
            // About the ring's own first point, then moved to the frame's origin exactly.
            const Coord& base = ring.front().a;
            Moments m = ring_moments(ring, base, k);
            double a = m.area.value(), sign = (a < 0) == exterior ? -1 : 1;  // the exterior adds, the holes take away
            double x[2], y[2];
            scaled(base, f.origin, k, x, y);
            area.add(sign * a);
            for (double part : {m.area.s, m.area.c})
                for (int d = 0; d < 2; ++d)
                    ax.add_product(sign * part, x[d]), ay.add_product(sign * part, y[d]);
            ax.add(sign * m.mx.value() / 3), ay.add(sign * m.my.value() / 3);
            add_curve(ring);
        },
        [&](const Part& p) { add_curve(curve_pieces(p.h)); }, add_point, [](const Part&) { return true; });
    auto at = [&](double sum, double weight, double origin) { return origin + std::ldexp(sum / weight, -k); };
    if (area.value() != 0) {
        c.x = at(ax.value(), area.value(), f.origin.x), c.y = at(ay.value(), area.value(), f.origin.y);
        return true;
    }
    if (len.value() > 0) {
        c.x = at(lx.value(), len.value(), f.origin.x), c.y = at(ly.value(), len.value(), f.origin.y);
        return true;
    }
    if (points == 0)
        return false;
    c.x = at(px.value(), double(points), f.origin.x), c.y = at(py.value(), double(points), f.origin.y);
    return true;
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
