"""The MapInfo graphical objects: declared-type wrapping and the cast helpers, the typed-then-any-object
`equals` groups, the optional styles, the value kinds of the properties, the live coordinate and element
lists, and a polygon's interior rings given by shape and handed back as given."""
import gc
import re
import sys

import pytest

import standin
import tarnex.terrava as tt
from support import balanced, run_here
from test_first_use import FIRST_USE

mi = tt.common.formats.mapinfo
go, st = mi.graphicalobjects, mi.styling
C = tt.common.Coordinate
GO = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo.WrpNs_GraphicalObjects."
NONE = getattr(go, "None")
WRAPPER = {name: FIRST_USE["common.formats.mapinfo.graphicalobjects." + name][0] for name in (
    "GraphicalObject", "None", "Point", "MultiPoint", "Line", "Text", "GraphicalCollection", "Arc", "Ellipse",
    "Rectangle", "RoundedRectangle", "Polyline", "Polygon", "Region")}
NO_ARGUMENT = r"^function takes at most 0 arguments \(1 given\)$"
KINDS = [("Point", 1), ("MultiPoint", 2), ("Line", 3), ("Polyline", 4), ("Region", 5), ("Rectangle", 6),
         ("RoundedRectangle", 7), ("Text", 8), ("Ellipse", 9), ("Arc", 10), ("GraphicalCollection", 11)]


@pytest.mark.parametrize("name, kind", KINDS)
def test_each_class_is_a_graphical_object_of_its_kind(name, kind):
    cls = getattr(go, name)
    obj = cls()
    assert isinstance(obj, go.GraphicalObject) and cls.__bases__ == (go.GraphicalObject,)
    assert obj.graphical_object_type is go.GraphicalObjectType(kind)
    with pytest.raises(TypeError, match=NO_ARGUMENT):
        cls(1)


def test_an_element_comes_back_as_graphical_object_and_casts_to_its_class():
    coll = go.GraphicalCollection()
    coll.elements = [go.Point(), go.Line()]
    first, second = coll.elements[0], coll.elements[1]
    assert type(first) is go.GraphicalObject and type(second) is go.GraphicalObject
    assert first.graphical_object_type is go.GraphicalObjectType.POINT
    cast = go.Point._cast_to(first)
    assert type(cast.value) is go.Point and cast.value.graphical_object_type is first.graphical_object_type
    assert standin.control().standin_same_object(standin.handle_of(cast.value), standin.handle_of(first))
    assert go.Line._cast_to(first).value is None and go.Line._cast_as(second).value is not None
    assert go.GraphicalObject._is_assignable(go.Region()) and not go.Point._is_assignable(second)


