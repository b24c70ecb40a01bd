"""Spatial reference systems: the well-known static fields, the factories and how results are wrapped, the
by-reference outputs of the `try_` methods and `validate`, and the concrete systems' own members."""

import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of
from support import missing_message

SR = tt.spatialreferencing
S = SR.SpatialReferenceSystem
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing."
BASE = W + "WrpCs_SpatialR_DD21683A"
HOLDER_MESSAGE = "argument should be empty list or list contains default value, not '%s'"


# Each static system with EPSG's name and code, and its geodetic datum's (a projected system's that of its base),
# which is also the datum's own static field.
@pytest.mark.parametrize("field, cls, name, code, datum, datum_name, datum_code", [
    ("wgs84", SR.GeographicSpatialReferenceSystem, "WGS 84", 4326, "wgs84", "World Geodetic System 1984", 6326),
    ("web_mercator", SR.ProjectedSpatialReferenceSystem, "WGS 84 / Pseudo-Mercator", 3857,
     "wgs84", "World Geodetic System 1984", 6326),
    ("wgs72", SR.GeographicSpatialReferenceSystem, "WGS 72", 4322, "wgs72", "World Geodetic System 1972", 6322),
    ("nad83", SR.GeographicSpatialReferenceSystem, "NAD83", 4269, "nad83", "North American Datum 1983", 6269),
    ("etrs89", SR.GeographicSpatialReferenceSystem, "ETRS89", 4258,
     "etrs89", "European Terrestrial Reference System 1989", 6258),
    ("etrs_89_lambert_conformal_conic", SR.ProjectedSpatialReferenceSystem, "ETRS89 / LCC Europe", 3034,
     "etrs89", "European Terrestrial Reference System 1989", 6258),
    ("etrs_89_lambert_azimuthal_equal_area", SR.ProjectedSpatialReferenceSystem, "ETRS89 / LAEA Europe", 3035,
     "etrs89", "European Terrestrial Reference System 1989", 6258),
    ("osgb36", SR.GeographicSpatialReferenceSystem, "OSGB 1936", 4277,
     "osgb36", "Ordnance Survey of Great Britain 1936", 6277),
    ("osgb_36_british_national_grid", SR.ProjectedSpatialReferenceSystem, "OSGB 1936 / British National Grid",
     27700, "osgb36", "Ordnance Survey of Great Britain 1936", 6277),
])
def test_static_fields_are_new_wrappers_of_the_declared_class(field, cls, name, code, datum, datum_name,
                                                               datum_code):
    first, second = getattr(S, field), getattr(S, field)
    assert type(first) is cls and first is not second and first == second
    assert (first.name, first.epsg_code) == (name, code)
    d = first.geographic_datum
    assert first.has_geographic_datum is True and type(d) is SR.GeographicDatum
    assert (d.name, d.epsg_code, d.identifier.get_epsg_code()) == (datum_name, datum_code, datum_code)
    assert d == getattr(SR.GeographicDatum, datum)
    assert getattr(SR.GeographicSpatialReferenceSystem, field) == first
    assert getattr(first, field) == first  # through an instance too
    assert type(vars(S)[field]).__name__ == "_FieldDescrType"
    # the interpreter shortens the type's name to 50 characters before 3.12
    with pytest.raises(AttributeError, match=r"^'tarnex\.terrava\.spatialreferencing\.\w+' object attribute '%s' is "
                                             "read-only$" % field):
        setattr(first, field, None)


def test_factories_give_plain_base_wrappers_and_the_as_properties_the_concrete_view():
    s = S.create_from_epsg(4326)
    assert type(s) is S and s.type is SR.SpatialReferenceSystemType.GEOGRAPHIC
    assert type(s.as_geographic) is SR.GeographicSpatialReferenceSystem and s.as_projected is None
    p = S.create_from_wkt(S.web_mercator.export_to_wkt())
    assert type(p) is S and p.epsg_code == 3857
    assert type(p.as_projected.base) is SR.GeographicSpatialReferenceSystem
    assert p.as_projected.base.name == "WGS 84"
    assert p.as_projected.axises_order is SR.ProjectedAxisesOrder.XY
    assert S.wgs84.axises_order is SR.GeographicAxisesOrder.LONGITUDE_LATITUDE
    assert type(S.wgs84.geographic_datum.ellipsoid) is SR.Ellipsoid


