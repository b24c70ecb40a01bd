"""A text that is no well-known text geometry is refused with where: the offset of its fault in characters (the
index of Python's str), its length, and at most 24 characters on either side of the fault, "..." marking a side
cut short; a refusal of a long text stays short."""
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
