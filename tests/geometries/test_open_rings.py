"""Rings whose last position is not their first, as other programs write them: every reader (GeoJSON, `from_text`,
`from_binary`, a KML `LinearRing`) stores such a ring closed, its first position repeated at the end (compared in
every ordinate: a ring whose ends differ in Z alone is open too), and every measure (area, length, centroid,
distance, a line across the closing edge) closes it from its last point to its first, against exact arithmetic
over the closed ring (`fractions`, and `decimal` for the roots); the text and binary written read back as that
ring. Rings built by hand and left open, and rings of curve polygons, are measured closed too. Where shapely
imports (Debian's own CPython) its closed ring is a second witness, but for ends apart in Z alone, which shapely
1.8 compares in X and Y only."""
import decimal
import io
import json
import math
import re
import struct
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt
from floats import ulp

G = tt.geometries
ISO = G.WktVariant.ISO
B_ISO = G.WkbVariant.ISO
try:  # a second witness where it imports; every row runs without it
    import shapely.geometry as shapely_geometry
    import shapely.wkb as shapely_wkb
    import shapely.wkt as shapely_wkt
except ImportError:
    if support.DEBIAN_OWN:
        raise  # Debian's own CPython has every oracle: a missing one is a fault there
    shapely_geometry = shapely_wkb = shapely_wkt = None

# name: (exterior, holes, probes): every ring open; the probes lie beside a closing edge (outside, or inside a
# hole) or inside, where an open ring measures another distance than the closed one.
OPEN = {
    "a square": ([(0, 0), (1, 0), (1, 1), (0, 1)], [], [(-1, 0.5), (-0.25, 0.9), (0.5, 0.5)]),
    "three positions": ([(0, 0), (1, 0), (1, 1)], [], [(0, 1), (0.25, 0.75), (0.75, 0.25)]),
    "clockwise, an open hole": ([(0, 0), (0, 4), (4, 4), (4, 0)], [[(1, 1), (2, 1), (2, 2), (1, 2)]],
                                [(2, -1), (1.1, 1.5), (1.5, 1.5), (3, 3)]),
    "three positions, far from the origin": ([(1e6 + 0.5, -2e6), (1e6 + 3.25, -2e6), (1e6 + 3.25, -2e6 + 2)], [],
                                             [(1e6 + 1, -2e6 + 1.5), (1e6 + 3, -2e6 + 0.5)]),
    "with Z": ([(0, 0, 1), (3, 0, 2), (3, 3, 3), (0, 3, 4)], [[(1, 1, 0), (1, 2, 0), (2, 2, 0)]],
               [(-1, 1.5), (1.6, 1.7), (2, 1)]),
    "with Z, its ends apart in Z alone": ([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 0, 5)], [], [(1, -1), (0.25, 0.5)]),
}


def closed(ring):
    """The ring closed: its first position repeated where the last differs from it in any ordinate."""
    ring = [tuple(map(float, p)) for p in ring]
    return ring if ring[0] == ring[-1] else ring + ring[:1]


DIGITS = decimal.Context(prec=50)


def dec(value):
    """A Fraction as a Decimal of 50 digits."""
    return DIGITS.divide(decimal.Decimal(value.numerator), decimal.Decimal(value.denominator))


def root(square):
    """The square root of a non-negative Fraction, to 50 digits."""
    return DIGITS.sqrt(dec(square))


def edges(ring):
    ring = [tuple(map(Fraction, p[:2])) for p in closed(ring)]
    return list(zip(ring, ring[1:]))


