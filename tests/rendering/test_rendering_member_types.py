"""The declared types of the rendering members, as tables: the exact type of every Boolean and wrapped result,
arguments of one type reaching their own parameters, 64-bit floating-point members, and the enumerations."""
import enum

import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from member_checks import (Same, test_results_are_of_their_declared_type, test_double_properties_keep_every_bit,
    test_stored_properties_read_back_as_their_declared_type, test_enumeration_names_and_values,
    test_arguments_of_one_type_reach_their_own_parameters, test_double_parameters_keep_every_bit,
    test_types_have_their_members_and_no_others)

R = tt.rendering
S, L, C = R.symbolizers, R.labelings, R.colorizers
NAMES = {"tt": tt, "K": kestrine, "R": R, "S": S, "L": L, "C": C, "M": R.Measurement}
VECTOR = "made(tt.VectorLayer, 'Tarnex.Terrava.VectorLayer')"
SRS = "made(tt.spatialreferencing.SpatialReferenceSystem, 'Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem')"
LAYER = "o = R.VectorMapLayer(%s)" % VECTOR

# Results typed Boolean: (setup, expression).
BOOLEAN = [
    ("o = S.MarkerLine()", "o.rotate_markers"),
    ("o = S.Rule.create_else_rule(S.SimpleLine())", "o.is_else_rule"),
    ("o = S.Rule.create_else_rule(S.SimpleLine())", "o.is_filter_rule"),
    ("o = L.LabelingRule.create_else_rule(L.NullLabeling.instance)", "o.is_else_rule"),
    ("o = L.LabelingRule.create_else_rule(L.NullLabeling.instance)", "o.is_filter_rule"),
    ("o = R.sld.SldImportOptions()", "o.load_internet_resources"),
    ("o = R.Map()", "o.contains(None)"),
    ("o = S.LayeredSymbolizer()", "o.contains(None)"),
    ("o = S.RuleBasedSymbolizer()", "o.contains(None)"),
    ("o = L.RuleBasedLabeling()", "o.contains(None)"),
]


