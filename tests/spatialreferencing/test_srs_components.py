"""Enumerations, identification, units, axes, datums, ellipsoids, prime meridians and Bursa-Wolf
parameters: conversions both ways, constructors and their overloads, static fields."""

import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of
from support import missing_message

SR = tt.spatialreferencing
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing."


@pytest.mark.parametrize("e, members", [
    (SR.AxisDirection, [("INVALID", 0), ("NORTH", 1), ("SOUTH", 2), ("EAST", 3), ("WEST", 4), ("UP", 5), ("DOWN", 6),
                        ("OTHER", 7)]),
    (SR.GeocentricAxisesOrder, [("INVALID", -1), ("XYZ", 0), ("XZY", 1), ("YXZ", 2), ("YZX", 3), ("ZXY", 4),
                                ("ZYX", 5)]),
    (SR.GeographicAxisesOrder, [("INVALID", -1), ("LONGITUDE_LATITUDE", 0), ("LATITUDE_LONGITUDE", 1)]),
    (SR.ParameterType, [("OTHER", 0), ("LINEAR", 1), ("ANGULAR", 2)]),
    (SR.ProjectedAxisesOrder, [("INVALID", -1), ("XY", 0), ("YX", 1)]),
    (SR.SpatialReferenceSystemType, [("UNKNOWN", 0), ("GEOGRAPHIC", 1), ("GEOCENTRIC", 2), ("PROJECTED", 3),
                                     ("VERTICAL", 4), ("LOCAL", 5)]),
])
def test_enumeration_members(e, members):
    assert [(m.name, m.value) for m in e] == members
    assert e(members[0][1]).name == members[0][0]


@pytest.mark.parametrize("value, named", [
    (1, "int"), (None, "NoneType"), (True, "bool"), (SR.ProjectedAxisesOrder.XY, "ProjectedAxisesOrder"),
])
def test_an_enumeration_parameter_takes_its_own_members_only(value, named):
    p = SR.GeographicSpatialReferenceSystemParameters()
    with pytest.raises(TypeError) as e:
        p.axises_order = value
    assert str(e.value) == "can't build GeographicAxisesOrder value from '%s'" % named
    p.axises_order = SR.GeographicAxisesOrder.LATITUDE_LONGITUDE
    assert p.axises_order is SR.GeographicAxisesOrder.LATITUDE_LONGITUDE


def test_a_managed_value_without_member_raises_the_enumeration_error():
    axis = SR.Axis("North", SR.AxisDirection.NORTH)
    assert axis.direction is SR.AxisDirection.NORTH and axis.name == "North"
    standin.control().standin_set_int(handle_of(axis), b"Direction", 8)
    with pytest.raises(ValueError, match="8 is not a valid AxisDirection"):
        axis.direction
    with pytest.raises(TypeError, match="^can't build AxisDirection value from 'int'$"):
        SR.Axis("x", 1)


