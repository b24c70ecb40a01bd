"""The base class of every geometry and the root geometry interface. `Geometry` has its own copy of every
member it shares with `IGeometry` (same overloads, its own entries); the other interfaces list the
`IGeometry` members as its shared forms."""
from describe import cls, field, interface, list_of, method, ov, prop

G = "Tarnex.Terrava.Geometries."
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
EXTENT = "Tarnex.Terrava.Extent"
MEASUREMENT = "Tarnex.Terrava.Rendering.Measurement"
RENDERER = "Tarnex.Terrava.Rendering.Renderer"
SYMBOLIZER = "Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer"
IMAGE = dict(width=MEASUREMENT, height=MEASUREMENT, renderer=RENDERER, symbolizer=SYMBOLIZER)
PREDICATES = ["SpatiallyEquals", "Disjoint", "Touches", "Crosses", "SpatiallyContains", "Overlaps", "Covers",
              "CoveredBy"]


def to_linear_geometry(result):
    return method("ToLinearGeometry", ov(), ov(tolerance="Double"), result=result)


def image_and_text():
    """The overload groups from AsImage to Union, in declaration order."""
    return [
        method("AsImage", ov(outputPath="Tarnex.Terrava.AbstractPath", **IMAGE), ov(outputPath="String", **IMAGE),
               ov(**IMAGE), result=["Void", "Void", "Stream"]),
        method("AsText", ov(), ov(variant="WktVariant"), ov(variant="WktVariant", format="Tarnex.Terrava.NumericFormat"),
               result="String"),
        method("AsBinary", ov(), ov(variant="WkbVariant"), result="Byte[]"),
        method("Within", ov(extent=EXTENT), ov(other="IGeometry"), result="Boolean"),
        method("Intersects", ov(extent=EXTENT), ov(other="IGeometry"), result="Boolean"),
        method("Union", ov(other="IGeometry"), ov(other=list_of("IGeometry")), result="IGeometry"),
    ]


def measures():
    """The members from GetExtent to SymDifference, in declaration order."""
    return [
        method("GetExtent", ov(), result=EXTENT),
        method("GetArea", ov(), result="Double"),
        method("GetLength", ov(), result="Double"),
        method("GetDistanceTo", ov(other="IGeometry"), result="Double"),
        method("GetConvexHull", ov(), result="IGeometry"),
        method("GetCentroid", ov(), result="IPoint"),
        method("GetBuffer", ov(distance="Double", quadrantSegments="Int32"), result="IGeometry"),
    ] + [method(name, ov(other="IGeometry"), result="Boolean") for name in PREDICATES] + [
        method("Relate", ov(other="IGeometry", intersectionPatternMatrix="String"), result="Boolean"),
        method("Intersection", ov(other="IGeometry"), result="IGeometry"),
        method("Difference", ov(other="IGeometry"), result="IGeometry"),
        method("SymDifference", ov(other="IGeometry"), result="IGeometry"),
    ]


TYPES = [
    cls(G + "Geometry", "11A08DFC", "8BD2869A", additional=["IGeometry"], implicit=["IGeometry"],
        converters={"res"},
        methods=[
            method("FromText", ov(wkt="String"), ov(wkt="String", spatialReferenceSystem=SRS), result="IGeometry",
                   static=True),
            method("FromBinary", ov(wkb="Byte[]"), ov(wkb="Byte[]", spatialReferenceSystem=SRS), result="IGeometry",
                   static=True),
            to_linear_geometry("IGeometry")] + image_and_text() + [
            method("ToEditable", ov(), result="Geometry"),
            method("ReplacePolygonsByLines", ov(), result="IGeometry"),
            method("ToSvg", ov(extent=EXTENT), result="String"),
            method("SetEmpty", ov()),
            method("Clone", ov(), result="Geometry"),
            method("RoundXY", ov(digits="Int32")),
            method("RoundZ", ov(digits="Int32")),
            method("RoundM", ov(digits="Int32"))] + measures(),
        props=[prop("Dimension", "GeometryDimension"), prop("CoordinateDimension", "Int32"),
               prop("IsEmpty", "Boolean"), prop("IsSimple", "Boolean"), prop("IsValid", "Boolean"),
               prop("HasM", "Boolean", set=True), prop("HasZ", "Boolean", set=True),
               prop("HasCurveGeometry", "Boolean"), prop("GeometryType", "GeometryType"),
               prop("SpatialReferenceSystem", SRS, set=True)],
        statics=[field("Null", "IGeometry")]),
    interface(G + "IGeometry", "C2BFFB20", "A2577A3F", converters={"arg", "res"},
              methods=[to_linear_geometry("IGeometry")] + image_and_text() + [
                  method("ReplacePolygonsByLines", ov(), result="IGeometry"),
                  method("Clone", ov(), result="Geometry")] + measures(),
              props=[prop("GeometryType", "GeometryType"), prop("Dimension", "GeometryDimension"),
                     prop("IsEmpty", "Boolean"), prop("IsSimple", "Boolean"), prop("IsValid", "Boolean"),
                     prop("HasM", "Boolean"), prop("HasZ", "Boolean"), prop("SpatialReferenceSystem", SRS),
                     prop("HasCurveGeometry", "Boolean")]),
]