def test_graphical_objects_of_every_class_pass_as_graphical_objects_without_a_managed_check():
    r = run_here("""
import tarnex.terrava as tt
go = tt.common.formats.mapinfo.graphicalobjects
coll = go.GraphicalCollection()
coll.elements = [go.Point(), go.Line(), getattr(go, "None").instance, None]
print(go.Point() in coll.elements, len(coll.elements))
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["False", "4"]
    assert not [c for c in r.log.calls() if c[2] == "btp_IsAssignable"]


def test_a_graphical_object_parameter_refuses_what_is_no_graphical_object():
    coll = go.GraphicalCollection()
    refused = "can't build GraphicalObject value from 'tarnex.terrava.common.Coordinate'"
    bad = C(1, 2)
    with balanced(bad):  # the refused item is let go again, by the list read and by the membership test
        # An item the managed side reads while the setter runs: its failure ends the managed call.
        with pytest.raises(RuntimeError, match="^%s$" % re.escape("Proxy error(PythonException): TypeError: %s\n"
                                                                    % refused)):
            coll.elements = [bad]
        with pytest.raises(TypeError, match="^%s$" % re.escape(refused)):
            bad in coll.elements
    with pytest.raises(TypeError, match=r"^can't build List value from 'set'$"):
        coll.elements = {go.Point()}
    coll.elements = [None, go.Polyline()]
    assert coll.elements[0] is None and len(coll.elements) == 2


def test_the_none_class_and_its_instance():
    a, b = NONE.instance, NONE.instance.instance
    assert type(a) is NONE and a is not b and a == b
    assert a.graphical_object_type is go.GraphicalObjectType.NONE
    assert a.equals(None) is False and a.equals(b) is True and a.equals(5) is False
    with pytest.raises(TypeError) as e:
        a.equals(other=5)
    assert e.value.args == (["can't build None value from 'int'", "function missing required argument 'obj' (pos 1)"],)


def test_equals_takes_the_typed_overload_then_the_any_object_one():
    r = run_here("""
import standin, tarnex.terrava as tt
go = tt.common.formats.mapinfo.graphicalobjects
arc, point = go.Arc(), go.Point()
print(arc.equals(arc), arc.equals(None), arc.equals(5), arc.equals(obj=arc), point.equals(go.Line()))
for bad in ((), {"other": 5}):
    try:
        arc.equals(*bad) if isinstance(bad, tuple) else arc.equals(**bad)
    except TypeError as e:
        print(e.args)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "True False False True False",
        str((["function missing required argument 'other' (pos 1)",
              "function missing required argument 'obj' (pos 1)"],)),
        str((["can't build Arc value from 'int'", "function missing required argument 'obj' (pos 1)"],))]
    entries = [c[2] for c in r.log.calls() if c[1] in (GO + "WrpCs_Arc_E99BB374", GO + "WrpCs_Point_4D6700AE")
               and "Equals" in c[2] or c[2] == "btp_IsAssignable" and c[1] == GO + "WrpCs_Point_4D6700AE"]
    assert entries == ["call_000_Equals", "call_000_Equals", "call_001_Equals", "call_001_Equals",
                       "btp_IsAssignable", "call_001_Equals"]


# How each kind of property value crosses: the record the set entry receives, and what a read gives back.
# (form, a value, a value the converter refuses, its message)
COORDINATE = ("value", lambda: C(3, -4), None, "can't build Coordinate value from 'NoneType'")
ANGLE = ("double", lambda: -2.5, True, "numeric argument expected, got 'bool'")
PEN = ("nullable", lambda: st.Pen(2, 1, st.Color(255, 0, 0)), 5, "can't build Pen value from 'int'")
BRUSH = ("nullable", lambda: st.Brush(2, st.Color(255, 0, 0), None), 5, "can't build Brush value from 'int'")
SYMBOL = ("nullable", lambda: st.Symbol(35, st.Color(255, 0, 0), 12), "x", "can't build Symbol value from 'str'")