def test_enumeration_helpers_pass_the_member_value(here):
    code = """
import tarnex.terrava as tt
A = tt.spatialreferencing.AxisDirection
A.SOUTH.get_type(); A.SOUTH._as_uni_enum(); A._type_of()
print(A._cast_to(3).code, A._cast_as(None).code, A._is_assignable(3), A.SOUTH._cast_from(1).code)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["0", "0", "False", "0"]
    calls = r.log.calls(W + "WrpCs_AxisDire_1F91A695")
    assert [c[2] for c in calls] == ["btp_GetType", "btp_AsUniEnum", "btp_TypeOf"]
    assert calls[0][3] == calls[1][3] == "2"


def test_identifiers():
    i = SR.Identifier("EPSG", "4326")
    assert (i.authority_name, i.authority_unique_identifier, i.get_epsg_code()) == ("EPSG", "4326", 4326)
    e = SR.Identifier.epsg(epsg_code=4326)
    assert type(e) is SR.Identifier and e.equals(i) and not e.equals(None) and e.equals(other=i)
    assert i.epsg(27700).authority_unique_identifier == "27700"  # through an instance
    n = SR.Identifier(None, None)
    assert n.authority_name is None and n.get_epsg_code() == 0
    with pytest.raises(TypeError,
                       match=r"^function missing required argument 'authority_unique_identifier' \(pos 2\)$"):
        SR.Identifier("EPSG")
    with pytest.raises(TypeError, match="^can't build Identifier value from 'str'$"):
        SR.Unit("m", 1, "EPSG")


NOT_A_NUMBER = "Proxy error(FormatException): The input string was not in a correct format."
# An EPSG identifier's text and the code it gives: a whole number of 32 bits (white space before it and a sign
# allowed), its edges among them; any other text names no code and is refused, a number with words after it
# and one beyond 32 bits too.
IDENTIFIER_CODES = [("4326", 4326), ("2147483647", 2 ** 31 - 1), ("-2147483648", -2 ** 31), (" 27700", 27700),
                    ("+9", 9), ("2147483648", None), ("-2147483649", None), ("4326x", None), ("4326 ", None),
                    ("43 26", None), ("", None), ("+-9", None), ("0x10", None)]


@pytest.mark.parametrize("text, code", IDENTIFIER_CODES, ids=[repr(t) for t, _ in IDENTIFIER_CODES])
def test_an_epsg_identifier_gives_the_code_its_whole_text_reads_as(text, code):
    i = SR.Identifier("EPSG", text)
    if code is None:
        with pytest.raises(RuntimeError) as e:
            i.get_epsg_code()
        assert str(e.value) == NOT_A_NUMBER
    else:
        got = i.get_epsg_code()
        assert type(got) is int and got == code
    assert SR.Identifier("ME", text).get_epsg_code() == 0  # another authority's text is no EPSG code

def test_units():
    assert type(SR.Unit.meter) is SR.Unit and SR.Unit.meter is not SR.Unit.meter and SR.Unit.meter == SR.Unit.meter
    assert SR.Unit.degree.name == "degree" and SR.Unit.degree.apply(value=180) == pytest.approx(3.14159265358979)
    u = SR.Unit(name="foot", factor=1, identifier=None)
    assert (u.name, u.factor, u.identifier) == ("foot", 1.0, None)
    assert u.deapply(2) == 2.0 and isinstance(u.apply(2), float)
    assert SR.Unit("yard", 0.9144, SR.Identifier.epsg(9096)).identifier.get_epsg_code() == 9096
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        SR.Unit("x", True, None)
    with pytest.raises(TypeError, match="^numeric argument expected, got 'NoneType'$"):
        u.apply(None)
    with pytest.raises(AttributeError,
            match=r"^'tarnex\.terrava\.spatialreferencing\.Unit' object attribute 'degree' is read-only$"):
        u.degree = u
    assert u.degree.name == "degree"


@pytest.mark.parametrize("args, kwargs, values", [
    ((1, 2, 3), {}, (1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 0.0)),
    ((1, 2, 3, 4, 5, 6, 7), {}, (1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0)),
    ((), dict(dx=1, dy=2, dz=3, rx=0.5, ry=0, rz=0, scale=1.5), (1.0, 2.0, 3.0, 0.5, 0.0, 0.0, 1.5)),
])
def test_bursa_wolf_overloads(args, kwargs, values):
    b = tt.spatialreferencing.BursaWolfParameters(*args, **kwargs)
    assert (b.dx, b.dy, b.dz, b.rx, b.ry, b.rz, b.scale) == values
    assert b.equals(SR.BursaWolfParameters(*values)) is True and b.equals(None) is False and b.is_null is False
    assert SR.BursaWolfParameters.null.is_null is True


@pytest.mark.parametrize("args, kwargs, messages", [
    ((), dict(dx=1, dy=2, dz=3, scale=1), 2),
    ((True, 0.0, 0.0), {}, ["numeric argument expected, got 'bool'"] * 2),
])
def test_bursa_wolf_without_a_fitting_overload(args, kwargs, messages):
    with pytest.raises(TypeError) as e:
        SR.BursaWolfParameters(*args, **kwargs)
    (listed,) = e.value.args
    assert isinstance(listed, list) and len(listed) == 2 and all(isinstance(m, str) for m in listed)
    if isinstance(messages, list):
        assert listed == messages


def test_datums_ellipsoids_and_meridians():
    w = SR.Ellipsoid.wgs84
    assert type(w) is SR.Ellipsoid and (w.name, w.semi_major_axis, w.inverse_flattening) == (
        "WGS 84", 6378137.0, 298.257223563)
    assert SR.Ellipsoid.airy.name == "Airy 1830" and w.wgs84 == SR.Ellipsoid.wgs84
    d = SR.GeographicDatum.osgb36
    assert type(d.ellipsoid) is SR.Ellipsoid and d.ellipsoid.name == "Airy 1830"
    assert type(d.to_wgs_84_parameters) is SR.BursaWolfParameters
    mine = SR.GeographicDatum("Mine", None, None, None)
    assert (mine.name, mine.ellipsoid, mine.to_wgs_84_parameters, mine.identifier) == ("Mine", None, None, None)
    mine = SR.GeographicDatum(name="Mine", ellipsoid=w, to_wgs_84_parameters=SR.BursaWolfParameters(1, 2, 3),
                              identifier=None)
    assert mine.ellipsoid == w and mine.to_wgs_84_parameters.dy == 2.0
    assert SR.PrimeMeridian.greenwich.name == "Greenwich"
    assert SR.PrimeMeridian("Paris", 2.33722917, None).longitude == 2.33722917
    assert SR.LocalDatum("Site", 2147483647, None).datum_type == 2147483647
    assert SR.VerticalDatum("Sea", -2147483648, None).datum_type == -2147483648
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        SR.LocalDatum("Site", 2 ** 31, None)
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        SR.VerticalDatum("Sea", True, None)
    with pytest.raises(TypeError, match="^can't build Ellipsoid value from "
                                        "'tarnex.terrava.spatialreferencing.GeographicDatum'$"):
        SR.GeographicDatum("x", d, None, None)
    for name in ("semi_major_axis", "datum_type", "longitude", "ellipsoid", "dx"):
        with pytest.raises(AttributeError, match="^attribute '%s' of '.*' objects is not writable$" % name):
            setattr({"semi_major_axis": w, "datum_type": SR.LocalDatum("a", 1, None),
                     "longitude": SR.PrimeMeridian.greenwich, "ellipsoid": d,
                     "dx": SR.BursaWolfParameters(1, 2, 3)}[name], name, 1)


def test_parameter_builders_keep_their_values():
    p = SR.ProjectedSpatialReferenceSystemParameters()
    p.name = None
    assert p.name is None
    p.projection_method_name = "Mercator"
    p.x_axis = SR.Axis("E", SR.AxisDirection.EAST)
    p.projection_method_identifier = SR.Identifier.epsg(9804)
    assert (p.projection_method_name, p.x_axis.name, p.projection_method_identifier.get_epsg_code()) == (
        "Mercator", "E", 9804)
    p.x_axis = None
    assert p.x_axis is None and p.y_axis is None
    with pytest.raises(TypeError, match="^can't build String from 'int'$"):
        p.name = 1
    with pytest.raises(TypeError,
            match=r"^cannot delete the property 'name' of "
                  r"'tarnex\.terrava\.spatialreferencing\.ProjectedSpatialReferenceSystemParameters' objects$"):
        del p.name
    p.add_projection_parameter("k", 2)
    assert isinstance(p.get_projection_parameter(parameter_name="k"), float)
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        p.add_projection_parameter("k", True)
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        SR.GeographicSpatialReferenceSystemParameters(1)
    g = SR.GeocentricSpatialReferenceSystemParameters()
    with pytest.raises(TypeError, match="^can't build GeocentricAxisesOrder value from 'GeographicAxisesOrder'$"):
        g.axises_order = SR.GeographicAxisesOrder.LONGITUDE_LATITUDE
    g.datum = SR.GeographicDatum.etrs89
    assert type(g.datum) is SR.GeographicDatum and g.datum.name.startswith("European")


def test_transformation_exception_is_a_plain_wrapper():
    assert not issubclass(SR.TransformationException, BaseException)
    SR.TransformationException()
    SR.TransformationException(message=None)
    with pytest.raises(TypeError) as e:
        SR.TransformationException(1)
    assert len(e.value.args[0]) == 2
    t = SR.SpatialReferenceSystemTransformation(SR.SpatialReferenceSystem.wgs84, SR.SpatialReferenceSystem.web_mercator)
    assert type(t.source) is SR.SpatialReferenceSystem and t.target.name == "WGS 84 / Pseudo-Mercator"
    with pytest.raises(TypeError, match="^can't build SpatialReferenceSystem value from 'int'$"):
        SR.SpatialReferenceSystemTransformation(1, None)


@pytest.mark.parametrize("cls, field, other, keywords", [
    (SR.Ellipsoid, "wgs84", "airy", ("ellipsoid1", "ellipsoid2")),
    (SR.GeographicDatum, "wgs84", "osgb36", ("datum1", "datum2")),
    (SR.SpatialReferenceSystem, "wgs84", "nad83", ("srs1", "srs2")),
])
def test_is_equivalent_through_the_class_and_through_an_instance(cls, field, other, keywords):
    a, b, c = getattr(cls, field), getattr(cls, field), getattr(cls, other)
    assert type(vars(cls)["is_equivalent"]).__name__ == "_MixMethodDescrType"
    assert cls.is_equivalent(a, b) is True and cls.is_equivalent(a, c) is False
    assert cls.is_equivalent(**dict(zip(keywords, (a, b)))) is True and cls.is_equivalent(None, None) is False
    assert a.is_equivalent(b) is True and a.is_equivalent(other=c) is False and a.is_equivalent(None) is False
    with pytest.raises(TypeError, match=r"^function takes at most 1 argument \(2 given\)$"):
        a.is_equivalent(a, b)
    with pytest.raises(TypeError, match=r"^function missing required argument '%s' \(pos 2\)$" % keywords[1]):
        cls.is_equivalent(a)


def test_is_equivalent_refuses_another_class():
    with pytest.raises(TypeError) as e:
        SR.GeographicDatum.is_equivalent(SR.Ellipsoid.wgs84, None)
    assert str(e.value) == "can't build GeographicDatum value from 'tarnex.terrava.spatialreferencing.Ellipsoid'"


def test_is_equivalent_reaches_the_static_and_instance_entries(here):
    code = """
