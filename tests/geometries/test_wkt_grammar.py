"""What the text reader takes, by the grammar of well-known text: a body in parentheses after its keyword (or
EMPTY), a line string or ring of two positions or more, a circular string of an odd number of three or more, a
compound curve whose pieces with points each start where the last one ended, a collection whose members are
geometries of the kinds it may hold; and the binary reader holds a collection to the same kinds. The texts read
at the edges of each rule; what lies past them is refused (test_wkt_refusals holds the refusals of text, with
where). Expected answers from the independent writers of geometry_forms and the rules written out here."""
import struct

import pytest

import tarnex.terrava as tt
from geometry_forms import wkb, wkt

G = tt.geometries
ISO, B_ISO = G.WktVariant.ISO, G.WkbVariant.ISO
NO_BINARY = "Proxy error(FormatException): the bytes are no well-known binary geometry"

# Texts at the edges of the grammar, each read, and its ISO text.
TAKEN = [
    ("POINT(1 2)", "POINT (1 2)"),
    ("POINT Z(1 2 3)", "POINT Z (1 2 3)"),
    ("POINT ZM EMPTY", "POINT ZM EMPTY"),
    ("MULTIPOINT (1 2, 3 4)", "MULTIPOINT ((1 2), (3 4))"),
    ("MULTIPOINT Z (1 2 3, (4 5 6))", "MULTIPOINT Z ((1 2 3), (4 5 6))"),
    ("LINESTRING (0 0, 1 1)", "LINESTRING (0 0, 1 1)"),
    ("LINESTRING EMPTY", "LINESTRING EMPTY"),
    ("LINESTRING M (0 0 1, 1 1 2)", "LINESTRING M (0 0 1, 1 1 2)"),
    ("POLYGON ((0 0, 1 1))", "POLYGON ((0 0, 1 1, 0 0))"),
    ("CIRCULARSTRING (0 0, 1 1, 2 0)", "CIRCULARSTRING (0 0, 1 1, 2 0)"),
    ("CIRCULARSTRING (0 0, 1 1, 2 0, 3 -1, 4 0)", "CIRCULARSTRING (0 0, 1 1, 2 0, 3 -1, 4 0)"),
    ("CIRCULARSTRING EMPTY", "CIRCULARSTRING EMPTY"),
    ("COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1), (3 1, 4 0))",
     "COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1), (3 1, 4 0))"),
    ("COMPOUNDCURVE ((0 0, 1 1), EMPTY, (1 1, 2 2))", "COMPOUNDCURVE ((0 0, 1 1), EMPTY, (1 1, 2 2))"),
    ("COMPOUNDCURVE Z ((0 0 1, 1 1 2), (1 1 7, 2 2 3))", "COMPOUNDCURVE Z ((0 0 1, 1 1 2), (1 1 7, 2 2 3))"),
    ("GEOMETRYCOLLECTION EMPTY", "GEOMETRYCOLLECTION EMPTY"),
    ("GEOMETRYCOLLECTION (POINT EMPTY, GEOMETRYCOLLECTION EMPTY)",
     "GEOMETRYCOLLECTION (POINT EMPTY, GEOMETRYCOLLECTION EMPTY)"),
    ("GEOMETRYCOLLECTION Z (POINT Z (1 2 3), POINT (4 5 6))", "GEOMETRYCOLLECTION Z (POINT Z (1 2 3), POINT Z (4 5 6))"),
]


@pytest.mark.parametrize("text, written", TAKEN, ids=[t[0] for t in TAKEN])
def test_a_text_the_grammar_gives_reads(no_leak, text, written):
    g = G.Geometry.from_text(text)
    assert g.as_text(ISO) == written
    assert G.Geometry.from_text(written).as_text(ISO) == written


# The examples the readers of other programs refuse, which were measured: refused now (their where is in
# test_wkt_refusals).
@pytest.mark.parametrize("text", [
    "CIRCULARSTRING(0 0, 1 1)", "CIRCULARSTRING(0 0, 1 1, 2 0, 3 3)", "COMPOUNDCURVE((0 0, 1 1), (2 2, 3 3))",
    "LINESTRING (0 0)", "GEOMETRYCOLLECTION(EMPTY)", "POINT ZM (0 0 0)", "POINT Z (1 2 3 4)", "POINT 1 2",
])
def test_a_text_the_grammar_does_not_give_is_not_measured(no_leak, text):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): the text is no well-known text "):
        G.Geometry.from_text(text)


