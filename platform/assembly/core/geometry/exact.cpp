// The exact signs of exact.h. The filters are the floating determinants with their error bounds (as in
// Shewchuk's predicates), each bound taken from the magnitudes of the products it sums, which hold while no
// product overflows or underflows; the fallback sums the determinant's monomials in fixed point, where no
// finite double loses a bit.
#include "core/geometry/exact.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

namespace standin {
namespace exact {

namespace {

constexpr double ORIENTATION_BOUND = (3 + 16 * EPSILON) * EPSILON;
constexpr double INCIRCLE_BOUND = (10 + 96 * EPSILON) * EPSILON;

/// Whether products of `degree` such differences, and their errors, stay among the normal doubles.
bool filtered(std::initializer_list<double> differences, int degree) {
    for (double d : differences)
        if (!in_filter_range(d, degree))
            return false;
    return true;
}

thread_local uint64_t t_exact_sums = 0;

/// The leading 64 bits of the words up to `top` (lowest first, the word at `top` not 0), shifted up by `shift`
/// to bring the highest set bit to the top, with whether any bit follows them.
uint64_t leading_bits(const uint64_t* words, size_t top, int& shift, bool& more) {
    shift = __builtin_clzll(words[top]);
    uint64_t lead = words[top] << shift, rest = 0;
    if (top > 0) {
        if (shift > 0)
            lead |= words[top - 1] >> (64 - shift);
        rest = shift > 0 ? words[top - 1] << shift : words[top - 1];
    }
    for (size_t i = 0; i + 1 < top && !rest; ++i)
        rest = words[i];
    more = rest != 0;
    return lead;
}

/// A sum of signed products of up to four doubles, exactly. A finite double is M 2^E with M an integer below
/// 2^53 and E at least -1126, so every such product is an integer multiple of 2^-LOW below 2^(4 1024): the
/// positive and the negative terms are each kept as a fixed-point integer of WORDS 64-bit words, least first.
struct Wide {
    static constexpr int LOW = 4 * 1126;
    static constexpr int WORDS = (LOW + 4 * 1024 + 64) / 64 + 1;  // with room for the carries of many terms
    uint64_t part[2][WORDS] = {};
    bool finite = true;  ///< no factor was infinite or NaN (else the sign is 0)

    Wide() { ++t_exact_sums; }
    /// A sum that no filter stands before (a measure's), uncounted.
    explicit Wide(bool counted) { t_exact_sums += counted; }

