"""The managed types of the spatial referencing, projection and EPSG members, as the managed library declares
them: Boolean results are bools, class results are of the declared class exactly, parameters of one type
arrive in their order, Single members round to float32 and Double members keep every bit, enumerations have
their names and values."""
import enum

import pytest

import standin
import tarnex.terrava as tt
from member_checks import ONLY_DOUBLE, Ref, call, float32, logged_arguments, made, result

s = tt.spatialreferencing
p = tt.projections
e = tt.epsg
g = tt.geometries
NS = {s: "Tarnex.Terrava.SpatialReferencing", p: "Tarnex.Terrava.Projections", e: "Tarnex.Terrava.Epsg"}
GEOMETRY = ((g.Point(1.0, 2.0),),)
SRS = s.SpatialReferenceSystem
SYSTEMS = [s.GeographicSpatialReferenceSystem, s.ProjectedSpatialReferenceSystem,
           s.GeocentricSpatialReferenceSystem, s.VerticalSpatialReferenceSystem,
           s.CompoundSpatialReferenceSystem, s.LocalSpatialReferenceSystem]


def namespace(owner):
    return next(ns for module, ns in NS.items() if owner.__module__ == module.__name__)


def bare(cls):
    return made(cls, "%s.%s" % (namespace(cls), cls.__name__))


# ---- Boolean results ---------------------------------------------------------------------------------

BOOLEAN = [
    (SRS, "static", "is_equivalent", (s.GeographicSpatialReferenceSystem, s.ProjectedSpatialReferenceSystem)),
    (SRS, "static", "try_create_from_wkt", ("String", Ref)),
    (SRS, "static", "try_create_from_epsg", ("Int32", Ref)),
    (s.Projection, "method", "is_equivalent", (s.Projection,)),
    (s.Axis, "prop", "is_east_west_axis", None),
    (s.Axis, "prop", "is_north_south_axis", None),
    (s.Axis, "prop", "is_up_down_axis", None),
    (s.Axis, "prop", "is_other_axis", None),
    (s.BursaWolfParameters, "method", "equals", (s.BursaWolfParameters,)),
    (s.BursaWolfParameters, "prop", "is_null", None),
    (s.Ellipsoid, "static", "is_equivalent", (s.Ellipsoid, s.Ellipsoid)),
    (s.Ellipsoid, "method", "is_equivalent", (s.Ellipsoid,)),
    (s.Ellipsoid, "prop", "is_valid", None),
    (s.Ellipsoid, "prop", "is_sphere", None),
    (s.GeographicDatum, "static", "is_equivalent", (s.GeographicDatum, s.GeographicDatum)),
    (s.GeographicDatum, "method", "is_equivalent", (s.GeographicDatum,)),
    (s.Identifier, "method", "equals", (s.Identifier,)),
    (p.EllipsoidProperties, "prop", "is_valid", None),
    (p.EllipsoidProperties, "prop", "is_sphere", None),
    (p.Projection, "method", "to_projected", ("Double", "Double", Ref, Ref)),
    (p.Projection, "method", "to_geographic", ("Double", "Double", Ref, Ref)),
    (e.GeographicCrsEntry, "prop", "three_dimensional", None),
    (e.GeographicCrsEntry, "prop", "deprecated", None),
    (e.VerticalCrsEntry, "prop", "up", None),
    # The members with parameters of one type again, by keyword in reverse order.
    (SRS, "static", "is_equivalent", {"srs2": s.ProjectedSpatialReferenceSystem,
                                      "srs1": s.GeographicSpatialReferenceSystem}),
    (s.Ellipsoid, "static", "is_equivalent", {"ellipsoid2": s.Ellipsoid, "ellipsoid1": s.Ellipsoid}),
    (s.GeographicDatum, "static", "is_equivalent", {"datum2": s.GeographicDatum, "datum1": s.GeographicDatum}),
    (p.Projection, "method", "to_projected", {"northing": Ref, "easting": Ref, "latitude": "Double",
                                              "longitude": "Double"}),
    (p.Projection, "method", "to_geographic", {"latitude": Ref, "longitude": Ref, "northing": "Double",
                                               "easting": "Double"}),
] + [(system, how, name, args) for system in SYSTEMS for how, name, args in [
    ("method", "is_equivalent", (s.GeographicSpatialReferenceSystem,)),
    ("method", "validate", (Ref,)),
    ("method", "try_create_transformation_to", (s.ProjectedSpatialReferenceSystem, Ref)),
    ("prop", "is_valid", None),
    ("prop", "is_compound", None),
    ("prop", "is_single", None),
    ("prop", "has_prime_meridian", None),
    ("prop", "has_geographic_datum", None),
]]


