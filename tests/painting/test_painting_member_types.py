"""The declared types of the painting and labeling members, as tables: the exact type of every Boolean and wrapped
result, arguments of one type reaching their own parameters, 64-bit floating-point members, and the
enumerations."""
import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from member_checks import install

P, L, LL, C = tt.painting, tt.labeling, tt.labeling.line, tt.common
G = tt._wrpgen._generic
NAMES = {"P": P, "L": L, "LL": LL, "C": C, "K": kestrine}
BRUSH = "made(P.PainterBrush, 'Tarnex.Terrava.Painting.PainterBrush')"
ENGINE = "member_checks.made(P.PaintEngine, 'Tarnex.Terrava.Painting.PaintEngine')"
POSITION = "L.SimpleLabelPosition(C.Rectangle(1, 2, 3, 4), 0.5, 0.25)"
LINE = "LL.MeasuredLine([C.Coordinate(0, 0), C.Coordinate(3, 4)])"
STYLE = "made(L.ILabelStyle, 'Tarnex.Terrava.Labeling.ILabelStyle')"

# Results typed Boolean: (setup, expression).
BOOLEAN = [
    ("", "P.StrokeTemplates.is_equal_pattern(P.StrokeTemplates.DASH_MULTIPLIERS, [1.0, 2.0])"),
    ("o = P.PaintLayerOptions.by_default", "o.nearly_equal(o)"),
    ("o = P.PaintLayerOptions.by_default", "o.crisp_edges"),
    ("o = P.PainterPen()", "o.equals(None)"),
    ("o = " + BRUSH, "o.equals(None)"),
    ("o = P.SolidPainterBrush()", "o.equals(None)"),
    ("o = P.SvgTextureBrush('u')", "o.equals(None)"),
    ("o = P.PaintEngineState()", "o.is_dirty"),
    ("o = P.PaintEngineState()", "o.is_pen_dirty"),
    ("o = P.PaintEngineState()", "o.is_brush_dirty"),
    ("o = P.PaintEngineState()", "o.is_font_dirty"),
    ("o = P.PaintEngineState()", "o.is_transfromation_dirty"),
    ("o = L.Tetragon()", "o.intersects(L.Tetragon())"),
    ("o = L.LabelsIndex()", "o.has_intersections(None)"),
    ("", "L.LabelPositionIntersector.intersects(None, None)"),
    ("o = " + LINE, "o.is_closed"),
]


