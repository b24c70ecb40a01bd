"""The managed types of the spatial referencing, projection and EPSG members, as the managed library declares
them: Boolean results are bools, class results are of the declared class exactly, parameters of one type
arrive in their order, Single members round to float32 and Double members keep every bit, enumerations have
their names and values."""
import standin
import tarnex.terrava as tt
from member_checks import (ANY, ONLY_DOUBLE, Handle, Member, Ref, float32, made_in,
    test_results_are_of_their_declared_type, test_double_properties_keep_every_bit,
    test_stored_properties_read_back_as_their_declared_type, test_enumeration_names_and_values,
    test_arguments_of_one_type_read_back_in_order, test_arguments_of_one_type_reach_their_parameters,
    test_types_have_their_members_and_no_others)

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
    return made_in(cls, namespace(cls))


def dimensions(system, count):
    """A new system of the class `system` that holds `count` dimensions."""
    made = bare(system)
    standin.control().standin_set_int(standin.handle_of(made), b"DimensionsCount", count)
    return made


NAMES = {"tt": tt, "s": s, "p": p, "e": e, "g": g, "SRS": SRS, "bare": bare, "dimensions": dimensions}
PROJECTION = "projection = p.Projection.create(p.ProjectionMethodIdentifier.SWISS_OBLIQUE_CYLINDRICAL, bare(p.ProjectionParameters))\n"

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


# Properties that read back what the constructor or a setter stored: the getter's declared class decides.
KEPT = [
    ("", "s.SpatialReferenceSystemTransformation(SRS.wgs84, SRS.web_mercator).source", SRS),
    ("", "s.SpatialReferenceSystemTransformation(SRS.wgs84, SRS.web_mercator).target", SRS),
    ("", "s.GeographicDatum('d', s.Ellipsoid.wgs84, s.BursaWolfParameters.null, None).ellipsoid", s.Ellipsoid),
    ("", "s.GeographicDatum('d', s.Ellipsoid.wgs84, s.BursaWolfParameters.null, None).to_wgs_84_parameters",
     s.BursaWolfParameters),
    ("", "SRS.wgs84.as_geographic", s.GeographicSpatialReferenceSystem),
    ("", "SRS.wgs84.prime_meridian", s.PrimeMeridian),
    ("", "SRS.wgs84.geographic_datum", s.GeographicDatum),
    ("", "SRS.wgs84.angular_unit", s.Unit),
    ("", "SRS.web_mercator.as_projected", s.ProjectedSpatialReferenceSystem),
    ("", "SRS.web_mercator.base", s.GeographicSpatialReferenceSystem),
    ("", "SRS.web_mercator.projection", s.Projection),
    ("", "SRS.web_mercator.linear_unit", s.Unit),
    ("", "SRS.web_mercator.angular_unit", s.Unit),
    ("", "SRS.web_mercator.prime_meridian", s.PrimeMeridian),
    ("", "SRS.web_mercator.geographic_datum", s.GeographicDatum),
    ("", "SRS.create_compound('c', SRS.wgs84, SRS.web_mercator, None).head", SRS),
    ("", "SRS.create_compound('c', SRS.wgs84, SRS.web_mercator, None).tail", SRS),
    # The same by keyword in reverse order.
    ("", "s.SpatialReferenceSystemTransformation(target_srs=SRS.web_mercator, source_srs=SRS.wgs84).source", SRS),
    ("", "s.SpatialReferenceSystemTransformation(target_srs=SRS.web_mercator, source_srs=SRS.wgs84).target", SRS),
    ("", "SRS.create_compound(identifier=None, tail=SRS.web_mercator, head=SRS.wgs84, name='c').head", SRS),
    ("", "SRS.create_compound(identifier=None, tail=SRS.web_mercator, head=SRS.wgs84, name='c').tail", SRS),
]
# Read-write class properties: (the owner, the property, the class it declares), set to a new object of it.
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



