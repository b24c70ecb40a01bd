"""Labeling members: labels and positions keeping their geometry, the tetragon and placer groups, placing and
indexing, measured lines, and the along-line placers writing their candidates into the list given."""
import math

import pytest

import standin
import tarnex.terrava as tt
from support import balanced

L, LL, C = tt.labeling, tt.labeling.line, tt.common
WL = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Labeling."
TETRAGON, PLACER = WL + "WrpCs_Tetragon_8312B58E", WL + "WrpCs_LabelsPl_DF99156D"


def simple(x, y, w=2, h=1, rotation=0.0, cost=1.0):
    return L.SimpleLabelPosition(C.Rectangle(x, y, w, h), rotation, cost)


def bounds(b):
    return (b.x_min, b.y_min, b.x_max, b.y_max)


# Every member of the modules that the other tests leave out, called once, by its keywords in an order of their own:
# the arguments its entry receives, in the entry's order, and what it returns.
STYLE, LABEL, PLACED = WL + "WrpCs_ILabelSt_53D452C6", WL + "WrpCs_Label_4DADCCC0", WL + "WrpCs_PlacedLa_8284A69D"
UTILS, CONTEXT = WL + "WrpNs_Line.WrpCs_LineGeom_60587B92", WL + "WrpNs_Line.WrpCs_LinePlac_4B80E2EA"
SYMBOL, MEASURED = WL + "WrpNs_Line.WrpCs_SymbolTe_353B2460", WL + "WrpNs_Line.WrpCs_Measured_19E613CB"
SEGMENT = WL + "WrpNs_Line.WrpCs_Measured_BA60D2E5"
CONTEXT_VALUES = ("CandidatesLimit", "LabelHeight", "LineOffset", "MaxAngleInside", "MaxAngleOutside")
MEMBERS = [
    (STYLE, "s = style(); r = (s.measure_text(text='abc'), s.measure_text_characters(text='ab'))",
     [("call_000_MeasureText", "{s}", "'abc'"), ("call_000_MeasureTextCharacters", "{s}", "'ab'", "*")],
     (C.Size, lambda r: type(r).__name__ == "_ListWrapper_C5531421")),
    (PLACER, "b = C.BoundingRectangle(0, 0, 10, 10); r = L.LabelsPlacer(bounding_rectangle=b)",
     [("ctor_001_LabelsPlacer", "{b}")], L.LabelsPlacer),
    (TETRAGON, "rect = C.Rectangle(0, 0, 1, 1); r = L.Tetragon(angle=0.5, rectangle=rect)",
     [("ctor_000_Tetragon", "1:{rect}", "0.5")], L.Tetragon),
    (TETRAGON, "r = L.Tetragon(angle=5, height=4, width=3, y=2, x=1)", [("ctor_001_Tetragon", "1", "2", "3", "4", "5")],
     L.Tetragon),
    (TETRAGON, "t = L.SimpleLabelPosition(C.Rectangle(1, 2, 3, 4), 0, 0).bounding_tetragon; "
               "r = (t.c1, t.c3, t.bounding_rectangle)",
     [("get_C1", "{t}"), ("get_C3", "{t}"), ("get_BoundingRectangle", "{t}")],
     (C.Coordinate(4, 2), C.Coordinate(1, 6), None)),
    (UTILS, "r = LL.LineGeometryUtils.normalized_angle(angle=-45)", [("call_000_NormalizedAngle", "-45")], 0.0),
    # The end comes first.
    (UTILS, "start, end = C.Coordinate(1, 2), C.Coordinate(3, 4); "
            "r = LL.LineGeometryUtils.angle(start=start, end=end)", [("call_000_Angle", "1:{end}", "1:{start}")], 0.0),
    (UTILS, "start, end = C.Coordinate(1, 2), C.Coordinate(3, 4); "
            "r = LL.LineGeometryUtils.angle_anti(start=start, end=end)",
     [("call_000_AngleAnti", "1:{end}", "1:{start}")], 0.0),
    (UTILS, "c, a, b = C.Coordinate(0, 0), C.Coordinate(1, 0), C.Coordinate(1, 1); "
            "r = LL.LineGeometryUtils.find_line_circle_intersection(segment_end=b, segment_start=a, diameter=3, "
            "charter_start=c)",
     [("call_000_FindLineCircleIntersection", "1:{c}", "3", "1:{a}", "1:{b}")], C.Coordinate),
    (CONTEXT, "c = LL.LinePlacerContext(); c.line_offset, c.max_angle_inside, c.max_angle_outside = 2.5, 25, 45; "
              "r = (c.candidates_limit, c.label_height, c.line_offset, c.max_angle_inside, c.max_angle_outside)",
     [("set_LineOffset", "{c}", "2.5"), ("set_MaxAngleInside", "{c}", "25"), ("set_MaxAngleOutside", "{c}", "45")]
     + [("get_" + n, "{c}") for n in CONTEXT_VALUES], (0.0, 0.0, 2.5, 25.0, 45.0)),
    (SYMBOL, "s = LL.SymbolTetragon(1, 2, 3, 4, 5, 6); r = (s.angle, s.symbol_index, type(s.tetragon).__name__)",
     [("get_Angle", "{s}"), ("get_SymbolIndex", "{s}"), ("get_Tetragon", "{s}")], (5.0, 6, "Tetragon")),
    # A line of one point has no segment: the managed -1 reads back signed.
    (MEASURED, "m = LL.MeasuredLine([C.Coordinate(0, 0)]); r = m.get_segment_index(distance_along_line=1)",
     [("call_000_GetSegmentIndex", "{m}", "1")], -1),
]


