"""The declared types of the painting and labeling members, as tables: the exact type of every Boolean and wrapped
result, arguments of one type reaching their own parameters, 64-bit floating-point members, and the
enumerations."""
import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from member_checks import (Via, test_results_are_of_their_declared_type, test_double_properties_keep_every_bit,
    test_enumeration_names_and_values, test_arguments_of_one_type_reach_their_own_parameters,
    test_entry_arguments_of_one_type_reach_their_own_parameters, test_double_parameters_keep_every_bit,
    test_types_have_their_members_and_no_others)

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

# Every overload of every member with a class, value, Boolean, float or enumeration result, called once by its
# keywords, constructors included.
FONT = "K.Font('Arial', 9)"
PNG = "C.LocalFilePath(T + '/a.png')"
SD_ENGINE = "made(P.SystemDrawingPaintEngine, 'Tarnex.Terrava.Painting.SystemDrawingPaintEngine')"
PAINT_ENGINE = ENGINE.replace("member_checks.", "")
BY_KEYWORD = [
    ("", "P.PaintEngines.g_svg(options=P.SvgGeometryOptions(), path=C.LocalFilePath(T + '/a.svg'))", P.PaintEngine),
    ("", "P.PaintEngines.svg(options=P.SvgOptions(), path=C.LocalFilePath(T + '/a.svg'))", P.PaintEngine),
    ("", "P.PaintEngines.png(options=P.PaintEngineOptions(), path=%s)" % PNG, P.PaintEngine),
    ("", "P.PaintEngines.bmp(options=P.PaintEngineOptions(), path=%s)" % PNG, P.PaintEngine),
    ("", "P.PaintEngines.jpeg(options=P.PaintEngineOptions(), path=%s)" % PNG, P.PaintEngine),
    ("", "P.PaintingExtensions.customize_background_to_white(options=P.PaintEngineOptions())", P.PaintEngineOptions),
    ("", "P.StrokeTemplates()", P.StrokeTemplates),
    ("", "P.StrokeTemplates.is_equal_pattern(pattern=[1.0, 2.0], multipliers=P.StrokeTemplates.DOT_MULTIPLIERS)",
     bool),
    ("", "P.Painter(engine=%s)" % PAINT_ENGINE, P.Painter),
    ("o = P.Painter(None)", "o.measure_text(font=%s, text='ab')" % FONT, C.Size),
    ("o = P.Painter(None)", "o.measure_text_characters(font=%s, text='ab')" % FONT, G._ListWrapper_C5531421),
    ("o = P.Painter(None)", "o.rounded_width", float),
    ("o = P.Painter(None)", "o.rounded_height", float),
    ("o = P.Painter(None); o.font = %s" % FONT, "o.font", kestrine.Font),
    ("o = P.PaintLayerOptions.by_default", "o.with_opacity(new_opacity=0.5)", P.PaintLayerOptions),
    ("o = P.PaintLayerOptions.by_default", "o.with_scale(new_scale_y=2.5, new_scale_x=1.5)", P.PaintLayerOptions),
    ("o = P.PaintLayerOptions.by_default", "o.nearly_equal(other=o)", bool),
    ("o = P.PaintLayerOptions.by_default", "o.opacity", float),
    ("o = P.PaintLayerOptions.by_default", "o.scale_x", float),
    ("o = P.PaintLayerOptions.by_default", "o.scale_y", float),
    ("", "P.PainterPen()", P.PainterPen),
    ("", "P.PainterPen(line_join=P.PenLineJoin.BEVEL, style=P.PenStyle.DASH, width=1.5, color=K.Color(0xFF00FF00))",
     P.PainterPen),
    ("", "P.PainterPen(options=P.PainterPenOptions())", P.PainterPen),
    ("o = P.PainterPen()", "o.equals(other=P.PainterPen())", bool),
    ("o = P.PainterPen()", "o.width", float),
    ("o = P.PainterPen()", "o.dash_offset", float),
    ("", "P.PainterPenOptions()", P.PainterPenOptions),
    ("o = P.PainterPenOptions()", "o.width", float),
    ("o = P.PainterPenOptions(); o.dash_offset = 0.5", "o.dash_offset", float),
    ("o = " + BRUSH, "o.equals(other=P.SolidPainterBrush())", bool),
    ("", "P.SolidPainterBrush()", P.SolidPainterBrush),
    ("", "P.SolidPainterBrush(style=P.BrushStyle.CROSS_HATCH, color=K.Color(0xFF00FF00))", P.SolidPainterBrush),
    ("o = P.SolidPainterBrush()", "o.equals(base_other=P.SolidPainterBrush())", bool),
    ("o = " + PAINT_ENGINE, "o.measure_text(font=%s, text='ab')" % FONT, C.Size),
    ("o = " + PAINT_ENGINE, "o.measure_text_characters(font=%s, text='ab')" % FONT, G._ListWrapper_C5531421),
    ("o = " + PAINT_ENGINE, "o.rounded_width", float),
    ("o = " + PAINT_ENGINE, "o.rounded_height", float),
    ("", "P.PaintEngineOptions()", P.PaintEngineOptions),
    ("", "P.PaintEngineState()", P.PaintEngineState),
    ("o = P.PaintEngineState(); o.font = %s" % FONT, "o.font", kestrine.Font),
    ("o = " + SD_ENGINE, "o.measure_text(text_font=%s, text='ab')" % FONT, C.Size),
    ("o = " + SD_ENGINE, "o.measure_text_characters(text_font=%s, text='ab')" % FONT, G._ListWrapper_C5531421),
    ("o = " + SD_ENGINE, "o.rounded_width", float),
    ("", "P.SystemDrawingAdapter.convert_brush(brush=P.SolidPainterBrush())", kestrine.Brush),
    ("", "P.SystemDrawingAdapter.convert_pen(pen=P.PainterPen())", kestrine.Pen),
    ("", "P.SystemDrawingAdapter.convert_shape(shape=P.PolylinesShape())", kestrine.drawing2d.GraphicsPath),
    ("", "P.SystemDrawingAdapter.convert_transformation(transformation=C.MatrixTransformation())",
     kestrine.drawing2d.Matrix),
    ("", "P.SystemDrawingAdapter.convert_coordinate(coordinate=C.Coordinate(1, 2))", kestrine.PointF),
    ("", "P.SystemDrawingAdapter.get_cell_ascent(font=%s)" % FONT, float),
    ("", "P.SystemDrawingAdapter.get_cell_descent(font=%s)" % FONT, float),
    ("", "P.SystemDrawingAdapter.font_design_units_to_pixels(value_in_design_units=7, font=%s)" % FONT, float),
    ("", "P.SystemDrawingAdapter.measure_text(font=%s, text='ab', graphics=K.Graphics())" % FONT, C.Size),
    ("", "P.SystemDrawingTextureBrush(brush=K.TextureBrush())", P.SystemDrawingTextureBrush),
    ("o = P.SystemDrawingTextureBrush(brush=K.TextureBrush())", "o.equals(base_other=P.SolidPainterBrush())", bool),
    ("o = P.SystemDrawingTextureBrush(brush=K.TextureBrush())", "o.brush", kestrine.TextureBrush),
    ("", "P.PlacedCharacter()", P.PlacedCharacter),
    ("o = P.PlacedCharacter()", "o.bottom_left", C.Coordinate),
    ("o = P.PlacedCharacter()", "o.rotate", float),
    ("", "P.PolylinesShape()", P.PolylinesShape),
    ("", "P.SvgGeometryOptions()", P.SvgGeometryOptions),
    ("", "P.SvgOptions()", P.SvgOptions),
    ("o = P.SvgOptions()", "o.pixel_height", float),
    ("o = P.SvgOptions()", "o.pixel_width", float),
    ("", "P.SvgTextureBrush(url_pattern_id='u')", P.SvgTextureBrush),
    ("o = P.SvgTextureBrush('u')", "o.equals(base_other=P.SolidPainterBrush())", bool),
    # labeling
    ("", "L.Label(priority=1, positions=[], style=None, text='a')", L.Label),
    ("o = L.Label('a', %s, [], 1)" % STYLE, "o.style", Via(L.ILabelStyle)),
    ("", "L.SimpleLabelPosition(cost=0.25, rotation=0.5, rectangle=C.Rectangle(1, 2, 3, 4))", L.SimpleLabelPosition),
    ("o = " + POSITION, "o.cost", float),
    ("o = " + POSITION, "o.rotation", float),
    ("o = made(L.LabelPosition, 'Tarnex.Terrava.Labeling.LabelPosition')", "o.bounding_rectangle",
     C.BoundingRectangle),
    ("o = made(L.LabelPosition, 'Tarnex.Terrava.Labeling.LabelPosition')", "o.cost", float),
    ("", "L.PlacedLabel(position_index=0, label=None)", L.PlacedLabel),
    ("o = L.PlacedLabel(L.Label('a', None, [%s], 1), 0)" % POSITION, "o.position", L.LabelPosition),
    ("", "L.Tetragon(angle=0.5, rectangle=C.Rectangle(1, 2, 3, 4))", L.Tetragon),
    ("", "L.Tetragon(angle=0.5, height=4.5, width=3.5, y=2.5, x=1.5)", L.Tetragon),
    ("", "L.Tetragon()", L.Tetragon),
    ("o = L.Tetragon(1.5, 2.5, 3.5, 4.5, 0.5)", "o.translate(delta=C.Coordinate(1, 2))", L.Tetragon),
    ("o = L.Tetragon(1.5, 2.5, 3.5, 4.5, 0.5)", "o.intersects(tetragon=L.Tetragon())", bool),
    ("o = L.Tetragon(1.5, 2.5, 3.5, 4.5, 0.5)", "o.angle", float),
    ("o = " + STYLE, "o.measure_text(text='ab')", C.Size),
    ("o = " + STYLE, "o.measure_text_characters(text='ab')", G._ListWrapper_C5531421),
    ("", "L.LabelsPlacer(y_max=4.5, x_max=3.5, y_min=2.5, x_min=1.5)", L.LabelsPlacer),
    ("", "L.LabelsPlacer(bounding_rectangle=None)", L.LabelsPlacer),
    ("", "L.LabelsIndex()", L.LabelsIndex),
    ("o = L.LabelsIndex()", "o.has_intersections(position=%s)" % POSITION, bool),
    ("", "L.LabelPositionIntersector.intersects(position2=%s, position1=%s)" % (POSITION, POSITION), bool),
    # line labeling
    ("", "LL.MeasuredLine(line=[C.Coordinate(0, 0), C.Coordinate(3, 4)])", LL.MeasuredLine),
    (MEASURED, "LL.MeasuredLineSegment(end_index=1, start_index=0, measured_line=m)", LL.MeasuredLineSegment),
    (MEASURED, "LL.StraightenSegments(measured_line=m)", LL.StraightenSegments),
    ("", "LL.LinePlacerContext()", LL.LinePlacerContext),
    ("o = LL.LinePlacerContext()", "o.label_width", float),
    ("", "LL.ParallelLinePlacer(is_parallel=True, context=LL.LinePlacerContext())", LL.ParallelLinePlacer),
    ("", "LL.CurvedLinePlacer(label_widths=[1.5, 2.5], context=None)", LL.CurvedLinePlacer),
    ("", "LL.CompoundLabelPosition(cost=1.5, parts=[])", LL.CompoundLabelPosition),
    ("o = LL.CompoundLabelPosition([], 1.5)", "o.cost", float),
    ("", "LL.SymbolTetragon(symbol_index=6, angle=0.5, height=4.5, width=3.5, y=2.5, x=1.5)", LL.SymbolTetragon),
    ("o = LL.SymbolTetragon(1.5, 2.5, 3.5, 4.5, 0.5, 6)", "o.angle", float),
    ("o = LL.SymbolTetragon(1.5, 2.5, 3.5, 4.5, 0.5, 6)", "o.tetragon", L.Tetragon),
]

