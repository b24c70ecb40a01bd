"""Members of the geometry types: enumerations, constructors and overload groups, the shared forms that
interfaces list, result wrapping and property setters."""
import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of
from support import missing_message

g = tt.geometries
NS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries."
IGEOMETRY = NS + "WrpCs_IGeometr_A2577A3F"


def view(interface, obj):
    """`obj` seen through an interface wrapper."""
    result = interface._cast_as(obj)
    assert result.code != 0
    return result.value


# ---- enumerations ----------------------------------------------------------------------------------

def test_members_are_integers():
    # Names, values and order: ENUMERATIONS of test_geometry_member_types.
    assert g.GeometryDimension.SURFACE + 1 == 3 and g.GeometryType.GEOMETRY_COLLECTION == 14
    for cls in (g.GeometryDimension, g.GeometryType, g.WkbVariant, g.WktVariant):
        assert cls(0) is list(cls)[0] and cls(0) == 0


@pytest.mark.parametrize("call, value, message", [
    (lambda v: g.Point(1, 2).as_text(v), g.WkbVariant.ISO, "can't build WktVariant value from 'WkbVariant'"),
    (lambda v: g.Point(1, 2).as_binary(v), g.WktVariant.ISO, "can't build WkbVariant value from 'WktVariant'"),
    (lambda v: g.Point(1, 2).as_text(v), 1, "can't build WktVariant value from 'int'"),
    (lambda v: g.Point(1, 2).as_binary(v), None, "can't build WkbVariant value from 'NoneType'"),
])
def test_enumeration_parameters_take_their_own_members_only(call, value, message):
    with pytest.raises(TypeError) as e:
        call(value)
    assert message in e.value.args[0]


def test_a_value_without_a_member_raises_the_enumerations_error():
    p = g.Point(1, 2)
    assert p.geometry_type is g.GeometryType.POINT and p.dimension is g.GeometryDimension.POINT
    standin.set_behaviour(handle_of(p), "geometry_type=15")
    with pytest.raises(ValueError, match="^15 is not a valid GeometryType$"):
        p.geometry_type


def test_enumeration_helpers_without_their_wrapper_class(run):
    code = """
import tarnex.terrava as tt
g = tt.geometries
print(g.WktVariant.ISO._cast_from(1))
print(g.Point(1, 2, 3).as_text(g.WktVariant.ISO))
try:
    g.WktVariant.ISO.get_type()
except TypeError as e:
    print(e)
"""
    cls = NS + "WrpCs_WktVaria_36E29E5F"
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":btp_TypeOf"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        "CastOpResult(code=0, value=None)", "POINT Z (1 2 3)",
        missing_message(cls, "btp_TypeOf")]


# ---- constructors, groups and results ---------------------------------------------------------------

@pytest.mark.parametrize("args, entries, text", [
    ("", ["ctor_000_Point"], "POINT EMPTY"),
    ("1, 2", ["ctor_001_Point"], "POINT (1 2)"),
    ("y=2.0, x=1.0", ["ctor_001_Point"], "POINT (1 2)"),
    ("1.0, 2.0, z=3.0", ["ctor_002_Point"], "POINT Z (1 2 3)"),
    ("1, 2, 3, 4", ["ctor_003_Point"], "POINT ZM (1 2 3 4)"),
    ("g.Point(5, 6)", ["ctor_001_Point", "ctor_004_Point"], "POINT (5 6)"),
])
def test_point_constructors_by_attempt(here, args, entries, text):
    r = here("import tarnex.terrava as tt\ng = tt.geometries\nprint(g.Point(%s).as_text(g.WktVariant.ISO))" % args)
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(NS + "WrpCs_Point_458F1F42") if c[2].startswith("ctor")] == entries
    assert r.stdout.strip() == text


@pytest.mark.parametrize("args, kwargs", [((1.0, 2.0), {"m": 4.0}), ((True, 2.0), {}), (("1", 2), {})])
def test_a_point_constructor_that_fits_no_attempt_lists_five_messages(args, kwargs):
    with pytest.raises(TypeError) as e:
        g.Point(*args, **kwargs)
    assert isinstance(e.value.args[0], list) and len(e.value.args[0]) == 5