def squared_distance(p, a, b):
    """The exact squared distance from the point p to the segment ab."""
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = min(max(((px - ax) * dx + (py - ay) * dy) / length, 0), 1) if length else Fraction(0)
    return (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2


def inside(p, rings):
    """The even-odd rule over the closed rings, exactly (a point on an edge counts as inside: its distance is 0)."""
    x, y = p
    crossings = 0
    for ring in rings:
        for (x0, y0), (x1, y1) in edges(ring):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                crossings += 1
    return crossings % 2 == 1


class Exact:
    """The measures of closed rings by exact arithmetic: a polygon (its exterior first) or a lone linear ring."""

    def __init__(self, rings, surface):
        with decimal.localcontext(DIGITS):
            self._measure(rings, surface)

    def _measure(self, rings, surface):
        self.rings, self.surface = rings, surface
        self.length = sum(root((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) for r in rings for a, b in edges(r))
        self.reach = max(abs(float(v)) for r in rings for p in r for v in p[:2])
        if surface:
            parts = []
            for r in rings:
                twice = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in edges(r))
                mx = sum((x0 * y1 - x1 * y0) * (x0 + x1) for (x0, y0), (x1, y1) in edges(r)) / 3
                my = sum((x0 * y1 - x1 * y0) * (y0 + y1) for (x0, y0), (x1, y1) in edges(r)) / 3
                parts.append((abs(twice) / 2, mx / twice, my / twice))
            (a0, cx0, cy0), holes = parts[0], parts[1:]
            self.area = a0 - sum(a for a, _, _ in holes)
            self.centroid = ((a0 * cx0 - sum(a * cx for a, cx, _ in holes)) / self.area,
                             (a0 * cy0 - sum(a * cy for a, _, cy in holes)) / self.area)
        else:  # a line's centroid: its edges' midpoints weighed by their lengths
            self.area = Fraction(0)
            weighed = [(root((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2), a, b) for r in rings for a, b in edges(r)]
            self.centroid = tuple(DIGITS.divide(sum(w * dec((a[k] + b[k]) / 2) for w, a, b in weighed), self.length)
                                  for k in (0, 1))

    def distance(self, p):
        p = tuple(map(Fraction, p))
        if self.surface and inside(p, self.rings):
            return 0.0
        return float(root(min(squared_distance(p, a, b) for r in self.rings for a, b in edges(r))))


def off(got, expected, scale):
    """How many units in the last place of `scale` the two lie apart."""
    return abs(Fraction(got) - Fraction(expected)) / Fraction(ulp(abs(float(scale)) or 1.0))


def has_z(rings):
    return len(rings[0][0]) == 3


def wkt_of(rings, keyword="POLYGON"):
    tag = " Z" if has_z(rings) else ""
    return "%s%s (%s)" % (keyword, tag, ", ".join("(%s)" % ", ".join(" ".join(repr(float(v)) for v in p) for p in r)
                                              for r in rings))


def wkb_of(rings):
    """An ISO binary polygon, little-endian, by struct."""
    z = has_z(rings)
    out = struct.pack("<BII", 1, 1003 if z else 3, len(rings))
    for r in rings:
        out += struct.pack("<I", len(r)) + b"".join(struct.pack("<" + "d" * len(p), *p) for p in r)
    return out


def kml_coordinates(ring):
    return "<coordinates>%s</coordinates>" % " ".join(",".join(repr(float(v)) for v in p) for p in ring)


def kml_layer(placemark):
    text = "<kml><Document><Placemark>%s</Placemark></Document></kml>\n" % placemark
    return tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(text.encode())),
                                            tt.formats.kml.KmlOptions())


def read_geojson(tmp_path, rings):
    feature = {"type": "Feature", "geometry": {"type": "Polygon", "coordinates": rings}}
    path = tmp_path / "open.json"
    path.write_text(json.dumps({"type": "FeatureCollection", "features": [feature]}))
    with tt.Drivers.geo_json.open_as_geo_json_layer(str(path), tt.formats.geojson.GeoJsonOptions()) as layer:
        return layer[0].geometry


def read_kml(tmp_path, rings):
    holes = "".join("<innerBoundaryIs><LinearRing>%s</LinearRing></innerBoundaryIs>" % kml_coordinates(r)
                    for r in rings[1:])
    with kml_layer("<Polygon><outerBoundaryIs><LinearRing>%s</LinearRing></outerBoundaryIs>%s</Polygon>"
                   % (kml_coordinates(rings[0]), holes)) as layer:
        return layer[0].geometry


READERS = {
    "GeoJSON": read_geojson,
    "from_text": lambda tmp_path, rings: G.Geometry.from_text(wkt_of(rings)),
    "from_binary": lambda tmp_path, rings: G.Geometry.from_binary(wkb_of(rings)),
    "KML": read_kml,
}


def points_of(ring):
    return [(p.x, p.y, p.z) if ring.has_z else (p.x, p.y) for p in ring]


