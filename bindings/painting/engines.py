"""Paint engines: the abstract engine, its options and drawing state, the engine factory, the drawing-library
engine and adapter, and the painting extensions."""
from describe import array_of, cls, field, list_of, iterable, method, ov, prop, static_class
from _shapes import BOTH, COLOR, COORDINATE, DISPOSABLE, FONT, MATRIX, PATH, RECTANGLE, SIZE

P = "Tarnex.Terrava.Painting."
D = "System.Drawing."


def rounded():
    return [prop("RoundedWidth", "Double"), prop("RoundedHeight", "Double")]


def measure(font):
    return [method("MeasureText", ov(("text", "String"), (font, FONT)), result=SIZE),
            method("MeasureTextCharacters", ov(("text", "String"), (font, FONT)), result=list_of(SIZE))]


def shared():
    """The members both engines list, in the base's order: layer, close, state, ellipse, shape, text (a record
    of each type's own)."""
    return [method("StartNewLayer", ov(newOptions="PaintLayerOptions")), method("Close", ov()),
            method("UpdateState", ov(state="PaintEngineState")),
            method("DrawEllipse", ov(center=COORDINATE, rx="Double", ry="Double")),
            method("DrawShape", ov(shape="PolylinesShape")),
            method("DrawText", ov(bottomLeft=COORDINATE, text="String"))]


def image(path):
    return method("DrawImage", ov((path, PATH), ("width", "Double"), ("height", "Double"), ("opacity", "Double")))


def characters(path):
    return method("DrawCharacters", ov((path, array_of("PlacedCharacter"))))


def engine_members():
    """The abstract engine's order: close, layer, state, ellipse, shape, characters, text."""
    layer, close, state, ellipse, shape, text = shared()
    return [close, layer, state, ellipse, shape, characters("path"), text]


def factory(name, options):
    return method(name, ov(path=PATH, options=options), result="PaintEngine", static=True)


TYPES = [
    cls(P + "PaintEngine", "A3CADA29", "035BB9A2", converters=BOTH, **DISPOSABLE, methods=[
        *engine_members(), image("stream"), *measure("font"),
        method("DrawRectangle", ov(rectangle=RECTANGLE)),
        method("DrawPolyline", ov(polyline=iterable(COORDINATE))),
    ], props=rounded()),
    cls(P + "PaintEngineOptions", "63785771", "C32FAE61", converters=BOTH, ctors=[ov()],
        methods=[method("Clone", ov(), result="PaintEngineOptions")],
        props=[prop("Width", "Int32", set=True), prop("Height", "Int32", set=True),
               prop("Resolution", "Int32", set=True), prop("BackgroundColor", COLOR, set=True)]),
    cls(P + "PaintEngineState", "242AEA5C", "840A922D", converters={"arg"}, ctors=[ov()], methods=[
        method("Rotate", ov(degrees="Double"), ov(cos="Double", sin="Double")),
        method("Translate", ov(x="Double", y="Double")),
        method("Scale", ov(x="Double", y="Double")),
    ], props=[prop("Pen", "PainterPen", set=True), prop("Brush", "PainterBrush", set=True),
              prop("Font", FONT, set=True), prop("Transformation", MATRIX, set=True)]
        + [prop(n, "Boolean") for n in ("IsDirty", "IsPenDirty", "IsBrushDirty", "IsFontDirty",
                                        "IsTransfromationDirty")]),
    static_class(P + "PaintEngines", "504F04E5", "F0E0796A", methods=[
        factory("GSvg", "SvgGeometryOptions"), factory("Svg", "SvgOptions"), factory("Png", "PaintEngineOptions"),
        factory("Bmp", "PaintEngineOptions"), factory("Jpeg", "PaintEngineOptions")]),
    static_class(P + "PaintingExtensions", "EF04F80C", "8F94E3D5", methods=[
        method("CustomizeBackgroundToWhite", ov(options="PaintEngineOptions"), result="PaintEngineOptions",
               static=True)]),
    cls(P + "StrokeTemplates", "B030AD2D", "1055AB72", ctors=[ov()], methods=[
        method("IsEqualPattern", ov(multipliers=array_of("Double"), pattern=array_of("Single")), result="Boolean",
               static=True)],
        statics=[field(n + "Multipliers", array_of("Double", by_handle=True), const=True)
                 for n in ("Dot", "Dash", "DashDot", "DashDotDot")]),
    # Its own overloads carry the override's parameter names; drawing rectangles and polylines is the base's.
    cls(P + "SystemDrawingPaintEngine", "8686DD51", "26033F13", base="PaintEngine", **DISPOSABLE, methods=[
        *shared(), image("imagePath"), characters("textPath"), *measure("textFont")], props=rounded()),
    static_class(P + "SystemDrawingAdapter", "55712DF2", "B53E01F7", methods=[
        method("ConvertBrush", ov(brush="SolidPainterBrush"), result=D + "Brush", static=True),
        method("ConvertPen", ov(pen="PainterPen"), result=D + "Pen", static=True),
        method("ConvertShape", ov(shape="PolylinesShape"), result=D + "Drawing2D.GraphicsPath", static=True),
        method("ConvertTransformation", ov(transformation=MATRIX), result=D + "Drawing2D.Matrix", static=True),
        method("ConvertCoordinate", ov(coordinate=COORDINATE), result=D + "PointF", static=True),
        method("GetCellAscent", ov(font=FONT), result="Double", static=True),
        method("GetCellDescent", ov(font=FONT), result="Double", static=True),
        method("FontDesignUnitsToPixels", ov(font=FONT, valueInDesignUnits="Int32"), result="Double", static=True),
        method("MeasureText", ov(graphics=D + "Graphics", text="String", font=FONT), result=SIZE, static=True),
    ], statics=[field("StringFormat", D + "StringFormat")]),
]
