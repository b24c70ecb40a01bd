"""Collections and other geometries of parts made or grown by a call (union, replace_polygons_by_lines,
to_linear_geometry, add, add_range, add_curve, the constructors from parts, the exterior ring's setter) have the
Z and M their parts have, as the readers give them: written ISO, text and binary, every height and measure
survives; made of parts of different ordinates, the whole has every one a part has and each part keeps its own.
A collection made smaller by remove_at or set_empty, and a polygon whose rings go, has what its remaining parts
have, and its texts read back the same. Expected answers from the independent writers of geometry_forms (the
models' own numbers, struct for the binary), never from the calls under test."""
import struct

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


# ---- Collections made smaller (remove_at, set_empty) and polygons whose rings go (set_empty, the exterior ring's
# setter) have the Z and M their remaining parts have: no ordinate of a part they lost, each remaining part its own.

# Members of each collection kind, taken in turn: distinct coordinates, so that a member lost or kept shows.
MEMBERS = {
    "GEOMETRYCOLLECTION": [("POINT", A), ("LINESTRING", [B, C]), ("POLYGON", [TRIANGLE]), ("POINT", D)],
    "MULTIPOINT": [("POINT", A), ("POINT", B), ("POINT", C), ("POINT", D)],
    "MULTILINESTRING": [("LINESTRING", [A, B]), ("LINESTRING", [B, C]), ("LINESTRING", [C, D]),
                        ("LINESTRING", [D, A])],
    "MULTIPOLYGON": [("POLYGON", [TRIANGLE]), ("POLYGON", [HOLE]), ("POLYGON", [TRIANGLE, HOLE]),
                     ("POLYGON", [[D, A, B, D]])],
    "MULTICURVE": [("CIRCULARSTRING", [A, B, C]), ("LINESTRING", [B, C]), ("CIRCULARSTRING", [B, C, D]),
                   ("LINESTRING", [D, A])],
    "MULTISURFACE": [("POLYGON", [TRIANGLE]), ("CURVEPOLYGON", [("CIRCULARSTRING", [B, C, B])]),
                     ("POLYGON", [HOLE]), ("CURVEPOLYGON", [("CIRCULARSTRING", [D, A, D])])],
}
KINDS = {"GEOMETRYCOLLECTION": G.GeometryCollection, "MULTIPOINT": G.MultiPoint,
         "MULTILINESTRING": G.MultiLineString, "MULTIPOLYGON": G.MultiPolygon, "MULTICURVE": G.MultiCurve,
         "MULTISURFACE": G.MultiSurface}

# (what is taken out, the ordinates of the members in order, the index removed): a Z, an M and a ZM member, first,
# between and last, whose ordinates another member has or none has; the last member taken out.
REMOVALS = [
    ("the Z member of a plain one", ["Z", ""], 0),
    ("the M member between a plain and a Z one", ["", "M", "Z"], 1),
    ("the ZM member after an M one", ["M", "ZM"], 1),
    ("the ZM member before a Z and an M one", ["ZM", "Z", "M"], 0),
    ("a Z member beside another Z one", ["Z", "M", "Z"], 0),
    ("the plain member of a ZM one", ["ZM", ""], 1),
    ("the only member, ZM", ["ZM"], 0),
]


def members_of(kind, dims):
    return [(MEMBERS[kind][i], d) for i, d in enumerate(dims)]


def mixed_text(kind, members):
    """The text of a collection whose members each have their keyword and tag."""
    return "%s (%s)" % (kind, ", ".join(wkt(m, d) for m, d in members))


def added(kind, members):
    c = KINDS[kind]()
    for m, d in members:
        c.add(read(m, d))
    return c


MAKERS = {"read from its text": lambda kind, members: G.Geometry.from_text(mixed_text(kind, members)),
          "grown by add": added}


def assert_written(g, kind, members):
    """`g` is the collection of `members` (models and their ordinates), each its own, the whole with every ordinate
    one of them has, the others written 0; so are the geometries its texts read back as."""
    dims = joined([d for _, d in members])
    model = (kind, [zeroed(m, d) for m, d in members])
    assert (g.has_z, g.has_m) == ("Z" in dims, "M" in dims)
    assert g.as_text(ISO) == wkt(model, dims)
    assert bytes(g.as_binary(B_ISO)) == wkb(model, dims, 1)
    assert bytes(g.as_binary()) == wkb(model, "", 0)
    assert [g[i].as_text(ISO) for i in range(g.count)] == [wkt(m, d) for m, d in members]
    for again in (G.Geometry.from_text(g.as_text(ISO)), G.Geometry.from_binary(bytes(g.as_binary(B_ISO)))):
        assert type(again) is type(g) and (again.has_z, again.has_m) == (g.has_z, g.has_m)
        assert again.as_text(ISO) == wkt(model, dims)