# Wrapped results: (setup, expression, the exact Python type). A property declared as a base class gives the base
# wrapper whatever the managed object is, so those rows store a derived object first.
WRAPPED = [
    ("o = R.Map(); o.extent = tt.Extent()", "o.extent", tt.Extent),
    ("o = R.Map()", "o.background_color", kestrine.Color),
    ("o = R.Map(); o.spatial_reference_system = " + SRS, "o.spatial_reference_system",
     tt.spatialreferencing.SpatialReferenceSystem),
    ("o = R.Map(); o.add(R.VectorMapLayer(%s))" % VECTOR, "o[0]", R.MapLayer),
    ("", "M.pixels(2)", R.Measurement),
    ("", "M.points(2)", R.Measurement),
    ("", "M.millimeters(2)", R.Measurement),
    ("", "M.inches(2)", R.Measurement),
    ("", "M.map_units(2)", R.Measurement),
    ("", "M.meters_on_earth(2)", R.Measurement),
    ("", "M.zero", R.Measurement),
    ("", "M(1.5, R.Unit.POINTS).unit", R.Unit),
    ("", "R.Renderers.svg", R.formats.svg.SvgRenderer),
    ("", "R.Renderers.png", R.formats.png.PngRenderer),
    ("", "R.Renderers.jpeg", R.formats.jpeg.JpegRenderer),
    ("", "R.Renderers.bmp", R.formats.bmp.BmpRenderer),
    ("", "S.VectorSymbolizer.null", S.NullVectorSymbolizer),
    ("", "S.SimpleLine.null", S.NullVectorSymbolizer),
    ("", "S.NullVectorSymbolizer.instance", S.NullVectorSymbolizer),
    ("o = S.MixedGeometrySymbolizer(); o.point_symbolizer = S.SimpleLine()", "o.point_symbolizer",
     S.VectorSymbolizer),
    ("o = S.MixedGeometrySymbolizer(); o.line_symbolizer = S.SimpleLine()", "o.line_symbolizer", S.VectorSymbolizer),
    ("o = S.MixedGeometrySymbolizer(); o.polygon_symbolizer = S.SimpleFill()", "o.polygon_symbolizer",
     S.VectorSymbolizer),
    ("o = S.GeometryGenerator(); o.symbolizer = S.SimpleFill()", "o.symbolizer", S.VectorSymbolizer),
    ("o = S.SimpleLine()", "o.clone()", S.SimpleLine),
    ("o = S.SimpleLine()", "o.color", kestrine.Color),
    ("o = S.SimpleLine()", "o.line_join", R.LineJoin),
    ("o = S.SimpleLine()", "o.style", R.StrokeStyle),
    ("o = S.SimpleLine()", "o.cap_style", R.CapStyle),
    ("o = S.SimpleFill()", "o.clone()", S.SimpleFill),
    ("o = S.SimpleFill()", "o.fill_style", R.FillStyle),
    ("o = S.SimpleFill()", "o.stroke_line_join", R.LineJoin),
    ("o = S.SimpleFill()", "o.stroke_style", R.StrokeStyle),
    ("o = S.SimpleMarker()", "o.clone()", S.SimpleMarker),
    ("o = S.SimpleMarker()", "o.shape_type", S.MarkerShapeType),
    ("o = S.SimpleMarker()", "o.horizontal_anchor_point", S.HorizontalAnchor),
    ("o = S.SimpleMarker()", "o.vertical_anchor_point", S.VerticalAnchor),
    ("o = S.LayeredSymbolizer(); o.add(S.SimpleLine())", "o[0]", S.VectorSymbolizer),
    ("o = S.LayeredSymbolizer()", "o.rendering_order", S.RenderingOrder),
    ("o = S.RuleBasedSymbolizer(); o.add(S.Rule.create_else_rule(None))", "o[0]", S.Rule),
    ("", "S.Rule.create_else_rule(S.SimpleLine())", S.Rule),
    ("o = S.Rule.create_else_rule(S.SimpleLine())", "o.symbolizer", S.VectorSymbolizer),
    ("o = S.MarkerCluster(M.pixels(3)); o.marker = S.SimpleMarker()", "o.marker", S.VectorSymbolizer),
    ("o = S.MarkerCluster(M.pixels(3)); o.nested_marker = S.SimpleMarker()", "o.nested_marker", S.VectorSymbolizer),
    ("o = S.MarkerLine(); o.marker = S.SimpleMarker()", "o.marker", S.VectorSymbolizer),
    ("o = S.MarkerPatternFill(); o.marker = S.SimpleMarker()", "o.marker", S.VectorSymbolizer),
    ("o = S.RasterImageMarker('/tmp/a.png')", "o.clone()", S.RasterImageMarker),
    ("", "L.Labeling.null", L.NullLabeling),
    ("", "L.SimpleLabeling.null", L.NullLabeling),
    ("", "L.NullLabeling.instance", L.NullLabeling),
    ("o = L.SimpleLabeling()", "o.clone()", L.SimpleLabeling),
    ("o = L.SimpleLabeling()", "o.font_color", kestrine.Color),
    ("o = L.SimpleLabeling()", "o.font_style", L.FontStyle),
    ("o = L.SimpleLabeling()", "o.multipart_mode", L.MultipartMode),
    ("o = L.SimpleLabeling(); o.placement = L.PointLabelPlacement()", "o.placement", L.LabelPlacement),
    ("", "L.PointLabelPlacement().clone()", L.LabelPlacement),
    ("", "L.LineLabelPlacement().clone()", L.LabelPlacement),
    ("o = L.PointLabelPlacement()", "o.horizontal_anchor_point", S.HorizontalAnchor),
    ("o = L.PointLabelPlacement()", "o.vertical_anchor_point", S.VerticalAnchor),
    ("o = L.LineLabelPlacement()", "o.alignment", L.LineLabelAlignment),
    ("", "L.LabelingRule.create_else_rule(L.NullLabeling.instance)", L.LabelingRule),
    ("o = L.LabelingRule.create_else_rule(L.NullLabeling.instance)", "o.labeling", L.Labeling),
    ("o = L.RuleBasedLabeling(); o.add(L.LabelingRule.create_else_rule(None))", "o[0]", L.LabelingRule),
    ("", "C.NullColorizer.instance", C.NullColorizer),
    ("", "C.RasterColorizer.null", C.NullColorizer),
    ("", "C.SingleBandColor.null", C.NullColorizer),
    ("o = C.MultiBandColor(); o.alpha_band = C.BandColor()", "o.alpha_band", C.BandColor),
    ("o = C.MultiBandColor(); o.red_band = C.BandColor()", "o.red_band", C.BandColor),
    ("o = C.MultiBandColor(); o.green_band = C.BandColor()", "o.green_band", C.BandColor),
    ("o = C.MultiBandColor(); o.blue_band = C.BandColor()", "o.blue_band", C.BandColor),
    ("o = C.SingleBandColor(); o.gray_band = C.BandColor()", "o.gray_band", C.BandColor),
]


