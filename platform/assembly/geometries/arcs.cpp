// The arc model of arcs.h. The orientation is exact (error-free sums and products on expansions, as in
// Shewchuk's predicates); the measures of arcs that are nearly straight come from power series where the
// closed forms would cancel.
#include "geometries/arcs.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace arcs {

namespace {

/// `a + b` as its rounded sum and the error of that rounding (exact while nothing overflows).
void two_sum(double a, double b, double& s, double& e) {
    s = a + b;
    double bv = s - a, av = s - bv;
    e = (a - av) + (b - bv);
}

void two_product(double a, double b, double& p, double& e) {
    p = a * b;
    e = std::fma(a, b, -p);
}

/// An exact sum of at most 17 doubles, kept as non-overlapping parts in increasing magnitude.
struct Expansion {
    double part[24];
    int n = 0;
    void add(double b) {
        int k = 0;
        for (int i = 0; i < n; ++i) {
            double s, e;
            two_sum(b, part[i], s, e);
            b = s;
            if (e != 0)
                part[k++] = e;
        }
        part[k++] = b;
        n = k;
    }
    int sign() const {
        for (int i = n - 1; i >= 0; --i)
            if (part[i] != 0)
                return part[i] > 0 ? 1 : -1;
        return 0;
    }
    double value() const {
        double s = 0;
        for (int i = 0; i < n; ++i)
            s += part[i];
        return s;
    }
};

/// (b.x - a.x)(c.y - a.y) - (b.y - a.y)(c.x - a.x), exactly.
Expansion orient(XY a, XY b, XY c) {
    double d[4][2];  // each difference as its rounded value and error
    const double from[4][2] = {{b.x, a.x}, {c.y, a.y}, {b.y, a.y}, {c.x, a.x}};
    for (int i = 0; i < 4; ++i) {
        d[i][0] = from[i][0] - from[i][1];
        double bv = from[i][0] - d[i][0];
        double av = d[i][0] + bv;
        d[i][1] = (from[i][0] - av) + (bv - from[i][1]);
    }
    Expansion out;
    for (int side = 0; side < 2; ++side) {
        const double* x = d[2 * side];
        const double* y = d[2 * side + 1];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                double p, e;
                two_product(x[i], y[j], p, e);
                out.add(side ? -p : p);
                out.add(side ? -e : e);
            }
    }
    return out;
}

/// (s - sin s) / s^3 for s below 1, by its series: where s - sin s nearly cancels, and where s^3 would
/// underflow.
double s_minus_sin_over_cube(double s) {
    double s2 = s * s, term = 1.0 / 6, sum = 0;
    for (int k = 1; k <= 10 && term != 0; ++k) {
        sum += term;
        term = -term * s2 / ((2 * k + 2) * (2 * k + 3));
    }
    return sum;
}

double s_minus_sin(double s) { return s >= 1 ? s - std::sin(s) : s * s * s * s_minus_sin_over_cube(s); }

/// sum of c[i] h^(2i+1).
double odd_series(const double* c, int n, double h) {
    double h2 = h * h, sum = 0;
    for (int i = n - 1; i >= 0; --i)
        sum = sum * h2 + c[i];
    return sum * h;
}

// For a half sweep h below a half: the distance from the chord to the centroid of the segment, and to that of
// the arc, over half the chord (the power series of (4 sin^3 h / (3 (2h - sin 2h)) - cos h) / sin h and of
// (sin h / h - cos h) / sin h).
constexpr double SEGMENT_SERIES[] = {1.0 / 5.0, 11.0 / 525.0, 2.0 / 875.0, 701.0 / 3031875.0, 40022.0 / 1773646875.0,
                                     45538.0 / 20692546875.0, 493132.0 / 2261399765625.0,
                                     7628152201.0 / 347384924996484375.0, 430588174.0 / 192991624998046875.0,
                                     37165429060822.0 / 163592245803969404296875.0,
                                     5153353959596.0 / 223080335187231005859375.0};
constexpr double CURVE_SERIES[] = {1.0 / 3.0, 1.0 / 45.0, 2.0 / 945.0, 1.0 / 4725.0, 2.0 / 93555.0, 1382.0 / 638512875.0,
                                   4.0 / 18243225.0, 3617.0 / 162820783125.0, 87734.0 / 38979295480125.0,
                                   349222.0 / 1531329465290625.0, 310732.0 / 13447856940643125.0};

