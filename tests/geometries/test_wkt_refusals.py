"""A text that is no well-known text geometry, or one its grammar does not give, is refused with where: the
offset of its fault in characters (the index of Python's str), its length, and at most 24 characters on either
side of the fault, "..." marking a side cut short, whatever the width of its characters in UTF-8; a refusal of a
long text stays short."""
import pytest

import tarnex.terrava as tt

G = tt.geometries.Geometry
HEAD = "Proxy error(FormatException): the text is no well-known text geometry: "
AROUND = 24


def refusal(text, at):
    """The refusal of `text` whose fault is at index `at`."""
    before = ("..." if at > AROUND else "") + text[max(0, at - AROUND):at]
    after = text[at:at + AROUND] + ("..." if len(text) > at + AROUND else "")
    return HEAD + 'at offset %d of %d, between "%s" and "%s"' % (at, len(text), before, after)


LONG = "LINESTRING (" + ", ".join("%d %d" % (i, -i) for i in range(100_000)) + ")"
MIDDLE = LONG.index("50000 -50000")

# (what is wrong, the text, the index of its fault)
FAULTS = [
    ("an unknown keyword", "POINTS (1 2)", 0),
    ("a word before the keyword", "  the POINT (1 2)", 2),
    ("an empty text", "", 0),
    ("no number", "POINT (1 x 2)", 9),
    ("a missing parenthesis", "LINESTRING (1 2, 3 4", 20),
    ("a missing ordinate", "LINESTRING (1 2, 3)", 18),
    ("an unknown tag", "POINT Q (1 2)", 6),
    ("text after the geometry", "POINT (1 2) POINT (3 4)", 12),
    ("a character beyond ASCII before", "POINT (1 2) \u00e9t\u00e9", 12),
    ("characters beyond the basic plane", "POINT (1 \U0001F600\U0001F600 2)", 9),
    ("a fault after characters beyond the basic plane", "POINT (1 2)\U0001F600", 11),
    ("a NUL", "POINT (1 2)\x00", 11),
    ("the start of a long text", "X" + LONG, 0),
    ("the middle of a long text", LONG[:MIDDLE] + "x" + LONG[MIDDLE:], MIDDLE),
    ("the end of a long text", LONG[:-1], len(LONG) - 1),
    ("a member of another count in a long text", LONG[:MIDDLE] + "1 2 3, " + LONG[MIDDLE:], MIDDLE),
    # What the grammar does not give: under a tag a position of another count, a body without its parentheses,
    # a curve of too few or an even number of points, a compound curve with a gap, a collection's member that is
    # no geometry or of a kind the collection cannot hold, a member of another tag.
    ("a position short of its ZM tag", "POINT ZM (0 0 0)", 10),
    ("a position short of its Z tag", "POINT Z (1 2)", 9),
    ("a position beyond its Z tag", "POINT Z (1 2 3 4)", 9),
    ("a second position short of its Z tag", "LINESTRING Z (0 0 1, 1 1)", 21),
    ("a second position beyond its Z tag", "LINESTRING Z (0 0 0, 1 1 1 1)", 21),
    ("a stray comma in a tagged position", "LINESTRING Z (0 0 0, 1 1, 1 2)", 21),
    ("a position beyond its M tag", "LINESTRING M (0 0 1, 1 1 2 3)", 21),
    ("a point's body without parentheses", "POINT 1 2", 6),
    ("a point's body without parentheses or space", "POINT1 2", 5),
    ("a point's body without parentheses after its tag", "POINT Z 1 2 3", 8),
    ("a member's body without parentheses", "GEOMETRYCOLLECTION (POINT 1 2)", 26),
    ("a line string of one position", "LINESTRING (0 0)", 15),
    ("a member line of one position", "MULTILINESTRING ((0 0, 1 1), (2 2))", 33),
    ("a ring of one position", "POLYGON ((0 0))", 13),
    ("a circular string of two positions", "CIRCULARSTRING(0 0, 1 1)", 23),
    ("a circular string of four positions", "CIRCULARSTRING(0 0, 1 1, 2 0, 3 3)", 33),
    ("a circular string of one position", "CIRCULARSTRING (0 0)", 19),
    ("a compound curve with a gap", "COMPOUNDCURVE((0 0, 1 1), (2 2, 3 3))", 26),
    ("a compound curve with a gap after an arc", "COMPOUNDCURVE (CIRCULARSTRING (0 0, 1 1, 2 0), (2 1, 3 3))", 47),
    ("a compound curve with a gap past an empty piece", "COMPOUNDCURVE ((0 0, 1 1), EMPTY, (2 2, 3 3))", 34),
    ("an empty member of a collection", "GEOMETRYCOLLECTION(EMPTY)", 19),
    ("a collection's member without its keyword", "GEOMETRYCOLLECTION ((1 2))", 20),
    ("a line string in a multi-point", "MULTIPOINT (LINESTRING (0 0, 1 1))", 12),
    ("a point in a multi-line string", "MULTILINESTRING (POINT (1 2))", 17),
    ("a multi-point in a multi-polygon", "MULTIPOLYGON (MULTIPOINT (1 2))", 14),
    ("a compound curve in a compound curve", "COMPOUNDCURVE (COMPOUNDCURVE ((0 0, 1 1)))", 15),
    ("a circular string as a polygon's ring", "POLYGON (CIRCULARSTRING (0 0, 1 1, 0 0))", 9),
    ("a point in a multi-curve", "MULTICURVE (POINT (1 2))", 12),
    ("a line string in a multi-surface", "MULTISURFACE (LINESTRING (0 0, 1 1))", 14),
    ("a polygon as a curve polygon's ring", "CURVEPOLYGON (POLYGON ((0 0, 1 0, 1 1, 0 0)))", 14),
    ("a linear ring in a multi-line string", "MULTILINESTRING (LINEARRING (0 0, 1 0, 1 1, 0 0))", 17),
    ("a linear ring as a polygon's ring", "POLYGON (LINEARRING (0 0, 1 0, 1 1, 0 0))", 9),
    ("a linear ring in a compound curve", "COMPOUNDCURVE (LINEARRING (0 0, 1 0, 1 1, 0 0))", 15),
    ("a linear ring as a curve polygon's ring", "CURVEPOLYGON (LINEARRING (0 0, 1 0, 1 1, 0 0))", 14),
    ("a linear ring in a multi-curve", "MULTICURVE (LINEARRING (0 0, 1 0, 1 1, 0 0))", 12),
    ("a linear ring in a multi-polygon's polygon", "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), POLYGON (LINEARRING"
     " (0 0, 1 0, 1 1, 0 0)))", 47),
    ("a member of another tag", "GEOMETRYCOLLECTION M (POINT Z (1 2 3))", 28),
]


