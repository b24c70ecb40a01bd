"""The MapInfo value types and plain classes: columns, size constants, the exception class, coordinate
systems and datums, and the styles (value types whose converters refuse None, with a nullable colour)."""
import re

import pytest

import standin
import tarnex.terrava as tt
from support import balanced, run_here
from test_first_use import FIRST_USE

mi = tt.common.formats.mapinfo
st = mi.styling
ColumnType, UnitId = mi.ColumnType, mi.UnitId
MI = "tarnex.terrava.common.formats.mapinfo."
WRAPPER = {name: FIRST_USE["common.formats.mapinfo." + name][0]
           for name in ("Column", "MapInfoSizes", "Datum", "styling.Brush", "styling.Pen", "styling.Symbol")}
NO_ARGUMENT = "function takes at most 0 arguments (%d given)"


def deleting(name, owner):
    return "^cannot delete the property '%s' of '%s' objects$" % (name, re.escape(MI + owner))


def read_only(name, owner):
    return "^attribute '%s' of '%s' objects is not writable$" % (name, re.escape(MI + owner))


def test_column_properties_round_trip_with_their_converters():
    c = mi.Column()
    assert (c.name, c.column_type, c.width, c.precision) == (None, ColumnType.CHAR, 0, 0)
    c.name, c.column_type, c.width, c.precision = "Pop", ColumnType.DATE, 12, 3
    assert (c.name, c.column_type, c.width, c.precision) == ("Pop", ColumnType.DATE, 12, 3)
    assert type(c.column_type) is ColumnType
    c.name = None
    assert c.name is None
    with pytest.raises(TypeError, match=r"^can't build ColumnType value from 'int'$"):
        c.column_type = 6
    with pytest.raises(TypeError, match=r"^can't build String from 'int'$"):
        c.name = 5
    with pytest.raises(TypeError, match=deleting("width", "Column")):
        del c.width
    assert c.column_type == ColumnType.DATE and c.width == 12


def test_column_get_type_is_the_static_method_in_place_of_the_helper(reached):
    assert mi.Column.get_type("SmallInt") is ColumnType.SMALL_INTEGER
    assert mi.Column().get_type(type_name="Logical") is ColumnType.LOGICAL
    assert type(vars(mi.Column)["get_type"]) is staticmethod
    # Both reach the managed GetType with the text, never a run-time type query of the column.
    assert [c for c in reached.calls(WRAPPER["Column"]) if not c[0].startswith("ctor_")] == [
        ("call_000_GetType", "'SmallInt'"), ("call_000_GetType", "'Logical'")]
    assert not [c for c in reached.calls("Tarnex.WrpGen.Interop.ObjectHost") if "Type" in c[0]]
    with pytest.raises(TypeError, match=r"^function missing required argument 'type_name' \(pos 1\)$"):
        mi.Column().get_type()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): Unknown column type\.$"):
        mi.Column.get_type("Blob")


# The sizes are the stand-in's own, no two alike: a constant reading another's entry shows.
SIZES = [("HEADER_SIZE", "HeaderSize", 512), ("OBJECTS_HEADER", "ObjectsHeader", 20),
         ("COORDINATE_HEADER", "CoordinateHeader", 8), ("UNCOMPRESSED_COORDINATE", "UncompressedCoordinate", 16),
         ("COMPRESSED_COORDINATE", "CompressedCoordinate", 4), ("SEGMENT_HEADER", "SegmentHeader", 24),
         ("SEGMENT_HEADER450", "SegmentHeader450", 28)]


def test_size_constants_are_read_only_class_attributes(reached):
    sizes = mi.MapInfoSizes()
    for name, _, value in SIZES:
        assert getattr(mi.MapInfoSizes, name) == getattr(sizes, name) == value
    assert [c for c in reached.calls(WRAPPER["MapInfoSizes"]) if c[0].startswith("getsa_")] == [
        ("getsa_" + entry,) for _, entry, _ in SIZES for _ in range(2)]
    with pytest.raises(TypeError, match="^(cannot set 'HEADER_SIZE' attribute of immutable type|can't set attributes "
                                        "of built-in/extension type) '%sMapInfoSizes'$" % re.escape(MI)):
        mi.MapInfoSizes.HEADER_SIZE = 5
    assert mi.MapInfoSizes.HEADER_SIZE == 512