# Enumeration results are members of the declared enumeration: a getter never given a value reads 0.
ENUMERATION_RESULTS = [
    (s.GeographicSpatialReferenceSystem, "axises_order", s.GeographicAxisesOrder),
    (s.ProjectedSpatialReferenceSystem, "axises_order", s.ProjectedAxisesOrder),
    (s.GeocentricSpatialReferenceSystem, "axises_order", s.GeocentricAxisesOrder),
] + [(system, "type", s.SpatialReferenceSystemType) for system in SYSTEMS]
AXIS_ORDERS = [
    (s.GeographicSpatialReferenceSystemParameters, s.GeographicAxisesOrder.LATITUDE_LONGITUDE),
    (s.ProjectedSpatialReferenceSystemParameters, s.ProjectedAxisesOrder.YX),
    (s.GeocentricSpatialReferenceSystemParameters, s.GeocentricAxisesOrder.ZYX),
]
IDENTIFIED = ["s.Unit('u', 2.0, %s)", "s.PrimeMeridian('m', 2.0, %s)", "s.Ellipsoid('e', 2.0, 3.0, %s)",
              "s.GeographicDatum('d', None, None, %s)", "s.LocalDatum('d', 2, %s)", "s.VerticalDatum('d', 2, %s)"]
IDENTIFIER = "s.Identifier('EPSG', '4326')"

# ---- parameters of one type, in order ------------------------------------------------------------------

# (the member, its arguments by keyword, the readers, what they read back), each called by position and by keyword.
BURSA_WOLF = [("dx", "1.5"), ("dy", "2.5"), ("dz", "3.5"), ("rx", "4.5"), ("ry", "5.5"), ("rz", "6.5"),
              ("scale", "7.5")]
SEVEN = ["dx", "dy", "dz", "rx", "ry", "rz", "scale"]
ELLIPSOID = [("name", "'c'"), ("semi_major_axis", "6378137.5"), ("inverse_flattening", "298.25")]
AXES = ["semi_major_axis", "inverse_flattening"]
READ_BACK = [
    ("s.BursaWolfParameters", BURSA_WOLF[:3], ["dx", "dy", "dz"], [1.5, 2.5, 3.5]),
    ("s.BursaWolfParameters", BURSA_WOLF, SEVEN, [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5]),
    ("s.Ellipsoid", ELLIPSOID + [("identifier", "None")], AXES, [6378137.5, 298.25]),
    ("p.EllipsoidProperties", ELLIPSOID[1:], AXES, [6378137.5, 298.25]),
    ("s.Identifier", [("authority_name", "'EPSG'"), ("authority_unique_identifier", "'4326'")],
     ["authority_name", "authority_unique_identifier"], ["EPSG", "4326"]),
    ("e.CompoundCrsEntry.create", [("name", "'c'"), ("horizontal_crs_code", "11"), ("vertical_crs_code", "12")],
     ["name", "horizontal_crs_code", "vertical_crs_code"], ["c", 11, 12]),
    ("e.GeocentricCrsEntry.create", [("name", "'c'"), ("unit_code", "11"), ("datum_code", "12")],
     ["name", "unit_code", "datum_code"], ["c", 11, 12]),
    ("e.GeographicCrsEntry.create", [("name", "'c'"), ("to_wgs_84_entry_index", "11"), ("datum_code", "12"),
                                     ("unit_code", "13"), ("three_dimensional", "True"), ("deprecated", "False")],
     ["name", "to_wgs_84_entry_index", "datum_code", "unit_code", "three_dimensional", "deprecated"],
     ["c", 11, 12, 13, True, False]),
    ("e.ProjectedCrsEntry.create", [("name", "'c'"), ("geog_crs_code", "11"), ("unit_code", "12"),
                                    ("projection_method_code", "13"), ("projection_parameters_value_code", "14"),
                                    ("axises_orientation", "'enu'")],
     ["name", "geographic_crs_code", "unit_code", "projection_method_code", "projection_parameters_value_code",
      "axises_orientation"], ["c", 11, 12, 13, 14, "enu"]),
    ("e.VerticalCrsEntry.create", [("name", "'c'"), ("unit_code", "11"), ("datum_code", "12"), ("up", "True")],
     ["name", "unit_code", "datum_code"], ["c", 11, 12]),
    ("e.EllipsoidEntry", ELLIPSOID, AXES, [6378137.5, 298.25]),
    ("e.EllipsoidEntry.create", ELLIPSOID, AXES, [6378137.5, 298.25]),
    ("e.GeographicDatumEntry.create", [("name", "'c'"), ("ellipsoid_code", "11"), ("prime_meridian_code", "12")],
     ["ellipsoid_code", "prime_meridian_code"], [11, 12]),
    ("e.ToWgs84Entry.create", BURSA_WOLF, SEVEN, [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5]),
]