# Characters of two, three and four bytes in UTF-8 on either side of the fault, at and past the 24 characters of
# each side: the sides are cut in characters, never inside one. A text's SRID prefix is passed over unread, so
# that the characters before the fault can be beyond ASCII too.
WIDE = {"two-byte": "\u00e9", "three-byte": "\u20ac", "four-byte": "\U0001F600"}
for width, ch in WIDE.items():
    FAULTS += [
        ("%s characters past the bound after" % width, "POINT (1 2)" + ch * 30, 11),
        ("%s characters at the bound after" % width, "POINT (1 2)" + ch * 24, 11),
        ("%s characters one past the bound after" % width, "POINT (1 2)" + ch * 25, 11),
        ("%s characters past the bound on both sides" % width, "SRID=" + ch * 30 + ";x" + ch * 30, 36),
        ("%s characters at the bound on both sides" % width, "SRID=" + ch * 18 + ";x" + ch * 23, 24),
        ("%s characters one past the bound before" % width, "SRID=" + ch * 19 + ";x", 25),
    ]


@pytest.mark.parametrize("text, at", [f[1:] for f in FAULTS], ids=[f[0] for f in FAULTS])
def test_a_refusal_gives_the_offset_and_the_text_around_it(no_leak, text, at):
    with pytest.raises(RuntimeError) as e:
        G.from_text(text)
    assert str(e.value) == refusal(text, at)


def test_a_long_texts_refusal_is_short(no_leak):
    for text in (LONG + "x", "x" + LONG, LONG[:MIDDLE] + "?" + LONG[MIDDLE:]):
        with pytest.raises(RuntimeError) as e:
            G.from_text(text)
        assert len(str(e.value)) < len(HEAD) + 2 * AROUND + 60 < len(text) // 1000
