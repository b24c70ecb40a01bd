"""Distances from points to arcs, against exact arithmetic: the power of the point (its squared distance to the
centre less the radius squared, exact with `fractions`), over the sum of the two distances (mpmath), where the
point is seen from the centre between the arc's ends, else the distance to the nearer end. A point a last place
outside an arc, or a last place inside a curve, is apart from it; one a last place inside a curve polygon, or on
its arc, is not. Circles about the origin at scales from a few subnormals to 1e203, half discs and
multi-surfaces of them, and arcs nearly straight at every scale of chord and rise, their radii beyond the
doubles. Arcs against segments and other arcs, either way round, at the same scales, against the least of the
distances between the points where each can be nearest the other, worked out about the exact centres: 0 exactly
where they touch or cross."""
import math
from fractions import Fraction

import hypothesis
import pytest

import support
import tarnex.terrava as tt
from exact_forms import DISTANCE_ULPS as ULPS, FEW, SUBNORMAL_ULPS, Arc, circle, exact_to_arc, segment_polygon
from floats import nextafter, ulp

G = tt.geometries
st = hypothesis.strategies

def arcs_of(points):
    """The arcs of a circular string's points, three by three."""
    return [points[i:i + 3] for i in range(0, len(points) - 2, 2)]


def exact_to_curve(points, p):
    return min(exact_to_arc(*arc, p) for arc in arcs_of(points))


def assert_apart(got, exact):
    """got within ULPS units of its last place of the exact distance, which is not 0: never 0 itself."""
    assert type(got) is float
    assert exact > 0 and got > 0, (got, float(exact))
    assert abs(got - exact) <= ULPS * ulp(got), (got, float(exact))


def text(points):
    return ", ".join("%r %r" % p for p in points)


def ring_texts(points):
    """The curve, the curve polygon it bounds and a multi-surface of that polygon, as texts."""
    ring = "CIRCULARSTRING (%s)" % text(points)
    return "CURVEPOLYGON (%s)" % ring, "MULTISURFACE (CURVEPOLYGON (%s))" % ring, ring


def scaled(points, unit):
    return [(x * unit, y * unit) for x, y in points]


CIRCLE = [(1.0, 0.0), (0.0, 1.0), (-1.0, 0.0), (0.0, -1.0), (1.0, 0.0)]
UNITS = {"1": 1.0, "1.57e203": 1.57e203, "1e-300": 1e-300, "2^-1000": 2.0 ** -1000, "1e300": 1e300}


@pytest.mark.parametrize("unit", UNITS)
def test_a_point_a_last_place_outside_a_circle_is_apart_from_it_and_one_inside_is_not(unit):
    points = scaled(CIRCLE, UNITS[unit])
    top = points[1][1]
    polygon, multi, curve = ring_texts(points)
    half = "CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (%s), (%s)))" % (text(points[:3]), text([points[2], points[0]]))
    for p in [(0.0, nextafter(top, math.inf)), (nextafter(-top, -math.inf), 0.0),
              (nextafter(top, math.inf) * math.sqrt(0.5), nextafter(top, math.inf) * math.sqrt(0.5))]:
        if Fraction(p[0]) ** 2 + Fraction(p[1]) ** 2 <= Fraction(top) ** 2:
            continue  # rounded back inside
        exact = exact_to_curve(points, p)
        for shape in (polygon, multi, curve) + ((half,) if p[1] >= 0 else ()):
            g = G.Geometry.from_text(shape)
            assert_apart(G.Point(*p).get_distance_to(g), exact)
            assert_apart(g.get_distance_to(G.Point(*p)), exact)
    inside = (0.0, nextafter(top, 0))
    for shape in (polygon, multi, half):
        assert G.Point(*inside).get_distance_to(G.Geometry.from_text(shape)) == 0.0
    assert_apart(G.Point(*inside).get_distance_to(G.Geometry.from_text(curve)), exact_to_curve(points, inside))
    assert G.Point(*points[1]).get_distance_to(G.Geometry.from_text(curve)) == 0.0


def test_the_points_the_issue_names_measure_their_last_place():
    g = G.Geometry.from_text("CURVEPOLYGON (CIRCULARSTRING (1 0, 0 1, -1 0, 0 -1, 1 0))")
    assert G.Point(0.0, 1.0000000000000002).get_distance_to(g) == pytest.approx(2.220446049250313e-16, rel=1e-15)


