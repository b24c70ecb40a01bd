"""Curves: the abstract curve, line strings and linear rings, circular strings and compound curves."""
from describe import cls, implements, indexer, iterable, method, ov, prop

G = "Tarnex.Terrava.Geometries."
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"


def add_point():
    return method("AddPoint", ov(point="IPoint"), ov(x="Double", y="Double"), ov(x="Double", y="Double", z="Double"),
                  ov(x="Double", y="Double", z="Double", m="Double"))


def flags_and_system():
    return [prop("IsEmpty", "Boolean"), prop("HasM", "Boolean", set=True), prop("HasZ", "Boolean", set=True),
            prop("SpatialReferenceSystem", SRS, set=True)]


def point_list(name, id, hash, own_interface, extra_props=()):
    """A point list: the members LineString and CircularString have alike."""
    return cls(G + name, id, hash, base="Curve",
               converters={"arg", "res"} if name == "LineString" else {"res"}, **implements("IGeometry", "ICurve", own_interface, "_IterableWrapper"),
               # A point list passed by position is an enumerable of points: `other` is reached by keyword.
               ctors=[ov(), ov(collection=iterable("IPoint")), ov(other=own_interface)], enumerable_of="IPoint",
               sequence=indexer("list_sizable", "IPoint"),
               methods=[add_point(), method("SetEmpty", ov()), method("ToEditable", ov(), result=name),
                        method("Clone", ov(), result="Geometry"),
                        method("Equals", ov(other=own_interface), result="Boolean"), method("Reverse", ov())],
               props=[prop("GeometryType", "GeometryType"), prop("StartPoint", "IPoint"),
                      prop("EndPoint", "IPoint")] + flags_and_system() + list(extra_props))


TYPES = [
    cls(G + "Curve", "1FE92598", "16B7636B", base="Geometry", converters={"res"}, **implements("IGeometry", "ICurve"),
        methods=[method("ToLinearGeometry", ov(), ov(tolerance="Double"), result="ILineString"),
                 method("ToEditable", ov(), result="Curve"), method("Reverse", ov())],
        props=[prop("Dimension", "GeometryDimension"), prop("StartPoint", "IPoint"), prop("EndPoint", "IPoint"),
               prop("IsClosed", "Boolean")]),
    point_list("LineString", "B2A79E72", "D2951F4F", "ILineString"),
    cls(G + "LinearRing", "0B251D43", "968F5E78", base="LineString", converters={"res"},
        **implements("IGeometry", "ICurve", "ILineString", "ILinearRing", "_IterableWrapper"),
        # The copy comes before the enumerable of points here, the other way round from LineString.
        ctors=[ov(), ov(other="ILineString"), ov(collection=iterable("IPoint"))], enumerable_of="IPoint",
        sequence=indexer("list_sizable", "IPoint", slots_from="LineString"),
        methods=[method("IsClockwise", ov(), result="Boolean"), method("ToEditable", ov(), result="LinearRing"),
                 method("Clone", ov(), result="Geometry")],
        props=[prop("GeometryType", "GeometryType")]),
    point_list("CircularString", "61E938DB", "8DAE4852", "ICircularString", [prop("HasCurveGeometry", "Boolean")]),
    cls(G + "CompoundCurve", "680E83E8", "4F989AAF", base="Curve", converters={"res"},
        **implements("IGeometry", "ICurve", "ICompoundCurve", "_IterableWrapper"),
        ctors=[ov(), ov(curves=iterable("ICurve")), ov(other="ICompoundCurve")], enumerable_of="ICurve",
        sequence=indexer("ro_infinite", "ICurve"),
        methods=[method("AddCurve", ov(curve="ICurve")), method("ToEditable", ov(), result="CompoundCurve"),
                 method("Clone", ov(), result="Geometry"), method("SetEmpty", ov()), method("Reverse", ov()),
                 method("Equals", ov(other="ICompoundCurve"), result="Boolean")],
        props=[prop("Count", "Int32"), prop("StartPoint", "IPoint"), prop("EndPoint", "IPoint"),
               prop("GeometryType", "GeometryType")] + flags_and_system() + [prop("HasCurveGeometry", "Boolean")]),
]
