"""The painter and what it draws: layer options, placed characters and polyline shapes."""
from describe import array_of, cls, field, iterable, list_of, method, ov, prop, ro_list
from _shapes import COORDINATE, DISPOSABLE, FONT, MATRIX, PATH, RECTANGLE, SIZE

P = "Tarnex.Terrava.Painting."
LAYER = "PaintLayerOptions"

TYPES = [
    cls(P + "Painter", "EAA70365", "8A08F341", **DISPOSABLE, ctors=[ov(engine="PaintEngine")], methods=[
        method("StartNewLayer", ov(options=LAYER), ov(opacity="Double")),
        method("Translate", ov(c=COORDINATE), ov(x="Double", y="Double")),
        method("Rotate", ov(degrees="Double"), ov(cos="Double", sin="Double")),
        method("Scale", ov(zoomX="Double", zoomY="Double")),
        method("DrawEllipse", ov(center=COORDINATE, rx="Double", ry="Double")),
        method("DrawLine", ov(c0=COORDINATE, c1=COORDINATE)),
        method("DrawPolyline", ov(polyline=iterable(COORDINATE))),
        method("DrawRectangle", ov(rectangle=RECTANGLE)),
        method("DrawShape", ov(shape="PolylinesShape")),
        method("DrawText", ov(bottomLeft=COORDINATE, text="String")),
        method("DrawCharacters", ov(path=array_of("PlacedCharacter"))),
        method("DrawImage", ov(imagePath=PATH, width="Double", height="Double", opacity="Double")),
        method("MeasureText", ov(text="String", font=FONT), result=SIZE),
        method("MeasureTextCharacters", ov(text="String", font=FONT), result=list_of(SIZE)),
    ], props=[prop("Pen", "PainterPen", set=True), prop("Brush", "PainterBrush", set=True),
              prop("Font", FONT, set=True), prop("Tranformation", MATRIX, set=True),
              prop("RoundedWidth", "Double"), prop("RoundedHeight", "Double")]),
    cls(P + LAYER, "965FC022", "36B08374", converters={"arg", "res"}, methods=[
        method("WithOpacity", ov(newOpacity="Double"), result=LAYER),
        method("WithScale", ov(newScaleX="Double", newScaleY="Double"), result=LAYER),
        method("AllowCrispEdges", ov(), result=LAYER),
        method("Clone", ov(), result=LAYER),
        method("NearlyEqual", ov(other=LAYER), result="Boolean"),
    ], props=[prop("Opacity", "Double"), prop("ScaleX", "Double"), prop("ScaleY", "Double"),
              prop("CrispEdges", "Boolean")], statics=[field("ByDefault", LAYER)]),
    cls(P + "PlacedCharacter", "A9465382", "89AB50BB", converters={"arg"}, ctors=[ov()],
        props=[prop("Symbol", "Char", set=True), prop("BottomLeft", COORDINATE, set=True),
               prop("Rotate", "Double", set=True)]),
    cls(P + "PolylinesShape", "2F642133", "CF07A56D", converters={"arg"}, ctors=[ov()], methods=[
        method("AddRectangle", ov(rectangle=RECTANGLE)),
        method("AddPolyline", ov(coordinates=iterable(COORDINATE))),
    ], props=[prop("Polylines", ro_list(ro_list(COORDINATE)))]),
]
