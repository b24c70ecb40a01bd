"""Well-known text without a Z or M tag whose positions carry three or four numbers: a geometry of every kind
and nesting takes its ordinates from its first position (three numbers Z, four Z and M), each member written
with its keyword from its own, and keeps them through every writer (the independent writers of geometry_forms,
struct for the binary); shapely (GEOS) reads the same text with the same heights. A position whose count differs
from its geometry's first refuses the text, at that position."""
import re

import pytest

import support
import tarnex.terrava as tt
from geometry_forms import flat, wkb, wkt

G = tt.geometries
ISO, B_ISO = G.WktVariant.ISO, G.WkbVariant.ISO
HEAD = "Proxy error(FormatException): the text is no well-known text geometry: "

A = (1.5, -2.0, 3.25, 40.0)
B = (4.0, 5.0, -6.0, 7.5)
C = (7.0, 1.0, 9.0, 0.125)
D = (-3.0, 8.0, 0.5, -1.0)
MODELS = {
    "point": ("POINT", A),
    "line string": ("LINESTRING", [A, B, C]),
    "polygon with a hole": ("POLYGON", [[A, B, C, A], [B, C, D, B]]),
    "multi-point": ("MULTIPOINT", [("POINT", A), ("POINT", B)]),
    "multi-point with an empty point first": ("MULTIPOINT", [("POINT", None), ("POINT", B)]),
    "multi-line string": ("MULTILINESTRING", [("LINESTRING", [A, B]), ("LINESTRING", [C, D, A])]),
    "multi-line string with an empty line first": ("MULTILINESTRING", [("LINESTRING", []), ("LINESTRING", [C, D])]),
    "multi-polygon": ("MULTIPOLYGON", [("POLYGON", [[A, B, C, A]]), ("POLYGON", [[B, C, D, B], [C, D, A, C]])]),
    "circular string": ("CIRCULARSTRING", [A, B, C]),
    "compound curve": ("COMPOUNDCURVE", [("CIRCULARSTRING", [A, B, C]), ("LINESTRING", [C, D])]),
    "curve polygon": ("CURVEPOLYGON", [("CIRCULARSTRING", [A, B, A]), ("LINESTRING", [B, C, D, B])]),
    "multi-curve": ("MULTICURVE", [("LINESTRING", [A, B]), ("CIRCULARSTRING", [B, C, D])]),
    "multi-surface": ("MULTISURFACE", [("POLYGON", [[A, B, C, A]]), ("CURVEPOLYGON", [("CIRCULARSTRING", [B, C, B])])]),
    "collection": ("GEOMETRYCOLLECTION", [("POINT", C), ("LINESTRING", [A, B]),
                                          ("MULTIPOLYGON", [("POLYGON", [[A, B, C, A]])])]),
    "collection in a collection": ("GEOMETRYCOLLECTION", [("GEOMETRYCOLLECTION", [("POINT", D),
                                                                                  ("MULTIPOINT", [("POINT", A)])])]),
}
# The kinds shapely reads (no curves).
LINEAR = {"POINT", "LINESTRING", "POLYGON", "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON", "GEOMETRYCOLLECTION"}


def untagged(text):
    """An ISO text without its tags: every keyword's Z or ZM taken away, the numbers left."""
    return re.sub(r"([A-Z]) (?:ZM|Z) ", r"\1 ", text)


def kinds(model):
    kind, body = model
    inner = body if kind not in ("POINT", "LINESTRING", "CIRCULARSTRING", "POLYGON") else []
    return {kind}.union(*(kinds(m) for m in inner))