/// The unit normal of the chord towards the arc's side (counter-clockwise arcs bulge to the chord's right).
XY bulge(const Arc& arc) {
    double tx = (arc.b.x - arc.a.x) / arc.chord, ty = (arc.b.y - arc.a.y) / arc.chord;
    return {arc.turn * ty, -arc.turn * tx};
}

XY chord_middle(const Arc& arc) { return {arc.a.x + (arc.b.x - arc.a.x) / 2, arc.a.y + (arc.b.y - arc.a.y) / 2}; }

/// The point `offset` from the chord's middle towards the arc.
XY off_chord(const Arc& arc, double offset) {
    XY mid = chord_middle(arc), n = bulge(arc);
    return {mid.x + n.x * offset, mid.y + n.y * offset};
}

}  // namespace

int orientation(XY a, XY b, XY c) { return orient(a, b, c).sign(); }

double ccw(double from, double to) {
    double d = std::fmod(to - from, TAU);
    d = d < 0 ? d + TAU : d;
    return d < TAU ? d : 0;
}

Arc through(XY a, XY m, XY b) {
    Arc arc;
    arc.a = a, arc.m = m, arc.b = b;
    arc.centre = a;
    if (a.x == b.x && a.y == b.y) {
        if (m.x == a.x && m.y == a.y)
            return arc;
        arc.kind = Kind::circle;
        arc.turn = 1;
        arc.sweep = TAU;
        arc.centre = {a.x + (m.x - a.x) / 2, a.y + (m.y - a.y) / 2};
        arc.radius = std::hypot(m.x - a.x, m.y - a.y) / 2;
        arc.from = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
        return arc;
    }
    arc.chord = std::hypot(b.x - a.x, b.y - a.y);
    Expansion o = orient(a, m, b);
    arc.turn = o.sign();
    bool finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(m.x) && std::isfinite(m.y) &&
                  std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(arc.chord);
    if (arc.turn == 0 || !finite) {  // in a row, or beyond what doubles hold: its straight pieces
        arc.turn = 0;
        arc.kind = Kind::line;
        arc.radius = INFINITY;
        return arc;
    }
    arc.kind = Kind::arc;
    // The angle at m between the chord's ends is a straight angle less half the sweep.
    double ux = a.x - m.x, uy = a.y - m.y, vx = b.x - m.x, vy = b.y - m.y;
    double cross = std::fabs(o.value()), dot = std::fma(ux, vx, uy * vy), lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    double half = std::atan2(cross, -dot);
    double sin_half = std::min(1.0, cross / lengths), cos_half = std::max(-1.0, std::min(1.0, -dot / lengths));
    arc.sweep = arc.turn * 2 * half;
    arc.radius = arc.chord / (2 * sin_half);
    XY n = bulge(arc);
    double tx = (b.x - a.x) / arc.chord, ty = (b.y - a.y) / arc.chord;
    arc.centre = off_chord(arc, -arc.radius * cos_half);
    arc.from = std::atan2(-ty * sin_half + n.y * cos_half, -tx * sin_half + n.x * cos_half);
    if (!std::isfinite(arc.radius) || !std::isfinite(arc.centre.x) || !std::isfinite(arc.centre.y)) {
        arc.kind = Kind::line;  // a circle beyond what doubles hold
        arc.turn = 0, arc.sweep = 0, arc.radius = INFINITY;
    }
    return arc;
}

Arc around(XY centre, double radius, double from, double sweep) {
    Arc arc;
    arc.centre = centre;
    arc.radius = radius;
    arc.from = from;
    bool whole = !(std::fabs(sweep) < TAU);
    arc.sweep = whole ? (sweep < 0 ? -TAU : TAU) : sweep;
    arc.turn = arc.sweep < 0 ? -1 : 1;
    arc.kind = radius == 0 || sweep == 0 ? Kind::point : whole ? Kind::circle : Kind::arc;
    arc.a = on_circle(arc, from);
    arc.m = whole ? on_circle(arc, from + arc.sweep / 2) : along(arc, arc.sweep / 2);
    arc.b = whole ? arc.a : along(arc, arc.sweep);
    arc.chord = std::hypot(arc.b.x - arc.a.x, arc.b.y - arc.a.y);
    if (arc.kind == Kind::point)
        arc.sweep = 0, arc.turn = 0;
    return arc;
}

double length(const Arc& arc) {
    switch (arc.kind) {
    case Kind::point: return 0;
    case Kind::line:
        return std::hypot(arc.m.x - arc.a.x, arc.m.y - arc.a.y) + std::hypot(arc.b.x - arc.m.x, arc.b.y - arc.m.y);
    case Kind::circle: return arc.radius * TAU;
    default: return std::max(arc.chord, arc.radius * std::fabs(arc.sweep));
    }
}

