"""What geometries compute, compared with independent implementations on fresh inputs: shapely (GEOS) for the
length, area, centroid and bounds of linear geometries and for the text and binary with Z; `math` (the circle
through three points, geometry_forms.arc) for circular strings and curve polygons, measured through shapely on a
fine polyline of their arcs; `struct` (geometry_forms.wkb) for the binary's headers and flags in every variant,
dimension and byte order. shapely imports with Debian's own CPython (3.11-debian, which CI runs): its rows skip
by name on the other builds; the `math` and `struct` rows that need no shapely run on every build."""
import math
import struct

import pytest

import support
import tarnex.terrava as tt
from geometry_forms import EXTENDED_M, EXTENDED_SRID, EXTENDED_Z, linear, wkb, wkt

G = tt.geometries
ISO, EXTENDED, OUTDATED = G.WktVariant.ISO, G.WktVariant.EXTENDED_POST_GIS, G.WktVariant.SIMPLE_FEATURE_ACCESS_OUTDATED
B_ISO, B_EXTENDED, B_OUTDATED = (G.WkbVariant.ISO, G.WkbVariant.EXTENDED_POST_GIS,
                                 G.WkbVariant.SIMPLE_FEATURE_ACCESS_OUTDATED)


def approx(v):
    return pytest.approx(v, rel=1e-9, abs=1e-9)


def close(v):  # for the fine polylines of arcs, 4096 chords an arc
    return pytest.approx(v, rel=1e-6, abs=1e-6)


def measures(g):
    """The stand-in's length, area, centroid and bounds of `g`."""
    e, c = g.get_extent(), g.get_centroid()
    return (g.get_length(), g.get_area(), (c.x, c.y), (e.x_min, e.y_min, e.x_max, e.y_max))


def shapely_measures(s, near):
    """shapely's, each wrapped by `near` for comparison."""
    c = s.centroid
    return (near(s.length), near(s.area), (near(c.x), near(c.y)), tuple(near(b) for b in s.bounds))


# Linear geometries, written fresh: shapely reads the same text.
LINEAR = [
    "POINT (3 -2)",
    "MULTIPOINT ((0 0), (4 0), (4 3.5))",
    "LINESTRING (0 0, 3 4, 3 0)",
    "LINESTRING (-2.5 1, 7 1.25, 7 -3, 1 1)",
    "LINESTRING Z (0 0 5, 3 4 9, 6 4 1)",
    "MULTILINESTRING ((0 0, 10 0), (0 5, 0 6.5), (2 2, 2 2.25, 3 3))",
    "POLYGON ((0 0, 6 0, 6 4, 0 4, 0 0), (1 1, 1 2, 2 2, 2 1, 1 1))",
    "POLYGON ((0 0, 0 4, 6 4, 6 0, 0 0))",
    "POLYGON ((10 10, 14 10, 12 15, 10 10), (11 11, 13 11, 12 12, 11 11), (11.5 12.5, 12.5 12.5, 12 13.5, 11.5 12.5))",
    "POLYGON ((1000000 2000000, 1000006 2000000, 1000006 2000003, 1000000 2000000))",
    "MULTIPOLYGON (((0 0, 2 0, 2 2, 0 2, 0 0)), ((5 5, 9 5, 9 6, 5 6, 5 5), (6 5.25, 6 5.75, 7 5.75, 6 5.25)))",
    "GEOMETRYCOLLECTION (POINT (100 100), LINESTRING (0 0, 0 8), POLYGON ((1 1, 3 1, 3 3, 1 1)))",
    "GEOMETRYCOLLECTION (POINT (100 100), LINESTRING (0 0, 0 8), LINESTRING (4 0, 8 0))",
    "GEOMETRYCOLLECTION (POINT (1 1), MULTIPOINT ((3 3), (5 1)))",
]


@pytest.mark.parametrize("text", LINEAR)
def test_measures_of_linear_geometries_are_those_of_shapely(text):
    shapely_wkt = support.oracle("shapely.wkt")
    assert measures(G.Geometry.from_text(text)) == shapely_measures(shapely_wkt.loads(text), approx)