# The members of each class, in table order (the standard type and cast helpers left out).
DRAWING = "draw_ellipse draw_shape draw_characters draw_text draw_image measure_text measure_text_characters"
ROUNDED = "rounded_width rounded_height"
BRUSH_METHODS = "get_hash_code equals"
MEMBER_LISTS = [
    (P.PaintEngines, "g_svg svg png bmp jpeg", ""),
    (P.StrokeTemplates, "is_equal_pattern", "",
     "DOT_MULTIPLIERS DASH_MULTIPLIERS DASH_DOT_MULTIPLIERS DASH_DOT_DOT_MULTIPLIERS"),
    (P.PaintingExtensions, "customize_background_to_white", ""),
    (P.Painter, "start_new_layer translate rotate scale draw_ellipse draw_line draw_polyline draw_rectangle draw_shape"
                " draw_text draw_characters draw_image measure_text measure_text_characters",
     "pen brush font tranformation " + ROUNDED),
    (P.PaintLayerOptions, "with_opacity with_scale allow_crisp_edges clone nearly_equal",
     "opacity scale_x scale_y crisp_edges", "by_default"),
    (P.PainterPen, "equals", "color width style line_join cap_style dash_pattern dash_offset", "no_pen"),
    (P.PainterPenOptions, "", "color width style line_join cap_style dash_pattern dash_offset"),
    (P.PainterBrush, BRUSH_METHODS, ""),
    (P.SolidPainterBrush, BRUSH_METHODS, "color style", "no_brush"),
    (P.PaintEngine, "close start_new_layer update_state " + DRAWING + " draw_rectangle draw_polyline", ROUNDED),
    (P.PaintEngineOptions, "clone", "width height resolution background_color"),
    (P.PaintEngineState, "rotate translate scale",
     "pen brush font transformation is_dirty is_pen_dirty is_brush_dirty is_font_dirty is_transfromation_dirty"),
    (P.SystemDrawingPaintEngine, "start_new_layer close update_state draw_ellipse draw_shape draw_text draw_image"
                                 " draw_characters measure_text measure_text_characters", ROUNDED),
    (P.SystemDrawingAdapter, "convert_brush convert_pen convert_shape convert_transformation convert_coordinate"
                             " get_cell_ascent get_cell_descent font_design_units_to_pixels measure_text", "",
     "string_format"),
    (P.SystemDrawingTextureBrush, BRUSH_METHODS, "brush"),
    (P.PlacedCharacter, "", "symbol bottom_left rotate"),
    (P.PolylinesShape, "add_rectangle add_polyline", "polylines"),
    (P.SvgGeometryOptions, "", "background_color"),
    (P.SvgOptions, "", "width height view_box background_color pixel_height pixel_width"),
    (P.SvgTextureBrush, BRUSH_METHODS, "url_pattern_id"),
    (L.Label, "", "text style possible_positions priority"),
    (L.LabelPosition, "", "bounding_rectangle cost"),
    (L.SimpleLabelPosition, "", "bounding_rectangle cost bottom_left rotation bounding_tetragon"),
    (L.PlacedLabel, "", "label position"),
    (L.Tetragon, "translate intersects", "c0 c1 c2 c3 angle bounding_rectangle"),
    (L.ILabelStyle, "measure_text measure_text_characters", ""),
    (L.LabelsPlacer, "add_label_to_place place_labels", ""),
    (L.LabelsIndex, "add_label has_intersections", "count labels"),
    (L.LabelPositionIntersector, "intersects", ""),
    (LL.MeasuredLine, "get_point_by_distance get_segment_index",
     "line segment_lengths distance_to_segment middle_of_line is_closed total_line_length"),
    (LL.MeasuredLineSegment, "", "angle along_line_start along_line_end along_line_center length"),
    (LL.LineGeometryUtils, "normalized_angle angle angle_anti find_line_circle_intersection", ""),
    (LL.StraightenSegments, "", "segments longest_length"),
    (LL.IAlongLinePlacer, "accumulate_candidates", ""),
    (LL.ParallelLinePlacer, "accumulate_candidates", ""),
    (LL.CurvedLinePlacer, "accumulate_candidates", ""),
    (LL.LinePlacerContext, "", "candidates_limit label_width label_height max_angle_inside max_angle_outside"
                               " line_offset"),
    (LL.CompoundLabelPosition, "", "parts bounding_rectangle cost"),
    (LL.SymbolTetragon, "translate", "angle symbol_index tetragon"),
]

RESULTS = [(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED + LINES + BY_KEYWORD
CONSTRUCTED = [(LABEL_POSITIONS, ("rotation", "cost"), (0.5, 0.25))]
DOUBLES = DOUBLE