# Single and Double members: a value only a double holds comes back rounded to 32 bits or whole.
V = repr(ONLY_DOUBLE)
WIDTHS = [
    ("e.ToWgs84Entry.create", [(n, V) for n in SEVEN], SEVEN, [float32(ONLY_DOUBLE)] * 7),
    ("s.BursaWolfParameters", [(n, V) for n in SEVEN], SEVEN, [ONLY_DOUBLE] * 7),
    ("s.Ellipsoid", [("name", "'e'"), ("semi_major_axis", V), ("inverse_flattening", V), ("identifier", "None")],
     AXES, [ONLY_DOUBLE] * 2),
    ("s.PrimeMeridian", [("name", "'m'"), ("longitude", V), ("identifier", "None")], ["longitude"], [ONLY_DOUBLE]),
    ("s.Unit", [("name", "'u'"), ("factor", V), ("identifier", "None")], ["factor"], [ONLY_DOUBLE]),
    ("p.EllipsoidProperties", [(n, V) for n in AXES], AXES, [ONLY_DOUBLE] * 2),
    ("e.EllipsoidEntry", [("name", "'c'")] + [(n, V) for n in AXES], AXES, [ONLY_DOUBLE] * 2),
    ("e.EllipsoidEntry.create", [("name", "'c'")] + [(n, V) for n in AXES], AXES, [ONLY_DOUBLE] * 2),
    ("e.PrimeMeridianEntry", [("name", "'c'"), ("longitude_in_degrees", V)], ["longitude_in_degrees"],
     [ONLY_DOUBLE]),
    ("e.PrimeMeridianEntry.create", [("name", "'c'"), ("longitude_in_degrees", V)], ["longitude_in_degrees"],
     [ONLY_DOUBLE]),
    ("e.ProjectionParameterValueEntry", [("parameter_code", "3"), ("value", V)], ["value"], [ONLY_DOUBLE]),
    ("e.ProjectionParameterValueEntry.create", [("parameter_code", "3"), ("value", V)], ["value"], [ONLY_DOUBLE]),
    ("e.UnitEntry", [("name", "'c'"), ("factor", V)], ["factor"], [ONLY_DOUBLE]),
    ("e.UnitEntry.create", [("name", "'c'"), ("factor", V)], ["factor"], [ONLY_DOUBLE]),
]

# (setup, the member, its arguments by keyword, the entry, what reaches it): the calls' parameters of one type.
PAIRS = ("geo, proj = SRS.wgs84, SRS.web_mercator\ne1, e2 = s.Ellipsoid.wgs84, s.Ellipsoid.airy\n"
         "d1, d2 = s.GeographicDatum.wgs84, s.GeographicDatum.osgb36\n")
