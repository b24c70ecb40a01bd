// Exact arithmetic for the geometries' predicates and measures: sums and products with the errors of their
// rounding, differences scaled by a power of two, a compensated sum, the signs of the orientation and in-circle
// determinants and of a dot product, the sign of a sum of products, the orientation determinant's value apart
// from its power of two, and the lengths, distances to a line and crossing points worked out from them. A sign
// is answered by a floating filter where its error bound decides it (inputs whose products can neither
// overflow nor underflow), and otherwise exactly, for every finite double; a measure is within a unit in its
// last place of the exact one.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace standin {
namespace exact {

/// Half a double's last place at one: the unit of the filters' error bounds.
constexpr double EPSILON = 0x1p-53;

/// Whether a difference is 0 or of a size whose products of `degree` such (2 or 4), and their rounding
/// errors, are normal doubles: where a filter's error bound holds. The bounds are constants, 2^(-1000 /
/// degree) and its inverse: no call on a filter's road.
inline bool in_filter_range(double d, int degree = 2) {
    const double low = degree == 2 ? 0x1p-500 : 0x1p-250, high = 1 / low;
    double m = std::fabs(d);
    return m == 0 || (m >= low && m <= high);
}

/// `a + b` as its rounded sum `s` and the error `e` of that rounding (exact while nothing overflows).
inline void two_sum(double a, double b, double& s, double& e) {
    s = a + b;
    double bv = s - a, av = s - bv;
    e = (a - av) + (b - bv);
}

/// `a * b` as its rounded product `p` and the error `e` of that rounding (exact while `e` is no subnormal).
inline void two_product(double a, double b, double& p, double& e) {
    p = a * b;
    e = std::fma(a, b, -p);
}

/// (x - y) 2^k as its rounded value `d` and error `e`, exact but for parts below the subnormals; scaled down
/// first, so that it holds where x - y itself would overflow.
inline void scaled_difference(double x, double y, int k, double& d, double& e) {
    if (k < 0) {
        two_sum(std::ldexp(x, k), -std::ldexp(y, k), d, e);
        return;
    }
    two_sum(x, -y, d, e);
    d = std::ldexp(d, k), e = std::ldexp(e, k);
}

/// The power of two k that brings a size to about one, 2^k size in [1/2, 1) (0 for a size of 0 or none finite).
inline int scale_to_one(double size) { return size > 0 && std::isfinite(size) ? -(std::ilogb(size) + 1) : 0; }

/// The power of two k that brings the largest of the differences `to - from` of the pairs given (to, from, to,
/// from, ...) to about one: 2^k d in [1, 2) (0 where they are all 0 or none is finite). Where no difference
/// can overflow it is taken whole, else halved first (halving a subnormal one would lose it).
inline int difference_scale(std::initializer_list<double> pairs) {
    bool small = true;
    for (double v : pairs)
        small = small && std::fabs(v) < 0x1p1022;
    double most = 0;
    for (const double* p = pairs.begin(); p + 1 < pairs.end(); p += 2)
        most = std::fmax(most, small ? std::fabs(p[0] - p[1]) : std::fabs(p[0] / 2 - p[1] / 2));
    if (!small)
        return scale_to_one(most);
    return most > 0 && std::isfinite(most) ? -std::ilogb(most) : 0;
}

/// A sum that carries the digits its additions round away (Neumaier's): its value is s + c, to about twice a
/// double's digits.
struct CompensatedSum {
    double s = 0, c = 0;
    void add(double x) {
        double e;
        two_sum(s, x, s, e);
        c += e;
    }
    /// Adds a * b exactly (the product and its rounding error).
    void add_product(double a, double b) {
        double p, e;
        two_product(a, b, p, e);
        add(p);
        add(e);
    }
    double value() const { return s + c; }
};

/// The distance from a to b, correctly rounded (ties to even), for every finite double (infinite where it
/// passes the largest double).
double distance(double ax, double ay, double bx, double by);

/// The distance from a to b within a unit in its last place, for every finite double, and the double nearest
/// it but where it lies within about 2^-10 of a unit of the middle of two: from the differences and their
/// rounding errors in a long double's 64 bits where their squares are normal doubles, else `distance`.
double length(double ax, double ay, double bx, double by);

/// The distance from c to the line through a and b (which differ), |(b - a) x (c - a)| / |b - a|, within
/// a unit in its last place for every finite double (the nearest double as `length` is).
double line_distance(double ax, double ay, double bx, double by, double cx, double cy);

/// Where the segments p-q and r-s cross, for segments that cross where neither ends (each one's ends
/// strictly on either side of the other's line): each ordinate within a unit in its last place of the exact
/// crossing's (the nearest double as `length` is), from the exact sums of its numerator and denominator
/// divided in a long double's 64 bits.
void crossing_point(double px, double py, double qx, double qy, double rx, double ry, double sx, double sy,
                    double& x, double& y);

/// How many sums the calling thread has had taken exactly, where no floating filter decided: what the filters
/// save is counted so, on any machine and without a clock.
uint64_t exact_sums();

/// (b - a) x (c - a) as `mantissa` 2^exponent, rounded from its exact value (the mantissa's magnitude in
/// [0.5, 1), its sign the determinant's; 0 for points in a line), for every finite double.
double determinant(double ax, double ay, double bx, double by, double cx, double cy, int& exponent);

/// The exact sign of the turn from a through b to c: 1 counter-clockwise, -1 clockwise, 0 in a line.
int orientation(double ax, double ay, double bx, double by, double cx, double cy);

/// The exact sign of d against the circle through a, b and c: 1 inside a counter-clockwise circle (outside a
/// clockwise one), -1 across it, 0 on it (or any sign for a, b and c in a line).
int incircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

/// The in-circle determinant of `incircle` as `mantissa` 2^exponent, rounded from its exact value (the
/// mantissa's magnitude in [0.5, 1), 0 on the circle): orient(a, b, c) (r^2 - |d - o|^2), o and r the circle's.
double incircle_value(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                      int& exponent);

/// The exact sign of |m - a|^2 ((p - a) . (b - a)) - |b - a|^2 ((p - a) . (m - a)), for a, m and b not in a
/// line: -1 where p lies ahead of a along the circle through them (as it goes from a through m), on the side of
/// the line through a and the centre that the arc goes into; 0 on that line.
int behind_start(double ax, double ay, double mx, double my, double bx, double by, double px, double py);

/// The exact sign of (b - a) . (c - a).
int dot(double ax, double ay, double bx, double by, double cx, double cy);
/// (b - a) . (c - a) as `mantissa` 2^exponent, rounded from its exact value (as `determinant`).
double dot_value(double ax, double ay, double bx, double by, double cx, double cy, int& exponent);

// The exact sums.

/// A sum of signed products of up to four doubles, each times a power of two, held exactly and rounded once: a
/// measure's terms (a ring's shoelace products and moments, its arcs' segments) summed with no error at all, or
/// the terms a floating filter left undecided, whose sign is that of the exact sum for every finite double. It
/// holds a few kilobytes (one is made where a filter fails); adding a term costs about as many steps as the term
/// has words.
class MeasureSum {
public:
    MeasureSum();
    /// A sum taken where a floating filter decided nothing: counted by exact_sums where `behind_filter`.
    explicit MeasureSum(bool behind_filter);
    ~MeasureSum();
    MeasureSum(const MeasureSum&) = delete;
    MeasureSum& operator=(const MeasureSum&) = delete;
    /// Adds sign times the factors' product times 2^power (the product's magnitude, a term of a measure, between
    /// 2^-4000 and 2^4000 or 0).
    void add(int sign, std::initializer_list<double> factors, int power = 0);
    void add(int sign, const MeasureSum& other);  ///< adds sign (1, -1 or 0) times the other's sum
    int sign() const;                             ///< the exact sum's (0 once a term is no number)
    bool finite() const;                          ///< whether every term was finite
    /// The sum times 2^power, correctly rounded (ties to even) once, into the subnormals and past the largest
    /// double; NaN once a term was infinite or NaN.
    double value(int power = 0) const;
    /// The sum's leading 64 bits as `mantissa` 2^exponent, the mantissa's magnitude in [0.5, 1) (0 for a sum of 0).
    long double mantissa(int& exponent) const;

private:
    struct Wide;
    std::unique_ptr<Wide> wide_;
};

// Numbers of any degree, for the predicates and measures whose products are of more than four doubles (the
// distances between arcs and other pieces, whose circles' centres are quotients of the points' polynomials).

/// An integer of any length times a power of two, held exactly: sums, differences and products of finite
/// doubles lose nothing however many are taken. It holds a word for each 64 bits between its highest and
/// lowest bit: one is made where a question of high degree is asked of the points.
class Number {
public:
    Number() = default;
    Number(double v);  ///< a finite double (0 for one that is not)
    friend Number operator+(const Number& x, const Number& y);
    friend Number operator-(const Number& x, const Number& y);
    friend Number operator*(const Number& x, const Number& y);
    Number operator-() const;
    int sign() const { return sign_; }
    /// As `mantissa` 2^exponent, correctly rounded (the mantissa's magnitude in [0.5, 1), 0 for 0).
    double value(int& exponent) const;
    /// Its leading 64 bits, as `mantissa` 2^exponent (as `value`, in a long double).
    long double wide_value(int& exponent) const;

private:
    int sign_ = 0;
    int low_ = 0;                  ///< the power of two of the lowest word's lowest bit
    std::vector<uint64_t> words_;  ///< the magnitude, lowest word first, neither end a zero word
    void trim();
    uint64_t leading(int& exponent, bool& more) const;
    friend Number sum(const Number& x, const Number& y, int y_sign);
};

}  // namespace exact
}  // namespace standin