@pytest.mark.parametrize("owner, how, name, args", BOOLEAN,
                         ids=["%s.%s:%s" % (o.__name__, n, h) for o, h, n, _ in BOOLEAN])
def test_boolean_results_are_bools(owner, how, name, args):
    assert type(result(owner, how, name, args, namespace(owner))) is bool


# ---- class results -----------------------------------------------------------------------------------
# Read-only properties of a class type that nothing has set give None in the stand-in (the getter reads a
# property never stored); those are read here from objects whose constructor stored them, or left out.

CLASS_RESULTS = [
    (SRS, "static", "create_from_wkt", ((SRS.wgs84.export_to_wkt(),),), SRS),
    (SRS, "static", "create_from_epsg", ((4326,),), SRS),
    (SRS, "static", "create_geographic", (s.GeographicSpatialReferenceSystemParameters, s.Identifier),
     s.GeographicSpatialReferenceSystem),
    (SRS, "static", "create_geocentric", (s.GeocentricSpatialReferenceSystemParameters, s.Identifier),
     s.GeocentricSpatialReferenceSystem),
    (SRS, "static", "create_projected", (s.ProjectedSpatialReferenceSystemParameters, s.Identifier),
     s.ProjectedSpatialReferenceSystem),
    (SRS, "static", "create_vertical", ("String", s.VerticalDatum, s.Unit, s.Axis, s.Identifier),
     s.VerticalSpatialReferenceSystem),
    (SRS, "static", "create_compound", ("String", s.GeographicSpatialReferenceSystem,
                                        s.VerticalSpatialReferenceSystem, s.Identifier),
     s.CompoundSpatialReferenceSystem),
    (SRS, "static", "create_local", ("String", s.LocalDatum, s.Unit, ([],), s.Identifier),
     s.LocalSpatialReferenceSystem),
    (SRS, "field", "wgs84", None, s.GeographicSpatialReferenceSystem),
    (SRS, "field", "web_mercator", None, s.ProjectedSpatialReferenceSystem),
    (SRS, "field", "wgs72", None, s.GeographicSpatialReferenceSystem),
    (SRS, "field", "nad83", None, s.GeographicSpatialReferenceSystem),
    (SRS, "field", "etrs89", None, s.GeographicSpatialReferenceSystem),
    (SRS, "field", "etrs_89_lambert_conformal_conic", None, s.ProjectedSpatialReferenceSystem),
    (SRS, "field", "etrs_89_lambert_azimuthal_equal_area", None, s.ProjectedSpatialReferenceSystem),
    (SRS, "field", "osgb36", None, s.GeographicSpatialReferenceSystem),
    (SRS, "field", "osgb_36_british_national_grid", None, s.ProjectedSpatialReferenceSystem),
    (s.SpatialReferenceSystemTransformation, "method", "transform", GEOMETRY, g.Geometry),
    (s.Unit, "field", "meter", None, s.Unit),
    (s.Unit, "field", "radian", None, s.Unit),
    (s.Unit, "field", "degree", None, s.Unit),
    (s.BursaWolfParameters, "field", "null", None, s.BursaWolfParameters),
    (s.Ellipsoid, "field", "wgs84", None, s.Ellipsoid),
    (s.Ellipsoid, "field", "wgs72", None, s.Ellipsoid),
    (s.Ellipsoid, "field", "grs80", None, s.Ellipsoid),
    (s.Ellipsoid, "field", "airy", None, s.Ellipsoid),
    (s.GeographicDatum, "field", "wgs84", None, s.GeographicDatum),
    (s.GeographicDatum, "field", "wgs72", None, s.GeographicDatum),
    (s.GeographicDatum, "field", "nad83", None, s.GeographicDatum),
    (s.GeographicDatum, "field", "etrs89", None, s.GeographicDatum),
    (s.GeographicDatum, "field", "osgb36", None, s.GeographicDatum),
    (s.PrimeMeridian, "field", "greenwich", None, s.PrimeMeridian),
    (s.Identifier, "static", "epsg", ("Int32",), s.Identifier),
    (p.Projection, "static", "create", (p.ProjectionMethodIdentifier, p.ProjectionParameters), p.Projection),
    (e.CompoundCrsEntry, "static", "create", ("String", "Int32", "Int32"), e.CompoundCrsEntry),
    (e.GeocentricCrsEntry, "static", "create", ("String", "Int32", "Int32"), e.GeocentricCrsEntry),
    (e.GeographicCrsEntry, "static", "create", ("String", "Int32", "Int32", "Int32", "Boolean", "Boolean"),
     e.GeographicCrsEntry),
    (e.ProjectedCrsEntry, "static", "create", ("String", "Int32", "Int32", "Int32", "Int32", "String"),
     e.ProjectedCrsEntry),
    (e.VerticalCrsEntry, "static", "create", ("String", "Int32", "Int32", "Boolean"), e.VerticalCrsEntry),
    (e.EllipsoidEntry, "static", "create", ("String", "Double", "Double"), e.EllipsoidEntry),
    (e.GeographicDatumEntry, "static", "create", ("String", "Int32", "Int32"), e.GeographicDatumEntry),
    (e.PrimeMeridianEntry, "static", "create", ("String", "Double"), e.PrimeMeridianEntry),
    (e.ProjectionMethodEntry, "static", "create", ("String",), e.ProjectionMethodEntry),
    (e.ProjectionParameterValueEntry, "static", "create", ("Int32", "Double"), e.ProjectionParameterValueEntry),
    (e.ToWgs84Entry, "static", "create", ("Single",) * 7, e.ToWgs84Entry),
    (e.UnitEntry, "static", "create", ("String", "Double"), e.UnitEntry),
    (e.VerticalDatumEntry, "static", "create", ("String",), e.VerticalDatumEntry),
    # The members with parameters of one type again, by keyword in reverse order.
    (SRS, "static", "create_compound", {"identifier": s.Identifier, "tail": s.VerticalSpatialReferenceSystem,
                                        "head": s.GeographicSpatialReferenceSystem, "name": "String"},
     s.CompoundSpatialReferenceSystem),
    (e.CompoundCrsEntry, "static", "create", {"vertical_crs_code": "Int32", "horizontal_crs_code": "Int32",
                                              "name": "String"}, e.CompoundCrsEntry),
    (e.GeocentricCrsEntry, "static", "create", {"datum_code": "Int32", "unit_code": "Int32", "name": "String"},
     e.GeocentricCrsEntry),
    (e.GeographicCrsEntry, "static", "create",
     {"deprecated": "Boolean", "three_dimensional": "Boolean", "unit_code": "Int32", "datum_code": "Int32",
      "to_wgs_84_entry_index": "Int32", "name": "String"}, e.GeographicCrsEntry),
    (e.ProjectedCrsEntry, "static", "create",
     {"axises_orientation": "String", "projection_parameters_value_code": "Int32", "projection_method_code": "Int32",
      "unit_code": "Int32", "geog_crs_code": "Int32", "name": "String"}, e.ProjectedCrsEntry),
    (e.VerticalCrsEntry, "static", "create", {"up": "Boolean", "datum_code": "Int32", "unit_code": "Int32",
                                              "name": "String"}, e.VerticalCrsEntry),
    (e.EllipsoidEntry, "static", "create", {"inverse_flattening": "Double", "semi_major_axis": "Double",
                                            "name": "String"}, e.EllipsoidEntry),
    (e.GeographicDatumEntry, "static", "create", {"prime_meridian_code": "Int32", "ellipsoid_code": "Int32",
                                                  "name": "String"}, e.GeographicDatumEntry),
    (e.ToWgs84Entry, "static", "create", {n: "Single" for n in ["scale", "rz", "ry", "rx", "dz", "dy", "dx"]},
     e.ToWgs84Entry),
] + [
    (system, "method", "create_transformation_to", (s.ProjectedSpatialReferenceSystem,),
     s.SpatialReferenceSystemTransformation) for system in SYSTEMS]