# Pairs of linear geometries apart, touching, crossing and one inside the other: their distance is shapely's.
DISTANCES = [
    ("POINT (0 0)", "POINT (3 4)"),
    ("POINT (5 1)", "LINESTRING (0 0, 4 0, 4 8)"),
    ("LINESTRING (0 0, 10 0)", "LINESTRING (2 3, 8 1.5)"),
    ("LINESTRING (0 0, 10 10)", "LINESTRING (0 10, 10 0)"),
    ("LINESTRING (0 0, 1 0)", "LINESTRING (1 0, 1 5)"),
    ("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", "POINT (4 5)"),
    ("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 8 2, 8 8, 2 8, 2 2))", "POINT (5 4)"),
    ("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", "LINESTRING (12 -3, 14 20)"),
    ("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))", "POLYGON ((3 3, 4 3, 4 4, 3 3))"),
    ("MULTIPOINT ((20 20), (0 -7))", "MULTILINESTRING ((0 0, 5 0), (30 30, 40 40))"),
    ("GEOMETRYCOLLECTION (POINT (100 0), LINESTRING (0 5, 5 5))", "POLYGON ((0 0, 4 0, 4 4, 0 0))"),
]


@pytest.mark.parametrize("a, b", DISTANCES)
def test_distances_of_linear_geometries_are_shapelys(a, b):
    shapely_wkt = support.oracle("shapely.wkt")
    ga, gb = G.Geometry.from_text(a), G.Geometry.from_text(b)
    expected = approx(shapely_wkt.loads(a).distance(shapely_wkt.loads(b)))
    assert (ga.get_distance_to(gb), gb.get_distance_to(ga)) == (expected, expected)


def test_an_arc_is_as_far_as_its_circle():
    arc = G.Geometry.from_text("CIRCULARSTRING (1 0, 0 1, -1 0)")
    assert arc.get_distance_to(G.Point(0, 3)) == approx(2)
    assert arc.get_distance_to(G.Point(0, 0)) == 1.0  # the centre: the radius


def test_the_centroid_of_an_empty_geometry_is_empty():
    for text in ("LINESTRING EMPTY", "GEOMETRYCOLLECTION EMPTY", "POLYGON EMPTY"):
        c = G.Geometry.from_text(text).get_centroid()
        assert type(c) is G.Point and c.is_empty is True, text


# Circular strings and curve polygons: their arcs through each three points, measured through shapely on a fine
# polyline of the same arcs (geometry_forms.arc), and a few values that follow from the circle alone.
def cs(*points):
    return ("CIRCULARSTRING", [p + (0.0, 0.0) for p in points])


def ls(*points):
    return ("LINESTRING", [p + (0.0, 0.0) for p in points])


