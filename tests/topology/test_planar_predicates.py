"""The plane's predicates as every entry that answers one sees them, against exact rational arithmetic
(`fractions`): a ring's orientation (`LinearRing.is_clockwise`, `Chain.compute_is_clockwise`,
`Chain.is_clockwise`), the side of a point (`CoordinateExtensions.get_orientation`), a point on a segment (a
chain's segments, `CoordinateExtensions.is_on_segment`), segments crossing (`TopologyGeometry.get_intersections`),
where a point lies against a ring (`Chain.locate`) and rings inside rings (the containment tree,
`TopologyGeometry.has_valid_rings_nesting`). Points are drawn at
projected coordinates (x 3e5 to 7e5, y 4e6 to 6e6) and about points far from the origin at scales from 1e-9 to
1e9, the third of each turn within rounding of the line through the other two; and, where rounding decides,
rounded onto a line through a point near the origin, at a place whose floating determinant misjudges the turn."""
import functools
import math
import random
from fractions import Fraction

import hypothesis
import pytest

import tarnex.terrava as tt
from floats import nudged, ulp

st = hypothesis.strategies
given = hypothesis.given

T = tt.topology
G = tt.geometries
C = tt.common.Coordinate
L = T.Location

# ---- exact oracles --------------------------------------------------------------------------------------


def exact(p):
    return Fraction(p[0]), Fraction(p[1])


def sign(v):
    return (v > 0) - (v < 0)


def turn(a, b, c):
    """The sign of the turn a -> b -> c: 1 counter-clockwise, -1 clockwise, 0 in a line."""
    (ax, ay), (bx, by), (cx, cy) = exact(a), exact(b), exact(c)
    return sign((bx - ax) * (cy - ay) - (by - ay) * (cx - ax))


def shoelace(ring):
    """The sign of a ring's area by its shoelace sum about the origin, closed from its last point to its first."""
    pts = [exact(p) for p in ring]
    return sign(sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(pts, pts[1:] + pts[:1])))


def on_segment(c, a, b):
    return turn(a, b, c) == 0 and min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= c[1] <= max(a[1], b[1])