UNIT = "unit = s.Unit('u', 2.0, None)\n"
REACHED = [
    (PAIRS, "SRS.is_equivalent", [("srs1", "geo"), ("srs2", "proj")], "call_000_IsEquivalent",
     [Handle("geo"), Handle("proj")]),
    (PAIRS, "SRS.create_compound", [("name", "'c'"), ("head", "geo"), ("tail", "proj"), ("identifier", "None")],
     "call_000_CreateCompound", ["c", Handle("geo"), Handle("proj"), ANY]),
    (PAIRS, "s.SpatialReferenceSystemTransformation", [("source_srs", "geo"), ("target_srs", "proj")],
     "ctor_000_SpatialReferenceSystemTransformation", [Handle("geo"), Handle("proj")]),
    (PAIRS, "s.Ellipsoid.is_equivalent", [("ellipsoid1", "e1"), ("ellipsoid2", "e2")], "call_000_IsEquivalent",
     [Handle("e1"), Handle("e2")]),
    (PAIRS, "s.GeographicDatum.is_equivalent", [("datum1", "d1"), ("datum2", "d2")], "call_000_IsEquivalent",
     [Handle("d1"), Handle("d2")]),
    (PROJECTION, "projection.to_projected", [("longitude", "1.5"), ("latitude", "2.5"), ("easting", "[None]"),
                                            ("northing", "[None]")], "call_000_ToProjected",
     [ANY, 1.5, 2.5] + [ANY] * 4),
    (PROJECTION, "projection.to_geographic", [("easting", "1.5"), ("northing", "2.5"), ("longitude", "[None]"),
                                             ("latitude", "[None]")], "call_000_ToGeographic",
     [ANY, 1.5, 2.5] + [ANY] * 4),
    # Double parameters reach the managed side whole.
    (UNIT, "unit.apply", [("value", V)], "call_000_Apply", [ANY, ONLY_DOUBLE]),
    (UNIT, "unit.deapply", [("value", V)], "call_000_Deapply", [ANY, ONLY_DOUBLE]),
    ("params = s.ProjectedSpatialReferenceSystemParameters()\n", "params.add_projection_parameter",
     [("parameter_name", "'k'"), ("value", V)], "call_000_AddProjectionParameter", [ANY, "k", ONLY_DOUBLE]),
    (PROJECTION, "projection.to_projected", [("longitude", V), ("latitude", V), ("easting", "[None]"),
                                            ("northing", "[None]")], "call_000_ToProjected",
     [ANY, ONLY_DOUBLE, ONLY_DOUBLE] + [ANY] * 4),
    (PROJECTION, "projection.to_geographic", [("easting", V), ("northing", V), ("longitude", "[None]"),
                                             ("latitude", "[None]")], "call_000_ToGeographic",
     [ANY, ONLY_DOUBLE, ONLY_DOUBLE] + [ANY] * 4),
]

DOUBLES = [("", "p.ProjectionParameters()", name) for name in [
    "false_easting", "false_northing", "latitude_of_origin", "longitude_of_origin", "scale_factor",
    "latitude_of_first_standard_parallel", "latitude_of_second_standard_parallel",
    "latitude_of_pseudo_standard_parallel", "azimuth", "rectified_grid_angle", "height_of_origin"]]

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


def named(cls):
    """The expression of a class of this area in NAMES."""
    return next(k for k, m in (("s", s), ("p", p), ("e", e)) if cls.__module__ == m.__name__) + "." + cls.__name__


def member(owner, how, name, args):
    return Member(owner, how, name, args, namespace(owner))