def test_a_null_point_to_copy_reaches_the_managed_side():
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        g.Point(None)


def test_point_properties_convert_and_store():
    p = g.Point(1, 2)
    p.x = 5
    assert p.x == 5.0 and type(p.x) is float
    with pytest.raises(TypeError, match="numeric argument expected, got 'bool'"):
        p.x = True
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        p.has_z = 1
    p.has_z = True
    p.spatial_reference_system = None
    assert p.has_z is True and p.spatial_reference_system is None
    with pytest.raises(TypeError,
            match=r"^cannot delete the property 'x' of 'tarnex\.terrava\.geometries\.Point' objects$"):
        del p.x
    with pytest.raises(AttributeError,
            match=r"^attribute 'x' of 'tarnex\.terrava\.geometries\.IPoint' objects is not writable$"):
        view(g.IPoint, p).x = 1.0
    assert view(g.IPoint, p).x == 5.0


def test_clone_wraps_as_geometry_and_to_editable_as_the_declaring_class():
    p = g.Point(1, 2)
    assert type(p.clone()) is g.Geometry and not hasattr(p.clone(), "x")
    assert type(p.to_editable()) is g.Point and type(view(g.IPoint, p).to_editable()) is g.Point
    ring = g.Geometry.from_text("LINEARRING (0 0, 1 0, 0 1, 0 0)")
    assert type(ring.to_editable()) is g.LinearRing and type(view(g.ILineString, ring).to_editable()) is g.LineString
    assert type(view(g.ICurve, ring).to_editable()) is g.Curve
    polygon = g.Geometry.from_text("POLYGON ((0 0, 1 0, 0 1, 0 0))")
    assert type(view(g.ICurvePolygon, polygon).to_editable()) is g.Surface


def test_static_parsers_ignore_the_class_they_are_called_on():
    line = g.Point.from_text("LINESTRING (0 0, 3 4)")
    assert type(line) is g.LineString and line.get_length() == 5.0
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        g.Geometry.from_text(None)
    with pytest.raises(TypeError) as e:
        g.Geometry.from_binary("text")
    assert e.value.args[0] == ["can't build byte[] from 'str'", e.value.args[0][1]] and len(e.value.args[0]) == 2


# ---- shared forms and overload orders ---------------------------------------------------------------

