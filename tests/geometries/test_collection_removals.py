"""A collection made smaller by remove_at or set_empty, and a polygon whose rings go (set_empty, the exterior ring's
setter), has the Z and M its remaining parts have, as one read or grown has them (a collection has what its members
have): written ISO, text and binary, with no ordinate of a part it lost, each remaining part with its own, and read
back the same. Expected answers from the independent writers of geometry_forms, the ordinates of what remains worked
out here from those of the parts."""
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
        c.add(G.Geometry.from_text(wkt(m, d)))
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


ARC = ("CIRCULARSTRING", [A, B, C])
PIECE = ("LINESTRING", [C, D])
CIRCLE = ("CIRCULARSTRING", [B, C, B])


def ring(cs, dims):
    return G.LinearRing([G.Geometry.from_text(wkt(("POINT", c), dims)) for c in cs])


# (what is emptied, its text): a compound curve and the polygons, whose parts (pieces, rings) have Z and M.
EMPTIED = [
    ("a compound curve of a Z arc and an M line", "COMPOUNDCURVE (%s, %s)" % (wkt(ARC, "Z"), wkt(PIECE, "M")),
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