# SpatialReferenceSystem's own members by keyword, its instance members on every system class.
WKT = SRS.wgs84.export_to_wkt()
BY_KEYWORD = (
    [(SRS, "static", "try_create_from_wkt", {"wkt": "String", "value": Ref}, bool),
     (SRS, "static", "create_from_wkt", {"wkt": (WKT,)}, SRS),
     (SRS, "static", "create_from_epsg", {"epsg": (4326,)}, SRS),
     (SRS, "static", "try_create_from_epsg", {"epsg": "Int32", "value": Ref}, bool),
     (SRS, "static", "create_geographic", {"parameters": s.GeographicSpatialReferenceSystemParameters,
                                           "identifier": s.Identifier}, s.GeographicSpatialReferenceSystem),
     (SRS, "static", "create_geocentric", {"parameters": s.GeocentricSpatialReferenceSystemParameters,
                                           "identifier": s.Identifier}, s.GeocentricSpatialReferenceSystem),
     (SRS, "static", "create_projected", {"parameters": s.ProjectedSpatialReferenceSystemParameters,
                                          "identifier": s.Identifier}, s.ProjectedSpatialReferenceSystem),
     (SRS, "static", "create_vertical", {"name": "String", "vertical_datum": s.VerticalDatum, "vertical_unit": s.Unit,
                                         "vertical_axis": s.Axis, "identifier": s.Identifier},
      s.VerticalSpatialReferenceSystem),
     (SRS, "static", "create_local", {"name": "String", "datum": s.LocalDatum, "unit": s.Unit, "axises": ([],),
                                      "identifier": s.Identifier}, s.LocalSpatialReferenceSystem)]
    + [(system, how, name, args, want) for system in SYSTEMS for how, name, args, want in [
        ("method", "validate", {"error_message": Ref}, bool),
        ("method", "try_create_transformation_to", {"target_srs": s.ProjectedSpatialReferenceSystem, "value": Ref},
         bool),
        ("method", "create_transformation_to", {"target_srs": s.ProjectedSpatialReferenceSystem},
         s.SpatialReferenceSystemTransformation),
        ("method", "is_equivalent", {"other": s.GeographicSpatialReferenceSystem}, bool)]])