@pytest.mark.parametrize("cls, name, entry, kind", [
    (go.Arc, "ellipse_coordinate1", "EllipseCoordinate1", COORDINATE),
    (go.Arc, "ellipse_coordinate2", "EllipseCoordinate2", COORDINATE),
    (go.Arc, "end_angle", "EndAngle", ANGLE),
    (go.Arc, "pen", "Pen", PEN),
    (go.Ellipse, "coordinate1", "Coordinate1", COORDINATE),
    (go.Ellipse, "coordinate2", "Coordinate2", COORDINATE),
    (go.Ellipse, "pen", "Pen", PEN),
    (go.Ellipse, "brush", "Brush", BRUSH),
    (go.Line, "start", "Start", COORDINATE),
    (go.Line, "end", "End", COORDINATE),
    (go.MultiPoint, "symbol", "Symbol", SYMBOL),
    (go.Point, "symbol", "Symbol", SYMBOL),
    (go.Polyline, "pen", "Pen", PEN),
    (go.Rectangle, "coordinate1", "Coordinate1", COORDINATE),
    (go.Rectangle, "coordinate2", "Coordinate2", COORDINATE),
    (go.Rectangle, "pen", "Pen", PEN),
    (go.Rectangle, "brush", "Brush", BRUSH),
    (go.Region, "brush", "Brush", BRUSH),
    (go.RoundedRectangle, "coordinate1", "Coordinate1", COORDINATE),
    (go.RoundedRectangle, "coordinate2", "Coordinate2", COORDINATE),
    (go.RoundedRectangle, "x_radius", "XRadius", ANGLE),
    (go.RoundedRectangle, "y_radius", "YRadius", ANGLE),
    (go.RoundedRectangle, "pen", "Pen", PEN),
    (go.RoundedRectangle, "brush", "Brush", BRUSH),
    (go.Text, "coordinate1", "Coordinate1", COORDINATE),
    (go.Text, "coordinate2", "Coordinate2", COORDINATE),
])
def test_each_property_hands_its_value_over_and_reads_it_back(reached, cls, name, entry, kind):
    form, make, bad, message = kind
    obj, value = cls(), make()
    setattr(obj, name, value)
    back = getattr(obj, name)
    assert back == value and type(back) is type(value)
    with pytest.raises(TypeError, match="^%s$" % re.escape(message)):
        setattr(obj, name, bad)
    h, entries = reached.of(obj), {"set_" + entry, "get_" + entry}
    if form != "nullable":
        given = "-2.5" if form == "double" else "1:" + reached.of(value)
        assert reached.calls(WRAPPER[cls.__name__], entries) == [("set_" + entry, h, given), ("get_" + entry, h)]
        return
    setattr(obj, name, None)
    assert getattr(obj, name) is None
    calls = reached.calls(WRAPPER[cls.__name__], entries)
    # A set passes the has-value flag and the record; a get has the flag written back to it.
    assert [c[:2] for c in calls] == [("set_" + entry, h), ("get_" + entry, h)] * 2
    assert calls[0][2:] == ("1", "1:" + reached.of(value)) and calls[2][2:] == ("0", "0:0x0")
    assert len(calls[1]) == len(calls[3]) == 3


@pytest.mark.parametrize("name", ["GraphicalObject", "None", "Point", "MultiPoint", "Line", "Text",
                                  "GraphicalCollection", "Arc", "Ellipse", "Rectangle", "RoundedRectangle", "Polyline",
                                  "Region"])
def test_equality_and_the_hash_code_reach_the_class_s_own_entries(reached, name):
    if name == "GraphicalObject":  # the elements of a collection
        coll = go.GraphicalCollection()
        coll.elements = [go.Point(), go.Point()]
        a, b = coll.elements[0], coll.elements[1]
    elif name == "None":  # the stand-in hands out one managed instance
        a, b = NONE.instance, NONE.instance
    else:
        a, b = getattr(go, name)(), getattr(go, name)()
    typed = name != "GraphicalObject"
    assert a.equals(b) is (name == "None")
    assert a.equals(**{"obj" if typed else "other": a}) is True
    code = a.get_hash_code()
    assert code == hash(a) and type(code) is int
    ha, hb = reached.of(a), reached.of(b)
    assert reached.calls(WRAPPER[name], {"call_000_Equals", "call_001_Equals", "call_000_GetHashCode"}) == [
        ("call_000_Equals", ha, hb if typed else "1:" + hb),
        ("call_001_Equals" if typed else "call_000_Equals", ha, "1:" + ha),
        ("call_000_GetHashCode", ha)]


def test_an_exterior_ring_crosses_by_shape_and_reads_back_as_a_live_list(reached):
    p, ring = go.Polygon(), [C(0, 0), C(1, 0), C(1, 1)]
    p.exterior_ring = ring
    view = p.exterior_ring
    assert type(view).__name__ == "_ListWrapper_62BB5C86" and list(view) == ring
    p.exterior_ring = None
    assert p.exterior_ring is None
    h = reached.of(p)
    calls = reached.calls(WRAPPER["Polygon"], {"set_ExteriorRing", "get_ExteriorRing"})
    assert [c[:2] for c in calls] == [("set_ExteriorRing", h), ("get_ExteriorRing", h)] * 2
    assert calls[0][2] == "2:" + standin.hex_handle(id(ring)) and calls[2][2] == "0:0x0"  # a list by shape, a null