# Wrapped results: (setup, expression, the exact Python type). A member declared as a base class gives the base
# wrapper whatever the managed object is, so those rows store a derived object first. The value-type results
# the stand-in computes nothing for (a tetragon's corners and bounds, a symbol's tetragon) read as None there and
# show no type.
WRAPPED = [
    ("", "P.PaintEngines.g_svg(C.LocalFilePath(T + '/a.svg'), P.SvgGeometryOptions())", P.PaintEngine),
    ("", "P.PaintEngines.svg(C.LocalFilePath(T + '/a.svg'), P.SvgOptions())", P.PaintEngine),
    ("", "P.PaintEngines.png(C.LocalFilePath(T + '/a.png'), P.PaintEngineOptions())", P.PaintEngine),
    ("", "P.PaintEngines.bmp(C.LocalFilePath(T + '/a.bmp'), P.PaintEngineOptions())", P.PaintEngine),
    ("", "P.PaintEngines.jpeg(C.LocalFilePath(T + '/a.jpg'), P.PaintEngineOptions())", P.PaintEngine),
    ("", "P.PaintingExtensions.customize_background_to_white(P.PaintEngineOptions())", P.PaintEngineOptions),
    ("o = P.Painter(None)", "o.measure_text('ab', K.Font('Arial', 9))", C.Size),
    ("o = P.Painter(None)", "o.measure_text_characters('ab', K.Font('Arial', 9))", G._ListWrapper_C5531421),
    ("o = " + ENGINE.replace("member_checks.", ""), "o.measure_text('ab', K.Font('Arial', 9))", C.Size),
    ("o = " + ENGINE.replace("member_checks.", ""), "o.measure_text_characters('ab', K.Font('Arial', 9))",
     G._ListWrapper_C5531421),
    ("o = " + STYLE, "o.measure_text('ab')", C.Size),
    ("o = " + STYLE, "o.measure_text_characters('ab')", G._ListWrapper_C5531421),
    ("", "P.SystemDrawingAdapter.convert_brush(P.SolidPainterBrush())", kestrine.Brush),
    ("", "P.SystemDrawingAdapter.convert_pen(P.PainterPen())", kestrine.Pen),
    ("", "P.SystemDrawingAdapter.convert_shape(P.PolylinesShape())", kestrine.drawing2d.GraphicsPath),
    ("", "P.SystemDrawingAdapter.convert_transformation(C.MatrixTransformation())", kestrine.drawing2d.Matrix),
    ("", "P.SystemDrawingAdapter.convert_coordinate(C.Coordinate(1, 2))", kestrine.PointF),
    ("", "P.SystemDrawingAdapter.string_format", kestrine.StringFormat),
    ("", "P.StrokeTemplates.DOT_MULTIPLIERS", G._ArrayWrapper_1BA766B5),
    ("", "P.StrokeTemplates.DASH_MULTIPLIERS", G._ArrayWrapper_1BA766B5),
    ("", "P.StrokeTemplates.DASH_DOT_MULTIPLIERS", G._ArrayWrapper_1BA766B5),
    ("", "P.StrokeTemplates.DASH_DOT_DOT_MULTIPLIERS", G._ArrayWrapper_1BA766B5),
    ("o = P.Painter(None); o.pen = P.PainterPen()", "o.pen", P.PainterPen),
    ("o = P.Painter(None); o.brush = P.SolidPainterBrush()", "o.brush", P.PainterBrush),
    ("o = P.Painter(None); o.tranformation = C.MatrixTransformation()", "o.tranformation", C.MatrixTransformation),
    ("", "P.PaintLayerOptions.by_default", P.PaintLayerOptions),
    ("o = P.PaintLayerOptions.by_default", "o.with_opacity(0.5)", P.PaintLayerOptions),
    ("o = P.PaintLayerOptions.by_default", "o.with_scale(1.5, 2.5)", P.PaintLayerOptions),
    ("o = P.PaintLayerOptions.by_default", "o.allow_crisp_edges()", P.PaintLayerOptions),
    ("o = P.PaintLayerOptions.by_default", "o.clone()", P.PaintLayerOptions),
    ("", "P.PainterPen.no_pen", P.PainterPen),
    ("o = P.PainterPen()", "o.color", kestrine.Color),
    ("o = P.PainterPen()", "o.style", P.PenStyle),
    ("o = P.PainterPen()", "o.line_join", P.PenLineJoin),
    ("o = P.PainterPen()", "o.cap_style", P.PenCapStyle),
    ("o = P.PainterPen()", "o.dash_pattern", G._IReadOnlyListWrapper_1BA766B5),
    ("o = P.PainterPenOptions()", "o.color", kestrine.Color),
    ("o = P.PainterPenOptions()", "o.style", P.PenStyle),
    ("o = P.PainterPenOptions()", "o.line_join", P.PenLineJoin),
    ("o = P.PainterPenOptions()", "o.cap_style", P.PenCapStyle),
    ("o = P.PainterPenOptions(); o.dash_pattern = [1.5]", "o.dash_pattern", G._IterableWrapper_1BA766B5),
    ("", "P.SolidPainterBrush.no_brush", P.SolidPainterBrush),
    ("o = P.SolidPainterBrush()", "o.color", kestrine.Color),
    ("o = P.SolidPainterBrush()", "o.style", P.BrushStyle),
    ("o = P.PaintEngineOptions()", "o.clone()", P.PaintEngineOptions),
    ("o = P.PaintEngineOptions()", "o.background_color", kestrine.Color),
    ("o = P.PaintEngineState(); o.pen = P.PainterPen()", "o.pen", P.PainterPen),
    ("o = P.PaintEngineState(); o.brush = P.SolidPainterBrush()", "o.brush", P.PainterBrush),
    ("o = P.PaintEngineState(); o.transformation = C.MatrixTransformation()", "o.transformation",
     C.MatrixTransformation),
    ("o = P.PolylinesShape()", "o.polylines", G._IReadOnlyListWrapper_6A7336E5),
    ("o = P.SvgGeometryOptions()", "o.background_color", kestrine.Color),
    ("o = P.SvgOptions()", "o.background_color", kestrine.Color),
    ("o = P.SvgOptions(); o.view_box = C.Rectangle(1, 2, 3, 4)", "o.view_box", C.Rectangle),
    ("o = L.Label('a', None, [], 1)", "o.possible_positions", G._IReadOnlyListWrapper_7C72DEFA),
    ("o = " + POSITION, "o.bounding_rectangle", C.BoundingRectangle),
    ("o = " + POSITION, "o.bottom_left", C.Coordinate),
    ("o = " + POSITION, "o.bounding_tetragon", L.Tetragon),
    ("o = L.PlacedLabel(L.Label('a', None, [], 1), 0)", "o.label", L.Label),
    ("o = L.Tetragon(1.5, 2.5, 3.5, 4.5, 0.5)", "o.translate(C.Coordinate(1, 2))", L.Tetragon),
    ("o = L.LabelsPlacer(0, 0, 10, 10)", "o.place_labels()", G._IterableWrapper_8284A69D),
    ("o = L.LabelsIndex()", "o.labels", G._IterableWrapper_8284A69D),
    ("o = " + LINE, "o.get_point_by_distance(1.5)", C.Coordinate),
    ("o = " + LINE, "o.line", G._IReadOnlyListWrapper_62BB5C86),
    ("o = " + LINE, "o.segment_lengths", G._IReadOnlyListWrapper_1BA766B5),
    ("o = " + LINE, "o.distance_to_segment", G._IReadOnlyListWrapper_1BA766B5),
    ("", "LL.LineGeometryUtils.find_line_circle_intersection(C.Coordinate(0, 0), 2.5, C.Coordinate(1, 1), "
         "C.Coordinate(5, 5))", C.Coordinate),
    ("o = LL.StraightenSegments(%s)" % LINE, "o.segments", G._IReadOnlyListWrapper_BA60D2E5),
    ("o = LL.CompoundLabelPosition([], 1.5)", "o.parts", G._IReadOnlyListWrapper_353B2460),
    ("o = LL.CompoundLabelPosition([], 1.5)", "o.bounding_rectangle", C.BoundingRectangle),
]


