"""The MapInfo value types and plain classes: columns, size constants, the exception class, coordinate
systems and datums, and the styles (value types whose converters refuse None, with a nullable colour)."""
import pytest

import standin
import tarnex.terrava as tt
from support import balanced, run_here

mi = tt.common.formats.mapinfo
st = mi.styling
ColumnType, UnitId = mi.ColumnType, mi.UnitId
STYLES = "tarnex.terrava.common.formats.mapinfo.styling."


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
    with pytest.raises(TypeError):
        del c.width
    assert c.column_type == ColumnType.DATE and c.width == 12


def test_column_get_type_is_the_static_method_in_place_of_the_helper():
    assert mi.Column.get_type("SmallInt") is ColumnType.SMALL_INTEGER
    assert mi.Column().get_type(type_name="Logical") is ColumnType.LOGICAL
    assert [n for n in vars(mi.Column) if n == "get_type"] == ["get_type"]
    with pytest.raises(TypeError):
        mi.Column().get_type()
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): Unknown column type\.$"):
        mi.Column.get_type("Blob")


def test_size_constants_are_read_only_class_attributes():
    sizes = mi.MapInfoSizes()
    for name in ("HEADER_SIZE", "OBJECTS_HEADER", "COORDINATE_HEADER", "UNCOMPRESSED_COORDINATE",
                 "COMPRESSED_COORDINATE", "SEGMENT_HEADER", "SEGMENT_HEADER450"):
        assert getattr(mi.MapInfoSizes, name) == getattr(sizes, name) == 0
    with pytest.raises((AttributeError, TypeError)):
        mi.MapInfoSizes.HEADER_SIZE = 5


def test_the_exception_class_constructs_either_way_and_cannot_be_raised():
    assert isinstance(mi.MapInfoException(), mi.MapInfoException)
    assert isinstance(mi.MapInfoException("broken"), mi.MapInfoException)
    with pytest.raises(TypeError) as e:
        mi.MapInfoException(5)
    assert len(e.value.args) == 1 and len(e.value.args[0]) == 2
    assert e.value.args[0][1] == "can't build String from 'int'"
    with pytest.raises(TypeError):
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
    with pytest.raises(AttributeError):
        cs.datum = mi.Datum()
    d = mi.Datum()
    d.id, d.has_datum_parameters, d.ellipsoid_id, d.scale = -32768, True, 255, 2
    assert (d.id, d.has_datum_parameters, d.ellipsoid_id, d.scale) == (-32768, True, 255, 2.0)
    assert type(d.scale) is float
    with pytest.raises(OverflowError, match=r"^value '32768' is out of the INT16 range$"):
        d.id = 32768
    with pytest.raises(TypeError, match=r"^can't build bool from 'int'$"):
        d.has_datum_parameters = 1
    with pytest.raises(TypeError):
        mi.Datum(1)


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
    assert r.stdout.startswith("ValueError 10 is not a valid UnitId")


def test_a_colour_reads_back_its_components():
    c = st.Color(255, 0, 128)
    assert (c.red, c.green, c.blue) == (255, 0, 128) and type(c.red) is int
    assert st.Color(b=128, r=255, g=0) == c and c.equals(st.Color(255, 0, 128))
    assert st.Color() != c
    with pytest.raises(AttributeError):
        c.red = 1
    with pytest.raises(AttributeError):
        del c.red


@pytest.mark.parametrize("args, first", [
    ((256, 0, 0), "value '256' is out of the UINT8 range"),
    ((1.5, 0, 0), "integer argument expected, got 'float'"),
    ((True, 0, 0), "integer argument expected, got 'bool'"),
])
def test_a_colour_component_out_of_range_fails_both_overloads(args, first):
    with pytest.raises(TypeError) as e:
        st.Color(*args)
    assert len(e.value.args) == 1 and len(e.value.args[0]) == 2 and e.value.args[0][0] == first


def test_a_brush_background_colour_is_nullable_and_only_it():
    red, blue = st.Color(255, 0, 0), st.Color(0, 0, 255)
    plain = st.Brush(2, red, None)
    assert plain.back_color is None and plain.pattern == 2 and plain.fore_color == red
    assert plain.fore_color is not plain.fore_color
    assert st.Brush(pattern=2, fore_color=red, back_color=blue).back_color == blue
    with pytest.raises(TypeError) as e:
        st.Brush(2, None, blue)
    assert e.value.args[0][0] == "can't build Color value from 'NoneType'"
    with pytest.raises(TypeError) as e:
        st.Brush(2, red)
    assert len(e.value.args[0]) == 2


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
    assert e.value.args[0][0] == "value '2147483648' is out of the INT32 range"


@pytest.mark.parametrize("cls", [st.Brush, st.Color, st.Pen, st.Symbol])
def test_style_converters_refuse_none(cls):
    with pytest.raises(TypeError, match=r"^can't build %s value from 'NoneType'$" % cls.__name__):
        cls().equals(None)


def test_optional_colours_read_without_leaving_a_handle():
    red = st.Color(255, 0, 0)
    with balanced(red):
        assert st.Brush(1, red, None).back_color is None
        assert st.Brush(1, red, red).back_color == red