@pytest.mark.parametrize("call, error, text", [
    (lambda: S.create_from_epsg(True), TypeError, "integer argument expected, got 'bool'"),
    (lambda: S.create_from_epsg(2 ** 31), OverflowError, "value '2147483648' is out of the INT32 range"),
    (lambda: S.create_from_epsg(1), RuntimeError, "Proxy error(ArgumentException): Unknown EPSG code 1."),
    (lambda: S.create_from_wkt(3), TypeError, "can't build String from 'int'"),
    (lambda: S.wgs84.get_axis(2), RuntimeError, "Proxy error(ArgumentOutOfRangeException): dimension 2"),
    (lambda: S.wgs84.create_transformation_to(5), TypeError, "can't build SpatialReferenceSystem value from 'int'"),
])
def test_failures(call, error, text):
    with pytest.raises(error) as e:
        call()
    assert str(e.value) == text


@pytest.mark.parametrize("method, good, bad", [
    ("try_create_from_epsg", 4326, 12),
    ("try_create_from_wkt", 'GEOGCS["WGS 84",AUTHORITY["EPSG","4326"]]', "nonsense"),
])
def test_try_factories_write_their_output_into_the_holder(method, good, bad):
    factory = getattr(S, method)
    holder = []
    assert factory(good, holder) is True
    assert len(holder) == 1 and type(holder[0]) is S and holder[0].epsg_code == 4326
    holder = [None, 7]
    assert factory(bad, holder) is False
    assert holder == [None, 7]  # element 0 replaced by the null output, the rest kept
    holder = [S.wgs84]
    assert factory(good, holder) is True and holder[0] is not None and type(holder[0]) is S


# A WKT's EPSG authority code: the whole text between its quotes, a whole number of 32 bits; a text with
# anything else there, or a number beyond 32 bits, is no system's text.
AUTHORITY_CODES = [("4326", 4326), ("4269", 4269), ("4326x", None), ("x4326", None), (" 4326", None), ("", None),
                   ("4294971622", None), ("2147483648", None)]


@pytest.mark.parametrize("code, epsg", AUTHORITY_CODES, ids=[repr(c) for c, _ in AUTHORITY_CODES])
def test_a_wkt_s_authority_code_is_read_whole(code, epsg):
    text = 'GEOGCS["WGS 84",AUTHORITY["EPSG","%s"]]' % code
    holder = [None]
    if epsg is None:
        with pytest.raises(RuntimeError) as e:
            S.create_from_wkt(text)
        assert str(e.value) == "Proxy error(ArgumentException): The text is no spatial reference system WKT."
        assert S.try_create_from_wkt(text, holder) is False and holder == [None]
    else:
        s = S.create_from_wkt(text)
        assert type(s) is S and s.epsg_code == epsg
        assert S.try_create_from_wkt(text, holder) is True and holder[0].epsg_code == epsg


@pytest.mark.parametrize("holder, error, text", [
    ((), TypeError, HOLDER_MESSAGE % "tuple"),
    (type("L", (list,), {})(), TypeError, HOLDER_MESSAGE % "L"),
    ([7], TypeError, "can't build SpatialReferenceSystem value from 'int'"),
])
def test_try_factory_holder_refused(holder, error, text):
    with pytest.raises(error) as e:
        S.try_create_from_epsg(4326, holder)
    assert str(e.value) == text


def test_a_managed_exception_leaves_the_holder_alone():
    holder = [None, "kept"]
    with standin.throwing(BASE, "call_000_TryCreateFromEpsg", "InvalidOperationException", "no"):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidOperationException\): no$"):
            S.try_create_from_epsg(4326, holder)
    assert holder == [None, "kept"]