# Members with two or more parameters of one type, called by position with distinct values: (the wrapper class
# whose entry is called, code, the entry and the arguments after the handle, as the stand-in log writes them).
WP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Painting."
WL = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Labeling."
PAINTER, LAYER, STATE = WP + "WrpCs_Painter_8A08F341", WP + "WrpCs_PaintLay_36B08374", WP + "WrpCs_PaintEng_840A922D"
ENGINE_CLS = WP + "WrpCs_PaintEng_035BB9A2"
TETRAGON, PLACER = WL + "WrpCs_Tetragon_8312B58E", WL + "WrpCs_LabelsPl_DF99156D"
INTERSECTOR = WL + "WrpCs_LabelPos_24F498EC"
UTILS, SEGMENT = WL + "WrpNs_Line.WrpCs_LineGeom_60587B92", WL + "WrpNs_Line.WrpCs_Measured_BA60D2E5"
SYMBOL = WL + "WrpNs_Line.WrpCs_SymbolTe_353B2460"
PAINTER_CODE = "p = P.Painter(None); a, b = C.Coordinate(1, 2), C.Coordinate(3, 4); i = C.LocalFilePath('i.png'); "
ENGINE_CODE = "import member_checks; e = %s; a = C.Coordinate(1, 2); i = C.LocalFilePath('i.png'); " % ENGINE
LINE_CODE = "a, b, c = C.Coordinate(1, 2), C.Coordinate(3, 4), C.Coordinate(5, 6); m = %s; " % LINE
# Each member is called by position and by its keywords given in reverse order, so that both a swap of the
# parameters and a swap of their names show.
ORDERED = [
    (PAINTER, PAINTER_CODE, ("p.translate(1.5, 2.5)", "p.translate(y=2.5, x=1.5)"),
     ("call_001_Translate", "1.5", "2.5")),
    (PAINTER, PAINTER_CODE, ("p.rotate(0.25, 0.75)", "p.rotate(sin=0.75, cos=0.25)"),
     ("call_001_Rotate", "0.25", "0.75")),
    (PAINTER, PAINTER_CODE, ("p.scale(1.5, 2.5)", "p.scale(zoom_y=2.5, zoom_x=1.5)"), ("call_000_Scale", "1.5", "2.5")),
    (PAINTER, PAINTER_CODE, ("p.draw_line(a, b)", "p.draw_line(c1=b, c0=a)"), ("call_000_DrawLine", "1:{a}", "1:{b}")),
    (PAINTER, PAINTER_CODE, ("p.draw_ellipse(a, 1.5, 2.5)", "p.draw_ellipse(ry=2.5, rx=1.5, center=a)"),
     ("call_000_DrawEllipse", "1:{a}", "1.5", "2.5")),
    (PAINTER, PAINTER_CODE, ("p.draw_image(i, 1.5, 2.5, 0.25)",
                             "p.draw_image(opacity=0.25, height=2.5, width=1.5, image_path=i)"),
     ("call_000_DrawImage", "{i}", "1.5", "2.5", "0.25")),
    (LAYER, "o = P.PaintLayerOptions.by_default; ", ("o.with_scale(1.5, 2.5)",
                                                     "o.with_scale(new_scale_y=2.5, new_scale_x=1.5)"),
     ("call_000_WithScale", "1.5", "2.5")),
    (ENGINE_CLS, ENGINE_CODE, ("e.draw_ellipse(a, 1.5, 2.5)", "e.draw_ellipse(ry=2.5, rx=1.5, center=a)"),
     ("call_000_DrawEllipse", "1:{a}", "1.5", "2.5")),
    (ENGINE_CLS, ENGINE_CODE, ("e.draw_image(i, 1.5, 2.5, 0.25)",
                               "e.draw_image(opacity=0.25, height=2.5, width=1.5, stream=i)"),
     ("call_000_DrawImage", "{i}", "1.5", "2.5", "0.25")),
    (STATE, "s = P.PaintEngineState(); ", ("s.rotate(0.25, 0.75)", "s.rotate(sin=0.75, cos=0.25)"),
     ("call_001_Rotate", "0.25", "0.75")),
    (STATE, "s = P.PaintEngineState(); ", ("s.translate(1.5, 2.5)", "s.translate(y=2.5, x=1.5)"),
     ("call_000_Translate", "1.5", "2.5")),
    (STATE, "s = P.PaintEngineState(); ", ("s.scale(1.5, 2.5)", "s.scale(y=2.5, x=1.5)"),
     ("call_000_Scale", "1.5", "2.5")),
    (TETRAGON, "", ("L.Tetragon(1.5, 2.5, 3.5, 4.5, 0.5)",
                    "L.Tetragon(angle=0.5, height=4.5, width=3.5, y=2.5, x=1.5)"),
     ("ctor_001_Tetragon", "1.5", "2.5", "3.5", "4.5", "0.5")),
    (PLACER, "", ("L.LabelsPlacer(1.5, 2.5, 3.5, 4.5)", "L.LabelsPlacer(y_max=4.5, x_max=3.5, y_min=2.5, x_min=1.5)"),
     ("ctor_000_LabelsPlacer", "1.5", "2.5", "3.5", "4.5")),
    (INTERSECTOR, "a, b = %s, %s; " % (POSITION, POSITION),
     ("L.LabelPositionIntersector.intersects(a, b)",
      "L.LabelPositionIntersector.intersects(position2=b, position1=a)"),
     ("call_000_Intersects", "{a}", "{b}")),
    (UTILS, LINE_CODE, ("LL.LineGeometryUtils.angle(a, b)", "LL.LineGeometryUtils.angle(start=b, end=a)"),
     ("call_000_Angle", "1:{a}", "1:{b}")),
    (UTILS, LINE_CODE, ("LL.LineGeometryUtils.angle_anti(a, b)", "LL.LineGeometryUtils.angle_anti(start=b, end=a)"),
     ("call_000_AngleAnti", "1:{a}", "1:{b}")),
    (UTILS, LINE_CODE, ("LL.LineGeometryUtils.find_line_circle_intersection(a, 2.5, b, c)",
                        "LL.LineGeometryUtils.find_line_circle_intersection(segment_end=c, segment_start=b, "
                        "diameter=2.5, charter_start=a)"),
     ("call_000_FindLineCircleIntersection", "1:{a}", "2.5", "1:{b}", "1:{c}")),
    (SEGMENT, LINE_CODE, ("LL.MeasuredLineSegment(m, 0, 1)",
                          "LL.MeasuredLineSegment(end_index=1, start_index=0, measured_line=m)"),
     ("ctor_000_MeasuredLineSegment", "{m}", "0", "1")),
    (SYMBOL, "", ("LL.SymbolTetragon(1.5, 2.5, 3.5, 4.5, 0.5, 6)",
                  "LL.SymbolTetragon(symbol_index=6, angle=0.5, height=4.5, width=3.5, y=2.5, x=1.5)"),
     ("ctor_000_SymbolTetragon", "1.5", "2.5", "3.5", "4.5", "0.5", "6")),
]


