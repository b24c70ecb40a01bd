"""Properties of geometries over their whole domain (Hypothesis, the suite's derandomized profile): every kind
the text reader takes, in every dimension, goes text -> geometry -> binary -> geometry -> text in every variant,
its text and binary those of the independent writers of geometry_forms; random polygons with holes (their
measures, their distances to lines and points) measure as shapely, random arcs as the closed forms of the circle
through their three points (exact_forms); an extent's relations to another and to a point agree with one another and
with shapely's boxes. Shapely imports with Debian's own CPython (3.11-debian, which CI runs); elsewhere the
rows that need it skip by name."""
import math
import re

import hypothesis
import pytest

import support
import tarnex.terrava as tt
from exact_forms import assert_written_shortest, check_arc, check_far_apart, orientation, significant
from geometry_forms import linear, wkb, wkt

st = hypothesis.strategies
given = hypothesis.given

G = tt.geometries
# More examples than the profile's, to reach the corners of the domain.
MANY = hypothesis.settings(max_examples=400)
ISO, OUTDATED = G.WktVariant.ISO, G.WktVariant.SIMPLE_FEATURE_ACCESS_OUTDATED
BINARY = {0: G.WkbVariant.SIMPLE_FEATURE_ACCESS_OUTDATED, 1: G.WkbVariant.ISO, 2: G.WkbVariant.EXTENDED_POST_GIS}

# Ordinates in quarters, for the shapes whose measures are compared; and every finite double, for the text and
# binary, which must carry each exactly.
number = st.integers(-4000, 4000).map(lambda k: k / 4)
any_number = st.one_of(number, st.floats(allow_nan=False, allow_infinity=False),
                       st.floats(-1e-3, 1e-3).map(lambda v: 6378137.0 + v))
coordinate = st.tuples(any_number, any_number, any_number, any_number)


def points_of(kind, least, most):
    return st.lists(coordinate, min_size=least, max_size=most).map(lambda cs: (kind, cs))


point = st.one_of(st.just(("POINT", None)), coordinate.map(lambda c: ("POINT", c)))
line_string = st.one_of(points_of("LINESTRING", 0, 0), points_of("LINESTRING", 2, 5))
# A circular string of arcs: an odd number of points, three or more.
circular_string = st.one_of(points_of("CIRCULARSTRING", 0, 0),
                            st.sampled_from([3, 5, 7]).flatmap(lambda n: points_of("CIRCULARSTRING", n, n)))
polygon = st.lists(st.lists(coordinate, min_size=2, max_size=5), max_size=3).map(lambda rs: ("POLYGON", rs))


def joined(pieces):
    """A compound curve of `pieces`, each starting where the last one with points ended."""
    out, end = [], None
    for kind, cs in pieces:
        if cs and end is not None:
            cs = [end] + cs[1:]
        end = cs[-1] if cs else end
        out.append((kind, cs))
    return ("COMPOUNDCURVE", out)


compound_curve = st.lists(st.one_of(line_string, circular_string), max_size=3).map(joined)
curve = st.one_of(line_string, circular_string, compound_curve)
curve_polygon = st.lists(curve, max_size=3).map(lambda ms: ("CURVEPOLYGON", ms))


def many(kind, member):
    return st.lists(member, max_size=3).map(lambda ms: (kind, ms))


simple = st.one_of(point, line_string, circular_string, polygon, compound_curve, curve_polygon,
                   many("MULTIPOINT", point), many("MULTILINESTRING", line_string), many("MULTIPOLYGON", polygon),
                   many("MULTICURVE", curve), many("MULTISURFACE", st.one_of(polygon, curve_polygon)))
geometry = st.recursive(simple, lambda inner: many("GEOMETRYCOLLECTION", inner), max_leaves=6)
dims = st.sampled_from(["", "Z", "M", "ZM"])


NUMBER = re.compile(r"-?[0-9][-+0-9.e]*")


def same_text(written, expected):
    """The same text, each number the same double (in its shortest form: exact_forms) where the independent
    writer lays some out another way (1e+15, not 1000000000000000.0; -0, not 0)."""
    assert NUMBER.sub("#", written) == NUMBER.sub("#", expected)
    for got, want in zip(NUMBER.findall(written), NUMBER.findall(expected)):
        assert float(got) == float(want) and math.copysign(1, float(got)) == math.copysign(1, float(want)), (got, want)
        assert significant(got) == significant(repr(float(want))), got