@pytest.mark.parametrize("owner, how, name, args, cls", CLASS_RESULTS,
                         ids=["%s.%s" % (o.__name__, n) for o, _, n, _, _ in CLASS_RESULTS])
def test_class_results_are_of_the_declared_class(owner, how, name, args, cls):
    assert type(result(owner, how, name, args, namespace(owner))) is cls


@pytest.mark.parametrize("system", SYSTEMS, ids=[c.__name__ for c in SYSTEMS])
@pytest.mark.parametrize("name, cls", [("get_axis", s.Axis), ("get_unit", s.Unit)])
def test_axis_and_unit_results_are_of_the_declared_class(system, name, cls):
    target = bare(system)
    standin.control().standin_set_int(standin.handle_of(target), b"DimensionsCount", 2)
    assert type(getattr(target, name)(1)) is cls


# Properties that read back what the constructor or a setter stored: the getter's declared class decides.
STORED = [
    (lambda: s.SpatialReferenceSystemTransformation(SRS.wgs84, SRS.web_mercator), "source", SRS),
    (lambda: s.SpatialReferenceSystemTransformation(SRS.wgs84, SRS.web_mercator), "target", SRS),
    (lambda: s.GeographicDatum("d", s.Ellipsoid.wgs84, s.BursaWolfParameters.null, None), "ellipsoid",
     s.Ellipsoid),
    (lambda: s.GeographicDatum("d", s.Ellipsoid.wgs84, s.BursaWolfParameters.null, None),
     "to_wgs_84_parameters", s.BursaWolfParameters),
    (lambda: SRS.wgs84, "as_geographic", s.GeographicSpatialReferenceSystem),
    (lambda: SRS.wgs84, "prime_meridian", s.PrimeMeridian),
    (lambda: SRS.wgs84, "geographic_datum", s.GeographicDatum),
    (lambda: SRS.wgs84, "angular_unit", s.Unit),
    (lambda: SRS.web_mercator, "as_projected", s.ProjectedSpatialReferenceSystem),
    (lambda: SRS.web_mercator, "base", s.GeographicSpatialReferenceSystem),
    (lambda: SRS.web_mercator, "projection", s.Projection),
    (lambda: SRS.web_mercator, "linear_unit", s.Unit),
    (lambda: SRS.web_mercator, "angular_unit", s.Unit),
    (lambda: SRS.web_mercator, "prime_meridian", s.PrimeMeridian),
    (lambda: SRS.web_mercator, "geographic_datum", s.GeographicDatum),
    (lambda: SRS.create_compound("c", SRS.wgs84, SRS.web_mercator, None), "head", SRS),
    (lambda: SRS.create_compound("c", SRS.wgs84, SRS.web_mercator, None), "tail", SRS),
    # The same by keyword in reverse order.
    (lambda: s.SpatialReferenceSystemTransformation(target_srs=SRS.web_mercator, source_srs=SRS.wgs84), "source",
     SRS),
    (lambda: s.SpatialReferenceSystemTransformation(target_srs=SRS.web_mercator, source_srs=SRS.wgs84), "target",
     SRS),
    (lambda: SRS.create_compound(identifier=None, tail=SRS.web_mercator, head=SRS.wgs84, name="c"), "head", SRS),
    (lambda: SRS.create_compound(identifier=None, tail=SRS.web_mercator, head=SRS.wgs84, name="c"), "tail", SRS),
]
SETTABLE = [
    (s.GeographicSpatialReferenceSystemParameters, "datum", s.GeographicDatum),
    (s.GeographicSpatialReferenceSystemParameters, "prime_meridian", s.PrimeMeridian),
    (s.GeographicSpatialReferenceSystemParameters, "angular_unit", s.Unit),
    (s.GeographicSpatialReferenceSystemParameters, "longitude_axis", s.Axis),
    (s.GeographicSpatialReferenceSystemParameters, "latitude_axis", s.Axis),
    (s.ProjectedSpatialReferenceSystemParameters, "linear_unit", s.Unit),
    (s.ProjectedSpatialReferenceSystemParameters, "base", s.GeographicSpatialReferenceSystem),
    (s.ProjectedSpatialReferenceSystemParameters, "x_axis", s.Axis),
    (s.ProjectedSpatialReferenceSystemParameters, "y_axis", s.Axis),
    (s.ProjectedSpatialReferenceSystemParameters, "projection_method_identifier", s.Identifier),
    (s.GeocentricSpatialReferenceSystemParameters, "datum", s.GeographicDatum),
    (s.GeocentricSpatialReferenceSystemParameters, "prime_meridian", s.PrimeMeridian),
    (s.GeocentricSpatialReferenceSystemParameters, "linear_unit", s.Unit),
    (s.GeocentricSpatialReferenceSystemParameters, "x_axis", s.Axis),
    (s.GeocentricSpatialReferenceSystemParameters, "y_axis", s.Axis),
    (s.GeocentricSpatialReferenceSystemParameters, "z_axis", s.Axis),
    (p.ProjectionParameters, "ellipsoid_properties", p.EllipsoidProperties),
]


