"""The symbolizers: the null, mixed and generating symbolizers, the simple line, fill and marker, the
layered and rule-based composites with their rules, the marker placements and the raster image marker;
with the module's four enumerations."""
from describe import cls, enum, field, indexer, method, ov, prop
from _shared import (BOTH, COLOR, DASH_PATTERN, MEASUREMENT, PATH, R, SYM, SYMBOLIZER, copyable, members,
                     settable)

ITERABLE = ["_IterableWrapper"]
H_ANCHOR, V_ANCHOR = SYM + "HorizontalAnchor", SYM + "VerticalAnchor"


def symbolizer(name, id, hash, **rest):
    return cls(SYM + name, id, hash, base=SYMBOLIZER, **rest)


TYPES = [
    cls(SYMBOLIZER, "239B81A7", "63B332B2", converters=BOTH, statics=[field("Null", "NullVectorSymbolizer")]),
    symbolizer("NullVectorSymbolizer", "A01B5AC9", "E041CD29", converters={"res"},
               statics=[field("Instance", "NullVectorSymbolizer")]),
    symbolizer("MixedGeometrySymbolizer", "A5542B39", "65E207EB", converters=BOTH, ctors=[ov()],
               props=settable(("PointSymbolizer", SYMBOLIZER), ("LineSymbolizer", SYMBOLIZER),
                              ("PolygonSymbolizer", SYMBOLIZER))),
    symbolizer("GeometryGenerator", "A1730D05", "611B3B97", ctors=[ov()], props=settable(("Symbolizer", SYMBOLIZER))),
    symbolizer("SimpleLine", "D80CFC17", "183DFD8C", converters=BOTH, ctors=copyable("SimpleLine"),
               methods=[method("Clone", ov(), result="SimpleLine")],
               props=settable(("Color", COLOR), ("Width", MEASUREMENT), ("LineJoin", R + "LineJoin"),
                              ("Style", R + "StrokeStyle"), ("DashPattern", DASH_PATTERN),
                              ("DashOffset", MEASUREMENT), ("CapStyle", R + "CapStyle"), ("Offset", MEASUREMENT))),
    symbolizer("SimpleFill", "C10E27DA", "01495FD1", converters=BOTH, ctors=copyable("SimpleFill"),
               methods=[method("Clone", ov(), result="SimpleFill")],
               props=settable(("FillColor", COLOR), ("StrokeColor", COLOR), ("StrokeWidth", MEASUREMENT),
                              ("StrokeLineJoin", R + "LineJoin"), ("StrokeStyle", R + "StrokeStyle"),
                              ("StrokeDashPattern", DASH_PATTERN), ("StrokeDashOffset", MEASUREMENT),
                              ("FillStyle", R + "FillStyle"), ("HorizontalOffset", MEASUREMENT),
                              ("VerticalOffset", MEASUREMENT))),
    symbolizer("SimpleMarker", "14435D52", "543C5955", converters=BOTH, ctors=copyable("SimpleMarker"),
               methods=[method("Clone", ov(), result="SimpleMarker")],
               props=settable(("FillColor", COLOR), ("Size", MEASUREMENT), ("StrokeColor", COLOR),
                              ("StrokeWidth", MEASUREMENT), ("StrokeLineJoin", R + "LineJoin"),
                              ("StrokeStyle", R + "StrokeStyle"), ("StrokeDashPattern", DASH_PATTERN),
                              ("StrokeDashOffset", MEASUREMENT), ("ShapeType", "MarkerShapeType"),
                              ("HorizontalAnchorPoint", H_ANCHOR), ("VerticalAnchorPoint", V_ANCHOR),
                              ("HorizontalOffset", MEASUREMENT), ("VerticalOffset", MEASUREMENT),
                              ("Rotation", "Double"))),
    # The two composites are read-only lists of their elements, which grow only through their own adds.
    symbolizer("LayeredSymbolizer", "68246E76", "28DCC2F5", additional=ITERABLE, implicit=ITERABLE,
               sequence=indexer("ro_list", SYMBOLIZER), ctors=[ov(), ov(renderingOrder="RenderingOrder")],
               methods=[method("Add", ov(symbolizer=SYMBOLIZER))],
               props=settable(("RenderingOrder", "RenderingOrder"))),
    symbolizer("RuleBasedSymbolizer", "35FF2140", "F5DB23E6", additional=ITERABLE, implicit=ITERABLE,
               sequence=indexer("ro_list", "Rule"), ctors=[ov()],
               methods=[method("AddElseRule", ov(symbolizer=SYMBOLIZER)), method("Add", ov(rule="Rule"))]),
    cls(SYM + "Rule", "46BDA7EC", "864EEFBD", converters=BOTH,
        methods=[method("CreateElseRule", ov(symbolizer=SYMBOLIZER), result="Rule", static=True)],
        props=[prop("IsElseRule", "Boolean"), prop("IsFilterRule", "Boolean"), prop("Symbolizer", SYMBOLIZER)]),
    # The cluster distance is given once, at construction.
    symbolizer("MarkerCluster", "8059A9A9", "4091CA22", converters={"arg"},
               ctors=[ov(distance=MEASUREMENT), ov(other="MarkerCluster")],
               props=settable(("Marker", SYMBOLIZER), ("NestedMarker", SYMBOLIZER))),
    symbolizer("MarkerLine", "046DE32E", "447D9F11", converters={"arg"}, ctors=copyable("MarkerLine"),
               props=settable(("Marker", SYMBOLIZER), ("Interval", MEASUREMENT), ("OffsetAlongLine", MEASUREMENT),
                              ("Offset", MEASUREMENT), ("RotateMarkers", "Boolean"))),
    symbolizer("MarkerPatternFill", "EDB6EF79", "AD9B9431", converters={"arg"}, ctors=copyable("MarkerPatternFill"),
               props=settable(("Marker", SYMBOLIZER), ("HorizontalInterval", MEASUREMENT),
                              ("VerticalInterval", MEASUREMENT), ("HorizontalDisplacement", MEASUREMENT),
                              ("VerticalDisplacement", MEASUREMENT))),
    # A str path takes the first constructor (None too, as a null string), an AbstractPath the second.
    symbolizer("RasterImageMarker", "B6158465", "76D708A0", converters=BOTH,
               ctors=[ov(imagePath="String"), ov(imagePath=PATH), ov(other="RasterImageMarker")],
               methods=[method("Clone", ov(), result="RasterImageMarker")],
               props=settable(("Width", MEASUREMENT), ("Height", MEASUREMENT), ("Opacity", "Double"),
                              ("HorizontalAnchorPoint", H_ANCHOR), ("VerticalAnchorPoint", V_ANCHOR),
                              ("HorizontalOffset", MEASUREMENT), ("VerticalOffset", MEASUREMENT),
                              ("Rotation", "Double"))),
]

ENUMS = [
    enum(H_ANCHOR, "37507855", "77B67462", members("Center", "Left", "Right"), converters=BOTH),
    enum(SYM + "MarkerShapeType", "95CDF2CC", "55139C0D",
         members("Circle", "Triangle", "Square", "Star", "Cross", "X"), converters=BOTH),
    enum(SYM + "RenderingOrder", "BCA0E30F", "FC205898", members("ByFeatures", "ByLayers"), converters=BOTH),
    enum(V_ANCHOR, "73BDF5AE", "B3C0A067", members("Center", "Top", "Bottom"), converters=BOTH),
]