# Measurement properties: (setup, attribute). A value never set has no managed value in the stand-in, so each row
# stores one first.
MEASURED = [
    ("o = R.Map()", "padding"),
    ("o = R.Map()", "width"),
    ("o = R.Map()", "height"),
    ("o = S.SimpleLine()", "width"),
    ("o = S.SimpleLine()", "dash_offset"),
    ("o = S.SimpleLine()", "offset"),
    ("o = S.SimpleFill()", "stroke_width"),
    ("o = S.SimpleFill()", "stroke_dash_offset"),
    ("o = S.SimpleFill()", "horizontal_offset"),
    ("o = S.SimpleFill()", "vertical_offset"),
    ("o = S.SimpleMarker()", "size"),
    ("o = S.SimpleMarker()", "stroke_width"),
    ("o = S.SimpleMarker()", "stroke_dash_offset"),
    ("o = S.SimpleMarker()", "horizontal_offset"),
    ("o = S.SimpleMarker()", "vertical_offset"),
    ("o = S.MarkerLine()", "interval"),
    ("o = S.MarkerLine()", "offset_along_line"),
    ("o = S.MarkerLine()", "offset"),
    ("o = S.MarkerPatternFill()", "horizontal_interval"),
    ("o = S.MarkerPatternFill()", "vertical_interval"),
    ("o = S.MarkerPatternFill()", "horizontal_displacement"),
    ("o = S.MarkerPatternFill()", "vertical_displacement"),
    ("o = S.RasterImageMarker('/tmp/a.png')", "width"),
    ("o = S.RasterImageMarker('/tmp/a.png')", "height"),
    ("o = S.RasterImageMarker('/tmp/a.png')", "horizontal_offset"),
    ("o = S.RasterImageMarker('/tmp/a.png')", "vertical_offset"),
    ("o = L.SimpleLabeling()", "font_size"),
    ("o = L.SimpleLabeling()", "halo_size"),
    ("o = L.PointLabelPlacement()", "horizontal_offset"),
    ("o = L.PointLabelPlacement()", "vertical_offset"),
    ("o = L.LineLabelPlacement()", "offset"),
]


# Double members: (setup, object, attribute); each reads back the value exactly.
DOUBLE = [
    ("o = R.Map()", "o", "resolution"),
    (LAYER, "o", "opacity"),
    ("o = S.SimpleMarker()", "o", "rotation"),
    ("o = S.RasterImageMarker('/tmp/a.png')", "o", "opacity"),
    ("o = S.RasterImageMarker('/tmp/a.png')", "o", "rotation"),
    ("o = L.PointLabelPlacement()", "o", "rotation"),
    ("o = L.LineLabelPlacement()", "o", "max_angle_delta"),
    ("o = C.BandColor()", "o", "min"),
    ("o = C.BandColor()", "o", "max"),
]