# The other members of the area by keyword, constructors included: (setup, expression, the declared type).
ID = "s.Identifier(authority_unique_identifier='4326', authority_name='EPSG')"
PROJECTION_OF = "o = bare(s.Projection)\n"
OTHERS = (
    [("", "s.SpatialReferenceSystemTransformation(target_srs=SRS.web_mercator, source_srs=SRS.wgs84)",
      s.SpatialReferenceSystemTransformation),
     ("o = s.SpatialReferenceSystemTransformation(SRS.wgs84, SRS.web_mercator)",
      "o.transform(geometry=g.Point(1.0, 2.0))", g.Geometry),
     ("", "s.TransformationException()", s.TransformationException),
     ("", "s.TransformationException(message='m')", s.TransformationException),
     ("o = SRS.osgb_36_british_national_grid.projection",
      "o.get_parameter_value(type=s.ParameterType.LINEAR, name='false_easting')", float),
     (PROJECTION_OF, "o.is_equivalent(other=bare(s.Projection))", bool),
     ("", "s.Unit(identifier=None, factor=2.5, name='u')", s.Unit),
     ("o = s.Unit('u', 2.5, None)", "o.apply(value=1.5)", float),
     ("o = s.Unit('u', 2.5, None)", "o.deapply(value=1.5)", float),
     ("o = s.Unit('u', 2.5, None)", "o.factor", float),
     ("", "s.Axis(direction=s.AxisDirection.UP, name='h')", s.Axis),
     ("", "s.BursaWolfParameters(dz=3.5, dy=2.5, dx=1.5)", s.BursaWolfParameters),
     ("", "s.BursaWolfParameters(scale=7.5, rz=6.5, ry=5.5, rx=4.5, dz=3.5, dy=2.5, dx=1.5)", s.BursaWolfParameters),
     ("o = s.BursaWolfParameters(1.5, 2.5, 3.5)", "o.equals(other=s.BursaWolfParameters.null)", bool),
     ("o = s.BursaWolfParameters(1.5, 2.5, 3.5)", "o.scale", float),
     ("", "s.Ellipsoid(identifier=None, inverse_flattening=298.25, semi_major_axis=6378137.5, name='e')",
      s.Ellipsoid),
     ("o = s.Ellipsoid.wgs84", "o.is_equivalent(other=s.Ellipsoid.airy)", bool),
     ("o = s.Ellipsoid.wgs84", "o.semi_minor_axis", float),
     ("", "s.GeographicDatum(identifier=None, to_wgs_84_parameters=None, ellipsoid=s.Ellipsoid.wgs84, name='d')",
      s.GeographicDatum),
     ("o = s.GeographicDatum.wgs84", "o.is_equivalent(other=s.GeographicDatum.nad83)", bool),
     ("", "s.LocalDatum(identifier=None, datum_type=3, name='d')", s.LocalDatum),
     ("", "s.PrimeMeridian(identifier=None, longitude=2.5, name='m')", s.PrimeMeridian),
     ("o = s.PrimeMeridian('m', 2.5, None)", "o.longitude", float),
     ("", "s.VerticalDatum(identifier=None, datum_type=3, name='d')", s.VerticalDatum),
     ("", ID, s.Identifier),
     ("", "s.Identifier.epsg(epsg_code=4326)", s.Identifier),
     ("o = " + ID, "o.equals(other=s.Identifier.epsg(4326))", bool),
     ("", "s.GeographicSpatialReferenceSystemParameters()", s.GeographicSpatialReferenceSystemParameters),
     ("", "s.ProjectedSpatialReferenceSystemParameters()", s.ProjectedSpatialReferenceSystemParameters),
     ("", "s.GeocentricSpatialReferenceSystemParameters()", s.GeocentricSpatialReferenceSystemParameters),
     ("o = s.ProjectedSpatialReferenceSystemParameters(); o.add_projection_parameter('n', 2.5)",
      "o.get_projection_parameter(parameter_name='n')", float),
     ("", "p.EllipsoidProperties(inverse_flattening=298.25, semi_major_axis=6378137.5)", p.EllipsoidProperties),
     ("", "p.ProjectionParameters()", p.ProjectionParameters),
     ("", "p.ProjectionException()", p.ProjectionException),
     ("", "p.ProjectionException(message='m')", p.ProjectionException),
     ("", "p.Projection.create(parameters=p.ProjectionParameters(), "
          "projection_method_id=p.ProjectionMethodIdentifier.KROVAK)", p.Projection),
     ("", "e.PrimeMeridianEntry.create(longitude_in_degrees=2.5, name='m')", e.PrimeMeridianEntry),
     ("", "e.ProjectionMethodEntry.create(name='m')", e.ProjectionMethodEntry),
     ("", "e.ProjectionParameterValueEntry.create(value=2.5, parameter_code=8801)", e.ProjectionParameterValueEntry),
     ("", "e.UnitEntry.create(factor=2.5, name='u')", e.UnitEntry),
     ("", "e.VerticalDatumEntry.create(name='d')", e.VerticalDatumEntry),
     ("", "e.EllipsoidEntry(inverse_flattening=298.25, semi_major_axis=6378137.5, name='e')", e.EllipsoidEntry),
     ("", "e.PrimeMeridianEntry(longitude_in_degrees=2.5, name='m')", e.PrimeMeridianEntry),
     ("", "e.ProjectionMethodEntry(name='m')", e.ProjectionMethodEntry),
     ("", "e.ProjectionParameterValueEntry(value=2.5, parameter_code=8801)", e.ProjectionParameterValueEntry),
     ("", "e.UnitEntry(factor=2.5, name='u')", e.UnitEntry),
     ("", "e.VerticalDatumEntry(name='d')", e.VerticalDatumEntry)]
    + [("", "e.%s()" % cls.__name__, cls) for cls in (
        e.CompoundCrsEntry, e.GeocentricCrsEntry, e.GeographicCrsEntry, e.ProjectedCrsEntry, e.VerticalCrsEntry,
        e.GeographicDatumEntry, e.ToWgs84Entry, e.EllipsoidEntry, e.PrimeMeridianEntry, e.ProjectionMethodEntry,
        e.ProjectionParameterValueEntry, e.UnitEntry, e.VerticalDatumEntry)])

