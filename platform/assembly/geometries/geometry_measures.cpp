// Measures of the stand-in's geometries (see geometries.h): length, area, bounds, centroid and distance.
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
#include <tuple>
#include <utility>
#include <vector>

#include "geometries/arcs.h"
#include "geometries/exact.h"
#include "geometries/geometries.h"
#include "geometries/geometry_walk.h"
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

arcs::XY xy(const Coord& c) { return {c.x, c.y}; }
Coord coord(const arcs::XY& p) { return Coord{p.x, p.y, 0, 0}; }

Piece segment(const Coord& a, const Coord& b) {
    Piece p;
    p.a = a;
    p.b = b;
    return p;
}

/// The arc from `a` through `m` to `b`; two segments when the three lie in a row.
void add_arc(std::vector<Piece>& out, const Coord& a, const Coord& m, const Coord& b) {
    arcs::Arc arc = arcs::through(xy(a), xy(m), xy(b));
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
    Coord origin;
    int scale = 0;
};

/// The frame of the geometry's extent (about the origin where it has none).
Frame frame_of(void* h) {
    Frame f;
    Coord lo, hi;
    if (!bounds_of(h, lo, hi))
        return f;
    f.origin = lo;
    double most = std::fmax(hi.x / 2 - lo.x / 2, hi.y / 2 - lo.y / 2);  // halved: no extent overflows
    f.scale = exact::scale_to_one(most);
    return f;
}

