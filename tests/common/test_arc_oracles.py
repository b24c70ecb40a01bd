"""A CircularArc is the arc of the circle through its start, mid and end points, from the start through the mid
point to the end: its centre, radius, length, direction and whether it is the minor arc, against the geometry
of the three points worked out here with `math` (perpendicular bisectors, angles by atan2, the direction by the
sign of the turn), and its bounding rectangle against points sampled along it; its direction among all finite
doubles against exact rational arithmetic; every drawn arc no shorter than its chord, correctly rounded, among
them arcs nearly straight whose chord would come out short were its ends' differences rounded first."""
import math
import random
import sys
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt
from floats import nearest_root, nextafter, nudged

hypothesis = support.oracle("hypothesis")
st = hypothesis.strategies

c = tt.common
TAU = 2 * math.pi


def turn(p0, p1, p2):
    return (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0])


def bisectors_meet(p0, p1, p2):
    """The centre: where the perpendicular bisectors of p0-p1 and p1-p2 cross (Cramer's rule), worked out
    around p0 so that far-away points lose no digits."""
    ox, oy = p0
    p0, p1, p2 = [(p[0] - ox, p[1] - oy) for p in (p0, p1, p2)]
    a1, b1 = p1[0] - p0[0], p1[1] - p0[1]
    a2, b2 = p2[0] - p1[0], p2[1] - p1[1]
    c1 = (p1[0] ** 2 - p0[0] ** 2 + p1[1] ** 2 - p0[1] ** 2) / 2
    c2 = (p2[0] ** 2 - p1[0] ** 2 + p2[1] ** 2 - p1[1] ** 2) / 2
    det = a1 * b2 - a2 * b1
    return ox + (c1 * b2 - c2 * b1) / det, oy + (a1 * c2 - a2 * c1) / det


def expected(p0, p1, p2):
    """(centre, radius, sweep in radians, clockwise)."""
    centre = bisectors_meet(p0, p1, p2)
    radius = math.dist(centre, p0)
    a0, a2 = (math.atan2(p[1] - centre[1], p[0] - centre[0]) for p in (p0, p2))
    clockwise = turn(p0, p1, p2) < 0
    sweep = ((a0 - a2) if clockwise else (a2 - a0)) % TAU
    return centre, radius, sweep, clockwise


def arc(p0, p1, p2):
    return c.CircularArc(*p0, *p1, *p2)


# name: the start, mid and end points
ROWS = {
    "upper half of the unit circle": ((1, 0), (0, 1), (-1, 0)),
    "lower half, clockwise": ((-1, 0), (0, -1), (1, 0)),
    "quarter": ((2, 0), (math.sqrt(2), math.sqrt(2)), (0, 2)),
    "three quarters": ((1, 0), (-1, 0), (0, -1)),
    "small arc far away": ((1000.0, 1000.0), (1000.5, 1000.1), (1001.0, 1000.0)),
    "clockwise major arc": ((0, 1), (1, 0), (-1, 0)),
}


@pytest.mark.parametrize("name", ROWS)
def test_an_arc_against_its_three_points(name):
    p0, p1, p2 = ROWS[name]
    a = arc(p0, p1, p2)
    (cx, cy), radius, sweep, clockwise = expected(p0, p1, p2)
    assert (a.circle_center.x, a.circle_center.y) == pytest.approx((cx, cy), abs=1e-9 * max(1, abs(cx), abs(cy)))
    assert a.radius == pytest.approx(radius, rel=1e-12)
    assert a.length == pytest.approx(radius * sweep, rel=1e-12)
    assert a.is_clockwise is clockwise and a.is_minor is (sweep <= math.pi)
    assert (a.is_circle, a.is_line, a.is_point) == (False, False, False)
    assert a == c.CircularArc(c.Coordinate(*p0), c.Coordinate(*p1), c.Coordinate(*p2))


def test_half_the_unit_circle_is_pi_long():
    a = arc((1, 0), (0, 1), (-1, 0))
    assert a.length == pytest.approx(math.pi, rel=1e-15) and a.radius == pytest.approx(1.0, rel=1e-15)


@pytest.mark.parametrize("points, flags, length", [
    (((0, 0), (2, 0), (0, 0)), (True, False, False), 2 * math.pi),  # the mid point opposite: a whole circle
    (((0, 0), (1, 1), (3, 3)), (False, True, False), math.hypot(3, 3)),
    (((2, 5), (2, 5), (2, 5)), (False, False, True), 0.0),
])
def test_circles_lines_and_points(points, flags, length):
    a = arc(*points)
    assert (a.is_circle, a.is_line, a.is_point) == flags and a.length == pytest.approx(length, rel=1e-15)