def assert_measures_as(g, rings, probes, surface=True):
    """The measures of `g` as those of the closed `rings` (a polygon, else a linear ring) by exact arithmetic: the
    area within an ulp of itself, the length, centroid and distances within two of what they measure (an ulp
    rounded apiece, a sum's or a root's, and one between)."""
    exact = Exact(rings, surface)
    assert off(g.get_area(), exact.area, exact.area) <= 1
    assert off(g.get_length(), exact.length, exact.length) <= 2
    c = g.get_centroid()
    assert max(off(c.x, exact.centroid[0], exact.reach), off(c.y, exact.centroid[1], exact.reach)) <= 2
    for x, y in probes:
        d = exact.distance((x, y))
        assert off(G.Point(float(x), float(y)).get_distance_to(g), d, d) <= 2, (x, y)
    if shapely_geometry and all(r[0][:2] != r[-1][:2] for r in rings):
        s = (shapely_geometry.Polygon(rings[0], rings[1:]) if surface else shapely_geometry.LinearRing(rings[0]))
        assert g.get_area() == pytest.approx(s.area, rel=1e-15, abs=0)
        assert g.get_length() == pytest.approx(s.length, rel=1e-15, abs=0)


def read_back_text(text):
    """The rings of a written polygon or linear ring, each a list of positions, read with a pattern."""
    body = re.sub(r"^[A-Z ]*\(", "(", text)
    return [[tuple(float(v) for v in p.split()) for p in ring.split(",")]
            for ring in re.findall(r"\(([^()]*)\)", body)]


def read_back_binary(data):
    """The rings of a written little-endian ISO polygon, by struct."""
    order, kind, count = struct.unpack_from("<BII", data)
    assert order == 1 and kind in (3, 1003)
    width, at, rings = (3 if kind == 1003 else 2), 9, []
    for _ in range(count):
        (n,), at = struct.unpack_from("<I", data, at), at + 4
        rings.append([struct.unpack_from("<" + "d" * width, data, at + 8 * width * i) for i in range(n)])
        at += 8 * width * n
    assert at == len(data)
    return rings


@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("name", OPEN)
def test_an_open_ring_reads_closed_and_measures_as_the_closed_ring(tmp_path, no_leak, reader, name):
    exterior, holes, probes = OPEN[name]
    rings = [exterior] + holes
    g = READERS[reader](tmp_path, rings)
    assert type(g) is G.Polygon
    # Stored closed: the first position repeated at the end.
    assert points_of(g.exterior_ring) == closed(exterior)
    stored = [g.get_interior_ring(i) for i in range(g.interior_rings_count)]
    assert [points_of(r) for r in stored] == [closed(r) for r in holes]
    assert_measures_as(g, rings, probes)
    # What it writes is that closed ring.
    assert read_back_text(g.as_text(ISO)) == [closed(r) for r in rings]
    assert read_back_binary(bytes(g.as_binary(B_ISO))) == [closed(r) for r in rings]
    if shapely_geometry and all(r[0][:2] != r[-1][:2] for r in rings):
        s = shapely_geometry.Polygon(exterior, holes)
        assert points_of(g.exterior_ring) == list(s.exterior.coords)
        assert shapely_wkt.loads(g.as_text(ISO)).equals_exact(s, 0)
        assert shapely_wkb.loads(bytes(g.as_binary(B_ISO))).equals_exact(s, 0)


def test_a_line_across_the_closing_edge_alone_meets_the_ring(no_leak):
    """The line crosses the edge from (0 1) back to (0 0) and no other: the closing edge counts among the
    crossings."""
    line = G.Geometry.from_text("LINESTRING (-1 0.5, 0.5 0.5)")
    square = [(0, 0), (1, 0), (1, 1), (0, 1)]
    for g in (G.Geometry.from_text("POLYGON ((0 0, 1 0, 1 1, 0 1))"), by_hand(G.LinearRing, square)):
        assert line.get_distance_to(g) == 0.0 and g.get_distance_to(line) == 0.0


# A linear ring alone, left open.
LONE_RING = [(0, 0), (4, 0), (4, 3)]


@pytest.mark.parametrize("reader", ["from_text", "KML"])
def test_a_lone_open_linear_ring_reads_closed_and_measures_as_the_closed_ring(no_leak, reader):
    if reader == "KML":
        with kml_layer("<LinearRing>%s</LinearRing>" % kml_coordinates(LONE_RING)) as layer:
            g = layer[0].geometry
    else:
        g = G.Geometry.from_text("LINEARRING (%s)" % ", ".join("%r %r" % p for p in LONE_RING))
    assert type(g) is G.LinearRing
    assert points_of(g) == closed(LONE_RING)
    assert_measures_as(g, [LONE_RING], [(0, 3), (2, 1), (-1, -1)], surface=False)
    assert read_back_text(g.as_text(ISO)) == [closed(LONE_RING)]
    if shapely_geometry:
        assert shapely_wkt.loads(g.as_text(ISO)).equals_exact(shapely_geometry.LinearRing(LONE_RING), 0)


