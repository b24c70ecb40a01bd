"""The rendering package's own types: the map and its layers, the measurement, the renderers and the
raster resampling, with the package's five enumerations."""
from describe import cls, enum, field, indexer, method, ov, prop, static_class, struct
from _shared import BOTH, COL, COLOR, LABELING, MEASUREMENT, PATH, R, SYMBOLIZER, members, settable

DISPOSABLE = ["_IDisposableWrapper"]
FEATURES = "Tarnex.Terrava.FeaturesSequence"
VECTOR_LAYER = "Tarnex.Terrava.VectorLayer"
RASTER_LAYER = "Tarnex.Terrava.Raster.RasterLayer"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
COLORIZER = COL + "RasterColorizer"
F = R + "Formats."

TYPES = [
    cls(R + "Map", "9365928F", "F350FA7A", converters=BOTH, disposable=True,
        additional=["_IterableWrapper", "_IDisposableWrapper"], implicit=["_IterableWrapper", "_IDisposableWrapper"],
        sequence=indexer("ro_list", "MapLayer"),
        ctors=[ov(width=MEASUREMENT, height=MEASUREMENT), ov()],
        methods=[
            # Vector layers (kept open or not), feature sequences, map layers, then raster layers: a
            # vector layer alone is a feature sequence, so it takes the fifth.
            method("Add",
                   ov(layer=VECTOR_LAYER, keepOpen="Boolean"),
                   ov(layer=VECTOR_LAYER, symbolizer=SYMBOLIZER, keepOpen="Boolean"),
                   ov(layer=VECTOR_LAYER, symbolizer=SYMBOLIZER, labeling=LABELING, keepOpen="Boolean"),
                   ov(layer=VECTOR_LAYER, symbolizer=SYMBOLIZER, labeling=LABELING, defaultReferenceSystem=SRS,
                      keepOpen="Boolean"),
                   ov(featuresSequence=FEATURES),
                   ov(featuresSequence=FEATURES, symbolizer=SYMBOLIZER),
                   ov(featuresSequence=FEATURES, symbolizer=SYMBOLIZER, labeling=LABELING),
                   ov(mapLayer="MapLayer"),
                   ov(layer=RASTER_LAYER, colorizer=COLORIZER, keepOpen="Boolean")),
            method("Render", ov(outputPath="String", renderer="Renderer"), ov(outputPath=PATH, renderer="Renderer")),
        ],
        props=settable(("Extent", "Tarnex.Terrava.Extent"), ("Padding", MEASUREMENT), ("Width", MEASUREMENT),
                       ("Height", MEASUREMENT), ("Resolution", "Double"), ("BackgroundColor", COLOR),
                       ("SpatialReferenceSystem", SRS))),
    cls(R + "MapLayer", "30FFD793", "10D4F22B", converters=BOTH, disposable=True, additional=DISPOSABLE,
        implicit=DISPOSABLE, props=settable(("Opacity", "Double"))),
    cls(R + "VectorMapLayer", "91F51A05", "B1CB7D68", base="MapLayer", disposable=True, additional=DISPOSABLE,
        implicit=DISPOSABLE,
        ctors=[ov(featuresSequence=FEATURES),
               ov(featuresSequence=FEATURES, symbolizer=SYMBOLIZER),
               ov(featuresSequence=FEATURES, symbolizer=SYMBOLIZER, labeling=LABELING, defaultReferenceSystem=SRS),
               ov(layer=VECTOR_LAYER, keepOpen="Boolean"),
               ov(layer=VECTOR_LAYER, symbolizer=SYMBOLIZER, keepOpen="Boolean"),
               ov(layer=VECTOR_LAYER, symbolizer=SYMBOLIZER, labeling=LABELING, keepOpen="Boolean"),
               ov(layer=VECTOR_LAYER, symbolizer=SYMBOLIZER, labeling=LABELING, defaultReferenceSystem=SRS,
                  keepOpen="Boolean")],
        methods=[method("ImportSld", ov(path="String", options=R + "Sld.SldImportOptions"),
                        ov(path=PATH, options=R + "Sld.SldImportOptions")),
                 method("ImportSldFromString", ov(sld="String", options=R + "Sld.SldImportOptions"))],
        props=[prop("FeaturesSequence", FEATURES)] + settable(("Symbolizer", SYMBOLIZER), ("Labeling", LABELING))),
    cls(R + "RasterMapLayer", "0B9D1D8B", "ABE768BA", base="MapLayer", disposable=True, additional=DISPOSABLE,
        implicit=DISPOSABLE, ctors=[ov(layer=RASTER_LAYER, colorizer=COLORIZER, keepOpen="Boolean")],
        props=settable(("Colorizer", COLORIZER), ("Resampling", "RasterMapResampling"))),
    struct(MEASUREMENT, "7589C93D", "D5792BD7", converters=BOTH,
           ctors=[ov(value="Double", unit="Unit"), ov()],
           methods=[method(name, ov(value="Double"), result="Measurement", static=True)
                    for name in ("Pixels", "Points", "Millimeters", "Inches", "MapUnits", "MetersOnEarth")],
           props=[prop("Value", "Double"), prop("Unit", "Unit")],
           statics=[field("Zero", "Measurement")]),
    cls(R + "RasterMapResampling", "44C99E45", "A48CCC0C", converters=BOTH, ctors=[ov()],
        props=settable(("Width", "Int32"), ("Height", "Int32"))),
    cls(R + "Renderer", "BA69D38C", "5AAC7EDE", converters=BOTH,
        methods=[method("Render", ov(map="Map", outputPath="String"), ov(map="Map", outputPath=PATH))]),
    # Each static renderer comes back as its own format's class.
    static_class(R + "Renderers", "712DB22C", "D126520E", statics=[
        field("Svg", F + "Svg.SvgRenderer"), field("Png", F + "Png.PngRenderer"),
        field("Jpeg", F + "Jpeg.JpegRenderer"), field("Bmp", F + "Bmp.BmpRenderer")]),
    # One format renderer per module of the formats package, each with nothing of its own.
    cls(F + "Bmp.BmpRenderer", "720C1E5A", "52933E61", base=R + "Renderer", converters={"res"}),
    cls(F + "Jpeg.JpegRenderer", "42BD51DE", "A2F16F2E", base=R + "Renderer", converters={"res"}),
    cls(F + "Png.PngRenderer", "72A69188", "D296D567", base=R + "Renderer", converters={"res"}),
    cls(F + "Svg.SvgRenderer", "B296B930", "9230099F", base=R + "Renderer", converters={"res"}),
]


ENUMS = [
    enum(R + "CapStyle", "AA3FCFFE", "0A9B0AD3", members("Butt", "Round", "Square"), converters=BOTH),
    enum(R + "FillStyle", "B7DAB2DD", "D792936F",
         members("Solid", "None", "HorizontalHatch", "VerticalHatch", "CrossHatch", "ForwardDiagonalHatch",
                 "BackwardDiagonalHatch", "DiagonalCrossHatch"), converters=BOTH),
    enum(R + "LineJoin", "6B976499", "4BFB748F", members("Miter", "Round", "Bevel"), converters=BOTH),
    enum(R + "StrokeStyle", "BC947363", "5C91F00B",
         members("Solid", "None", "Dash", "Dot", "DashDot", "DashDotDot", "Custom"), converters=BOTH),
    enum(R + "Unit", "0942284B", "A92652F6",
         members("Pixels", "Points", "Millimeters", "Inches", "MapUnits", "MetersOnEarth"), converters=BOTH),
]