@pytest.mark.parametrize("dims", ["Z", "ZM"])
@pytest.mark.parametrize("name", MODELS)
def test_untagged_positions_give_their_ordinates(no_leak, name, dims):
    model = MODELS[name]
    text = untagged(wkt(model, dims))
    assert " Z " not in text and " ZM " not in text and "Z (" not in text
    g = G.Geometry.from_text(text)
    assert (g.has_z, g.has_m) == (True, dims == "ZM")
    assert g.as_text(ISO) == wkt(model, dims)
    assert g.as_text() == wkt(flat(model))
    assert bytes(g.as_binary(B_ISO)) == wkb(model, dims, 1)
    assert bytes(g.as_binary()) == wkb(model, "", 0)
    # Every part with its ordinates, as the tagged binary of the same numbers reads.
    assert g.equals(G.Geometry.from_binary(wkb(model, dims, 1))) is True
    assert g.equals(G.Geometry.from_text(wkt(model, dims))) is True


@pytest.mark.parametrize("name", [n for n, m in MODELS.items() if kinds(m) <= LINEAR])
def test_shapely_reads_the_same_heights(name):
    shapely_wkt = support.oracle("shapely.wkt")
    model = MODELS[name]
    text = untagged(wkt(model, "Z"))
    theirs = shapely_wkt.loads(text)
    ours = shapely_wkt.loads(G.Geometry.from_text(text).as_text(ISO))
    assert theirs.has_z is True and ours.has_z is True
    assert ours.wkb == theirs.wkb  # every position's X, Y and Z


def test_a_collections_members_each_take_their_own_ordinates(no_leak):
    g = G.Geometry.from_text("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (3 4 5 6, 7 8 9 10), POINT (1 2 3))")
    assert type(g) is G.GeometryCollection
    c = g
    assert [(c[i].has_z, c[i].has_m) for i in range(3)] == [(False, False), (True, True), (True, False)]
    assert (g.has_z, g.has_m) == (True, True)  # it has what its members have
    assert c[1].as_text(ISO) == "LINESTRING ZM (3 4 5 6, 7 8 9 10)"


def test_tags_still_decide(no_leak):
    assert G.Geometry.from_text("LINESTRING M (1 2 3, 4 5 6)").as_text(ISO) == "LINESTRING M (1 2 3, 4 5 6)"
    assert G.Geometry.from_text("LINESTRING Z (1 2, 4 5)").as_text(ISO) == "LINESTRING Z (1 2 0, 4 5 0)"
    g = G.Geometry.from_text("GEOMETRYCOLLECTION Z (POINT (1 2))")
    assert (g.has_z, g[0].has_z) == (True, False)


# Texts whose positions differ in their count of numbers, and the position refused.
MIXED = [
    ("LINESTRING (1 2 3, 4 5)", "4 5)"),
    ("LINESTRING (1 2, 4 5 6)", "4 5 6)"),
    ("LINESTRING (1 2 3 4, 5 6 7)", "5 6 7)"),
    ("MULTIPOINT ((1 2 3), (4 5))", "4 5))"),
    ("MULTIPOINT (EMPTY, 1 2, 3 4 5)", "3 4 5)"),
    ("POLYGON ((0 0 1, 1 0 1, 1 1 1, 0 0 1), (0 0, 1 0, 1 1, 0 0))", "0 0, 1 0, 1 1, 0 0))"),
    ("MULTIPOLYGON (((0 0 1, 1 0 1, 1 1 1, 0 0 1)), ((5 5, 6 5, 6 6, 5 5)))", "5 5, 6 5, 6 6, 5 5)))"),
    ("COMPOUNDCURVE ((0 0 1, 1 0 1), (1 0, 2 0))", "1 0, 2 0))"),
    ("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (1 2 3, 4 5 6 7))", "4 5 6 7))"),
]


@pytest.mark.parametrize("text, rest", MIXED)
def test_a_position_of_another_count_refuses_the_text_there(no_leak, text, rest):
    at = text.rindex(rest)
    with pytest.raises(RuntimeError) as e:
        G.Geometry.from_text(text)
    assert str(e.value).startswith(HEAD + "at offset %d of %d, " % (at, len(text)))