UNIT_DISC = cs((1.0, 0.0), (0.0, 1.0), (-1.0, 0.0), (0.0, -1.0), (1.0, 0.0))
CURVED = {
    "half the unit circle": cs((1.0, 0.0), (0.0, 1.0), (-1.0, 0.0)),
    "half the unit circle, its middle point off the top": cs((1.0, 0.0), (0.6, 0.8), (-1.0, 0.0)),
    "a quarter clockwise": cs((0.0, 1.0), (0.6, 0.8), (1.0, 0.0)),
    "three quarters through the left": cs((0.0, 1.0), (-1.0, 0.0), (1.0, 0.0)),
    "a whole circle by its diameter": cs((0.0, 0.0), (2.0, 0.0), (0.0, 0.0)),
    "the unit circle in two arcs": UNIT_DISC,
    "two arcs and a last straight segment": ("COMPOUNDCURVE", [cs((0.0, 0.0), (1.0, 1.0), (2.0, 0.0), (3.0, -1.0),
                                                                  (4.0, 0.0)), ls((4.0, 0.0), (6.0, 0.0))]),
    "three points on one line": cs((0.0, 0.0), (1.0, 1.0), (2.0, 2.0)),
    "far from the origin": cs((105.0, 200.0), (100.0, 205.0), (95.0, 200.0)),
    "a compound curve": ("COMPOUNDCURVE", [cs((0.0, 0.0), (1.0, 1.0), (2.0, 0.0)), ls((2.0, 0.0), (5.0, 0.0))]),
    "the unit disc": ("CURVEPOLYGON", [UNIT_DISC]),
    "the unit disc clockwise": ("CURVEPOLYGON", [cs((1.0, 0.0), (0.0, -1.0), (-1.0, 0.0), (0.0, 1.0), (1.0, 0.0))]),
    "half the unit disc": ("CURVEPOLYGON", [("COMPOUNDCURVE", [cs((1.0, 0.0), (0.0, 1.0), (-1.0, 0.0)),
                                                               ls((-1.0, 0.0), (1.0, 0.0))])]),
    "a disc with a square hole": ("CURVEPOLYGON", [
        cs((3.0, 0.0), (0.0, 3.0), (-3.0, 0.0), (0.0, -3.0), (3.0, 0.0)),
        ls((-1.0, -1.0), (1.0, -1.0), (1.0, 1.0), (-1.0, 1.0), (-1.0, -1.0))]),
    "a square with a round hole": ("CURVEPOLYGON", [
        ls((-2.0, -2.0), (2.0, -2.0), (2.0, 2.0), (-2.0, 2.0), (-2.0, -2.0)),
        cs((1.5, 0.5), (0.5, 1.5), (-0.5, 0.5), (0.5, -0.5), (1.5, 0.5))]),
    "a multi-surface of a disc and a square": ("MULTISURFACE", [
        ("CURVEPOLYGON", [UNIT_DISC]), ("POLYGON", [[(4.0, 0.0, 0, 0), (6.0, 0.0, 0, 0), (6.0, 2.0, 0, 0),
                                                     (4.0, 2.0, 0, 0), (4.0, 0.0, 0, 0)]])]),
}


@pytest.mark.parametrize("name", CURVED)
def test_arcs_measure_as_the_circle_through_each_three_points(name):
    support.oracle("shapely")
    g = G.Geometry.from_text(wkt(CURVED[name]))
    assert measures(g) == shapely_measures(linear(CURVED[name]), close)


# name: (text, length, area, y_max): what the circle alone says.
CIRCLE_VALUES = {
    "half the unit circle": ("CIRCULARSTRING (1 0, 0.6 0.8, -1 0)", math.pi, 0, 1),
    "the unit disc": ("CURVEPOLYGON (CIRCULARSTRING (1 0, 0 1, -1 0, 0 -1, 1 0))", 2 * math.pi, math.pi, 1),
    "a disc of radius 2 with a hole of radius 1": (
        "CURVEPOLYGON (CIRCULARSTRING (2 0, 0 2, -2 0, 0 -2, 2 0), CIRCULARSTRING (1 0, -1 0, 1 0))",
        6 * math.pi, 3 * math.pi, 2),
}


@pytest.mark.parametrize("name", CIRCLE_VALUES)
def test_circles_measure_what_their_radius_says(name):
    text, length, area, y_max = CIRCLE_VALUES[name]
    g = G.Geometry.from_text(text)
    assert (g.get_length(), g.get_area(), g.get_extent().y_max) == (approx(length), approx(area), approx(y_max))


def test_the_centroid_of_half_the_unit_circle_and_disc_lies_where_the_integrals_say():
    arc = G.Geometry.from_text("CIRCULARSTRING (1 0, 0 1, -1 0)").get_centroid()
    disc = G.Geometry.from_text("CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (1 0, 0 1, -1 0), (-1 0, 1 0)))")
    half = disc.get_centroid()
    assert (arc.x, arc.y, half.x, half.y) == (approx(0), approx(2 / math.pi), approx(0), approx(4 / (3 * math.pi)))


