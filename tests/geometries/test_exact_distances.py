"""Distances and crossing points against exact rational arithmetic (`fractions`), at every magnitude a double
holds: `Geometry.get_distance_to`, `CoordinateExtensions.distance_to` and the crossings of
`TopologyGeometry.get_intersections`. Figures that touch or cross, as exact arithmetic says, lie at 0 exactly;
figures a last place apart do not; every other distance, and every crossing point, lies within a few units in
the last place of its exact value. Draws take points at scales from the subnormals to 1e300, far from the
origin or about it, points of a grid that lie on a segment exactly, and points rounded onto a segment's line
and nudged a last place off it."""
import math
from fractions import Fraction

import hypothesis
import pytest

import tarnex.terrava as tt
from floats import nextafter, ulp

st = hypothesis.strategies
given = hypothesis.given

G = tt.geometries
T = tt.topology
C = tt.common.Coordinate
X = T.CoordinateExtensions

# How many units in its last place an answer may lie from the exact value.
ULPS = 1

# ---- exact oracles --------------------------------------------------------------------------------------


def exact(p):
    return Fraction(p[0]), Fraction(p[1])


def turn(a, b, c):
    (ax, ay), (bx, by), (cx, cy) = exact(a), exact(b), exact(c)
    v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    return (v > 0) - (v < 0)


def on_segment(c, a, b):
    return turn(a, b, c) == 0 and min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) and \
        min(a[1], b[1]) <= c[1] <= max(a[1], b[1])


def crosses(a, b, c, d):
    return turn(c, d, a) * turn(c, d, b) < 0 and turn(a, b, c) * turn(a, b, d) < 0


def meet(a, b, c, d):
    return crosses(a, b, c, d) or any(on_segment(p, q, r) for p, q, r in ((a, c, d), (b, c, d), (c, a, b), (d, a, b)))


def to_segment_squared(c, a, b):
    """The squared distance from c to the segment a-b, exactly."""
    (ax, ay), (bx, by), (cx, cy) = exact(a), exact(b), exact(c)
    dx, dy, px, py = bx - ax, by - ay, cx - ax, cy - ay
    dot, length = px * dx + py * dy, dx * dx + dy * dy
    if length == 0 or dot <= 0:
        return px * px + py * py
    if dot >= length:
        return (cx - bx) ** 2 + (cy - by) ** 2
    return (dx * py - dy * px) ** 2 / length


def between_squared(a, b, c, d):
    if meet(a, b, c, d):
        return Fraction(0)
    return min(to_segment_squared(a, c, d), to_segment_squared(b, c, d), to_segment_squared(c, a, b),
               to_segment_squared(d, a, b))


def crossing(a, b, c, d):
    """Where the segments a-b and c-d cross, exactly."""
    ta, tb = turn_value(c, d, a), turn_value(c, d, b)
    (ax, ay), (bx, by) = exact(a), exact(b)
    return (ta * bx - tb * ax) / (ta - tb), (ta * by - tb * ay) / (ta - tb)


def turn_value(a, b, c):
    (ax, ay), (bx, by), (cx, cy) = exact(a), exact(b), exact(c)
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)


def assert_distance(d, squared):
    """d is 0 exactly where the exact squared distance is, else within ULPS units of its last place of its root."""
    assert type(d) is float
    if squared == 0:
        assert d == 0.0
        return
    assert d > 0, "figures apart by %r measure 0" % math.sqrt(float(squared))
    step = ULPS * Fraction(ulp(d))
    low, high = max(Fraction(0), Fraction(d) - step), Fraction(d) + step
    assert low * low <= squared <= high * high, (d, math.sqrt(float(squared)))


def assert_near(v, want):
    """v within ULPS units of the last place of the exact value `want`."""
    assert abs(Fraction(v) - want) <= ULPS * Fraction(ulp(float(want))), (v, float(want))


# ---- the entries ----------------------------------------------------------------------------------------


def text(points):
    return ", ".join("%r %r" % p for p in points)


def figure(kind, points):
    if kind == "point":
        return G.Geometry.from_text("POINT (%s)" % text(points))
    if kind == "line":
        return G.Geometry.from_text("LINESTRING (%s)" % text(points))
    return G.Geometry.from_text("POLYGON ((%s))" % text(points + points[:1]))


def segments(kind, points):
    if kind == "point":
        return [(points[0], points[0])]
    ring = points + points[:1] if kind == "polygon" else points
    return list(zip(ring, ring[1:]))


def exact_between(first, second):
    """The exact squared distance between two figures none of which lies inside a polygon of the other."""
    return min(between_squared(a, b, c, d) for a, b in segments(*first) for c, d in segments(*second))


def assert_point_to_segment(c, a, b):
    squared = to_segment_squared(c, a, b)
    assert_distance(X.distance_to(C(*c), C(*a), C(*b)), squared)
    assert_distance(figure("point", [c]).get_distance_to(figure("line", [a, b])), squared)