def ids(rows):
    """A row's name: its wrapper class and first entry."""
    return ["%s:%s" % (row[0].rpartition("WrpCs_")[2], row[2][0][0]) for row in rows]


@pytest.mark.parametrize("cls, code, entries, result", MEMBERS, ids=ids(MEMBERS))
def test_a_member_hands_its_arguments_over_in_entry_order_and_converts_its_result(member, cls, code, entries, result):
    member(cls, code, entries, result)


OUTSIDE = "Proxy error(ArgumentOutOfRangeException): The segment lies outside the line."
INT32 = [(2 ** 31 - 1, None), (-2 ** 31, None), (2 ** 31, "value '2147483648' is out of the INT32 range"),
         (-2 ** 31 - 1, "value '-2147483649' is out of the INT32 range")]
WIDE = [  # the wrapper class, the entry, the code that passes it the value, the arguments that arrive, and what the
    # managed side answers
    (LABEL, "ctor_000_Label", "L.Label('a', None, [], priority=%d)", ("'a'", "0:0x0", "2:*", "%d"), None),
    (PLACED, "ctor_000_PlacedLabel", "L.PlacedLabel(None, position_index=%d)", ("0x0", "%d"), None),
    (SEGMENT, "ctor_000_MeasuredLineSegment", "LL.MeasuredLineSegment(None, start_index=%d, end_index=0)",
     ("0x0", "%d", "0"), OUTSIDE),
    (SEGMENT, "ctor_000_MeasuredLineSegment", "LL.MeasuredLineSegment(None, start_index=0, end_index=%d)",
     ("0x0", "0", "%d"), OUTSIDE),
    (SYMBOL, "ctor_000_SymbolTetragon", "LL.SymbolTetragon(0, 0, 1, 1, 0, symbol_index=%d)",
     ("0", "0", "1", "1", "0", "%d"), None),
]


@pytest.mark.parametrize("value, refused", INT32, ids=["max", "min", "max+1", "min-1"])
@pytest.mark.parametrize("cls, entry, code, args, answer", WIDE,
                         ids=["priority", "position_index", "start_index", "end_index", "symbol_index"])
def test_a_32_bit_integer_crosses_whole_and_a_wider_one_is_refused_before_the_call(reach, cls, entry, code, args,
                                                                                   answer, value, refused):
    calls, error = reach(code % value, cls, {entry})
    if refused:
        assert (type(error), str(error), calls) == (OverflowError, refused, [])
    else:
        assert str(error) == str(answer) and calls == [(entry,) + tuple(a.replace("%d", str(value)) for a in args)]


# What the stand-in keeps is wider than what crosses: 2**31 + 5 stands for the managed bits 0x80000005.
@pytest.mark.parametrize("make, name, read", [
    (lambda: L.Label("a", None, [], 1), "Priority", lambda x: x.priority),
    (lambda: LL.SymbolTetragon(0, 0, 1, 1, 0, 1), "SymbolIndex", lambda x: x.symbol_index),
], ids=["Priority", "SymbolIndex"])
def test_an_integer_result_is_the_managed_value_s_32_bits_signed(no_leak, make, name, read):
    made = make()
    standin.control().standin_set_int(standin.handle_of(made), name.encode(), 2 ** 31 + 5)
    value = read(made)
    del made  # also when the check fails
    assert (type(value), value) == (int, -2 ** 31 + 5)