ENUMERATIONS = [
    (R.CapStyle, [("BUTT", 0), ("ROUND", 1), ("SQUARE", 2)]),
    (R.FillStyle, [("SOLID", 0), ("NONE", 1), ("HORIZONTAL_HATCH", 2), ("VERTICAL_HATCH", 3), ("CROSS_HATCH", 4),
                   ("FORWARD_DIAGONAL_HATCH", 5), ("BACKWARD_DIAGONAL_HATCH", 6), ("DIAGONAL_CROSS_HATCH", 7)]),
    (R.LineJoin, [("MITER", 0), ("ROUND", 1), ("BEVEL", 2)]),
    (R.StrokeStyle, [("SOLID", 0), ("NONE", 1), ("DASH", 2), ("DOT", 3), ("DASH_DOT", 4), ("DASH_DOT_DOT", 5),
                     ("CUSTOM", 6)]),
    (R.Unit, [("PIXELS", 0), ("POINTS", 1), ("MILLIMETERS", 2), ("INCHES", 3), ("MAP_UNITS", 4),
              ("METERS_ON_EARTH", 5)]),
    (L.FontStyle, [("REGULAR", 0), ("BOLD", 1), ("ITALIC", 2), ("UNDERLINE", 4), ("STRIKEOUT", 8)], enum.IntFlag),
    (L.LineLabelAlignment, [("HORIZONTAL", 0), ("PARALLEL", 1), ("CURVED", 2)]),
    (L.MultipartMode, [("ALL", 0), ("ANY", 1), ("LARGEST", 2)]),
    (S.HorizontalAnchor, [("CENTER", 0), ("LEFT", 1), ("RIGHT", 2)]),
    (S.MarkerShapeType, [("CIRCLE", 0), ("TRIANGLE", 1), ("SQUARE", 2), ("STAR", 3), ("CROSS", 4), ("X", 5)]),
    (S.RenderingOrder, [("BY_FEATURES", 0), ("BY_LAYERS", 1)]),
    (S.VerticalAnchor, [("CENTER", 0), ("TOP", 1), ("BOTTOM", 2)]),
]

MAP_SIZES = ("R.Map(R.Measurement.pixels(3), R.Measurement.points(5))",
             "R.Map(height=R.Measurement.points(5), width=R.Measurement.pixels(3))")

