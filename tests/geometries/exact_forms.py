"""Exact oracles of the geometry measures, and the checks that compare the stand-in with them. The measures of
the arc through three points by their closed forms, worked out with mpmath at as many digits as they need from
the exact values of the doubles given (so that nearly straight and nearly full arcs, and arcs far from the
origin, lose nothing), and whether the three are in a row by exact rational arithmetic; then rounded to
doubles once; areas and centroids of linear polygons by `fractions`; the significant digits of a double's
shortest text (`repr`); the distance from a point to an arc about its exact centre (`exact_to_arc`). Measures are
compared in units of the last place of what they measure (`ulps`)."""
import math
import re
from fractions import Fraction

from floats import ulp

import support
import tarnex.terrava as tt

G = tt.geometries
C = tt.common
ISO = G.WktVariant.ISO

# Within a few units in the last place of what is measured (of the arc's size for a position).
FEW = 16


def orientation(a, b, c):
    """The exact sign of the turn a -> b -> c."""
    (ax, ay), (bx, by), (cx, cy) = [(Fraction(p[0]), Fraction(p[1])) for p in (a, b, c)]
    d = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    return (d > 0) - (d < 0)


def straightness(a, m, b):
    """How many decimal digits the turn at m lies below the lengths of its sides (0 for a clear turn): what a
    closed form of the arc loses, five times over, to its nearly straight sweep (s - sin s, then the centroid
    against the radius)."""
    (ax, ay), (mx, my), (bx, by) = [(Fraction(p[0]), Fraction(p[1])) for p in (a, m, b)]
    cross = abs((ax - mx) * (by - my) - (ay - my) * (bx - mx))
    sides = (ax - mx) ** 2 + (ay - my) ** 2 + (bx - mx) ** 2 + (by - my) ** 2
    if cross == 0 or sides == 0:
        return 0
    ratio = cross / sides
    bits = ratio.denominator.bit_length() - ratio.numerator.bit_length()
    return max(0, int(bits * 0.30103) + 1)


class Arc:
    """kind ("point", "line", "circle", "arc"; three points in a row make a line, a circle whose radius or
    centre is beyond the doubles is still an arc's), and for a circle or arc: centre, radius, start angle, signed
    sweep, length, segment area and centroid, curve centroid and bounds, each as a float (the centre and radius
    infinite where they pass the largest double); for a circle or arc its length and curve centroid unrounded too."""

    def __init__(self, a, m, b):
        import mpmath
        mp = mpmath.mp
        mp.dps = 60 + 5 * straightness(a, m, b)
        self.a, self.m, self.b = a, m, b
        A, M, B = [(mpmath.mpf(p[0]), mpmath.mpf(p[1])) for p in (a, m, b)]
        if a == b:
            if m == a:
                self.kind, self.length = "point", 0.0
                return
            self.kind = "circle"
            c = ((A[0] + M[0]) / 2, (A[1] + M[1]) / 2)
            r = mpmath.hypot(M[0] - A[0], M[1] - A[1]) / 2
            start, sweep = mpmath.atan2(A[1] - c[1], A[0] - c[0]), 2 * mp.pi
        else:
            turn = orientation(a, m, b)
            if turn == 0:
                self.kind = "line"
                self.length = float(mpmath.hypot(M[0] - A[0], M[1] - A[1]) + mpmath.hypot(B[0] - M[0], B[1] - M[1]))
                return
            self.kind = "arc"
            # The circumcentre, about A.
            mx, my, bx, by = M[0] - A[0], M[1] - A[1], B[0] - A[0], B[1] - A[1]
            d = 2 * (mx * by - my * bx)
            mm, bb = mx * mx + my * my, bx * bx + by * by
            c = (A[0] + (by * mm - my * bb) / d, A[1] + (mx * bb - bx * mm) / d)
            r = mpmath.hypot(A[0] - c[0], A[1] - c[1])
            start = mpmath.atan2(A[1] - c[1], A[0] - c[0])
            end = mpmath.atan2(B[1] - c[1], B[0] - c[0])
            ccw = (end - start) % (2 * mp.pi)
            sweep = ccw if turn > 0 else ccw - 2 * mp.pi
        s = abs(sweep)
        mid = start + sweep / 2
        self.centre = (float(c[0]), float(c[1]))
        self.radius, self.start, self.sweep = float(r), float(start), float(sweep)
        self.length = float(r * s)
        self.segment_area = float(r * r * (s - mpmath.sin(s)) / 2)
        # Unrounded too, to weigh the arc among other curves where its length is no double.
        self.exact_length, self.exact_curve_centroid = r * s, c
        if self.kind == "circle":
            self.segment_centroid = self.curve_centroid = self.centre
        else:
            d_seg = 4 * r * mpmath.sin(s / 2) ** 3 / (3 * (s - mpmath.sin(s)))
            d_curve = r * mpmath.sin(s / 2) / (s / 2)
            self.segment_centroid = (float(c[0] + d_seg * mpmath.cos(mid)), float(c[1] + d_seg * mpmath.sin(mid)))
            self.curve_centroid = (float(c[0] + d_curve * mpmath.cos(mid)), float(c[1] + d_curve * mpmath.sin(mid)))
            self.exact_curve_centroid = (c[0] + d_curve * mpmath.cos(mid), c[1] + d_curve * mpmath.sin(mid))
        xs, ys = [A[0], B[0]], [A[1], B[1]]
        for k in range(4):  # the points of the circle at a quarter turn that the arc passes
            axis = k * mp.pi / 2
            ahead = ((axis - start) if sweep > 0 else (start - axis)) % (2 * mp.pi)
            if ahead <= s:
                xs.append(c[0] + r * mpmath.cos(axis))
                ys.append(c[1] + r * mpmath.sin(axis))
        self.bounds = tuple(float(v) for v in (min(xs), min(ys), max(xs), max(ys)))

    @property
    def size(self):
        """What a coordinate of the arc is measured against: its points' magnitude and its chord's length."""
        return max(abs(v) for p in (self.a, self.m, self.b) for v in p[:2]) + math.dist(self.a[:2], self.m[:2])