# Arcs a few subnormals across, their points whole units of the least subnormal on a circle of 10 units about
# the origin: the circle's top is a point of the arc, and the points below it are inside.
TINY = "CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (4e-323 -3e-323, -3e-323 -4e-323, 5e-323 0), (5e-323 0, 4e-323 -3e-323)))"
TINY_POINTS = [(4e-323, -3e-323), (-3e-323, -4e-323), (5e-323, 0.0)]


@pytest.mark.parametrize("p", [(0.0, 5e-323), (0.0, 4.4e-323), (-5e-323, 0.0), (3e-323, 4e-323), (-1e-323, 4.4e-323),
                               (0.0, 5.4e-323), (-5.4e-323, 0.0), (3.5e-323, 4e-323), (-1e-323, 4.9e-323)])
def test_an_arc_a_few_subnormals_across_holds_its_own_points(p):
    g = G.Geometry.from_text(TINY)
    got = (G.Point(*p).get_distance_to(g), g.get_distance_to(G.Point(*p)))
    if Fraction(p[0]) ** 2 + Fraction(p[1]) ** 2 <= Fraction(5e-323) ** 2:  # none lies in the segment cut away
        assert got == (0.0, 0.0)
    else:
        exact = exact_to_arc(*TINY_POINTS, p)
        assert got[0] > 0 and got[0] == got[1]
        assert abs(got[0] - exact) <= 2 * 5e-324, (got, float(exact))  # the answers are subnormals too
    e = g.get_extent()
    assert (e.x_min, e.y_min, e.x_max, e.y_max) == (-5e-323, -5e-323, 5e-323, 5e-323)


# (chord, rise): the arc from (0, 0) through (chord / 2, rise) to (chord, 0), its radius chord^2 / (8 rise) from
# about one to beyond the doubles.
STRAIGHTISH = [(2.0, 0.5), (2.0, 1e-150), (2.0, 2.5e-309), (1e10, 1e-290), (1e155, 7.0), (1e155, 1e-140),
               (1e200, 1e80), (1e300, 1.0), (1e-300, 1e-310)]


@pytest.mark.parametrize("chord, rise", STRAIGHTISH)
def test_points_about_a_nearly_straight_arc_at_every_scale(chord, rise):
    a, m, b = (0.0, 0.0), (chord / 2, rise), (chord, 0.0)
    polygon, curve = segment_polygon(a, m, b), G.Geometry.from_text("CIRCULARSTRING (%s)" % text([a, m, b]))
    above, below = (chord / 2, nextafter(rise, math.inf)), (chord / 2, nextafter(rise, 0))
    assert G.Point(*m).get_distance_to(curve) == 0.0 == G.Point(*m).get_distance_to(polygon)
    assert G.Point(*below).get_distance_to(polygon) == 0.0
    assert G.Point(chord / 2, rise / 2).get_distance_to(polygon) == 0.0
    for p in (above, below, (chord / 2, 2 * rise), (chord / 2, -rise), (chord / 4, rise), (-chord / 8, rise),
              (chord * 1.5, -rise)):
        exact = exact_to_arc(a, m, b, p)
        assert_apart(G.Point(*p).get_distance_to(curve), exact)
        if p not in (below,) and p[1] > 0:
            assert_apart(G.Point(*p).get_distance_to(polygon), exact)


def test_an_arc_whose_radius_is_beyond_the_doubles_bounds_its_segment():
    support.oracle("mpmath")
    a, m, b = (0.0, 0.0), (5e199, 1e80), (1e200, 0.0)
    g = segment_polygon(a, m, b)
    assert G.Point(2.5e199, 6e79).get_distance_to(g) == 0.0
    exact = Arc(a, m, b)
    assert math.isinf(exact.radius) and exact.kind == "arc"
    assert abs(g.get_area() - exact.segment_area) <= FEW * ulp(exact.segment_area)
    assert g.get_area() == pytest.approx(2 / 3 * 1e280, rel=1e-12)
    c = g.get_centroid()  # the segment's, two fifths of the rise up; not the triangle's, a third of it
    assert abs(c.y - exact.segment_centroid[1]) <= FEW * ulp(exact.segment_centroid[1]) and c.x == 5e199


# Arcs of the unit circle of every sweep, either way round (start, middle, end angles in turns).
SWEEPS = {"a quarter": (0.0, 0.125, 0.25), "a half": (0.0, 0.25, 0.5), "three quarters": (0.0, 0.5, 0.75),
          "nearly all": (0.1, 0.55, 0.99), "a quarter, clockwise": (0.25, 0.125, 0.0),
          "three quarters, clockwise": (0.75, 0.5, 0.0), "nearly all, clockwise": (0.99, 0.55, 0.1)}