def test_the_exception_class_constructs_either_way_and_cannot_be_raised():
    assert isinstance(mi.MapInfoException(), mi.MapInfoException)
    assert isinstance(mi.MapInfoException("broken"), mi.MapInfoException)
    with pytest.raises(TypeError) as e:
        mi.MapInfoException(5)
    assert e.value.args == ([NO_ARGUMENT % 1, "can't build String from 'int'"],)
    with pytest.raises(TypeError, match="^exceptions must derive from BaseException$"):
        raise mi.MapInfoException()


def test_coordinate_system_and_datum_properties():
    cs = mi.CoordinateSystem()
    assert cs.datum is None
    assert type(cs.projection_parameters).__name__ == "_ArrayWrapper_1BA766B5"
    standin.set_behaviour(standin.handle_of(cs), "null_ProjectionParameters")
    assert cs.projection_parameters is None
    cs.projection_id = 255
    cs.unit_id = UnitId.METER
    assert (cs.projection_id, cs.unit_id) == (255, UnitId.METER)
    with pytest.raises(OverflowError, match=r"^value '256' is out of the UINT8 range$"):
        cs.projection_id = 256
    with pytest.raises(TypeError, match=r"^can't build UnitId value from 'int'$"):
        cs.unit_id = 7
    with pytest.raises(AttributeError, match=read_only("datum", "CoordinateSystem")):
        cs.datum = mi.Datum()
    d = mi.Datum()
    d.id, d.has_datum_parameters, d.ellipsoid_id, d.scale = -32768, True, 255, 2
    assert (d.id, d.has_datum_parameters, d.ellipsoid_id, d.scale) == (-32768, True, 255, 2.0)
    assert type(d.scale) is float
    with pytest.raises(OverflowError, match=r"^value '32768' is out of the INT16 range$"):
        d.id = 32768
    with pytest.raises(TypeError, match=r"^can't build bool from 'int'$"):
        d.has_datum_parameters = 1
    with pytest.raises(TypeError, match="^%s$" % re.escape(NO_ARGUMENT % 1)):
        mi.Datum(1)


@pytest.mark.parametrize("name, entry", [
    ("shift_x", "ShiftX"), ("shift_y", "ShiftY"), ("shift_z", "ShiftZ"), ("rotation_x", "RotationX"),
    ("rotation_y", "RotationY"), ("rotation_z", "RotationZ"), ("prime_meridian", "PrimeMeridian"),
])
def test_the_datum_s_doubles_cross_as_given(reached, name, entry):
    d = mi.Datum()
    setattr(d, name, -2.5)
    got = getattr(d, name)
    assert got == -2.5 and type(got) is float
    setattr(d, name, 7)  # an int by the integer rule
    got = getattr(d, name)
    assert got == 7.0 and type(got) is float
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        setattr(d, name, True)
    h = reached.of(d)
    assert reached.calls(WRAPPER["Datum"], {"set_" + entry, "get_" + entry}) == [
        ("set_" + entry, h, "-2.5"), ("get_" + entry, h), ("set_" + entry, h, "7"), ("get_" + entry, h)]