# text: whether it holds a circular string
CURVE_KINDS = [
    ("CIRCULARSTRING (0 0, 1 1, 2 0)", True),
    ("CIRCULARSTRING EMPTY", True),
    ("LINESTRING (0 0, 1 1, 2 0)", False),
    ("COMPOUNDCURVE ((0 0, 1 0), CIRCULARSTRING (1 0, 2 1, 3 0))", True),
    ("COMPOUNDCURVE ((0 0, 1 0), (1 0, 2 2))", False),
    ("CURVEPOLYGON (CIRCULARSTRING (1 0, 0 1, -1 0, 0 -1, 1 0))", True),
    ("CURVEPOLYGON ((0 0, 1 0, 1 1, 0 0))", False),
    ("POLYGON ((0 0, 1 0, 1 1, 0 0))", False),
    ("GEOMETRYCOLLECTION (POINT (1 2), MULTICURVE (CIRCULARSTRING (0 0, 1 1, 2 0)))", True),
    ("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))", False),
    ("MULTISURFACE (CURVEPOLYGON (CIRCULARSTRING (1 0, 0 1, -1 0, 0 -1, 1 0)))", True),
]


@pytest.mark.parametrize("text, curved", CURVE_KINDS)
def test_has_curve_geometry_says_whether_it_holds_a_circular_string(text, curved):
    g = G.Geometry.from_text(text)
    assert g.has_curve_geometry is curved
    assert g.to_editable().has_curve_geometry is curved  # through the class's own entry


# Text and binary with Z, against shapely: what the stand-in writes reads in shapely as the same geometry, and
# its extended binary is shapely's (GEOS writes the extended flags, little-endian).
WITH_Z = [
    "POINT Z (1 2 3)",
    "LINESTRING Z (0 0 1, 3 4 -2.5, 6 1 8)",
    "POLYGON Z ((0 0 1, 4 0 2, 4 4 3, 0 0 1), (1 0.5 0, 3 0.5 0, 3 2.5 0, 1 0.5 0))",
    "MULTIPOINT Z ((1 2 3), (4 5 6))",
    "MULTILINESTRING Z ((0 0 0, 1 1 1), (2 2 2, 3 3 3, 4 4 0.5))",
    "MULTIPOLYGON Z (((0 0 1, 1 0 1, 1 1 1, 0 0 1)), ((5 5 2, 6 5 2, 6 6 2, 5 5 2)))",
    "GEOMETRYCOLLECTION Z (POINT Z (1 2 3), LINESTRING Z (1 2 3, 4 5 6))",
]


@pytest.mark.parametrize("text", WITH_Z)
def test_text_and_binary_with_z_are_shapelys(text):
    shapely_wkt, shapely_wkb = support.oracle("shapely.wkt"), support.oracle("shapely.wkb")
    s = shapely_wkt.loads(text)
    g = G.Geometry.from_text(text)
    written = shapely_wkt.loads(g.as_text(ISO))
    assert written.has_z is True and written.equals_exact(s, 0)
    assert bytes(g.as_binary(B_EXTENDED)) == shapely_wkb.dumps(s)
    for big in (False, True):  # shapely's bytes, in either byte order and with an SRID, read back
        read = G.Geometry.from_binary(shapely_wkb.dumps(s, big_endian=big, srid=3857))
        assert shapely_wkt.loads(read.as_text(ISO)).equals_exact(s, 0), big


# Binary headers and flags by struct, every variant, dimension and byte order: the stand-in writes little-endian
# and reads both. (kind, ISO text of a geometry with ZM, its model)
C = (1.5, -2.0, 3.25, 40.0)
D = (4.0, 5.0, -6.0, 7.5)
E = (7.0, 1.0, 9.0, 0.0)
MODELS = {
    "point": ("POINT", C),
    "empty point": ("POINT", None),
    "line string": ("LINESTRING", [C, D]),
    "circular string": ("CIRCULARSTRING", [C, D, E]),
    "polygon with a hole": ("POLYGON", [[C, D, E, C], [D, E, C, D]]),
    "multi-point": ("MULTIPOINT", [("POINT", C), ("POINT", None), ("POINT", D)]),
    "compound curve": ("COMPOUNDCURVE", [("CIRCULARSTRING", [C, D, E]), ("LINESTRING", [E, C])]),
    "curve polygon": ("CURVEPOLYGON", [("CIRCULARSTRING", [C, D, C]), ("LINESTRING", [D, E, C, D])]),
    "multi-surface": ("MULTISURFACE", [("POLYGON", [[C, D, E, C]]), ("CURVEPOLYGON", [("CIRCULARSTRING", [C, D, C])])]),
    "collection": ("GEOMETRYCOLLECTION", [("POINT", E), ("MULTILINESTRING", [("LINESTRING", [C, D])]),
                                          ("GEOMETRYCOLLECTION", [])]),
}
DIMS = ["", "Z", "M", "ZM"]