@pytest.mark.parametrize("unit", ["1", "1e-300", "1e300"])
@pytest.mark.parametrize("sweep", SWEEPS)
def test_a_point_is_as_far_from_an_arc_as_its_circle_where_it_sees_it_else_as_its_nearer_end(sweep, unit):
    k = UNITS[unit]
    a, m, b = [(k * math.cos(2 * math.pi * t), k * math.sin(2 * math.pi * t)) for t in SWEEPS[sweep]]
    g = G.Geometry.from_text("CIRCULARSTRING (%s)" % text([a, m, b]))
    for i in range(24):
        for reach in (0.0, 0.5, 1.5, 3.0):
            t = 2 * math.pi * (i + 0.5) / 24
            p = (reach * k * math.cos(t), reach * k * math.sin(t))
            assert_apart(G.Point(*p).get_distance_to(g), exact_to_arc(a, m, b, p))


@st.composite
def arcs_and_points(draw):
    """Three points that turn and a fourth, whole numbers of a power of two from the subnormals' to about 1e300;
    the fourth at times a last place from the first, or from the middle one."""
    e = draw(st.integers(-1074, 960))
    digits = st.integers(-2 ** 20, 2 ** 20)
    points = [(math.ldexp(draw(digits), e), math.ldexp(draw(digits), e)) for _ in range(4)]
    a, m, b, p = points
    (ax, ay), (mx, my), (bx, by) = [(Fraction(v[0]), Fraction(v[1])) for v in (a, m, b)]
    hypothesis.assume((mx - ax) * (by - ay) != (my - ay) * (bx - ax))
    near = draw(st.sampled_from([None, a, m]))
    if near is not None:
        p = (nextafter(near[0], draw(st.sampled_from([-math.inf, math.inf]))), near[1])
    return a, m, b, p


@hypothesis.given(arcs_and_points())
def test_a_point_is_as_far_from_an_arc_as_exact_arithmetic_says_at_any_magnitude(drawn):
    a, m, b, p = drawn
    exact = exact_to_arc(a, m, b, p)
    got = G.Point(*p).get_distance_to(G.Geometry.from_text("CIRCULARSTRING (%s)" % text([a, m, b])))
    if exact == 0:
        assert got == 0.0
    elif exact < 2 ** -1022:  # among the subnormals, to within a few of the least
        assert 0 < got and abs(got - exact) <= SUBNORMAL_ULPS * 5e-324, (got, float(exact))
    else:
        assert_apart(got, exact)


# Arcs against segments and other arcs: the least of the ends' distances to the other piece, of 0 where a
# crossing of the circle with the other lies on both, and of the distances to the other piece from the points
# of each arc on the line through its centre that is normal to the segment or passes through the other centre:
# worked out about the exact centres (`circle`) in reals of 90 digits (more where the rows need them), from
# `decimal` (every build) and again from mpmath (where it imports).
class Reals:
    """The reals of a witness to `digits` digits: `real` of a Fraction, `root` of a real, and a context to work
    in."""

    def __init__(self, witness, digits=90):
        self.digits = digits
        if witness == "decimal":
            import decimal
            self.context = decimal.localcontext(decimal.Context(prec=digits, Emin=-999999, Emax=999999))
            self.real = lambda f: decimal.Decimal(f.numerator) / decimal.Decimal(f.denominator)
            self.root = lambda x: x.sqrt()
        else:
            mpmath = support.oracle("mpmath")
            self.context = mpmath.workdps(digits)
            self.real = lambda f: mpmath.mpf(f.numerator) / f.denominator
            self.root = mpmath.sqrt

    def point(self, p):
        return tuple(self.real(Fraction(v)) for v in p)

    def length(self, x, y):
        return self.root(x * x + y * y)


