"""Chains at the edges of their counts: the coordinates (a length: negative indexes counted from it) and the
segments between them (one fewer than the coordinates), each at the last valid index, read back, and at the
first invalid one."""

import tarnex.terrava as tt
from edge_checks import OUT_OF_RANGE, Raises, check, index_error, overflow
from tables import reads

C = tt.common.Coordinate
SEGMENT = Raises(RuntimeError, "Proxy error(ArgumentOutOfRangeException): Index was out of range. (Parameter 'index')")


def chain():
    """Three coordinates told apart by x: 0, 3, 6; two segments."""
    return tt.topology.Chain([C(0.0, 0.0), C(3.0, 4.0), C(6.0, 8.0)])


TABLE = [
    ("coordinates, the length", lambda: len(chain()), 3),
    ("coordinates, last index", lambda: chain()[2].x, 6.0),
    ("coordinates, index at the count", lambda: chain()[3], index_error()),
    ("coordinates, minus the count", lambda: chain()[-3].x, 0.0),
    ("coordinates, one below minus the count", lambda: chain()[-4], index_error()),
    ("coordinates, index 2**31", lambda: chain()[2 ** 31], overflow(2 ** 31)),
    ("coordinates, slice ending at the count", lambda: [c.x for c in chain()[1:3]], [3.0, 6.0]),
    ("segments, the last", lambda: (lambda s: (s.index, s.c1.x, s.c2.x))(chain().segment_at(1)), (1, 3.0, 6.0)),
    # A segment at the last coordinate would end past it.
    ("segments, at the number of segments", lambda: chain().segment_at(2), SEGMENT),
    ("segments, at the number of coordinates", lambda: chain().segment_at(3), SEGMENT),
    ("segments, at -1", lambda: chain().segment_at(-1), SEGMENT),
    ("segments, at the 32-bit maximum", lambda: chain().segment_at(2 ** 31 - 1), SEGMENT),
    ("segments, at 2**31", lambda: chain().segment_at(2 ** 31),
     Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
    ("segments, of a chain of one coordinate", lambda: tt.topology.Chain([C(1.0, 1.0)]).segment_at(0), SEGMENT),
    ("segments, of an empty chain", lambda: tt.topology.Chain([]).segment_at(0), OUT_OF_RANGE),
]


@reads("TABLE", "name, call, expected")
def test_chains_at_the_edges_of_their_counts(name, call, expected):
    check(call, expected)