@pytest.mark.parametrize("make, name, cls", STORED, ids=[n for _, n, _ in STORED])
def test_stored_class_properties_read_back_as_the_declared_class(make, name, cls):
    assert type(getattr(make(), name)) is cls


@pytest.mark.parametrize("owner, name, cls", SETTABLE, ids=["%s.%s" % (o.__name__, n) for o, n, _ in SETTABLE])
def test_settable_class_properties_read_back_as_the_declared_class(owner, name, cls):
    target = owner()
    setattr(target, name, bare(cls))
    assert type(getattr(target, name)) is cls


# Enumeration results are members of the declared enumeration: a getter never given a value reads 0.
ENUMERATION_RESULTS = [
    (s.GeographicSpatialReferenceSystem, "axises_order", s.GeographicAxisesOrder),
    (s.ProjectedSpatialReferenceSystem, "axises_order", s.ProjectedAxisesOrder),
    (s.GeocentricSpatialReferenceSystem, "axises_order", s.GeocentricAxisesOrder),
] + [(system, "type", s.SpatialReferenceSystemType) for system in SYSTEMS]


@pytest.mark.parametrize("owner, name, cls", ENUMERATION_RESULTS,
                         ids=["%s.%s" % (o.__name__, n) for o, n, _ in ENUMERATION_RESULTS])
