"""The geotools package's own types: tile generation with its render options, the geometry generators and
their options, and the geometry operations with the options of near-point removal and segment simplifying."""
from describe import cls, enum, iterable, list_of, method, ov, prop, static_class

G = "Tarnex.Terrava.GeoTools."
GEO = "Tarnex.Terrava.Geometries."
EXTENT, VECTOR_LAYER = "Tarnex.Terrava.Extent", "Tarnex.Terrava.VectorLayer"
LAYERS = iterable(VECTOR_LAYER)
LINES = list_of(GEO + "LineString")
BOTH = {"arg", "res"}


def tiles(*lead):
    """generate_tiles by a sequence of layers, then by one layer; each without and with an extent."""
    options = ("options", "GeneratorTilesRenderOptions")
    return [ov(*lead[i], ("outDirectory", "String"), ("zoom", "Int32"), *extent, options)
            for i in range(len(lead)) for extent in ((), (("extent", EXTENT),))]


def produce(name, options, element):
    return method(name, ov(rect=EXTENT, options=options), result=iterable(GEO + element), static=True)


def generator_options(name, id, hash, *bounds):
    """Options of one generator: the count, the bounds of its shape's points, the seed and the placing."""
    return cls(G + name, id, hash, converters=BOTH, ctors=[ov()], methods=[method("Clone", ov(), result=name)],
               props=[prop(n, "Int32", set=True) for n in ("Count",) + bounds + ("Seed",)]
               + [prop("Place", "GeneratorPlaces", set=True)])


def cleaner_options(name, id, hash):
    """Options with one distance, made empty or as a copy of another."""
    return cls(G + name, id, hash, converters=BOTH, ctors=[ov(), ov(source=name)],
               methods=[method("Clone", ov(), result=name)], props=[prop("Distance", "Double", set=True)])


def geometry_op(name, *extra):
    return method(name, ov(("geometry", GEO + "IGeometry"), *extra), result=GEO + "IGeometry", static=True)


ENUMS = [
    enum(G + "GeneratorPlaces", "A04A5C0F", "E09F3C8C", members=[("Random", 0), ("Regular", 1)],
         converters=BOTH),
]

TYPES = [
    static_class(G + "GeneratorTiles", "D797A773", "976BC9FA", methods=[
        method("GenerateTiles", *tiles([("layers", LAYERS)], [("layer", VECTOR_LAYER)]), static=True)]),
    cls(G + "GeneratorTilesRenderOptions", "85AC228D", "C5AE91C9", converters={"arg"}, ctors=[ov()],
        props=[prop("TileSize", "Double", set=True), prop("TileNameTemplate", "String", set=True),
               prop("BackgroundColor", "System.Drawing.Color", set=True),
               prop("GeometrySymbolizer", "Tarnex.Terrava.Rendering.Symbolizers.MixedGeometrySymbolizer", set=True)]),
    static_class(G + "GeoGenerator", "B5429661", "75F4C22D", methods=[
        produce("ProducePoints", "PointGeneratorOptions", "IGeometry"),
        produce("ProduceLines", "LineGeneratorOptions", "ILineString"),
        produce("ProducePolygons", "PolygonGeneratorOptions", "IPolygon"),
        produce("ProduceStars", "StarGeneratorOptions", "IPolygon")]),
    static_class(G + "GeometryOperations", "9F1DBBB3", "5FAEAECC", methods=[
        method("BuildCenterline", ov(sites=iterable(GEO + "Point")), ov(polygon=GEO + "Polygon"), result=LINES,
               static=True),
        method("GetCenterlineLength", ov(sites=iterable(GEO + "Point")), ov(polygon=GEO + "Polygon"),
               result="Double", static=True),
        geometry_op("CreateMidpoints"), geometry_op("CloseLinearRing"),
        geometry_op("DeleteNearPoints", ("options", "NearPointsCleanerOptions")),
        geometry_op("SimplifySegments", ("options", "SimplifySegmentsOptions")),
        geometry_op("OrderGeometryCollection"),
        method("ExtractGeometryCollection", ov(layer=VECTOR_LAYER), result=GEO + "IGeometry", static=True),
        method("MakeVoronoiGraph", ov(sites=iterable(GEO + "IPoint")), result=LINES, static=True)]),
    generator_options("LineGeneratorOptions", "6ED1216B", "2E2F71BA"),
    cleaner_options("NearPointsCleanerOptions", "8E2A86D3", "4EF6DB8F"),
    generator_options("PointGeneratorOptions", "8C803609", "CC174C8F"),
    generator_options("PolygonGeneratorOptions", "0CAAB1F8", "4C81FED9", "MinimumPolygonPoints",
                      "MaximumPolygonPoints"),
    cleaner_options("SimplifySegmentsOptions", "6E731E9A", "AEF034B5"),
    generator_options("StarGeneratorOptions", "1481EBDD", "D430F391", "MinimumStarVertex", "MaximumStarVertex"),
]