    /// Adds sign times the product of the factors times 2^power (power 0 but for a measure's parts at powers of
    /// their own, which lie within the products' range).
    void add(int sign, std::initializer_list<double> factors, int power = 0) {
        uint64_t m[5] = {1, 0, 0, 0, 0};  // the product of the factors' integers
        int n = 1, shift = LOW + power;
        for (double f : factors) {
            if (!std::isfinite(f))
                finite = false;
            if (f == 0 || !finite)
                return;
            if (f < 0)
                sign = -sign, f = -f;
            int e;
            uint64_t integer = static_cast<uint64_t>(std::ldexp(std::frexp(f, &e), 53));
            shift += e - 53;
            unsigned __int128 carry = 0;
            for (int i = 0; i < n; ++i) {
                carry += static_cast<unsigned __int128>(m[i]) * integer;
                m[i] = static_cast<uint64_t>(carry);
                carry >>= 64;
            }
            if (carry)
                m[n++] = static_cast<uint64_t>(carry);
        }
        if (shift < 0 || shift / 64 + n + 1 > WORDS) {  // beyond the fixed point: no sum is so held
            finite = false;
            return;
        }
        uint64_t* to = part[sign < 0 ? 1 : 0];
        int word = shift / 64, bit = shift % 64;
        unsigned __int128 carry = 0;
        for (int i = 0; i <= n; ++i) {  // the product shifted by `bit`, spilling into one more word
            uint64_t low = i < n ? m[i] << bit : 0, high = bit && i > 0 ? m[i - 1] >> (64 - bit) : 0;
            carry += static_cast<unsigned __int128>(to[word + i]) + (low | high);
            to[word + i] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
        for (int i = word + n + 1; carry && i < WORDS; ++i) {
            carry += to[i];
            to[i] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
    }

    int sign() const {
        if (!finite)
            return 0;
        for (int i = WORDS - 1; i >= 0; --i)
            if (part[0][i] != part[1][i])
                return part[0][i] > part[1][i] ? 1 : -1;
        return 0;
    }

    /// The sum's leading 64 bits, with whether any bits follow them: sign * (leading + a part of a unit below)
    /// 2^exponent, `leading` in [2^63, 2^64) (0 for a sum of 0).
    uint64_t leading(int& s, int& exponent, bool& more) const {
        exponent = 0, more = false;
        s = sign();
        if (s == 0)
            return 0;
        const uint64_t *big = part[s > 0 ? 0 : 1], *small = part[s > 0 ? 1 : 0];
        uint64_t difference[WORDS];
        unsigned borrow = 0;
        int top = 0;
        for (int i = 0; i < WORDS; ++i) {
            uint64_t d = big[i] - small[i] - borrow;
            borrow = big[i] < small[i] || (big[i] == small[i] && borrow) ? 1 : 0;
            difference[i] = d;
            if (d)
                top = i;
        }
        int shift;
        uint64_t lead = leading_bits(difference, static_cast<size_t>(top), shift, more);
        exponent = 64 * top - shift - LOW;
        return lead;
    }

    /// The sum as `mantissa` 2^exponent, the mantissa's magnitude in [0.5, 1) (0 for a sum of 0), correctly
    /// rounded: its leading 64 bits with a bit that stands for any below them, rounded once.
    double value(int& exponent) const {
        int s, e;
        bool more;
        uint64_t lead = leading(s, exponent, more);
        if (s == 0)
            return 0;
        double v = std::frexp(static_cast<double>(lead | (more ? 1 : 0)), &e);
        exponent += e;
        return s * v;
    }

    /// The sum times 2^power, correctly rounded (ties to even) once: to a double's 53 bits where it is a normal
    /// double, to a multiple of the least subnormal below, infinite past the largest double.
    double rounded(int power) const {
        int s, e;
        bool more;
        uint64_t lead = leading(s, e, more);  // |sum| 2^power = (lead + a part below) 2^e
        if (s == 0)
            return 0;
        e += power;
        int unit = std::max(e + 11, -1074), drop = unit - e;  // the result's last place; lead's bits below it
        if (drop > 64)
            return 0;  // below half the least subnormal
        uint64_t kept = drop == 64 ? 0 : lead >> drop, rest = drop == 64 ? lead : lead << (64 - drop);
        const uint64_t half = uint64_t(1) << 63;
        kept += rest > half || (rest == half && (more || (kept & 1)));
        return s * std::ldexp(static_cast<double>(kept), unit);
    }

    /// other times `sign` (1 or -1) added.
    void add(int sign, const Wide& other) {
        finite = finite && other.finite;
        if (sign == 0)
            return;
        for (int side = 0; side < 2; ++side) {
            uint64_t* to = part[sign > 0 ? side : 1 - side];
            unsigned __int128 carry = 0;
            for (int i = 0; i < WORDS; ++i) {
                carry += static_cast<unsigned __int128>(to[i]) + other.part[side][i];
                to[i] = static_cast<uint64_t>(carry);
                carry >>= 64;
            }
        }
    }

    /// The sum to 64 bits (the leading ones), as `mantissa` 2^exponent.
    long double wide_value(int& exponent) const {
        int s;
        bool more;
        uint64_t lead = leading(s, exponent, more);
        exponent += 64;
        return s * std::ldexp(static_cast<long double>(lead), -64);
    }
};

int sign_of(double v) { return (v > 0) - (v < 0); }

/// The three points' rows (x, y, x^2 + y^2) as a determinant's monomials, each with the sign `sign`.
void add_lifted(Wide& w, int sign, const double* p[3]) {
    static const int PERMUTATIONS[6][4] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 0, 2, -1},
                                           {1, 2, 0, 1}, {2, 0, 1, 1},  {2, 1, 0, -1}};
    for (const auto& s : PERMUTATIONS) {
        const double *x = p[s[0]], *y = p[s[1]], *l = p[s[2]];
        w.add(sign * s[3], {x[0], y[1], l[0], l[0]});
        w.add(sign * s[3], {x[0], y[1], l[1], l[1]});
    }
}

/// Calls `add(sign, u, v)` for each of the six monomials of (b - a) x (c - a).
template <typename Add>
void turn_monomials(double ax, double ay, double bx, double by, double cx, double cy, Add&& add) {
    add(1, bx, cy), add(-1, bx, ay), add(-1, ax, cy);
    add(-1, by, cx), add(1, by, ax), add(1, ay, cx);
}

Wide orientation_sum(double ax, double ay, double bx, double by, double cx, double cy) {
    Wide w;
    turn_monomials(ax, ay, bx, by, cx, cy, [&](int sign, double u, double v) { w.add(sign, {u, v}); });
    return w;
}

/// (b - a) . (c - a), exactly.
Wide dot_sum(double ax, double ay, double bx, double by, double cx, double cy) {
    Wide w;
    w.add(1, {bx, cx}), w.add(-1, {bx, ax}), w.add(-1, {ax, cx}), w.add(1, {ax, ax});
    w.add(1, {by, cy}), w.add(-1, {by, ay}), w.add(-1, {ay, cy}), w.add(1, {ay, ay});
    return w;
}

/// The in-circle determinant of d against a, b and c, exactly: the determinant of the rows (x, y, x^2 + y^2,
/// 1) by its last column, -A + B - C + D, each minor the determinant of the other three points' rows.
Wide incircle_sum(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const double a[2] = {ax, ay}, b[2] = {bx, by}, c[2] = {cx, cy}, d[2] = {dx, dy};
    const double* all[4] = {a, b, c, d};
    Wide w;
    for (int skip = 0; skip < 4; ++skip) {
        const double* rows[3];
        for (int i = 0, k = 0; i < 4; ++i)
            if (i != skip)
                rows[k++] = all[i];
        add_lifted(w, skip % 2 ? 1 : -1, rows);
    }
    return w;
}

/// Whether a difference is 0 or of a size whose products with another such, and the rounding errors of those
/// products, are normal doubles (as where the products of four such are): where they are taken as they are.
bool plain(double d) { return in_filter_range(d, 4); }

/// The square of (b - a) 2^k, k the difference's scale (difference_scale), with the digits its rounding loses.
CompensatedSum scaled_square(double ax, double ay, double bx, double by, int& k) {
    double x, ex, y, ey;
    two_sum(bx, -ax, x, ex);
    two_sum(by, -ay, y, ey);
    k = 0;  // differences whose squares and their errors are normal doubles are taken as they are, else scaled
    if (!(plain(x) && plain(y))) {
        k = difference_scale({bx, ax, by, ay});
        scaled_difference(bx, ax, k, x, ex);
        scaled_difference(by, ay, k, y, ey);
    }
    CompensatedSum square;
    square.add_product(x, x);
    square.add_product(y, y);
    square.add(2 * x * ex);
    square.add(2 * y * ey);
    return square;
}

/// |b - a| 2^k as c + below, c its nearest double but where the length lies within about 2^-40 of its last
/// place of a middle of two: the root of the difference's square summed with the digits its rounding loses,
/// corrected by one Newton step.
double scaled_length(double ax, double ay, double bx, double by, int& k, double& below) {
    CompensatedSum square = scaled_square(ax, ay, bx, by, k);
    double root = std::sqrt(square.value());
    below = 0;
    if (root == 0 || !std::isfinite(root))
        return root;
    double p, e, c;
    two_product(root, root, p, e);
    double correction = (((square.s - p) - e) + square.c) / (2 * root);  // square.s - p is exact: they are close
    two_sum(root, correction, c, below);
    return c;
}

}  // namespace

double determinant(double ax, double ay, double bx, double by, double cx, double cy, int& exponent) {
    return orientation_sum(ax, ay, bx, by, cx, cy).value(exponent);
}

int orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    double ux = bx - ax, uy = by - ay, vx = cx - ax, vy = cy - ay;
    double left = ux * vy, right = uy * vx, det = left - right;
    if (filtered({ux, uy, vx, vy}, 2)) {
        // In this range a product is 0 only where a difference is, and a rounded difference or product keeps
        // its sign: products of opposite signs, or one of 0, give the sign at once (points in line on an axis).
        if (left == 0 || right == 0 || (left > 0) != (right > 0))
            return sign_of(det);
        // The bound scales with the products, whose rounding it covers, not with their difference.
        if (std::fabs(det) > ORIENTATION_BOUND * (std::fabs(left) + std::fabs(right)))
            return sign_of(det);
    }
    return orientation_sum(ax, ay, bx, by, cx, cy).sign();
}

int dot(double ax, double ay, double bx, double by, double cx, double cy) {
    double ux = bx - ax, uy = by - ay, vx = cx - ax, vy = cy - ay;
    double left = ux * vx, right = uy * vy, sum = left + right;
    if (filtered({ux, uy, vx, vy}, 2) && std::fabs(sum) > ORIENTATION_BOUND * (std::fabs(left) + std::fabs(right)))
        return sign_of(sum);
    return dot_sum(ax, ay, bx, by, cx, cy).sign();
}

double dot_value(double ax, double ay, double bx, double by, double cx, double cy, int& exponent) {
    return dot_sum(ax, ay, bx, by, cx, cy).value(exponent);
}

int incircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    double adx = ax - dx, ady = ay - dy, bdx = bx - dx, bdy = by - dy, cdx = cx - dx, cdy = cy - dy;
    double bc = bdx * cdy, cb = cdx * bdy, ca = cdx * ady, ac = adx * cdy, ab = adx * bdy, ba = bdx * ady;
    double alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy, clift = cdx * cdx + cdy * cdy;
    double det = alift * (bc - cb) + blift * (ca - ac) + clift * (ab - ba);
    double permanent = (std::fabs(bc) + std::fabs(cb)) * alift + (std::fabs(ca) + std::fabs(ac)) * blift +
                       (std::fabs(ab) + std::fabs(ba)) * clift;
    if (filtered({adx, ady, bdx, bdy, cdx, cdy}, 4) && std::fabs(det) > INCIRCLE_BOUND * permanent)
        return sign_of(det);
    return incircle_sum(ax, ay, bx, by, cx, cy, dx, dy).sign();
}