RESULTS = (
    [("", member(o, h, n, a), want) for o, h, n, a, want in BY_KEYWORD]
    + OTHERS
    + [("", "dimensions(s.%s, 2).%s(dimension=1)" % (system.__name__, name), cls) for system in SYSTEMS
       for name, cls in (("get_axis", s.Axis), ("get_unit", s.Unit))]
    + [("", member(o, h, n, a), bool) for o, h, n, a in BOOLEAN]
    + [("", member(o, h, n, a), cls) for o, h, n, a, cls in CLASS_RESULTS]
    + [("", "dimensions(s.%s, 2).%s(1)" % (system.__name__, name), cls) for system in SYSTEMS
       for name, cls in (("get_axis", s.Axis), ("get_unit", s.Unit))]
    + KEPT
    + [("", "bare(s.%s).%s" % (o.__name__, n), cls) for o, n, cls in ENUMERATION_RESULTS]
    + [("", "s.Axis('up', s.AxisDirection.DOWN).direction", s.AxisDirection.DOWN),
       ("", "s.Axis('up', s.AxisDirection.DOWN).name", str)]
    + [("", (made % IDENTIFIER) + ".identifier", s.Identifier) for made in IDENTIFIED]
    + [("", "isinstance(%s, s.IdentifiableObject)" % (made % IDENTIFIER), True) for made in IDENTIFIED])
STORED = ([("", named(o) + "()", n, "bare(%s)" % named(cls), cls) for o, n, cls in SETTABLE]
    + [("", "s.%s()" % o.__name__, "axises_order", member, None) for o, member in AXIS_ORDERS])
READ_BACK += WIDTHS

