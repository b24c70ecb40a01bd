"""The managed types of the geometry members, as the managed library declares them: Boolean results are
bools, declared-class results are of that class exactly (never a base), parameters of one type arrive in their
order, Double members keep every bit, enumerations have their names and values. A member of a base class is
called through the base (`Curve.to_editable(line)`) so that the base's own entry answers."""
import enum

import pytest

import tarnex.terrava as tt
from member_checks import ONLY_DOUBLE, call, logged_arguments

g = tt.geometries


def view(interface, obj):
    """`obj` seen through an interface wrapper."""
    result = interface._cast_as(obj)
    assert result.code != 0
    return result.value


def point():
    return g.Point(1.0, 2.0)


def line():
    return g.LineString([g.Point(0.0, 0.0), g.Point(1.0, 1.0)])


def ring():
    return g.LinearRing([g.Point(0.0, 0.0), g.Point(1.0, 0.0), g.Point(1.0, 1.0), g.Point(0.0, 0.0)])


def arc():
    return g.CircularString([g.Point(0.0, 0.0), g.Point(1.0, 1.0), g.Point(2.0, 0.0)])


# A sample of every geometry type, and the interface it is seen through for the interface rows.
SAMPLES = {
    g.Point: point, g.LineString: line, g.LinearRing: ring, g.CircularString: arc,
    g.CompoundCurve: lambda: g.CompoundCurve([line()]), g.Polygon: lambda: g.Polygon(ring()),
    g.CurvePolygon: lambda: g.CurvePolygon(ring()), g.GeometryCollection: lambda: g.GeometryCollection(),
    g.MultiPoint: lambda: g.MultiPoint(), g.MultiCurve: lambda: g.MultiCurve(),
    g.MultiLineString: lambda: g.MultiLineString(), g.MultiSurface: lambda: g.MultiSurface(),
    g.MultiPolygon: lambda: g.MultiPolygon(),
}
# Abstract classes and interfaces: the sample their members are called on.
ON = {g.Geometry: point, g.Curve: line, g.Surface: SAMPLES[g.Polygon], g.IGeometry: point, g.ICurve: line,
      g.IPoint: point, g.ILineString: line, g.ILinearRing: ring, g.ICircularString: arc,
      g.ICompoundCurve: SAMPLES[g.CompoundCurve], g.ISurface: SAMPLES[g.Polygon], g.IPolygon: SAMPLES[g.Polygon],
      g.ICurvePolygon: SAMPLES[g.CurvePolygon], g.IGeometryCollection: SAMPLES[g.GeometryCollection],
      g.IMultiPoint: SAMPLES[g.MultiPoint], g.IMultiCurve: SAMPLES[g.MultiCurve],
      g.IMultiLineString: SAMPLES[g.MultiLineString], g.IMultiSurface: SAMPLES[g.MultiSurface],
      g.IMultiPolygon: SAMPLES[g.MultiPolygon]}
ON.update(SAMPLES)
INTERFACES = {t for t in ON if t.__name__.startswith("I") and t.__name__[1].isupper()}


def receiver(owner):
    obj = ON[owner]()
    return view(owner, obj) if owner in INTERFACES else obj


def member(owner, name):
    """The member `name` of `owner` bound to a sample: a property's value, or the method to call."""
    target = receiver(owner)
    attribute = vars(owner).get(name)
    if attribute is None:
        raise AssertionError("%s lists no member %s of its own" % (owner.__name__, name))
    return attribute.__get__(target, owner)


def extent():
    return tt.Extent(0.0, 0.0, 5.0, 5.0, None)


# ---- Boolean results ---------------------------------------------------------------------------------
# (owner, member, arguments): None for a property.

PREDICATES = ["spatially_equals", "disjoint", "touches", "crosses", "spatially_contains", "overlaps", "covers",
              "covered_by"]
GEOMETRY_FLAGS = ["is_empty", "is_simple", "is_valid", "has_m", "has_z", "has_curve_geometry"]