double incircle_value(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                      int& exponent) {
    return incircle_sum(ax, ay, bx, by, cx, cy, dx, dy).value(exponent);
}

int behind_start(double ax, double ay, double mx, double my, double bx, double by, double px, double py) {
    // Each difference exactly, as its rounded value and error (halved first where one could overflow: the
    // sign of a sum of products of four is the same), multiplied out as products of four doubles.
    int k = std::fabs(ax) < 0x1p1021 && std::fabs(ay) < 0x1p1021 && std::fabs(mx) < 0x1p1021 &&
                    std::fabs(my) < 0x1p1021 && std::fabs(bx) < 0x1p1021 && std::fabs(by) < 0x1p1021 &&
                    std::fabs(px) < 0x1p1021 && std::fabs(py) < 0x1p1021
                ? 0
                : -1;
    double u[2][2], v[2][2], w[2][2];  // [axis][rounded, error]
    const double from[2] = {ax, ay}, m[2] = {mx, my}, b[2] = {bx, by}, p[2] = {px, py};
    for (int i = 0; i < 2; ++i) {
        scaled_difference(m[i], from[i], k, u[i][0], u[i][1]);
        scaled_difference(b[i], from[i], k, v[i][0], v[i][1]);
        scaled_difference(p[i], from[i], k, w[i][0], w[i][1]);
    }
    Wide sum;
    // sign * |s|^2 (w . t)
    auto add = [&](int sign, double s[2][2], double t[2][2]) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int e = 0; e < 2; ++e)
                    for (int f = 0; f < 2; ++f)
                        for (int g = 0; g < 2; ++g)
                            for (int h = 0; h < 2; ++h)
                                sum.add(sign, {s[i][e], s[i][f], w[j][g], t[j][h]});
    };
    add(1, u, v);
    add(-1, v, u);
    return sum.sign();
}

