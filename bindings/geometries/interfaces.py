"""The geometry interfaces beside `IGeometry`. Their tables list the members they inherit as the shared
forms of the interface that declares them (`IGeometry`, `ICurve`, `ISurface`, `ICurvePolygon`,
`IGeometryCollection`, `IMultiCurve`, `IMultiSurface`), in the order each interface gives; their validity
lists are flat and explicit, as each interface checks its own set of stubs."""
from describe import implements, indexer, interface, method, ov, prop, shared

G = "Tarnex.Terrava.Geometries."
# The enumerable hosts a collection interface (of geometries) and a compound curve (of curves) iterate through.
GEOMETRIES_HOST = "wrpPygn_bltp_A2577A3F_iterable_is_not_valid"
CURVES_HOST = "wrpPygn_bltp_673294FF_iterable_is_not_valid"
# The generic hosts a point list reads through: the read-only list, read-only collection and enumerable of IPoint.
POINT_LIST_HOSTS = ["wrpPygn_bltp_D47525FD_%s_is_not_valid" % k for k in ("irolist", "irocol", "iterable")]


def image_to_union():
    return shared("IGeometry", "AsImage", to="Union")


def replace_to_end():
    return shared("IGeometry", "ReplacePolygonsByLines", to="SymDifference")


def clone_to_end():
    return shared("IGeometry", "Clone", to="SymDifference")


def geometry_props():
    return shared("IGeometry", "*")


def editable(result):
    return method("ToEditable", ov(), result=result)


def to_linear(result, tolerance_first=False):
    overloads = [ov(), ov(tolerance="Double")]
    return method("ToLinearGeometry", *(overloads[::-1] if tolerance_first else overloads), result=result)


def curve(name, id, hash, editable_result, own_methods=(), **rest):
    """A curve interface: the ICurve forms, then the IGeometry ones."""
    return interface(G + name, id, hash, methods=[shared("ICurve", "ToLinearGeometry"), image_to_union()]
                     + list(own_methods) + [editable(editable_result), replace_to_end()], **rest)


def point_list(name, id, hash, editable_result, own_methods=(), converters=(), interfaces=("ICurve",)):
    return curve(name, id, hash, editable_result, own_methods, converters=set(converters),
                 props=[shared("ICurve", "*"), geometry_props()],
                 **implements(*interfaces + ("IGeometry", "_IterableWrapper")), sequence=indexer("ro_list", "IPoint"),
                 validity=POINT_LIST_HOSTS + ["ICurve", "IGeometry"])


def collection(name, id, hash, editable_result, interfaces=(), linear=None, converters=(), validity=()):
    """A collection interface: the IGeometryCollection forms, its own `to_editable`, the IGeometry forms."""
    return interface(G + name, id, hash, converters=set(converters),
                     sequence=indexer("ro_infinite", "IGeometry", slots_from="IGeometryCollection"),
                     enumerable_of="IGeometry",
                     methods=[linear or shared("IGeometryCollection", "ToLinearGeometry"), image_to_union(),
                              editable(editable_result), shared("IGeometryCollection", "GetPointOnSurface"),
                              shared("IGeometryCollection", "ReplacePolygonsByLines"), clone_to_end()],
                     props=[shared("IGeometryCollection", "Count"), geometry_props()],
                     **implements(*interfaces + ("IGeometryCollection", "IGeometry", "_IterableWrapper_A2577A3F",
                                                 "_IterableWrapper")),
                     validity=[GEOMETRIES_HOST] + list(validity) + ["IGeometryCollection", "IGeometry"])


