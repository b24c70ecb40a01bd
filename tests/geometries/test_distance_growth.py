"""The distance between figures whose vertices all lie about as near each other as their nearest pair: concentric
circle lines, every vertex of the outer one about 500 from the inner one. The search holds what grows with the
figures' depth, not the pairs of their parts that lie near each other, so that two lines of 64,000 vertices each
(each well within what one call reads) answer, and answer the least distance, computed here exactly in integers
over the pairs of segments that can be nearest. A point's search of a line passes over every pair of nodes that
lies no nearer than the best found: it takes at most FAN pairs a level of the line's tree, counted by the
stand-in's steps."""
import math
from fractions import Fraction

import pytest

import standin
import tarnex.terrava as tt
from floats import ulp

G = tt.geometries
OUTER, INNER = 1000, 500


def circle_points(n, r):
    """The n vertices of a circle of radius r about the origin, the first again at the end."""
    ring = [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return ring + ring[:1]


def line(points):
    return G.Geometry.from_text("LINESTRING (" + ", ".join("%r %r" % p for p in points) + ")")


# Every double here is an integer times 2^-SHIFT: the vertices lie within 1,000 of the origin, and none but 0
# nearer than 1e-14 (a sine of a multiple of 2 pi / n).
SHIFT = 100


def exact_point(p):
    scaled = [Fraction(v) * 2 ** SHIFT for v in p]
    assert all(v.denominator == 1 for v in scaled), p
    return tuple(int(v) for v in scaled)


def to_segment_squared(p, a, b):
    """The squared distance from p to the segment a-b, as (numerator, denominator) of integers."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    px, py = p[0] - a[0], p[1] - a[1]
    dot, length = px * dx + py * dy, dx * dx + dy * dy
    if dot <= 0 or length == 0:
        return px * px + py * py, 1
    if dot >= length:
        qx, qy = p[0] - b[0], p[1] - b[1]
        return qx * qx + qy * qy, 1
    return (px * px + py * py) * length - dot * dot, length


def least(fractions):
    best = None
    for num, den in fractions:
        if best is None or num * best[1] < best[0] * den:
            best = (num, den)
    return best


def exact_distance(outer, inner):
    """The least distance between the two lines. Segment i of the outer line and segment j of the inner one lie
    apart by at least the distance of points at the angle between them, which for |i - j| > 1 (around the
    circle) is more than the 500 between vertex i of each: so only neighbouring segments are measured. Neither
    crosses the other, so two segments lie as near as an end of one to the other."""
    n = len(outer) - 1
    o = [exact_point(p) for p in outer]
    q = [exact_point(p) for p in inner]

    def candidates():
        for i in range(n):
            for j in (i - 1, i, i + 1):
                j %= n
                a, b, c, d = o[i], o[i + 1], q[j], q[j + 1]
                yield to_segment_squared(a, c, d)
                yield to_segment_squared(b, c, d)
                yield to_segment_squared(c, a, b)
                yield to_segment_squared(d, a, b)

    num, den = least(candidates())
    # sqrt(num / den) 2^-SHIFT to beyond a double's digits: isqrt of the fraction scaled by 4^k.
    k = 80
    root = math.isqrt((num << (2 * k)) // den)
    return math.ldexp(root, -k - SHIFT)


@pytest.mark.timeout(900)
def test_the_distance_of_concentric_circles_of_64000_vertices_answers_the_exact_distance():
    n = 64000
    outer, inner = circle_points(n, OUTER), circle_points(n, INNER)
    expected = exact_distance(outer, inner)
    a, b = line(outer), line(inner)
    d = a.get_distance_to(b)
    assert type(d) is float
    assert abs(d - expected) <= 2 * ulp(expected), (d, expected)
    assert b.get_distance_to(a) == d


# The line's tree packs its segments in groups of FAN a level.
FAN = 8


def steps_of(call):
    start = standin.steps()
    call()
    return standin.steps() - start


@pytest.mark.parametrize("n", [250, 2000, 16000])
def test_a_point_searches_a_line_taking_at_most_fan_pairs_a_level_of_its_tree(n):
    zigzag = line([(float(i), float(i % 2)) for i in range(n)])
    h = n // 2 + 1 - n // 2 % 2  # odd: the segment from (h, 1) down to (h + 1, 0)
    on, near, far = G.Point(h + 0.25, 0.75), G.Point(h + 0.25, 10.0), G.Point(-1e5, 3e4)
    assert zigzag.get_distance_to(on) == 0.0
    # The same reads for each; the point on the line ends the search at the first segment it measures.
    reads = steps_of(lambda: zigzag.get_distance_to(on))
    levels = math.ceil(math.log(n, FAN))
    for point in (near, far):
        search = steps_of(lambda: zigzag.get_distance_to(point)) - reads
        assert 0 < search <= FAN * levels, (search, n)