def test_enumeration_results_are_members_of_the_declared_enumeration(owner, name, cls):
    assert type(getattr(bare(owner), name)) is cls


@pytest.mark.parametrize("owner, cls, member", [
    (s.GeographicSpatialReferenceSystemParameters, s.GeographicAxisesOrder, "LATITUDE_LONGITUDE"),
    (s.ProjectedSpatialReferenceSystemParameters, s.ProjectedAxisesOrder, "YX"),
    (s.GeocentricSpatialReferenceSystemParameters, s.GeocentricAxisesOrder, "ZYX"),
])
def test_axis_orders_of_the_parameters_read_back_as_their_member(owner, cls, member):
    params = owner()
    params.axises_order = cls[member]
    assert params.axises_order is cls[member]


def test_axis_direction_reads_back_as_its_member():
    axis = s.Axis("up", s.AxisDirection.DOWN)
    assert axis.direction is s.AxisDirection.DOWN and axis.name == "up"


IDENTIFIED = [
    lambda i: s.Unit("u", 2.0, i), lambda i: s.PrimeMeridian("m", 2.0, i), lambda i: s.Ellipsoid("e", 2.0, 3.0, i),
    lambda i: s.GeographicDatum("d", None, None, i), lambda i: s.LocalDatum("d", 2, i),
    lambda i: s.VerticalDatum("d", 2, i),
]


@pytest.mark.parametrize("make", IDENTIFIED)
def test_identifiers_read_back_as_identifiers(make):
    made = make(s.Identifier("EPSG", "4326"))
    assert type(made.identifier) is s.Identifier
    assert isinstance(made, s.IdentifiableObject)


# ---- parameters of one type, in order ------------------------------------------------------------------