/// (c - from) 2^scale as its rounded value and error.
void scaled(const Coord& c, const Coord& from, int scale, double x[2], double y[2]) {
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
        scaled(coord(arcs::segment_centroid(p.shape)), base, scale, x, y);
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

bool bounds_of(void* h, Coord& lo, Coord& hi) {
    bool any = false;
    auto add = [&](double x, double y) {
        if (!any)
            lo.x = hi.x = x, lo.y = hi.y = y, any = true;
        lo.x = std::fmin(lo.x, x), lo.y = std::fmin(lo.y, y);
        hi.x = std::fmax(hi.x, x), hi.y = std::fmax(hi.y, y);
    };
    walk(h, [&](const Part& p) {
        if (p.shape == POINT && !point_empty(p.h))
            add(coords(p.h).x, coords(p.h).y);
        if (p.shape != CIRCULAR_STRING)
            return p.h && p.shape != POINT;
        // Every point lies on the curve; an arc reaches further where it crosses an axis of its circle.
        for (const Piece& piece : pieces_of(p.h))
            if (piece.arc) {
                arcs::Box box = arcs::bounds(piece.shape);
                add(box.lo.x, box.lo.y);
                add(box.hi.x, box.hi.y);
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
                scaled(coord(arcs::curve_centroid(p.shape)), f.origin, k, x, y);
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

struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(double x, double y) { x0 = std::fmin(x0, x), y0 = std::fmin(y0, y), x1 = std::fmax(x1, x), y1 = std::fmax(y1, y); }
    void add(const Box& b) { add(b.x0, b.y0), add(b.x1, b.y1); }
};

double gap(const Box& a, const Box& b) {
    double dx = std::fmax(0, std::fmax(a.x0 - b.x1, b.x0 - a.x1)), dy = std::fmax(0, std::fmax(a.y0 - b.y1, b.y0 - a.y1));
    return std::hypot(dx, dy);
}

Box box_of(const Piece& p) {
    Box b;
    b.add(p.a.x, p.a.y);
    b.add(p.b.x, p.b.y);
    if (p.arc) {
        arcs::Box e = arcs::bounds(p.shape);
        b.add(e.lo.x, e.lo.y);
        b.add(e.hi.x, e.hi.y);
    }
    return b;
}

/// What a distance is taken between: its points (as segments of no length), curves and rings as pieces, and
/// its polygons, as ranges of those pieces, whose inside is at no distance; a vertex of every part, to tell
/// whether the part lies inside a polygon of the other.
struct Figure {
    std::vector<Piece> pieces;
    std::vector<std::vector<std::pair<size_t, size_t>>> polygons;
    std::vector<Coord> probes;
};

Figure figure_of(void* h) {
    Figure f;
    auto add = [&](const std::vector<Piece>& pieces) {
        size_t first = f.pieces.size();
        f.pieces.insert(f.pieces.end(), pieces.begin(), pieces.end());
        if (!pieces.empty())
            f.probes.push_back(pieces.front().a);
        return std::make_pair(first, f.pieces.size());
    };
    each_part(
        h,
        [&](const std::vector<Piece>& ring, bool exterior) {
            if (exterior || f.polygons.empty())
                f.polygons.emplace_back();
            f.polygons.back().push_back(add(ring));
        },
        [&](void* curve) {
            std::vector<Piece> pieces = pieces_of(curve);
            if (!pieces.empty())
                return void(add(pieces));
            Held first(count(curve) > 0 ? held_item(curve, 0) : Held());  // a single point
            if (first && shape_of(first.get()) == POINT)
                add({segment(coords(first.get()), coords(first.get()))});
        },
        [&](const Coord& c) { add({segment(c, c)}); });
    return f;
}

double to_segment(const Coord& c, const Coord& a, const Coord& b) {
    double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    double t = l > 0 ? std::fmax(0, std::fmin(1, ((c.x - a.x) * dx + (c.y - a.y) * dy) / l)) : 0;
    return std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
}

/// Whether the two segments cross where neither ends.
bool crossing(const Coord& a, const Coord& b, const Coord& c, const Coord& d) {
    int d1 = arcs::orientation(xy(c), xy(d), xy(a)), d2 = arcs::orientation(xy(c), xy(d), xy(b));
    int d3 = arcs::orientation(xy(a), xy(b), xy(c)), d4 = arcs::orientation(xy(a), xy(b), xy(d));
    return d1 * d2 < 0 && d3 * d4 < 0;
}

double between(const Coord& a, const Coord& b, const Coord& c, const Coord& d) {
    if (crossing(a, b, c, d))
        return 0;
    return std::fmin(std::fmin(to_segment(a, c, d), to_segment(b, c, d)), std::fmin(to_segment(c, a, b), to_segment(d, a, b)));
}

/// Calls `fn(from, to)` for each chord of the piece (the segment itself for a straight one).
template <typename F>
void each_chord(const Piece& p, F&& fn) {
    if (!p.arc)
        return fn(p.a, p.b);
    int64_t n = arcs::chords_for(p.shape, CHORD_TURN);
    Coord a = p.a;
    for (int64_t i = 1; i <= n; ++i) {
        Coord b = i == n ? p.b : coord(arcs::chord_end(p.shape, i, n));
        fn(a, b);
        a = b;
    }
}

Box chord_box(const Coord& a, const Coord& b) {
    Box box;
    box.add(a.x, a.y);
    box.add(b.x, b.y);
    return box;
}

/// Whether `c` lies inside the polygon of `rings` (even-odd: inside the exterior and outside the holes): a
/// ray's crossings with the chords, and with every segment between an arc and its chord that holds `c`.
bool within(const Coord& c, const Figure& f, const std::vector<std::pair<size_t, size_t>>& rings) {
    bool in = false;
    auto edge = [&](const Coord& p, const Coord& q) {
        if ((p.y > c.y) != (q.y > c.y) && c.x < (q.x - p.x) * (c.y - p.y) / (q.y - p.y) + p.x)
            in = !in;
    };
    for (const auto& r : rings) {
        if (r.first == r.second)
            continue;
        for (size_t i = r.first; i < r.second; ++i) {
            const Piece& p = f.pieces[i];
            edge(p.a, p.b);
            if (p.arc && arcs::in_segment(p.shape, xy(c)))
                in = !in;
        }
        edge(f.pieces[r.second - 1].b, f.pieces[r.first].a);
    }
    return in;
}

bool inside_of(const Figure& a, const Figure& b) {
    for (const auto& polygon : b.polygons)
        for (const Coord& c : a.probes)
            if (within(c, b, polygon))
                return true;
    return false;
}

/// A tree of bounds over a figure's pieces, packed in groups of `FAN` (sort-tile-recursive): level 0 are the
/// pieces' own bounds, each level above the bounds of `FAN` of the level below.
constexpr size_t FAN = 8;

struct Tree {
    std::vector<size_t> order;            ///< the pieces, in the order of level 0
    std::vector<std::vector<Box>> levels;
};

/// The pieces, each once: a member held many times (a collection of one circle again and again) is one.
std::vector<size_t> distinct(const std::vector<Piece>& pieces) {
    auto key = [&](size_t i) {
        const Piece& p = pieces[i];
        return std::make_tuple(p.a.x, p.a.y, p.b.x, p.b.y, p.arc, p.shape.m.x, p.shape.m.y);
    };
    std::vector<size_t> out(pieces.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = i;
    std::sort(out.begin(), out.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    out.erase(std::unique(out.begin(), out.end(), [&](size_t a, size_t b) { return key(a) == key(b); }), out.end());
    return out;
}

Tree tree_of(const std::vector<Piece>& pieces) {
    Tree t;
    t.order = distinct(pieces);
    size_t n = t.order.size();
    std::vector<Box> boxes(pieces.size());
    for (size_t i : t.order)
        boxes[i] = box_of(pieces[i]);
    auto cx = [&](size_t i) { return boxes[i].x0 + (boxes[i].x1 - boxes[i].x0) / 2; };
    auto cy = [&](size_t i) { return boxes[i].y0 + (boxes[i].y1 - boxes[i].y0) / 2; };
    std::sort(t.order.begin(), t.order.end(), [&](size_t a, size_t b) { return cx(a) < cx(b); });
    size_t leaves = (n + FAN - 1) / FAN, slabs = size_t(std::ceil(std::sqrt(double(leaves))));
    size_t per_slab = slabs ? ((leaves + slabs - 1) / slabs) * FAN : n;
    for (size_t s = 0; s < n; s += per_slab)
        std::sort(t.order.begin() + s, t.order.begin() + std::min(n, s + per_slab),
                  [&](size_t a, size_t b) { return cy(a) < cy(b); });
    std::vector<Box> level(n);
    for (size_t i = 0; i < n; ++i)
        level[i] = boxes[t.order[i]];
    t.levels.push_back(std::move(level));
    while (t.levels.back().size() > 1) {
        const std::vector<Box>& below = t.levels.back();
        std::vector<Box> up((below.size() + FAN - 1) / FAN);
        for (size_t i = 0; i < below.size(); ++i)
            up[i / FAN].add(below[i]);
        t.levels.push_back(std::move(up));
    }
    return t;
}

/// The least distance between the figures, no more than `best`: every chord of `f` against what of `g` the
/// tree does not prune (a node whose bounds lie at least `best` away).
double nearest(const Figure& f, const Figure& g, double best) {
    Tree t = tree_of(g.pieces);
    struct Node {
        size_t level, index;
    };
    std::vector<Node> work;
    auto query = [&](const Coord& a, const Coord& b) {
        Box q = chord_box(a, b);
        work.assign(1, Node{t.levels.size() - 1, 0});
        while (!work.empty() && best > 0) {
            Node n = work.back();
            work.pop_back();
            if (!(gap(t.levels[n.level][n.index], q) < best))
                continue;
            if (n.level == 0) {
                const Piece& p = g.pieces[t.order[n.index]];
                each_chord(p, [&](const Coord& c, const Coord& d) {
                    if (best > 0 && gap(chord_box(c, d), q) < best)
                        best = std::fmin(best, between(a, b, c, d));
                });
                continue;
            }
            // The nearest child last, so that it is taken first.
            size_t first = n.index * FAN, last = std::min(first + FAN, t.levels[n.level - 1].size());
            size_t at = work.size();
            for (size_t i = first; i < last; ++i)
                work.push_back(Node{n.level - 1, i});
            const std::vector<Box>& below = t.levels[n.level - 1];
            std::sort(work.begin() + at, work.end(), [&](const Node& x, const Node& y) {
                return gap(below[x.index], q) > gap(below[y.index], q);
            });
        }
    };
    for (size_t i : distinct(f.pieces)) {
        const Piece& p = f.pieces[i];
        if (!(best > 0))
            break;
        if (p.arc && !(gap(box_of(p), t.levels.back()[0]) < best))
            continue;
        each_chord(p, query);
    }
    return best;
}

}  // namespace

double distance_between(void* a, void* b) {
    Figure f = figure_of(a), g = figure_of(b);
    if (f.pieces.empty() || g.pieces.empty())
        return 0;
    if (inside_of(f, g) || inside_of(g, f))
        return 0;
    return nearest(f, g, INFINITY);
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
