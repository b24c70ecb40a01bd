"""The managed types of the geometry members, as the managed library declares them: Boolean results are bools,
declared-class results are of that class exactly (never a base), interface results follow the interface rule,
parameters of one type arrive in their order, Double members keep every bit, enumerations have their names and
values. A member of a base class is called through the base (`on(g.Curve).to_editable()` on a line string) so that
the base's own entry answers."""
import struct

import tarnex.terrava as tt
from member_checks import (ANY, ONLY_DOUBLE, Via, test_results_are_of_their_declared_type,
    test_boolean_properties_keep_the_value, test_double_properties_keep_every_bit,
    test_stored_properties_read_back_as_their_declared_type, test_enumeration_names_and_values,
    test_arguments_of_one_type_read_back_in_order, test_arguments_of_one_type_reach_their_parameters,
    test_floating_point_results_keep_their_width, test_arguments_of_one_type_reach_their_own_parameters,
    test_types_have_their_members_and_no_others)

g = tt.geometries
SRS = tt.spatialreferencing.SpatialReferenceSystem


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


# A sample of every geometry type.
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
INTERFACES = [t for t in ON if t.__name__.startswith("I") and t.__name__[1].isupper()]


class Through:
    """A sample of `owner` whose attributes are `owner`'s own members (never a subclass's redefinition)."""

    def __init__(self, owner, target):
        object.__setattr__(self, "_owner", owner)
        object.__setattr__(self, "_target", target)

    def _member(self, name):
        found = vars(self._owner).get(name)
        if found is None:
            raise AssertionError("%s lists no member %s of its own" % (self._owner.__name__, name))
        return found

    def __getattr__(self, name):
        return self._member(name).__get__(self._target, self._owner)

    def __setattr__(self, name, value):
        self._member(name).__set__(self._target, value)


def on(owner, target=None):
    """A sample of `owner` (the object `target`, when given), seen through the interface when `owner` is one, whose
    members are `owner`'s own."""
    obj = ON[owner]() if target is None else target
    return Through(owner, view(owner, obj) if owner in INTERFACES else obj)


def extent():
    return tt.Extent(0.0, 0.0, 5.0, 5.0, None)


POINT_WKB = struct.pack("<BIdd", 1, 1, 1.0, 2.0)
NAMES = {"g": g, "tt": tt, "SRS": SRS, "on": on, "view": view, "point": point, "line": line, "ring": ring,
         "arc": arc, "extent": extent, "sample": lambda cls: SAMPLES[cls](), "WKB": POINT_WKB}

# ---- results: (setup, expression, the declared type) --------------------------------------------------------------
# Where the stand-in computes no exact answer (an overlay, a hull, a buffer) it answers a new object of the class
# the declared interface names, so every row meets a result of the declared type.

PREDICATES = ["spatially_equals", "disjoint", "touches", "crosses", "spatially_contains", "overlaps", "covers",
              "covered_by"]
FLAG_NAMES = ["is_empty", "is_simple", "is_valid", "has_m", "has_z", "has_curve_geometry"]

# The IGeometry members of Geometry and of every geometry interface: (the call after the receiver, the type).
GEOMETRY_FORMS = (
    [(".within(extent=extent())", bool), (".within(other=point())", bool),
     (".intersects(extent=extent())", bool), (".intersects(other=point())", bool),
     (".union(other=point())", Via(g.IGeometry)), (".union(other=[point()])", Via(g.IGeometry)),
     (".get_convex_hull()", Via(g.IGeometry, g.Geometry)),
     (".get_buffer(distance=1.5, quadrant_segments=8)", Via(g.IGeometry, g.Geometry)),
     (".intersection(other=point())", Via(g.IGeometry, g.Geometry)),
     (".difference(other=point())", Via(g.IGeometry, g.Geometry)),
     (".sym_difference(other=point())", Via(g.IGeometry, g.Geometry)), (".clone()", g.Geometry), (".get_extent()", tt.Extent),
     (".get_area()", float), (".get_length()", float), (".get_distance_to(other=point())", float),
     (".get_centroid()", Via(g.IPoint, g.Point)),
     (".relate(other=point(), intersection_pattern_matrix='T*F**FFF*')", bool),
     (".geometry_type", g.GeometryType), (".dimension", g.GeometryDimension)]
    + [(".%s(other=point())" % name, bool) for name in PREDICATES]
    + [("." + name, bool) for name in FLAG_NAMES])