AXIS_UNIT_VALIDATE = "get_axis get_unit validate"
DATUM_MERIDIAN = "has_geographic_datum geographic_datum has_prime_meridian prime_meridian"
MERIDIAN_DATUM = "has_prime_meridian prime_meridian has_geographic_datum geographic_datum"
SYSTEM = "type as_geographic dimensions_count has_prime_meridian has_geographic_datum "
PROJECTED = "type as_projected dimensions_count has_prime_meridian has_geographic_datum "
# The members of each class, in table order (the standard type and cast helpers left out); the class's
# post-initialisation adds the static fields, then the mixed method `is_equivalent`, after its own.
MEMBER_LISTS = [
    (SRS, "try_create_from_wkt create_from_wkt create_from_epsg try_create_from_epsg create_geographic"
          " create_geocentric create_projected create_vertical create_compound create_local validate get_axis get_unit"
          " export_to_wkt try_create_transformation_to create_transformation_to is_equivalent",
     "is_valid type is_compound is_single as_geographic as_projected as_geocentric as_vertical as_local as_compound"
     " dimensions_count has_prime_meridian prime_meridian has_geographic_datum geographic_datum",
     "wgs84 web_mercator wgs72 nad83 etrs89 etrs_89_lambert_conformal_conic etrs_89_lambert_azimuthal_equal_area osgb36"
     " osgb_36_british_national_grid"),
    (s.SpatialReferenceSystemTransformation, "transform", "source target"),
    (s.TransformationException, "", ""),
    (s.GeographicSpatialReferenceSystem, "", SYSTEM + "angular_unit axises_order"),
    (s.ProjectedSpatialReferenceSystem, "", PROJECTED + "base projection linear_unit angular_unit axises_order"),
    (s.GeocentricSpatialReferenceSystem, AXIS_UNIT_VALIDATE, "linear_unit axises_order type as_geocentric"
                                                             " dimensions_count " + DATUM_MERIDIAN),
    (s.VerticalSpatialReferenceSystem, AXIS_UNIT_VALIDATE + " is_equivalent",
     "vertical_unit vertical_datum type as_vertical dimensions_count " + DATUM_MERIDIAN),
    (s.CompoundSpatialReferenceSystem, AXIS_UNIT_VALIDATE + " is_equivalent",
     "type as_geographic as_projected is_compound as_compound head tail dimensions_count " + MERIDIAN_DATUM),
    (s.LocalSpatialReferenceSystem, "validate get_axis get_unit is_equivalent",
     "type as_local local_datum unit dimensions_count " + MERIDIAN_DATUM),
    (s.GeographicSpatialReferenceSystemParameters, "",
     "name datum prime_meridian angular_unit longitude_axis latitude_axis axises_order"),
    (s.ProjectedSpatialReferenceSystemParameters, "add_projection_parameter get_projection_parameter",
     "name linear_unit base x_axis y_axis axises_order projection_method_name projection_method_identifier"),
    (s.GeocentricSpatialReferenceSystemParameters, "",
     "name datum prime_meridian linear_unit x_axis y_axis z_axis axises_order"),
    (s.Projection, "get_parameter_value try_get_parameter_value is_equivalent",
     "linear_parameters_unit angular_parameters_unit parameters_names"),
    (s.Unit, "apply deapply", "factor", "meter radian degree"),
    (s.Axis, "", "name direction is_east_west_axis is_north_south_axis is_up_down_axis is_other_axis"),
    (s.BursaWolfParameters, "equals", "dx dy dz rx ry rz scale is_null", "null"),
    (s.Ellipsoid, "is_equivalent", "is_valid is_sphere semi_major_axis inverse_flattening semi_minor_axis",
     "wgs84 wgs72 grs80 airy"),
    (s.GeographicDatum, "is_equivalent", "ellipsoid to_wgs_84_parameters", "wgs84 wgs72 nad83 etrs89 osgb36"),
    (s.LocalDatum, "", "datum_type"),
    (s.PrimeMeridian, "", "longitude", "greenwich"),
    (s.VerticalDatum, "", "datum_type"),
    (s.IdentifiableObject, "", "name epsg_code identifier"),
    (s.Identifier, "epsg get_epsg_code equals", "authority_name authority_unique_identifier"),
    (p.EllipsoidProperties, "", "is_valid is_sphere semi_major_axis semi_minor_axis inverse_flattening"
                                " first_eccentricity first_eccentricity_squared"),
    (p.Projection, "create to_projected to_geographic", ""),
    (p.ProjectionException, "", ""),
    (p.ProjectionParameters, "", "ellipsoid_properties false_easting false_northing latitude_of_origin"
                                 " longitude_of_origin scale_factor latitude_of_first_standard_parallel"
                                 " latitude_of_second_standard_parallel latitude_of_pseudo_standard_parallel azimuth"
                                 " rectified_grid_angle height_of_origin"),
    (e.EpsgDatabase, "", ""),
    (e.CompoundCrsEntry, "create", "name horizontal_crs_code vertical_crs_code"),
    (e.GeocentricCrsEntry, "create", "name unit_code datum_code"),
    (e.GeographicCrsEntry, "create", "name to_wgs_84_entry_index datum_code unit_code three_dimensional deprecated"),
    (e.ProjectedCrsEntry, "create", "name geographic_crs_code unit_code projection_method_code"
                                    " projection_parameters_value_code axises_orientation"),
    (e.VerticalCrsEntry, "create", "name unit_code datum_code up"),
    (e.EllipsoidEntry, "create", "name semi_major_axis inverse_flattening"),
    (e.GeographicDatumEntry, "create", "name ellipsoid_code prime_meridian_code"),
    (e.PrimeMeridianEntry, "create", "name longitude_in_degrees"),
    (e.ProjectionMethodEntry, "create", "name"),
    (e.ProjectionParameterValueEntry, "create", "parameter_code value"),
    (e.ToWgs84Entry, "create", "dx dy dz rx ry rz scale"),
    (e.UnitEntry, "create", "name factor"),
    (e.VerticalDatumEntry, "create", "name"),
]
