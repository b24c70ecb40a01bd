"""Whether a point lies inside a polygon, as the distance asks it (a geometry inside a polygon of the other is at
no distance from it): decided exactly, for points a last place inside or outside an edge, at projected
coordinates and at scales from 1e-9 to 1e9, against exact fractions; for a point and for the points of a
multi-point, either geometry asking; against polygons of many vertices, with holes and in parts, and against
circles of arcs; in steps that grow as the logarithm of the edges."""
import gc
import importlib.util
import itertools
import math
import os
import random
from fractions import Fraction

import pytest
from hypothesis import assume, given, settings, strategies as st

import standin
import support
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


# Polygons of many vertices, with holes, and several of them: the test asks each polygon's rings through a tree
# whose nodes hold edges of many rings, and answers a node that lies wholly east of the probe from the ends of
# the runs of edges it holds. Each probe's answer is checked against the even-odd rule over every ring of each
# polygon, exactly (a point inside where some polygon's rings are crossed an odd number of times by the ray to its
# east, an end level with the ray taken as below it), both ways: a point outside is at a distance, a point
# inside or on an edge at none.

def exact_turn(a, b, c):
    # In floating point where it is far from 0 against its rounding (some units in the last place of its terms,
    # well within the bound below), else in fractions.
    left, right = (b[0] - a[0]) * (c[1] - a[1]), (b[1] - a[1]) * (c[0] - a[0])
    if abs(left - right) > 1e-12 * (abs(left) + abs(right)):
        return 1 if left > right else -1
    v = (Fraction(b[0]) - Fraction(a[0])) * (Fraction(c[1]) - Fraction(a[1])) - \
        (Fraction(b[1]) - Fraction(a[1])) * (Fraction(c[0]) - Fraction(a[0]))
    return (v > 0) - (v < 0)


class EvenOdd:
    """Where points lie against polygons (each a list of rings, each a list of (x, y), closed from its last point
    to its first) by the even-odd rule, exactly: "on" an edge, "in" a polygon, or "out". The edges are kept in
    bands of height, so that a point is weighed against the edges its band holds, not every one."""
    BANDS = 256

    def __init__(self, polygons):
        self.edges = [(k, ring[i], ring[(i + 1) % len(ring)])
                      for k, polygon in enumerate(polygons) for ring in polygon for i in range(len(ring))]
        ys = [p[1] for _, a, b in self.edges for p in (a, b)]
        self.lo, self.hi = min(ys), max(ys)
        self.bands = [[] for _ in range(self.BANDS)]
        for edge in self.edges:
            _, a, b = edge
            low, high = min(a[1], b[1]), max(a[1], b[1])
            first, last = self.band(low), self.band(high)
            for i in range(max(0, first - 1), min(self.BANDS, last + 2)):  # a band either side: rounding
                self.bands[i].append(edge + (min(a[0], b[0]), max(a[0], b[0]), low, high))
        self.polygons = len(polygons)

    def band(self, y):
        return int((y - self.lo) / (self.hi - self.lo) * (self.BANDS - 1)) if self.hi > self.lo else 0

    def __call__(self, c):
        x, y = c
        if not self.lo <= y <= self.hi:
            return "out"
        odd = [False] * self.polygons
        for k, a, b, west, east, low, high in self.bands[self.band(y)]:
            # Within the edge's bounds, on it where the turn is 0; an edge that the probe's line crosses within them
            # is crossed east of the probe as the turn says.
            within = west <= x <= east and low <= y <= high
            turned = exact_turn(a, b, c) if within else None
            if turned == 0:
                return "on"
            if (a[1] > y) != (b[1] > y) and (west > x or (within and turned == (1 if b[1] > a[1] else -1))):
                odd[k] = not odd[k]
        return "in" if any(odd) else "out"

    def clearance(self, c):
        """About how far c lies from the nearest edge (in floating point), within its band."""
        x, y = c
        if not self.lo <= y <= self.hi:
            return math.inf
        return min((to_segment(c, e[1], e[2]) for e in self.bands[self.band(y)]), default=math.inf)