def test_a_unit_no_member_has_is_refused_on_reading():
    r = run_here("""
import standin, tarnex.terrava as tt
cs = tt.common.formats.mapinfo.CoordinateSystem()
standin.control().standin_set_int(standin.handle_of(cs), b"UnitId", 10)
try:
    cs.unit_id
except ValueError as e:
    print("ValueError", e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout == "ValueError 10 is not a valid UnitId\n"


def test_a_colour_reads_back_its_components():
    c = st.Color(255, 0, 128)
    assert (c.red, c.green, c.blue) == (255, 0, 128) and type(c.red) is int
    assert st.Color(b=128, r=255, g=0) == c and c.equals(st.Color(255, 0, 128))
    assert st.Color() != c
    with pytest.raises(AttributeError, match=read_only("red", "styling.Color")):
        c.red = 1
    with pytest.raises(AttributeError, match=read_only("red", "styling.Color")):
        del c.red


@pytest.mark.parametrize("args, first", [
    ((256, 0, 0), "value '256' is out of the UINT8 range"),
    ((-1, 0, 0), "can't convert negative value to unsigned int"),
    ((1.5, 0, 0), "integer argument expected, got 'float'"),
    ((True, 0, 0), "integer argument expected, got 'bool'"),
])
def test_a_colour_component_out_of_range_fails_both_overloads(args, first):
    with pytest.raises(TypeError) as e:
        st.Color(*args)
    assert e.value.args == ([first, NO_ARGUMENT % 3],)


def test_a_brush_background_colour_is_nullable_and_only_it():
    red, blue = st.Color(255, 0, 0), st.Color(0, 0, 255)
    plain = st.Brush(2, red, None)
    assert plain.back_color is None and plain.pattern == 2 and plain.fore_color == red
    assert plain.fore_color is not plain.fore_color
    assert st.Brush(pattern=2, fore_color=red, back_color=blue).back_color == blue
    with pytest.raises(TypeError) as e:
        st.Brush(2, None, blue)
    assert e.value.args == (["can't build Color value from 'NoneType'", NO_ARGUMENT % 3],)
    with pytest.raises(TypeError) as e:
        st.Brush(2, red)
    assert e.value.args == (["function missing required argument 'back_color' (pos 3)", NO_ARGUMENT % 2],)


def test_pens_and_symbols():
    red = st.Color(255, 0, 0)
    s = st.Symbol(35, red, 12)
    assert (s.shape, s.size, s.color) == (35, 12, red)
    pen = st.Pen(-2147483648, 1, red)
    assert pen.width == -2147483648 and pen.equals(st.Pen(-2147483648, 1, red))
    with pytest.raises(TypeError, match=r"^can't build Pen value from 'tarnex\.terrava\.common\.formats\.mapinfo\."
                                        r"styling\.Brush'$"):
        pen.equals(st.Brush())
    with pytest.raises(TypeError) as e:
        st.Pen(2147483648, 1, red)
    assert e.value.args == (["value '2147483648' is out of the INT32 range", NO_ARGUMENT % 3],)


def test_a_pen_s_pattern_reads_its_own_entry(reached):
    pen = st.Pen(width=3, pattern=-2 ** 31, color=st.Color(1, 2, 3))
    assert pen.pattern == -2 ** 31 and pen.width == 3
    with pytest.raises(TypeError) as e:
        st.Pen(3, 2 ** 31, st.Color())
    assert e.value.args == (["value '2147483648' is out of the INT32 range", NO_ARGUMENT % 3],)
    h = reached.of(pen)
    calls = reached.calls(WRAPPER["styling.Pen"])
    assert calls[0][:3] == ("ctor_000_Pen", "3", "-2147483648") and calls[1:] == [("get_Pattern", h), ("get_Width", h)]


@pytest.mark.parametrize("name, make, other", [
    ("styling.Brush", lambda: st.Brush(4, st.Color(1, 2, 3), None), lambda: st.Brush(4, st.Color(1, 2, 3), st.Color())),
    ("styling.Symbol", lambda: st.Symbol(35, st.Color(1, 2, 3), 12), lambda: st.Symbol(35, st.Color(1, 2, 3), 13)),
])
def test_equals_of_a_style_compares_the_managed_values(reached, name, make, other):
    a, same, different = make(), make(), other()
    assert a.equals(other=same) is True and a.equals(different) is False
    ha = reached.of(a)
    assert reached.calls(WRAPPER[name], {"call_000_Equals"}) == [
        ("call_000_Equals", ha, "1:" + reached.of(same)), ("call_000_Equals", ha, "1:" + reached.of(different))]


@pytest.mark.parametrize("cls", [st.Brush, st.Color, st.Pen, st.Symbol])
def test_style_converters_refuse_none(cls):
    with pytest.raises(TypeError, match=r"^can't build %s value from 'NoneType'$" % cls.__name__):
        cls().equals(None)


def test_optional_colours_read_without_leaving_a_handle():
    red = st.Color(255, 0, 0)
    with balanced(red):
        assert st.Brush(1, red, None).back_color is None
        assert st.Brush(1, red, red).back_color == red