def test_a_simple_position_keeps_its_rectangle(no_leak):
    p = simple(1, 2, 3, 4, rotation=30, cost=5)
    assert isinstance(p, L.LabelPosition)
    assert bounds(p.bounding_rectangle) == (1, 2, 4, 6)
    assert (p.bottom_left, p.rotation, p.cost) == (C.Coordinate(1, 6), 30.0, 5.0)
    t = p.bounding_tetragon
    assert type(t) is L.Tetragon and [t.c0, t.c2] == [C.Coordinate(1, 2), C.Coordinate(4, 6)] and t.angle == 30.0
    with pytest.raises(TypeError, match="^can't build Rectangle value from 'NoneType'$"):
        L.SimpleLabelPosition(None, 0, 0)


def test_a_label_lends_its_positions_and_a_placed_label_names_one_as_a_plain_position(no_leak, here):
    positions = [simple(0, 0), simple(5, 5, cost=2)]
    label = L.Label(None, None, positions, 3)
    assert (label.text, label.style, label.priority) == (None, None, 3)
    kept = label.possible_positions
    assert type(kept).__name__ == "_IReadOnlyListWrapper_7C72DEFA" and list(kept) == positions
    placed = L.PlacedLabel(label, 1)
    assert type(placed.position) is L.LabelPosition and placed.position == positions[1]
    assert not hasattr(placed.position, "bottom_left") and type(placed.label) is L.Label
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        L.Label("a", None, [], True)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        L.Label("a", None, [], 2 ** 31)
    with pytest.raises(TypeError, match="^can't build Label value from 'str'$"):
        L.PlacedLabel("a", 0)
    r = here("import tarnex.terrava as tt\ntt.labeling.Label('a', None, [], 1)\ntt.labeling.Label('a', None, (), 1)")
    assert [c[5][0] for c in r.log.calls(WL + "WrpCs_Label_4DADCCC0", "ctor_000_Label")] == ["2", "3"]


@pytest.mark.parametrize("args, kwargs, entry", [
    ((), {}, "ctor_002_Tetragon"),
    ((1, 2, 3, 4, 5), {}, "ctor_001_Tetragon"),
    ((), {"rectangle": C.Rectangle(0, 0, 1, 1), "angle": 0.5}, "ctor_000_Tetragon"),
])
def test_the_tetragon_constructor_reaches_the_overload_its_arguments_fit(here, args, kwargs, entry):
    r = here("import tarnex.terrava as tt\nC = tt.common\ntt.labeling.Tetragon(*%r, **%s)" % (
        args, "{'rectangle': C.Rectangle(0, 0, 1, 1), 'angle': 0.5}" if kwargs else "{}"))
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(TETRAGON) if c[2].startswith("ctor")] == [entry]


def test_a_tetragon_call_that_no_overload_fits_lists_three_messages(no_leak):
    for args, messages in (
            ((C.Rectangle(0, 0, 1, 1),), ["function missing required argument 'angle' (pos 2)",
                                          "numeric argument expected, got 'tarnex.terrava.common.Rectangle'",
                                          "function takes at most 0 arguments (1 given)"]),
            ((None, 1.0), ["can't build Rectangle value from 'NoneType'", "numeric argument expected, got 'NoneType'",
                           "function takes at most 0 arguments (2 given)"])):
        with pytest.raises(TypeError) as e:
            L.Tetragon(*args)
        assert e.value.args == (messages,)
    t = L.Tetragon()
    with pytest.raises(TypeError, match="^can't build Tetragon value from 'NoneType'$"):
        t.intersects(None)
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        t.translate(None)
    assert type(t.translate(C.Coordinate(1, 1))) is L.Tetragon and t.intersects(t) is False


def test_placer_groups_reach_the_overload_their_arguments_fit(here):
    r = here("""
import tarnex.terrava as tt
L, C = tt.labeling, tt.common
p = L.LabelsPlacer(0, 0, 10, 10)
L.LabelsPlacer(bounding_rectangle=None)
p.add_label_to_place(L.Label("a", None, [], 1))
p.add_label_to_place(None)
p.add_label_to_place("b", None, [])
p.add_label_to_place(text="c", style=None, positions=[])
""")
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(PLACER) if not c[2].startswith("btp")] == [
        "ctor_000_LabelsPlacer", "ctor_001_LabelsPlacer", "call_000_AddLabelToPlace", "call_000_AddLabelToPlace",
        "call_001_AddLabelToPlace", "call_001_AddLabelToPlace"]
    assert r.log.calls(PLACER, "call_000_AddLabelToPlace")[1][4] == "0x0"