# (the member, its arguments by keyword, what the result reads back), each called by position and by keyword.
BURSA_WOLF = [("dx", 1.5), ("dy", 2.5), ("dz", 3.5), ("rx", 4.5), ("ry", 5.5), ("rz", 6.5), ("scale", 7.5)]
ELLIPSOID = [("name", "c"), ("semi_major_axis", 6378137.5), ("inverse_flattening", 298.25)]
READ_BACK = [
    (s.BursaWolfParameters, BURSA_WOLF[:3], {"dx": 1.5, "dy": 2.5, "dz": 3.5}),
    (s.BursaWolfParameters, BURSA_WOLF,
     {"dx": 1.5, "dy": 2.5, "dz": 3.5, "rx": 4.5, "ry": 5.5, "rz": 6.5, "scale": 7.5}),
    (s.Ellipsoid, [("name", "e"), ("semi_major_axis", 6378137.5), ("inverse_flattening", 298.25), ("identifier", None)],
     {"semi_major_axis": 6378137.5, "inverse_flattening": 298.25}),
    (p.EllipsoidProperties, ELLIPSOID[1:], {"semi_major_axis": 6378137.5, "inverse_flattening": 298.25}),
    (s.Identifier, [("authority_name", "EPSG"), ("authority_unique_identifier", "4326")],
     {"authority_name": "EPSG", "authority_unique_identifier": "4326"}),
    (e.CompoundCrsEntry.create, [("name", "c"), ("horizontal_crs_code", 11), ("vertical_crs_code", 12)],
     {"name": "c", "horizontal_crs_code": 11, "vertical_crs_code": 12}),
    (e.GeocentricCrsEntry.create, [("name", "c"), ("unit_code", 11), ("datum_code", 12)],
     {"name": "c", "unit_code": 11, "datum_code": 12}),
    (e.GeographicCrsEntry.create, [("name", "c"), ("to_wgs_84_entry_index", 11), ("datum_code", 12), ("unit_code", 13),
                                   ("three_dimensional", True), ("deprecated", False)],
     {"name": "c", "to_wgs_84_entry_index": 11, "datum_code": 12, "unit_code": 13, "three_dimensional": True,
      "deprecated": False}),
    (e.ProjectedCrsEntry.create, [("name", "c"), ("geog_crs_code", 11), ("unit_code", 12),
                                  ("projection_method_code", 13), ("projection_parameters_value_code", 14),
                                  ("axises_orientation", "enu")],
     {"name": "c", "geographic_crs_code": 11, "unit_code": 12, "projection_method_code": 13,
      "projection_parameters_value_code": 14, "axises_orientation": "enu"}),
    (e.VerticalCrsEntry.create, [("name", "c"), ("unit_code", 11), ("datum_code", 12), ("up", True)],
     {"name": "c", "unit_code": 11, "datum_code": 12}),
    (e.EllipsoidEntry, ELLIPSOID, {"semi_major_axis": 6378137.5, "inverse_flattening": 298.25}),
    (e.EllipsoidEntry.create, ELLIPSOID, {"semi_major_axis": 6378137.5, "inverse_flattening": 298.25}),
    (e.GeographicDatumEntry.create, [("name", "c"), ("ellipsoid_code", 11), ("prime_meridian_code", 12)],
     {"ellipsoid_code": 11, "prime_meridian_code": 12}),
    (e.ToWgs84Entry.create, BURSA_WOLF,
     {"dx": 1.5, "dy": 2.5, "dz": 3.5, "rx": 4.5, "ry": 5.5, "rz": 6.5, "scale": 7.5}),
]


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
@pytest.mark.parametrize("callee, args, expected", READ_BACK)
def test_parameters_of_one_type_read_back_in_order(callee, args, expected, by_keyword):
    made = call(callee, args, by_keyword)
    got = {name: getattr(made, name) for name in expected}
    assert got == expected
    assert all(type(got[n]) is type(v) for n, v in expected.items())


def handles(*wrappers):
    from support import logged_handle
    return [logged_handle(w) for w in wrappers]


def logged_in_order():
    """(the member, its arguments by keyword, the entry, what the log shows of its arguments, the expected): the
    calls' parameters of one type."""
    geo, proj = SRS.wgs84, SRS.web_mercator
    e1, e2 = s.Ellipsoid.wgs84, s.Ellipsoid.airy
    d1, d2 = s.GeographicDatum.wgs84, s.GeographicDatum.osgb36
    projection = result(p.Projection, "static", "create", (p.ProjectionMethodIdentifier, p.ProjectionParameters),
                        NS[p])
    return [
        (SRS.is_equivalent, [("srs1", geo), ("srs2", proj)], "call_000_IsEquivalent", slice(0, 2), handles(geo, proj)),
        (SRS.create_compound, [("name", "c"), ("head", geo), ("tail", proj), ("identifier", None)],
         "call_000_CreateCompound", slice(0, 3), ["'c'"] + handles(geo, proj)),
        (s.SpatialReferenceSystemTransformation, [("source_srs", geo), ("target_srs", proj)],
         "ctor_000_SpatialReferenceSystemTransformation", slice(0, 2), handles(geo, proj)),
        (s.Ellipsoid.is_equivalent, [("ellipsoid1", e1), ("ellipsoid2", e2)], "call_000_IsEquivalent", slice(0, 2),
         handles(e1, e2)),
        (s.GeographicDatum.is_equivalent, [("datum1", d1), ("datum2", d2)], "call_000_IsEquivalent", slice(0, 2),
         handles(d1, d2)),
        (projection.to_projected, [("longitude", 1.5), ("latitude", 2.5), ("easting", [None]), ("northing", [None])],
         "call_000_ToProjected", slice(1, 3), ["1.5", "2.5"]),
        (projection.to_geographic, [("easting", 1.5), ("northing", 2.5), ("longitude", [None]), ("latitude", [None])],
         "call_000_ToGeographic", slice(1, 3), ["1.5", "2.5"]),
    ]


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_parameters_of_one_type_reach_the_managed_side_in_order(by_keyword):
    for callee, args, entry, where, expected in logged_in_order():
        assert logged_arguments(lambda: call(callee, args, by_keyword), entry)[where] == expected, entry


