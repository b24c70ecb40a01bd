"""Collections and other geometries of parts made or grown by a call (union, replace_polygons_by_lines,
to_linear_geometry, add, add_range, add_curve, the constructors from parts, the exterior ring's setter) have the
Z and M their parts have, as the readers give them: written ISO, text and binary, every height and measure
survives; made of parts of different ordinates, the whole has every one a part has and each part keeps its own. Expected answers from the independent writers of geometry_forms (the models' own numbers, struct for the
binary), never from the calls under test."""
import pytest

import tarnex.terrava as tt
from geometry_forms import joined, wkb, wkt, zeroed

G = tt.geometries
ISO, B_ISO = G.WktVariant.ISO, G.WkbVariant.ISO

A = (1.5, -2.0, 3.25, 40.0)
B = (4.0, 5.0, -6.0, 7.5)
C = (7.0, 1.0, 9.0, 0.125)
D = (-3.0, 8.0, 0.5, -1.0)
TRIANGLE = [A, B, C, A]
HOLE = [B, C, D, B]


def read(model, dims):
    """The geometry of the tagged ISO text of `model`."""
    return G.Geometry.from_text(wkt(model, dims))


def point(c, dims):
    return read(("POINT", c), dims)


def grown(empty, parts, dims, add="add"):
    """`empty` given each of `parts` (models, read in `dims`) by its member `add`."""
    for p in parts:
        getattr(empty, add)(read(p, dims))
    return empty


def ring(cs, dims):
    return G.LinearRing([point(c, dims) for c in cs])


def polygon_from_setter(dims):
    p = G.Polygon()
    p.exterior_ring = ring(TRIANGLE, dims)
    return p


def union_of_a_list(dims):
    return point(A, dims).union([point(B, dims), point(C, dims)])


LINE = ("LINESTRING", [A, B])
ARC = ("CIRCULARSTRING", [B, C, D])
CIRCLE = ("CIRCULARSTRING", [B, C, D, A, B])
ROUND_RING = ("COMPOUNDCURVE", [("CIRCULARSTRING", [A, B, C]), ("LINESTRING", [C, D, A])])

