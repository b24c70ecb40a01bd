"""Points."""
from describe import cls, implements, method, ov, prop

G = "Tarnex.Terrava.Geometries."
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"

TYPES = [
    cls(G + "Point", "A575381C", "458F1F42", base="Geometry", converters={"arg", "res"},
        **implements("IGeometry", "IPoint"),
        ctors=[ov(), ov(x="Double", y="Double"), ov(x="Double", y="Double", z="Double"),
               ov(x="Double", y="Double", z="Double", m="Double"), ov(other="IPoint")],
        methods=[method("ToEditable", ov(), result="Point"), method("SetEmpty", ov()),
                 method("Clone", ov(), result="Geometry"), method("Equals", ov(other="IPoint"), result="Boolean")],
        props=[prop("X", "Double", set=True), prop("Y", "Double", set=True), prop("Z", "Double", set=True),
               prop("M", "Double", set=True), prop("Dimension", "GeometryDimension"),
               prop("GeometryType", "GeometryType"), prop("HasZ", "Boolean", set=True),
               prop("HasM", "Boolean", set=True), prop("SpatialReferenceSystem", SRS, set=True)]),
]
