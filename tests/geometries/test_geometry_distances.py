"""Distances whose answer and cost do not depend on which geometry asks or where the two lie. Fixed rows, on
every build, against a plain brute force written here over every pair of segments (and an even-odd ray over
every edge of a polygon, polygon by polygon, for a vertex inside one); the same rows against shapely where it
imports (Debian's own CPython). The steps the stand-in counts for a distance grow with the vertices times at
most their logarithm, whichever way round the two are asked and whichever side they face."""
import math
import random

import pytest

import standin
import support
import tarnex.terrava as tt

G = tt.geometries
shapely_wkt = support.Oracle("shapely.wkt")

# A model is a list of parts: ("points", [xy...]), ("line", [xy...]) or ("polygon", [ring...]), each ring
# closed (its last point its first).


def text_of(model):
    def xys(points):
        return "(" + ", ".join("%r %r" % p for p in points) + ")"

    def part(kind, body):
        if kind == "points":
            return "MULTIPOINT (" + ", ".join(xys([p]) for p in body) + ")"
        if kind == "line":
            return "LINESTRING " + xys(body)
        return "POLYGON (" + ", ".join(xys(r) for r in body) + ")"

    if len(model) == 1:
        return part(*model[0])
    return "GEOMETRYCOLLECTION (" + ", ".join(part(*p) for p in model) + ")"


def to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length))
    return math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy))


def turn(a, b, c):
    v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return (v > 0) - (v < 0)


def segments_apart(a, b, c, d):
    if turn(c, d, a) * turn(c, d, b) < 0 and turn(a, b, c) * turn(a, b, d) < 0:
        return 0.0
    return min(to_segment(a, c, d), to_segment(b, c, d), to_segment(c, a, b), to_segment(d, a, b))


def inside_ring(p, ring):
    inside = False
    for a, b in zip(ring, ring[1:]):
        if (a[1] > p[1]) != (b[1] > p[1]) and p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0]:
            inside = not inside
    return inside


def segments(model):
    for kind, body in model:
        if kind == "points":
            yield from ((p, p) for p in body)
        elif kind == "line":
            yield from zip(body, body[1:])
        else:
            for ring in body:
                yield from zip(ring, ring[1:])


def vertices(model):
    for kind, body in model:
        yield from (p for ring in body for p in ring) if kind == "polygon" else body


def in_a_polygon(p, model):
    return any(sum(inside_ring(p, ring) for ring in body) % 2 == 1 for kind, body in model if kind == "polygon")


def brute_distance(a, b):
    """The least distance between the models: 0 where a vertex of one lies in a polygon of the other, else
    over every pair of segments (0 where two cross)."""
    if any(in_a_polygon(p, b) for p in vertices(a)) or any(in_a_polygon(p, a) for p in vertices(b)):
        return 0.0
    return min(segments_apart(s[0], s[1], t[0], t[1]) for s in segments(a) for t in segments(b))


