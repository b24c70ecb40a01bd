"""Chains as read-only lists of coordinates, compared with a Python list of the same coordinates; their
constructors, members and segments."""
import pytest

import tarnex.terrava as tt
from support import balanced

t = tt.topology
C = tt.common.Coordinate
POINTS = [(0, 0), (4, 0), (4, 3), (0, 0)]


def xy(c):
    return (c.x, c.y)


def made():
    return t.Chain([C(x, y) for x, y in POINTS])


@pytest.mark.parametrize("key", [0, 1, -1, -4, slice(None), slice(1, 3), slice(None, None, -1), slice(3, 1),
                                 slice(-2, None), slice(0, 10, 2), True])
def test_items_and_slices_read_as_a_list_would(key):
    chain = made()
    got = chain[key]
    want = POINTS[key]
    if isinstance(key, slice):
        assert type(got) is list and [xy(c) for c in got] == want
    else:
        assert type(got) is C and xy(got) == want


@pytest.mark.parametrize("key, error, message", [
    (4, IndexError, "list index out of range"),
    (-5, IndexError, "list index out of range"),
    (2 ** 31, OverflowError, "the index (2147483648) is out of the INT32 range"),
    ("a", TypeError, "list indices must be integers or slices, not str"),
    (1.0, TypeError, "list indices must be integers or slices, not float"),
])
def test_bad_keys(key, error, message):
    chain = made()
    with pytest.raises(error, match="^%s$" % message.replace("(", r"\(").replace(")", r"\)")):
        chain[key]


def test_length_membership_iteration_and_searches():
    chain = made()
    assert len(chain) == chain.length == 4 and chain.segments_count == 3
    assert [xy(c) for c in chain] == POINTS == [xy(c) for c in chain.copy()]
    assert C(4, 3) in chain and C(9, 9) not in chain and chain.contains(C(4, 0))
    assert chain.count(C(0, 0)) == 2 and chain.index(C(4, 3)) == 2 and chain.index(C(0, 0), 1) == 3
    with pytest.raises(ValueError, match="^value is not in list$"):
        chain.index(C(9, 9))
    with pytest.raises(OverflowError, match=r"^the index \(2147483648\) is out of the INT32 range$"):
        chain.index(C(0, 0), 0, 2 ** 31)
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        None in chain


def test_concatenation_and_repetition_make_new_lists():
    chain = made()
    assert [xy(c) for c in chain + [C(7, 7)]] == POINTS + [(7, 7)]
    assert [xy(c) for c in chain + (C(x, x) for x in (8, 9))] == POINTS + [(8, 8), (9, 9)]
    with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
        chain + 5
    assert chain * 0 == [] and chain * -1 == []
    twice = chain * 2
    assert len(twice) == 8 and twice[0] is twice[4]
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.topology\.Chain' object does not support item "
                                        "assignment$"):
        chain[0] = C(1, 1)
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.topology\.Chain' object doesn't support item deletion$"):
        del chain[0]


def test_every_read_is_a_new_object():
    chain = made()
    assert chain.start_coordinate is not chain.start_coordinate
    assert xy(chain.start_coordinate) == (0, 0) and xy(chain.end_coordinate) == (0, 0)
    assert chain[0] is not chain[0] and chain[0] == chain[0]


CONSTRUCTORS = """
import tarnex.terrava as tt
C = tt.common.Coordinate
a = tt.topology.Chain([C(1, 2), C(3, 4)])
tt.topology.Chain(a)
tt.topology.Chain(other=a)
tt.topology.Chain(cs=(C(5, 6),))
print(len(tt.topology.Chain(other=a)))
shape = tt.common.formats.gdbtable.GdbMultiPointShape()
shape.xy = [C(7, 8)]
print(tt.topology.Chain(cs=shape.xy)[0].y)  # an array view is a sized sequence to the first attempt too
"""


def test_a_chain_by_position_is_a_list_and_only_the_keyword_reaches_the_copy(here):
    r = here(CONSTRUCTORS)
    assert r.returncode == 0, r.stderr
    calls = [c[2] for c in r.log.calls() if c[2].startswith("ctor_") and "Chain" in c[2]]
    # The array overload is never reached: what its converter takes, the read-only list one takes first.
    assert calls == ["ctor_000_Chain", "ctor_000_Chain", "ctor_002_Chain", "ctor_000_Chain", "ctor_002_Chain",
                     "ctor_000_Chain"]
    kinds = [c[3].partition(":")[0] for c in r.log.calls(entry="ctor_000_Chain")]
    assert kinds == ["2", "0", "2", "0"]  # a list and a tuple themselves, a chain and an array view by their handles
    assert r.stdout.split() == ["2", "8.0"]