# Every overload of every member with a class, value, Boolean, float or enumeration result, called once by its
# keywords, constructors included.
RASTER = "made(tt.raster.RasterLayer, 'Tarnex.Terrava.Raster.RasterLayer')"
FEATURES = "made(tt.FeaturesSequence, 'Tarnex.Terrava.FeaturesSequence')"
PX = "M.pixels(value=3)"
MAP_LAYER = [
    "features_sequence=%s" % FEATURES,
    "symbolizer=S.SimpleLine(), features_sequence=%s" % FEATURES,
    "default_reference_system=%s, labeling=L.SimpleLabeling(), symbolizer=S.SimpleLine(), features_sequence=%s"
    % (SRS, FEATURES),
    "keep_open=True, layer=%s" % VECTOR,
    "keep_open=False, symbolizer=S.SimpleLine(), layer=%s" % VECTOR,
    "keep_open=True, labeling=L.SimpleLabeling(), symbolizer=S.SimpleLine(), layer=%s" % VECTOR,
    "keep_open=False, default_reference_system=%s, labeling=L.SimpleLabeling(), symbolizer=S.SimpleLine(), "
    "layer=%s" % (SRS, VECTOR),
]
RASTER_LAYER = "o = R.RasterMapLayer(keep_open=True, colorizer=C.MultiBandColor(), layer=%s)" % RASTER
BY_KEYWORD = (
    [("", "R.Map(height=M.points(value=5), width=%s)" % PX, R.Map), ("", "R.Map()", R.Map),
     ("o = R.Map()", "o.resolution", float)]
    + [("", "R.VectorMapLayer(%s)" % keywords, R.VectorMapLayer) for keywords in MAP_LAYER]
    + [(LAYER, "o.features_sequence", tt.FeaturesSequence),
       (LAYER + "; o.symbolizer = S.SimpleLine()", "o.symbolizer", S.VectorSymbolizer),
       (LAYER + "; o.labeling = L.SimpleLabeling()", "o.labeling", L.Labeling),
       (LAYER, "o.opacity", float),
       ("", RASTER_LAYER[4:], R.RasterMapLayer),
       (RASTER_LAYER, "o.colorizer", C.RasterColorizer),
       (RASTER_LAYER + "; o.resampling = R.RasterMapResampling()", "o.resampling", R.RasterMapResampling),
       ("", "M(unit=R.Unit.INCHES, value=1.5)", R.Measurement), ("", "M()", R.Measurement),
       ("", "M(1.5, R.Unit.POINTS).value", float)]
    + [("", "M.%s(value=2.5)" % name, R.Measurement)
       for name in ("pixels", "points", "millimeters", "inches", "map_units", "meters_on_earth")]
    + [("", "S.MixedGeometrySymbolizer()", S.MixedGeometrySymbolizer),
       ("", "S.GeometryGenerator()", S.GeometryGenerator)]
    + [("", "S.%s()" % name, getattr(S, name)) for name in ("SimpleLine", "SimpleFill", "SimpleMarker")]
    + [("", "S.%s(other=S.%s())" % (name, name), getattr(S, name))
       for name in ("SimpleLine", "SimpleFill", "SimpleMarker")]
    + [("o = S.SimpleMarker()", "o.rotation", float),
       ("", "S.LayeredSymbolizer()", S.LayeredSymbolizer),
       ("", "S.LayeredSymbolizer(rendering_order=S.RenderingOrder.BY_LAYERS)", S.LayeredSymbolizer),
       ("o = S.LayeredSymbolizer()", "o.contains(S.SimpleLine())", bool),
       ("", "S.RuleBasedSymbolizer()", S.RuleBasedSymbolizer),
       ("", "S.Rule.create_else_rule(symbolizer=S.SimpleLine())", S.Rule),
       ("", "S.MarkerCluster(distance=%s)" % PX, S.MarkerCluster),
       ("", "S.MarkerCluster(other=S.MarkerCluster(%s))" % PX, S.MarkerCluster),
       ("", "S.MarkerLine()", S.MarkerLine), ("", "S.MarkerLine(other=S.MarkerLine())", S.MarkerLine),
       ("", "S.MarkerPatternFill()", S.MarkerPatternFill),
       ("", "S.MarkerPatternFill(other=S.MarkerPatternFill())", S.MarkerPatternFill),
       ("", "S.RasterImageMarker(image_path='/tmp/a.png')", S.RasterImageMarker),
       ("", "S.RasterImageMarker(image_path=tt.AbstractPath.from_local_path('/tmp/a.png'))", S.RasterImageMarker),
       ("", "S.RasterImageMarker(other=S.RasterImageMarker('/tmp/a.png'))", S.RasterImageMarker),
       ("o = S.RasterImageMarker('/tmp/a.png')", "o.horizontal_anchor_point", S.HorizontalAnchor),
       ("o = S.RasterImageMarker('/tmp/a.png')", "o.vertical_anchor_point", S.VerticalAnchor),
       ("o = S.RasterImageMarker('/tmp/a.png')", "o.rotation", float),
       ("", "L.SimpleLabeling()", L.SimpleLabeling),
       ("", "L.SimpleLabeling(label_attribute='name')", L.SimpleLabeling),
       ("", "L.SimpleLabeling(other=L.SimpleLabeling())", L.SimpleLabeling),
       ("", "L.PointLabelPlacement()", L.PointLabelPlacement),
       ("", "L.PointLabelPlacement(other=L.PointLabelPlacement())", L.PointLabelPlacement),
       ("o = L.PointLabelPlacement()", "o.rotation", float),
       ("", "L.LineLabelPlacement()", L.LineLabelPlacement),
       ("", "L.LineLabelPlacement(other=L.LineLabelPlacement())", L.LineLabelPlacement),
       ("o = L.LineLabelPlacement()", "o.max_angle_delta", float),
       ("", "L.LabelingRule.create_else_rule(labeling=L.SimpleLabeling())", L.LabelingRule),
       ("", "L.RuleBasedLabeling()", L.RuleBasedLabeling),
       ("o = L.RuleBasedLabeling()", "o.contains(L.LabelingRule.create_else_rule(None))", bool),
       ("", "C.MultiBandColor()", C.MultiBandColor), ("", "C.SingleBandColor()", C.SingleBandColor),
       ("", "C.BandColor()", C.BandColor), ("o = C.BandColor()", "o.min", float), ("o = C.BandColor()", "o.max", float),
       ("", "R.RasterMapResampling()", R.RasterMapResampling),
       ("", "R.sld.SldImportOptions()", R.sld.SldImportOptions)])

