"""What a measure keeps while it works (a line's points, its pieces, the walk's lists) is charged to the call that
measures: a measure of the largest line one call reads makes its charges afresh at every call, at least the
doublings of its points' and its pieces' lists, and a charge refused, as one past the bound is, refuses the
measure with OutOfMemoryException, leaving nothing alive, where the measure answers once the charges pass."""
import math

import pytest

import standin
import tarnex.terrava as tt
from support import BOUND_REACHED

G = tt.geometries
# About the most points of a geometry one call reads from well-known text.
POINTS = 120000


def ring_points(n):
    """n points on a ring about (3, -2), no two alike, the first again at the end."""
    pts = [(3 + 100 * math.cos(2 * math.pi * i / (n - 1)), -2 + 50 * math.sin(2 * math.pi * i / (n - 1)))
           for i in range(n - 1)]
    return pts + pts[:1]


def xys(points):
    return "(" + ", ".join("%r %r" % p for p in points) + ")"


@pytest.fixture(scope="module")
def largest():
    points = ring_points(POINTS)
    made = {"line": G.Geometry.from_text("LINESTRING " + xys(points)),
            "polygon": G.Geometry.from_text("POLYGON (" + xys(points) + ")")}
    yield made
    made.clear()


MEASURES = {
    "length": ("line", lambda g: g.get_length()),
    "area": ("polygon", lambda g: g.get_area()),
    "centroid": ("line", lambda g: (lambda c: (c.x, c.y))(g.get_centroid())),
}


def charges(measure, g):
    with standin.refusing(1 << 62) as counted:
        answer = measure(g)
    return counted[0], answer


@pytest.mark.timeout(600)
@pytest.mark.parametrize("name", list(MEASURES))
def test_a_measure_of_the_largest_line_charges_its_points_and_pieces_at_every_call(largest, name):
    kind, measure = MEASURES[name]
    first, answer = charges(measure, largest[kind])
    # A list grown an item at a time is charged at each capacity it doubles to.
    assert first >= 2 * math.log2(POINTS), first
    for _ in range(5):
        assert charges(measure, largest[kind]) == (first, answer)


@pytest.mark.timeout(600)
@pytest.mark.parametrize("name", list(MEASURES))
def test_a_measure_refused_a_charge_raises_out_of_memory_and_leaves_nothing(largest, name):
    kind, measure = MEASURES[name]
    g = largest[kind]
    made, answer = charges(measure, g)
    before = standin.alive()
    for k in sorted({1, 2, made // 2, made - 1, made}):
        with standin.refusing(k):
            with pytest.raises(RuntimeError) as e:
                measure(g)
        assert str(e.value) == BOUND_REACHED, k
        assert standin.alive() == before, k
    with standin.refusing(made + 1):
        assert measure(g) == answer