BOOLEAN = (
    [(o, "within", (extent,)) for o in (g.Geometry, g.IGeometry)]
    + [(o, "within", (point,)) for o in (g.Geometry, g.IGeometry)]
    + [(o, "intersects", (extent,)) for o in (g.Geometry, g.IGeometry)]
    + [(o, "intersects", (point,)) for o in (g.Geometry, g.IGeometry)]
    + [(o, n, (point,)) for o in (g.Geometry, g.IGeometry) for n in PREDICATES]
    + [(o, "relate", (point, lambda: "T*F**FFF*")) for o in (g.Geometry, g.IGeometry)]
    + [(o, n, None) for o in (g.Geometry, g.IGeometry) for n in GEOMETRY_FLAGS]
    + [(g.Curve, "is_closed", None), (g.ICurve, "is_closed", None), (g.MultiCurve, "is_closed", None),
       (g.Point, "equals", (point,)), (g.Point, "has_z", None), (g.Point, "has_m", None),
       (g.LineString, "equals", (line,)), (g.LineString, "contains", (point,)),
       (g.LinearRing, "is_clockwise", ()), (g.ILinearRing, "is_clockwise", ()),
       (g.CircularString, "equals", (arc,)), (g.CircularString, "has_curve_geometry", None),
       (g.CompoundCurve, "equals", (SAMPLES[g.CompoundCurve],)), (g.CompoundCurve, "has_curve_geometry", None),
       (g.Polygon, "equals", (SAMPLES[g.CurvePolygon],)), (g.Polygon, "equals", (SAMPLES[g.Polygon],)),
       (g.CurvePolygon, "equals", (SAMPLES[g.CurvePolygon],)), (g.CurvePolygon, "has_curve_geometry", None),
       (g.GeometryCollection, "equals", (SAMPLES[g.GeometryCollection],)),
       (g.GeometryCollection, "has_curve_geometry", None)]
    + [(o, n, None) for o in (g.LineString, g.CircularString, g.CompoundCurve, g.Polygon, g.CurvePolygon,
                              g.GeometryCollection) for n in ("is_empty", "has_m", "has_z")]
)


@pytest.mark.parametrize("owner, name, args", BOOLEAN,
                         ids=["%s.%s" % (o.__name__, n) for o, n, _ in BOOLEAN])
def test_boolean_results_are_bools(owner, name, args):
    got = member(owner, name)
    if args is not None:
        got = got(*[make() for make in args])
    assert type(got) is bool


# ---- declared-class results ----------------------------------------------------------------------------
# Results by the interface rule follow the run-time class of the object the stand-in gives, so only the
# declared-class results are listed.

CLASS_RESULTS = [
    (g.Geometry, "to_editable", g.Geometry), (g.Geometry, "clone", g.Geometry), (g.Geometry, "get_extent", tt.Extent),
    (g.IGeometry, "clone", g.Geometry), (g.IGeometry, "get_extent", tt.Extent),
    (g.Curve, "to_editable", g.Curve), (g.ICurve, "to_editable", g.Curve),
    (g.Point, "to_editable", g.Point), (g.Point, "clone", g.Geometry), (g.IPoint, "to_editable", g.Point),
    (g.LineString, "to_editable", g.LineString), (g.LineString, "clone", g.Geometry),
    (g.ILineString, "to_editable", g.LineString),
    (g.LinearRing, "to_editable", g.LinearRing), (g.LinearRing, "clone", g.Geometry),
    (g.ILinearRing, "to_editable", g.LinearRing),
    (g.CircularString, "to_editable", g.CircularString), (g.CircularString, "clone", g.Geometry),
    (g.ICircularString, "to_editable", g.CircularString),
    (g.CompoundCurve, "to_editable", g.CompoundCurve), (g.CompoundCurve, "clone", g.Geometry),
    (g.ICompoundCurve, "to_editable", g.CompoundCurve),
    (g.Surface, "to_editable", g.Surface), (g.ISurface, "to_editable", g.Surface),
    (g.Polygon, "to_editable", g.Polygon), (g.Polygon, "clone", g.Geometry), (g.IPolygon, "to_editable", g.Polygon),
    (g.CurvePolygon, "to_editable", g.CurvePolygon), (g.CurvePolygon, "clone", g.Geometry),
    (g.GeometryCollection, "to_editable", g.GeometryCollection), (g.GeometryCollection, "clone", g.Geometry),
    (g.IGeometryCollection, "to_editable", g.GeometryCollection),
    (g.MultiPoint, "to_editable", g.MultiPoint), (g.MultiPoint, "clone", g.Geometry),
    (g.IMultiPoint, "to_editable", g.MultiPoint),
    (g.MultiCurve, "to_editable", g.MultiCurve), (g.MultiCurve, "clone", g.Geometry),
    (g.IMultiCurve, "to_editable", g.MultiCurve),
    (g.MultiLineString, "to_editable", g.MultiLineString), (g.MultiLineString, "clone", g.Geometry),
    (g.IMultiLineString, "to_editable", g.MultiLineString),
    (g.MultiSurface, "to_editable", g.MultiSurface), (g.MultiSurface, "clone", g.Geometry),
    (g.IMultiSurface, "to_editable", g.MultiSurface),
    (g.MultiPolygon, "to_editable", g.MultiPolygon), (g.MultiPolygon, "clone", g.Geometry),
    (g.IMultiPolygon, "to_editable", g.MultiPolygon),
]


