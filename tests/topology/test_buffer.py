"""Buffering: the style enumerations and the options that take them, and the curve builders' overload
groups."""
import re

import pytest

import standin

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
def test_quadrant_segments_refusals(value, error, message, no_leak):
    o = b.BufferOptions()
    with pytest.raises(error, match=message):
        o.quadrant_segments = value
    with pytest.raises(TypeError, match="^cannot delete the property 'quadrant_segments' of "
                                        r"'tarnex\.terrava\.topology\.buffer\.BufferOptions' objects$"):
        del o.quadrant_segments


def test_all_round_and_the_constructor():
    assert type(b.BufferOptions.all_round(8)) is b.BufferOptions
    assert type(b.BufferOptions().all_round(quadrant_segments=8)) is b.BufferOptions
    with pytest.raises(TypeError, match=r"^function missing required argument 'quadrant_segments' \(pos 1\)$"):
        b.BufferOptions.all_round()
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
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


def test_groups_that_no_attempt_parses_list_their_messages(no_leak):
    with pytest.raises(TypeError) as e:
        b.CurveBuilder(4).add_coordinate(None)
    assert e.value.args == (["numeric argument expected, got 'NoneType'",
                             "can't build Coordinate value from 'NoneType'"],)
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
    with pytest.raises(AttributeError, match=r"^attribute 'curve' of 'tarnex\.terrava\.topology\.buffer\.CurveBuilder' "
                                             "objects is not writable$"):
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


def test_ring_one_side_and_outside_builders_pass_their_arguments_in_order(here):
    r = here("""
import standin, tarnex.terrava as tt
b, C, t = tt.topology.buffer, tt.common.Coordinate, tt.topology
hex = lambda o: standin.hex_handle(standin.handle_of(o))
line, options = t.Chain([C(0, 0), C(2, 0)]), b.BufferOptions()
print(hex(line), hex(options))
O = b.OffsetCurveBuilder
print(type(O.build_for_ring(ring=line, distance=2.5, quadrant_segments=7)).__name__)
print(len(O.build_one_side_for_line(line=line, distance=1.5, options=options)))
print(len(O.build_for_ring(line, 1.25, 2 ** 31 - 1)), len(O.build_for_ring(line, 1.25, -2 ** 31)))
print(len(b.BufferLineSimplifier.simplify_outside(ring=line, tolerance=0.25)))
try:
    O.build_for_ring(line, 1, 2 ** 31)
except TypeError as e:
    print(e.args)
""")
    assert r.returncode == 0, r.stderr
    handles, *printed = r.stdout.splitlines()
    line, options = handles.split()
    assert printed == ["_IReadOnlyListWrapper_62BB5C86", "2", "2 2", "2", str(([
        "value '2147483648' is out of the INT32 range", "can't build BufferOptions value from 'int'"],))]
    got = [(c[2],) + c[3:6] for c in r.log.calls() if c[1].startswith(BUF) and c[2].startswith("call_")]
    assert got == [("call_000_BuildForRing", line, "2.5", "7"), ("call_001_BuildOneSideForLine", line, "1.5", options),
                   ("call_000_BuildForRing", line, "1.25", str(2 ** 31 - 1)),
                   ("call_000_BuildForRing", line, "1.25", str(-2 ** 31)),
                   ("call_000_SimplifyOutside", line, "0.25")]


@pytest.mark.parametrize("segments, message", [
    (2 ** 31 - 1, "Array dimensions exceeded supported range."),  # more points than one array holds
    (2 ** 20, "Insufficient memory to continue the execution of the program"),  # more than one call may make
])
def test_a_curve_of_more_points_than_one_call_may_make_is_refused_and_leaves_nothing(segments, message):
    builder = b.CurveBuilder(segments)
    builder.add_coordinate(1, 0)
    before = standin.live_handles()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(OutOfMemoryException\): " + re.escape(message)):
        b.CurveBuilder.build_circle(C(0, 0), 1, segments)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(OutOfMemoryException\): " + re.escape(message)):
        builder.arc_to(C(0, 1), C(0, 0), False)
    assert standin.live_handles() == before
    assert rounded(builder.curve) == [(1, 0)]


def test_a_curve_of_many_segments_has_them_all():
    assert len(b.CurveBuilder.build_circle(C(0, 0), 1, 3000)) == 4 * 3000 + 1