# The class of each sample, and what the linear form and the polygons-by-lines form of a sample of that class
# are: curves become line strings, curve polygons polygons, multi-curves and multi-surfaces multi-line strings and
# multi-polygons; a polygon's rings become a multi-line string, and a collection that may hold polygons a geometry
# collection.
SAMPLE_CLASS = {owner: type(make()) for owner, make in ON.items()}
LINEAR_CLASS = {g.CircularString: g.LineString, g.CompoundCurve: g.LineString, g.CurvePolygon: g.Polygon,
                g.MultiCurve: g.MultiLineString, g.MultiSurface: g.MultiPolygon}
LINES_CLASS = {g.Polygon: g.MultiLineString, g.CurvePolygon: g.MultiLineString, g.MultiSurface: g.GeometryCollection,
               g.MultiPolygon: g.GeometryCollection}


def linear(owner):
    return LINEAR_CLASS.get(SAMPLE_CLASS[owner], SAMPLE_CLASS[owner])


# What `to_linear_geometry` declares on each owner.
LINEAR = {g.Geometry: g.IGeometry, g.IGeometry: g.IGeometry, g.IPoint: g.IGeometry, g.Curve: g.ILineString,
          g.ICurve: g.ILineString, g.ILineString: g.ILineString, g.ILinearRing: g.ILineString,
          g.ICircularString: g.ILineString, g.ICompoundCurve: g.ILineString, g.Surface: g.IPolygon,
          g.ISurface: g.IPolygon, g.IPolygon: g.IPolygon, g.ICurvePolygon: g.IPolygon,
          g.GeometryCollection: g.IGeometryCollection, g.IGeometryCollection: g.IGeometryCollection,
          g.IMultiPoint: g.IGeometryCollection, g.MultiCurve: g.IMultiLineString, g.IMultiCurve: g.IMultiLineString,
          g.IMultiLineString: g.IMultiLineString, g.IMultiSurface: g.IMultiPolygon, g.IMultiPolygon: g.IMultiPolygon}

# What `to_editable` declares on each owner.
EDITABLE = {g.Geometry: g.Geometry, g.Curve: g.Curve, g.ICurve: g.Curve, g.Surface: g.Surface,
            g.ISurface: g.Surface, g.ICurvePolygon: g.Surface}
EDITABLE.update((cls, cls) for cls in SAMPLES)
EDITABLE.update((getattr(g, "I" + cls.__name__), cls) for cls in SAMPLES
                if cls not in (g.CurvePolygon,))