def test_try_create_transformation_to():
    holder = []
    assert S.wgs84.try_create_transformation_to(S.web_mercator, holder) is True
    t = holder[0]
    assert type(t) is SR.SpatialReferenceSystemTransformation
    assert type(t.source) is S and t.source.name == "WGS 84" and t.target.name == "WGS 84 / Pseudo-Mercator"
    assert S.wgs84.try_create_transformation_to(None, holder) is False and holder == [None]
    holder = [t]
    assert S.wgs84.try_create_transformation_to(S.wgs72, holder) and holder[0].target.name == "WGS 72"
    with pytest.raises(TypeError, match="^can't build SpatialReferenceSystemTransformation value from"):
        S.wgs84.try_create_transformation_to(S.wgs72, [S.wgs72])


@pytest.mark.parametrize("holder, after", [
    ([], ["The system is valid."]),
    ([None], ["The system is valid."]),
    (["asked", "second"], ["asked", "second"]),
])
def test_validate_writes_the_message_into_the_holder(holder, after):
    for system in (S.wgs84, S.create_from_epsg(4326)):
        h = list(holder)
        assert system.validate(h) is True and h == after


def test_validate_with_an_empty_output_gives_none():
    system = S.create_from_epsg(27700)
    standin.set_behaviour(handle_of(system), "validate_null")
    holder = ["in"]
    assert system.validate(holder) is True and holder == [None]
    with pytest.raises(TypeError, match="^can't build String from 'int'$"):
        system.validate([1])
    with pytest.raises(TypeError, match="^" + HOLDER_MESSAGE % "tuple" + "$"):
        system.validate(())


def test_systems_from_parameters_keep_what_the_parameters_held():
    p = SR.GeographicSpatialReferenceSystemParameters()
    p.name = "Mine"
    p.datum = SR.GeographicDatum.wgs84
    p.angular_unit = SR.Unit.degree
    p.axises_order = SR.GeographicAxisesOrder.LATITUDE_LONGITUDE
    g = S.create_geographic(p, SR.Identifier("ME", "1"))
    assert type(g) is SR.GeographicSpatialReferenceSystem
    assert (g.name, g.axises_order, g.angular_unit.name) == ("Mine", SR.GeographicAxisesOrder.LATITUDE_LONGITUDE,
                                                            "degree")
    assert g.identifier.authority_name == "ME" and g.has_geographic_datum and not g.has_prime_meridian
    q = SR.ProjectedSpatialReferenceSystemParameters()
    q.base = g
    q.name = "Projected"
    prj = S.create_projected(q, None)
    assert type(prj) is SR.ProjectedSpatialReferenceSystem and prj.base.name == "Mine" and prj.identifier is None
    c = SR.GeocentricSpatialReferenceSystemParameters()
    gc_ = S.create_geocentric(c, None)
    assert gc_.dimensions_count == 3 and [gc_.get_axis(i).name for i in range(3)] == ["X", "Y", "Z"]
    assert gc_.type is SR.SpatialReferenceSystemType.GEOCENTRIC


def test_compound_and_vertical_systems():
    v = S.create_vertical("Height", SR.VerticalDatum("Mean sea level", 2005, None), SR.Unit.meter,
                          SR.Axis("Up", SR.AxisDirection.UP), None)
    assert type(v) is SR.VerticalSpatialReferenceSystem and v.vertical_datum.datum_type == 2005
    assert v.get_axis(0).direction is SR.AxisDirection.UP and v.get_unit(0).name == "metre"
    c = S.create_compound("Both", S.wgs84, v, None)
    assert type(c) is SR.CompoundSpatialReferenceSystem and c.is_compound and c.dimensions_count == 3
    assert type(c.head) is S and type(c.tail) is S
    assert type(c.head.as_geographic) is SR.GeographicSpatialReferenceSystem and c.tail.as_geographic is None
    assert c.as_compound == c and c.as_geographic is None
    # A geographic head is accepted where a geographic system is expected; a vertical tail is not.
    q = SR.ProjectedSpatialReferenceSystemParameters()
    q.base = c.head
    assert q.base.name == "WGS 84"
    with pytest.raises(TypeError) as e:
        q.base = c.tail.as_vertical
    assert str(e.value) == ("can't build GeographicSpatialReferenceSystem value from "
                            "'tarnex.terrava.spatialreferencing.VerticalSpatialReferenceSystem'")