def closed(model, dims):
    """The model as a reader stores it: every straight ring (a polygon's, a curve polygon's line string) whose last
    point is not its first, in X, Y and Z where it has them, closed by its first point again."""
    kind, body = model
    if kind == "POINT" or body is None:
        return model
    def close(ring):
        n = 3 if "Z" in dims else 2
        return ring if len(ring) < 2 or ring[0][:n] == ring[-1][:n] else ring + ring[:1]
    if kind == "POLYGON":
        return kind, [close(r) for r in body]
    if kind == "CURVEPOLYGON":
        return kind, [("LINESTRING", close(m[1])) if m[0] == "LINESTRING" else m for m in body]
    if kind in ("LINESTRING", "CIRCULARSTRING"):
        return model
    return kind, [closed(m, dims) for m in body]


@MANY
@given(model=geometry, dims=dims)
def test_text_binary_and_back_in_every_variant_is_the_same_geometry(model, dims):
    text = wkt(model, dims)
    g = G.Geometry.from_text(text)
    model = closed(model, dims)
    text = wkt(model, dims)
    same_text(g.as_text(ISO), text)
    assert g.as_text() == g.as_text(OUTDATED)
    same_text(g.as_text(), wkt(model))
    for variant, member in BINARY.items():
        written = bytes(g.as_binary(member))
        assert written == wkb(model, dims, variant)
        read = G.Geometry.from_binary(written)
        same_text(read.as_text(ISO), wkt(model, dims if variant else ""))
        assert (read == g) is bool(variant or not dims)
    same_text(G.Geometry.from_binary(wkb(model, dims, 2, big=True, srid=3857)).as_text(ISO), text)


# A star-shaped ring about (cx, cy): angles spread so that no gap reaches a third of a turn, each radius 1 to 10,
# so that a hole of radius below a half about the centre lies inside it.
def star(cx, cy, turns, radii):
    n = len(radii)
    pts = [(cx + r * math.cos(2 * math.pi * (i + 0.8 * t) / n), cy + r * math.sin(2 * math.pi * (i + 0.8 * t) / n))
           for i, (t, r) in enumerate(zip(turns, radii))]
    return [p + (0.0, 0.0) for p in pts + pts[:1]]


@st.composite
def polygons(draw):
    cx, cy = draw(number), draw(number)
    n = draw(st.integers(6, 12))
    turns = draw(st.lists(st.floats(0, 1), min_size=n, max_size=n))
    radii = draw(st.lists(st.floats(1, 10), min_size=n, max_size=n))
    outer = star(cx, cy, turns, radii)
    rings = [outer if draw(st.booleans()) else outer[::-1]]  # either way round
    if draw(st.booleans()):  # a hole about the centre
        hole = star(cx, cy, [0.0] * 6, [0.4] * 6)
        rings.append(hole if draw(st.booleans()) else hole[::-1])
    return ("POLYGON", rings)


def measured(g):
    e, c = g.get_extent(), g.get_centroid()
    return [g.get_length(), g.get_area(), c.x, c.y, e.x_min, e.y_min, e.x_max, e.y_max]


def shapely_measured(s, rel):
    c = s.centroid
    return [pytest.approx(v, rel=rel, abs=rel) for v in [s.length, s.area, c.x, c.y, *s.bounds]]


@given(first=polygons(), second=polygons())
def test_polygons_with_holes_and_their_multi_polygons_measure_as_shapely(first, second):
    support.oracle("shapely")
    for model in (first, ("MULTIPOLYGON", [first, second])):
        assert measured(G.Geometry.from_text(wkt(model))) == shapely_measured(linear(model), 1e-9)


line = st.lists(st.tuples(number, number, st.just(0.0), st.just(0.0)), min_size=2, max_size=4).map(
    lambda cs: ("LINESTRING", cs))