TYPES = [
    point_list("ICircularString", "9DAE64CC", "C4D9EA72", "CircularString", converters={"arg"}),
    curve("ICompoundCurve", "96DAE8B3", "7E12E136", "CompoundCurve", converters={"arg"},
          sequence=indexer("ro_infinite", "ICurve"), enumerable_of="ICurve",
          props=[prop("Count", "Int32"), shared("ICurve", "*"), geometry_props()],
          **implements("ICurve", "IGeometry", "_IterableWrapper"), validity=[CURVES_HOST, "ICurve", "IGeometry"]),
    interface(G + "ICurve", "47162F79", "673294FF", converters={"arg", "res"},
              methods=[to_linear("ILineString"), image_to_union(), editable("Curve"), replace_to_end()],
              props=[prop("StartPoint", "IPoint"), prop("EndPoint", "IPoint"), prop("IsClosed", "Boolean"),
                     geometry_props()],
              **implements("IGeometry"), validity=["IGeometry"]),
    interface(G + "ICurvePolygon", "AE917BAF", "BB905AEB", converters={"arg"},
              methods=[shared("ISurface", "ToLinearGeometry"), image_to_union(),
                       method("GetInteriorRing", ov(index="Int32"), result="ICurve"),
                       shared("ISurface", "GetPointOnSurface", to="ToEditable"), replace_to_end()],
              props=[prop("ExteriorRing", "ICurve"), prop("InteriorRingsCount", "Int32"), geometry_props()],
              **implements("ISurface", "IGeometry"), validity=["ISurface", "IGeometry"]),
    interface(G + "IGeometryCollection", "E6C5421C", "6CBB83B3", converters={"arg", "res"},
              sequence=indexer("ro_infinite", "IGeometry"), enumerable_of="IGeometry",
              methods=[to_linear("IGeometryCollection"), image_to_union(),
                       method("GetPointOnSurface", ov(), result="IPoint"), editable("GeometryCollection"),
                       method("ReplacePolygonsByLines", ov(), result="IGeometryCollection"), clone_to_end()],
              props=[prop("Count", "Int32"), geometry_props()],
              **implements("IGeometry", "_IterableWrapper_A2577A3F", "_IterableWrapper"),
              validity=[GEOMETRIES_HOST, "IGeometry"]),
    point_list("ILineString", "8BDFE2A1", "2BFA05AC", "LineString", converters={"arg", "res"}),
    point_list("ILinearRing", "EF494180", "0FAA222E", "LinearRing", converters={"arg", "res"},
               own_methods=[method("IsClockwise", ov(), result="Boolean")], interfaces=("ILineString", "ICurve")),
    collection("IMultiCurve", "5B62E922", "86812A52", "MultiCurve", linear=to_linear("IMultiLineString")),
    collection("IMultiLineString", "727CDE10", "42D5A1B9", "MultiLineString", interfaces=("IMultiCurve",),
               linear=shared("IMultiCurve", "ToLinearGeometry"), converters={"res"}, validity=["IMultiCurve"]),
    collection("IMultiPoint", "BB5E47B1", "15E27895", "MultiPoint"),
    collection("IMultiPolygon", "079E2423", "95953E0E", "MultiPolygon", interfaces=("IMultiSurface",),
               linear=shared("IMultiSurface", "ToLinearGeometry"), converters={"res"}, validity=["IMultiSurface"]),
    collection("IMultiSurface", "7C7B9B5F", "CC751F3C", "MultiSurface", linear=to_linear("IMultiPolygon")),
    interface(G + "IPoint", "B43F69BF", "D47525FD", converters={"arg", "res"},
              methods=[shared("IGeometry", "ToLinearGeometry", to="Union"), editable("Point"), replace_to_end()],
              props=[prop(n, "Double") for n in "XYZM"] + [geometry_props()],
              **implements("IGeometry"), validity=["IGeometry"]),
    interface(G + "IPolygon", "540D8843", "745B6871", converters={"arg", "res"},
              methods=[shared("ISurface", "ToLinearGeometry"), image_to_union(),
                       method("GetInteriorRing", ov(index="Int32"), result="ILinearRing"), editable("Polygon"),
                       shared("ISurface", "GetPointOnSurface"), replace_to_end()],
              props=[prop("ExteriorRing", "ILinearRing"), shared("ICurvePolygon", "InteriorRingsCount"),
                     geometry_props()],
              **implements("ICurvePolygon", "ISurface", "IGeometry"), validity=["ISurface", "IGeometry", "ICurvePolygon"]),
    interface(G + "ISurface", "C0E49F22", "4D9E7332",
              methods=[to_linear("IPolygon"), image_to_union(), method("GetPointOnSurface", ov(), result="IPoint"),
                       editable("Surface"), replace_to_end()],
              props=[geometry_props()], **implements("IGeometry"), validity=["IGeometry"]),
]
