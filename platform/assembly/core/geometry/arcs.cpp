// The arc model of arcs.h. Its predicates and error-free products are exact.h's; the measures of arcs that are
// nearly straight come from power series where the closed forms would cancel.
#include "core/geometry/arcs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/geometry/exact.h"
#include "core/geometry/predicates.h"

namespace standin {
namespace arcs {

namespace {

/// The power of two that brings the larger difference of p from `from` to about one; 0 where they meet.
int scale_of(XY from, XY p) { return exact::difference_scale({p.x, from.x, p.y, from.y}); }

/// (p - from) 2^k, rounded once.
XY scaled(XY p, XY from, int k) {
    double dx, ex, dy, ey;
    exact::scaled_difference(p.x, from.x, k, dx, ex);
    exact::scaled_difference(p.y, from.y, k, dy, ey);
    return {dx + ex, dy + ey};
}

/// x + d 2^k, halved on the way where d 2^k is no double (a chord longer than the largest double) though the sum
/// may be.
double plus_scaled(double x, double d, int k) {
    double step = std::ldexp(d, k);
    return std::isfinite(step) ? x + step : 2 * (x / 2 + std::ldexp(d, k - 1));
}

/// The chord's length and direction, from the difference of its ends scaled to about one.
void set_chord(Arc& arc) {
    int k = scale_of(arc.a, arc.b);
    XY w = scaled(arc.b, arc.a, k);
    double length = std::hypot(w.x, w.y);
    arc.chord = exact::distance(arc.a.x, arc.a.y, arc.b.x, arc.b.y);  // rounded once: no arc is shorter
    arc.direction = length > 0 ? XY{w.x / length, w.y / length} : XY{};
    arc.scale = k;
    arc.scaled_chord = length;
}

/// h / sin h and h / tan(h / 2), for a half sweep h below a half: by their series where h is too small for the
/// quotients (or is no double).
double h_over_sin(double h) { return h < 0x1p-20 ? 1 + h * h / 6 : h / std::sin(h); }
double h_over_tan_half(double h) { return h < 0x1p-20 ? 2 - h * h / 6 : h / std::tan(h / 2); }

/// The rise of the arc over its chord's middle, chord tan(h/2) / 2, as its mantissa and power of two apart
/// (times 2^-scale): no double where a subnormal rise times a long chord is.
double scaled_rise(const Arc& arc, int& exponent) {
    exponent = arc.bend_exponent;
    return arc.scaled_chord * arc.bend / (2 * (1 + arc.cos_half));
}

/// The radius times 2^scale: the chord over twice the sine of the half sweep (for an arc).
double scaled_radius(const Arc& arc) {
    return std::ldexp(arc.scaled_chord / (2 * arc.bend), -arc.bend_exponent);
}

/// The half sweep below which an arc is measured from its chord and rise.
constexpr double NEARLY_STRAIGHT = 0.5;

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

/// sum of c[i] h^(2i).
double even_series(const double* c, int n, double h) {
    double h2 = h * h, sum = 0;
    for (int i = n - 1; i >= 0; --i)
        sum = sum * h2 + c[i];
    return sum;
}

// For a half sweep h below a half: the distance from the chord to the centroid of the segment, and to that of
// the arc, over half the chord, over h (the power series over h of (4 sin^3 h / (3 (2h - sin 2h)) - cos h) /
// sin h and of (sin h / h - cos h) / sin h).
constexpr double SEGMENT_SERIES[] = {1.0 / 5.0, 11.0 / 525.0, 2.0 / 875.0, 701.0 / 3031875.0, 40022.0 / 1773646875.0,
                                     45538.0 / 20692546875.0, 493132.0 / 2261399765625.0,
                                     7628152201.0 / 347384924996484375.0, 430588174.0 / 192991624998046875.0,
                                     37165429060822.0 / 163592245803969404296875.0,
                                     5153353959596.0 / 223080335187231005859375.0};
constexpr double CURVE_SERIES[] = {1.0 / 3.0, 1.0 / 45.0, 2.0 / 945.0, 1.0 / 4725.0, 2.0 / 93555.0, 1382.0 / 638512875.0,
                                   4.0 / 18243225.0, 3617.0 / 162820783125.0, 87734.0 / 38979295480125.0,
                                   349222.0 / 1531329465290625.0, 310732.0 / 13447856940643125.0};

/// The unit normal of the chord towards the arc's side (counter-clockwise arcs bulge to the chord's right).
XY bulge(const Arc& arc) { return {arc.turn * arc.direction.y, -arc.turn * arc.direction.x}; }

XY chord_middle(const Arc& arc) { return {geo::midpoint(arc.a.x, arc.b.x), geo::midpoint(arc.a.y, arc.b.y)}; }

/// The point `offset` from the chord's middle towards the arc (an axis the normal has no part along kept
/// where the offset is no double).
XY off_chord(const Arc& arc, double offset) {
    XY mid = chord_middle(arc), n = bulge(arc);
    return {n.x == 0 ? mid.x : mid.x + n.x * offset, n.y == 0 ? mid.y : mid.y + n.y * offset};
}

/// The point `rise` 2^exponent times `factor` from the chord's middle towards the arc.
XY off_chord(const Arc& arc, double rise, int exponent, double factor) {
    return off_chord(arc, std::ldexp(rise * factor, exponent - arc.scale));
}

}  // namespace

double ccw(double from, double to) {
    double d = std::fmod(to - from, TAU);
    d = d < 0 ? d + TAU : d;
    return d < TAU ? d : 0;
}

Arc through(XY a, XY m, XY b) {
    Arc arc;
    arc.a = a, arc.m = m, arc.b = b;
    arc.centre = a;
    bool finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(m.x) && std::isfinite(m.y) &&
                  std::isfinite(b.x) && std::isfinite(b.y);
    if (finite && a.x == b.x && a.y == b.y) {
        if (m.x == a.x && m.y == a.y)
            return arc;
        int k = scale_of(a, m);
        XY d = scaled(m, a, k);
        arc.kind = Kind::circle;
        arc.turn = 1;
        arc.sweep = TAU;
        arc.centre = {geo::midpoint(a.x, m.x), geo::midpoint(a.y, m.y)};
        arc.radius = std::ldexp(std::hypot(d.x, d.y) / 2, -k);
        arc.from = std::atan2(-d.y, -d.x);
        return arc;
    }
    // The turn's exact sign, and its size: the cross product of the sides at m, (m - a) x (b - a).
    int exponent = 0;
    double cross = finite ? exact::determinant(a.x, a.y, m.x, m.y, b.x, b.y, exponent) : 0;
    arc.turn = (cross > 0) - (cross < 0);
    set_chord(arc);
    if (arc.turn == 0) {  // in a row: its straight pieces
        arc.turn = 0;
        arc.kind = Kind::line;
        arc.radius = INFINITY;
        return arc;
    }
    arc.kind = Kind::arc;
    // The angle at m between the chord's ends is a straight angle less half the sweep. Each side is scaled to
    // about one and the cross product kept apart from its power of two, so that no product overflows or
    // underflows, however far apart the sides' sizes.
    int ku = scale_of(m, a), kv = scale_of(m, b), kc;
    XY u = scaled(a, m, ku), v = scaled(b, m, kv);
    double lengths = std::hypot(u.x, u.y) * std::hypot(v.x, v.y), dot = std::fma(u.x, v.x, u.y * v.y);
    double sides = std::ldexp(std::fabs(cross), exponent + ku + kv);  // |u x v|, in the units of `lengths`
    double half = std::atan2(sides, -dot);
    // sin h = |u x v| / (|u| |v|) as sm 2^se, and r = chord / (2 sin h), the powers of two apart where sin h
    // would underflow; the chord from its own scale, where it is longer than the largest double.
    double sm = std::fabs(cross) / lengths, chord = std::frexp(arc.scaled_chord, &kc);
    int se = exponent + ku + kv;
    kc -= arc.scale;
    if (std::ldexp(sm, se) > 1)
        sm = 1, se = 0;
    double sin_half = std::ldexp(sm, se), cos_half = std::max(-1.0, std::min(1.0, -dot / lengths));
    arc.sweep = arc.turn * 2 * half;
    arc.radius = std::ldexp(chord / (2 * sm), kc - se);  // infinite where the arc is nearly straight enough
    arc.cos_half = cos_half;
    arc.bend = std::frexp(sm, &arc.bend_exponent);
    arc.bend_exponent += se;
    XY n = bulge(arc), t = arc.direction;
    arc.centre = off_chord(arc, -arc.radius * cos_half);
    arc.from = std::atan2(-t.y * sin_half + n.y * cos_half, -t.x * sin_half + n.x * cos_half);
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
    set_chord(arc);
    arc.bend = std::frexp(std::sin(std::fabs(arc.sweep) / 2), &arc.bend_exponent);
    arc.cos_half = std::cos(arc.sweep / 2);
    if (arc.kind == Kind::point)
        arc.sweep = 0, arc.turn = 0;
    return arc;
}

double length(const Arc& arc, int scale) {
    switch (arc.kind) {
    case Kind::point: return 0;
    case Kind::line:
        return std::ldexp(std::hypot(arc.m.x - arc.a.x, arc.m.y - arc.a.y) +
                              std::hypot(arc.b.x - arc.m.x, arc.b.y - arc.m.y),
                          scale);
    case Kind::circle: {  // from its diameter in its own scale where the radius is beyond the doubles
        if (std::isfinite(arc.radius))
            return std::ldexp(arc.radius, scale) * TAU;
        int k = scale_of(arc.a, arc.m);
        XY d = scaled(arc.m, arc.a, k);
        return std::ldexp(std::hypot(d.x, d.y) / 2, scale - k) * TAU;
    }
    default: break;
    }
    double h = std::fabs(arc.sweep) / 2;
    double scaled = h < NEARLY_STRAIGHT ? arc.scaled_chord * h_over_sin(h) : scaled_radius(arc) * 2 * h;
    // Never below the chord, rounded once from the ends (scaled from its own scale where it is no double).
    double chord = std::isfinite(arc.chord) ? std::ldexp(arc.chord, scale)
                                            : std::ldexp(arc.scaled_chord, scale - arc.scale);
    return std::max(chord, std::ldexp(scaled, scale - arc.scale));
}

XY along(const Arc& arc, double phi) {
    if (arc.kind == Kind::circle && !(arc.radius < 0x1p1000))  // a chord to its point may be no double
        return on_circle(arc, arc.from + phi);
    double at = arc.from + phi / 2;
    if (arc.kind == Kind::circle || arc.bend == 0 || (arc.radius > 0x1p-1000 && arc.radius < 0x1p1000)) {
        double reach = arc.radius * (2 * std::sin(phi / 2));
        return {arc.a.x - reach * std::sin(at), arc.a.y + reach * std::cos(at)};
    }
    // A radius near or beyond the largest double, or among the subnormals: the chord to the point in the units
    // where the arc's chord is about one, 2 r sin(phi / 2) = chord sin(phi / 2) / sin(h), rounded once on the
    // way back.
    double reach = arc.scaled_chord * std::ldexp(std::sin(phi / 2) / arc.bend, -arc.bend_exponent);
    return {plus_scaled(arc.a.x, -reach * std::sin(at), -arc.scale),
            plus_scaled(arc.a.y, reach * std::cos(at), -arc.scale)};
}

XY on_circle(const Arc& arc, double angle) {
    return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
}

Box bounds(const Arc& arc) {
    Box box{arc.a, arc.a};
    box.add(arc.b);
    box.add(arc.m);
    if (arc.kind != Kind::arc && arc.kind != Kind::circle)
        return box;
    // The arc reaches further where it passes a point of its circle at a quarter turn.
    for (int k = 0; k < 4; ++k) {
        double axis = k * (PI / 2), ahead = arc.turn > 0 ? ccw(arc.from, axis) : ccw(axis, arc.from);
        if (ahead <= std::fabs(arc.sweep))
            box.add(along(arc, arc.turn * ahead));
    }
    return box;
}

double segment_area(const Arc& arc, int scale) {
    if (arc.kind == Kind::circle) {
        double r = std::ldexp(arc.radius, scale);
        return PI * r * r;
    }
    if (arc.kind != Kind::arc)
        return 0;
    double s = std::fabs(arc.sweep), h = s / 2;
    int shift = 2 * (scale - arc.scale);  // the units of the chord about one, then the caller's
    if (h >= NEARLY_STRAIGHT) {
        double r = scaled_radius(arc);
        return std::ldexp(r * r * (s - std::sin(s)) / 2, shift);
    }
    // chord times rise times (s - sin s) / (4 sin^2 h tan(h/2)), which is 2/3 for a straight arc.
    int e;
    double rise = scaled_rise(arc, e), factor = 2 * s_minus_sin_over_cube(s) * h_over_sin(h) * h_over_sin(h) *
                                                h_over_tan_half(h);
    return std::ldexp(arc.scaled_chord * rise * factor, e + shift);
}

XY segment_centroid(const Arc& arc) {
    if (arc.kind == Kind::circle)
        return arc.centre;
    if (arc.kind != Kind::arc)
        return chord_middle(arc);
    double s = std::fabs(arc.sweep), h = s / 2;
    int e;
    double rise = scaled_rise(arc, e);
    if (h < NEARLY_STRAIGHT)  // the rise times the series over tan(h/2) (2/5 for a straight arc)
        return off_chord(arc, rise, e, even_series(SEGMENT_SERIES, 11, h) * h_over_tan_half(h));
    // From the centre 4 r sin^3 h / (3 (s - sin s)), less the centre's r cos h from the chord: in the units of
    // the chord, where r is a double however long the chord.
    double from_chord = 4 * std::pow(std::sin(h), 3) / (3 * s_minus_sin(s)) - std::cos(h);
    return off_chord(arc, std::ldexp(scaled_radius(arc) * from_chord, -arc.scale));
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
    int e;
    double rise = scaled_rise(arc, e);
    if (h < NEARLY_STRAIGHT)  // as the segment's (2/3 of the rise for a straight arc)
        return off_chord(arc, rise, e, even_series(CURVE_SERIES, 11, h) * h_over_tan_half(h));
    return off_chord(arc, std::ldexp(scaled_radius(arc) * (std::sin(h) / h - std::cos(h)), -arc.scale));
}

XY chord_end(const Arc& arc, int64_t i, int64_t n) {
    if (i >= n)
        return arc.b;
    return along(arc, arc.sweep * double(i) / double(n));
}

namespace {

using exact::Number;

Number difference(double x, double y) { return Number(x) - Number(y); }

/// A positive size as a mantissa in a long double's 64 bits and its power of two apart, so that products of
/// many coordinates' sizes neither overflow nor underflow, nor round to more than a few of its last places
/// before the distance they make is rounded once to a double.
struct Big {
    long double m = 0;
    int e = 0;
};

Big big(long double m, int e) {
    int k;
    m = std::frexp(m, &k);
    return {m, m == 0 ? 0 : e + k};
}
Big size_of(const Number& n) {
    int e;
    long double m = n.wide_value(e);
    return big(std::fabs(m), e);
}
Big operator*(Big x, Big y) { return big(x.m * y.m, x.e + y.e); }
Big operator/(Big x, Big y) { return big(x.m / y.m, x.e - y.e); }
Big operator+(Big x, Big y) {
    if (x.m == 0 || y.e > x.e)
        std::swap(x, y);
    return y.m == 0 ? x : big(x.m + std::ldexp(y.m, y.e - x.e), x.e);
}
Big twice(Big x) { return big(x.m, x.e + 1); }
Big root(Big x) {
    if (x.e % 2)
        x.m *= 2, x.e -= 1;
    return big(std::sqrt(x.m), x.e / 2);
}
/// The double nearest, and never 0 for a size that is not.
double apart(Big x) {
    return x.m == 0 ? 0 : std::fmax(static_cast<double>(std::ldexp(x.m, x.e)), 0x1p-1074);
}

/// The arc's circle exactly: its centre (x, y) / w, w > 0, and its radius squared s / w^2.
struct Circle {
    Number x, y, w, s;
};

Circle circle_of(const Arc& arc) {
    Number ax = arc.a.x, ay = arc.a.y;
    if (arc.kind == Kind::circle) {  // on the diameter from a to m
        Number ux = difference(arc.m.x, arc.a.x), uy = difference(arc.m.y, arc.a.y);
        return {ax + arc.m.x, ay + arc.m.y, 2, ux * ux + uy * uy};
    }
    Number ux = difference(arc.m.x, arc.a.x), uy = difference(arc.m.y, arc.a.y);
    Number vx = difference(arc.b.x, arc.a.x), vy = difference(arc.b.y, arc.a.y);
    Number mm = ux * ux + uy * uy, bb = vx * vx + vy * vy, w = Number(2) * (ux * vy - uy * vx);
    Number cx = vy * mm - uy * bb, cy = ux * bb - vx * mm;  // (centre - a) w
    Circle o{w * ax + cx, w * ay + cy, w, cx * cx + cy * cy};
    if (w.sign() < 0)
        o.x = -o.x, o.y = -o.y, o.w = -o.w;
    return o;
}

/// The sign of x + y sqrt(z), for z no less than 0.
int sign_with_root(const Number& x, const Number& y, const Number& z) {
    int sx = x.sign(), sy = z.sign() == 0 ? 0 : y.sign();
    if (sy == 0)
        return sx;
    if (sx == 0 || sx == sy)
        return sy;
    return sx * (x * x - y * y * z).sign();
}

/// (p - centre) w.
void from_centre(const Circle& o, XY p, Number& x, Number& y) { x = o.w * p.x - o.x, y = o.w * p.y - o.y; }

/// Whether the direction (x, y) from the centre passes through the arc, its ends included, as exact signs say:
/// past a and short of b, or either for an arc of more than half the circle (as `distance_to` sees a point).
bool spans(const Arc& arc, const Circle& o, const Number& x, const Number& y) {
    if (arc.kind == Kind::circle)
        return true;
    Number ax, ay, bx, by;
    from_centre(o, arc.a, ax, ay);
    from_centre(o, arc.b, bx, by);
    bool after = (ax * y - ay * x).sign() * arc.turn >= 0, before = (x * by - y * bx).sign() * arc.turn >= 0;
    return exact::dot(arc.m.x, arc.m.y, arc.a.x, arc.a.y, arc.b.x, arc.b.y) > 0 ? after || before : after && before;
}

/// Whether a point of the arc's circle lies on the arc: the side of the chord's line that `side` signs (that
/// of the point) is not across it from m.
bool on_arc_side(const Arc& arc, int side) { return arc.kind == Kind::circle || side != arc.turn; }

bool finite(XY p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const Arc& arc) { return finite(arc.a) && finite(arc.m) && finite(arc.b); }

/// The least of the distances from each arc's ends to the other.
double between_ends(const Arc& p, const Arc& q) {
    return std::fmin(std::fmin(distance_to(p, q.a), distance_to(p, q.b)),
                     std::fmin(distance_to(q, p.a), distance_to(q, p.b)));
}

/// |dc - e| for the gap between two circles' points on the centres' line, in units of w1 w2 where the
/// centres' distance squared is `l`, the radii squared `r1` and `r2` (their roots `dl`, `s1`, `s2`), `gap`
/// l - r1 - r2 and `cross` 4 r1 r2 - gap^2: e = r1 + r2 (`sum`), else e = r1 - r2. From dc^2 - e^2 over
/// dc + e, where e is positive, the difference l - e^2 taken from gap and cross where it would cancel.
Big centre_gap(bool sum, const Number& r1, const Number& r2, const Number& gap, const Number& cross, Big dl,
               Big s1, Big s2) {
    Big radii = twice(s1 * s2);
    if (sum) {
        Big over = gap.sign() <= 0 ? size_of(gap) + radii : size_of(cross) / (size_of(gap) + radii);
        return over / (dl + s1 + s2);
    }
    Number e = r1 - r2;
    Big apart_radii = size_of(e) / (s1 + s2);  // |r1 - r2|
    if (e.sign() <= 0)
        return dl + apart_radii;
    Big over = gap.sign() >= 0 ? size_of(gap) + radii : size_of(cross) / (size_of(gap) + radii);
    return over / (dl + apart_radii);
}

}  // namespace

double distance_to(const Arc& arc, XY p) {
    const XY &a = arc.a, &m = arc.m, &b = arc.b;
    if (arc.kind == Kind::point)
        return exact::distance(p.x, p.y, a.x, a.y);
    if (arc.kind == Kind::line)
        return std::fmin(geo::to_segment(p, a, m), geo::to_segment(p, m, b));
    if (on_arc(arc, p))
        return 0;
    // Seen from the centre between the ends: ahead of a and before b along the arc, or either for an arc of
    // more than half the circle (m sees the chord at less than a right angle).
    bool seen = arc.kind == Kind::circle;
    if (!seen) {
        bool ahead = exact::behind_start(a.x, a.y, m.x, m.y, b.x, b.y, p.x, p.y) <= 0;
        bool before = exact::behind_start(b.x, b.y, m.x, m.y, a.x, a.y, p.x, p.y) <= 0;
        seen = exact::dot(m.x, m.y, a.x, a.y, b.x, b.y) > 0 ? ahead || before : ahead && before;
    }
    if (!seen)
        return std::fmin(exact::distance(p.x, p.y, a.x, a.y), exact::distance(p.x, p.y, b.x, b.y));
    // | |p - o| - r | = |P| / (|p - o| + r), P = |p - o|^2 - r^2 the power of p, exact from the exact circle.
    Circle o = circle_of(arc);
    Number qx, qy;
    from_centre(o, p, qx, qy);
    Number far = qx * qx + qy * qy;
    return apart(size_of(far - o.s) / (size_of(o.w) * (root(size_of(far)) + root(size_of(o.s)))));
}

double distance_to_segment(const Arc& arc, XY c, XY d) {
    const XY &a = arc.a, &m = arc.m, &b = arc.b;
    if (arc.kind == Kind::point)
        return geo::to_segment(a, c, d);
    if (arc.kind == Kind::line)
        return std::fmin(geo::between(a, m, c, d), geo::between(m, b, c, d));
    double best = std::fmin(std::fmin(distance_to(arc, c), distance_to(arc, d)),
                            std::fmin(geo::to_segment(a, c, d), geo::to_segment(b, c, d)));
    if (best == 0 || c == d || !finite(arc) || !finite(c) || !finite(d))
        return best;
    Circle o = circle_of(arc);
    // Along c + t s, s = d - c, the power of the point times w^2 is w^2 |s|^2 t^2 + 2 w t bw + pw: the line
    // meets the circle where t w |s|^2 = -bw +- sqrt(delta).
    Number sx = difference(d.x, c.x), sy = difference(d.y, c.y), qx, qy;
    from_centre(o, c, qx, qy);
    Number ss = sx * sx + sy * sy, bw = sx * qx + sy * qy, pw = qx * qx + qy * qy - o.s;
    Number delta = bw * bw - ss * pw, span = o.w * ss;
    if (delta.sign() >= 0) {
        // Where a crossing lies within the segment, on the arc's side of the chord: orient(a, b, c + t s) times
        // w |s|^2 is span orient(a, b, c) + across (-bw +- sqrt(delta)), across = (b - a) x s.
        Number ex = difference(b.x, a.x), ey = difference(b.y, a.y);
        Number oc = ex * difference(c.y, a.y) - ey * difference(c.x, a.x), across = ex * sy - ey * sx;
        for (int way : {1, -1}) {
            Number root = way;
            if (sign_with_root(-bw, root, delta) > 0 && sign_with_root(span + bw, -root, delta) > 0 &&
                on_arc_side(arc, sign_with_root(span * oc - across * bw, root * across, delta)))
                return 0;
        }
        return best;  // the line meets the circle: the nearest points are ends
    }
    // The line passes outside: the line's point nearest the centre, within the segment, and the circle's
    // towards it, on the arc. g is s x (c - centre) w: the line's distance times |s| w, signed to its side.
    if (!(bw.sign() < 0 && (span + bw).sign() > 0))
        return best;
    Number g = sx * qy - sy * qx, side = g.sign();
    if (!spans(arc, o, -(side * sy), side * sx))
        return best;
    // h - r = (h^2 - r^2) / (h + r), with h^2 - r^2 = -delta / (w^2 |s|^2) and h + r = (|g| / |s| + sqrt s) / w.
    Big length = root(size_of(ss)), sum = size_of(g) + length * root(size_of(o.s));
    return std::fmin(best, apart(size_of(delta) / (size_of(o.w) * length * sum)));
}

double distance_between(const Arc& p, const Arc& q) {
    if (p.kind == Kind::point || q.kind == Kind::point)
        return p.kind == Kind::point ? distance_to(q, p.a) : distance_to(p, q.a);
    if (p.kind == Kind::line || q.kind == Kind::line) {
        const Arc &line = p.kind == Kind::line ? p : q, &other = p.kind == Kind::line ? q : p;
        return std::fmin(distance_to_segment(other, line.a, line.m), distance_to_segment(other, line.m, line.b));
    }
    double best = between_ends(p, q);
    if (best == 0 || !finite(p) || !finite(q))
        return best;
    Circle o = circle_of(p), k = circle_of(q);
    // In units of w1 w2: v from p's centre to q's, l its length squared, r1 and r2 the radii squared.
    Number vx = k.x * o.w - o.x * k.w, vy = k.y * o.w - o.y * k.w;
    Number l = vx * vx + vy * vy, r1 = o.s * k.w * k.w, r2 = k.s * o.w * o.w;
    Big units = size_of(o.w) * size_of(k.w), s1 = root(size_of(r1)), s2 = root(size_of(r2));
    if (l.sign() == 0) {  // concentric: as far apart as the radii along any direction through both arcs
        if ((r1 - r2).sign() == 0)
            return best;  // one circle: the nearest points are ends
        Number px, py, qx, qy, rx, ry, tx, ty;
        from_centre(o, p.a, px, py);
        from_centre(o, p.b, qx, qy);
        from_centre(k, q.a, rx, ry);
        from_centre(k, q.b, tx, ty);
        bool common = spans(q, k, px, py) || spans(q, k, qx, qy) || spans(p, o, rx, ry) || spans(p, o, tx, ty);
        return common ? std::fmin(best, apart(size_of(r1 - r2) / (units * (s1 + s2)))) : best;
    }
    Number gap = l - r1 - r2, cross = Number(4) * r1 * r2 - gap * gap;
    if (cross.sign() >= 0) {
        // The circles meet at o1 + (along v +- sqrt(cross) v') / (2 l w1 w2), v' the normal (-vy, vx): a crossing
        // on both arcs is on each one's side of its chord.
        Number along = l + r1 - r2, scale = Number(-2) * l * k.w;
        for (int way : {1, -1}) {
            auto on = [&](const Arc& arc) {
                Number ax, ay;  // (a - o1) w1: the crossing less a is (scale (a - o1) w1 + along v +- ...) / ...
                from_centre(o, arc.a, ax, ay);
                Number ex = scale * ax + along * vx, ey = scale * ay + along * vy;
                Number bx = difference(arc.b.x, arc.a.x), by = difference(arc.b.y, arc.a.y);
                return on_arc_side(arc, sign_with_root(bx * ey - by * ex, Number(way) * (bx * vx + by * vy), cross));
            };
            if (on(p) && on(q))
                return 0;
        }
    }
    // The pairs of points of both arcs on the centres' line that are not at its far ends.
    Big dl = root(size_of(l));
    bool p_ahead = spans(p, o, vx, vy), p_back = spans(p, o, -vx, -vy);
    bool q_ahead = spans(q, k, vx, vy), q_back = spans(q, k, -vx, -vy);
    if (p_ahead && q_back)
        best = std::fmin(best, apart(centre_gap(true, r1, r2, gap, cross, dl, s1, s2) / units));
    if (p_ahead && q_ahead)
        best = std::fmin(best, apart(centre_gap(false, r1, r2, gap, cross, dl, s1, s2) / units));
    if (p_back && q_back)
        best = std::fmin(best, apart(centre_gap(false, r2, r1, gap, cross, dl, s2, s1) / units));
    return best;
}

bool in_segment(const Arc& arc, XY p) {
    const XY &a = arc.a, &m = arc.m, &b = arc.b;
    if (arc.kind == Kind::circle)  // inside the circle on the diameter from a to m: a and m seen at more than a right angle
        return exact::dot(p.x, p.y, a.x, a.y, m.x, m.y) < 0;
    if (arc.kind != Kind::arc)
        return false;
    // On m's side of the chord, and inside the circle.
    return exact::orientation(a.x, a.y, b.x, b.y, p.x, p.y) == -arc.turn &&
           exact::incircle(a.x, a.y, m.x, m.y, b.x, b.y, p.x, p.y) == arc.turn;
}

bool on_arc(const Arc& arc, XY p) {
    const XY &a = arc.a, &m = arc.m, &b = arc.b;
    if (arc.kind == Kind::circle)  // a and m seen at a right angle, or p one of them
        return exact::dot(p.x, p.y, a.x, a.y, m.x, m.y) == 0;
    if (arc.kind != Kind::arc)
        return false;
    // On the circle, and not across the chord from m (on the chord's line, the circle holds only its ends).
    return exact::incircle(a.x, a.y, m.x, m.y, b.x, b.y, p.x, p.y) == 0 &&
           exact::orientation(a.x, a.y, b.x, b.y, p.x, p.y) != arc.turn;
}

bool crosses_ray(const Arc& arc, XY p) {
    const XY &a = arc.a, &b = arc.b;
    // The arc and its chord bound the segment between them: the ray crosses the arc as often as the chord, once
    // more in parity where p lies inside the segment.
    if (!geo::on_segment(p, a, b))
        return geo::crosses_ray(p, a, b) != in_segment(arc, p);
    // On the chord, between its ends, p is on the segment's edge; the arc is crossed as by the ray from p moved
    // up by a little and east by less: that ray crosses the chord where it goes up eastwards or down westwards,
    // and starts on the chord's side where the chord goes east (on its right where it goes up), which is the
    // segment's where that side is m's (opposite the turn).
    int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
    bool chord = dx * dy > 0, inside = (dx != 0 ? dx : -dy) == -arc.turn;
    return chord != inside;
}

}  // namespace arcs
}  // namespace standin