# ---- Single and Double ---------------------------------------------------------------------------------

# (the member, its arguments by keyword, the members that read the value only a double holds back, what they
# read), each called by position and by keyword.
V = ONLY_DOUBLE
SEVEN = ["dx", "dy", "dz", "rx", "ry", "rz", "scale"]
AXES = ["semi_major_axis", "inverse_flattening"]
WIDTHS = [
    (e.ToWgs84Entry.create, [(n, V) for n in SEVEN], SEVEN, float32(V)),
    (s.BursaWolfParameters, [(n, V) for n in SEVEN], SEVEN, V),
    (s.Ellipsoid, [("name", "e"), ("semi_major_axis", V), ("inverse_flattening", V), ("identifier", None)], AXES, V),
    (s.PrimeMeridian, [("name", "m"), ("longitude", V), ("identifier", None)], ["longitude"], V),
    (s.Unit, [("name", "u"), ("factor", V), ("identifier", None)], ["factor"], V),
    (p.EllipsoidProperties, [(n, V) for n in AXES], AXES, V),
    (e.EllipsoidEntry, [("name", "c")] + [(n, V) for n in AXES], AXES, V),
    (e.EllipsoidEntry.create, [("name", "c")] + [(n, V) for n in AXES], AXES, V),
    (e.PrimeMeridianEntry, [("name", "c"), ("longitude_in_degrees", V)], ["longitude_in_degrees"], V),
    (e.PrimeMeridianEntry.create, [("name", "c"), ("longitude_in_degrees", V)], ["longitude_in_degrees"], V),
    (e.ProjectionParameterValueEntry, [("parameter_code", 3), ("value", V)], ["value"], V),
    (e.ProjectionParameterValueEntry.create, [("parameter_code", 3), ("value", V)], ["value"], V),
    (e.UnitEntry, [("name", "c"), ("factor", V)], ["factor"], V),
    (e.UnitEntry.create, [("name", "c"), ("factor", V)], ["factor"], V),
]


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
@pytest.mark.parametrize("callee, args, names, back", WIDTHS)
def test_single_and_double_members_keep_their_width(callee, args, names, back, by_keyword):
    made = call(callee, args, by_keyword)
    assert [getattr(made, n) for n in names] == [back] * len(names)


DOUBLE_PROPERTIES = ["false_easting", "false_northing", "latitude_of_origin", "longitude_of_origin",
                     "scale_factor", "latitude_of_first_standard_parallel", "latitude_of_second_standard_parallel",
                     "latitude_of_pseudo_standard_parallel", "azimuth", "rectified_grid_angle", "height_of_origin"]


@pytest.mark.parametrize("name", DOUBLE_PROPERTIES)
def test_projection_parameters_keep_doubles(name):
    params = p.ProjectionParameters()
    setattr(params, name, ONLY_DOUBLE)
    assert getattr(params, name) == ONLY_DOUBLE


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
def test_double_parameters_reach_the_managed_side_whole(by_keyword):
    unit = s.Unit("u", 2.0, None)
    params = s.ProjectedSpatialReferenceSystemParameters()
    projection = result(p.Projection, "static", "create", (p.ProjectionMethodIdentifier, p.ProjectionParameters),
                        NS[p])
    v = ONLY_DOUBLE
    for callee, args, entry, where in [
        (unit.apply, [("value", v)], "call_000_Apply", slice(1, 2)),
        (unit.deapply, [("value", v)], "call_000_Deapply", slice(1, 2)),
        (params.add_projection_parameter, [("parameter_name", "k"), ("value", v)], "call_000_AddProjectionParameter",
         slice(2, 3)),
        (projection.to_projected, [("longitude", v), ("latitude", v), ("easting", [None]), ("northing", [None])],
         "call_000_ToProjected", slice(1, 3)),
        (projection.to_geographic, [("easting", v), ("northing", v), ("longitude", [None]), ("latitude", [None])],
         "call_000_ToGeographic", slice(1, 3)),
    ]:
        logged = logged_arguments(lambda: call(callee, args, by_keyword), entry)[where]
        assert [float(x) for x in logged] == [v] * len(logged), entry