@pytest.mark.parametrize("owner, name, cls", CLASS_RESULTS,
                         ids=["%s.%s" % (o.__name__, n) for o, n, _ in CLASS_RESULTS])
def test_declared_class_results_are_of_that_class(owner, name, cls):
    assert type(member(owner, name)()) is cls


SYSTEM_OWNERS = [g.Geometry, g.Point, g.LineString, g.CircularString, g.CompoundCurve, g.Polygon, g.CurvePolygon,
                 g.GeometryCollection]


@pytest.mark.parametrize("owner", SYSTEM_OWNERS, ids=[o.__name__ for o in SYSTEM_OWNERS])
def test_spatial_reference_systems_read_back_as_the_declared_class(owner):
    target = ON[owner]()
    prop = vars(owner)["spatial_reference_system"]
    prop.__set__(target, tt.spatialreferencing.SpatialReferenceSystem.wgs84)
    assert type(prop.__get__(target, owner)) is tt.spatialreferencing.SpatialReferenceSystem


# ---- parameters of one type, in order; Double members ---------------------------------------------------

@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
@pytest.mark.parametrize("args, names", [
    ((1.5, 2.5), "xy"), ((1.5, 2.5, 3.5), "xyz"), ((1.5, 2.5, 3.5, 4.5), "xyzm")])
def test_point_constructors_keep_their_ordinates_in_order(args, names, by_keyword):
    p = call(g.Point, list(zip(names, args)), by_keyword)
    assert [getattr(p, n) for n in names] == list(args)


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
@pytest.mark.parametrize("owner", [g.LineString, g.CircularString])
@pytest.mark.parametrize("args, entry", [
    ((1.5, 2.5), "call_001_AddPoint"), ((1.5, 2.5, 3.5), "call_002_AddPoint"),
    ((1.5, 2.5, 3.5, 4.5), "call_003_AddPoint")])
def test_add_point_passes_its_ordinates_in_order(owner, args, entry, by_keyword):
    target = owner()
    logged = logged_arguments(lambda: call(target.add_point, list(zip("xyzm", args)), by_keyword), entry)
    assert [float(v) for v in logged[1:]] == list(args)
    added = target[len(target) - 1]
    assert [getattr(added, n) for n in "xyzm"[:len(args)]] == list(args)


def test_get_buffer_passes_a_double_and_an_int():
    logged = logged_arguments(lambda: point().get_buffer(ONLY_DOUBLE, 7), "call_000_GetBuffer")
    assert float(logged[1]) == ONLY_DOUBLE and logged[2] == "7"


@pytest.mark.parametrize("name", ["x", "y", "z", "m"])
def test_ordinates_keep_doubles(name):
    p = g.Point(1.0, 2.0, 3.0, 4.0)
    setattr(p, name, ONLY_DOUBLE)
    assert getattr(p, name) == ONLY_DOUBLE
    assert getattr(view(g.IPoint, p), name) == ONLY_DOUBLE