@given(shape=polygons(), other=st.one_of(line, st.tuples(number, number).map(lambda c: ("POINT", c + (0.0, 0.0)))))
def test_distances_between_polygons_lines_and_points_are_shapelys(shape, other):
    support.oracle("shapely")
    a, b = G.Geometry.from_text(wkt(shape)), G.Geometry.from_text(wkt(other))
    expected = pytest.approx(linear(shape).distance(linear(other)), rel=1e-9, abs=1e-9)
    assert (a.get_distance_to(b), b.get_distance_to(a)) == (expected, expected)


@st.composite
def arcs(draw):
    """Three points on a circle, in order along it either way, from nearly straight to nearly full."""
    cx, cy, r = draw(number), draw(number), draw(st.floats(0.5, 100))
    start = draw(st.floats(-math.pi, math.pi))
    sweep = draw(st.one_of(st.floats(1e-6, 0.2), st.floats(0.2, 2 * math.pi - 0.2),
                           st.floats(1e-6, 0.2).map(lambda e: 2 * math.pi - e)))
    sweep *= draw(st.sampled_from([1, -1]))
    middle = draw(st.floats(0.1, 0.9))
    return [(cx + r * math.cos(start + sweep * f), cy + r * math.sin(start + sweep * f)) for f in (0, middle, 1)]


@MANY
@given(points=arcs())
def test_arcs_and_the_segments_they_bound_measure_as_their_circle(points):
    check_arc(*points)


side = st.integers(1, 400).map(lambda k: k / 4)
box = st.tuples(number, number, side, side).map(lambda b: (b[0], b[1], b[0] + b[2], b[1] + b[3]))


@st.composite
def boxes(draw):
    """Two boxes: apart from each other, or the second's sides a few quarters off the first's, so that edges
    meet, cross and nest often."""
    a = draw(box)
    if draw(st.booleans()):
        return a, draw(box)
    d = draw(st.lists(st.integers(-2, 2).map(lambda k: k / 4), min_size=4, max_size=4))
    x0, y0 = a[0] + d[0], a[1] + d[1]
    return a, (x0, y0, max(a[2] + d[2], x0 + 0.25), max(a[3] + d[3], y0 + 0.25))


@given(pair=boxes(), x=number, y=number)
def test_extent_relations_agree_with_one_another_and_with_shapely(pair, x, y):
    geometry = support.oracle("shapely.geometry")
    a, b = pair
    ea, eb = tt.Extent(*a, None), tt.Extent(*b, None)
    sa, sb = geometry.box(*a), geometry.box(*b)
    contains, intersects = ea.contains(eb), ea.intersects(eb)
    assert (contains, intersects) == (sa.covers(sb), sa.intersects(sb))
    assert intersects is eb.intersects(ea)
    assert not contains or intersects
    assert (contains and eb.contains(ea)) is ea.equals(eb)
    here = ea.contains(x, y)
    assert here is ea.contains(G.Point(x, y)) is ea.intersects(G.Point(x, y)) is sa.covers(geometry.Point(x, y))
    grown = ea.clone()
    grown.grow(eb)
    assert grown.contains(ea) and grown.contains(eb)
    assert (grown.x_min, grown.y_min, grown.x_max, grown.y_max) == sa.union(sb).bounds


@given(shape=polygons(), quarters=st.tuples(st.integers(-60, 60), st.integers(-60, 60), st.integers(1, 100),
                                           st.integers(1, 100)))
def test_an_extent_contains_and_intersects_a_polygon_as_shapelys_box(shape, quarters):
    geometry = support.oracle("shapely.geometry")
    (cx, cy, _, _), (dx, dy, w, h) = shape[1][0][0], [q / 4 for q in quarters]  # a box about its first corner
    a = (cx + dx, cy + dy, cx + dx + w, cy + dy + h)
    e, g, s = tt.Extent(*a, None), G.Geometry.from_text(wkt(shape)), linear(shape)
    contains, intersects = e.contains(g), e.intersects(g)
    assert (contains, intersects) == (geometry.box(*a).covers(s), geometry.box(*a).intersects(s))
    assert not contains or intersects


# Untidy inputs, against exact arithmetic and closed forms (exact_forms).


@MANY
@hypothesis.given(st.floats(allow_nan=False, allow_infinity=False))
def test_every_double_writes_its_shortest_text_and_reads_back(v):
    assert_written_shortest(v)