# (what makes it, the call given its dimensions, the answer's model, its type); each row runs in Z, M and ZM
# where the call can be given them.
CALLS = [
    ("the lines of a polygon", lambda d: read(("POLYGON", [TRIANGLE]), d).replace_polygons_by_lines(),
     ("MULTILINESTRING", [("LINESTRING", TRIANGLE)]), G.MultiLineString),
    ("the lines of a polygon with a hole", lambda d: read(("POLYGON", [TRIANGLE, HOLE]), d).replace_polygons_by_lines(),
     ("MULTILINESTRING", [("LINESTRING", TRIANGLE), ("LINESTRING", HOLE)]), G.MultiLineString),
    ("the lines of a collection of a polygon and a point",
     lambda d: read(("GEOMETRYCOLLECTION", [("POLYGON", [TRIANGLE]), ("POINT", D)]), d).replace_polygons_by_lines(),
     ("GEOMETRYCOLLECTION", [("LINESTRING", TRIANGLE), ("POINT", D)]), G.GeometryCollection),
    ("the union of two points", lambda d: point(A, d).union(point(B, d)),
     ("GEOMETRYCOLLECTION", [("POINT", A), ("POINT", B)]), G.GeometryCollection),
    ("the union of a point and a list of points", union_of_a_list,
     ("GEOMETRYCOLLECTION", [("POINT", A), ("POINT", B), ("POINT", C)]), G.GeometryCollection),
    ("the union of a line and a polygon", lambda d: read(LINE, d).union(read(("POLYGON", [TRIANGLE]), d)),
     ("GEOMETRYCOLLECTION", [LINE, ("POLYGON", [TRIANGLE])]), G.GeometryCollection),
    ("a curve polygon made linear", lambda d: read(("CURVEPOLYGON", [ROUND_RING]), d).to_linear_geometry(),
     ("POLYGON", [[A, B, C, D, A]]), G.Polygon),
    ("a multi-curve made linear", lambda d: read(("MULTICURVE", [LINE, ARC]), d).to_linear_geometry(),
     ("MULTILINESTRING", [LINE, ("LINESTRING", ARC[1])]), G.MultiLineString),
    ("an empty multi-curve made linear", lambda d: read(("MULTICURVE", []), d).to_linear_geometry(),
     ("MULTILINESTRING", []), G.MultiLineString),
    ("a multi-surface made linear",
     lambda d: read(("MULTISURFACE", [("POLYGON", [TRIANGLE]), ("CURVEPOLYGON", [CIRCLE])]), d).to_linear_geometry(),
     ("MULTIPOLYGON", [("POLYGON", [TRIANGLE]), ("POLYGON", [CIRCLE[1]])]), G.MultiPolygon),
    ("a collection made linear",
     lambda d: read(("GEOMETRYCOLLECTION", [("POINT", A), ARC, ("CURVEPOLYGON", [ROUND_RING])]), d)
     .to_linear_geometry(),
     ("GEOMETRYCOLLECTION", [("POINT", A), ("LINESTRING", ARC[1]), ("POLYGON", [[A, B, C, D, A]])]),
     G.GeometryCollection),
    ("a multi-point given a point", lambda d: grown(G.MultiPoint(), [("POINT", A)], d),
     ("MULTIPOINT", [("POINT", A)]), G.MultiPoint),
    ("a multi-line string given two lines", lambda d: grown(G.MultiLineString(), [LINE, ("LINESTRING", [C, D])], d),
     ("MULTILINESTRING", [LINE, ("LINESTRING", [C, D])]), G.MultiLineString),
    ("a multi-polygon given a polygon", lambda d: grown(G.MultiPolygon(), [("POLYGON", [TRIANGLE, HOLE])], d),
     ("MULTIPOLYGON", [("POLYGON", [TRIANGLE, HOLE])]), G.MultiPolygon),
    ("a multi-curve given an arc", lambda d: grown(G.MultiCurve(), [ARC], d),
     ("MULTICURVE", [ARC]), G.MultiCurve),
    ("a multi-surface given a curve polygon", lambda d: grown(G.MultiSurface(), [("CURVEPOLYGON", [CIRCLE])], d),
     ("MULTISURFACE", [("CURVEPOLYGON", [CIRCLE])]), G.MultiSurface),
    ("a collection given a line", lambda d: grown(G.GeometryCollection(), [LINE], d),
     ("GEOMETRYCOLLECTION", [LINE]), G.GeometryCollection),
    ("a collection given points by add_range",
     lambda d: (lambda c: (c.add_range([point(A, d), point(B, d)]), c)[1])(G.GeometryCollection()),
     ("GEOMETRYCOLLECTION", [("POINT", A), ("POINT", B)]), G.GeometryCollection),
    ("a compound curve given a line", lambda d: grown(G.CompoundCurve(), [LINE], d, "add_curve"),
     ("COMPOUNDCURVE", [LINE]), G.CompoundCurve),
    ("a compound curve made of curves", lambda d: G.CompoundCurve([read(LINE, d), read(ARC, d)]),
     ("COMPOUNDCURVE", [LINE, ARC]), G.CompoundCurve),
    ("a compound curve copied", lambda d: G.CompoundCurve(G.CompoundCurve([read(ARC, d)])),
     ("COMPOUNDCURVE", [ARC]), G.CompoundCurve),
    ("a polygon made of its ring", lambda d: G.Polygon(ring(TRIANGLE, d)),
     ("POLYGON", [TRIANGLE]), G.Polygon),
    ("a polygon made of its rings", lambda d: G.Polygon(ring(TRIANGLE, d), [ring(HOLE, d)]),
     ("POLYGON", [TRIANGLE, HOLE]), G.Polygon),
    ("a polygon given its ring by the setter", polygon_from_setter,
     ("POLYGON", [TRIANGLE]), G.Polygon),
    ("a curve polygon made of its rings", lambda d: G.CurvePolygon(read(CIRCLE, d), [read(("LINESTRING", HOLE), d)]),
     ("CURVEPOLYGON", [CIRCLE, ("LINESTRING", HOLE)]), G.CurvePolygon),
]


@pytest.mark.parametrize("dims", ["Z", "M", "ZM"])
@pytest.mark.parametrize("make, model, kind", [c[1:] for c in CALLS], ids=[c[0] for c in CALLS])
def test_a_geometry_made_of_parts_has_their_ordinates_and_writes_them(no_leak, make, model, kind, dims):
    g = make(dims)
    assert type(g) is kind
    assert (g.has_z, g.has_m) == ("Z" in dims, "M" in dims)
    assert g.as_text(ISO) == wkt(model, dims)
    assert bytes(g.as_binary(B_ISO)) == wkb(model, dims, 1)
    assert bytes(g.as_binary()) == wkb(model, "", 0)  # the outdated variant still writes X and Y only


def test_the_lines_of_a_polygon_z_write_its_heights(no_leak):
    g = G.Geometry.from_text("POLYGON Z ((0 0 1, 1 0 2, 1 1 3, 0 0 1))").replace_polygons_by_lines()
    assert g.as_text(ISO) == "MULTILINESTRING Z ((0 0 1, 1 0 2, 1 1 3, 0 0 1))"
    assert bytes(g.as_binary(B_ISO)).hex().startswith("01ed030000")  # 1005: a multi-line string with Z
    m = G.MultiPoint()
    m.add(G.Point(1.0, 2.0, 3.0))
    assert m.as_text(ISO) == "MULTIPOINT Z ((1 2 3))"
    u = G.Point(1.0, 2.0, 3.0).union(G.Point(4.0, 5.0, 6.0))
    assert u.as_text(ISO) == "GEOMETRYCOLLECTION Z (POINT Z (1 2 3), POINT Z (4 5 6))"