def ulps(got, expected, scale):
    """How many units in the last place of `scale` lie between the two; a NaN lies beyond any number of them, so
    that no max() of these figures passes one over."""
    if got == expected:
        return 0.0
    apart = abs(got - expected)
    return apart / ulp(abs(scale) or 1.0) if apart == apart else math.inf


def circular(a, m, b):
    return G.Geometry.from_text("CIRCULARSTRING (%r %r, %r %r, %r %r)" % (*a, *m, *b))


def segment_polygon(a, m, b):
    """The curve polygon between the arc and its chord."""
    return G.Geometry.from_text("CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (%r %r, %r %r, %r %r), (%r %r, %r %r)))"
                                % (*a, *m, *b, *b, *a))


def check_arc(a, m, b):
    """The stand-in's measures of the arc through a, m, b (as a circular string, the segment it bounds and a
    CircularArc) against the closed forms."""
    exact = Arc(a, m, b)
    g, value = circular(a, m, b), C.CircularArc(*a, *m, *b)
    assert (value.is_point, value.is_line, value.is_circle) == tuple(exact.kind == k for k in ("point", "line", "circle"))
    for length in (g.get_length(), value.length):
        assert ulps(length, exact.length, exact.length) <= FEW
    if exact.kind in ("point", "line"):
        return
    size = exact.size + max(exact.bounds[2] - exact.bounds[0], exact.bounds[3] - exact.bounds[1])
    assert value.is_clockwise is (exact.kind == "arc" and exact.sweep < 0)
    if abs(abs(exact.sweep) - math.pi) > 1e-9:
        assert value.is_minor is (exact.kind == "arc" and abs(exact.sweep) <= math.pi)
    if math.isinf(exact.radius):  # beyond the doubles, as is its centre on the side the arc bulges from
        assert value.radius == math.inf
    else:
        assert ulps(value.radius, exact.radius, exact.radius) <= FEW
        centre = value.circle_center
        assert max(ulps(centre.x, exact.centre[0], exact.radius + size),
                   ulps(centre.y, exact.centre[1], exact.radius + size)) <= FEW
    e = g.get_extent()
    box = C.BoundingRectangle(*a, *a)
    value.grow_bounding_rectangle(box)
    for got in ((e.x_min, e.y_min, e.x_max, e.y_max), (box.x_min, box.y_min, box.x_max, box.y_max)):
        assert max(ulps(v, w, size) for v, w in zip(got, exact.bounds)) <= FEW, (got, exact.bounds)
        assert all(got[0] <= p[0] <= got[2] and got[1] <= p[1] <= got[3] for p in (a, m, b)), got  # its own points
    c = g.get_centroid()
    assert max(ulps(c.x, exact.curve_centroid[0], size), ulps(c.y, exact.curve_centroid[1], size)) <= FEW
    s = segment_polygon(a, m, b)
    if math.isinf(exact.segment_area):  # beyond the doubles: the area overflows, its centroid does not
        assert s.get_area() == math.inf
    else:
        assert ulps(s.get_area(), exact.segment_area, exact.segment_area) <= FEW * 4
    c = s.get_centroid()
    assert max(ulps(c.x, exact.segment_centroid[0], size), ulps(c.y, exact.segment_centroid[1], size)) <= FEW


def rings_of(text):
    """The rings of a linear text, each a list of exact (x, y), the exterior of each polygon first (True)."""
    out = []
    for polygon in re.findall(r"\(\(([^()]*(?:\),\s*\([^()]*)*)\)\)", text):
        for i, ring in enumerate(re.split(r"\),\s*\(", polygon)):
            out.append((i == 0, [tuple(Fraction(float(v)) for v in p.split()) for p in ring.split(",")]))
    return out


