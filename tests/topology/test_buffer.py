"""Buffering: the style enumerations and the options that take them, and the curve builders' overload
groups."""
import pytest

import tarnex.terrava as tt

t = tt.topology
b = t.buffer
C = tt.common.Coordinate
BUF = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Topology.WrpNs_Buffer."


def test_options_take_and_give_members_of_their_own_styles():
    o = b.BufferOptions()
    o.join_style = b.BufferJoinStyle.MITER
    assert o.join_style is b.BufferJoinStyle.MITER
    o.end_cap_style = b.BufferEndCapStyle.FLAT
    assert o.end_cap_style is b.BufferEndCapStyle.FLAT
    with pytest.raises(TypeError, match="^can't build BufferJoinStyle value from 'BufferEndCapStyle'$"):
        o.join_style = b.BufferEndCapStyle.ROUND
    with pytest.raises(TypeError, match="^can't build BufferJoinStyle value from 'int'$"):
        o.join_style = 1
    o.miter_limit = 2
    assert o.miter_limit == 2.0 and type(o.miter_limit) is float
    o.quadrant_segments = -2 ** 31
    assert o.quadrant_segments == -2 ** 31


@pytest.mark.parametrize("value, error, message", [
    (True, TypeError, "^integer argument expected, got 'bool'$"),
    (2 ** 31, OverflowError, "^value '2147483648' is out of the INT32 range$"),
    (1.5, TypeError, "^integer argument expected, got 'float'$"),
])
def test_quadrant_segments_refusals(value, error, message):
    o = b.BufferOptions()
    with pytest.raises(error, match=message):
        o.quadrant_segments = value
    with pytest.raises(TypeError):
        del o.quadrant_segments


def test_all_round_and_the_constructor():
    assert type(b.BufferOptions.all_round(8)) is b.BufferOptions
    assert type(b.BufferOptions().all_round(quadrant_segments=8)) is b.BufferOptions
    with pytest.raises(TypeError):
        b.BufferOptions.all_round()
    with pytest.raises(TypeError):
        b.BufferOptions(1)


GROUPS = """
import tarnex.terrava as tt
b, C, t = tt.topology.buffer, tt.common.Coordinate, tt.topology
line = t.Chain([C(0, 0), C(1, 0)])
cb = b.CurveBuilder(4)
cb.add_coordinate(1, 2); cb.add_coordinate(C(1, 2)); cb.add_coordinate(c=C(3, 4)); cb.add_coordinate(x=1, y=2)
O = b.OffsetCurveBuilder
O.build_for_line(line, 1.5, 8); O.build_for_line(line, 1.5, b.BufferOptions()); O.build_for_line(line, 1, None)
O.build_for_ring(ring=line, distance=2, options=None)
try:
    O.build_one_side_for_line(None, 1, 8)
except RuntimeError as e:
    print(e)
"""


def test_overload_groups_take_the_first_attempt_that_parses(here):
    r = here(GROUPS)
    assert r.returncode == 0, r.stderr
    picked = [c[2] for c in r.log.calls() if c[1].startswith(BUF) and c[2].startswith("call_")]
    assert picked == ["call_000_AddCoordinate", "call_001_AddCoordinate", "call_001_AddCoordinate",
                      "call_000_AddCoordinate", "call_000_BuildForLine", "call_001_BuildForLine",
                      "call_001_BuildForLine", "call_001_BuildForRing", "call_000_BuildOneSideForLine"]
    assert r.stdout.startswith("Proxy error(NullReferenceException)")  # the null chain reached the managed side
    offsets = r.log.calls(BUF + "WrpCs_OffsetCu_F1395526")
    assert offsets[2][5] == "0x0" and offsets[4][3] == "0x0"  # None: a null options object, a null chain


def test_groups_that_no_attempt_parses_list_their_messages():
    with pytest.raises(TypeError) as e:
        b.CurveBuilder(4).add_coordinate(None)
    assert len(e.value.args[0]) == 2 and e.value.args[0][1] == "can't build Coordinate value from 'NoneType'"
    line = t.Chain([C(0, 0), C(1, 0)])
    with pytest.raises(TypeError) as e:
        b.OffsetCurveBuilder.build_for_ring(line, 1, True)
    assert e.value.args[0] == ["integer argument expected, got 'bool'", "can't build BufferOptions value from 'bool'"]
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        b.CurveBuilder(4).arc_to(C(1, 1), C(0, 0), 1)


def test_curve_results():
    circle = b.CurveBuilder.build_circle(C(0, 0), 1, 4)
    assert type(circle) is tt._wrpgen._generic._IReadOnlyListWrapper_62BB5C86
    cb = b.CurveBuilder(quadrant_segments=4)
    assert type(cb.curve) is tt._wrpgen._generic._ListWrapper_62BB5C86
    with pytest.raises(AttributeError):
        cb.curve = None
    assert type(b.OffsetCurveBuilder.build_for_line(t.Chain([C(0, 0)]), 1, 8)) is \
        tt._wrpgen._generic._IReadOnlyListWrapper_62BB5C86
    assert type(b.BufferLineSimplifier.simplify_left(t.Chain([C(0, 0)]), 0.5)) is t.Chain


def rounded(points):
    return [(round(c.x, 3), round(c.y, 3)) for c in points]


def test_curves_are_built_from_coordinates_and_arcs():
    cb = b.CurveBuilder(2)
    cb.add_coordinate(1, 0)
    cb.arc_to(C(0, 1), C(0, 0), False)
    cb.add_coordinate(c=C(-1, 1))
    assert rounded(cb.curve) == [(1, 0), (0.707, 0.707), (0, 1), (-1, 1)]
    assert len(b.CurveBuilder.build_circle(center=C(0, 0), radius=1, quadrant_segments=2)) == 9
    line = t.Chain([C(0, 0), C(2, 0)])
    assert rounded(b.OffsetCurveBuilder.build_one_side_for_line(line, 1, 8)) == [(0, 1), (2, 1)]
    assert rounded(b.OffsetCurveBuilder.build_for_line(line, 1, b.BufferOptions())) == [
        (0, 1), (2, 1), (2, -1), (0, -1), (0, 1)]
    kinked = t.Chain([C(0, 0), C(1, 0.01), C(2, 0)])
    assert rounded(b.BufferLineSimplifier.simplify_right(kinked, 0.1)) == [(0, 0), (2, 0)]
    assert len(b.BufferLineSimplifier.simplify_inside(ring=kinked, tolerance=0.001)) == 3