import tarnex.terrava as tt
SR = tt.spatialreferencing
e = SR.Ellipsoid.wgs84
SR.Ellipsoid.is_equivalent(e, None); e.is_equivalent(e)
v = SR.SpatialReferenceSystem.create_vertical("h", None, None, None, None)
SR.VerticalSpatialReferenceSystem.is_equivalent(v, None); v.is_equivalent(None)
SR.SpatialReferenceSystem.wgs84.is_equivalent(v)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert [(c[1].rpartition("_")[2], c[2]) for c in r.log.kind("call") if c[2].endswith("IsEquivalent")] == [
        ("84CAA2E3", "call_000_IsEquivalent"), ("84CAA2E3", "call_001_IsEquivalent"),
        ("DD21683A", "call_000_IsEquivalent"), ("7F098C89", "call_000_IsEquivalent"),
        ("DD21683A", "call_001_IsEquivalent")]


def test_enumeration_members_pass_as_numbers():
    # An IntEnum member is a number for Int32 and Double parameters on every version.
    assert SR.LocalDatum("Site", SR.AxisDirection.UP, None).datum_type == 5
    assert SR.Unit("u", 2, None).apply(SR.ParameterType.ANGULAR) == 4.0


def test_a_second_construction_replaces_the_handle_and_a_failed_one_keeps_it():
    before = standin.live_handles()
    u = SR.Unit("first", 1, None)
    old = handle_of(u)
    u.__init__("second", 2, None)
    assert u.name == "second" and not standin.control().standin_is_live(old)
    held = handle_of(u)
    with standin.throwing(W + "WrpCs_Unit_E793FA14", "ctor_000_Unit", "InvalidOperationException", "no"):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidOperationException\): no$"):
            u.__init__("third", 3, None)
    assert handle_of(u) == held and u.name == "second"
    del u
    assert standin.live_handles() == before