double distance(double ax, double ay, double bx, double by) {
    // The root of the scaled difference's square, corrected by one Newton step, is within far less than a unit
    // of its last place: only a length near the middle of two doubles is decided exactly, against the square
    // of that middle.
    int k;
    double below, c = scaled_length(ax, ay, bx, by, k, below);
    if (c == 0 || !std::isfinite(c))
        return k ? std::ldexp(c, -k) : c;
    double up = std::nextafter(c, INFINITY) - c, down = c - std::nextafter(c, 0);
    double half = below >= 0 ? up / 2 : -down / 2;
    if (std::fabs(below - half) > std::fabs(half) * 0x1p-40)
        return k ? std::ldexp(c, -k) : c;  // clearly nearer c than the middle
    // Scaled down, the difference may have lost digits below the subnormals: the middle is compared with the
    // points' own difference, in their units (scaling up loses nothing).
    double C = std::ldexp(c, -k), H = std::ldexp(half, -k);
    if (!std::isfinite(C + 2 * H))
        return C;
    MeasureSum d(true);
    for (auto [from, to] : {std::pair{ax, bx}, std::pair{ay, by}}) {  // (to - from)^2
        d.add(1, {to, to}), d.add(1, {from, from});
        d.add(-1, {from, to}), d.add(-1, {from, to});
    }
    d.add(-1, {C, C}), d.add(-1, {C, H}), d.add(-1, {C, H}), d.add(-1, {H, H});  // (C + H)^2
    int side = d.sign();
    if (side == 0) {  // on the middle: to the even one
        int exponent;
        return std::fmod(std::ldexp(std::frexp(c, &exponent), 53), 2) == 0 ? C : C + 2 * H;
    }
    return (side > 0) == (H > 0) ? C + 2 * H : C;
}

