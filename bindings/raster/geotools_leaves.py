"""The leaf modules of the geotools package: the vector layer extension, the map builder, the layers map with
its option classes, and the way analyser."""
from describe import array_of, cls, enum, iterable, list_of, method, ov, prop, static_class

G = "Tarnex.Terrava.GeoTools."
LM, MB, WA = G + "LayersMap.", G + "MapBuilder.", G + "WayAnalyzer."
VECTOR_LAYER, POINT = "Tarnex.Terrava.VectorLayer", "Tarnex.Terrava.Geometries.Point"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
R = "Tarnex.Terrava.Rendering."
BOTH = {"arg", "res"}


def settable(*pairs):
    return [prop(name, t, set=True) for name, t in pairs]


ENUMS = [
    enum(LM + "MapSizeModes", "E077D937", "E0C395F5", members=[("None", 0), ("Auto", 1), ("Custom", 2)],
         converters=BOTH),
]

TYPES = [
    static_class(G + "Extensions.VectorLayerExtention", "FB2E3450", "DB046BFE", methods=[
        method("AddFeatures", ov(layer=VECTOR_LAYER, geometries=iterable("Tarnex.Terrava.Geometries.IGeometry")),
               static=True),
        method("ReadGeometries", ov(layer=VECTOR_LAYER), result=iterable("Tarnex.Terrava.Geometries.IGeometry"),
               static=True)]),
    cls(LM + "LayersMapBuilder", "6C795964", "6C45D385", ctors=[ov()]),
    cls(LM + "MapLayerOptions", "CE8CC075", "CE783AEB", converters=BOTH, ctors=[ov()],
        props=settable(("Layer", VECTOR_LAYER), ("Symbolyzer", R + "Symbolizers.VectorSymbolizer"),
                       ("Labeling", R + "Labelings.Labeling"), ("LayerSpatialRefSys", SRS))),
    cls(LM + "MapOptions", "B5DC279C", "B5687761", ctors=[ov()],
        props=settable(("Layers", array_of("MapLayerOptions", by_handle=True)),
                       ("Rasters", array_of("MapRasterOptions", by_handle=True)), ("Tiles", "MapTilesOptions"),
                       ("SizeMode", "MapSizeModes"), ("Width", "Int32"), ("Height", "Int32"),
                       ("BackgroundColor", "System.Drawing.Color"), ("Renderer", R + "Renderer"),
                       ("SpatialReference", SRS))),
    cls(LM + "MapRasterOptions", "C6750074", "C6417A95", converters=BOTH, ctors=[ov()],
        props=settable(("Raster", "Tarnex.Terrava.Raster.RasterLayer"), ("PixelPerRow", "Int32"),
                       ("PixelPerColumn", "Int32"), ("LayerSpatialRefSys", SRS))),
    cls(LM + "MapTilesOptions", "1A5739E9", "1A43B35E", converters=BOTH, ctors=[ov()],
        props=settable(("Url", "String"), ("Level", "Int32"))),
    cls(MB + "MapGeneratorOptions", "470060C9", "4798D7D8", converters=BOTH, ctors=[ov()],
        methods=[method("Clone", ov(), result="MapGeneratorOptions")],
        props=settable(("Width", "Int32"), ("Height", "Int32"))),
    cls(MB + "MapLayersGenerator", "6F73BF79", "6F4B9714", ctors=[ov()], methods=[
        method("GetListOfLayers", ov(options="MapGeneratorOptions"), result=list_of(VECTOR_LAYER), static=True),
        method("ProduceMap", ov(options="MapGeneratorOptions"), result=R + "Map", static=True)]),
    cls(WA + "WayLayerGenerator", "63144CD8", "63EC2373", ctors=[ov(options="WayOptions")], methods=[
        method("AddRoad", ov(startPoint=POINT, endPoint=POINT, velocity="Double")),
        method("AddBlock", ov(x="Int32", y="Int32", sizeX="Int32", sizeY="Int32", velocity="Double")),
        method("FindTheWay", ov(startPoint=POINT, goalPoint=POINT, radius="Double"),
               result="Tarnex.Terrava.Geometries.LineString")]),
    cls(WA + "WayOptions", "6BA12D99", "6B390F19", converters=BOTH, ctors=[ov(scale="Int32")],
        methods=[method("Clone", ov(), result="WayOptions")],
        props=settable(("StartPoint", POINT), ("GoalPoint", POINT), ("Scale", "Int32"), ("Radius", "Double"),
                       ("IsMoveOnlyRoad", "Boolean")) + [prop("IsScaleFixed", "Boolean")]),
]