def test_the_projection_of_a_projected_system():
    p = SR.SpatialReferenceSystem.osgb_36_british_national_grid.projection
    assert type(p) is SR.Projection and p.name == "Transverse Mercator"
    assert p.get_parameter_value("false_easting", SR.ParameterType.LINEAR) == 400000.0
    assert p.try_get_parameter_value(name="false_northing", type=SR.ParameterType.LINEAR) == -100000.0
    assert p.try_get_parameter_value("scale", SR.ParameterType.OTHER) is None
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): No parameter scale\.$"):
        p.get_parameter_value("scale", SR.ParameterType.OTHER)
    with pytest.raises(TypeError, match="^can't build ParameterType value from 'int'$"):
        p.get_parameter_value("false_easting", 1)
    assert p.linear_parameters_unit.name == "metre" and p.angular_parameters_unit.name == "degree"
    assert p.is_equivalent(None) is False and type(p.is_equivalent(p)) is bool
    assert type(SR.SpatialReferenceSystem.web_mercator.projection) is SR.Projection is not tt.projections.Projection


def test_an_unbound_enumeration_refuses_its_helpers_but_still_converts(run):
    cls = W + "WrpCs_AxisDire_1F91A695"
    code = """
import tarnex.terrava as tt
SR = tt.spatialreferencing
A = SR.AxisDirection
for use in (A._type_of, lambda: A._cast_to(None), lambda: A._reinterpret_obj(None), A.UP._as_uni_enum,
            lambda: A._cast_as(None), lambda: A._is_assignable(None), A.UP.get_type):
    try:
        use()
    except TypeError as e:
        print(e, "|", e.__cause__)
print(A.UP._cast_from(1).code, SR.Axis("z", A.UP).direction.name)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":btp_AsUniEnum"})
    assert r.returncode == 0, r.stderr
    own = missing_message(cls, "btp_AsUniEnum")
    assert r.stdout.splitlines() == [own + " | None"] * 7 + ["0 UP"]