def circle(n, r=1000.0, cx=0.0, cy=0.0):
    ring = [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return [("polygon", [ring + ring[:1]])]


def facing(n, side, r=1000.0):
    """A line of n vertices bowed towards `circle(r=r)`, 990 away from it on the side (1 east, -1 west)."""
    ts = [-1 + 2 * i / (n - 1) for i in range(n)]
    return [("line", [(side * (r + 990 + 0.3 * r * t * t), r * t) for t in ts])]


def zigzag(n, x0, y0, step, height, seed=0):
    """A line of n vertices east from (x0, y0), every other one up to `height` higher (drawn by `seed`)."""
    rng = random.Random(seed)
    return [("line", [(x0 + step * i, y0 + (rng.uniform(height / 2, height) if i % 2 else rng.uniform(0, 1)))
                      for i in range(n)])]


def scattered(n, seed, spread):
    rng = random.Random(seed)
    return [("points", [(rng.uniform(-spread, spread), rng.uniform(-spread, spread)) for _ in range(n)])]


def square(x0, y0, side):
    return [(x0, y0), (x0 + side, y0), (x0 + side, y0 + side), (x0, y0 + side), (x0, y0)]


HOLED = [("polygon", [square(0, 0, 100), square(40, 40, 20)])]

# Pairs whose nearest pieces lie among many: a tree that misplaces a piece, or prunes by the wrong bounds,
# finds another distance.
PAIRS = {
    "circle, a line east": (circle(96), facing(96, 1)),
    "circle, a line west": (circle(96), facing(96, -1)),
    "zigzag over zigzag": (zigzag(150, 0, 0, 2, 3, 1), zigzag(140, 7, 5.5, 2.125, 4, 2)),
    "zigzag across zigzag": (zigzag(150, 0, 0, 2, 3), [("line", [(150, -10), (151, 20)])]),
    "points about a zigzag": (scattered(200, 11, 400), zigzag(300, -300, 1.5, 2, 7)),
    "points against a line": (scattered(150, 5, 50), [("line", [(-60, 60), (-59, -61), (70, -62), (71, 55)])]),
    "points outside a polygon with a hole": (
        [("points", [(-1, -1), (101, 50), (50, 103.5), (150, 150)])], HOLED),
    "a point in the hole": ([("points", [(200, 200), (47, 52)])], HOLED),
    "a point inside, beside a hole": ([("points", [(200, 200), (10, 90)])], HOLED),
    "a line inside a polygon": ([("line", [(10, 10), (20, 30), (30, 10)])], HOLED),
    "a line through a polygon": ([("line", [(-10, 50), (30, 50)])], circle(40, 20, 50, 50)),
    "a point where two polygons overlap": (
        [("points", [(300, 300), (7, 7)])], [("polygon", [square(0, 0, 10)]), ("polygon", [square(5, 5, 10)])]),
    "a collection of parts": (
        [("points", [(500, 500)]), ("line", [(-80, -80), (-70, -90)])] + circle(32, 10, 200, 0),
        zigzag(40, -100, -100, 1, 1) + [("polygon", [square(300, -50, 30)])]),
}


@pytest.mark.parametrize("name", list(PAIRS))
def test_a_distance_is_the_least_over_every_pair_of_segments(name):
    a, b = PAIRS[name]
    ga, gb = G.Geometry.from_text(text_of(a)), G.Geometry.from_text(text_of(b))
    expected = pytest.approx(brute_distance(a, b), rel=1e-12, abs=1e-12)
    assert (ga.get_distance_to(gb), gb.get_distance_to(ga)) == (expected, expected)


@pytest.mark.parametrize("name", list(PAIRS))
def test_a_distance_is_shapelys(name):
    a, b = PAIRS[name]
    ga, gb = G.Geometry.from_text(text_of(a)), G.Geometry.from_text(text_of(b))
    expected = pytest.approx(shapely_wkt.loads(text_of(a)).distance(shapely_wkt.loads(text_of(b))), rel=1e-9,
                             abs=1e-9)
    assert (ga.get_distance_to(gb), gb.get_distance_to(ga)) == (expected, expected)


# A circle of two half circles about (1, 0): its chords run along the diameter and enclose nothing, so a point
# is inside only by the segments between the arcs and their chords.
DISK = "CURVEPOLYGON (CIRCULARSTRING (0 0, 1 1, 2 0, 1 -1, 0 0))"


@pytest.mark.parametrize("point, distance", [
    ((1, 0.9), 0.0), ((1.5, -0.5), 0.0), ((3, 0), 1.0), ((1, 3), pytest.approx(2, rel=1e-4))])
def test_a_point_inside_an_arc_is_inside_its_curve_polygon(point, distance):
    disk, p = G.Geometry.from_text(DISK), G.Point(*point)
    assert (disk.get_distance_to(p), p.get_distance_to(disk)) == (distance, distance)


def test_a_member_held_in_many_slots_is_measured_once():
    line = [("line", [(i, i % 7) for i in range(10000)])]
    member = G.Geometry.from_text(text_of(line))
    c = G.GeometryCollection()
    c.add_range([member] * 600)  # its pieces, once per slot, would be far more than one call may make
    expected = brute_distance(line, [("points", [(-5, 7)])])
    assert c.get_distance_to(G.Point(-5, 7)) == pytest.approx(expected, rel=1e-12)


def test_the_pieces_a_distance_holds_are_charged_to_its_call():
    first = G.Geometry.from_text(text_of([("line", [(i, i % 7) for i in range(10000)])]))
    second = G.Geometry.from_text(text_of([("line", [(i, 20 + i % 5) for i in range(10000)])]))
    c = G.GeometryCollection()
    c.add_range([first, second] * 300)  # six million pieces: each slot's own
    with pytest.raises(RuntimeError, match=r"^Proxy error\(OutOfMemoryException\): .*one call may make at most"):
        c.get_distance_to(G.Point(-5, 7))


def steps_of_distance(a, b):
    ga, gb = G.Geometry.from_text(text_of(a)), G.Geometry.from_text(text_of(b))
    start = standin.steps()
    d = ga.get_distance_to(gb)
    return standin.steps() - start, d


# 16 times the vertices may take 16 times the steps, times how much deeper the trees are; a search that
# compares every vertex with every other takes 256 times.
N = 250


def near_linear(small, large, n=N):
    return large <= 16 * math.log(16 * n) / math.log(n) * small


@pytest.mark.parametrize("side", [1, -1], ids=["east", "west"])
@pytest.mark.parametrize("circle_asks", [True, False], ids=["circle to line", "line to circle"])
def test_the_steps_of_facing_curves_grow_near_linearly_either_way_round(side, circle_asks):
    def steps(n):
        pair = (circle(n), facing(n, side))
        spent, d = steps_of_distance(*(pair if circle_asks else pair[::-1]))
        assert d == pytest.approx(990, rel=1e-3)
        return spent

    small, large = steps(N), steps(16 * N)
    assert near_linear(small, large), (small, large)


def test_the_steps_of_points_against_a_polygon_grow_near_linearly():
    def steps(n):
        # Points just west of the circle: a ray from each to the east crosses the circle twice.
        points = [("points", [(-1010.0, -990 + 1980 * i / (n - 1)) for i in range(n)])]
        spent, d = steps_of_distance(points, circle(n))
        assert d == pytest.approx(10, rel=1e-2)
        return spent

    small, large = steps(N), steps(16 * N)
    assert near_linear(small, large), (small, large)


UNCOMPUTED = {
    "intersection": lambda g: g.intersection(G.Point(1, 2)),
    "difference": lambda g: g.difference(G.Point(1, 2)),
    "sym_difference": lambda g: g.sym_difference(G.Point(1, 2)),
    "get_buffer": lambda g: g.get_buffer(1.5, 8),
    "get_convex_hull": lambda g: g.get_convex_hull(),
}
RECEIVERS = ["POINT (1 2)", "LINESTRING (0 0, 3 4)", "POLYGON ((0 0, 4 0, 4 4, 0 0))",
             "GEOMETRYCOLLECTION (POINT (5 6), LINESTRING (1 1, 2 2))"]
# An empty geometry collection: byte order, type 7, no members.
EMPTY_BINARY = bytes([1, 7, 0, 0, 0, 0, 0, 0, 0])


@pytest.mark.parametrize("receiver", RECEIVERS)
@pytest.mark.parametrize("operation", list(UNCOMPUTED))
def test_an_uncomputed_answer_writes_an_empty_collection_that_reads_back(operation, receiver):
    made = UNCOMPUTED[operation](G.Geometry.from_text(receiver))
    assert type(made) is G.Geometry
    for variant in (None, G.WktVariant.ISO, G.WktVariant.EXTENDED_POST_GIS):
        text = made.as_text() if variant is None else made.as_text(variant)
        assert text == "GEOMETRYCOLLECTION EMPTY"
        back = G.Geometry.from_text(text)
        assert type(back) is G.GeometryCollection and back.is_empty is True and back.count == 0
    for variant in (None, G.WkbVariant.ISO, G.WkbVariant.EXTENDED_POST_GIS):
        binary = made.as_binary() if variant is None else made.as_binary(variant)
        assert bytes(binary) == EMPTY_BINARY
        back = G.Geometry.from_binary(binary)
        assert type(back) is G.GeometryCollection and back.as_text() == "GEOMETRYCOLLECTION EMPTY"