def sampled_bounds(centre, radius, start, sweep, clockwise, n=20000):
    angles = [start + (-1 if clockwise else 1) * sweep * i / n for i in range(n + 1)]
    xs = [centre[0] + radius * math.cos(t) for t in angles]
    ys = [centre[1] + radius * math.sin(t) for t in angles]
    return min(xs), min(ys), max(xs), max(ys)


def chord(a, b):
    """The distance from a to b, correctly rounded (exact rational arithmetic); inf where it passes the largest
    double."""
    return nearest_root((Fraction(b[0]) - Fraction(a[0])) ** 2 + (Fraction(b[1]) - Fraction(a[1])) ** 2)


# Arcs whose chord, rounded twice (the difference of its ends, then its length), came out a last place short:
# a difference that is no double, one whose exact length lies a hair above the middle of two doubles (a second
# difference far below the subnormals of the first's scale), and a turn within rounding of a line.
@pytest.mark.parametrize("a, m, b", [
    ((8.0, 1.0), (3.625, 0.5), (-0.7500000000000009, 0.0)),
    ((2.6177172834091264e+16, 0.0), (0.0, 1.0), (-2.0, 1.0)),
    ((50397444.0, 4.450147717014403e-308), (0.0, 1.0), (-1.8014398475993598e+16, 0.0)),
    ((0.0, 1.0), (1.0, -0.5), (1.0, -0.5000000000000001)),
])
def test_an_arc_is_no_shorter_than_its_chord_correctly_rounded(a, m, b):
    assert arc(a, m, b).length >= chord(a, b)


COORD = st.floats(-100, 100, allow_nan=False).map(lambda v: round(v, 3))


@hypothesis.given(st.tuples(COORD, COORD), st.tuples(COORD, COORD), st.tuples(COORD, COORD))
def test_drawn_arcs(p0, p1, p2):
    # Points in a row, or nearly so, have no circle worth comparing.
    hypothesis.assume(abs(turn(p0, p1, p2)) > 1.0 and min(math.dist(p0, p1), math.dist(p1, p2), math.dist(p0, p2)) > 0.5)
    a = arc(p0, p1, p2)
    centre, radius, sweep, clockwise = expected(p0, p1, p2)
    assert a.radius == pytest.approx(radius, rel=1e-9)
    assert a.length == pytest.approx(radius * sweep, rel=1e-9)
    assert a.length >= chord(p0, p2)
    assert a.is_clockwise is clockwise
    for t in (0.0, 1.0, 4.0):
        p = a.get_coordinate(t)
        assert math.dist((p.x, p.y), centre) == pytest.approx(radius, rel=1e-9)
    box = c.BoundingRectangle(*p0, *p0)
    a.grow_bounding_rectangle(box)
    start = math.atan2(p0[1] - centre[1], p0[0] - centre[0])
    want = sampled_bounds(centre, radius, start, sweep, clockwise)
    got = (box.x_min, box.y_min, box.x_max, box.y_max)
    assert got == pytest.approx(want, abs=radius * 1e-6 + 1e-9)


@pytest.mark.parametrize("clockwise", [False, True])
@pytest.mark.parametrize("a0, a1", [(0.0, math.pi / 2), (math.pi / 2, 0.0), (-3.0, 2.5), (1.0, 1.0)])
def test_from_centre_and_angles(a0, a1, clockwise):
    a = c.CircularArc.from_center(c.Coordinate(3, -4), 2.5, a0, a1, clockwise)
    sweep = ((a0 - a1) if clockwise else (a1 - a0)) % TAU or TAU
    assert (a.circle_center.x, a.circle_center.y) == pytest.approx((3, -4), abs=1e-12)
    assert a.radius == pytest.approx(2.5, rel=1e-12) and a.length == pytest.approx(2.5 * sweep, rel=1e-12)
    assert (a.start.x, a.start.y) == pytest.approx((3 + 2.5 * math.cos(a0), -4 + 2.5 * math.sin(a0)), abs=1e-12)
    if sweep < TAU:
        assert a.is_clockwise is clockwise
    by_points = c.CircularArc.from_center(c.Coordinate(3, -4), a.start, a.end, clockwise)
    assert by_points.length == pytest.approx(a.length, rel=1e-12)