def intersections(p, q):
    g = T.TopologyGeometry()
    g.add_line_string(T.Chain([C(*p[0]), C(*p[1])]))
    g.add_line_string(T.Chain([C(*q[0]), C(*q[1])]))
    return [(x.coordinate.x, x.coordinate.y) for x in g.get_intersections()]


def assert_crossing(a, b, c, d):
    found = intersections((a, b), (c, d))
    if not crosses(a, b, c, d):
        assert found == []
        return
    ((x, y),) = found
    want = crossing(a, b, c, d)
    assert_near(x, want[0])
    assert_near(y, want[1])


# ---- fixed rows -----------------------------------------------------------------------------------------

EDGE = [(0.0, 0.0), (11.0, 55.0)]
TRIANGLE = [(0.0, 0.0), (11.0, 55.0), (-20.0, 30.0)]  # counter-clockwise: its inside lies left of EDGE

DISTANCES = {
    "far from the origin": (("point", [(5e199, 1e199)]), ("line", [(0.0, 0.0), (1e200, 0.0)])),
    "near the subnormals": (("point", [(5e-201, 1e-201)]), ("line", [(0.0, 0.0), (1e-200, 0.0)])),
    "a point on a segment": (("point", [(3.0, 15.0)]), ("line", EDGE)),
    "a line ending on a line": (("line", [(3.0, 15.0), (7.0, 2.0)]), ("line", EDGE)),
    "a line ending on an edge": (("line", [(3.0, 15.0), (7.0, 2.0)]), ("polygon", TRIANGLE)),
    "lines crossing far out": (("line", [(0.0, 0.0), (1e300, 1e300)]), ("line", [(0.0, 1e300), (1e300, 0.0)])),
    "subnormal points": (("point", [(5e-324, 1.5e-323)]), ("line", [(0.0, 0.0), (1e-323, 2.5e-323)])),
    "a subnormal point near a long line": (("point", [(1.0, 5e-324)]), ("line", [(0.0, 0.0), (1e300, 1e-300)])),
    "ends beyond the largest difference": (("point", [(0.0, 5e307)]),
                                           ("line", [(-1.5e308, -1e308), (1.5e308, -1e308)])),
}


@pytest.mark.parametrize("first, second", DISTANCES.values(), ids=DISTANCES.keys())
def test_a_distance_is_exact_arithmetics_within_a_few_last_places(first, second):
    squared = exact_between(first, second)
    a, b = figure(*first), figure(*second)
    assert_distance(a.get_distance_to(b), squared)
    assert_distance(b.get_distance_to(a), squared)


def test_points_the_issue_names_measure_as_exact_arithmetic_says():
    assert figure("point", [(5e199, 1e199)]).get_distance_to(figure("line", [(0.0, 0.0), (1e200, 0.0)])) == 1e199
    assert figure("point", [(5e-201, 1e-201)]).get_distance_to(figure("line", [(0.0, 0.0), (1e-200, 0.0)])) == 1e-201
    assert figure("point", [(3.0, 15.0)]).get_distance_to(figure("line", EDGE)) == 0.0
    assert X.distance_to(C(3, 15), C(0, 0), C(11, 55)) == 0.0
    assert X.distance_to(C(5e199, 1e199), C(0, 0), C(1e200, 0)) == 1e199


def off_edge():
    """Points of EDGE's segment, (k, 5k), each moved a last place along x or y either way."""
    for k in range(1, 11):
        for moved in ((nextafter(k, -1), 5.0 * k), (nextafter(k, 99), 5.0 * k),
                      (float(k), nextafter(5.0 * k, -1)), (float(k), nextafter(5.0 * k, 99))):
            yield moved


@pytest.mark.parametrize("kind", ["line", "polygon"])
def test_points_a_last_place_off_an_edge_are_apart_by_exact_arithmetic(kind):
    ring = TRIANGLE if kind == "polygon" else EDGE
    for c in off_edge():
        inside = kind == "polygon" and turn(EDGE[0], EDGE[1], c) > 0
        squared = Fraction(0) if inside else exact_between(("point", [c]), (kind, ring))
        assert_distance(figure("point", [c]).get_distance_to(figure(kind, ring)), squared)
        assert_distance(X.distance_to(C(*c), C(*EDGE[0]), C(*EDGE[1])), to_segment_squared(c, *EDGE))


CROSSINGS = {
    "at (5e199, 5e199)": ((0.0, 0.0), (1e200, 1e200), (0.0, 1e200), (1e200, 0.0)),
    "at (3e-200, 3e-200)": ((0.0, 0.0), (4e-200, 4e-200), (0.0, 6e-200), (6e-200, 0.0)),
    "in the subnormals": ((0.0, 0.0), (3e-323, 1e-323), (5e-324, 2e-323), (2e-323, 0.0)),
    "far from the origin": ((1e15, 1e15 + 3), (1e15 + 7, 1e15), (1e15 + 1, 1e15), (1e15 + 5, 1e15 + 4)),
    "ends far apart": ((-1e308, -1e308), (1e308, 1e308), (-1e308, 1e308), (1e308, -1e308)),
    "at a point near 0 of segments 1e300 long": ((-1e300, -1.0), (1e300, 1.0), (-1e300, 1.0), (1e300, -0.5)),
}