RESULTS = (
    [("", "on(%s)%s" % ("g." + owner.__name__, form), want)
     for owner in [g.Geometry] + INTERFACES for form, want in GEOMETRY_FORMS]
    + [("", "on(g.%s).replace_polygons_by_lines()" % owner.__name__,
        Via(g.IGeometry, LINES_CLASS.get(SAMPLE_CLASS[owner], SAMPLE_CLASS[owner])))
       for owner in [g.Geometry] + INTERFACES]
    + [("", "on(g.%s).to_linear_geometry()" % o.__name__, Via(i, linear(o))) for o, i in LINEAR.items()]
    + [("", "on(g.%s).to_linear_geometry(tolerance=0.5)" % o.__name__, Via(i, linear(o)))
       for o, i in LINEAR.items()]
    + [("", "on(g.%s).to_editable()" % o.__name__, cls) for o, cls in EDITABLE.items()]
    + [("", "on(g.%s).clone()" % cls.__name__, g.Geometry) for cls in SAMPLES]
    + [("", "g.Geometry.from_text(wkt='POINT (1 2)')", Via(g.IGeometry, g.Point)),
       ("", "g.Geometry.from_text(wkt='POINT (1 2)', spatial_reference_system=SRS.wgs84)", Via(g.IGeometry, g.Point)),
       ("", "g.Geometry.from_binary(wkb=WKB)", Via(g.IGeometry, g.Point)),
       ("", "g.Geometry.from_binary(wkb=WKB, spatial_reference_system=SRS.wgs84)", Via(g.IGeometry, g.Point)),
       ("", "on(g.Geometry).coordinate_dimension", int)]
    # curves
    + [("", "on(g.%s).%s" % (o, n), Via(g.IPoint, g.Point))
       for o in ("Curve", "ICurve", "LineString", "CircularString", "CompoundCurve") for n in ("start_point",
                                                                                              "end_point")]
    + [("", "on(g.%s).is_closed" % o, bool) for o in ("Curve", "ICurve", "MultiCurve")]
    + [("", "on(g.%s).is_clockwise()" % o, bool) for o in ("LinearRing", "ILinearRing")]
    + [("", "on(g.%s).%s" % (o, n), bool)
       for o in ("LineString", "CircularString", "CompoundCurve", "Polygon", "CurvePolygon", "GeometryCollection")
       for n in ("is_empty", "has_m", "has_z")]
    + [("", "on(g.%s).has_curve_geometry" % o, bool)
       for o in ("CircularString", "CompoundCurve", "CurvePolygon", "GeometryCollection")]
    + [("", "on(g.Point).equals(other=point())", bool), ("", "on(g.Point).has_z", bool),
       ("", "on(g.Point).has_m", bool), ("", "on(g.Point).dimension", g.GeometryDimension),
       ("", "on(g.Point).geometry_type", g.GeometryType.POINT),
       ("", "on(g.LineString).equals(other=line())", bool), ("", "on(g.LineString).contains(point())", bool),
       ("", "on(g.CircularString).equals(other=arc())", bool),
       ("", "on(g.CompoundCurve).equals(other=sample(g.CompoundCurve))", bool),
       ("", "on(g.Polygon).equals(other=sample(g.CurvePolygon))", bool),
       ("", "on(g.Polygon).equals(other=sample(g.Polygon))", bool),
       ("", "on(g.CurvePolygon).equals(other=sample(g.CurvePolygon))", bool),
       ("", "on(g.GeometryCollection).equals(other=sample(g.GeometryCollection))", bool),
       ("", "on(g.GeometryCollection).dimension", g.GeometryDimension),
       ("", "on(g.GeometryCollection).replace_polygons_by_lines()", Via(g.IGeometryCollection, g.GeometryCollection)),
       ("", "on(g.IGeometryCollection).replace_polygons_by_lines()",
        Via(g.IGeometryCollection, g.GeometryCollection))]
    + [("", "on(g.%s).get_point_on_surface()" % o, Via(g.IPoint, g.Point))
       for o in ("ISurface", "IPolygon", "ICurvePolygon", "IGeometryCollection", "IMultiCurve", "Surface", "Polygon",
                 "CurvePolygon", "GeometryCollection")]
    + [("o = sample(g.%s); o.add_interior_ring(ring=%s)" % (o, r), "on(g.%s, o).get_interior_ring(index=0)" % o,
        Via(i, g.LinearRing)) for o, r, i in (("Polygon", "ring()", g.ILinearRing), ("CurvePolygon", "ring()", g.ICurve))]
    + [("", "on(g.Polygon).equals(other=sample(g.%s))" % o, bool) for o in ("CurvePolygon", "Polygon")]
    + [("", "on(g.%s).exterior_ring" % o, Via(i, g.LinearRing))
       for o, i in (("Polygon", g.ILinearRing), ("CurvePolygon", g.ICurve), ("ICurvePolygon", g.ICurve))]
    + [("", "on(g.%s).interior_rings_count" % o, int) for o in ("Polygon", "CurvePolygon", "ICurvePolygon")]
    + [("o = sample(g.Polygon); o.add_interior_ring(ring=ring())", "on(g.IPolygon, o).get_interior_ring(index=0)",
        Via(g.ILinearRing, g.LinearRing)),
       ("o = sample(g.CurvePolygon); o.add_interior_ring(ring=ring())",
        "on(g.ICurvePolygon, o).get_interior_ring(index=0)", Via(g.ICurve, g.LinearRing))]
    # the spatial reference system an object holds, read through each owner that declares it
    + [("o = sample(g.Point); o.spatial_reference_system = SRS.wgs84", "on(%s, o).spatial_reference_system" % o,
        SRS) for o in ("g.IGeometry", "g.IPoint")]
    # constructors, every overload by keyword
    + [("", "g.Point()", g.Point), ("", "g.Point(x=1.0, y=2.0)", g.Point),
       ("", "g.Point(x=1.0, y=2.0, z=3.0)", g.Point), ("", "g.Point(x=1.0, y=2.0, z=3.0, m=4.0)", g.Point),
       ("", "g.Point(other=point())", g.Point),
       ("", "g.LineString()", g.LineString), ("", "g.LineString(collection=[point(), point()])", g.LineString),
       ("", "g.LineString(other=line())", g.LineString),
       ("", "g.LinearRing()", g.LinearRing), ("", "g.LinearRing(other=ring())", g.LinearRing),
       ("", "g.LinearRing(collection=list(ring()))", g.LinearRing),
       ("", "g.CircularString()", g.CircularString),
       ("", "g.CircularString(collection=list(arc()))", g.CircularString),
       ("", "g.CircularString(other=arc())", g.CircularString),
       ("", "g.CompoundCurve()", g.CompoundCurve), ("", "g.CompoundCurve(curves=[line()])", g.CompoundCurve),
       ("", "g.CompoundCurve(other=sample(g.CompoundCurve))", g.CompoundCurve),
       ("", "g.Polygon()", g.Polygon), ("", "g.Polygon(exterior_ring=ring())", g.Polygon),
       ("", "g.Polygon(exterior_ring=ring(), interior_rings=[ring()])", g.Polygon),
       ("", "g.CurvePolygon()", g.CurvePolygon), ("", "g.CurvePolygon(exterior_ring=ring())", g.CurvePolygon),
       ("", "g.CurvePolygon(exterior_ring=ring(), interior_rings=[arc()])", g.CurvePolygon)]
)

