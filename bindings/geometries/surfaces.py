"""Surfaces: the abstract surface, polygons and curve polygons."""
from describe import cls, implements, iterable, method, ov, prop

G = "Tarnex.Terrava.Geometries."
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"


def flags_and_system(curves=False):
    return [prop("IsEmpty", "Boolean"), prop("HasM", "Boolean", set=True)] + (
        [prop("HasCurveGeometry", "Boolean")] if curves else []) + [
        prop("HasZ", "Boolean", set=True), prop("SpatialReferenceSystem", SRS, set=True)]


def rings(ring):
    return [prop("GeometryType", "GeometryType"), prop("ExteriorRing", ring, set=True),
            prop("InteriorRingsCount", "Int32")]


TYPES = [
    cls(G + "Surface", "F083177D", "9C101D3E", base="Geometry", converters={"res"},
        **implements("IGeometry", "ISurface"),
        methods=[method("ToLinearGeometry", ov(), ov(tolerance="Double"), result="IPolygon"),
                 method("GetPointOnSurface", ov(), result="IPoint"), method("ToEditable", ov(), result="Surface")],
        props=[prop("Dimension", "GeometryDimension")]),
    cls(G + "Polygon", "25B774A4", "C5A02AE5", base="Surface", converters={"arg", "res"},
        **implements("IGeometry", "ISurface", "IPolygon", "ICurvePolygon"),
        ctors=[ov(), ov(exteriorRing="ILinearRing"),
               ov(exteriorRing="ILinearRing", interiorRings=iterable("ILinearRing"))],
        methods=[method("Equals", ov(other="ICurvePolygon"), ov(other="IPolygon"), result="Boolean"),
                 method("GetPointOnSurface", ov(), result="IPoint"), method("SetEmpty", ov()),
                 method("GetInteriorRing", ov(index="Int32"), result="ILinearRing"),
                 method("ToEditable", ov(), result="Polygon"), method("AddInteriorRing", ov(ring="ILinearRing")),
                 method("Clone", ov(), result="Geometry")],
        props=flags_and_system() + rings("ILinearRing")),
    cls(G + "CurvePolygon", "AEE15637", "325AF646", base="Surface", converters={"res"},
        **implements("IGeometry", "ISurface", "ICurvePolygon"),
        ctors=[ov(), ov(exteriorRing="ICurve"), ov(exteriorRing="ICurve", interiorRings=iterable("ICurve"))],
        methods=[method("GetPointOnSurface", ov(), result="IPoint"), method("SetEmpty", ov()),
                 method("GetInteriorRing", ov(index="Int32"), result="ICurve"),
                 method("ToEditable", ov(), result="CurvePolygon"), method("AddInteriorRing", ov(ring="ICurve")),
                 method("Clone", ov(), result="Geometry"), method("Equals", ov(other="ICurvePolygon"), result="Boolean")],
        props=flags_and_system(curves=True) + rings("ICurve")),
]