@pytest.mark.parametrize("cls, entries", [
    (SR.GeocentricSpatialReferenceSystem, ("call_000_GetAxis", "call_000_GetUnit", "call_000_Validate")),
    (SR.VerticalSpatialReferenceSystem, ("call_000_GetAxis", "call_000_GetUnit", "call_000_Validate")),
])
def test_relisted_members_are_the_class_own(cls, entries):
    assert {"get_axis", "get_unit", "validate"} <= set(vars(cls))
    assert "get_axis" not in vars(SR.GeographicSpatialReferenceSystem)
    assert "type" in vars(cls) and "export_to_wkt" not in vars(cls)


def test_relisted_members_reach_the_class_own_entries(here):
    code = """
import tarnex.terrava as tt
SR = tt.spatialreferencing
S = SR.SpatialReferenceSystem
p = SR.GeocentricSpatialReferenceSystemParameters()
g = S.create_geocentric(p, None)
g.get_axis(dimension=0)
g.validate([])
S.wgs84.get_axis(0)
g.export_to_wkt()
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    gcc = W + "WrpCs_Geocentr_8C57ED13"
    assert [(c[1], c[2]) for c in r.log.kind("call") if c[1] in (gcc, BASE) and c[2].startswith("call_")] == [
        (BASE, "call_000_CreateGeocentric"), (gcc, "call_000_GetAxis"), (gcc, "call_000_Validate"),
        (BASE, "call_000_GetAxis"), (BASE, "call_000_ExportToWkt")]


def test_try_failure_releases_the_output_once(run):
    # A wrapper that cannot be made (its class is unusable) releases the output through the release slot.
    code = """
import gc, standin, tarnex.terrava as tt
S = tt.spatialreferencing.SpatialReferenceSystem
before = standin.live_handles()
holder = []
try:
    S.wgs84.try_create_transformation_to(S.wgs72, holder)
except TypeError as e:
    print("TypeError", holder)
gc.collect()
print(standin.live_handles() - before)
"""
    cls = W + "WrpCs_SpatialR_7CD46497"
    r = run(code, {"TARNEX_STANDIN_MISSING": cls + ":btp_IsAssignable"})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["TypeError []", "0"]
    assert r.log.errors() == []


def test_a_failure_after_the_output_was_written_releases_it():
    system = S.create_from_epsg(4326)
    standin.set_behaviour(handle_of(system), "fail_after_output")
    before = standin.live_handles()
    holder = []
    with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidOperationException\): late$"):
        system.try_create_transformation_to(S.wgs72, holder)
    assert holder == [] and standin.live_handles() == before


def test_local_systems_take_their_axes_as_a_collection(here):
    code = """
import tarnex.terrava as tt
SR = tt.spatialreferencing
S = SR.SpatialReferenceSystem
axes = [SR.Axis("x", SR.AxisDirection.EAST), SR.Axis("y", SR.AxisDirection.NORTH)]
local = S.create_local("Site", SR.LocalDatum("d", 1, None), SR.Unit.meter, axes, None)
print(type(local).__name__, local.dimensions_count, local.local_datum.name, local.unit.name, local.type.name)
print(S.create_local("Up", None, None, (SR.Axis("z", SR.AxisDirection.UP),), None).dimensions_count)
for bad in (5, None):
    try:
        S.create_local("x", None, None, bad, None)
    except (TypeError, RuntimeError) as e:
        print(e)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["LocalSpatialReferenceSystem 2 d metre LOCAL", "1",
                                     "can't build ICollection value from 'int'",
                                     "Proxy error(ArgumentNullException): axises"]
    kinds = [c[6].partition(":")[0] for c in r.log.calls(BASE, "call_000_CreateLocal")]
    assert kinds == ["2", "4", "0"]  # the list itself, the tuple as a sized iterable, None as null