# The members of each class, in table order (the standard type and cast helpers left out).
LIST = "index count copy contains "
MEMBER_LISTS = [
    (R.Map, LIST + "add render",
     "length extent padding width height resolution background_color spatial_reference_system"),
    (R.MapLayer, "", "opacity"),
    (R.VectorMapLayer, "import_sld import_sld_from_string", "features_sequence symbolizer labeling"),
    (R.RasterMapLayer, "", "colorizer resampling"),
    (R.Measurement, "pixels points millimeters inches map_units meters_on_earth", "value unit", "zero"),
    (R.Renderer, "render", ""),
    (R.Renderers, "", "", "svg png jpeg bmp"),
    (R.formats.bmp.BmpRenderer, "", ""), (R.formats.jpeg.JpegRenderer, "", ""),
    (R.formats.png.PngRenderer, "", ""), (R.formats.svg.SvgRenderer, "", ""),
    (S.VectorSymbolizer, "", "", "null"),
    (S.NullVectorSymbolizer, "", "", "instance"),
    (S.MixedGeometrySymbolizer, "", "point_symbolizer line_symbolizer polygon_symbolizer"),
    (S.GeometryGenerator, "", "symbolizer"),
    (S.SimpleLine, "clone", "color width line_join style dash_pattern dash_offset cap_style offset"),
    (S.SimpleFill, "clone", "fill_color stroke_color stroke_width stroke_line_join stroke_style stroke_dash_pattern"
                            " stroke_dash_offset fill_style horizontal_offset vertical_offset"),
    (S.SimpleMarker, "clone", "fill_color size stroke_color stroke_width stroke_line_join stroke_style"
                              " stroke_dash_pattern stroke_dash_offset shape_type horizontal_anchor_point"
                              " vertical_anchor_point horizontal_offset vertical_offset rotation"),
    (S.LayeredSymbolizer, LIST + "add", "length rendering_order"),
    (S.RuleBasedSymbolizer, LIST + "add_else_rule add", "length"),
    (S.Rule, "create_else_rule", "is_else_rule is_filter_rule symbolizer"),
    (S.MarkerCluster, "", "marker nested_marker"),
    (S.MarkerLine, "", "marker interval offset_along_line offset rotate_markers"),
    (S.MarkerPatternFill, "", "marker horizontal_interval vertical_interval horizontal_displacement"
                              " vertical_displacement"),
    (S.RasterImageMarker, "clone", "width height opacity horizontal_anchor_point vertical_anchor_point"
                                   " horizontal_offset vertical_offset rotation"),
    (L.Labeling, "", "", "null"),
    (L.NullLabeling, "", "", "instance"),
    (L.SimpleLabeling, "clone", "label_attribute font_family font_style font_size font_color halo_size halo_color"
                                " multipart_mode placement priority"),
    (L.LabelPlacement, "clone", ""),
    (L.PointLabelPlacement, "clone", "horizontal_anchor_point vertical_anchor_point horizontal_offset"
                                     " vertical_offset rotation"),
    (L.LineLabelPlacement, "clone", "offset alignment max_angle_delta"),
    (L.LabelingRule, "create_else_rule", "is_else_rule is_filter_rule labeling"),
    (L.RuleBasedLabeling, LIST + "add_else_rule add", "length"),
    (C.RasterColorizer, "", "", "null"),
    (C.NullColorizer, "", "", "instance"),
    (C.MultiBandColor, "", "alpha_band red_band green_band blue_band"),
    (C.SingleBandColor, "", "gray_band"),
    (C.BandColor, "", "band_index min max"),
    (R.RasterMapResampling, "", "width height"),
    (R.sld.SldImportOptions, "", "load_internet_resources"),
]

RESULTS = [(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED + BY_KEYWORD
STORED = [(setup, "o", attribute, "R.Measurement.points(2)", Same(R.Measurement, "value", "unit"))
          for setup, attribute in MEASURED]
CONSTRUCTED = [(MAP_SIZES, ("width.value", "width.unit", "height.value", "height.unit"),
                (3.0, R.Unit.PIXELS, 5.0, R.Unit.POINTS))]
DOUBLES = DOUBLE
DOUBLE_KEPT = ["M(%r, R.Unit.INCHES).value", "M.pixels(%r).value", "M.points(%r).value", "M.millimeters(%r).value",
               "M.inches(%r).value", "M.map_units(%r).value", "M.meters_on_earth(%r).value"]