double length(double ax, double ay, double bx, double by) {
    double x, ex, y, ey;
    two_sum(bx, -ax, x, ex), two_sum(by, -ay, y, ey);
    if (!(plain(x) && plain(y)))
        return distance(ax, ay, bx, by);
    // The square of the exact differences to its first-order terms and its root in the 64 bits of a long
    // double, rounded to a double once.
    long double lx = x, ly = y;
    return static_cast<double>(std::sqrt(lx * lx + ly * ly + 2 * (lx * ex + ly * ey)));
}

double line_distance(double ax, double ay, double bx, double by, double cx, double cy) {
    // |cross| / |b - a| from the cross product and the length each to far more than a double's digits,
    // divided in the 64 bits of a long double and rounded once: within a unit in the last place (within half
    // a unit but for a part in 2^-60 of it), where a long double holds 64 bits.
    double ux, eux, uy, euy, vx, evx, vy, evy;
    two_sum(bx, -ax, ux, eux), two_sum(by, -ay, uy, euy), two_sum(cx, -ax, vx, evx), two_sum(cy, -ay, vy, evy);
    int e = 0, k;
    long double cross = 0;
    bool found = false;
    // Where the differences and their products' errors are normal doubles, the cross product of the exact
    // differences (each a difference and its error) to its second-order terms, which lie below 2^-104 of the
    // products: to beyond 2^-64 of itself unless the products nearly cancel.
    if (plain(ux) && plain(uy) && plain(vx) && plain(vy)) {
        CompensatedSum sum;
        sum.add_product(ux, vy);
        sum.add_product(-uy, vx);
        sum.add(ux * evy + eux * vy - uy * evx - euy * vx);
        double magnitude = std::fabs(ux * vy) + std::fabs(uy * vx);
        if (std::fabs(sum.value()) > 0x1p-40 * magnitude)
            cross = static_cast<long double>(sum.s) + sum.c, found = true;
    }
    if (!found)  // else exactly, as a mantissa and its power of two
        cross = orientation_sum(ax, ay, bx, by, cx, cy).wide_value(e);
    if (cross == 0)
        return 0;
    double below, length = scaled_length(ax, ay, bx, by, k, below);
    long double quotient = std::fabs(cross) / (static_cast<long double>(length) + below);
    return static_cast<double>(std::ldexp(quotient, e + k));
}