@pytest.mark.parametrize("by_keyword", [False, True], ids=["positional", "keywords"])
@pytest.mark.parametrize("callee, names, entry, where", [
    (lambda: g.Point, "xyzm", "ctor_003_Point", slice(0, 4)),
    (lambda: point().to_linear_geometry, ["tolerance"], "call_001_ToLinearGeometry", slice(1, 2)),
    (lambda: line().add_point, "xyzm", "call_003_AddPoint", slice(1, 5)),
])
def test_double_parameters_reach_the_managed_side_whole(callee, names, entry, where, by_keyword):
    member = callee()
    logged = logged_arguments(lambda: call(member, [(n, ONLY_DOUBLE) for n in names], by_keyword), entry)[where]
    assert logged and [float(v) for v in logged] == [ONLY_DOUBLE] * len(logged)


# ---- enumerations ----------------------------------------------------------------------------------------

ENUMERATIONS = [
    (g.GeometryDimension, [("POINT", 0), ("LINE", 1), ("SURFACE", 2)]),
    (g.GeometryType, [("NULL", 0), ("MIXED", 1), ("POINT", 2), ("LINE_STRING", 3), ("LINEAR_RING", 4),
                      ("CIRCULAR_STRING", 5), ("COMPOUND_CURVE", 6), ("CURVE_POLYGON", 7), ("POLYGON", 8),
                      ("MULTI_POINT", 9), ("MULTI_CURVE", 10), ("MULTI_LINE_STRING", 11), ("MULTI_SURFACE", 12),
                      ("MULTI_POLYGON", 13), ("GEOMETRY_COLLECTION", 14)]),
    (g.WkbVariant, [("SIMPLE_FEATURE_ACCESS_OUTDATED", 0), ("ISO", 1), ("EXTENDED_POST_GIS", 2)]),
    (g.WktVariant, [("SIMPLE_FEATURE_ACCESS_OUTDATED", 0), ("ISO", 1), ("EXTENDED_POST_GIS", 2)]),
]


@pytest.mark.parametrize("cls, members", ENUMERATIONS, ids=[c.__name__ for c, _ in ENUMERATIONS])
def test_enumeration_names_and_values(cls, members):
    assert issubclass(cls, enum.IntEnum) and not issubclass(cls, enum.IntFlag)
    assert [(m.name, m.value) for m in cls] == members


# The geometry type and dimension every type lists of its own (classes) or as a shared form (interfaces).
KINDS = [
    (g.Point, "POINT", "POINT"), (g.LineString, "LINE_STRING", "LINE"), (g.LinearRing, "LINEAR_RING", "LINE"),
    (g.CircularString, "CIRCULAR_STRING", "LINE"), (g.CompoundCurve, "COMPOUND_CURVE", "LINE"),
    (g.Polygon, "POLYGON", "SURFACE"), (g.CurvePolygon, "CURVE_POLYGON", "SURFACE"),
    (g.GeometryCollection, "GEOMETRY_COLLECTION", None), (g.MultiPoint, "MULTI_POINT", "POINT"),
    (g.MultiCurve, "MULTI_CURVE", "LINE"), (g.MultiLineString, "MULTI_LINE_STRING", "LINE"),
    (g.MultiSurface, "MULTI_SURFACE", "SURFACE"), (g.MultiPolygon, "MULTI_POLYGON", "SURFACE"),
]


@pytest.mark.parametrize("cls, kind, dimension", KINDS, ids=[c.__name__ for c, _, _ in KINDS])
def test_geometry_type_and_dimension_results_are_members(cls, kind, dimension):
    obj = SAMPLES[cls]()
    assert obj.geometry_type is g.GeometryType[kind]
    assert type(obj.dimension) is g.GeometryDimension
    if dimension is not None:
        assert obj.dimension is g.GeometryDimension[dimension]
    seen = view(g.IGeometry, obj)
    assert seen.geometry_type is g.GeometryType[kind] and type(seen.dimension) is g.GeometryDimension


FLAG_OWNERS = [g.Geometry, g.Point, g.LineString, g.CircularString, g.CompoundCurve, g.Polygon, g.CurvePolygon,
               g.GeometryCollection]


@pytest.mark.parametrize("owner", FLAG_OWNERS, ids=[o.__name__ for o in FLAG_OWNERS])
@pytest.mark.parametrize("name", ["has_m", "has_z"])
@pytest.mark.parametrize("flag", [True, False])
def test_flags_read_back_what_they_were_given(owner, name, flag):
    target = ON[owner]()
    prop = vars(owner)[name]
    prop.__set__(target, flag)
    assert prop.__get__(target, owner) is flag