def test_placer_groups_that_no_overload_fits_list_both_messages(no_leak):
    with pytest.raises(TypeError) as e:
        L.LabelsPlacer()
    assert e.value.args == (["function missing required argument 'x_min' (pos 1)",
                             "function missing required argument 'bounding_rectangle' (pos 1)"],)
    placer = L.LabelsPlacer(0, 0, 10, 10)
    with pytest.raises(TypeError) as e:
        placer.add_label_to_place("a")
    assert e.value.args == (["can't build Label value from 'str'",
                             "function missing required argument 'style' (pos 2)"],)
    with pytest.raises(TypeError) as e:
        placer.add_label_to_place("a", L.Label("a", None, [], 1), [])
    assert e.value.args == (["function takes at most 1 argument (3 given)",
                             "can't build ILabelStyle value from 'tarnex.terrava.labeling.Label'"],)
    # Before 3.10 the interpreter names the method without its class.
    with pytest.raises(TypeError, match=r"^(LabelsPlacer\.)?place_labels\(\) takes no arguments \(1 given\)$"):
        placer.place_labels(1)


def test_placing_takes_the_first_free_position_and_the_index_answers_intersections(no_leak):
    placer = L.LabelsPlacer(0, 0, 10, 10)
    placer.add_label_to_place(L.Label("a", None, [simple(0, 0)], 1))
    placer.add_label_to_place("b", None, [simple(1, 0), simple(0, 5), simple(6, 6)])
    placer.add_label_to_place("c", None, [simple(0, 0)])
    placed = list(placer.place_labels())
    assert [(p.label.text, p.position.cost) for p in placed] == [("a", 1.0), ("b", 1.0)]
    assert bounds(placed[1].position.bounding_rectangle) == (0, 5, 2, 6)
    index = L.LabelsIndex()
    for p in placed:
        index.add_label(p)
    assert index.count == 2 and [p.label.text for p in index.labels] == ["a", "b"]
    assert index.has_intersections(simple(1, 5)) is True and index.has_intersections(simple(8, 8)) is False
    assert L.LabelPositionIntersector.intersects(simple(0, 0), position2=simple(1, 0)) is True
    assert L.LabelPositionIntersector._is_assignable(index) is False
    with pytest.raises(TypeError, match=r"^cannot convert from  'int' to 'tarnex\.terrava\.labeling\.ILabelStyle'$"):
        L.ILabelStyle._reinterpret_obj(1)


def test_measured_lines_keep_and_measure_their_line(no_leak):
    with pytest.raises(TypeError, match="^can't build IReadOnlyList value from 'int'$"):
        LL.MeasuredLine(1)
    points = (C.Coordinate(0, 0), C.Coordinate(3, 4), C.Coordinate(3, 10))
    line = LL.MeasuredLine(points)
    assert list(line.line) == list(points) and type(line.line).__name__ == "_IReadOnlyListWrapper_62BB5C86"
    assert (list(line.segment_lengths), list(line.distance_to_segment)) == ([5.0, 6.0], [0.0, 5.0])
    assert (line.total_line_length, line.middle_of_line, line.is_closed) == (11.0, 5.5, False)
    assert line.get_point_by_distance(8) == C.Coordinate(3, 7)
    assert [line.get_segment_index(d) for d in (3, 8, 20)] == [0, 1, 1]
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        line.get_segment_index(True)
    whole = LL.MeasuredLineSegment(line, 0, 2)
    assert (whole.along_line_start, whole.along_line_end, whole.along_line_center, whole.length) == (0, 11, 5.5, 11)
    assert whole.angle == pytest.approx(math.degrees(math.atan2(10, 3)))
    straight = LL.StraightenSegments(measured_line=line)
    segments = straight.segments
    assert type(segments).__name__ == "_IReadOnlyListWrapper_BA60D2E5" and segments is not straight.segments
    assert [s.length for s in segments] == [5.0, 6.0] and straight.longest_length == 6.0
    assert segments[0] is not segments[0] and type(segments[1]) is LL.MeasuredLineSegment
    assert list(LL.StraightenSegments(None).segments) == []
    with pytest.raises(TypeError, match="^integer argument expected, got 'float'$"):
        LL.MeasuredLineSegment(line, 0.0, 1)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        LL.MeasuredLineSegment(line, 0, 2 ** 31)
    with pytest.raises(TypeError, match="^can't build MeasuredLine value from 'str'$"):
        LL.StraightenSegments("x")
    with pytest.raises(TypeError, match=r"^function missing required argument 'charter_start' \(pos 1\)$"):
        LL.LineGeometryUtils.find_line_circle_intersection(start=C.Coordinate(0, 0), diameter=1,
                                                           segment_start=C.Coordinate(0, 0), segment_end=C.Coordinate(1, 1))


