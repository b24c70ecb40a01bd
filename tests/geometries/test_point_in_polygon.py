"""Whether a point lies inside a polygon, as the distance asks it (a geometry inside a polygon of the other is at
no distance from it): decided exactly, for points a last place inside or outside an edge, at projected
coordinates and at scales from 1e-9 to 1e9, against exact fractions; for a point and for the points of a
multi-point, either geometry asking."""
import math
from fractions import Fraction

import pytest
from hypothesis import assume, given, settings, strategies as st

import tarnex.terrava as tt
from floats import nextafter

G = tt.geometries


def text_of_points(points):
    if len(points) == 1:
        return "POINT (%r %r)" % points[0]
    return "MULTIPOINT (" + ", ".join("(%r %r)" % p for p in points) + ")"


def polygon_text(ring):
    return "POLYGON ((" + ", ".join("%r %r" % p for p in ring + ring[:1]) + "))"


def turn(a, b, c):
    """The exact sign of the turn from a through b to c."""
    (ax, ay), (bx, by), (cx, cy) = [(Fraction(x), Fraction(y)) for x, y in (a, b, c)]
    v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    return (v > 0) - (v < 0)


def in_or_on(p, triangle):
    """Whether p lies inside the triangle or on its boundary, exactly."""
    turns = {turn(triangle[i], triangle[(i + 1) % 3], p) for i in range(3)}
    return not (1 in turns and -1 in turns)


def distances(points, ring):
    a, b = G.Geometry.from_text(text_of_points(points)), G.Geometry.from_text(polygon_text(ring))
    return a.get_distance_to(b), b.get_distance_to(a)


def test_a_point_inside_by_exact_fractions_a_last_place_from_an_edge_is_at_no_distance():
    point, triangle = (8.375779756625729, 0.837577975662573), [(0.0, 0.0), (10.0, 1.0), (0.0, 3.0)]
    assert in_or_on(point, triangle) and turn(triangle[0], triangle[1], point) == 1  # inside, not on the edge
    assert distances([point], triangle) == (0.0, 0.0)


@st.composite
def near_an_edge(draw):
    """(a triangle, a point of its first edge moved a few last places towards its inside), at a scale and place
    drawn."""
    scale = 10.0 ** draw(st.integers(-9, 9))
    origin = (draw(st.floats(-7e5, 7e5)), draw(st.floats(-6e6, 6e6)))
    unit = st.builds(lambda size, sign: size * sign, st.floats(1e-3, 1), st.sampled_from((-1, 1)))
    corners = [origin] + [(origin[0] + scale * draw(unit), origin[1] + scale * draw(unit)) for _ in range(2)]
    if turn(*corners) == 0:
        corners[2] = (corners[2][0] + scale, corners[2][1])
    t = draw(st.floats(0.05, 0.95))
    (ax, ay), (bx, by) = corners[0], corners[1]
    x, y = ax + t * (bx - ax), ay + t * (by - ay)
    # A few last places towards the third corner: the side of the edge the triangle lies on.
    cx, cy = corners[2]
    for _ in range(draw(st.integers(0, 3))):
        x = nextafter(x, cx)
    for _ in range(draw(st.integers(0, 3))):
        y = nextafter(y, cy)
    # Rounded, the point may lie just outside: a few more last places towards the corner bring it in.
    for _ in range(16):
        if in_or_on((x, y), corners):
            break
        x, y = nextafter(x, cx), nextafter(y, cy)
    return corners, (x, y)


def far_outside(triangle):
    """A point well outside the triangle: west of its westmost corner by its width."""
    xs = [c[0] for c in triangle]
    return (min(xs) - 2 * (max(xs) - min(xs)) - 1.0, triangle[0][1])


@settings(max_examples=600, deadline=None)
@given(near_an_edge())
def test_a_point_a_last_place_inside_an_edge_or_on_it_is_at_no_distance(drawn):
    # One a last place outside is as far as its distance to the edge rounds to, which may be nought: only the
    # points inside or on an edge by exact fractions say what the inside test answers.
    triangle, point = drawn
    assume(in_or_on(point, triangle))
    for points in ([point], [far_outside(triangle), point], [point, far_outside(triangle)]):
        assert distances(points, triangle) == (0.0, 0.0), (points, triangle)
