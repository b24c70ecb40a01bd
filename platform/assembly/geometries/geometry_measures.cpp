// Measures of the stand-in's geometries (see geometries.h): length, area, bounds, centroid and distance.
// A circular string joins its points by arcs, each through three points (the first, second and third, then
// the third, fourth and fifth, ...); a last point left over joins by a straight segment, and three points on
// one line are two segments. Centroids are those of the geometry, not of its vertices: of its surfaces
// weighted by area (holes taken away), else of its curves weighted by length, else the mean of its points.
#include <cmath>
#include <vector>

#include "geometries/geometries.h"
#include "geometries/geometry_walk.h"
#include "core/held.h"

namespace standin {
namespace geo {

namespace {

constexpr double PI = 3.14159265358979323846;

/// A straight segment or an arc from `a` to `b`.
struct Piece {
    Coord a, b;
    bool arc = false;
    double cx = 0, cy = 0, r = 0;  ///< the arc's centre and radius
    double from = 0, sweep = 0;    ///< the angle of `a` about the centre, and the arc's (counterclockwise > 0)
};

Piece segment(const Coord& a, const Coord& b) {
    Piece p;
    p.a = a;
    p.b = b;
    return p;
}

Piece arc_about(const Coord& a, const Coord& b, double cx, double cy, double sweep) {
    Piece p = segment(a, b);
    p.arc = true;
    p.cx = cx, p.cy = cy;
    p.r = std::hypot(a.x - cx, a.y - cy);
    p.from = std::atan2(a.y - cy, a.x - cx);
    p.sweep = sweep;
    return p;
}

// The arc from `a` through `m` to `b`: a whole circle when it ends where it starts (`m` across from `a`),
// two segments when the three lie on one line.
void add_arc(std::vector<Piece>& out, const Coord& a, const Coord& m, const Coord& b) {
    if (a.x == b.x && a.y == b.y) {
        if (m.x == a.x && m.y == a.y)
            return out.push_back(segment(a, b));
        return out.push_back(arc_about(a, b, (a.x + m.x) / 2, (a.y + m.y) / 2, 2 * PI));
    }
    // The centre of the circle through the three, taken from `a` for precision far from the origin.
    double mx = m.x - a.x, my = m.y - a.y, bx = b.x - a.x, by = b.y - a.y;
    double cross = mx * by - my * bx;
    if (std::fabs(cross) <= 1e-13 * (mx * mx + my * my + bx * bx + by * by)) {
        out.push_back(segment(a, m));
        return out.push_back(segment(m, b));
    }
    double mm = mx * mx + my * my, bb = bx * bx + by * by;
    double cx = a.x + (by * mm - my * bb) / (2 * cross), cy = a.y + (mx * bb - bx * mm) / (2 * cross);
    double turn = std::atan2(b.y - cy, b.x - cx) - std::atan2(a.y - cy, a.x - cx);
    if (cross > 0)  // counterclockwise, the way from a past m to b
        turn = turn <= 0 ? turn + 2 * PI : turn;
    else
        turn = turn >= 0 ? turn - 2 * PI : turn;
    out.push_back(arc_about(a, b, cx, cy, turn));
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

double length(const Piece& p) {
    return p.arc ? p.r * std::fabs(p.sweep) : std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
}

/// Sums of areas and of their first moments, about a base point near the figures (for precision).
struct Moments {
    bool based = false;
    Coord base;
    double area = 0, mx = 0, my = 0;
};

/// The signed area of a ring of pieces (counterclockwise > 0) and its moments about `base`, the ring closed by
/// a segment where it does not end where it starts.
Moments ring_moments(std::vector<Piece> ring, const Coord& base) {
    Moments out;
    if (ring.empty())
        return out;
    const Coord& first = ring.front().a;
    const Coord last = ring.back().b;
    if (first.x != last.x || first.y != last.y)
        ring.push_back(segment(last, first));
    for (const Piece& p : ring) {
        // The triangle from the base to the chord...
        double ax = p.a.x - base.x, ay = p.a.y - base.y, bx = p.b.x - base.x, by = p.b.y - base.y;
        double t = (ax * by - bx * ay) / 2;
        out.area += t;
        out.mx += t * (ax + bx) / 3;
        out.my += t * (ay + by) / 3;
        if (!p.arc)
            continue;
        // ...and the circular segment between the chord and the arc, on the side the arc turns to.
        double s = std::fabs(p.sweep), seg = p.r * p.r * (s - std::sin(s)) / 2;
        if (!(seg > 0))
            continue;
        double half = s / 2, d = 4 * p.r * std::pow(std::sin(half), 3) / (3 * (s - std::sin(s)));
        double mid = p.from + p.sweep / 2, sign = p.sweep > 0 ? 1 : -1;
        out.area += sign * seg;
        out.mx += sign * seg * (p.cx - base.x + d * std::cos(mid));
        out.my += sign * seg * (p.cy - base.y + d * std::sin(mid));
    }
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

// The four points where a circle meets its axes, as cosines and sines.
constexpr double AXES[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

}  // namespace

double length_of(void* h) {
    double total = 0;
    walk(h, [&](const Part& p) {
        if (is_point_list(p.shape))
            for (const Piece& piece : pieces_of(p.h))
                total += length(piece);
        return p.h && p.shape != POINT && !is_point_list(p.shape);
    });
    return total;
}

double area_of(void* h) {
    double a = 0;
    each_part(
        h,
        [&](const std::vector<Piece>& ring, bool exterior) {
            double ring_area = ring.empty() ? 0 : std::fabs(ring_moments(ring, ring.front().a).area);
            a += exterior ? ring_area : -ring_area;
        },
        [](void*) {}, [](const Coord&) {});
    return a;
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
        for (const Piece& piece : pieces_of(p.h)) {
            if (!piece.arc)
                continue;
            for (int k = 0; k < 4; ++k) {
                double ahead = std::fmod((k * PI / 2 - piece.from) * (piece.sweep > 0 ? 1 : -1), 2 * PI);
                if ((ahead < 0 ? ahead + 2 * PI : ahead) <= std::fabs(piece.sweep))
                    add(piece.cx + piece.r * AXES[k][0], piece.cy + piece.r * AXES[k][1]);
            }
        }
        return true;  // its points
    });
    return any;
}

bool centroid_of(void* h, Coord& c) {
    Moments area;
    double len = 0, lx = 0, ly = 0, px = 0, py = 0;
    size_t points = 0;
    auto add_point = [&](const Coord& p) { px += p.x, py += p.y, ++points; };
    auto add_curve = [&](const std::vector<Piece>& pieces) {
        double own = 0;
        for (const Piece& p : pieces) {
            double l = length(p), mx = (p.a.x + p.b.x) / 2, my = (p.a.y + p.b.y) / 2;
            if (p.arc && l > 0) {  // an arc's centroid lies on its bisector, r sin(s/2) / (s/2) from the centre
                double half = std::fabs(p.sweep) / 2, mid = p.from + p.sweep / 2, d = p.r * std::sin(half) / half;
                mx = p.cx + d * std::cos(mid), my = p.cy + d * std::sin(mid);
            }
            own += l, lx += l * mx, ly += l * my;
        }
        len += own;
        if (own == 0 && !pieces.empty())  // a curve of no length weighs as a point
            add_point(pieces.front().a);
    };
    each_part(
        h,
        [&](const std::vector<Piece>& ring, bool exterior) {
            if (ring.empty())
                return;
            if (!area.based)
                area.base = ring.front().a, area.based = true;
            Moments m = ring_moments(ring, area.base);
            double sign = (m.area < 0) == exterior ? -1 : 1;  // the exterior adds, the holes take away
            area.area += sign * m.area, area.mx += sign * m.mx, area.my += sign * m.my;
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
    if (area.area != 0) {
        c.x = area.base.x + area.mx / area.area, c.y = area.base.y + area.my / area.area;
        return true;
    }
    if (len > 0) {
        c.x = lx / len, c.y = ly / len;
        return true;
    }
    if (points == 0)
        return false;
    c.x = px / points, c.y = py / points;
    return true;
}

namespace {

/// What a distance is taken between: the points, the segments of the curves and rings (an arc as chords of
/// at most a 1/256 turn) and the polygons, each as its rings' points, whose inside is at no distance.
struct Figure {
    std::vector<Coord> points;
    std::vector<Piece> segments;
    std::vector<std::vector<std::vector<Coord>>> polygons;
};

void add_chords(std::vector<Piece>& out, const Piece& p) {
    if (!p.arc || !(std::fabs(p.sweep) <= 2 * PI))  // a sweep of coordinates beyond doubles: its chord
        return out.push_back(segment(p.a, p.b));
    int n = static_cast<int>(std::ceil(std::fabs(p.sweep) / (2 * PI / 256)));
    Coord a = p.a;
    for (int i = 1; i <= n; ++i) {
        double t = p.from + p.sweep * i / n;
        Coord b = i == n ? p.b : Coord{p.cx + p.r * std::cos(t), p.cy + p.r * std::sin(t), 0, 0};
        out.push_back(segment(a, b));
        a = b;
    }
}

Figure figure_of(void* h) {
    Figure f;
    auto chords = [&](const std::vector<Piece>& pieces) {
        std::vector<Coord> ring;
        for (const Piece& p : pieces) {
            size_t first = f.segments.size();
            add_chords(f.segments, p);
            for (size_t i = first; i < f.segments.size(); ++i)
                ring.push_back(f.segments[i].a);
        }
        if (!pieces.empty())
            ring.push_back(pieces.back().b);
        return ring;
    };
    each_part(
        h,
        [&](const std::vector<Piece>& ring, bool exterior) {
            if (exterior || f.polygons.empty())
                f.polygons.emplace_back();
            f.polygons.back().push_back(chords(ring));
        },
        [&](void* curve) {
            std::vector<Piece> pieces = pieces_of(curve);
            if (!pieces.empty())
                return void(chords(pieces));
            Held first(count(curve) > 0 ? held_item(curve, 0) : Held());  // a single point
            if (first && shape_of(first.get()) == POINT)
                f.points.push_back(coords(first.get()));
        },
        [&](const Coord& c) { f.points.push_back(c); });
    return f;
}

double to_segment(const Coord& c, const Piece& s) {
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l = dx * dx + dy * dy;
    double t = l > 0 ? std::fmax(0, std::fmin(1, ((c.x - s.a.x) * dx + (c.y - s.a.y) * dy) / l)) : 0;
    return std::hypot(c.x - (s.a.x + t * dx), c.y - (s.a.y + t * dy));
}

double turn(const Coord& a, const Coord& b, const Coord& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool crossing(const Piece& s, const Piece& t) {
    double d1 = turn(t.a, t.b, s.a), d2 = turn(t.a, t.b, s.b), d3 = turn(s.a, s.b, t.a), d4 = turn(s.a, s.b, t.b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

/// Whether `c` lies inside the polygon of `rings` (even-odd: inside the exterior and outside the holes).
bool within(const Coord& c, const std::vector<std::vector<Coord>>& rings) {
    bool in = false;
    for (const std::vector<Coord>& r : rings)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            if ((r[i].y > c.y) != (r[j].y > c.y) &&
                c.x < (r[j].x - r[i].x) * (c.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
                in = !in;
    return in;
}

/// Whether a point of `a` (its points, or its segments' starts) lies inside a polygon of `b`.
bool inside_of(const Figure& a, const Figure& b) {
    for (const auto& polygon : b.polygons) {
        for (const Coord& c : a.points)
            if (within(c, polygon))
                return true;
        for (const Piece& s : a.segments)
            if (within(s.a, polygon))
                return true;
    }
    return false;
}

}  // namespace

double distance_between(void* a, void* b) {
    Figure f = figure_of(a), g = figure_of(b);
    if ((f.points.empty() && f.segments.empty()) || (g.points.empty() && g.segments.empty()))
        return 0;
    if (inside_of(f, g) || inside_of(g, f))
        return 0;
    double d = INFINITY;
    for (const Coord& p : f.points) {
        for (const Coord& q : g.points)
            d = std::fmin(d, std::hypot(p.x - q.x, p.y - q.y));
        for (const Piece& t : g.segments)
            d = std::fmin(d, to_segment(p, t));
    }
    for (const Piece& s : f.segments) {
        for (const Coord& q : g.points)
            d = std::fmin(d, to_segment(q, s));
        for (const Piece& t : g.segments) {
            if (crossing(s, t))
                return 0;
            d = std::fmin(d, std::fmin(std::fmin(to_segment(s.a, t), to_segment(s.b, t)),
                                       std::fmin(to_segment(t.a, s), to_segment(t.b, s))));
        }
    }
    return d;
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