@pytest.mark.parametrize("dims", DIMS)
@pytest.mark.parametrize("name", MODELS)
def test_binary_headers_flags_and_ordinates_are_those_struct_writes(name, dims):
    model = MODELS[name]
    g = G.Geometry.from_text(wkt(model, dims))
    assert (g.has_z, g.has_m) == ("Z" in dims, "M" in dims)
    assert bytes(g.as_binary(B_ISO)) == wkb(model, dims, 1)
    assert bytes(g.as_binary(B_EXTENDED)) == wkb(model, dims, 2)
    assert bytes(g.as_binary(B_OUTDATED)) == bytes(g.as_binary()) == wkb(model, dims, 0)
    for variant in (1, 2):
        for big in (False, True):
            read = G.Geometry.from_binary(wkb(model, dims, variant, big))
            assert read.as_text(ISO) == wkt(model, dims), (variant, big)
    assert G.Geometry.from_binary(wkb(model, dims, 2, True, srid=4326)).as_text(ISO) == wkt(model, dims)


# The header word of each variant and dimension, as the type codes and flags of well-known binary have it.
HEADERS = [
    ("", 1, 1), ("Z", 1, 1001), ("M", 1, 2001), ("ZM", 1, 3001),
    ("", 2, 1), ("Z", 2, 0x80000001), ("M", 2, 0x40000001), ("ZM", 2, 0xC0000001),
]


@pytest.mark.parametrize("dims, variant, word", HEADERS)
def test_the_header_of_a_point_is_its_byte_order_and_type_word(dims, variant, word):
    g = G.Geometry.from_text(wkt(("POINT", C), dims))
    out = bytes(g.as_binary((B_OUTDATED, B_ISO, B_EXTENDED)[variant]))
    assert struct.unpack_from("<BI", out) == (1, word)
    assert len(out) == 5 + 8 * (2 + len(dims))
    assert struct.unpack_from("<%dd" % (2 + len(dims)), out, 5) == tuple(
        v for v, d in zip(C, "XYZM") if d in "XY" + dims)


def test_the_extended_flags_are_the_wkb_flags_enumeration():
    flags = tt.common.formats.wkb.EWkbFlags
    assert (flags.Z, flags.M, flags.SRID) == (EXTENDED_Z, EXTENDED_M, EXTENDED_SRID)


def test_the_extended_forms_carry_the_srid_of_an_epsg_system():
    srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(4326)
    g = G.Geometry.from_text("POINT M (1 2 3)", srs)
    assert g.as_text(EXTENDED) == "SRID=4326;POINT M (1 2 3)"
    assert g.as_text(ISO) == "POINT M (1 2 3)"
    assert bytes(g.as_binary(B_EXTENDED)) == wkb(("POINT", (1.0, 2.0, 0.0, 3.0)), "M", 2, srid=4326)


# The text's Z and M tags: M alone is M, never Z.
TAGS = [
    ("POINT M (1 2 3)", False, True, "POINT M (1 2 3)"),
    ("POINT Z (1 2 3)", True, False, "POINT Z (1 2 3)"),
    ("POINT ZM (1 2 3 4)", True, True, "POINT ZM (1 2 3 4)"),
    ("POINT (1 2 3)", True, False, "POINT Z (1 2 3)"),
    ("POINT (1 2 3 4)", True, True, "POINT ZM (1 2 3 4)"),
    ("LINESTRING M (1 2 3, 4 5 6)", False, True, "LINESTRING M (1 2 3, 4 5 6)"),
    ("MULTIPOINT M ((1 2 3), EMPTY)", False, True, "MULTIPOINT M ((1 2 3), EMPTY)"),
]


