"""Rings whose last position is not their first, as other programs write them: every reader (GeoJSON, `from_text`,
`from_binary`, a KML `LinearRing`) stores such a ring closed, its first position repeated at the end, as shapely's
constructor does, and every measure (area, length, centroid, distance, a line across the closing edge) closes it
from its last point to its first, against shapely's closed ring; the text and binary written read back in shapely
as that ring. Rings built by hand and left open, and rings of curve polygons, are measured closed too (shapely and
`fractions`). Shapely imports with Debian's own CPython (3.11-debian); elsewhere the rows that need it skip."""
import io
import json
import math
import struct
from fractions import Fraction

import pytest

import support
import tarnex.terrava as tt

G = tt.geometries
ISO = G.WktVariant.ISO
B_ISO = G.WkbVariant.ISO
shapely_geometry = support.Oracle("shapely.geometry")
shapely_wkt = support.Oracle("shapely.wkt")
shapely_wkb = support.Oracle("shapely.wkb")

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
}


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


def assert_measures_as(g, s, probes):
    """The measures of `g` as those of shapely's `s`, each within a few last places."""
    assert g.get_area() == pytest.approx(s.area, rel=1e-15, abs=0)
    assert g.get_length() == pytest.approx(s.length, rel=1e-15, abs=0)
    c, sc = g.get_centroid(), s.centroid
    reach = max(abs(v) for v in s.bounds)
    assert (c.x, c.y) == (pytest.approx(sc.x, abs=reach * 1e-15), pytest.approx(sc.y, abs=reach * 1e-15))
    for x, y in probes:
        assert G.Point(float(x), float(y)).get_distance_to(g) == pytest.approx(
            s.distance(shapely_geometry.Point(x, y)), rel=1e-15, abs=0), (x, y)


@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("name", OPEN)
def test_an_open_ring_reads_closed_and_measures_as_shapelys(tmp_path, no_leak, reader, name):
    exterior, holes, probes = OPEN[name]
    rings = [exterior] + holes
    s = shapely_geometry.Polygon(exterior, holes)
    g = READERS[reader](tmp_path, rings)
    assert type(g) is G.Polygon
    # Stored closed: shapely's coordinates, the first position repeated at the end.
    assert points_of(g.exterior_ring) == list(s.exterior.coords)
    holes = [g.get_interior_ring(i) for i in range(g.interior_rings_count)]
    assert [points_of(r) for r in holes] == [list(r.coords) for r in s.interiors]
    assert_measures_as(g, s, probes)
    # What it writes is a ring shapely reads, the same one.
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
def test_a_lone_open_linear_ring_reads_closed_and_measures_as_shapelys(no_leak, reader):
    if reader == "KML":
        with kml_layer("<LinearRing>%s</LinearRing>" % kml_coordinates(LONE_RING)) as layer:
            g = layer[0].geometry
    else:
        g = G.Geometry.from_text("LINEARRING (%s)" % ", ".join("%r %r" % p for p in LONE_RING))
    s = shapely_geometry.LinearRing(LONE_RING)
    assert type(g) is G.LinearRing
    assert points_of(g) == list(s.coords)
    assert_measures_as(g, s, [(0, 3), (2, 1), (-1, -1)])
    assert shapely_wkt.loads(g.as_text(ISO)).equals_exact(s, 0)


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
    assert_measures_as(polygon, shapely_geometry.Polygon(exterior, holes), probes)
    ring = by_hand(G.LinearRing, exterior)
    assert_measures_as(ring, shapely_geometry.LinearRing(exterior), probes)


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