# Read-write Boolean properties, through each owner that declares them.
FLAG_OWNERS = ["Geometry", "Point", "LineString", "CircularString", "CompoundCurve", "Polygon", "CurvePolygon",
               "GeometryCollection"]
FLAGS = [("on(g.%s)" % o, name) for o in FLAG_OWNERS for name in ("has_m", "has_z")]

# A spatial reference system stored through each owner that declares the property reads back as its class.
STORED = [("", "on(g.%s)" % o, "spatial_reference_system", "SRS.wgs84", SRS) for o in FLAG_OWNERS]

# ---- parameters of one type, in order; Double members ---------------------------------------------------

READ_BACK = [
    ("g.Point", [("x", "1.5"), ("y", "2.5")], ["x", "y"], [1.5, 2.5]),
    ("g.Point", [("x", "1.5"), ("y", "2.5"), ("z", "3.5")], ["x", "y", "z"], [1.5, 2.5, 3.5]),
    ("g.Point", [("x", "1.5"), ("y", "2.5"), ("z", "3.5"), ("m", "4.5")], ["x", "y", "z", "m"], [1.5, 2.5, 3.5, 4.5]),
]

# add_point passes its ordinates in order, and the point added reads them back.
ADDED = [(owner, entry, names) for owner in ("g.LineString", "g.CircularString")
         for entry, names in (("call_001_AddPoint", "xy"), ("call_002_AddPoint", "xyz"),
                              ("call_003_AddPoint", "xyzm"))]