void crossing_point(double px, double py, double qx, double qy, double rx, double ry, double sx, double sy,
                    double& x, double& y) {
    // With T(u) = (s - r) x (u - r), the turns of p and q against r-s (of opposite signs), the crossing is
    // (T(p) q - T(q) p) / (T(p) - T(q)): a sum of products of three ordinates over one of two, each exact.
    Wide denominator, nx, ny;
    auto add_turn = [&](int sign, double ux, double uy, double* scale) {
        turn_monomials(rx, ry, sx, sy, ux, uy, [&](int s, double u, double v) {
            if (scale) {
                nx.add(sign * s, {u, v, scale[0]});
                ny.add(sign * s, {u, v, scale[1]});
            } else {
                denominator.add(sign * s, {u, v});
            }
        });
    };
    double p[2] = {px, py}, q[2] = {qx, qy};
    add_turn(1, px, py, q), add_turn(-1, qx, qy, p);
    add_turn(1, px, py, nullptr), add_turn(-1, qx, qy, nullptr);
    int ed, ex, ey;
    long double d = denominator.wide_value(ed), mx = nx.wide_value(ex), my = ny.wide_value(ey);
    // The crossing lies on both segments: rounding keeps it within their common bounds.
    auto within = [](double v, double a, double b, double c, double e) {
        double lo = std::fmax(std::fmin(a, b), std::fmin(c, e)), hi = std::fmin(std::fmax(a, b), std::fmax(c, e));
        return std::fmin(hi, std::fmax(lo, v));
    };
    // Each quotient in the 64 bits of a long double, rounded to a double once.
    auto quotient = [&](long double m, int e, double otherwise) {
        return d != 0 ? static_cast<double>(std::ldexp(m / d, e - ed)) : otherwise;
    };
    x = within(quotient(mx, ex, px), px, qx, rx, sx);
    y = within(quotient(my, ey, py), py, qy, ry, sy);
}

uint64_t exact_sums() { return t_exact_sums; }

// The exact sums of the measures.

struct MeasureSum::Wide : exact::Wide {
    explicit Wide(bool counted) : exact::Wide(counted) {}
};

MeasureSum::MeasureSum() : wide_(new Wide(false)) {}
MeasureSum::MeasureSum(bool behind_filter) : wide_(new Wide(behind_filter)) {}
MeasureSum::~MeasureSum() = default;
void MeasureSum::add(int sign, std::initializer_list<double> factors, int power) { wide_->add(sign, factors, power); }
void MeasureSum::add(int sign, const MeasureSum& other) { wide_->add(sign, *other.wide_); }
int MeasureSum::sign() const { return wide_->sign(); }
bool MeasureSum::finite() const { return wide_->finite; }
double MeasureSum::value(int power) const { return wide_->finite ? wide_->rounded(power) : NAN; }
long double MeasureSum::mantissa(int& exponent) const { return wide_->wide_value(exponent); }

// Numbers of any degree: magnitudes as words, lowest first, aligned to the lower of two powers of two before
// they are added.