def arc_about(draw, cx, cy, scale):
    """Three points of an arc of a radius about `scale` on a circle about (cx, cy), its sweep from nearly straight
    to nearly full either way; or a chord about `scale` long from (cx, cy) with its middle point a hair off it,
    either side."""
    if draw(st.booleans()):
        r = scale * draw(st.floats(0.5, 2))
        start = draw(st.floats(-math.pi, math.pi))
        sweep = draw(st.one_of(st.floats(1e-9, 1e-3), st.floats(1e-3, 1), st.floats(1, 2 * math.pi - 1e-3),
                               st.floats(1e-9, 1e-3).map(lambda e: 2 * math.pi - e)))
        sweep *= draw(st.sampled_from([1, -1]))
        f = draw(st.floats(0.01, 0.99))
        return [(cx + r * math.cos(start + sweep * t), cy + r * math.sin(start + sweep * t)) for t in (0, f, 1)]
    dx, dy = draw(st.floats(-1, 1)) * scale, draw(st.floats(-1, 1)) * scale
    hypothesis.assume(math.hypot(dx, dy) > scale / 100)
    off = draw(st.floats(1e-3, 1)) * draw(st.sampled_from([1, -1])) * 10.0 ** draw(st.integers(-15, 0))
    hypothesis.assume(scale / abs(off) < 1e306)  # a circle of a radius that is a double
    f = draw(st.floats(0.01, 0.99))
    return [(cx, cy), (cx + f * dx - off * dy, cy + f * dy + off * dx), (cx + dx, cy + dy)]


@st.composite
def drawn_arcs(draw):
    """An arc (arc_about) on a circle drawn anywhere from the origin to far away, tiny to large."""
    far = draw(st.sampled_from([0.0, 1e7, -3e9, 1e12]))
    scale = 10.0 ** draw(st.integers(-8, 6))
    return arc_about(draw, far + draw(st.floats(-1, 1)) * scale, far / 3 + draw(st.floats(-1, 1)) * scale, scale)


@st.composite
def arcs_at_every_magnitude(draw):
    """An arc (arc_about) of any size from 1e-300 to 1e300, its centre at the origin or up to a million radii
    from it."""
    scale = 10.0 ** draw(st.floats(-300, 300))
    far = scale * draw(st.sampled_from([0.0, 1.0, 1e3, 1e6]))
    return arc_about(draw, far * draw(st.floats(-1, 1)), far * draw(st.floats(-1, 1)), scale)


@MANY
@hypothesis.given(drawn_arcs())
@hypothesis.example(points=[(0.0, 5e-323), (5.0, 5.0), (10.0, 10.0)])  # a segment among the subnormals
def test_drawn_arcs_measure_as_their_closed_forms(points):
    support.oracle("mpmath")
    check_arc(*points)


@MANY
@hypothesis.given(arcs_at_every_magnitude())
def test_arcs_at_every_magnitude_measure_as_their_closed_forms(points):
    support.oracle("mpmath")
    check_arc(*points)


@st.composite
def far_apart(draw):
    """Two or three triangles, each of any size, anywhere from the origin to far away."""
    parts = []
    for _ in range(draw(st.integers(2, 3))):
        x = draw(st.sampled_from([0.0, 1.0, -1.0])) * 10.0 ** draw(st.integers(0, 9)) + draw(st.floats(-1, 1))
        y = draw(st.floats(-1e7, 1e7))
        s = 10.0 ** draw(st.integers(-3, 4))
        pts = [(x, y)] + [(x + draw(st.floats(0.1, 1)) * s * sx, y + draw(st.floats(0.1, 1)) * s * sy)
                          for sx, sy in ((1, 0.2), (0.1, 1))]
        hypothesis.assume(orientation(*pts) != 0)
        parts.append(pts + pts[:1])
    return "MULTIPOLYGON (%s)" % ", ".join("((%s))" % ", ".join("%r %r" % p for p in ring) for ring in parts)

@MANY
@hypothesis.given(far_apart())
def test_drawn_parts_far_apart_keep_their_digits(text):
    check_far_apart(text)