@pytest.mark.parametrize("text, has_z, has_m, iso", TAGS)
def test_the_tags_of_the_text_say_which_ordinates_follow(text, has_z, has_m, iso):
    g = G.Geometry.from_text(text)
    assert (g.has_z, g.has_m, g.as_text(ISO)) == (has_z, has_m, iso)


def test_a_point_read_with_m_has_its_m_and_no_z():
    p = G.Point.from_text("POINT M (1 2 3)")
    assert type(p) is G.Point and (p.x, p.y, p.m, p.has_z, p.has_m) == (1, 2, 3, False, True)


# Extent's rectangle relations, against shapely's boxes: (first, second) as x_min, y_min, x_max, y_max.
EXTENT_PAIRS = [
    ((0, 0, 10, 10), (2, 2, 8, 8)),
    ((0, 0, 10, 10), (2, 2, 8, 11)),    # out above
    ((0, 0, 10, 10), (2, -1, 8, 8)),    # out below
    ((0, 0, 10, 10), (-1, 2, 8, 8)),    # out at the left
    ((0, 0, 10, 10), (2, 2, 11, 8)),    # out at the right
    ((0, 0, 10, 10), (0, 0, 10, 10)),   # the same
    ((0, 0, 10, 10), (10, 10, 12, 12)), # touching at a corner
    ((0, 0, 10, 10), (11, 0, 12, 10)),  # apart
    ((0, 0, 10, 10), (-5, -5, 15, 15)), # around
]


@pytest.mark.parametrize("a, b", EXTENT_PAIRS)
def test_extent_containment_and_intersection_are_those_of_boxes(a, b):
    geometry = support.oracle("shapely.geometry")
    ea, eb = tt.Extent(*a, None), tt.Extent(*b, None)
    sa, sb = geometry.box(*a), geometry.box(*b)
    assert (ea.contains(eb), ea.intersects(eb), eb.contains(ea)) == (sa.covers(sb), sa.intersects(sb), sb.covers(sa))
    for x, y in [(b[0], b[1]), (b[2], b[3]), ((b[0] + b[2]) / 2, b[3])]:
        assert ea.contains(x, y) is ea.contains(G.Point(x, y)) is sa.covers(geometry.Point(x, y)), (x, y)


# Geometries against the extent 0, 0, 10, 10: inside, across its edge, around it, apart, or in a notch of it.
EXTENT_GEOMETRIES = [
    "POLYGON ((2 2, 8 2, 5 9, 2 2))",
    "LINESTRING (5 5, 15 5)",
    "LINESTRING (-5 12, 12 -5)",
    "LINESTRING (-1 11, 11 11, 11 -1)",
    "POLYGON ((-5 -5, 15 -5, 15 15, -5 15, -5 -5))",
    "POLYGON ((-5 -5, 15 -5, 15 15, -5 15, -5 -5), (-2 -2, 12 -2, 12 12, -2 12, -2 -2))",
    "MULTIPOINT ((1 1), (20 20))",
    "LINESTRING (10 0, 12 -3)",
    "POINT EMPTY",
    "GEOMETRYCOLLECTION EMPTY",
]


@pytest.mark.parametrize("text", EXTENT_GEOMETRIES)
def test_an_extent_contains_and_intersects_a_geometry_as_shapelys_box(text):
    shapely_wkt, geometry = support.oracle("shapely.wkt"), support.oracle("shapely.geometry")
    e, s = tt.Extent(0, 0, 10, 10, None), shapely_wkt.loads(text)
    box = geometry.box(0, 0, 10, 10)
    g = G.Geometry.from_text(text)
    assert (e.contains(g), e.intersects(g)) == (not s.is_empty and box.covers(s), box.intersects(s))


def test_an_extent_as_a_polygon_is_its_rectangle():
    shapely_geometry = support.oracle("shapely.geometry")
    p = tt.Extent(-1.5, 2, 4, 7.25, None).to_polygon()
    box = shapely_geometry.box(-1.5, 2, 4, 7.25)
    assert type(p) is G.Polygon
    assert measures(p) == shapely_measures(box, approx)
    assert tt.Extent().to_polygon().is_empty is True
