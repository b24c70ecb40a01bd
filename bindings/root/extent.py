"""The extent rectangle."""
from describe import cls, method, ov, prop

SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
GEOMETRY = "Tarnex.Terrava.Geometries.IGeometry"

TYPES = [
    cls("Tarnex.Terrava.Extent", "FD833EDD", "FD1D736E", converters={"arg", "res"},
        ctors=[ov(), ov(srs=SRS), ov(xMin="Double", yMin="Double", xMax="Double", yMax="Double", srs=SRS)],
        methods=[
            method("Grow", ov(extent="Extent"), ov(x="Double", y="Double")),
            method("Contains", ov(x="Double", y="Double"), ov(extent="Extent"), ov(geometry=GEOMETRY),
                   result="Boolean"),
            method("Intersects", ov(extent="Extent"), ov(geometry=GEOMETRY), result="Boolean"),
            method("GetTransformed", ov(targetSrs=SRS), result="Extent"),
            method("Normalize", ov()),
            method("Clone", ov(), result="Extent"),
            method("ToPolygon", ov(), result="Tarnex.Terrava.Geometries.Polygon"),
            method("GrowX", ov(value="Double")),
            method("GrowY", ov(value="Double")),
            method("Equals", ov(other="Extent"), result="Boolean"),
        ],
        props=[prop("XMin", "Double", set=True), prop("XMax", "Double", set=True), prop("YMin", "Double", set=True),
               prop("YMax", "Double", set=True), prop("SpatialReferenceSystem", SRS, set=True),
               prop("Center", "Tarnex.Terrava.Geometries.IPoint"), prop("Width", "Double"),
               prop("Height", "Double"), prop("IsValid", "Boolean")]),
]