XY along(const Arc& arc, double phi) {
    double reach = 2 * arc.radius * std::sin(phi / 2), at = arc.from + phi / 2;
    return {arc.a.x - reach * std::sin(at), arc.a.y + reach * std::cos(at)};
}

XY on_circle(const Arc& arc, double angle) {
    return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
}

Box bounds(const Arc& arc) {
    Box box{arc.a, arc.a};
    auto add = [&](XY p) {
        box.lo.x = std::min(box.lo.x, p.x), box.lo.y = std::min(box.lo.y, p.y);
        box.hi.x = std::max(box.hi.x, p.x), box.hi.y = std::max(box.hi.y, p.y);
    };
    add(arc.b);
    if (arc.kind == Kind::line)
        add(arc.m);
    if (arc.kind != Kind::arc && arc.kind != Kind::circle)
        return box;
    // The arc reaches further where it passes a point of its circle at a quarter turn.
    for (int k = 0; k < 4; ++k) {
        double axis = k * (PI / 2), ahead = arc.turn > 0 ? ccw(arc.from, axis) : ccw(axis, arc.from);
        if (ahead <= std::fabs(arc.sweep))
            add(along(arc, arc.turn * ahead));
    }
    return box;
}

double segment_area(const Arc& arc) {
    if (arc.kind == Kind::circle)
        return PI * arc.radius * arc.radius;
    if (arc.kind != Kind::arc)
        return 0;
    double s = std::fabs(arc.sweep);
    if (s >= 1)
        return arc.radius * arc.radius * (s - std::sin(s)) / 2;
    double rs = arc.radius * s;  // about the chord, however far the centre
    return rs * rs * s * s_minus_sin_over_cube(s) / 2;
}

XY segment_centroid(const Arc& arc) {
    if (arc.kind == Kind::circle)
        return arc.centre;
    if (arc.kind != Kind::arc)
        return chord_middle(arc);
    double s = std::fabs(arc.sweep), h = s / 2;
    if (h < 0.5)
        return off_chord(arc, arc.chord / 2 * odd_series(SEGMENT_SERIES, 11, h));
    double from_centre = 4 * arc.radius * std::pow(std::sin(h), 3) / (3 * s_minus_sin(s));
    return off_chord(arc, from_centre - arc.radius * std::cos(h));
}

XY curve_centroid(const Arc& arc) {
    if (arc.kind == Kind::circle)
        return arc.centre;
    if (arc.kind == Kind::line) {
        double l1 = std::hypot(arc.m.x - arc.a.x, arc.m.y - arc.a.y), l2 = std::hypot(arc.b.x - arc.m.x, arc.b.y - arc.m.y);
        if (!(l1 + l2 > 0))
            return arc.a;
        return {(l1 * (arc.a.x + arc.m.x) + l2 * (arc.m.x + arc.b.x)) / (2 * (l1 + l2)),
                (l1 * (arc.a.y + arc.m.y) + l2 * (arc.m.y + arc.b.y)) / (2 * (l1 + l2))};
    }
    if (arc.kind != Kind::arc)
        return arc.a;
    double h = std::fabs(arc.sweep) / 2;
    if (h < 0.5)
        return off_chord(arc, arc.chord / 2 * odd_series(CURVE_SERIES, 11, h));
    return off_chord(arc, arc.radius * (std::sin(h) / h - std::cos(h)));
}

int64_t chords_for(const Arc& arc, double max_turn) {
    if (arc.kind != Kind::arc && arc.kind != Kind::circle)
        return 1;
    double n = std::ceil(std::fabs(arc.sweep) / max_turn);
    return !(n >= 1) ? 1 : n > 1e9 ? int64_t(1e9) : int64_t(n);  // a sweep of no finite size: one chord
}

XY chord_end(const Arc& arc, int64_t i, int64_t n) {
    if (i >= n)
        return arc.b;
    return along(arc, arc.sweep * double(i) / double(n));
}

bool in_segment(const Arc& arc, XY p) {
    if (arc.kind != Kind::arc && arc.kind != Kind::circle)
        return false;
    if (!(std::hypot(p.x - arc.centre.x, p.y - arc.centre.y) < arc.radius))
        return false;
    if (arc.kind == Kind::circle)
        return true;
    XY n = bulge(arc);
    return (p.x - arc.a.x) * n.x + (p.y - arc.a.y) * n.y > 0;
}

}  // namespace arcs
}  // namespace standin