def place(c, ring):
    """Where c lies against the ring: on an edge, or inside by the crossings of the line through c to its
    right, each crossing's abscissa worked out exactly."""
    edges = list(zip(ring, ring[1:] + ring[:1]))
    if any(on_segment(c, a, b) for a, b in edges):
        return L.BOUNDARY
    cx, cy = exact(c)
    inside = False
    for a, b in edges:
        (ax, ay), (bx, by) = exact(a), exact(b)
        if (ay > cy) != (by > cy) and cx < ax + (cy - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return L.INTERIOR if inside else L.EXTERIOR


# ---- draws ----------------------------------------------------------------------------------------------


@st.composite
def frames(draw):
    """A place and a size for a few points: on a projected grid (sizes 1e-4 to 1e5), or about a point far from
    the origin (at 1e3 to 1e6 times the size) at a scale from 1e-9 to 1e9."""
    if draw(st.booleans()):
        return (draw(st.floats(3e5, 7e5)), draw(st.floats(4e6, 6e6))), 10.0 ** draw(st.integers(-4, 5))
    scale = 10.0 ** draw(st.integers(-9, 9))
    far = [draw(st.floats(1e3, 1e6)) * draw(st.sampled_from([-1, 1])) for _ in range(2)]
    return (far[0] * scale, far[1] * scale), scale


@st.composite
def spots(draw, frame):
    (ox, oy), size = frame
    return ox + size * draw(st.floats(-1, 1)), oy + size * draw(st.floats(-1, 1))


@st.composite
def near(draw, a, b):
    """A point on the line through a and b as far as rounding lets it be, then moved a few last places."""
    t = draw(st.floats(-0.5, 1.5) | st.sampled_from([0.0, 0.5, 1.0]))
    return tuple(nudged(u + t * (v - u), draw(st.integers(-2, 2))) for u, v in zip(a, b))


def floating_turn(a, b, c):
    """The sign of (b - a) x (c - a) worked out in floating point, as a filter first works it out."""
    return sign((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))


def foot(o, a, b):
    """The point of the line through a and b nearest to o, worked out exactly, then rounded."""
    (ox, oy), (ax, ay), (bx, by) = exact(o), exact(a), exact(b)
    dx, dy = bx - ax, by - ay
    s = ((ox - ax) * dx + (oy - ay) * dy) / (dx * dx + dy * dy)
    return float(ax + s * dx), float(ay + s * dy)


@st.composite
def rounded_onto_a_line(draw):
    """a and b on a line through a point o near the origin, either side of it and 4 to 1000 times farther out,
    each rounded, and c the point of the line through a and b nearest to o. There the last places of c are far
    finer than those of a and b, so that a floating determinant (b - a) x (c - a) misjudges many points within
    a place of a and b from the line (as in the classroom example of Kettner and others): c is moved to one of
    those on a grid of quarter places of a and b about it, four each way, where one is; at scales from 1e-9 to
    1e9."""
    scale = 10.0 ** draw(st.integers(-9, 9))
    o = scale * draw(st.floats(-1, 1)), scale * draw(st.floats(-1, 1))
    angle, far = draw(st.floats(0, 2 * math.pi)), scale * 10.0 ** draw(st.floats(0.6, 3))
    ends = draw(st.floats(0.25, 2)), -draw(st.floats(0.25, 2))  # o between them
    a, b = [(o[0] + t * far * math.cos(angle), o[1] + t * far * math.sin(angle)) for t in ends]
    hypothesis.assume(a != b)
    c, step = foot(o, a, b), ulp(far) / 4
    places = [(c[0] + i * step, c[1] + j * step) for i in range(-4, 5) for j in range(-4, 5)]
    wrong = [p for p in places if floating_turn(a, b, p) not in (0, turn(a, b, p))]
    return a, b, draw(st.sampled_from(wrong)) if wrong else c


@st.composite
def turns(draw):
    """Three points, the third within rounding of the line through the other two: in a frame, or rounded onto
    a line where rounding decides the turn."""
    if draw(st.booleans()):
        return draw(rounded_onto_a_line())
    frame = draw(frames())
    a, b = draw(spots(frame)), draw(spots(frame))
    return a, b, draw(near(a, b))


@st.composite
def thin_rings(draw):
    """Three to eight points, each after the first two within rounding of the line through those; closed or not."""
    a, b, c = draw(turns())
    ring = [a, b, c] + [draw(near(a, b)) for _ in range(draw(st.integers(0, 5)))]
    return ring + ring[:1] if draw(st.booleans()) else ring


@st.composite
def triangles_and_point_near_an_edge(draw):
    """A triangle as a closed ring, and a point within rounding of one of its edges: its first edge rounded
    onto a line where rounding decides the turn, its third corner either side, or three corners in a frame."""
    if draw(st.booleans()):
        a, b, c = draw(rounded_onto_a_line())
        ring = [a, b, draw(st.sampled_from([beside(a, b), beside(b, a)]))]
        return ring + ring[:1], c
    frame = draw(frames())
    ring = [draw(spots(frame)) for _ in range(3)]
    hypothesis.assume(turn(*ring) != 0)
    i = draw(st.integers(0, 2))
    return ring + ring[:1], draw(near(ring[i], ring[(i + 1) % 3]))


@functools.lru_cache(maxsize=None)
def misjudged():
    """Turns p -> q -> r whose floating determinant (q - p) x (r - p) is not 0 and has the wrong sign: where
    only an error bound that scales with the determinant's products sends the turn to exact arithmetic. They
    are those of the classroom example of Kettner and others, p on a grid of last places about (0.5, 0.5) and
    q, r on the diagonal beyond it, then scaled by powers of two from about 1e-9 to 1e9."""
    q, r = (12.0, 12.0), (24.0, 24.0)
    found = []
    for i in range(40, 104):
        for j in range(40, 104):
            p = 0.5 + i * 2.0 ** -53, 0.5 + j * 2.0 ** -53
            floating = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
            if floating != 0 and sign(floating) != turn(p, q, r):
                found.append((p, q, r))
    assert len(found) > 20
    return tuple(tuple((math.ldexp(x, k), math.ldexp(y, k)) for x, y in points)
                 for k in (-30, -12, 0, 17, 30) for points in found)


def chain(points):
    return T.Chain([C(x, y) for x, y in points])


def linear_ring(points):
    closed = points if points[0] == points[-1] else points + points[:1]
    return G.LinearRing([G.Point(x, y) for x, y in closed])


# ---- orientation of rings ---------------------------------------------------------------------------------


def assert_orientation(ring):
    clockwise = shoelace(ring) < 0
    got = T.Chain.compute_is_clockwise([C(x, y) for x, y in ring]), chain(ring).is_clockwise, linear_ring(ring).is_clockwise()
    assert got == (clockwise,) * 3 and {type(g) for g in got} == {bool}


def three_hundred_triangles():
    """Triangles with sides of 0.1 mm to 10 cm at projected coordinates, either way round."""
    draw = random.Random(75)
    for _ in range(300):
        x, y, size = draw.uniform(3e5, 7e5), draw.uniform(4e6, 6e6), 10 ** draw.uniform(-4, -1)
        yield [(x, y)] + [(x + size * draw.uniform(-1, 1), y + size * draw.uniform(-1, 1)) for _ in range(2)]


def test_small_triangles_at_projected_coordinates_turn_as_their_exact_areas_say():
    rings = list(three_hundred_triangles())
    assert {shoelace(r) for r in rings} == {-1, 1}
    for ring in rings:
        assert_orientation(ring + ring[:1])


@given(thin_rings())
def test_thin_rings_turn_as_their_exact_areas_say(ring):
    assert_orientation(ring)


# ---- turns and segments -----------------------------------------------------------------------------------


def assert_turn_and_segment(points):
    a, b, c = points
    O = T.Orientation
    want = {1: O.COUNTER_CLOCKWISE, -1: O.CLOCKWISE, 0: O.COLLINEAR}[turn(a, b, c)]
    assert T.CoordinateExtensions.get_orientation(C(*c), C(*a), C(*b)) is want
    on = on_segment(c, a, b)
    assert T.CoordinateExtensions.is_on_segment(C(*c), C(*a), C(*b)) is on
    assert chain([a, b]).segment_at(0).contains(C(*c)) is on


@given(turns())
def test_turns_and_segments_as_exact_arithmetic_says(points):
    assert_turn_and_segment(points)


def test_turns_a_floating_determinant_misjudges_as_exact_arithmetic_says():
    for points in misjudged():
        assert_turn_and_segment(points)
        assert_orientation(list(points))


def crosses(p1, p2, q1, q2):
    """Whether the segments cross at a point inside both: each one's ends strictly either side of the other."""
    return turn(p1, p2, q1) * turn(p1, p2, q2) < 0 and turn(q1, q2, p1) * turn(q1, q2, p2) < 0


def assert_crossing(p1, p2, q1, q2):
    g = T.TopologyGeometry()
    g.add_line_string(chain([p1, p2]))
    g.add_line_string(chain([q1, q2]))
    assert len(list(g.get_intersections())) == int(crosses(p1, p2, q1, q2))


@given(turns(), st.data())
def test_segments_whose_end_lies_within_rounding_of_the_other_cross_as_exact_arithmetic_says(points, data):
    a, b, c = points  # c near the line through a and b; the other end of its segment well to one side
    (ax, ay), (bx, by) = a, b
    side = data.draw(st.sampled_from([-1, 1]))
    d = c[0] + side * (ay - by), c[1] + side * (bx - ax)
    assert_crossing(a, b, c, d)


def test_segments_a_floating_determinant_misjudges_cross_as_exact_arithmetic_says():
    for p, q, r in misjudged():  # q near the middle of p-r, its segment towards a point well to one side
        assert_crossing(p, r, q, beside(p, r))


# ---- where a point lies and rings inside rings --------------------------------------------------------------


def beside(a, b):
    """A third corner for the edge a-b, as far to its left as the edge is long."""
    (ax, ay), (bx, by) = a, b
    return (ax + bx) / 2 - (by - ay), (ay + by) / 2 + (bx - ax)


def assert_nesting(ring, c, shrink):
    """The inner ring: the point c near the outer's edge and two points drawn towards the outer's centre."""
    centre = tuple(sum(p[k] for p in ring[:3]) / 3 for k in range(2))
    inner = [c] + [tuple(centre[k] + shrink * (p[k] - centre[k]) for k in range(2)) for p in ring[:2]]
    inner = inner + inner[:1]
    held = all(place(p, ring) is L.INTERIOR for p in inner)
    outer_chain, inner_chain = chain(ring), chain(inner)
    tree = T.ContainmentTree([outer_chain, inner_chain])
    assert tree.get_tree_node_of(inner_chain).depth == int(held)
    assert tree.get_tree_node_of(outer_chain).depth == 0
    g = T.TopologyGeometry()
    g.add_polygon_exterior_ring(outer_chain)
    g.add_polygon_interior_ring(inner_chain)
    assert g.has_valid_rings_nesting() is held


@given(triangles_and_point_near_an_edge())
def test_a_point_near_an_edge_lies_where_exact_arithmetic_says(case):
    ring, c = case
    assert chain(ring).locate(C(*c)) is place(c, ring)


@given(triangles_and_point_near_an_edge(), st.floats(0.05, 0.3))
def test_a_ring_touching_an_edge_nests_as_exact_arithmetic_says(case, shrink):
    assert_nesting(*case, shrink)


def test_points_a_floating_determinant_misjudges_lie_and_nest_where_exact_arithmetic_says():
    for p, q, r in misjudged():  # q about p turns from r as r turns from q
        ring = [p, r, beside(p, r), p]
        assert chain(ring).locate(C(*q)) is place(q, ring)
        assert_nesting(ring, q, 0.2)


@pytest.mark.parametrize("s", [1e-9, 1e-6, 1e-4, 1.0, 1e9])
def test_a_point_a_tenth_inside_a_slanted_edge_is_interior(s):
    ring = [(0.0, 0.0), (4 * s, 0.0), (4 * s, 4 * s), (0.0, 0.0)]
    c = (2 * s, 1.9 * s)
    assert place(c, ring) is L.INTERIOR
    assert chain(ring).locate(C(*c)) is L.INTERIOR
    assert chain(ring).locate(C(2 * s, 2 * s)) is L.BOUNDARY