ORDINATES = [1.5, 2.5, 3.5, 4.5]
D = repr(ONLY_DOUBLE)
REACHED = (
    [("o = %s()" % owner, "o.add_point", list(zip(names, map(repr, ORDINATES))), entry,
      [ANY] + ORDINATES[:len(names)]) for owner, entry, names in ADDED]
    + [("", "point().get_buffer", [("distance", D), ("quadrant_segments", "7")], "call_000_GetBuffer",
        [ANY, ONLY_DOUBLE, 7, ANY]),
       ("", "g.Point", [(n, D) for n in "xyzm"], "ctor_003_Point", [ONLY_DOUBLE] * 4),
       ("", "point().to_linear_geometry", [("tolerance", D)], "call_001_ToLinearGeometry", [ANY, ONLY_DOUBLE, ANY]),
       ("", "line().add_point", [(n, D) for n in "xyzm"], "call_003_AddPoint", [ANY] + [ONLY_DOUBLE] * 4)])
CONSTRUCTED = [
    (("(o := %s(), o.add_point(%s))[0][0]" % (owner, ", ".join(map(repr, ORDINATES[:len(names)]))),
      "(o := %s(), o.add_point(%s))[0][0]" % (owner, ", ".join("%s=%r" % (n, v) for n, v in
                                                                 reversed(list(zip(names, ORDINATES)))))),
     tuple(names), tuple(ORDINATES[:len(names)])) for owner, _, names in ADDED]

DOUBLES = [("", "g.Point(1.0, 2.0, 3.0, 4.0)", name) for name in "xyzm"]
FLOAT_RESULTS = [("p = g.Point(1.0, 2.0, 3.0, 4.0); p.%s = %r" % (name, ONLY_DOUBLE), "view(g.IPoint, p).%s" % name,
                  True) for name in "xyzm"]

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

# The geometry type and dimension every type lists of its own (classes) or as a shared form (interfaces).
KINDS = [
    (g.Point, "POINT", "POINT"), (g.LineString, "LINE_STRING", "LINE"), (g.LinearRing, "LINEAR_RING", "LINE"),
    (g.CircularString, "CIRCULAR_STRING", "LINE"), (g.CompoundCurve, "COMPOUND_CURVE", "LINE"),
    (g.Polygon, "POLYGON", "SURFACE"), (g.CurvePolygon, "CURVE_POLYGON", "SURFACE"),
    (g.GeometryCollection, "GEOMETRY_COLLECTION", None), (g.MultiPoint, "MULTI_POINT", "POINT"),
    (g.MultiCurve, "MULTI_CURVE", "LINE"), (g.MultiLineString, "MULTI_LINE_STRING", "LINE"),
    (g.MultiSurface, "MULTI_SURFACE", "SURFACE"), (g.MultiPolygon, "MULTI_POLYGON", "SURFACE"),
]
RESULTS += (
    [("", "sample(g.%s).geometry_type" % cls.__name__, g.GeometryType[kind]) for cls, kind, _ in KINDS]
    + [("", "sample(g.%s).dimension" % cls.__name__, g.GeometryDimension[d] if d else g.GeometryDimension)
       for cls, _, d in KINDS]
    + [("", "view(g.IGeometry, sample(g.%s)).geometry_type" % cls.__name__, g.GeometryType[kind])
       for cls, kind, _ in KINDS]
    + [("", "view(g.IGeometry, sample(g.%s)).dimension" % cls.__name__, g.GeometryDimension) for cls, _, _ in KINDS])
# ---- the members of each type, in table order ------------------------------------------------------------------

GROUPS = "to_linear_geometry as_image as_text as_binary within intersects union "
SINGLES = (" replace_polygons_by_lines clone get_extent get_area get_length get_distance_to get_convex_hull get_centroid"
           " get_buffer spatially_equals disjoint touches crosses spatially_contains overlaps covers covered_by relate"
           " intersection difference sym_difference")