def exact_measures(text):
    """Area and centroid by exact rational arithmetic (the exteriors add, the holes take away), and what each is
    measured against: the sum of the rings' areas, the largest ordinate of a vertex."""
    area = cx = cy = whole = Fraction(0)
    for exterior, ring in rings_of(text):
        a = x = y = Fraction(0)
        for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
            t = (x0 * y1 - x1 * y0) / 2
            a, x, y = a + t, x + t * (x0 + x1) / 3, y + t * (y0 + y1) / 3
        sign = 1 if (a > 0) == exterior else -1
        area, cx, cy, whole = area + sign * a, cx + sign * x, cy + sign * y, whole + abs(a)
    reach = [max(abs(p[k]) for _, ring in rings_of(text) for p in ring) for k in (0, 1)]
    return area, cx / area, cy / area, whole, reach


def check_far_apart(text):
    """Area and centroid within a few ulps of exact arithmetic: of the rings' areas and of the vertices'
    ordinates, which a sum of parts on either side of the origin may cancel to a result far below."""
    g = G.Geometry.from_text(text)
    area, cx, cy, whole, (x_reach, y_reach) = exact_measures(text)
    c = g.get_centroid()
    assert ulps(g.get_area(), float(area), float(whole)) <= 4
    assert max(ulps(c.x, float(cx), float(x_reach)), ulps(c.y, float(cy), float(y_reach))) <= 4


def significant(token):
    """The significant digits of a decimal text, without sign, point, exponent or zeros at either end."""
    digits = re.sub(r"[eE].*$", "", token.lstrip("+-")).replace(".", "")
    return digits.strip("0") or "0"


def assert_written_shortest(v):
    text = G.Point(v, -v).as_text(ISO)
    tokens = re.findall(r"[-+0-9.eE]+", text)
    assert len(tokens) == 2
    for token, value in zip(tokens, (v, -v)):
        back = float(token)
        assert back == value and math.copysign(1, back) == math.copysign(1, value), token
        assert significant(token) == significant(repr(value)), token
    again = G.Geometry.from_text(text)
    assert (again.x, again.y) == (v, -v)


# How many units in its last place a distance may lie from the exact one: the powers, differences of squares and
# signs are exact, the sizes they are divided by taken to a long double's 64 bits, and the distance rounded once
# from them: half a unit, and 2^-7 of one more at the most (the worst of 6,000 drawn arcs with points, segments
# and arcs about them is 0.5010). A distance among the subnormals is within one of the least of them.
DISTANCE_ULPS = 0.51
SUBNORMAL_ULPS = 1


def circle(a, m, b):
    """The centre and squared radius of the circle through three points, exactly."""
    (ax, ay), (mx, my), (bx, by) = [(Fraction(p[0]), Fraction(p[1])) for p in (a, m, b)]
    ux, uy, vx, vy = mx - ax, my - ay, bx - ax, by - ay
    d = 2 * (ux * vy - uy * vx)
    mm, bb = ux * ux + uy * uy, vx * vx + vy * vy
    cx, cy = ax + (vy * mm - uy * bb) / d, ay + (ux * bb - vx * mm) / d
    return (cx, cy), (ax - cx) ** 2 + (ay - cy) ** 2, (d > 0) - (d < 0)


def real(mpmath, f):
    return mpmath.mpf(f.numerator) / f.denominator


def root(mpmath, f):
    return mpmath.sqrt(real(mpmath, f))


def exact_to_arc(a, m, b, p):
    """The distance from p to the arc from a through m to b, as an mpmath number (0 on it)."""
    mpmath = support.oracle("mpmath")
    mpmath.mp.dps = 60
    (cx, cy), r2, turn = circle(a, m, b)
    px, py = Fraction(p[0]), Fraction(p[1])
    d2 = (px - cx) ** 2 + (py - cy) ** 2

    def cross(u, v):  # (u - o) x (v - o)
        return (Fraction(u[0]) - cx) * (Fraction(v[1]) - cy) - (Fraction(u[1]) - cy) * (Fraction(v[0]) - cx)

    # Seen from the centre between the ends: within the wedge of a and b, or outside the wedge of b and a for an
    # arc of more than half the circle (the centre on m's side of the chord).
    after_a, before_b = cross(a, p) * turn >= 0, cross(p, b) * turn >= 0
    major = cross(a, b) * turn < 0 or (cross(a, b) == 0 and cross(a, m) * turn > 0 and cross(m, b) * turn > 0)
    if (after_a or before_b if major else after_a and before_b) or d2 == 0:
        power = d2 - r2
        return abs(real(mpmath, power)) / (root(mpmath, d2) + root(mpmath, r2))
    return min(root(mpmath, (px - Fraction(q[0])) ** 2 + (py - Fraction(q[1])) ** 2) for q in (a, b))