# ---- enumerations ----------------------------------------------------------------------------------------

ENUMERATIONS = [
    (s.AxisDirection, [("INVALID", 0), ("NORTH", 1), ("SOUTH", 2), ("EAST", 3), ("WEST", 4), ("UP", 5),
                       ("DOWN", 6), ("OTHER", 7)]),
    (s.GeocentricAxisesOrder, [("INVALID", -1), ("XYZ", 0), ("XZY", 1), ("YXZ", 2), ("YZX", 3), ("ZXY", 4),
                               ("ZYX", 5)]),
    (s.GeographicAxisesOrder, [("INVALID", -1), ("LONGITUDE_LATITUDE", 0), ("LATITUDE_LONGITUDE", 1)]),
    (s.ParameterType, [("OTHER", 0), ("LINEAR", 1), ("ANGULAR", 2)]),
    (s.ProjectedAxisesOrder, [("INVALID", -1), ("XY", 0), ("YX", 1)]),
    (s.SpatialReferenceSystemType, [("UNKNOWN", 0), ("GEOGRAPHIC", 1), ("GEOCENTRIC", 2), ("PROJECTED", 3),
                                    ("VERTICAL", 4), ("LOCAL", 5)]),
    (p.ProjectionMethodIdentifier, [
        ("INVALID", 0), ("CYLINDRICAL_EQUAL_AREA", 1), ("BONNE", 2), ("CASSINI_SOLDNER", 3),
        ("NEW_ZEALAND_MAP_GRID", 4), ("TRANSVERSE_MERCATOR", 5), ("TRANSVERSE_MERCATOR_SOUTH_ORIENTED", 6),
        ("MERCATOR_ONE_STANDARD_PARALLEL", 7), ("MERCATOR_TWO_STANDARD_PARALLELS", 8),
        ("OBLIQUE_STEREOGRAPHIC", 9), ("STEREOGRAPHIC", 10), ("POLAR_STEREOGRAPHIC", 11), ("EQUIRECTANGULAR", 12),
        ("GNOMONIC", 13), ("ORTHOGRAPHIC", 14), ("LAMBERT_AZIMUTHAL_EQUAL_AREA", 15),
        ("AZIMUTHAL_EQUIDISTANT", 16), ("AZIMUTHAL_EQUIDISTANT_GUAM", 17), ("POLYCONIC", 18),
        ("ALBERS_CONIC_EQUAL_AREA", 19), ("LAMBERT_CONFORMAL_CONIC_ONE_STANDARD_PARALLEL", 20),
        ("LAMBERT_CONFORMAL_CONIC_TWO_STANDARD_PARALLELS", 21), ("LAMBERT_CONFORMAL_CONIC_BELGIUM", 22),
        ("HOTINE_OBLIQUE_MERCATOR", 23), ("HOTINE_OBLIQUE_MERCATOR_AZIMUTH_CENTER", 24), ("KROVAK", 25),
        ("TUNISIA_MINING_GRID", 26), ("COLOMBIA_URBAN", 27), ("PSEUDO_PLATE_CARREE", 28),
        ("GOOGLE_MERCATOR", 29), ("LABORDE_OBLIQUE_MERCATOR", 30), ("SWISS_OBLIQUE_CYLINDRICAL", 31)]),
]


@pytest.mark.parametrize("cls, members", ENUMERATIONS, ids=[c.__name__ for c, _ in ENUMERATIONS])
def test_enumeration_names_and_values(cls, members):
    assert issubclass(cls, enum.IntEnum) and not issubclass(cls, enum.IntFlag)
    assert [(m.name, m.value) for m in cls] == members
    assert all(type(m.value) is int for m in cls)
