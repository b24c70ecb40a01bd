"""Geometry collections and the multi-geometries."""
from describe import cls, implements, indexer, iterable, method, ov, prop

G = "Tarnex.Terrava.Geometries."
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
MEMBERS = ("IGeometry", "IGeometryCollection")
ENUMERABLES = ("_IterableWrapper_A2577A3F", "_IterableWrapper")


def multi(name, id, hash, base, interfaces, methods, props, **rest):
    """A multi-geometry: constructed empty, filled and read through the collection's members."""
    return cls(G + name, id, hash, base=base, converters={"res"}, ctors=[ov()], enumerable_of="IGeometry",
               sequence=indexer("ro_infinite", "IGeometry", slots_from="GeometryCollection"),
               **implements(*MEMBERS + interfaces + ENUMERABLES), methods=methods, props=props, **rest)


def clone():
    return method("Clone", ov(), result="Geometry")


def editable(name):
    return method("ToEditable", ov(), result=name)


def kind_props(*names):
    return [prop(n, {"Dimension": "GeometryDimension", "GeometryType": "GeometryType", "IsClosed": "Boolean"}[n])
            for n in names]


TYPES = [
    cls(G + "GeometryCollection", "459E9D1B", "95F77D7A", base="Geometry", converters={"res"},
        **implements(*MEMBERS + ENUMERABLES), ctors=[ov()], enumerable_of="IGeometry",
        sequence=indexer("ro_infinite", "IGeometry"),
        methods=[method("ToLinearGeometry", ov(), ov(tolerance="Double"), result="IGeometryCollection"),
                 method("GetPointOnSurface", ov(), result="IPoint"),
                 method("ToEditable", ov(), result="GeometryCollection"),
                 method("ReplacePolygonsByLines", ov(), result="IGeometryCollection"),
                 method("Add", ov(geometry="IGeometry")), method("AddRange", ov(geometries=iterable("IGeometry"))),
                 method("RemoveAt", ov(index="Int32")), clone(),
                 method("SetEmpty", ov()), method("Equals", ov(other="IGeometryCollection"), result="Boolean")],
        props=[prop("Count", "Int32"), prop("Dimension", "GeometryDimension"), prop("IsEmpty", "Boolean"),
               prop("GeometryType", "GeometryType"), prop("HasM", "Boolean", set=True),
               prop("HasZ", "Boolean", set=True), prop("HasCurveGeometry", "Boolean"),
               prop("SpatialReferenceSystem", SRS, set=True)]),
    multi("MultiCurve", "1C0E6627", "1F459210", "GeometryCollection", ("IMultiCurve",),
          # The tolerance overload comes first here, and last in the interface.
          [method("ToLinearGeometry", ov(tolerance="Double"), ov(), result="IMultiLineString"), clone(),
           editable("MultiCurve")], kind_props("Dimension", "GeometryType", "IsClosed")),
    multi("MultiLineString", "F1531C8B", "73FC5AC7", "MultiCurve", ("IMultiCurve", "IMultiLineString"),
          [clone(), editable("MultiLineString")], kind_props("GeometryType")),
    # Its id is the CRC-32 of its managed name: 747135FD is the MapInfo multipoint's.
    multi("MultiPoint", "FC32C8B4", "1CEE9290", "GeometryCollection", ("IMultiPoint",),
          [editable("MultiPoint"), clone()], kind_props("GeometryType", "Dimension")),
    multi("MultiPolygon", "07EE09BB", "FCB3AE00", "MultiSurface", ("IMultiSurface", "IMultiPolygon"),
          [editable("MultiPolygon"), clone()], kind_props("GeometryType"),
          validity=["MultiSurface", "wrpPygn_bltp_A2577A3F_iterable_is_not_valid", "GeometryCollection"]),
    multi("MultiSurface", "7C0BB6C7", "E5E9A90D", "GeometryCollection", ("IMultiSurface",),
          [method("ToLinearGeometry", ov(), ov(tolerance="Double"), result="IMultiPolygon"), editable("MultiSurface"),
           clone()], kind_props("Dimension", "GeometryType")),
]
