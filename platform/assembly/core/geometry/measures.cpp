// Measures of the stand-in's geometries (see model.h): length, area, bounds, centroid and distance.
// A circular string joins its points by arcs, each through three points (the first, second and third, then
// the third, fourth and fifth, ...; arcs.h); a last point left over joins by a straight segment, and three
// points in a row are two segments. Centroids are those of the geometry, not of its vertices: of its surfaces
// weighted by area (holes taken away), else of its curves weighted by length, else the mean of its points.
// Every ring is measured about its own first point and the parts are summed with compensation, so that parts
// far apart, or far from the origin, keep their digits; all in a frame of the geometry's extent scaled to about
// one, so that no area or moment overflows or underflows on the way (exact.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "core/geometry/arcs.h"
#include "core/geometry/exact.h"
#include "core/geometry/model.h"
#include "core/geometry/walk.h"
#include "core/charged.h"
#include "core/held.h"

namespace standin {
namespace geo {

namespace {

/// A straight segment or an arc from `a` to `b`.
struct Piece {
    Coord a, b;
    bool arc = false;
    arcs::Arc shape;  ///< for an arc
};

Piece segment(const Coord& a, const Coord& b) {
    Piece p;
    p.a = a;
    p.b = b;
    return p;
}

/// The arc from `a` through `m` to `b`; two segments when the three lie in a row.
void add_arc(std::vector<Piece>& out, const Coord& a, const Coord& m, const Coord& b) {
    arcs::Arc arc = arcs::through(a, m, b);
    if (arc.kind == arcs::Kind::point)
        return out.push_back(segment(a, b));
    if (arc.kind == arcs::Kind::line) {
        out.push_back(segment(a, m));
        return out.push_back(segment(m, b));
    }
    Piece p = segment(a, b);
    p.arc = true;
    p.shape = arc;
    out.push_back(p);
}

/// The pieces of one point list, in order.
void add_pieces(std::vector<Piece>& out, void* list, Shape s) {
    std::vector<Coord> pts = points_of(list);
    size_t i = 0;
    if (s == CIRCULAR_STRING)
        for (; i + 2 < pts.size(); i += 2)
            add_arc(out, pts[i], pts[i + 1], pts[i + 2]);
    for (; i + 1 < pts.size(); ++i)
        out.push_back(segment(pts[i], pts[i + 1]));
}

/// The pieces of every point list in `curve` (a point list or a compound curve), in order.
std::vector<Piece> pieces_of(void* curve) {
    std::vector<Piece> out;
    walk(curve, [&](const Part& p) {
        if (is_point_list(p.shape))
            add_pieces(out, p.h, p.shape);
        return p.h && p.shape != POINT && !is_point_list(p.shape);
    });
    return out;
}

double length(const Piece& p) { return p.arc ? arcs::length(p.shape) : std::hypot(p.b.x - p.a.x, p.b.y - p.a.y); }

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
Moments ring_moments(const std::vector<Piece>& ring, const Coord& base, int scale) {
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

/// Calls `ring(pieces, exterior)` for every ring of every polygon in `h`, and `curve(part)` for every other
/// curve and `point(coordinates)` for every other point that is not empty.
template <typename Ring, typename Curve, typename Point>
void each_part(void* h, Ring&& ring, Curve&& curve, Point&& point) {
    walk(h, [&](const Part& p) {
        if (is_polygon(p.parent)) {
            if (p.h)
                ring(pieces_of(p.h), p.ring);
            return false;
        }
        if (p.shape == POINT) {
            if (!point_empty(p.h))
                point(coords(p.h));
            return false;
        }
        if (is_point_list(p.shape) || p.shape == COMPOUND_CURVE) {
            curve(p.h);
            return false;
        }
        return p.h != nullptr;
    });
}

}  // namespace

double length_of(void* h) {
    Sum total;
    walk(h, [&](const Part& p) {
        if (is_point_list(p.shape))
            for (const Piece& piece : pieces_of(p.h))
                total.add(length(piece));
        return p.h && p.shape != POINT && !is_point_list(p.shape);
    });
    return total.value();
}

double area_of(void* h) {
    Frame f = frame_of(h);
    Sum a;
    each_part(
        h,
        [&](const std::vector<Piece>& ring, bool exterior) {
            double ring_area = ring.empty() ? 0 : std::fabs(ring_moments(ring, ring.front().a, f.scale).area.value());
            a.add(exterior ? ring_area : -ring_area);
        },
        [](void*) {}, [](const Coord&) {});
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
    auto add_curve = [&](const std::vector<Piece>& pieces) {
        double own = 0;
        for (const Piece& p : pieces) {
            double l = length(p), x[2], y[2];
            if (p.arc && l > 0) {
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
        [&](const std::vector<Piece>& ring, bool exterior) {
            if (ring.empty())
                return;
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
        [&](void* curve) {
            std::vector<Piece> pieces = pieces_of(curve);
            if (pieces.empty()) {  // a single point
                Held first(count(curve) > 0 ? held_item(curve, 0) : Held());
                if (first && shape_of(first.get()) == POINT)
                    add_point(coords(first.get()));
                return;
            }
            add_curve(pieces);
        },
        add_point);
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

namespace {

/* ---- distance ------------------------------------------------------------------------------------ */

// An arc is taken along chords of at most a 1/256 turn, made only where its bounds come near enough to the
// other geometry to matter, so a figure holds a few words per vertex whatever its arcs sweep.
constexpr double CHORD_TURN = arcs::TAU / 256;

/// Widens `box` by both corners of `b`.
void add_corners(Box& box, const Box& b) { box.add(b.lo), box.add(b.hi); }

double gap(const Box& a, const Box& b) {
    double dx = std::fmax(0, std::fmax(a.lo.x - b.hi.x, b.lo.x - a.hi.x));
    double dy = std::fmax(0, std::fmax(a.lo.y - b.hi.y, b.lo.y - a.hi.y));
    return std::hypot(dx, dy);
}

Box box_of(const Piece& p) {
    Box b;
    b.add(p.a);
    b.add(p.b);
    if (p.arc)
        add_corners(b, arcs::bounds(p.shape));  // the bounds hold the middle point
    return b;
}

Box chord_box(const Coord& a, const Coord& b) {
    Box box;
    box.add(a);
    box.add(b);
    return box;
}

/// One ring's pieces, [first, last) of its figure's, and the polygon it bounds.
struct Ring {
    size_t first, last, polygon;
};

/// What a distance is taken between: its points (as segments of no length), curves and rings as pieces, and
/// its polygons' rings, whose inside is at no distance; a vertex of every part, to tell whether the part lies
/// inside a polygon of the other. Held at the call's charge.
struct Figure {
    ChargedVector<Piece> pieces;
    ChargedVector<Ring> rings;  ///< in the order of their pieces
    size_t polygons = 0;
    ChargedVector<Coord> probes;
};

/// The figure of `h`. A collection that holds the same member in slot after slot (a line added again and
/// again) adds its pieces once.
Figure figure_of(void* h) {
    Figure f;
    auto add = [&](const std::vector<Piece>& pieces) {
        if (!pieces.empty())
            f.probes.push_back(pieces.front().a);
        f.pieces.insert(f.pieces.end(), pieces.begin(), pieces.end());
    };
    Repeats repeats;
    walk(h, [&](const Part& p) {
        if (repeats.again(p))
            return false;
        if (is_polygon(p.parent)) {
            std::vector<Piece> ring = p.h ? pieces_of(p.h) : std::vector<Piece>();
            if (!ring.empty()) {
                size_t first = f.pieces.size();
                add(ring);
                f.rings.push_back(Ring{first, f.pieces.size(), f.polygons - 1});
            }
            return false;
        }
        if (p.shape == POINT) {
            if (!point_empty(p.h))
                add({segment(coords(p.h), coords(p.h))});
            return false;
        }
        if (is_point_list(p.shape) || p.shape == COMPOUND_CURVE) {
            std::vector<Piece> pieces = pieces_of(p.h);
            if (pieces.empty()) {  // a single point
                Held first(count(p.h) > 0 ? held_item(p.h, 0) : Held());
                if (first && shape_of(first.get()) == POINT)
                    pieces.push_back(segment(coords(first.get()), coords(first.get())));
            }
            add(pieces);
            return false;
        }
        if (!p.h)
            return false;
        if (is_polygon(p.shape))
            ++f.polygons;
        repeats.entering(p);
        return true;
    });
    return f;
}

double to_segment(const Coord& c, const Coord& a, const Coord& b) {
    double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    double t = l > 0 ? std::fmax(0, std::fmin(1, ((c.x - a.x) * dx + (c.y - a.y) * dy) / l)) : 0;
    return std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
}

/// Whether the two segments cross where neither ends.
bool crossing(const Coord& a, const Coord& b, const Coord& c, const Coord& d) {
    int d1 = arcs::orientation(c, d, a), d2 = arcs::orientation(c, d, b);
    int d3 = arcs::orientation(a, b, c), d4 = arcs::orientation(a, b, d);
    return d1 * d2 < 0 && d3 * d4 < 0;
}

double between(const Coord& a, const Coord& b, const Coord& c, const Coord& d) {
    if (crossing(a, b, c, d))
        return 0;
    return std::fmin(std::fmin(to_segment(a, c, d), to_segment(b, c, d)), std::fmin(to_segment(c, a, b), to_segment(d, a, b)));
}

double to_box(const Coord& c, const Box& b) {
    double dx = std::fmax(0, std::fmax(b.lo.x - c.x, c.x - b.hi.x)), dy = std::fmax(0, std::fmax(b.lo.y - c.y, c.y - b.hi.y));
    return std::hypot(dx, dy);
}

/// The least distance from the segment a-b to the box: 0 where it enters it, else from an end of the segment
/// or a corner of the box.
double segment_to_box(const Coord& a, const Coord& b, const Box& box) {
    double d = std::fmin(to_box(a, box), to_box(b, box));
    const Coord corners[4] = {{box.lo.x, box.lo.y, 0, 0}, {box.hi.x, box.lo.y, 0, 0}, {box.hi.x, box.hi.y, 0, 0},
                              {box.lo.x, box.hi.y, 0, 0}};
    for (int i = 0; i < 4 && d > 0; ++i) {
        if (crossing(a, b, corners[i], corners[(i + 1) % 4]))
            return 0;
        d = std::fmin(d, to_segment(corners[i], a, b));
    }
    return d;
}

/// Calls `fn(from, to)` for each chord of the piece (the segment itself for a straight one).
template <typename F>
void each_chord(const Piece& p, F&& fn) {
    if (!p.arc)
        return fn(p.a, p.b);
    int64_t n = arcs::chords_for(p.shape, CHORD_TURN);
    Coord a = p.a;
    for (int64_t i = 1; i <= n; ++i) {
        Coord b = i == n ? p.b : Coord{arcs::chord_end(p.shape, i, n)};
        fn(a, b);
        a = b;
    }
}

/// A number for ordering by, whatever the box holds: the middle of [lo, hi], infinite where that is none.
double middle(double lo, double hi) {
    double m = lo + (hi - lo) / 2;
    return m == m ? m : INFINITY;
}

/// A tree of bounds over items of a figure, packed in groups of `FAN`: level 0 are the items' own bounds, each
/// level above the bounds of `FAN` of the level below, the top one box. Items that lie anywhere are packed by
/// place (sort-tile-recursive); the pieces of rings in their order along the ring, so that a node holds a
/// stretch of a ring and a ray meets few nodes besides those where it crosses one.
constexpr size_t FAN = 8;

struct Tree {
    ChargedVector<size_t> order;   ///< the items, in the order of level 0
    ChargedVector<Box> boxes;      ///< level by level, level 0 first
    ChargedVector<size_t> starts;  ///< where each level starts in `boxes`, then where the top ends

    size_t top() const { return starts.size() - 2; }
    size_t size(size_t level) const { return starts[level + 1] - starts[level]; }
    const Box& box(size_t level, size_t i) const { return boxes[starts[level] + i]; }
};

enum class Packing { by_place, in_order };

/// The tree of `items`, `bounds(item)` each one's box; a step for each box it makes.
template <typename Bounds>
Tree tree_of(const ChargedVector<size_t>& items, Packing packing, Bounds&& bounds) {
    struct Entry {
        Box box;
        size_t item;
    };
    ChargedVector<Entry> e;
    e.reserve(items.size());
    for (size_t i : items)
        e.push_back(Entry{bounds(i), i});
    size_t n = e.size();
    auto by_x = [](const Entry& a, const Entry& b) {
        return middle(a.box.lo.x, a.box.hi.x) < middle(b.box.lo.x, b.box.hi.x);
    };
    auto by_y = [](const Entry& a, const Entry& b) {
        return middle(a.box.lo.y, a.box.hi.y) < middle(b.box.lo.y, b.box.hi.y);
    };
    if (packing == Packing::by_place) {
        std::sort(e.begin(), e.end(), by_x);
        size_t leaves = (n + FAN - 1) / FAN, slabs = size_t(std::ceil(std::sqrt(double(leaves))));
        size_t per_slab = slabs ? ((leaves + slabs - 1) / slabs) * FAN : n;
        for (size_t s = 0; s < n; s += per_slab)
            std::sort(e.begin() + s, e.begin() + std::min(n, s + per_slab), by_y);
    }
    Tree t;
    t.order.reserve(n);
    t.boxes.reserve(n + n / (FAN - 1) + 64);
    for (const Entry& x : e)
        t.order.push_back(x.item), t.boxes.push_back(x.box);
    t.starts.push_back(0);
    t.starts.push_back(n);
    while (t.size(t.top()) > 1) {
        size_t from = t.starts[t.top()], below = t.size(t.top()), up = (below + FAN - 1) / FAN;
        t.boxes.resize(from + below + up);
        for (size_t i = 0; i < below; ++i)
            add_corners(t.boxes[from + below + i / FAN], t.boxes[from + i]);
        t.starts.push_back(from + below + up);
    }
    rt->count_steps(t.boxes.size());
    return t;
}

/// The pieces, each once: a curve that passes along the same piece again is measured to it once.
ChargedVector<size_t> distinct(const ChargedVector<Piece>& pieces) {
    auto bits = [](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    auto key = [&](size_t i) {
        const Piece& p = pieces[i];
        return std::make_tuple(bits(p.a.x), bits(p.a.y), bits(p.b.x), bits(p.b.y), p.arc, bits(p.shape.m.x), bits(p.shape.m.y));
    };
    ChargedVector<size_t> out(pieces.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = i;
    std::sort(out.begin(), out.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    out.erase(std::unique(out.begin(), out.end(), [&](size_t a, size_t b) { return key(a) == key(b); }), out.end());
    return out;
}

/// Whether a probe of `a` lies inside a polygon of `b` (even-odd: inside the exterior and outside the holes).
/// A ray from the probe towards +x crosses the rings' chords and the segments that close them; a probe inside
/// the segment between an arc and its chord crosses once more. The edges are found by a tree, so a probe
/// costs about the logarithm of the edges, not all of them.
bool inside_of(const Figure& a, const Figure& b) {
    if (b.rings.empty() || a.probes.empty())
        return false;
    // Edge i < the pieces' count is piece i; edge pieces + r closes ring r.
    size_t pieces = b.pieces.size();
    ChargedVector<size_t> edges;
    for (size_t r = 0; r < b.rings.size(); ++r) {
        for (size_t i = b.rings[r].first; i < b.rings[r].last; ++i)
            edges.push_back(i);
        edges.push_back(pieces + r);
    }
    auto ring_of = [&](size_t piece) {
        auto after = std::upper_bound(b.rings.begin(), b.rings.end(), piece,
                                      [](size_t i, const Ring& r) { return i < r.first; });
        return size_t(after - b.rings.begin()) - 1;
    };
    auto closing = [&](size_t r, Coord& from, Coord& to) {
        from = b.pieces[b.rings[r].last - 1].b, to = b.pieces[b.rings[r].first].a;
    };
    Tree t = tree_of(edges, Packing::in_order, [&](size_t i) {
        if (i < pieces)
            return box_of(b.pieces[i]);
        Coord from, to;
        closing(i - pieces, from, to);
        return chord_box(from, to);
    });
    ChargedVector<std::pair<size_t, size_t>> work;  // (level, index)
    ChargedVector<size_t> crossed;                  // the polygon of each crossing
    uint64_t steps = 0;
    for (const Coord& c : a.probes) {
        crossed.clear();
        auto edge = [&](const Coord& p, const Coord& q, size_t polygon) {
            if ((p.y > c.y) != (q.y > c.y) && c.x < (q.x - p.x) * (c.y - p.y) / (q.y - p.y) + p.x)
                crossed.push_back(polygon);
        };
        work.assign(1, {t.top(), 0});
        while (!work.empty()) {
            auto n = work.back();
            work.pop_back();
            ++steps;
            const Box& box = t.box(n.first, n.second);
            if (!(box.lo.y <= c.y && c.y <= box.hi.y && c.x <= box.hi.x))
                continue;
            if (n.first > 0) {
                for (size_t i = n.second * FAN, last = std::min(i + FAN, t.size(n.first - 1)); i < last; ++i)
                    work.push_back({n.first - 1, i});
                continue;
            }
            size_t i = t.order[n.second];
            if (i >= pieces) {
                Coord from, to;
                closing(i - pieces, from, to);
                edge(from, to, b.rings[i - pieces].polygon);
                continue;
            }
            const Piece& p = b.pieces[i];
            size_t polygon = b.rings[ring_of(i)].polygon;
            edge(p.a, p.b, polygon);
            if (p.arc && arcs::in_segment(p.shape, c))
                crossed.push_back(polygon);
        }
        // Inside where some polygon is crossed an odd number of times.
        std::sort(crossed.begin(), crossed.end());
        for (size_t i = 0; i < crossed.size();) {
            size_t j = i;
            while (j < crossed.size() && crossed[j] == crossed[i])
                ++j;
            if ((j - i) % 2 == 1) {
                rt->count_steps(steps);
                return true;
            }
            i = j;
        }
    }
    rt->count_steps(steps);
    return false;
}

/// The least distance between two pieces, no more than `best`: chord against chord where they come nearer
/// than `best`; a step for each pair of chords measured.
double piece_distance(const Piece& p, const Piece& q, double best, uint64_t& steps) {
    if (!p.arc && !q.arc) {
        ++steps;
        return std::fmin(best, between(p.a, p.b, q.a, q.b));
    }
    Box near = box_of(q);
    each_chord(p, [&](const Coord& a, const Coord& b) {
        if (!(best > 0 && segment_to_box(a, b, near) < best))
            return;
        Box from = chord_box(a, b);
        each_chord(q, [&](const Coord& c, const Coord& d) {
            ++steps;
            if (best > 0 && gap(from, chord_box(c, d)) < best)
                best = std::fmin(best, between(a, b, c, d));
        });
    });
    return best;
}

/// The least distance between the pieces of the figures. Pairs of nodes of the two trees are taken nearest
/// first (by the distance of their bounds, of a straight piece's own segment where one is a piece), a pair
/// split at its node of the higher level; the search ends once the nearest pair left lies no nearer than the
/// best found. So what it costs depends on how the figures lie near each other, not on which is which or on
/// which side they face. A step for each pair taken.
double nearest(const Figure& f, const Figure& g) {
    Tree s = tree_of(distinct(f.pieces), Packing::by_place, [&](size_t i) { return box_of(f.pieces[i]); });
    Tree t = tree_of(distinct(g.pieces), Packing::by_place, [&](size_t i) { return box_of(g.pieces[i]); });
    struct Pair {
        double bound;
        size_t level_a, a, level_b, b;
    };
    auto later = [](const Pair& x, const Pair& y) { return x.bound > y.bound; };
    ChargedVector<Pair> heap;
    double best = INFINITY;
    uint64_t steps = 0;
    auto consider = [&](size_t la, size_t a, size_t lb, size_t b) {
        const Piece* p = la == 0 ? &f.pieces[s.order[a]] : nullptr;
        const Piece* q = lb == 0 ? &g.pieces[t.order[b]] : nullptr;
        if (p && q)
            return void(best = piece_distance(*p, *q, best, steps));
        double bound = p && !p->arc   ? segment_to_box(p->a, p->b, t.box(lb, b))
                       : q && !q->arc ? segment_to_box(q->a, q->b, s.box(la, a))
                                      : gap(s.box(la, a), t.box(lb, b));
        if (bound < best) {
            heap.push_back(Pair{bound, la, a, lb, b});
            std::push_heap(heap.begin(), heap.end(), later);
        }
    };
    consider(s.top(), 0, t.top(), 0);
    while (!heap.empty() && best > 0) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Pair n = heap.back();
        heap.pop_back();
        ++steps;
        if (!(n.bound < best))
            break;  // every pair left lies at least as far
        if (n.level_a > 0 && n.level_a >= n.level_b) {
            for (size_t i = n.a * FAN, last = std::min(i + FAN, s.size(n.level_a - 1)); i < last; ++i)
                consider(n.level_a - 1, i, n.level_b, n.b);
        } else {
            for (size_t i = n.b * FAN, last = std::min(i + FAN, t.size(n.level_b - 1)); i < last; ++i)
                consider(n.level_a, n.a, n.level_b - 1, i);
        }
    }
    rt->count_steps(steps);
    return best;
}

}  // namespace

double distance_between(void* a, void* b) {
    Figure f = figure_of(a), g = figure_of(b);
    if (f.pieces.empty() || g.pieces.empty())
        return 0;
    if (inside_of(f, g) || inside_of(g, f))
        return 0;
    return nearest(f, g);
}

bool has_curves(void* h) {
    return !walk(h, [&](const Part& p) {
        if (p.shape == CIRCULAR_STRING)
            return Next::stop;
        return next_of(p.h && p.shape != POINT && !is_point_list(p.shape));
    });
}

}  // namespace geo
}  // namespace standin