@pytest.mark.parametrize("made", MAKERS)
@pytest.mark.parametrize("kind", KINDS)
@pytest.mark.parametrize("dims, index", [r[1:] for r in REMOVALS], ids=[r[0] for r in REMOVALS])
def test_a_collection_a_member_is_taken_from_has_what_its_remaining_members_have(no_leak, made, kind, dims, index):
    members = members_of(kind, dims)
    c = MAKERS[made](kind, members)
    assert_written(c, kind, members)
    c.remove_at(index)
    assert type(c) is KINDS[kind]
    assert_written(c, kind, members[:index] + members[index + 1:])


def test_the_point_with_z_taken_out_leaves_the_plain_point(no_leak):
    c = G.Geometry.from_text("GEOMETRYCOLLECTION (POINT Z (1 2 3), POINT (4 5))")
    c.remove_at(0)
    assert c.as_text(ISO) == "GEOMETRYCOLLECTION (POINT (4 5))"
    assert bytes(c.as_binary(B_ISO)) == struct.pack("<BII", 1, 7, 1) + struct.pack("<BI2d", 1, 1, 4, 5)


@pytest.mark.parametrize("kind", KINDS)
def test_a_collection_set_empty_has_no_ordinates_of_the_members_it_lost(no_leak, kind):
    c = G.Geometry.from_text(mixed_text(kind, members_of(kind, ["Z", "M", ""])))
    c.set_empty()
    assert (c.has_z, c.has_m, c.count) == (False, False, 0)
    assert c.as_text(ISO) == kind + " EMPTY"
    assert bytes(c.as_binary(B_ISO)) == wkb((kind, []), "", 1)


# (what is emptied, its text): a compound curve and the polygons, whose parts (pieces, rings) have Z and M.
EMPTIED = [
    ("a compound curve of a Z line and an M arc", "COMPOUNDCURVE (%s, %s)" % (wkt(LINE, "Z"), wkt(ARC, "M")),
     "COMPOUNDCURVE EMPTY"),
    ("a polygon Z with a hole", wkt(("POLYGON", [TRIANGLE, HOLE]), "Z"), "POLYGON EMPTY"),
    ("a curve polygon ZM", wkt(("CURVEPOLYGON", [CIRCLE, ("LINESTRING", HOLE)]), "ZM"), "CURVEPOLYGON EMPTY"),
]


@pytest.mark.parametrize("text, written", [r[1:] for r in EMPTIED], ids=[r[0] for r in EMPTIED])
def test_a_geometry_of_parts_set_empty_has_no_ordinates_of_the_parts_it_lost(no_leak, text, written):
    g = G.Geometry.from_text(text)
    assert g.has_z or g.has_m
    g.set_empty()
    assert (g.has_z, g.has_m, g.is_empty) == (False, False, True)
    assert g.as_text(ISO) == written
    assert G.Geometry.from_binary(bytes(g.as_binary(B_ISO))).as_text(ISO) == written


# (what the polygon is, the ordinates of its exterior ring, of its holes, of the ring that replaces the exterior one)
REPLACED = [
    ("a Z ring replaced by a plain one", "Z", [], ""),
    ("a ZM ring replaced by an M one", "ZM", [], "M"),
    ("a Z ring replaced by a plain one beside a Z hole", "Z", ["Z"], ""),
    ("an M ring replaced by a Z one beside a plain hole", "M", [""], "Z"),
]


@pytest.mark.parametrize("shell, holes, new", [r[1:] for r in REPLACED], ids=[r[0] for r in REPLACED])
def test_a_polygon_whose_exterior_ring_is_replaced_has_what_its_rings_have_now(no_leak, shell, holes, new):
    p = G.Polygon(ring(TRIANGLE, shell), [ring(HOLE, d) for d in holes])
    p.exterior_ring = ring([D, A, B, D], new)
    rings = [([D, A, B, D], new)] + [(HOLE, d) for d in holes]
    dims = joined([d for _, d in rings])
    model = ("POLYGON", [zeroed(("LINESTRING", r), d)[1] for r, d in rings])
    assert (p.has_z, p.has_m) == ("Z" in dims, "M" in dims)
    assert p.as_text(ISO) == wkt(model, dims)
    assert bytes(p.as_binary(B_ISO)) == wkb(model, dims, 1)
    p.exterior_ring = None
    left = joined(holes)
    assert (p.has_z, p.has_m) == ("Z" in left, "M" in left)