# Double members: (setup, object, attribute); each reads back the value exactly.
DOUBLE = [
    ("o = P.PainterPenOptions()", "o", "width"),
    ("o = P.PainterPenOptions()", "o", "dash_offset"),
    ("o = P.PlacedCharacter()", "o", "rotate"),
    ("o = P.SvgOptions()", "o", "pixel_height"),
    ("o = P.SvgOptions()", "o", "pixel_width"),
    ("o = LL.LinePlacerContext()", "o", "candidates_limit"),
    ("o = LL.LinePlacerContext()", "o", "label_width"),
    ("o = LL.LinePlacerContext()", "o", "label_height"),
    ("o = LL.LinePlacerContext()", "o", "max_angle_inside"),
    ("o = LL.LinePlacerContext()", "o", "max_angle_outside"),
    ("o = LL.LinePlacerContext()", "o", "line_offset"),
]


# Double parameters kept by a constructor and read back through a read-only property: (expression).
DOUBLE_KEPT = [
    "P.PainterPen(K.Color(0xFF00FF00), %r, P.PenStyle.DASH, P.PenLineJoin.BEVEL).width",
    "L.SimpleLabelPosition(C.Rectangle(1, 2, 3, 4), %r, 0.5).rotation",
    "L.SimpleLabelPosition(C.Rectangle(1, 2, 3, 4), 0.5, %r).cost",
    "L.Tetragon(C.Rectangle(1, 2, 3, 4), %r).angle",
    "LL.CompoundLabelPosition([], %r).cost",
    "LL.SymbolTetragon(1.5, 2.5, 3.5, 4.5, %r, 6).angle",
]