def test_interfaces_call_the_declarers_entries_with_their_own_handle(here):
    code = """
import tarnex.terrava as tt
g = tt.geometries
p = g.IPoint._cast_as(g.Point(1, 2)).value
print(p.as_text(), p.within(None), p.geometry_type.name)
polygon = g.IPolygon._cast_as(g.Geometry.from_text("POLYGON ((0 0, 4 0, 0 4, 0 0), (1 1, 2 1, 1 2, 1 1))")).value
print(polygon.interior_rings_count, type(polygon.exterior_ring).__name__)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["POINT (1 2) False POINT", "1 LinearRing"]
    shared = [c[2] for c in r.log.calls(IGEOMETRY)]
    assert shared == ["call_000_AsText", "call_000_Within", "get_GeometryType"]
    assert [c[2] for c in r.log.calls(NS + "WrpCs_ICurvePo_BB905AEB")] == ["get_InteriorRingsCount"]
    assert [c[2] for c in r.log.calls(NS + "WrpCs_IPolygon_745B6871")] == ["btp_CastAs", "get_ExteriorRing"]


def test_an_interface_member_refuses_a_class_receiver():
    with pytest.raises(TypeError,
            match=r"^descriptor 'as_text' for 'tarnex\.terrava\.geometries\.IPoint' objects doesn't apply to a "
                  r"'tarnex\.terrava\.geometries\.Point' object$"):
        g.IPoint.as_text(g.Point(1, 2))


def test_group_messages_come_in_each_declarers_attempt_order():
    mc = g.MultiCurve()
    with pytest.raises(TypeError) as on_class:
        mc.to_linear_geometry("x")
    with pytest.raises(TypeError) as on_interface:
        view(g.IMultiCurve, mc).to_linear_geometry("x")
    assert on_class.value.args[0][0] == "numeric argument expected, got 'str'"
    assert on_interface.value.args[0][1] == "numeric argument expected, got 'str'"
    assert on_class.value.args[0][::-1] == on_interface.value.args[0]


def test_multi_line_strings_use_the_multi_curve_group(here):
    r = here("import tarnex.terrava as tt\nml = tt.geometries.MultiLineString()\nml.to_linear_geometry()\n"
            "tt.geometries.IMultiLineString._cast_as(ml).value.to_linear_geometry(0.5)")
    assert r.returncode == 0, r.stderr
    calls = [(c[1].rpartition(".")[2], c[2]) for c in r.log.calls() if "ToLinearGeometry" in c[2]]
    assert calls == [("WrpCs_MultiCur_1F459210", "call_001_ToLinearGeometry"),
                     ("WrpCs_IMultiCu_86812A52", "call_001_ToLinearGeometry")]


@pytest.mark.parametrize("wrap", [bytes, bytearray, memoryview])
def test_binary_reads_back_what_it_writes(wrap):
    polygon = g.Geometry.from_text("POLYGON Z ((0 0 1, 4 0 1, 0 4 1, 0 0 1))")
    data = polygon.as_binary(g.WkbVariant.ISO)
    assert type(data) is bytearray and data[:5] == b"\x01\xeb\x03\x00\x00"  # little-endian, 1003: polygon Z
    back = g.Geometry.from_binary(wrap(data))
    assert type(back) is g.Polygon and back.as_text(g.WktVariant.ISO) == "POLYGON Z ((0 0 1, 4 0 1, 0 4 1, 0 0 1))"
    assert g.Geometry.from_binary(g.Point(1, 2).as_binary()).as_text() == "POINT (1 2)"


# ---- equality and hashing ----------------------------------------------------------------------------

def point(*ordinates, has_z=None):
    p = g.Point(*ordinates)
    if has_z is not None:
        p.has_z = has_z
    return p


def text(wkt):
    return lambda: g.Geometry.from_text(wkt)


# (left, right, equal): each side made afresh, so no pair shares a managed object.
PAIRS = [
    (lambda: g.Point(1, 2), lambda: g.Point(1.0, 2.0), True),
    (lambda: g.Point(1, 2), lambda: g.Point(2, 1), False),
    (lambda: g.Point(0.0, 0.0), lambda: g.Point(-0.0, 0.0), True),
    (lambda: g.Point(1, 2), lambda: g.Point(1, 2, 0), False),
    (lambda: g.Point(1, 2, 3), lambda: g.Point(1, 2, 3), True),
    (lambda: g.Point(1, 2, 3), lambda: g.Point(1, 2, 4), False),
    (lambda: point(1, 2, 3, has_z=False), lambda: point(1, 2, 4, has_z=False), True),
    (lambda: point(1, 2, 3, has_z=False), lambda: g.Point(1, 2), True),
    (lambda: g.Point(1, 2, 3, 4), lambda: g.Point(1, 2, 3, 4), True),
    (lambda: g.Point(1, 2, 3, 4), lambda: g.Point(1, 2, 3, 5), False),
    (lambda: g.Point(), lambda: g.Point(), True),
    (lambda: g.Point(), lambda: g.Point(0, 0), False),
    (text("POINT (1 2)"), text("LINESTRING (1 2, 1 2)"), False),
    (text("LINESTRING (0 0, 1 1)"), text("LINESTRING (0 0, 1 1)"), True),
    (text("LINESTRING (0 0, 1 1)"), text("LINESTRING (1 1, 0 0)"), False),
    (text("LINESTRING (0 0, 1 1)"), text("LINESTRING (0 0, 1 1, 2 2)"), False),
    (text("LINESTRING (0 0, 1 0, 0 1, 0 0)"), text("LINEARRING (0 0, 1 0, 0 1, 0 0)"), False),
    (text("LINESTRING EMPTY"), text("LINESTRING EMPTY"), True),
    (text("LINESTRING EMPTY"), text("CIRCULARSTRING EMPTY"), False),
    (text("POLYGON ((0 0, 4 0, 0 4, 0 0), (1 1, 2 1, 1 2, 1 1))"),
     text("POLYGON ((0 0, 4 0, 0 4, 0 0), (1 1, 2 1, 1 2, 1 1))"), True),
    (text("POLYGON ((0 0, 4 0, 0 4, 0 0), (1 1, 2 1, 1 2, 1 1))"), text("POLYGON ((0 0, 4 0, 0 4, 0 0))"), False),
    (text("POLYGON ((0 0, 4 0, 0 4, 0 0))"), text("POLYGON ((0 0, 4 0, 0 5, 0 0))"), False),
    (text("POLYGON ((0 0, 4 0, 0 4, 0 0))"), text("CURVEPOLYGON ((0 0, 4 0, 0 4, 0 0))"), False),
    (text("POLYGON EMPTY"), text("POLYGON EMPTY"), True),
    (text("MULTIPOINT ((1 2), (3 4))"), text("MULTIPOINT ((1 2), (3 4))"), True),
    (text("MULTIPOINT ((1 2), (3 4))"), text("MULTIPOINT ((3 4), (1 2))"), False),
    (text("MULTIPOINT ((1 2), (3 4))"), text("GEOMETRYCOLLECTION (POINT (1 2), POINT (3 4))"), False),
    (text("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))"),
     text("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))"), True),
    (text("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))"),
     text("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 2))"), False),
    (text("GEOMETRYCOLLECTION EMPTY"), text("GEOMETRYCOLLECTION EMPTY"), True),
    (text("COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))"),
     text("COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))"), True),
    (text("COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))"),
     text("COMPOUNDCURVE ((0 0, 1 1), (1 1, 2 2, 3 1))"), False),
]


@pytest.mark.parametrize("left, right, equal", PAIRS, ids=range(len(PAIRS)))
def test_geometries_compare_and_hash_by_content(left, right, equal):
    a, b = left(), right()
    assert (a == b) is equal and (b == a) is equal and (a != b) is not equal
    assert a == a and a == left() and hash(a) == hash(left())
    if equal:
        assert hash(a) == hash(b) and len({a, b}) == 1 and {a: 1}[b] == 1


def test_equals_methods_agree_with_the_operator():
    assert g.Point(1, 2).equals(g.Point(1, 2)) is True and g.Point(1, 2).equals(g.Point(1, 3)) is False
    assert g.Point(1, 2).equals(None) is False
    line = text("LINESTRING (0 0, 1 1)")
    assert line().equals(line()) is True and line().equals(view(g.ILineString, line())) is True
    polygon = text("POLYGON ((0 0, 4 0, 0 4, 0 0))")
    assert polygon().equals(polygon()) is True and polygon().equals(text("CURVEPOLYGON ((0 0, 4 0, 0 4, 0 0))")()) is False
    coll = text("GEOMETRYCOLLECTION (POINT (1 2))")
    assert coll().equals(coll()) is True and coll().equals(text("GEOMETRYCOLLECTION EMPTY")()) is False


def test_a_change_is_seen_by_equality_and_hash():
    a, b = g.Point(1, 2), g.Point(1, 2)
    b.x = 5
    assert a != b
    a.x = 5.0
    assert a == b and hash(a) == hash(b)
    a.set_empty()
    assert a != b and a == g.Point()
    line = text("LINESTRING (0 0, 1 1)")()
    other = text("LINESTRING (0 0, 1 1)")()
    line[1] = g.Point(2, 2)
    assert line != other
    other[1] = g.Point(2, 2)
    assert line == other and hash(line) == hash(other)


def test_views_and_wrappers_of_one_geometry_compare_equal():
    p = g.Point(1, 2)
    for other in (view(g.IPoint, p), view(g.IGeometry, p), p.clone(), p.to_editable()):
        assert p == other and other == p and hash(other) == hash(p)


@pytest.mark.parametrize("other", [
    lambda: g.Geometry.from_text("LINESTRING (1 2, 1 2)"), lambda: tt.PrecisionModel.exact,
    lambda: tt.NumericFormat.round_trip, lambda: None, lambda: (1, 2), lambda: 1,
], ids=["line string", "PrecisionModel", "NumericFormat", "None", "tuple", "int"])
def test_another_type_is_unequal_without_error(other):
    p, o = g.Point(1, 2), other()
    assert (p == o) is False and (o == p) is False and (p != o) is True
    assert p in [o, p] and o not in [g.Point(1, 2)]