class Curve:
    """The arc from a through m to b about its exact centre, in the reals of `reals`."""

    def __init__(self, reals, a, m, b):
        (cx, cy), r2, self.turn = circle(a, m, b)

        def cross(u, v):  # (u - o) x (v - o)
            return (Fraction(u[0]) - cx) * (Fraction(v[1]) - cy) - (Fraction(u[1]) - cy) * (Fraction(v[0]) - cx)

        self.major = cross(a, b) * self.turn < 0 or (cross(a, b) == 0 and cross(a, m) * self.turn > 0)
        self.reals, self.centre, self.radius = reals, reals.point((cx, cy)), reals.root(reals.real(r2))
        self.ends = [reals.point(a), reals.point(b)]

    def holds(self, v):
        """Whether the direction v from the centre passes through the arc."""
        (ax, ay), (bx, by) = [(e[0] - self.centre[0], e[1] - self.centre[1]) for e in self.ends]
        after, before = (ax * v[1] - ay * v[0]) * self.turn >= 0, (v[0] * by - v[1] * bx) * self.turn >= 0
        return (after or before) if self.major else (after and before)

    def to_point(self, p):
        v = (p[0] - self.centre[0], p[1] - self.centre[1])
        if self.holds(v):
            return abs(self.reals.length(*v) - self.radius)
        return min(self.reals.length(p[0] - e[0], p[1] - e[1]) for e in self.ends)

    def on_centre_line(self, v):
        """The arc's points in the directions v and -v from the centre, where it passes them."""
        n = self.reals.length(*v)
        return [(self.centre[0] + k * self.radius * v[0] / n, self.centre[1] + k * self.radius * v[1] / n)
                for k in (1, -1) if self.holds((k * v[0], k * v[1]))]


def to_segment(reals, p, c, d):
    sx, sy, px, py = d[0] - c[0], d[1] - c[1], p[0] - c[0], p[1] - c[1]
    t = max(0, min(1, (px * sx + py * sy) / (sx * sx + sy * sy)))
    return reals.length(px - t * sx, py - t * sy)


def exact_arc_to_segment(reals, arc, c, d):
    a = Curve(reals, *arc)
    c, d = reals.point(c), reals.point(d)
    near = [a.to_point(c), a.to_point(d)] + [to_segment(reals, e, c, d) for e in a.ends]
    s, q = (d[0] - c[0], d[1] - c[1]), (c[0] - a.centre[0], c[1] - a.centre[1])
    ss, bs = s[0] * s[0] + s[1] * s[1], s[0] * q[0] + s[1] * q[1]
    disc = bs * bs - ss * (q[0] * q[0] + q[1] * q[1] - a.radius * a.radius)
    roots = [(-bs + k * reals.root(disc)) / ss for k in (1, -1)] if disc >= 0 else []
    for t in roots:
        if 0 <= t <= 1 and a.holds((q[0] + t * s[0], q[1] + t * s[1])):
            near.append(0 * t)
    foot = -bs / ss
    if 0 < foot < 1:
        near.append(a.to_point((c[0] + foot * s[0], c[1] + foot * s[1])))
    # the circle's points on the normal through the centre, to the segment
    near += [to_segment(reals, p, c, d) for p in a.on_centre_line((-s[1], s[0]))]
    return min(near)


def exact_arc_to_arc(reals, first, second):
    p, q = Curve(reals, *first), Curve(reals, *second)
    near = [p.to_point(e) for e in q.ends] + [q.to_point(e) for e in p.ends]
    v = (q.centre[0] - p.centre[0], q.centre[1] - p.centre[1])
    dc = reals.length(*v)
    if dc == 0:  # concentric: the radii apart along a direction through both
        if any(q.holds((e[0] - p.centre[0], e[1] - p.centre[1])) for e in p.ends) or \
                any(p.holds((e[0] - q.centre[0], e[1] - q.centre[1])) for e in q.ends):
            near.append(abs(p.radius - q.radius))
        return min(near)
    along = (dc * dc + p.radius ** 2 - q.radius ** 2) / (2 * dc)
    if p.radius ** 2 >= along ** 2:
        h = reals.root(p.radius ** 2 - along ** 2)
        for k in (1, -1):
            x = (v[0] * along - k * v[1] * h) / dc, (v[1] * along + k * v[0] * h) / dc  # from p's centre
            if p.holds(x) and q.holds((x[0] - v[0], x[1] - v[1])):
                near.append(0 * h)
    near += [q.to_point(x) for x in p.on_centre_line(v)] + [p.to_point(x) for x in q.on_centre_line(v)]
    return min(near)


WITNESSES = ["decimal", "mpmath"]


