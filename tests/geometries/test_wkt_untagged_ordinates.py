"""Well-known text without a Z or M tag whose positions carry three or four numbers: a geometry of every kind
and nesting takes its ordinates from its first position (three numbers Z, four Z and M), each member written
with its keyword from its own, a collection of every kind having what its members have, and keeps them through
every writer (the independent writers of geometry_forms, struct for the binary); shapely (GEOS) reads the same
text with the same heights. A position whose count differs from its geometry's first refuses the text, at that
position. A member without a tag of a tagged geometry, of every kind, reads with that geometry's tag."""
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
    g = G.Geometry.from_text("GEOMETRYCOLLECTION Z (POINT (1 2 3))")
    assert (g.has_z, g.has_m, g[0].has_z, g[0].has_m, g[0].z) == (True, False, True, False, 3.0)


def members_untagged(text):
    """An ISO text whose members have lost their tags, the outermost keeping its own."""
    head, tag, rest = text.split(" ", 2)
    return "%s %s %s" % (head, tag, re.sub(r"([A-Z]) (?:ZM|Z|M) ", r"\1 ", rest))


# The models whose members are written with their keywords: their tags are what the rows take away.
KEYWORDED = [n for n, m in MODELS.items() if members_untagged(wkt(m, "ZM")) != wkt(m, "ZM")]


@pytest.mark.parametrize("dims", ["Z", "M", "ZM"])
@pytest.mark.parametrize("name", KEYWORDED)
def test_a_member_without_its_tag_reads_with_the_tag_of_its_collection(no_leak, name, dims):
    model = MODELS[name]
    text = members_untagged(wkt(model, dims))
    g = G.Geometry.from_text(text)
    assert (g.has_z, g.has_m) == ("Z" in dims, "M" in dims)
    assert g.as_text(ISO) == wkt(model, dims)
    # Every part with the collection's ordinates (equality compares each part's Z and M).
    assert g.equals(G.Geometry.from_binary(wkb(model, dims, 1))) is True


# The examples of a spatial database's regression texts, each member read with its collection's tag: the third
# number an M.
@pytest.mark.parametrize("text, written, ordinates", [
    ("GEOMETRYCOLLECTION M (POINT(1 2 3))", "GEOMETRYCOLLECTION M (POINT M (1 2 3))", (False, True)),
    ("COMPOUNDCURVE M (CIRCULARSTRING(0 0 3, 1 1 2, 1 0 1), (1 0 6, 0 1 7))",
     "COMPOUNDCURVE M (CIRCULARSTRING M (0 0 3, 1 1 2, 1 0 1), (1 0 6, 0 1 7))", (False, True)),
    ("MULTICURVE M (CIRCULARSTRING(0 0 3, 1 1 2, 2 0 1))", "MULTICURVE M (CIRCULARSTRING M (0 0 3, 1 1 2, 2 0 1))",
     (False, True)),
    ("GEOMETRYCOLLECTION ZM (GEOMETRYCOLLECTION (POINT (1 2 3 4)))",
     "GEOMETRYCOLLECTION ZM (GEOMETRYCOLLECTION ZM (POINT ZM (1 2 3 4)))", (True, True)),
])
def test_a_tagged_collections_untagged_members_keep_their_numbers(no_leak, text, written, ordinates):
    g = G.Geometry.from_text(text)
    assert g.as_text(ISO) == written
    assert (g[0].has_z, g[0].has_m) == ordinates


def test_a_compound_curve_m_reversed_keeps_its_measures(no_leak):
    # The database's expected reverse of the second example.
    g = G.Geometry.from_text("COMPOUNDCURVE M (CIRCULARSTRING(0 0 3, 1 1 2, 1 0 1), (1 0 6, 0 1 7))")
    g.reverse()
    assert g.as_text(ISO) == "COMPOUNDCURVE M ((0 1 7, 1 0 6), CIRCULARSTRING M (1 0 1, 1 1 2, 0 0 3))"


def position_ordinates(text):
    """What the rule gives a text without tags, from the text alone: a geometry has what its positions have, three
    numbers Z, four Z and M (every position of the text counted)."""
    counts = [len(p.split()) for p in re.findall(r"\(([^(),]+)[,)]", text)] + \
             [len(p.split()) for p in re.findall(r",([^(),]+)", text)]
    return any(n >= 3 for n in counts), any(n == 4 for n in counts)


def zeroed(model, dims):
    """The model as a reader of its text written in `dims` holds it: the ordinates it lacks 0."""
    kind, body = model
    def c(v):
        return (v[0], v[1], v[2] if "Z" in dims else 0.0, v[3] if "M" in dims else 0.0)
    if kind == "POINT":
        return kind, c(body)
    if kind in ("LINESTRING", "CIRCULARSTRING"):
        return kind, [c(v) for v in body]
    if kind == "POLYGON":
        return kind, [[c(v) for v in r] for r in body]
    return kind, [zeroed(m, dims) for m in body]


# Every kind whose members have their keywords, with two of them: each written without a tag, of its own count.
TWO = {
    "geometry collection": ("GEOMETRYCOLLECTION", [("POINT", A), ("LINESTRING", [B, C])]),
    "collection in a collection": ("GEOMETRYCOLLECTION", [("GEOMETRYCOLLECTION", [("POINT", A)]),
                                                          ("LINESTRING", [B, C])]),
    "compound curve": ("COMPOUNDCURVE", [("CIRCULARSTRING", [A, B, C]), ("CIRCULARSTRING", [C, D, A])]),
    "curve polygon": ("CURVEPOLYGON", [("CIRCULARSTRING", [A, B, A]),
                                       ("COMPOUNDCURVE", [("CIRCULARSTRING", [C, D, C])])]),
    "multi-curve": ("MULTICURVE", [("CIRCULARSTRING", [A, B, C]), ("COMPOUNDCURVE", [("LINESTRING", [C, D])])]),
    "multi-surface": ("MULTISURFACE", [("CURVEPOLYGON", [("CIRCULARSTRING", [A, B, A])]),
                                       ("CURVEPOLYGON", [("LINESTRING", [B, C, D, B])])]),
}
PAIRS = [("", "Z"), ("Z", ""), ("", "ZM"), ("ZM", "Z"), ("Z", "ZM"), ("", "")]


def parts(g):
    if type(g) is G.CurvePolygon:
        return [g.exterior_ring, g.get_interior_ring(0)]
    return [g[0], g[1]]


@pytest.mark.parametrize("a, b", PAIRS, ids=["%s-%s" % (a or "XY", b or "XY") for a, b in PAIRS])
@pytest.mark.parametrize("name", TWO)
def test_an_untagged_collection_has_what_its_members_have(no_leak, name, a, b):
    kind, (first, second) = TWO[name]
    members = [untagged(wkt(first, a)), untagged(wkt(second, b))]
    text = "%s (%s)" % (kind, ", ".join(members))
    dims = {(False, False): "", (True, False): "Z", (True, True): "ZM"}[position_ordinates(text)]
    assert dims == max(a, b, key=len)  # the rule from the text, as the rows are made
    g = G.Geometry.from_text(text)
    assert (g.has_z, g.has_m) == ("Z" in dims, "M" in dims)
    for part, m, d in zip(parts(g), (first, second), (a, b)):
        assert (part.has_z, part.has_m) == ("Z" in d, "M" in d)
        assert part.as_text(ISO) == wkt(m, d)
    # Written with the collection's ordinates: a member's that it lacks 0.
    assert g.as_text(ISO) == wkt((kind, [zeroed(first, a), zeroed(second, b)]), dims)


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