def context(width=2, height=1, limit=0):
    c = LL.LinePlacerContext()
    c.label_width, c.label_height, c.candidates_limit = width, height, limit
    return c


LINE = [C.Coordinate(0, 0), C.Coordinate(10, 0), C.Coordinate(10, 10)]


@pytest.mark.parametrize("make", [
    lambda c: LL.ParallelLinePlacer(c, True),
    lambda c: LL.CurvedLinePlacer(c, [1.0, 2.0]),
    lambda c: LL.IAlongLinePlacer._cast_to(LL.CurvedLinePlacer(c, (1.0,))).value,
])
def test_accumulate_candidates_writes_into_the_list_given(no_leak, make):
    placer = make(context())
    with balanced():
        candidates = [simple(50, 50)]
        placer.accumulate_candidates(candidates, LINE)
        assert len(candidates) == 3 and candidates[0].cost == 1.0
        assert [(type(c), c.rotation, c.cost) for c in candidates[1:]] == [
            (L.SimpleLabelPosition, 0.0, 0.0), (L.SimpleLabelPosition, 90.0, 1.0)]
        assert bounds(candidates[2].bounding_rectangle) == (10, 0, 12, 1)
        del candidates
    candidates = []
    placer.accumulate_candidates(candidates, tuple(LINE))
    assert [c.rotation for c in candidates] == [0.0, 90.0]
    limited = make(context(limit=1))
    candidates = []
    limited.accumulate_candidates(line=LINE, candidates=candidates)
    assert len(candidates) == 1
    with pytest.raises(RuntimeError, match=r"^Proxy error\(NotSupportedException\): Collection is read-only\.$"):
        placer.accumulate_candidates((), LINE)
    with pytest.raises(TypeError, match="^can't build List value from 'int'$"):
        placer.accumulate_candidates(1, LINE)
    with pytest.raises(TypeError, match="^can't build IReadOnlyList value from 'int'$"):
        placer.accumulate_candidates([], 1)


def test_a_position_list_element_that_is_no_position_fails_while_it_is_read():
    with balanced():
        with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: "
                                               r"can't build LabelPosition value from 'int'\n$"):
            L.Label("a", None, [simple(0, 0), 1], 0)


def test_compound_positions_read_their_parts_and_an_element_that_raises_stops_the_reading(no_leak):
    parts = [LL.SymbolTetragon(0, 0, 1, 1, 0, 0), LL.SymbolTetragon(2, 0, 1, 1, 0, 1)]
    compound = LL.CompoundLabelPosition(tuple(parts), 4)
    assert isinstance(compound, L.LabelPosition) and compound.cost == 4.0
    assert bounds(compound.bounding_rectangle) == (0, 0, 3, 1)
    assert list(compound.parts) == parts and compound.parts is not compound.parts
    assert L.LabelPositionIntersector.intersects(compound, simple(2.5, 0.5)) is True
    with balanced():
        with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: "
                                               r"can't build SymbolTetragon value from 'int'\n$"):
            LL.CompoundLabelPosition([parts[0], 1], 0)

    class Raising:
        def __len__(self):
            return 1

        def __getitem__(self, i):
            raise KeyError("no part %d" % i)

    # The managed side reports the element's error with its traceback.
    with pytest.raises(RuntimeError, match=r"(?s)^Proxy error\(PythonException\): "
                                           r"Traceback \(most recent call last\):\n.*\nKeyError: 'no part 0'\n$"):
        LL.CompoundLabelPosition(Raising(), 0)


def test_placer_arguments_and_context_properties(no_leak):
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        LL.ParallelLinePlacer(None, 1)
    with pytest.raises(TypeError, match="^can't build Array value from 'int'$"):
        LL.CurvedLinePlacer(None, 1)
    c = LL.LinePlacerContext()
    c.label_width = 12
    assert c.label_width == 12.0 and type(c.label_width) is float
    with pytest.raises(TypeError, match="^numeric argument expected, got 'str'$"):
        c.label_width = "x"
    assert c.label_width == 12.0
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        LL.LinePlacerContext(1)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        LL.SymbolTetragon(0, 0, 1, 1, 0, 2 ** 31)
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        LL.SymbolTetragon(True, 0, 1, 1, 0, 0)
    s = LL.SymbolTetragon(0, 0, 1, 1, 0, 0)
    assert s.translate(C.Coordinate(1, 1)) is None