A, B, C = (0.0, 0.0, 1.0, 9.0), (4.0, 0.0, 2.0, 8.0), (2.0, 3.0, 3.0, 7.0)
# A geometry of each kind, each a fit member of any collection that may hold it (rings closed).
OF_KIND = {
    "POINT": ("POINT", A),
    "LINESTRING": ("LINESTRING", [A, B, C, A]),
    "LINEARRING": ("LINEARRING", [A, B, C, A]),
    "CIRCULARSTRING": ("CIRCULARSTRING", [A, B, A]),
    "COMPOUNDCURVE": ("COMPOUNDCURVE", [("CIRCULARSTRING", [A, C, B]), ("LINESTRING", [B, A])]),
    "POLYGON": ("POLYGON", [[A, B, C, A]]),
    "CURVEPOLYGON": ("CURVEPOLYGON", [("CIRCULARSTRING", [A, B, A])]),
    "MULTIPOINT": ("MULTIPOINT", [("POINT", A)]),
    "MULTILINESTRING": ("MULTILINESTRING", [("LINESTRING", [A, B])]),
    "MULTIPOLYGON": ("MULTIPOLYGON", [("POLYGON", [[A, B, C, A]])]),
    "MULTICURVE": ("MULTICURVE", [("LINESTRING", [A, B])]),
    "MULTISURFACE": ("MULTISURFACE", [("POLYGON", [[A, B, C, A]])]),
    "GEOMETRYCOLLECTION": ("GEOMETRYCOLLECTION", [("POINT", A)]),
}
CURVES = {"LINESTRING", "CIRCULARSTRING", "COMPOUNDCURVE"}
# What the grammar lets each collection hold with its keyword: a linear ring, which the grammar gives no keyword
# inside another geometry, a geometry collection alone (as the writer writes one there).
HOLDS = {
    "MULTIPOINT": {"POINT"},
    "MULTILINESTRING": {"LINESTRING"},
    "MULTIPOLYGON": {"POLYGON"},
    "COMPOUNDCURVE": {"LINESTRING", "CIRCULARSTRING"},
    "CURVEPOLYGON": CURVES,
    "MULTICURVE": CURVES,
    "MULTISURFACE": {"POLYGON", "CURVEPOLYGON"},
    "GEOMETRYCOLLECTION": set(OF_KIND),
}
PAIRS = [(whole, part) for whole in HOLDS for part in OF_KIND]
# A ring's binary is a line string's, which the binary reader reads as one.
IN_BINARY = {"LINEARRING": "LINESTRING"}


@pytest.mark.parametrize("whole, part", PAIRS, ids=["%s of %s" % p for p in PAIRS])
def test_a_collection_holds_the_kinds_its_text_may_hold_in_binary_and_text(no_leak, whole, part):
    model = (whole, [OF_KIND[part]])
    binary = wkb(model, "M", 1)
    read = (whole, [OF_KIND[IN_BINARY.get(part, part)]])
    if read[1][0][0] in HOLDS[whole]:
        g = G.Geometry.from_binary(binary)
        assert bytes(g.as_binary(B_ISO)) == binary
        assert g.as_text(ISO) == wkt(read, "M")
    else:
        with pytest.raises(RuntimeError) as e:
            G.Geometry.from_binary(binary)
        assert str(e.value) == NO_BINARY
    if part in HOLDS[whole]:
        assert G.Geometry.from_text(wkt(model, "M")).as_text(ISO) == wkt(model, "M")
    else:
        with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): the text is no well-known text "):
            G.Geometry.from_text(wkt(model, "M"))


def test_a_multi_line_string_of_a_multi_point_and_a_point_in_binary_is_refused(no_leak):
    multi_point = struct.pack("<BII", 1, 2004, 1) + struct.pack("<BI3d", 1, 2001, 1, 2, 3)
    point = struct.pack("<BI3d", 1, 2001, 4, 5, 6)
    with pytest.raises(RuntimeError) as e:
        G.Geometry.from_binary(struct.pack("<BII", 1, 2005, 2) + multi_point + point)
    assert str(e.value) == NO_BINARY


def test_a_binary_collection_has_what_its_members_have(no_leak):
    # A collection's code without Z holding a point with Z, as another writer may give it: the heights survive.
    data = struct.pack("<BII", 1, 7, 1) + struct.pack("<BI3d", 1, 1001, 1, 2, 3)
    g = G.Geometry.from_binary(data)
    assert (g.has_z, g.has_m) == (True, False)
    assert g.as_text(ISO) == "GEOMETRYCOLLECTION Z (POINT Z (1 2 3))"