def test_the_polygon_is_no_graphical_object():
    p = go.Polygon()
    assert not isinstance(p, go.GraphicalObject) and go.Polygon.__bases__ == (object,)
    assert not hasattr(p, "graphical_object_type") and not hasattr(p, "get_hash_code")
    assert isinstance(hash(p), int) and p.equals(None) is False
    with pytest.raises(TypeError, match=r"^can't build Polygon value from 'int'$"):
        p.equals(5)
    assert go.Region().equals(5) is False


def test_optional_styles_and_the_value_kinds():
    line, red = go.Line(), st.Color(255, 0, 0)
    assert line.pen is None
    line.pen = st.Pen(2, 1, red)
    assert line.pen.width == 2 and line.pen is not line.pen
    line.pen = None
    assert line.pen is None
    with pytest.raises(TypeError, match=r"^can't build Pen value from 'int'$"):
        line.pen = 5
    rect = go.Rectangle()
    with pytest.raises(TypeError, match=r"^can't build Brush value from 'int'$"):
        rect.brush = 5
    assert rect.brush is None
    p = go.Point()
    p.symbol_id = 255
    assert p.symbol_id == 255
    with pytest.raises(OverflowError, match=r"^value '256' is out of the UINT8 range$"):
        p.symbol_id = 256
    with pytest.raises(TypeError, match=r"^integer argument expected, got 'bool'$"):
        p.symbol_id = True
    p.coordinate = C(3, 4)
    assert p.coordinate == C(3, 4) and p.coordinate is not p.coordinate
    with pytest.raises(TypeError, match=r"^can't build Coordinate value from 'NoneType'$"):
        go.Ellipse().coordinate1 = None
    t = go.Text()

    class Name(str):
        pass
    t.text_string = Name("label")
    assert t.text_string == "label" and type(t.text_string) is str
    t.text_string = None
    assert t.text_string is None
    arc = go.Arc()
    arc.start_angle = 45
    assert arc.start_angle == 45.0 and type(arc.start_angle) is float
    with pytest.raises(TypeError, match=r"^numeric argument expected, got 'str'$"):
        arc.start_angle = "45"
    with pytest.raises(TypeError, match=r"^numeric argument expected, got 'bool'$"):
        go.RoundedRectangle().x_radius = True
    with pytest.raises(TypeError, match=r"^cannot delete the property 'start_angle' of 'tarnex\.terrava\.common\."
                                        r"formats\.mapinfo\.graphicalobjects\.Arc' objects$"):
        del arc.start_angle
    assert arc.start_angle == 45.0
    poly = go.Polyline()
    poly.smooth = True
    assert poly.smooth is True
    with pytest.raises(TypeError, match=r"^can't build bool from 'int'$"):
        poly.smooth = 1
    region = go.Region()
    region.center = C(1, 1)
    assert region.center == C(1, 1)
    region.center = None
    assert region.center is None


def test_a_kind_no_member_has_is_refused_on_reading():
    p = go.Point()
    standin.set_behaviour(standin.handle_of(p), "kind=12")
    with pytest.raises(ValueError, match="^12 is not a valid GraphicalObjectType$"):
        p.graphical_object_type