FINITE = st.floats(allow_nan=False, allow_infinity=False)
LARGEST = sys.float_info.max


@st.composite
def triples(draw):
    """Three points anywhere among the finite doubles: drawn alone, or the middle one on the line between the
    others, rounded (in a row, or a hair off it), each magnitude a power of ten from -300 to 300 or any double."""
    magnitude = st.one_of(FINITE, st.integers(-300, 300).flatmap(
        lambda e: st.floats(-1, 1).map(lambda f: f * 10.0 ** e)))
    a, b = (draw(magnitude), draw(magnitude)), (draw(magnitude), draw(magnitude))
    if draw(st.booleans()):
        t = draw(st.floats(0, 1))
        m = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
        hypothesis.assume(all(math.isfinite(v) for v in m))
    else:
        m = (draw(magnitude), draw(magnitude))
    return a, m, b


@st.composite
def rounded_chords(draw):
    """Three points: the ends drawn uniformly from a drawn seed (so that their differences are seldom doubles),
    the middle one rounded onto the line between them, or onto a circle through them whose bulge is 1e-3 to
    1e-17 of its chord, then moved a few places (arcs whose length is their chord's but for the last places);
    the end b then moved to one of the places about it, three each way, at which the length of the rounded
    differences rounds below the distance of the ends, where one is; at magnitudes from 1e-100 to 1e100."""
    scale, uniform = 10.0 ** draw(st.integers(-100, 100)), random.Random(draw(st.integers(0, 2 ** 64))).uniform
    a, b = [(scale * uniform(-1, 1), scale * uniform(-1, 1)) for _ in range(2)]
    t, bulge = uniform(0.1, 0.9), uniform(-1, 1) * 10.0 ** -uniform(3, 17) if draw(st.booleans()) else 0.0
    m = a[0] + t * (b[0] - a[0]) - bulge * (b[1] - a[1]), a[1] + t * (b[1] - a[1]) + bulge * (b[0] - a[0])
    m = tuple(nudged(v, draw(st.integers(-2, 2))) for v in m)
    places = [(nudged(b[0], i), nudged(b[1], j)) for i in range(-3, 4) for j in range(-3, 4)]
    short = [p for p in places if chord((0.0, 0.0), (p[0] - a[0], p[1] - a[1])) < chord(a, p)]
    return a, m, draw(st.sampled_from(short)) if short else b


def circle_of(a, m, b):
    """The exact orientation of a, m, b, and (for a turn) the circle through them: its centre and squared
    radius, in rational arithmetic."""
    (ax, ay), (mx, my), (bx, by) = [(Fraction(p[0]), Fraction(p[1])) for p in (a, m, b)]
    d = 2 * ((mx - ax) * (by - ay) - (my - ay) * (bx - ax))
    if d == 0:
        return 0, None, None
    ux, uy, vx, vy = mx - ax, my - ay, bx - ax, by - ay
    mm, bb = ux * ux + uy * uy, vx * vx + vy * vy
    cx, cy = ax + (vy * mm - uy * bb) / d, ay + (ux * bb - vx * mm) / d
    return (1 if d > 0 else -1), (cx, cy), (ax - cx) ** 2 + (ay - cy) ** 2


@hypothesis.settings(max_examples=300)
@hypothesis.given(triples() | rounded_chords())
@hypothesis.example(((1.0, 2e-323), (0.0, 0.0), (5e-324, 0.0)))  # a side whose half is no double
@hypothesis.example(((0.0, 0.0), (5e199, 1e80), (1e200, 0.0)))  # a radius beyond the doubles
@hypothesis.example(((0.0, 5.554769290019477e307), (1.7976931264911547e308, 0.0),
                     (1.7976931264911547e308, 1.0)))  # a chord beyond them too
def test_an_arc_turns_as_exact_arithmetic_says_among_all_finite_doubles(points):
    a, m, b = points
    hypothesis.assume(a != b)
    turn, centre, r2 = circle_of(a, m, b)
    value = arc(a, m, b)
    if turn == 0:
        assert value.is_line is True and value.is_clockwise is False
        return
    # Three points that turn are an arc, however far its centre and however large its radius and chord (one whose
    # chord passes the largest double is longer still: infinite).
    assert value.is_line is False and value.is_clockwise is (turn < 0)
    assert value.length >= chord(a, b)