IGEOMETRY = "geometry_type dimension is_empty is_simple is_valid has_m has_z spatial_reference_system has_curve_geometry"
LIST = "index count copy contains "
MEMBER_LISTS = [
    (g.Geometry, "from_text from_binary to_linear_geometry as_image as_text as_binary within intersects union"
                 " to_editable replace_polygons_by_lines to_svg set_empty clone round_xy round_z round_m get_extent"
                 " get_area get_length get_distance_to get_convex_hull get_centroid get_buffer spatially_equals"
                 " disjoint touches crosses spatially_contains overlaps covers covered_by relate intersection"
                 " difference sym_difference",
     "dimension coordinate_dimension is_empty is_simple is_valid has_m has_z has_curve_geometry geometry_type"
     " spatial_reference_system", "null"),
    (g.IGeometry, GROUPS + SINGLES, IGEOMETRY),
    (g.Point, "to_editable set_empty clone equals",
     "x y z m dimension geometry_type has_z has_m spatial_reference_system"),
    (g.IPoint, GROUPS + "to_editable" + SINGLES, "x y z m " + IGEOMETRY),
    (g.Curve, "to_linear_geometry to_editable reverse", "dimension start_point end_point is_closed"),
    (g.ICurve, GROUPS + "to_editable" + SINGLES, "start_point end_point is_closed " + IGEOMETRY),
    (g.LineString, LIST + "add_point set_empty to_editable clone equals reverse",
     "length geometry_type start_point end_point is_empty has_m has_z spatial_reference_system"),
    (g.LinearRing, LIST + "is_clockwise to_editable clone", "length geometry_type"),
    (g.ILineString, LIST + GROUPS + "to_editable" + SINGLES, "length start_point end_point is_closed " + IGEOMETRY),
    (g.ILinearRing, LIST + GROUPS + "is_clockwise to_editable" + SINGLES,
     "length start_point end_point is_closed " + IGEOMETRY),
    (g.CircularString, LIST + "add_point set_empty to_editable clone equals reverse",
     "length geometry_type start_point end_point is_empty has_m has_z spatial_reference_system has_curve_geometry"),
    (g.ICircularString, LIST + GROUPS + "to_editable" + SINGLES, "length start_point end_point is_closed " + IGEOMETRY),
    (g.CompoundCurve, "add_curve to_editable clone set_empty reverse equals",
     "count start_point end_point geometry_type is_empty has_m has_z spatial_reference_system has_curve_geometry"),
    (g.ICompoundCurve, GROUPS + "to_editable" + SINGLES, "count start_point end_point is_closed " + IGEOMETRY),
    (g.MultiCurve, "to_linear_geometry clone to_editable", "dimension geometry_type is_closed"),
    (g.IMultiCurve, GROUPS + "to_editable get_point_on_surface" + SINGLES, "count " + IGEOMETRY),
    (g.Surface, "to_linear_geometry get_point_on_surface to_editable", "dimension"),
    (g.ISurface, GROUPS + "get_point_on_surface to_editable" + SINGLES, IGEOMETRY),
    (g.Polygon, "equals get_point_on_surface set_empty get_interior_ring to_editable add_interior_ring clone",
     "is_empty has_m has_z spatial_reference_system geometry_type exterior_ring interior_rings_count"),
    (g.IPolygon, GROUPS + "get_interior_ring to_editable get_point_on_surface" + SINGLES,
     "exterior_ring interior_rings_count " + IGEOMETRY),
    (g.CurvePolygon, "get_point_on_surface set_empty get_interior_ring to_editable add_interior_ring clone equals",
     "is_empty has_m has_curve_geometry has_z spatial_reference_system geometry_type exterior_ring"
     " interior_rings_count"),
    (g.ICurvePolygon, GROUPS + "get_interior_ring get_point_on_surface to_editable" + SINGLES,
     "exterior_ring interior_rings_count " + IGEOMETRY),
    (g.GeometryCollection, "to_linear_geometry get_point_on_surface to_editable replace_polygons_by_lines add"
                           " add_range remove_at clone set_empty equals",
     "count dimension is_empty geometry_type has_m has_z has_curve_geometry spatial_reference_system"),
    (g.IGeometryCollection, GROUPS + "get_point_on_surface to_editable" + SINGLES, "count " + IGEOMETRY),
]