def test_a_local_system_gives_back_the_axes_it_was_made_with():
    axes = [SR.Axis("x", SR.AxisDirection.EAST), SR.Axis("h", SR.AxisDirection.UP)]
    local = S.create_local("Site", None, None, axes, None)
    assert len(axes) == 2 and all(type(a) is SR.Axis for a in axes)  # read, not changed
    own, base = [local.get_axis(i) for i in range(2)], [S.get_axis(local, i) for i in range(2)]
    assert [(a.name, a.direction) for a in own] == [("x", SR.AxisDirection.EAST), ("h", SR.AxisDirection.UP)]
    assert all(standin.control().standin_same_object(handle_of(a), handle_of(b))
               for got in (own, base) for a, b in zip(got, axes))
    assert S.create_local("Up", None, None, (SR.Axis("z", SR.AxisDirection.UP),), None).get_axis(0).name == "z"
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): dimension 2$"):
        local.get_axis(2)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(PythonException\): TypeError: can't build Axis value "
                                           r"from 'int'$"):
        S.create_local("Bad", None, None, [axes[0], 5], None)


def test_parameters_names_is_a_live_view():
    p = S.create_from_epsg(3857).as_projected.projection
    names = p.parameters_names
    assert type(names).__name__ == "_IListWrapper_CBE911FC" and list(names) == ["false_easting", "false_northing"]
    names.append("scale")
    assert len(p.parameters_names) == 3 and p.parameters_names[2] == "scale"


def test_transform_gives_a_geometry_wrapper_whatever_the_run_time_class():
    t = SR.SpatialReferenceSystemTransformation(S.wgs84, target_srs=S.web_mercator)
    point = tt.geometries.Point(1.0, 2.0)
    moved = t.transform(point)
    assert type(moved) is tt.geometries.Geometry and str(moved) == "Tarnex.Terrava.Geometries.Point"
    assert moved.as_text() == "POINT (1 2)" and not standin.control().standin_same_object(
        handle_of(moved), handle_of(point))
    assert tt.geometries.IPoint._cast_as(moved).value.x == 1.0
    assert t.transform(geometry=None) is None
    with pytest.raises(TypeError, match="^can't build IGeometry value from 'int'$"):
        t.transform(5)
    with pytest.raises(TypeError, match=r"^can't build IGeometry value from "
                                        r"'tarnex\.terrava\.spatialreferencing\.GeographicSpatialReferenceSystem'$"):
        t.transform(S.wgs84)


def test_transform_passes_the_geometry_and_null_through(here):
    r = here("""
import tarnex.terrava as tt
SR = tt.spatialreferencing
t = SR.SpatialReferenceSystemTransformation(SR.SpatialReferenceSystem.wgs84, None)
t.transform(None)
t.transform(tt.geometries.Geometry.from_text("LINESTRING (0 0, 1 1)"))
""")
    assert r.returncode == 0, r.stderr
    calls = r.log.calls(W + "WrpCs_SpatialR_7CD46497", "call_000_Transform")
    assert calls[0][4] == "0:0x0" and calls[1][4].startswith("0:0x") and calls[1][4] != "0:0x0"


def test_a_failing_transform_raises_the_managed_error_and_leaks_nothing():
    t = SR.SpatialReferenceSystemTransformation(S.wgs84, S.web_mercator)
    before = standin.live_handles()
    with standin.throwing(W + "WrpCs_SpatialR_7CD46497", "call_000_Transform", "TransformationException", "no way"):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(TransformationException\): no way$"):
            t.transform(tt.geometries.Point(1.0, 2.0))
    assert standin.live_handles() == before


def test_an_unbound_base_system_poisons_the_six_concrete_systems(run):
    code = """
import tarnex.terrava as tt
SR = tt.spatialreferencing
for name in ("Geographic", "Projected", "Geocentric", "Vertical", "Compound", "Local"):
    cls = getattr(SR, name + "SpatialReferenceSystem")
    for use in (cls._type_of, cls, lambda: cls._cast_as(None), lambda: cls.wgs84):
        try:
            use()
        except TypeError as e:
            print(e, "|", e.__cause__)
print(SR.Axis("z", SR.AxisDirection.UP).name, SR.Unit.meter.name)
"""
    r = run(code, {"TARNEX_STANDIN_MISSING": BASE + ":get_IsValid"})
    assert r.returncode == 0, r.stderr
    own = missing_message(BASE, "get_IsValid")
    chained = "one or more refereced type is not initialized | " + own
    # The static fields are the base's own: they report the base's failure itself.
    assert r.stdout.splitlines() == [chained, chained, chained, own + " | None"] * 6 + ["z metre"]