def test_a_value_no_constructor_takes_lists_the_three_messages():
    with pytest.raises(TypeError) as e:
        t.Chain(5)
    assert e.value.args == (["can't build IReadOnlyList value from 'int'", "can't build Array value from 'int'",
                             "can't build Chain value from 'int'"],)


def test_members_compute_from_the_coordinates():
    chain = made()
    L = t.Location
    assert t.Chain.compute_is_clockwise([C(0, 0), C(0, 1), C(1, 1), C(0, 0)]) is True
    assert chain.is_closed is True and chain.is_clockwise is False
    assert [chain.locate(C(*p)) for p in [(4, 1), (3, 1), (9, 9)]] == [L.BOUNDARY, L.INTERIOR, L.EXTERIOR]
    assert type(chain.locate(C(0, 0))) is L
    taken = chain.take_coordinates_dangerous()
    assert type(taken) is tt._wrpgen._generic._ListWrapper_62BB5C86 and [xy(c) for c in taken] == POINTS


def test_segments():
    chain = made()
    s = chain.segment_at(1)
    assert type(s) is t.ChainSegment and (xy(s.c1), xy(s.c2), s.index, s.is_upward) == ((4, 0), (4, 3), 1, True)
    assert s.contains(C(4, 2)) and not s.contains(C(1, 2))
    assert chain.segment_at(2).is_subsequent_to(s) and not s.is_subsequent_to(chain.segment_at(2))
    assert s.equals(chain.segment_at(1)) and s == chain.segment_at(1) and s != chain.segment_at(0)
    assert type(s.chain) is t.Chain and len(s.chain) == 4
    assert t.ChainSegment().index == 0
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        t.ChainSegment(1)
    with pytest.raises(TypeError, match="^can't build ChainSegment value from 'NoneType'$"):
        s.is_subsequent_to(None)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): Index was out of range\. "
                                           r"\(Parameter 'index'\)$"):
        chain.segment_at(3)


def test_a_chain_is_each_collection_of_coordinates_it_lists():
    chain = made()
    with balanced():
        copy = t.Chain(chain)  # through the read-only list converter
        assert [xy(c) for c in copy] == POINTS
        assert t.Chain.compute_is_clockwise(chain) is False
        line = t.Chain(cs=[C(0, 0), C(1, 1)])
        clipped = t.algorithms.Clipper.clip(line, tt.common.BoundingRectangle(0, 0, 0.5, 0.5))
        assert type(clipped) is tt._wrpgen._generic._IReadOnlyListWrapper_B9CAA82D
        assert [[xy(c) for c in x] for x in clipped] == [[(0, 0)]] and type(clipped[0]) is t.Chain
        del copy, line, clipped


def test_a_value_wrapper_never_passes_as_a_chain():
    g = t.TopologyGeometry()
    with pytest.raises(TypeError, match="^can't build Chain value from 'tarnex.terrava.common.Coordinate'$"):
        g.add_line_string(C(0, 0))
    with pytest.raises(TypeError, match="^can't build Chain value from 'tarnex.terrava.topology.TopologyGeometry'$"):
        g.add_line_string(g)  # a wrapper of another class: the managed side refuses it
    edge = next(iter(t.graph.PlanarGraph.build(made_geometry()).edges))
    g.add_line_string(edge)  # an edge is a chain
    assert len(g.lines) == 1 and type(edge.segment_at(0).chain) is t.Chain


def made_geometry():
    g = t.TopologyGeometry()
    g.add_line_string(made())
    return g




# Run in a fresh interpreter: a fault in the managed side ends that run, not the suite.
SEGMENT_AT = """
import tarnex.terrava as tt
chain = tt.topology.Chain([tt.common.Coordinate(x, y) for x, y in %r])
try:
    s = chain.segment_at(%d)
    print([(int(c.x), int(c.y)) for c in (s.c1, s.c2)], s.index)
except RuntimeError as e:
    print(e)
"""


@pytest.mark.parametrize("index, ends", [
    (0, [(0, 0), (4, 0)]),
    (2, [(4, 3), (0, 0)]),  # the last segment
    (3, None),  # past the end: the last coordinate starts no segment
    (2 ** 31 - 1, None),
])
def test_segment_at_the_first_last_and_past_the_end_index(run, index, ends):
    r = run(SEGMENT_AT % (POINTS, index))
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["%s %d" % (ends, index) if ends else
                                     "Proxy error(ArgumentOutOfRangeException): Index was out of range. "
                                     "(Parameter 'index')"]
    assert [c[4] for c in r.log.calls(entry="call_000_SegmentAt")] == [str(index)]