def test_coordinate_lists_take_lists_sequences_and_views():
    mp = go.MultiPoint()
    mp.coordinates = (C(0, 0), C(1, 1))
    view = mp.coordinates
    assert type(view).__name__ == "_ListWrapper_62BB5C86" and list(view) == [C(0, 0), C(1, 1)]
    view.append(C(2, 2))
    assert len(mp.coordinates) == 3
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build Coordinate value "
                                           r"from 'NoneType'\n$"):
        mp.coordinates = [C(0, 0), None]
    with pytest.raises(TypeError, match=r"^can't build List value from 'set'$"):
        mp.coordinates = {C(0, 0)}
    with pytest.raises(TypeError, match=r"^can't build List value from 'list_iterator'$"):
        go.Polygon().exterior_ring = iter([C(0, 0)])
    poly = go.Polyline()
    poly.lines = [[C(0, 0), C(1, 0)], (C(2, 2), C(3, 3))]
    assert [len(line) for line in poly.lines] == [2, 2]
    region = go.Region()
    region.polygons = [go.Polygon(), go.Polygon()]
    assert type(region.polygons[0]) is go.Polygon and region.polygons[0] is not region.polygons[0]
    with pytest.raises(TypeError, match=r"^cannot delete the property 'polygons' of 'tarnex\.terrava\.common\."
                                        r"formats\.mapinfo\.graphicalobjects\.Region' objects$"):
        del region.polygons
    assert len(region.polygons) == 2


def test_interior_rings_given_by_shape_come_back_as_given_and_are_held():
    p = go.Polygon()
    rings = [[C(0, 0), C(1, 0), C(1, 1)]]
    count = sys.getrefcount(rings)
    p.interior_rings = rings
    assert p.interior_rings is rings
    assert sys.getrefcount(rings) == count + 1  # the polygon holds it
    lines = go.Polyline()
    lines.lines = [[C(5, 5)]]
    p.interior_rings = lines.lines  # a managed list: its handle, and the held list is let go
    assert sys.getrefcount(rings) == count
    assert type(p.interior_rings).__name__ == "_IReadOnlyListWrapper_9DFEBCC6" and len(p.interior_rings) == 1
    p.interior_rings = rings
    del p
    gc.collect()
    assert sys.getrefcount(rings) == count
    with pytest.raises(TypeError, match=r"^can't build IReadOnlyList value from 'int'$"):
        go.Polygon().interior_rings = 5


def test_a_rejected_ring_keeps_what_the_polygon_held():
    p = go.Polygon()
    rings = [[C(0, 0)]]
    p.interior_rings = rings
    bad = object()
    with balanced(bad):  # the refused item of the inner list is let go again
        with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build Coordinate "
                                               r"value from 'object'\n$"):
            p.interior_rings = [[bad]]
        go.GraphicalCollection().elements = [None]  # a read of another list lets go the inner list kept
    assert p.interior_rings is rings


def test_reads_of_objects_and_lists_leave_no_handle():
    red = st.Color(255, 0, 0)
    with balanced(red):
        region = go.Region()
        region.pen = st.Pen(1, 1, red)
        region.polygons = [go.Polygon()]
        assert region.pen.color == red and len(region.polygons) == 1
        coll = go.GraphicalCollection()
        coll.elements = [region, NONE.instance]
        assert [e.graphical_object_type for e in coll.elements] == [go.GraphicalObjectType.REGION,
                                                                     go.GraphicalObjectType.NONE]
        del region, coll


@pytest.mark.parametrize("rings, error", [
    (lambda: [[C(0, 0), C(1, 0)]], None),
    (lambda: ([C(0, 0)],), None),
    (lambda: ((C(0, 0), C(1, 1)), [C(2, 2)]), None),
    (lambda: ([5],), (RuntimeError, r"^Proxy error\(PythonException\): TypeError: can't build Coordinate value "
                                    r"from 'int'\n?$")),
    (lambda: (ring for ring in [[C(0, 0)]]), (TypeError, r"^can't build IReadOnlyList value from 'generator'$")),
], ids=["list", "tuple", "tuple of tuple and list", "tuple of a bad ring", "generator"])
def test_interior_rings_take_any_sized_sequence_of_rings(rings, error):
    p, given = go.Polygon(), rings()
    if error is None:
        p.interior_rings = given
        assert p.interior_rings is given
    else:
        with balanced(given):
            with pytest.raises(error[0], match=error[1]):
                p.interior_rings = given
        kept = p.interior_rings  # what the fresh polygon held: no rings, and nothing of the refused value
        assert kept is not given and list(kept) == []
