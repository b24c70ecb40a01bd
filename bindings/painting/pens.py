"""Pens and brushes, and the options of the SVG engines."""
from describe import cls, field, iterable, method, nullable, ov, prop, ro_list
from _shapes import BOTH, COLOR, RECTANGLE

P = "Tarnex.Terrava.Painting."
STYLES = [("Style", "PenStyle"), ("LineJoin", "PenLineJoin"), ("CapStyle", "PenCapStyle")]


def brush_members(other):
    return [method("GetHashCode", ov(), result="Int32"), method("Equals", ov((other, "PainterBrush")), result="Boolean")]


TYPES = [
    cls(P + "PainterPen", "D19A2FA7", "F1C8E9B7", converters=BOTH, ctors=[
        ov(), ov(color=COLOR, width="Double", style="PenStyle", lineJoin="PenLineJoin"), ov(options="PainterPenOptions"),
    ], methods=[method("Equals", ov(other="PainterPen"), result="Boolean")],
        props=[prop("Color", COLOR), prop("Width", "Double")] + [prop(n, t) for n, t in STYLES]
        + [prop("DashPattern", ro_list("Double")), prop("DashOffset", "Double")],
        statics=[field("NoPen", "PainterPen")]),
    cls(P + "PainterPenOptions", "C1BBC8C5", "E19ECFEE", converters={"arg"}, ctors=[ov()],
        props=[prop("Color", COLOR, set=True), prop("Width", "Double", set=True)]
        + [prop(n, t, set=True) for n, t in STYLES]
        + [prop("DashPattern", iterable("Double"), set=True), prop("DashOffset", nullable("Double"), set=True)]),
    cls(P + "PainterBrush", "2C8F9FA5", "4C870384", converters=BOTH, methods=brush_members("other")),
    cls(P + "SolidPainterBrush", "31EF8261", "5107D5C4", base="PainterBrush", converters=BOTH,
        ctors=[ov(), ov(color=COLOR, style="BrushStyle")], methods=brush_members("baseOther"),
        props=[prop("Color", COLOR), prop("Style", "BrushStyle")], statics=[field("NoBrush", "SolidPainterBrush")]),
    cls(P + "SvgTextureBrush", "D400C67B", "F448F477", base="PainterBrush", ctors=[ov(urlPatternId="String")],
        methods=brush_members("baseOther"), props=[prop("UrlPatternId", "String")]),
    cls(P + "SystemDrawingTextureBrush", "C354D796", "23511925", base="PainterBrush",
        ctors=[ov(brush="System.Drawing.TextureBrush")], methods=brush_members("baseOther"),
        props=[prop("Brush", "System.Drawing.TextureBrush")]),
    cls(P + "SvgGeometryOptions", "F72D187F", "D760B2A4", converters={"arg"}, ctors=[ov()],
        props=[prop("BackgroundColor", COLOR, set=True)]),
    cls(P + "SvgOptions", "D5401551", "F52D2301", converters={"arg"}, ctors=[ov()], props=[
        prop("Width", "String", set=True), prop("Height", "String", set=True),
        prop("ViewBox", nullable(RECTANGLE), set=True), prop("BackgroundColor", COLOR, set=True),
        prop("PixelHeight", "Double", set=True), prop("PixelWidth", "Double", set=True)]),
]