def test_a_collection_of_parts_of_different_ordinates_has_them_all(no_leak):
    c = G.GeometryCollection()
    c.add(G.Point(1.0, 2.0))
    c.add(read(("POINT", A), "M"))
    assert (c.has_z, c.has_m) == (False, True)
    c.add(G.Point(7.0, 8.0, 9.0))
    assert (c.has_z, c.has_m) == (True, True)
    # Each part keeps its own; the collection writes them all with its ordinates, a part's missing ones as 0.
    assert [(c[i].has_z, c[i].has_m) for i in range(3)] == [(False, False), (False, True), (True, False)]
    assert c.as_text(ISO) == "GEOMETRYCOLLECTION ZM (POINT ZM (1 2 0 0), POINT ZM (1.5 -2 0 40), POINT ZM (7 8 9 0))"


# ---- Parts of different ordinates: the whole has every one a part has, each part keeps its own, and the whole
# writes a part's missing ones as 0.

def parts_of(g):
    if type(g) is G.CompoundCurve:
        return [g[i] for i in range(g.count)]
    return [g.exterior_ring] + [g.get_interior_ring(i) for i in range(g.interior_rings_count)]


# (what is made, the call, its kind, its parts with their ordinates)
MIXED = [
    ("a compound curve of a plain line and a ZM arc", lambda: G.CompoundCurve([read(LINE, ""), read(ARC, "ZM")]),
     "COMPOUNDCURVE", [(LINE, ""), (ARC, "ZM")]),
    ("a compound curve of a Z line and an M arc", lambda: G.CompoundCurve([read(LINE, "Z"), read(ARC, "M")]),
     "COMPOUNDCURVE", [(LINE, "Z"), (ARC, "M")]),
    ("a compound curve of a ZM line and a plain arc", lambda: G.CompoundCurve([read(LINE, "ZM"), read(ARC, "")]),
     "COMPOUNDCURVE", [(LINE, "ZM"), (ARC, "")]),
    ("a compound curve copied, of a plain line and an M arc",
     lambda: G.CompoundCurve(G.CompoundCurve([read(LINE, ""), read(ARC, "M")])),
     "COMPOUNDCURVE", [(LINE, ""), (ARC, "M")]),
    ("a polygon of a plain shell and a Z hole", lambda: G.Polygon(ring(TRIANGLE, ""), [ring(HOLE, "Z")]),
     "POLYGON", [(("LINEARRING", TRIANGLE), ""), (("LINEARRING", HOLE), "Z")]),
    ("a polygon of an M shell, a plain hole and a Z hole",
     lambda: G.Polygon(ring(TRIANGLE, "M"), [ring(HOLE, ""), ring([C, D, A, C], "Z")]),
     "POLYGON", [(("LINEARRING", TRIANGLE), "M"), (("LINEARRING", HOLE), ""), (("LINEARRING", [C, D, A, C]), "Z")]),
    ("a polygon of a ZM shell and a plain hole", lambda: G.Polygon(ring(TRIANGLE, "ZM"), [ring(HOLE, "")]),
     "POLYGON", [(("LINEARRING", TRIANGLE), "ZM"), (("LINEARRING", HOLE), "")]),
    ("a curve polygon of a plain circle and an M hole",
     lambda: G.CurvePolygon(read(CIRCLE, ""), [read(("LINESTRING", HOLE), "M")]),
     "CURVEPOLYGON", [(CIRCLE, ""), (("LINESTRING", HOLE), "M")]),
    ("a curve polygon of a Z circle, a plain hole and a ZM one",
     lambda: G.CurvePolygon(read(CIRCLE, "Z"), [read(("LINESTRING", HOLE), ""), read(ROUND_RING, "ZM")]),
     "CURVEPOLYGON", [(CIRCLE, "Z"), (("LINESTRING", HOLE), ""), (ROUND_RING, "ZM")]),
]


@pytest.mark.parametrize("make, kind, parts", [m[1:] for m in MIXED], ids=[m[0] for m in MIXED])
def test_a_geometry_made_of_parts_of_different_ordinates_has_every_one_and_its_parts_their_own(no_leak, make, kind,
                                                                                               parts):
    g = make()
    dims = joined([d for _, d in parts])
    whole = (kind, [zeroed(p, d) if kind != "POLYGON" else zeroed(p, d)[1] for p, d in parts])
    assert (g.has_z, g.has_m) == ("Z" in dims, "M" in dims)
    assert g.as_text(ISO) == wkt(whole, dims)
    assert bytes(g.as_binary(B_ISO)) == wkb(whole, dims, 1)
    assert [(p.has_z, p.has_m, p.as_text(ISO)) for p in parts_of(g)] == [
        ("Z" in d, "M" in d, wkt(p, d)) for p, d in parts]