namespace {

using Words = std::vector<uint64_t>;

/// w 2^shift, for a shift of no fewer than 0 bits.
Words shifted(const Words& w, int shift) {
    size_t whole = static_cast<size_t>(shift / 64);
    int bit = shift % 64;
    Words out(whole + w.size() + 1, 0);
    for (size_t i = 0; i < w.size(); ++i) {
        out[whole + i] |= w[i] << bit;
        if (bit)
            out[whole + i + 1] |= w[i] >> (64 - bit);
    }
    return out;
}

int compare(const Words& x, const Words& y) {
    for (size_t i = std::max(x.size(), y.size()); i-- > 0;) {
        uint64_t a = i < x.size() ? x[i] : 0, b = i < y.size() ? y[i] : 0;
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

Words added(const Words& x, const Words& y) {
    Words out(std::max(x.size(), y.size()) + 1, 0);
    unsigned __int128 carry = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        carry += static_cast<unsigned __int128>(i < x.size() ? x[i] : 0) + (i < y.size() ? y[i] : 0);
        out[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return out;
}

/// big - small, for big no less than small.
Words taken(const Words& big, const Words& small) {
    Words out(big.size(), 0);
    unsigned borrow = 0;
    for (size_t i = 0; i < big.size(); ++i) {
        uint64_t s = i < small.size() ? small[i] : 0;
        out[i] = big[i] - s - borrow;
        borrow = big[i] < s || (big[i] == s && borrow) ? 1 : 0;
    }
    return out;
}

}  // namespace

Number::Number(double v) {
    if (v == 0 || !std::isfinite(v))
        return;
    int e;
    double m = std::frexp(std::fabs(v), &e);
    sign_ = v < 0 ? -1 : 1;
    low_ = e - 53;
    words_.push_back(static_cast<uint64_t>(std::ldexp(m, 53)));
}

void Number::trim() {
    while (!words_.empty() && words_.back() == 0)
        words_.pop_back();
    size_t zeros = 0;
    while (zeros < words_.size() && words_[zeros] == 0)
        ++zeros;
    words_.erase(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(zeros));
    low_ += 64 * static_cast<int>(zeros);
    if (words_.empty())
        sign_ = 0, low_ = 0;
}

Number sum(const Number& x, const Number& y, int y_sign) {
    int ys = y.sign_ * y_sign;
    if (ys == 0)
        return x;
    Number out = y;
    out.sign_ = ys;
    if (x.sign_ == 0)
        return out;
    int low = std::min(x.low_, y.low_);
    Words a = shifted(x.words_, x.low_ - low), b = shifted(y.words_, y.low_ - low);
    out.low_ = low;
    if (x.sign_ == ys) {
        out.words_ = added(a, b);
    } else {
        int c = compare(a, b);
        out.words_ = c > 0 ? taken(a, b) : taken(b, a);
        out.sign_ = c > 0 ? x.sign_ : c < 0 ? ys : 0;
    }
    out.trim();
    return out;
}

Number operator+(const Number& x, const Number& y) { return sum(x, y, 1); }
Number operator-(const Number& x, const Number& y) { return sum(x, y, -1); }

Number Number::operator-() const {
    Number out = *this;
    out.sign_ = -sign_;
    return out;
}

Number operator*(const Number& x, const Number& y) {
    Number out;
    if (x.sign_ == 0 || y.sign_ == 0)
        return out;
    out.sign_ = x.sign_ * y.sign_;
    out.low_ = x.low_ + y.low_;
    out.words_.assign(x.words_.size() + y.words_.size(), 0);
    for (size_t i = 0; i < x.words_.size(); ++i) {
        unsigned __int128 carry = 0;
        for (size_t j = 0; j < y.words_.size(); ++j) {
            carry += static_cast<unsigned __int128>(x.words_[i]) * y.words_[j] + out.words_[i + j];
            out.words_[i + j] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
        out.words_[i + y.words_.size()] = static_cast<uint64_t>(carry);
    }
    out.trim();
    return out;
}

/// The magnitude's leading 64 bits, the highest set, as `lead` 2^exponent, with whether any bit follows them.
uint64_t Number::leading(int& exponent, bool& more) const {
    size_t top = words_.size() - 1;
    int shift;
    uint64_t lead = leading_bits(words_.data(), top, shift, more);
    exponent = low_ + 64 * static_cast<int>(top) - shift;
    return lead;
}

double Number::value(int& exponent) const {
    exponent = 0;
    if (sign_ == 0)
        return 0;
    bool more;
    int k, e;
    uint64_t lead = leading(k, more);
    double v = std::frexp(static_cast<double>(lead | (more ? 1 : 0)), &e);  // rounded once
    exponent = k + e;
    return sign_ * v;
}

long double Number::wide_value(int& exponent) const {
    exponent = 0;
    if (sign_ == 0)
        return 0;
    bool more;
    uint64_t lead = leading(exponent, more);
    exponent += 64;
    return sign_ * std::ldexp(static_cast<long double>(lead), -64);
}

}  // namespace exact
}  // namespace standin