def by_hand(kind, points):
    ring = kind()
    for p in points:
        ring.add_point(*map(float, p))
    return ring


@pytest.mark.parametrize("name", OPEN)
def test_a_ring_built_open_by_hand_is_measured_closed(no_leak, name):
    exterior, holes, probes = OPEN[name]
    polygon = G.Polygon(by_hand(G.LinearRing, exterior))
    for hole in holes:
        polygon.add_interior_ring(by_hand(G.LinearRing, hole))
    assert len(polygon.exterior_ring) == len(exterior)  # as built: open
    assert_measures_as(polygon, [exterior] + holes, probes)
    ring = by_hand(G.LinearRing, exterior)
    assert_measures_as(ring, [exterior], probes, surface=False)


# Rings of curve polygons left open, measured closed against exact arithmetic: (text, its rings' vertices in
# order, the closing edge not among them)
CURVE_RINGS = [
    ("CURVEPOLYGON (COMPOUNDCURVE ((0 0, 3 0), (3 0, 3 2)))", [(0, 0), (3, 0), (3, 2)]),
    ("CURVEPOLYGON (LINESTRING (0 0, 3 0, 3 2, 1 5))", [(0, 0), (3, 0), (3, 2), (1, 5)]),
    ("CURVEPOLYGON ((0 0, 3 0, 3 2, 1 5))", [(0, 0), (3, 0), (3, 2), (1, 5)]),
]


@pytest.mark.parametrize("text, ring", CURVE_RINGS)
def test_an_open_ring_of_a_curve_polygon_is_measured_closed(no_leak, text, ring):
    g = G.Geometry.from_text(text)
    closed = [tuple(map(Fraction, p)) for p in ring + ring[:1]]
    twice = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(closed, closed[1:]))
    cx = sum((x0 * y1 - x1 * y0) * (x0 + x1) for (x0, y0), (x1, y1) in zip(closed, closed[1:])) / (3 * twice)
    cy = sum((x0 * y1 - x1 * y0) * (y0 + y1) for (x0, y0), (x1, y1) in zip(closed, closed[1:])) / (3 * twice)
    assert g.get_area() == float(abs(twice) / 2)
    assert g.get_length() == pytest.approx(math.fsum(math.dist(a, b) for a, b in zip(closed, closed[1:])), rel=1e-15)
    c = g.get_centroid()
    assert (c.x, c.y) == (pytest.approx(float(cx), rel=1e-15), pytest.approx(float(cy), rel=1e-15))
    # Outside beside the closing edge, and past the open end.
    first, last = ring[0], ring[-1]
    beside = ((first[0] + last[0]) / 2 - (last[1] - first[1]), (first[1] + last[1]) / 2 + (last[0] - first[0]))
    side = math.dist(first, last)
    assert G.Point(*beside).get_distance_to(g) == pytest.approx(side, rel=1e-15)


def curve_polygon_binary(ring):
    """An ISO binary curve polygon of one line string ring, little-endian, by struct."""
    line = struct.pack("<BII", 1, 2, len(ring)) + b"".join(struct.pack("<dd", *p) for p in ring)
    return struct.pack("<BII", 1, 10, 1) + line


# A curve polygon's straight ring is stored closed by the text and binary readers; its arcs and compound curves
# are stored as read (and measured closed above).
@pytest.mark.parametrize("read", [
    lambda: G.Geometry.from_text("CURVEPOLYGON ((0 0, 3 0, 3 2, 1 5))"),
    lambda: G.Geometry.from_text("CURVEPOLYGON (LINESTRING (0 0, 3 0, 3 2, 1 5))"),
    lambda: G.Geometry.from_binary(curve_polygon_binary([(0, 0), (3, 0), (3, 2), (1, 5)])),
], ids=["untagged text", "tagged text", "binary"])
def test_the_straight_ring_of_a_curve_polygon_reads_closed(no_leak, read):
    assert read().as_text() == "CURVEPOLYGON ((0 0, 3 0, 3 2, 1 5, 0 0))"