ENUMERATIONS = [
    (P.BrushStyle, [("SOLID", 0), ("NONE", 1), ("HORIZONTAL_HATCH", 2), ("VERTICAL_HATCH", 3), ("CROSS_HATCH", 4),
                    ("FORWARD_DIAGONAL_HATCH", 5), ("BACKWARD_DIAGONAL_HATCH", 6), ("DIAGONAL_CROSS_HATCH", 7)]),
    (P.PenCapStyle, [("BUTT", 0), ("ROUND", 1), ("SQUARE", 2)]),
    (P.PenLineJoin, [("MITER", 0), ("ROUND", 1), ("BEVEL", 2)]),
    (P.PenStyle, [("SOLID", 0), ("NONE", 1), ("DASH", 2), ("DOT", 3), ("DASH_DOT", 4), ("DASH_DOT_DOT", 5),
                  ("CUSTOM", 6)]),
]

LABEL_POSITIONS = ("L.SimpleLabelPosition(C.Rectangle(1, 2, 3, 4), 0.5, 0.25)",
                   "L.SimpleLabelPosition(cost=0.25, rotation=0.5, rectangle=C.Rectangle(1, 2, 3, 4))")

# The measured lines and their segments, every member with a class, value or floating-point result, by keyword.
MEASURED = "m = LL.MeasuredLine(line=[C.Coordinate(0, 0), C.Coordinate(3, 4), C.Coordinate(6, 8)])\n"
LINES = (
    [(MEASURED, "m.get_point_by_distance(distance_along_line=2.5)", C.Coordinate),
     (MEASURED, "m.is_closed", bool)]
    + [(MEASURED, "m." + name, float) for name in ("middle_of_line", "total_line_length")]
    + [(MEASURED, "LL.MeasuredLineSegment(measured_line=m, start_index=0, end_index=1)." + name, float)
       for name in ("angle", "along_line_start", "along_line_end", "along_line_center", "length")]
    + [(MEASURED, "LL.StraightenSegments(measured_line=m).longest_length", float),
       ("", "LL.LineGeometryUtils.normalized_angle(angle=7.5)", float),
       ("", "LL.LineGeometryUtils.angle(end=C.Coordinate(1, 1), start=C.Coordinate(0, 0))", float),
       ("", "LL.LineGeometryUtils.angle_anti(end=C.Coordinate(1, 1), start=C.Coordinate(0, 0))", float),
       ("", "LL.LineGeometryUtils.find_line_circle_intersection(charter_start=C.Coordinate(0, 0), diameter=2.5, "
            "segment_start=C.Coordinate(1, 1), segment_end=C.Coordinate(3, 3))", C.Coordinate)])

RESULTS = [(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED + LINES
CONSTRUCTED = [(LABEL_POSITIONS, ("rotation", "cost"), (0.5, 0.25))]
DOUBLES = DOUBLE
install(globals())