def check_distance(reals, got, exact, size):
    """got against the exact distance: 0 where the exact one is 0 (or below the pieces' size by all but 30 of the
    reals' digits, where they round a touch), else apart and within ULPS of its last place (SUBNORMAL_ULPS among
    the subnormals)."""
    assert type(got) is float
    if exact <= reals.real(Fraction(size)) * reals.real(Fraction(1, 10 ** (reals.digits - 30))):
        assert got == 0.0, (got, exact)
        return
    assert got > 0, (got, exact)
    off = abs(reals.real(Fraction(got)) - exact) / reals.real(Fraction(ulp(got)))
    assert float(off) <= (SUBNORMAL_ULPS if got < 2 ** -1022 else ULPS), (got, exact, float(off))


def measured(first, second):
    """The distance both ways round, which agree."""
    g, h = [G.Geometry.from_text(t) for t in (first, second)]
    got = g.get_distance_to(h)
    assert h.get_distance_to(g) == got
    return got


def arc_text(arc):
    return "CIRCULARSTRING (%s)" % text(arc)


def segment_text(c, d):
    return "LINESTRING (%s)" % text([c, d])


def size_of(*points):
    return max(abs(v) for p in points for v in p)


def test_a_segment_a_unit_above_an_arc_of_a_radius_of_1000_is_a_unit_from_it():
    for arc in ([(1000.0, 0.0), (0.0, 1000.0), (-1000.0, 0.0)], [(-1000.0, 0.0), (0.0, 1000.0), (1000.0, 0.0)]):
        assert measured(arc_text(arc), "LINESTRING (-50 1001, 50 1001)") == 1.0


# Arcs of the unit circle, either way round (start, middle and end), and segments (their ends) and arcs (the
# start, middle and end) against them: apart, crossing, touching, within the circle, beyond an end.
HALF, THREE_QUARTERS = [(1.0, 0.0), (0.0, 1.0), (-1.0, 0.0)], [(1.0, 0.0), (-1.0, 0.0), (0.0, -1.0)]
UNIT_ARCS = {"a half": HALF, "a half, clockwise": HALF[::-1], "three quarters": THREE_QUARTERS,
             "three quarters, clockwise": THREE_QUARTERS[::-1]}
SEGMENTS = {"above the top": ((-0.05, 1.001), (0.05, 1.001)), "beside": ((1.5, 0.5), (3.0, 0.5)),
            "across the top": ((0.0, 0.5), (0.0, 1.5)), "touching the top": ((-1.0, 1.0), (1.0, 1.0)),
            "inside": ((-0.5, 0.2), (0.5, 0.2)), "below the bottom": ((-0.05, -1.001), (0.05, -1.001)),
            "across the chord's line": ((-2.0, -0.5), (2.0, -0.5)), "across twice": ((-2.0, 0.5), (2.0, 0.5)),
            "from the centre down": ((0.0, 0.5), (0.0, -1.5)),
            "touching the bottom": ((-1.0, -1.0), (1.0, -1.0)), "to the left": ((-3.0, -0.25), (-1.25, 0.75))}
OTHER_ARCS = {"concentric, larger": [(1.001, 0.0), (0.0, 1.001), (-1.001, 0.0)],
              "concentric, smaller, below": [(-0.5, 0.0), (0.0, -0.5), (0.5, 0.0)],
              "a circle above, its lower half": [(-1.0, 3.0), (0.0, 2.0), (1.0, 3.0)],
              "touching at the top": [(-1.0, 2.0), (0.0, 1.0), (1.0, 2.0)],
              "touching at an end": [(1.0, 0.0), (2.0, 1.0), (3.0, 0.0)],
              "crossing": [(0.0, 0.0), (1.0, 1.0), (2.0, 0.0)],
              "crossing its circle below": [(0.0, 0.0), (1.0, -1.0), (2.0, 0.0)],
              "inside, above the centre": [(-0.5, 0.25), (0.0, 0.75), (0.5, 0.25)],
              "outside, beside": [(2.5, -1.0), (3.5, 0.0), (2.5, 1.0)]}


@pytest.mark.parametrize("witness", WITNESSES)
@pytest.mark.parametrize("unit", UNITS)
@pytest.mark.parametrize("arc", UNIT_ARCS)
def test_an_arc_is_as_far_from_a_segment_and_from_another_arc_as_exact_arithmetic_says(arc, unit, witness):
    k, reals = UNITS[unit], Reals(witness)
    a = scaled(UNIT_ARCS[arc], k)
    with reals.context:
        for c, d in SEGMENTS.values():
            c, d = scaled([c, d], k)
            check_distance(reals, measured(arc_text(a), segment_text(c, d)), exact_arc_to_segment(reals, a, c, d), k)
        for other in OTHER_ARCS.values():
            for b in (scaled(other, k), scaled(other, k)[::-1]):
                check_distance(reals, measured(arc_text(a), arc_text(b)), exact_arc_to_arc(reals, a, b), 3 * k)