@pytest.mark.parametrize("a, b, c, d", CROSSINGS.values(), ids=CROSSINGS.keys())
def test_a_crossing_lies_where_exact_arithmetic_puts_it(a, b, c, d):
    assert crosses(a, b, c, d)
    assert_crossing(a, b, c, d)
    assert_crossing(c, d, b, a)


def test_the_crossings_the_issue_names_are_where_they_cross():
    assert intersections(((0.0, 0.0), (1e200, 1e200)), ((0.0, 1e200), (1e200, 0.0))) == [(5e199, 5e199)]
    # Not at the first segment's middle, (2e-200, 2e-200).
    assert intersections(((0.0, 0.0), (4e-200, 4e-200)), ((0.0, 6e-200), (6e-200, 0.0))) == [(3e-200, 3e-200)]


# ---- draws ----------------------------------------------------------------------------------------------


@st.composite
def points(draw, n):
    """n points of whole multiples of a power of two from the subnormals' to about 1e300, about the origin or
    about a point far from it (rounded there)."""
    e = draw(st.integers(-1074, 938))
    digits = st.integers(-2 ** 30, 2 ** 30)
    base = (0.0, 0.0)
    if draw(st.booleans()):
        far = draw(st.integers(1, 32))
        base = tuple(math.ldexp(draw(st.integers(-2 ** 52, 2 ** 52)), e + far) for _ in range(2))
    return [(base[0] + math.ldexp(draw(digits), e), base[1] + math.ldexp(draw(digits), e)) for _ in range(n)]


@st.composite
def near_a_segment(draw):
    """A segment and a point of its line rounded onto it, or a few last places off it."""
    a, b = draw(points(2))
    t = draw(st.fractions(-1, 2, max_denominator=2 ** 20))
    c = [a[i] + float(t) * (b[i] - a[i]) for i in range(2)]
    for i in range(2):
        for _ in range(draw(st.integers(0, 2))):
            c[i] = nextafter(c[i], draw(st.sampled_from([-math.inf, math.inf])))
    hypothesis.assume(all(math.isfinite(v) for v in c))
    return a, b, tuple(c)


@st.composite
def on_a_segment(draw):
    """A segment of integers times a power of two, from the subnormals' to about 1e300, and one of the points
    of the same grid that lie on it exactly."""
    e = draw(st.integers(-1074, 960))
    ax, ay, dx, dy = (draw(st.integers(-2 ** 20, 2 ** 20)) for _ in range(4))
    steps = math.gcd(dx, dy) or 1
    j = draw(st.integers(0, steps))
    grid = [(ax, ay), (ax + dx, ay + dy), (ax + j * dx // steps, ay + j * dy // steps)]
    return [(math.ldexp(x, e), math.ldexp(y, e)) for x, y in grid]


@given(on_a_segment(), st.integers(0, 3))
def test_a_point_on_a_segment_at_any_magnitude_is_at_0_and_a_last_place_off_it_is_not(p, move):
    a, b, c = p
    assert on_segment(c, a, b)
    assert_point_to_segment(c, a, b)
    end = (c[0] - (b[1] - a[1]), c[1] + (b[0] - a[0]))  # across the segment from c: a segment that ends on it
    assert figure("line", [c, end]).get_distance_to(figure("line", [a, b])) == 0.0
    off = list(c)
    off[move // 2] = nextafter(off[move // 2], math.inf if move % 2 else -math.inf)
    assert_point_to_segment(tuple(off), a, b)


@given(points(3))
def test_a_point_to_a_segment_at_any_magnitude(p):
    assert_point_to_segment(*p)


@given(near_a_segment())
def test_a_point_within_rounding_of_a_segment(p):
    a, b, c = p
    assert_point_to_segment(c, a, b)


@given(points(4))
def test_two_segments_at_any_magnitude(p):
    a, b, c, d = p
    squared = between_squared(a, b, c, d)
    assert_distance(figure("line", [a, b]).get_distance_to(figure("line", [c, d])), squared)


@given(near_a_segment(), points(1))
def test_a_segment_ending_within_rounding_of_another(p, other):
    a, b, c = p
    squared = between_squared(c, other[0], a, b)
    assert_distance(figure("line", [c, other[0]]).get_distance_to(figure("line", [a, b])), squared)


@st.composite
def crossing_segments(draw):
    """A segment and one through a point near its middle: they cross but where rounding puts the middle."""
    a, b = draw(points(2))
    w = draw(points(1))[0]
    m = [a[i] / 2 + b[i] / 2 for i in range(2)]
    c, d = (m[0] + w[0], m[1] + w[1]), (m[0] - w[0], m[1] - w[1])
    hypothesis.assume(all(math.isfinite(v) for v in c + d))
    return a, b, c, d


@given(crossing_segments())
def test_a_crossing_at_any_magnitude(p):
    assert_crossing(*p)