def to_segment(c, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((c[0] - a[0]) * dx + (c[1] - a[1]) * dy) / (dx * dx + dy * dy) if dx or dy else 0
    t = min(1, max(0, t))
    return math.hypot(c[0] - a[0] - t * dx, c[1] - a[1] - t * dy)


def ring_text(ring):
    return "(" + ", ".join("%r %r" % p for p in ring + ring[:1]) + ")"


def shape_text(polygons):
    if len(polygons) == 1:
        return "POLYGON (" + ", ".join(ring_text(r) for r in polygons[0]) + ")"
    return "MULTIPOLYGON (" + ", ".join("(" + ", ".join(ring_text(r) for r in p) + ")" for p in polygons) + ")"


def regular(cx, cy, r, n, turn=0.0, clockwise=False):
    ring = [(cx + r * math.cos(turn + 2 * math.pi * i / n), cy + r * math.sin(turn + 2 * math.pi * i / n))
            for i in range(n)]
    return ring[::-1] if clockwise else ring


def star(cx, cy, r, spikes, depth):
    """A ring of 2 spikes vertices, every other one pulled in to depth times the radius."""
    return [(cx + r * (depth if i % 2 else 1) * math.cos(math.pi * i / spikes),
             cy + r * (depth if i % 2 else 1) * math.sin(math.pi * i / spikes)) for i in range(2 * spikes)]


def many_holes(cx=0.0, cy=0.0, r=100.0):
    """An exterior of 240 vertices about (cx, cy) and some 200 holes of 12 vertices each, listed in no order of
    place, so that the tree's nodes hold edges of many rings."""
    holes = [regular(cx + x, cy + y, 3, 12, turn=0.1 * x, clockwise=True)
             for x in range(-80, 81, 10) for y in range(-80, 81, 10) if x * x + y * y < 80 ** 2]
    random.Random(7).shuffle(holes)
    return [[regular(cx, cy, r, 240)] + holes]


def comb(x0=0.0, y0=0.0, teeth=150):
    """A comb whose teeth, 1 wide and 1 apart, stand 10 and 12 high by turns on a base 1 deep."""
    ring = [(x0, y0 - 1), (x0 + 2 * teeth - 1, y0 - 1)]
    for i in reversed(range(teeth)):
        top = y0 + (10 if i % 2 else 12)
        ring += [(x0 + 2 * i + 1, top), (x0 + 2 * i, top)]
        if i:
            ring += [(x0 + 2 * i, y0), (x0 + 2 * i - 1, y0)]
    return [[ring]]


def spiral(cx=0.0, cy=0.0, vertices=1000):
    """A band between two arms of a spiral, its turns 10 apart, 4 wide: a ray crosses every turn outside."""
    def at(r, t):
        return cx + (r + 10 * t / (2 * math.pi)) * math.cos(t), cy + (r + 10 * t / (2 * math.pi)) * math.sin(t)
    turns = [0.0]
    while len(turns) < vertices:
        turns.append(turns[-1] + 2 / (24 + 10 * turns[-1] / (2 * math.pi)))
    return [[[at(24, t) for t in turns] + [at(20, t) for t in reversed(turns)]]]


def overlapping_stars():
    """Two stars of 400 spikes that overlap, and an island in a hole of one: a point where two polygons overlap is
    inside though the rings of both together are crossed an even number of times."""
    return [[star(0, 0, 50, 400, 0.9), regular(0, 0, 20, 64, clockwise=True)],
            [star(30, 10, 50, 400, 0.85)],
            [regular(0, 0, 10, 64)]]


def nested_rings(polygons=30):
    """Polygons of a ring and a hole, each in the hole of the next: a point lies within the bounds of every one
    about it, and inside none but one."""
    return [[regular(0, 0, 2 * j + 2, 24, turn=0.05 * j), regular(0, 0, 2 * j + 1, 24, turn=0.07 * j, clockwise=True)]
            for j in range(polygons)]


def each_inside_the_last():
    """Polygons whose edges do not meet, each inside the last: a point inside two of them is inside, though the
    rings of both are crossed an even number of times."""
    return [[regular(0, 0, 40, 64)], [regular(6, 1, 25, 48, turn=0.1)], [regular(9, 2, 10, 32, turn=0.2)]]


def crossing_bars(vertices=100):
    """Two bars of many vertices across each other, the first point of each outside the other: a point where
    they cross is inside both."""
    def bar(along, across, turned):
        side = [(-along + 2 * along * i / vertices, -across) for i in range(vertices)]
        ring = side + [(-x, -y) for x, y in side]
        return [(y, x) for x, y in ring] if turned else ring
    return [[bar(50, 5, False)], [bar(40, 7, True)]]


def star_about_a_hole(spikes=1500):
    """A star of long spikes about a hole, and a square island in the hole: a point lies within the bounds of many
    spikes, and a ray from it crosses a share of them all."""
    return [[star(0, 0, 100, spikes, 0.1), regular(0, 0, 5, 64, clockwise=True)],
            [[(-2.0, -2.0), (2.0, -2.0), (2.0, 2.0), (-2.0, 2.0)]]]


SHAPES = {
    "a polygon of many holes": many_holes(),
    "a comb": comb(),
    "a spiral band": spiral(),
    "a multi-polygon of a comb, holes, a spiral and overlapping stars":
        comb(-400, -200, 40) + many_holes(-200, 0, 100) + spiral(300, 0, 500) + overlapping_stars(),
    "rings nested in each other's holes": nested_rings(),
    "polygons each inside the last": each_inside_the_last(),
    "two bars across each other": crossing_bars(),
    "a star of long spikes about a hole": star_about_a_hole(),
    "a star of few long spikes about a hole": star_about_a_hole(200),
}
# (scale, offset): at the origin, far from it, and small.
PLACES = {"at the origin": (1.0, (0.0, 0.0)), "far from the origin": (2.0 ** 10, (3.5e8, -1.25e9)),
          "small": (2.0 ** -60, (0.0, 0.0))}
# The comb and the spiral at every place; the larger shapes at two.
ROWS = [(shape, place) for shape in ("a comb", "a spiral band") for place in PLACES] + [
    ("a polygon of many holes", "at the origin"), ("a polygon of many holes", "small"),
    ("a multi-polygon of a comb, holes, a spiral and overlapping stars", "at the origin"),
    ("a multi-polygon of a comb, holes, a spiral and overlapping stars", "far from the origin")] + [
    (shape, place) for shape in ("rings nested in each other's holes", "polygons each inside the last",
                                 "two bars across each other", "a star of long spikes about a hole",
                                 "a star of few long spikes about a hole")
    for place in ("at the origin", "far from the origin")]


def placed(polygons, scale, offset):
    return [[[(x * scale + offset[0], y * scale + offset[1]) for x, y in ring] for ring in p] for p in polygons]


def probes_of(polygons):
    """Points inside, outside, in holes and on every ring: each ring's vertices and the middles of its edges, the
    points a little off those middles on either side, and points level with vertices (a ray along a row of them)
    across the whole width."""
    rng = random.Random(11)
    rings = [ring for p in polygons for ring in p]
    xs = [x for ring in rings for x, _ in ring]
    lo, hi = min(xs), max(xs)
    out = []
    for ring in rings:
        n = len(ring)
        picks = rng.sample(range(n), min(n, 3 if n <= 12 else 12))
        for i in picks:
            (ax, ay), (bx, by) = ring[i], ring[(i + 1) % n]
            mx, my = (ax + bx) / 2, (ay + by) / 2
            nx, ny = (ay - by) * 0.05, (bx - ax) * 0.05  # a twentieth of the edge to its left, and to its right
            out += [ring[i], (mx, my), (mx + nx, my + ny), (mx - nx, my - ny)]
    levels = [ring[i][1] for ring in rings for i in rng.sample(range(len(ring)), min(3, len(ring)))]
    for y in rng.sample(levels, min(40, len(levels))):
        out += [(lo + (hi - lo) * (k + rng.random()) / 6, y) for k in range(-1, 7)]
    return out if len(out) <= 1000 else rng.sample(out, 1000)


def distance(a, b):
    return G.Geometry.from_text(text_of_points(a)).get_distance_to(b)


def check_both_sides(polygons, probes, limits={"in": 40, "on": 15}):
    """Every probe the rule puts outside at a distance (the lot of them at once, and both ways), and some of those
    inside or on an edge (`limits`) at none, each alone. A point outside that a rounding of an edge's middle put a
    few last places from the edge may measure no distance to it: the rule's answer there is held by the points
    inside."""
    where = EvenOdd(polygons)
    shape = G.Geometry.from_text(shape_text(polygons))
    size = max(abs(v) for p in polygons for ring in p for q in ring for v in q)
    answers = {"in": [], "on": [], "out": []}
    for p in probes:
        kind = where(p)
        if kind != "out" or where.clearance(p) > 1e-9 * size:
            answers[kind].append(p)
    assert answers["out"] and answers["in"] and answers["on"], {k: len(v) for k, v in answers.items()}
    outside = G.Geometry.from_text(text_of_points(answers["out"]))
    if not (outside.get_distance_to(shape) > 0 and shape.get_distance_to(outside) > 0):
        wrong = [p for p in answers["out"] if not distance([p], shape) > 0]
        assert not wrong, ("outside, at no distance", wrong[:5])
    rng = random.Random(5)
    for kind in ("in", "on"):
        points = answers[kind] if len(answers[kind]) <= limits[kind] else rng.sample(answers[kind], limits[kind])
        wrong = [p for p in points if distance([p], shape) != 0]
        assert not wrong, (kind, "at a distance", wrong[:5])


@pytest.mark.parametrize("shape, place", ROWS)
def test_a_point_against_polygons_of_many_vertices_holes_and_parts_is_where_the_even_odd_rule_says(shape, place):
    scale, offset = PLACES[place]
    polygons = placed(SHAPES[shape], scale, offset)
    check_both_sides(polygons, probes_of(polygons))


# Parts that overlap, the first point of each ring outside the other parts: only the search for an edge of one part
# that meets an edge of another keeps the call from asking one tree of all their rings, across which a point
# inside two parts is crossed an even number of times. Each probe is asked alone (its edges crossed once) and ahead
# of many points far west of the shape (so that the call builds its trees), both ways: at no distance where it lies
# inside a part or on an edge by each part's even-odd rule, in exact fractions, else at some.
FAR_POINTS = 32


def subdivided(ring, per_side):
    """The ring with each edge cut into `per_side` edges."""
    return [(a[0] + (b[0] - a[0]) * k / per_side, a[1] + (b[1] - a[1]) * k / per_side)
            for a, b in zip(ring, ring[1:] + ring[:1]) for k in range(per_side)]


def square_ring(x0, y0, size, start=0, per_side=1):
    """A square of `per_side` edges a side, counter-clockwise from its corner `start` (0 the lower left)."""
    corners = [(x0, y0), (x0 + size, y0), (x0 + size, y0 + size), (x0, y0 + size)]
    return subdivided(corners[start:] + corners[:start], per_side)


# Each part's edges cut a few times, so that the edges that meet lie among others of their own and of the other
# parts near them.
OVERLAPPING = {
    "two squares": [[square_ring(0.0, 0.0, 4.0, per_side=3)], [square_ring(2.0, 2.0, 4.0, start=2, per_side=3)]],
    "a square and a hexagon": [[square_ring(0.0, 0.0, 4.0)], [regular(4.5, 3.0, 2.0, 6, turn=0.1)]],
    "triangles through a square": [[square_ring(0.0, 0.0, 4.0, per_side=4)],
                                   [subdivided([(-1.0, 3.0), (5.0, 2.5), (5.0, 3.5)], 4)],
                                   [subdivided([(3.0, 5.0), (2.5, -1.0), (3.5, -1.0)], 4)]],
}


def probed_alone_and_with_many(polygons, probes):
    """The probes that the distances put on the wrong side of the even-odd rule of the polygons' parts, asked alone
    and ahead of `FAR_POINTS` points far west, both ways."""
    where = EvenOdd(polygons)
    shape = G.Geometry.from_text(shape_text(polygons))
    xs = [x for p in polygons for ring in p for x, _ in ring]
    far = [(min(xs) - 4 * (max(xs) - min(xs)) - k, 0.5) for k in range(FAR_POINTS)]
    wrong = []
    for p in probes:
        inside = where(p) != "out"
        for points in ([p], [p] + far):
            a = G.Geometry.from_text(text_of_points(points))
            for d in (a.get_distance_to(shape), shape.get_distance_to(a)):
                if (d == 0.0) != inside or not d >= 0.0:
                    wrong.append((p, len(points), d))
    return wrong


def bounds(polygons):
    """((least x, least y), (greatest x, greatest y)) of the polygons' vertices."""
    points = [q for p in polygons for ring in p for q in ring]
    return [(f(q[0] for q in points), f(q[1] for q in points)) for f in (min, max)]


def grid_probes(polygons, across=24):
    """Points on a grid over the polygons' bounds and a little beyond, their vertices and their edges' middles."""
    (lo_x, lo_y), (hi_x, hi_y) = bounds(polygons)
    w, h = hi_x - lo_x, hi_y - lo_y
    out = [(lo_x - w / 8 + w * 1.25 * (i + 0.5) / across, lo_y - h / 8 + h * 1.25 * (j + 0.37) / across)
           for i in range(across) for j in range(across)]
    for p in polygons:
        for ring in p:
            out += ring + [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(ring, ring[1:] + ring[:1])]
    return out


@pytest.mark.parametrize("shape", OVERLAPPING)
def test_a_point_where_parts_of_a_multi_polygon_overlap_is_inside(shape):
    polygons = OVERLAPPING[shape]
    probes = grid_probes(polygons)
    where = EvenOdd(polygons)
    assert sum(1 for p in probes if all(EvenOdd([part])(p) == "in" for part in polygons[:2])) > 10
    assert {where(p) for p in probes} == {"in", "on", "out"}
    assert not probed_alone_and_with_many(polygons, probes)


@st.composite
def overlapping_pair(draw):
    """(two polygons of 3 to 40 vertices that overlap, each a ring about a centre, its first vertex outside the
    other; points drawn within both's bounds)."""
    def ring(cx, cy):
        n = draw(st.integers(3, 40))
        turns = sorted(draw(st.lists(st.integers(0, 3599), min_size=n, max_size=n, unique=True)))
        radii = draw(st.lists(st.integers(5, 40), min_size=len(turns), max_size=len(turns)))
        return [(cx + r * math.cos(math.radians(t / 10)), cy + r * math.sin(math.radians(t / 10)))
                for t, r in zip(turns, radii)]

    first = ring(0.0, 0.0)
    second = ring(draw(st.integers(-20, 20)) / 2, draw(st.integers(-20, 20)) / 2)
    rings = []
    for ring_, other in ((first, second), (second, first)):
        outside = [i for i, q in enumerate(ring_) if EvenOdd([[other]])(q) == "out"]
        assume(outside)
        i = draw(st.sampled_from(outside))
        rings.append(ring_[i:] + ring_[:i])
    lo = [max(min(q[k] for q in r) for r in rings) for k in (0, 1)]
    hi = [min(max(q[k] for q in r) for r in rings) for k in (0, 1)]
    assume(lo[0] < hi[0] and lo[1] < hi[1])
    probes = [(draw(st.floats(lo[0], hi[0])), draw(st.floats(lo[1], hi[1]))) for _ in range(10)]
    return [[rings[0]], [rings[1]]], probes


@settings(deadline=None)
@given(overlapping_pair())
def test_a_point_where_two_random_polygons_overlap_is_inside_as_either_polygon_says(drawn):
    polygons, probes = drawn
    assert not probed_alone_and_with_many(polygons, probes)


# What a probe costs, counted in the stand-in's steps: about the logarithm of the edges, whatever its ray crosses
# (every tooth of a comb east of it, the holes of a polygon east of it, every turn of a spiral outside it, every
# polygon about it of rings nested in each other's holes, the spikes of a star whose bounds hold it), so
# that from 250 to 16,000 items the steps a probe takes grow as the tree's depth, within twice. The shapes are the
# growth benchmark's, and a star's; each probe lies outside, and a last one inside ends the test before the
# distance is searched. The same probes with the one inside first, which builds the same trees, count the rest.
BENCH = os.path.join(os.path.dirname(__file__), "..", "..", "bench", "bench_growth.py")
_spec = importlib.util.spec_from_file_location("bench_growth", BENCH)
growth = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(growth)


def star_and_its_gaps(n, r=1000, R=10000):
    """(a point between each two spikes of a star of n long spikes, the star)."""
    def at(radius, turn):
        return radius * math.cos(turn), radius * math.sin(turn)

    ring = [at(R if i % 2 == 0 else r, math.pi * i / n) for i in range(2 * n)]
    points = ", ".join("(%r %r)" % at((r + R) / 2, math.pi * (2 * i + 1) / n) for i in range(n))
    return (G.Geometry.from_text("MULTIPOINT (" + points + ")"),
            G.Geometry.from_text("POLYGON ((" + ", ".join("%r %r" % p for p in ring + ring[:1]) + "))"))


# row: (how its points and polygon are made for n items, a point inside the polygon, which ends the probes)
SEARCHED = {row: (growth.ROWS[row][1], inside) for row, inside in growth.PROBES.items()}
SEARCHED["points between a star's spikes"] = (star_and_its_gaps, (0.0, 0.0))


def steps_a_probe(points, polygon, inside):
    def steps(probes):
        multipoint = G.Geometry.from_text(text_of_points(probes))
        gc.collect()
        start = standin.steps()
        assert multipoint.get_distance_to(polygon) == 0.0
        return standin.steps() - start

    return (steps(points + [inside]) - steps([inside] + points)) / len(points)


@pytest.mark.parametrize("row", SEARCHED)
def test_the_steps_a_probe_takes_grow_as_the_depth_of_the_tree_whatever_its_ray_crosses(row, no_leak):
    prepare, inside = SEARCHED[row]
    per_probe = []
    for n in (250, 64 * 250):
        points, polygon = prepare(n)
        per_probe.append(steps_a_probe([(p.x, p.y) for p in points], polygon, inside))
    assert per_probe[1] <= 2 * per_probe[0], per_probe


# One point asks a polygon once: it crosses each of its edges once and builds no tree, so that its steps are those
# of reading the vertices and one an edge, a few an edge at 250 edges as at 16,000 (a tree costs some tens an edge
# to build for a star of long spikes, and a dozen for a circle).
ONE_PROBE = {"a star of long spikes": lambda n: star(0, 0, 10000, n // 2, 0.1),
             "a circle": lambda n: regular(0, 0, 10000, n)}


@pytest.mark.parametrize("way", ("the point to the polygon", "the polygon to the point"))
@pytest.mark.parametrize("shape", ONE_PROBE)
def test_one_point_inside_a_polygon_takes_a_few_steps_an_edge_however_many_edges(shape, way, no_leak):
    point = G.Point(0.0, 0.0)
    per_edge = []
    for n in (250, 64 * 250):
        polygon = G.Geometry.from_text(polygon_text(ONE_PROBE[shape](n)))
        pair = (point, polygon) if way == "the point to the polygon" else (polygon, point)
        gc.collect()
        start = standin.steps()
        assert pair[0].get_distance_to(pair[1]) == 0.0
        per_edge.append((standin.steps() - start) / n)
    assert max(per_edge) <= 8 and per_edge[1] <= 1.1 * per_edge[0], per_edge


# Curve polygons: an arc is crossed by the ray where the arc itself meets the probe's line, so that a point on
# the chord of an arc (a diameter of a circle of two halves) lies where the arc puts it. Circles of arcs, their
# points in units of 2^k about a centre, at magnitudes from the subnormals to near the largest double; a point
# is inside the circle (at no distance from it, as on it) where its squared distance to the centre is at most
# r^2, exactly with fractions, and outside at a distance.
R = 5
ARC_LAYOUTS = {  # each three points of the circular string one arc, on the circle of radius R about the centre
    "two halves about the horizontal diameter": [(5, 0), (0, 5), (-5, 0), (0, -5), (5, 0)],
    "two halves about the vertical diameter": [(0, -5), (5, 0), (0, 5), (-5, 0), (0, -5)],
    "six arcs, chords across every way": [(5, 0), (4, 3), (3, 4), (0, 5), (-3, 4), (-4, 3), (-5, 0), (-4, -3),
                                          (-3, -4), (0, -5), (3, -4), (4, -3), (5, 0)],
    "one whole circle, a diameter between its points": [(5, 0), (-5, 0), (5, 0)],
    # Chords that no other arc shares, an odd number of them: a fault in one arc's turn shows alone.
    "three arcs, a triangle of chords": [(5, 0), (4, 3), (-3, 4), (-5, 0), (0, -5), (4, -3), (5, 0)],
    "five arcs": [(5, 0), (4, 3), (3, 4), (0, 5), (-4, 3), (-5, 0), (-4, -3), (-3, -4), (0, -5), (4, -3), (5, 0)],
    "three arcs, one of more than half the circle": [(5, 0), (0, 5), (-4, -3), (0, -5), (3, -4), (4, -3), (5, 0)],
    "four quarters, a square of chords": [(5, 0), (4, 3), (0, 5), (-3, 4), (-5, 0), (-4, -3), (0, -5), (3, -4),
                                          (5, 0)],
}
ARC_ROWS = [(layout, turn) for layout in ARC_LAYOUTS for turn in ("counter-clockwise", "clockwise")
            if turn == "counter-clockwise" or "whole" not in layout]
FAR = (3 * 2 ** 20, -(2 ** 21))
# (the power of two of a unit, the centre in units)
MAGNITUDES = {"subnormal, about the origin": (-1070, (0, 0)), "tiny, far from the origin": (-600, FAR),
              "about one": (0, (0, 0)), "about one, far from the origin": (0, FAR),
              "huge, far from the origin": (600, FAR), "near the largest double": (1000, (0, 0))}


def arc_probes(layout):
    """In units about the centre: the centre, points along every arc's chord, the arc's points, points a little
    outside them and outside the circle between them, and points between an arc and its chord."""
    chords = [(layout[i], layout[i + 2]) for i in range(0, len(layout) - 2, 2)]
    if len(layout) == 3:  # a whole circle: its diameter from its first point to its middle one
        chords = [(layout[0], layout[1])]
    inside = [(Fraction(0), Fraction(0))]
    inside += [(a[0] + Fraction(j, 8) * (b[0] - a[0]), a[1] + Fraction(j, 8) * (b[1] - a[1]))
               for a, b in chords for j in range(1, 8)]
    inside += [(Fraction(sx * 19, 4), Fraction(sy)) for sx in (-1, 1) for sy in (-1, 1)]
    inside += [(Fraction(sy), Fraction(sx * 19, 4)) for sx in (-1, 1) for sy in (-1, 1)]
    on = [(Fraction(x), Fraction(y)) for x, y in layout]
    outside = [(Fraction(5 * x, 4), Fraction(5 * y, 4)) for x, y in layout]
    outside += [(Fraction(sx * 7, 2), Fraction(sy * 15, 4)) for sx in (-1, 1) for sy in (-1, 1)]
    return inside + on + outside


@pytest.mark.parametrize("magnitude", MAGNITUDES)
@pytest.mark.parametrize("layout, turn", ARC_ROWS)
def test_a_point_against_a_circle_of_arcs_is_inside_where_exact_arithmetic_says(layout, turn, magnitude):
    k, (cx, cy) = MAGNITUDES[magnitude]
    unit = Fraction(2) ** k
    points = ARC_LAYOUTS[layout] if turn == "counter-clockwise" else ARC_LAYOUTS[layout][::-1]

    def placed(p):
        return float((cx + p[0]) * unit), float((cy + p[1]) * unit)

    ring = [placed(p) for p in points]
    shape = G.Geometry.from_text("CURVEPOLYGON (CIRCULARSTRING (" + ", ".join("%r %r" % p for p in ring) + "))")
    centre = (cx * unit, cy * unit)
    probes = [placed(p) for p in arc_probes(points)]
    # A last place towards the centre from each of the arcs' points: inside.
    probes += [(nextafter(x, float(centre[0])), nextafter(y, float(centre[1]))) for x, y in ring]
    seen = set()
    for p in probes:
        d2 = (Fraction(p[0]) - centre[0]) ** 2 + (Fraction(p[1]) - centre[1]) ** 2
        inside = d2 <= (R * unit) ** 2
        seen.add(inside)
        point = G.Point(*p)
        got = (point.get_distance_to(shape), shape.get_distance_to(point))
        if inside:
            assert got == (0.0, 0.0), (p, got)
        else:
            assert got[0] > 0 and got[1] > 0, (p, got)
    assert seen == {True, False}


# A ray from a point at the height of a vertex passes through it: the rule takes an end level with the ray as
# below it, alike where the edge is asked alone and where a node east of the probe is answered from its ends'
# heights, or the two disagree about the vertex and the answer flips. Every vertex height of the rings, and every
# height halfway between two of them, is probed at random places across the whole width. Each answer is asserted
# on both sides at once: the points outside by the distance of all of them together to the shape (the nearest
# one's, as the rings' edges give it in exact fractions, so none of them inside); the points inside by their
# distance to the shape's complement (a ring about it all, its rings holes in it: they lie outside that), as the
# same rule decides it there. A point inside two parts that overlap lies inside the complement too: those are held
# by the complement of the first part that holds each, and some of them alone against the shape, as are some of
# the points on an edge (a horizontal one the height runs along), which no crossing decides.
def shapely_witness():
    """shapely's geometry module, a second witness, where this build imports it (Debian's own CPython always
    does); else None."""
    try:
        return support.oracle("shapely.geometry")
    except pytest.skip.Exception:
        return None


def squared_distance(c, a, b):
    """The squared distance from c to the segment a-b, in exact fractions."""
    (cx, cy), (ax, ay), (bx, by) = [(Fraction(x), Fraction(y)) for x, y in (c, a, b)]
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = min(1, max(0, ((cx - ax) * dx + (cy - ay) * dy) / length)) if length else 0
    ex, ey = cx - ax - t * dx, cy - ay - t * dy
    return ex * ex + ey * ey


def square_root(q):
    """The square root of the fraction q > 0, correctly rounded but for a last place, whatever its magnitude."""
    k = (q.numerator.bit_length() - q.denominator.bit_length()) // 2
    return math.sqrt(float(q / Fraction(4) ** k)) * 2.0 ** k


class Nearest:
    """The least distance from points to the edges of rings, in exact fractions. The edges are kept in the cells of
    a grid they pass through (each cut into pieces a cell long, and kept in the cells of a piece's bounds), and a
    point is weighed against the edges of the cells about it, a square of cells at a time, out to the least
    distance found so far in floating point, with a margin far wider than its rounding; every pair that came
    within that margin of the least is measured again exactly."""

    def __init__(self, rings):
        self.edges = [(ring[i], ring[(i + 1) % len(ring)]) for ring in rings for i in range(len(ring))]
        (self.x0, self.y0), (x1, y1) = bounds([rings])
        self.across = max(1, int(math.sqrt(len(self.edges))))
        self.cell = max(x1 - self.x0, y1 - self.y0) / self.across or 1.0
        self.size = max(abs(v) for a, _ in self.edges for v in a)
        self.cells = {}
        for e, (a, b) in enumerate(self.edges):
            pieces = 1 + int(math.hypot(b[0] - a[0], b[1] - a[1]) / self.cell)
            ends = [(a[0] + (b[0] - a[0]) * j / pieces, a[1] + (b[1] - a[1]) * j / pieces) for j in range(pieces)]
            for p, q in zip(ends, ends[1:] + [b]):
                (i0, j0), (i1, j1) = self.place(min(p[0], q[0]), min(p[1], q[1])), \
                    self.place(max(p[0], q[0]), max(p[1], q[1]))
                for i in range(i0, i1 + 1):
                    for j in range(j0, j1 + 1):
                        self.cells.setdefault((i, j), set()).add(e)

    def place(self, x, y):
        return math.floor((x - self.x0) / self.cell), math.floor((y - self.y0) / self.cell)

    def gap(self, c, i, j):
        """The distance from c to the bounds of cell (i, j)."""
        lo_x, lo_y = self.x0 + i * self.cell, self.y0 + j * self.cell
        return math.hypot(max(0, lo_x - c[0], c[0] - lo_x - self.cell), max(0, lo_y - c[1], c[1] - lo_y - self.cell))

    def distance(self, points):
        size = max([self.size] + [abs(v) for p in points for v in p])
        margin = 1e-12 * size
        best, near = math.inf, []
        for c in points:
            ci, cj = self.place(*c)
            # A cell k squares out from c's lies at least k - 1 cells from c; an edge lies within a rounding of the
            # bounds of the cells it is kept in, far less than the margin.
            for k in itertools.count(max(0, abs(ci) - self.across - 1, abs(cj) - self.across - 1)):
                if (k - 1) * self.cell > best + margin or k > 2 * self.across + abs(ci) + abs(cj) + 3:
                    break
                for i in range(ci - k, ci + k + 1):
                    for j in ((cj - k, cj + k) if abs(i - ci) < k else range(cj - k, cj + k + 1)):
                        edges = self.cells.get((i, j), ())
                        if not edges or self.gap(c, i, j) > best + margin:
                            continue
                        for e in edges:
                            d = to_segment(c, *self.edges[e])
                            if d <= best + margin:
                                best = min(best, d)
                                near.append((d, c, e))
        near = {(c, e) for d, c, e in near if d <= best + margin}
        return square_root(min(squared_distance(c, *self.edges[e]) for c, e in near))


def vertex_height_probes(polygons, least=4000):
    """Points at every vertex height and halfway between, two at each or more, `least` of them or more."""
    rng = random.Random(13)
    xs = [x for p in polygons for ring in p for x, _ in ring]
    lo, hi = min(xs), max(xs)
    heights = sorted({y for p in polygons for ring in p for _, y in ring})
    levels = heights + [(a + b) / 2 for a, b in zip(heights, heights[1:])]
    across = max(2, -(-least // len(levels)))
    return [(lo + (hi - lo) * (k + rng.random()) / across, y) for y in levels for k in range(across)]


def complement_of(polygons):
    """One polygon: a ring well about the shape, every ring of the shape a hole in it."""
    (lo_x, lo_y), (hi_x, hi_y) = bounds(polygons)
    w, h = hi_x - lo_x, hi_y - lo_y
    box = [(lo_x - w, lo_y - h), (hi_x + w, lo_y - h), (hi_x + w, hi_y + h), (lo_x - w, hi_y + h)]
    return [[box] + [ring for p in polygons for ring in p]]


def assert_apart(points, polygons):
    """The points, each outside the polygons by the even-odd rule, are as far from them as from their rings'
    edges, together and both ways: none of them at no distance."""
    rings = [ring for p in polygons for ring in p]
    expected = Nearest(rings).distance(points)
    assert expected > 0
    shapely = shapely_witness()
    if shapely:
        witness = shapely.MultiLineString([ring + ring[:1] for ring in rings]).distance(shapely.MultiPoint(points))
        assert witness == pytest.approx(expected, rel=1e-9)
    a, b = G.Geometry.from_text(text_of_points(points)), G.Geometry.from_text(shape_text(polygons))
    assert (a.get_distance_to(b), b.get_distance_to(a)) == (pytest.approx(expected, rel=1e-9),) * 2


@pytest.mark.parametrize("shape, place", ROWS)
def test_a_point_at_the_height_of_a_vertex_or_between_two_is_inside_or_outside_as_the_even_odd_rule_says(shape,
                                                                                                          place):
    scale, offset = PLACES[place]
    polygons = placed(SHAPES[shape], scale, offset)
    complement = complement_of(polygons)
    where, where_not = EvenOdd(polygons), EvenOdd(complement)
    answers = {"in": [], "out": [], "on": []}
    for p in vertex_height_probes(polygons):
        answers[where(p)].append(p)
    assert len(answers["in"]) > 100 and len(answers["out"]) > 100, {k: len(v) for k, v in answers.items()}
    assert_apart(answers["out"], polygons)
    assert_apart([p for p in answers["in"] if where_not(p) == "out"], complement)
    overlapping = [p for p in answers["in"] if where_not(p) != "out"]
    for part in polygons:
        inside_part = EvenOdd([part])
        held = [q for q in overlapping if inside_part(q) == "in"]
        if held:
            assert_apart(held, complement_of([part]))
            overlapping = [q for q in overlapping if q not in held]
    assert not overlapping
    rng = random.Random(3)
    alone = [p for p in answers["in"] if where_not(p) != "out"] + answers["on"]
    shape_geometry = G.Geometry.from_text(shape_text(polygons))
    wrong = [p for p in rng.sample(alone, min(60, len(alone))) if distance([p], shape_geometry) != 0]
    assert not wrong, ("inside or on an edge, at a distance", wrong[:5])