# Touching and crossing at every scale: an end on the other piece, a tangent, a crossing.
@pytest.mark.parametrize("unit", UNITS)
def test_an_arc_is_0_from_what_touches_or_crosses_it(unit):
    k = UNITS[unit]
    for arc in (HALF, HALF[::-1]):
        a = arc_text(scaled(arc, k))
        for name in ("across the top", "touching the top", "across twice"):
            assert measured(a, segment_text(*scaled(SEGMENTS[name], k))) == 0.0, name
        for name in ("touching at the top", "touching at an end", "crossing"):
            for b in (scaled(OTHER_ARCS[name], k), scaled(OTHER_ARCS[name], k)[::-1]):
                assert measured(a, arc_text(b)) == 0.0, name


# Nearly straight arcs at every scale of chord and rise (STRAIGHTISH), either way round, against a segment and an
# arc above them, a segment across them and an arc that touches them at their middle points: their radii pass
# the doubles, and the reals take as many more digits as the rise lies below the radius (where they round a touch
# to the radius's size).
@pytest.mark.parametrize("witness", WITNESSES)
@pytest.mark.parametrize("chord, rise", STRAIGHTISH)
def test_a_nearly_straight_arc_is_as_far_from_a_segment_and_an_arc_as_exact_arithmetic_says(chord, rise, witness):
    reals = Reals(witness, 90 + 2 * int(math.log10(chord) - math.log10(rise)))
    c, r = chord, rise
    others = {"a segment above": [(c / 4, 2 * r), (3 * c / 4, 2 * r)],
              "a segment across": [(c / 2, -r), (c / 2, 2 * r)],
              "an arc above": [(0.0, 3 * r), (c / 2, 2 * r), (c, 3 * r)],
              "an arc touching": [(0.0, 2 * r), (c / 2, r), (c, 2 * r)]}
    with reals.context:
        for arc in ([(0.0, 0.0), (c / 2, r), (c, 0.0)], [(c, 0.0), (c / 2, r), (0.0, 0.0)]):
            for name, other in others.items():
                if len(other) == 2:
                    got, exact = measured(arc_text(arc), segment_text(*other)), exact_arc_to_segment(reals, arc, *other)
                else:
                    got, exact = measured(arc_text(arc), arc_text(other)), exact_arc_to_arc(reals, arc, other)
                assert (got == 0.0) is (name in ("a segment across", "an arc touching")), name
                check_distance(reals, got, exact, max(Fraction(c), Fraction(c) ** 2 / (8 * Fraction(r))))


@st.composite
def pieces_about_arcs(draw):
    """An arc (three points that turn) and a segment or a second arc, whole numbers of a power of two from the
    subnormals' to about 1e300; the other piece at times drawn within a few units of that power of the arc's
    points (nearly touching, crossing, or nearly tangent)."""
    e = draw(st.integers(-1074, 960))
    digits, few = st.integers(-2 ** 20, 2 ** 20), st.integers(-8, 8)
    points = [(draw(digits), draw(digits)) for _ in range(3)]
    near = draw(st.booleans())
    points += [(x + draw(few), y + draw(few)) if near else (draw(digits), draw(digits))
               for x, y in [draw(st.sampled_from(points)) for _ in range(3)]]
    points = [(math.ldexp(x, e), math.ldexp(y, e)) for x, y in points]
    a, m, b = points[:3]
    turns = [(Fraction(v[0]), Fraction(v[1])) for v in points]
    for (ax, ay), (mx, my), (bx, by) in (turns[:3], turns[3:]):
        hypothesis.assume((mx - ax) * (by - ay) != (my - ay) * (bx - ax))
    return [a, m, b], points[3:5] if draw(st.booleans()) else points[3:]


@hypothesis.given(pieces_about_arcs())
def test_an_arc_is_as_far_from_a_drawn_segment_or_arc_as_exact_arithmetic_says_at_any_magnitude(drawn):
    arc, other = drawn
    reals = Reals("decimal")
    with reals.context:
        if len(other) == 2:
            exact, got = exact_arc_to_segment(reals, arc, *other), measured(arc_text(arc), segment_text(*other))
        else:
            exact, got = exact_arc_to_arc(reals, arc, other), measured(arc_text(arc), arc_text(other))
        check_distance(reals, got, exact, size_of(*arc, *other))
