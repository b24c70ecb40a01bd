"""The declared types of the MapInfo members, as tables: the exact type of every Boolean and wrapped result,
arguments of one type reaching their own parameters, 64-bit floating-point members, and the enumerations."""
import tarnex.terrava as tt
from member_checks import OTHER_DOUBLE, install

C = tt.common
M = C.formats.mapinfo
S, GO, IF, TAB = M.styling, M.graphicalobjects, M.interchangeformat, M.tabformat
MAP = TAB.map
G = tt._wrpgen._generic
NAMES = {"C": C, "M": M, "S": S, "GO": GO, "IF": IF, "TAB": TAB, "MAP": MAP}
GRAPHICAL = "made(GO.GraphicalObject, 'Tarnex.Terrava.Common.Formats.MapInfo.GraphicalObjects.GraphicalObject')"
TRANSFORM = "MAP.MapTransform(1.5, 2.5, 3.5, 4.5, C.Quadrant.%s)"
TOKENS = "p = T + '/a.mif'; open(p, 'w').write('Version 300\\n'); o = IF.MifTokenizer(p)"
# Every graphical object type made without arguments; each compares with a null one of its own type.
SHAPES = ["Point", "MultiPoint", "Line", "Text", "GraphicalCollection", "Arc", "Ellipse", "Rectangle",
          "RoundedRectangle", "Polyline", "Polygon", "Region"]

# Results typed Boolean: (setup, expression). A data row's reads are those of the rows the readers read from
# their files, whose tests state them.
BOOLEAN = [
    ("o = M.Datum(); o.has_datum_parameters = True", "o.has_datum_parameters"),
    ("o = S.Brush()", "o.equals(S.Brush())"),
    ("o = S.Color()", "o.equals(S.Color())"),
    ("o = S.Pen()", "o.equals(S.Pen())"),
    ("o = S.Symbol()", "o.equals(S.Symbol())"),
    ("o = " + GRAPHICAL, "o.equals(None)"),
    ("o = getattr(GO, 'None').instance", "o.equals(None)"),
    ("o = GO.Polyline(); o.smooth = True", "o.smooth"),
    ("o = IF.MifToken()", "o.is_keyword('a')"),
    ("o = IF.MifToken()", "o.equals(IF.MifToken())"),
] + [("o = GO.%s()" % s, "o.equals(GO.%s())" % s) for s in SHAPES]


# Wrapped results: (setup, expression, the exact Python type). Class results of read-only properties that the
# stand-in never fills (a coordinate system's datum and parameters, a header's bounding box and coordinate
# system) read as None there and show no type.
WRAPPED = [
    ("", "M.Column.get_type('Integer')", M.ColumnType),
    ("o = M.Column()", "o.column_type", M.ColumnType),
    ("o = M.CoordinateSystem()", "o.unit_id", M.UnitId),
    ("o = S.Brush(3, S.Color(1, 2, 3), S.Color(4, 5, 6))", "o.fore_color", S.Color),
    ("o = S.Brush(3, S.Color(1, 2, 3), S.Color(4, 5, 6))", "o.back_color", S.Color),
    ("o = S.Pen(1, 2, S.Color(1, 2, 3))", "o.color", S.Color),
    ("o = S.Symbol(1, S.Color(1, 2, 3), 2)", "o.color", S.Color),
    ("", "getattr(GO, 'None').instance", getattr(GO, "None")),
    ("o = getattr(GO, 'None').instance", "o.graphical_object_type", GO.GraphicalObjectType),
    ("o = " + GRAPHICAL, "o.graphical_object_type", GO.GraphicalObjectType),
    ("o = GO.Point(); o.coordinate = C.Coordinate(1, 2)", "o.coordinate", C.Coordinate),
    ("o = GO.Point(); o.symbol = S.Symbol()", "o.symbol", S.Symbol),
    ("o = GO.MultiPoint(); o.coordinates = [C.Coordinate(1, 2)]", "o.coordinates", G._ListWrapper_62BB5C86),
    ("o = GO.MultiPoint(); o.symbol = S.Symbol()", "o.symbol", S.Symbol),
    ("o = GO.Line(); o.start = C.Coordinate(1, 2)", "o.start", C.Coordinate),
    ("o = GO.Line(); o.end = C.Coordinate(1, 2)", "o.end", C.Coordinate),
    ("o = GO.Line(); o.pen = S.Pen()", "o.pen", S.Pen),
    ("o = GO.Text(); o.coordinate1 = C.Coordinate(1, 2)", "o.coordinate1", C.Coordinate),
    ("o = GO.Text(); o.coordinate2 = C.Coordinate(1, 2)", "o.coordinate2", C.Coordinate),
    ("o = GO.GraphicalCollection(); o.elements = [GO.Point()]", "o.elements", G._ListWrapper_A7B36481),
    ("o = GO.Arc(); o.ellipse_coordinate1 = C.Coordinate(1, 2)", "o.ellipse_coordinate1", C.Coordinate),
    ("o = GO.Arc(); o.ellipse_coordinate2 = C.Coordinate(1, 2)", "o.ellipse_coordinate2", C.Coordinate),
    ("o = GO.Arc(); o.pen = S.Pen()", "o.pen", S.Pen),
    ("o = GO.Ellipse(); o.coordinate1 = C.Coordinate(1, 2)", "o.coordinate1", C.Coordinate),
    ("o = GO.Ellipse(); o.brush = S.Brush()", "o.brush", S.Brush),
    ("o = GO.Rectangle(); o.coordinate2 = C.Coordinate(1, 2)", "o.coordinate2", C.Coordinate),
    ("o = GO.Rectangle(); o.brush = S.Brush()", "o.brush", S.Brush),
    ("o = GO.RoundedRectangle(); o.pen = S.Pen()", "o.pen", S.Pen),
    ("o = GO.RoundedRectangle(); o.brush = S.Brush()", "o.brush", S.Brush),
    ("o = GO.Polyline(); o.pen = S.Pen()", "o.pen", S.Pen),
    ("o = GO.Polygon(); o.exterior_ring = [C.Coordinate(1, 2)]", "o.exterior_ring", G._ListWrapper_62BB5C86),
    ("o = GO.Region(); o.polygons = [GO.Polygon()]", "o.polygons", G._ListWrapper_4D0B07CE),
    ("o = GO.Region(); o.pen = S.Pen()", "o.pen", S.Pen),
    ("o = GO.Region(); o.brush = S.Brush()", "o.brush", S.Brush),
    ("o = GO.Region(); o.center = C.Coordinate(1, 2)", "o.center", C.Coordinate),
] + [("o = GO.%s()" % s, "o.graphical_object_type", GO.GraphicalObjectType) for s in SHAPES if s != "Polygon"] + [
    ("", "IF.MifToken.number('1')", IF.MifToken),
    ("", "IF.MifToken.string('a')", IF.MifToken),
    ("", "IF.MifToken.keyword('a')", IF.MifToken),
    ("o = IF.MifToken()", "o.token_type", IF.MifTokenType),
    ("", "IF.MifToken.eof", IF.MifToken),
    ("", "IF.MifToken.open", IF.MifToken),
    ("", "IF.MifToken.close", IF.MifToken),
    ("", "IF.MifToken.comma", IF.MifToken),
    ("", "IF.MifToken.newline", IF.MifToken),
    ("o = MAP.MapHeader(); o.transform = " + TRANSFORM % "NORTH_EAST", "o.transform", MAP.MapTransform),
    (TOKENS, "o.peek_token()", IF.MifToken),
    (TOKENS, "o.read_token()", IF.MifToken),
    (TOKENS, "o.read_token(IF.MifTokenType.KEYWORD, 'version')", IF.MifToken),
    ("o = " + TRANSFORM % "NORTH_EAST", "o.apply(1, 2)", C.Coordinate),
    ("o = " + TRANSFORM % "SOUTH_WEST", "o.coordinates_origin_quadrant", C.Quadrant),
]


# Constructors with two or more parameters of one type, called with distinct values by position and by their
# keywords in reverse order: (the two calls, properties read back, their values).
CONSTRUCTED = [
    (("S.Color(11, 22, 33)", "S.Color(b=33, g=22, r=11)"), ("red", "green", "blue"), (11, 22, 33)),
    (("S.Pen(4, 5, S.Color())", "S.Pen(color=S.Color(), pattern=5, width=4)"), ("width", "pattern"), (4, 5)),
    (("S.Symbol(6, S.Color(), 7)", "S.Symbol(size=7, color=S.Color(), shape=6)"), ("shape", "size"), (6, 7)),
    (("MAP.MapTransform(1.5, 2.5, 3.5, 4.5, C.Quadrant.NORTH_EAST)",
      "MAP.MapTransform(coordinates_origin_quadrant=C.Quadrant.NORTH_EAST, y_scale=4.5, x_scale=3.5, "
      "y_displacement=2.5, x_displacement=1.5)"),
     ("x_displacement", "y_displacement", "x_scale", "y_scale"), (1.5, 2.5, 3.5, 4.5)),
    (("MAP.MapCoordinatesSection(8, 9)", "MAP.MapCoordinatesSection(holes_count=9, coordinates_count=8)"),
     ("coordinates_count", "holes_count"), (8, 9)),
]


W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo."
TRANSFORM_CLS = W + "WrpNs_TabFormat.WrpNs_Map.WrpCs_MapTrans_1A8957F2"
TOKENIZER_CLS = W + "WrpNs_InterchangeFormat.WrpCs_MifToken_18785FAD"
MID_CLS = W + "WrpNs_InterchangeFormat.WrpCs_MidReade_D8B988BF"
DAT_CLS = W + "WrpNs_TabFormat.WrpCs_DatReade_D4045CBC"
MAP_CLS = W + "WrpNs_TabFormat.WrpNs_Map.WrpCs_MapReade_FB66231E"
EMPTY = "p = T + '/a'; open(p, 'w').close()"
# Methods with two parameters of one type, called by position and by their keywords in reverse order: (setup, the
# two calls, wrapper class, entry, the trailing logged arguments, the test's folder as %s).
TOKENIZER = "p = T + '/a.mif'; open(p, 'w').close(); o = IF.MifTokenizer(p)"
CALLED = [
    ("o = " + TRANSFORM % "NORTH_EAST", ("o.apply(12, 34)", "o.apply(iy=34, ix=12)"), TRANSFORM_CLS, "call_000_Apply",
     ["12", "34"]),
    (TOKENIZER, ("o.seek(56, 78)", "o.seek(new_line_number=78, new_position=56)"), TOKENIZER_CLS, "call_000_Seek",
     ["56", "78"]),
    (EMPTY, ("IF.MidReader(p, ';', 'utf-8')", "IF.MidReader(encoding='utf-8', separator=';', path=p)"), MID_CLS,
     "ctor_000_MidReader", ["'%s/a'", "';'", "'utf-8'"]),
    (EMPTY, ("MAP.MapReader(p, 'utf-8')", "MAP.MapReader(encoding='utf-8', path=p)"), MAP_CLS, "ctor_000_MapReader",
     ["'%s/a'", "'utf-8'"]),
    (EMPTY, ("TAB.DatReader.open_native(p, 'utf-8', [])",
             "TAB.DatReader.open_native(columns=[], encoding='utf-8', path=p)"),
     DAT_CLS, "call_000_OpenNative", ["'%s/a'", "'utf-8'", "2:*"]),
    (EMPTY, ("TAB.DatReader.open_dbf(p, 'utf-8', [])", "TAB.DatReader.open_dbf(columns=[], encoding='utf-8', path=p)"),
     DAT_CLS, "call_000_OpenDbf", ["'%s/a'", "'utf-8'", "2:*"]),
]


# Double members: (setup, object, attribute); each reads back the value exactly.
DOUBLE = [("o = M.Datum()", "o", a) for a in ("shift_x", "shift_y", "shift_z", "rotation_x", "rotation_y",
                                                "rotation_z", "scale", "prime_meridian")] + [
    ("o = GO.Arc()", "o", "start_angle"),
    ("o = GO.Arc()", "o", "end_angle"),
    ("o = GO.RoundedRectangle()", "o", "x_radius"),
    ("o = GO.RoundedRectangle()", "o", "y_radius"),
    ("o = MAP.MapHeader()", "o", "coordinate_system_to_distance_units"),
]


ENUMERATIONS = [
    (M.ColumnType, [("CHAR", 0), ("INTEGER", 1), ("SMALL_INTEGER", 2), ("LARGE_INTEGER", 3), ("DECIMAL", 4),
                    ("FLOAT", 5), ("DATE", 6), ("TIME", 7), ("DATE_TIME", 8), ("LOGICAL", 9)]),
    (M.UnitId, [("UNKNOWN", -1), ("MILE", 0), ("KILOMETER", 1), ("INCH", 2), ("INTERNATIONAL_FOOT", 3), ("YARD", 4),
                ("MILLIMETER", 5), ("CENTIMETER", 6), ("METER", 7), ("US_SURVEY_FOOT", 8), ("NAUTICAL_MILE", 9),
                ("EMPTY", 13), ("LINK", 30), ("CHAIN", 31), ("ROD", 32), ("DEGREE", 33)]),
    (GO.GraphicalObjectType, [("NONE", 0), ("POINT", 1), ("MULTI_POINT", 2), ("LINE", 3), ("POLYLINE", 4),
                              ("REGION", 5), ("RECTANGLE", 6), ("ROUNDED_RECTANGLE", 7), ("TEXT", 8),
                              ("ELLIPSE", 9), ("ARC", 10), ("GRAPHICAL_COLLECTION", 11)]),
    (IF.MifTokenType, [("NEWLINE", 0), ("OPEN", 1), ("CLOSE", 2), ("COMMA", 3), ("KEYWORD", 4), ("STRING", 5),
                       ("NUMBER", 6), ("EOF", 7)]),
    (MAP.MapObjectTypeCodes, [("NONE", 0), ("POINT", 2), ("LINE", 5), ("POLYLINE", 8), ("ARC", 11), ("REGION", 14),
                              ("TEXT", 17), ("RECTANGLE", 20), ("ROUNDED_RECTANGLE", 23), ("ELLIPSE", 26),
                              ("MULTI_POLYLINE", 38), ("FONT_POINT", 41), ("CUSTOM_POINT", 44), ("V450_REGION", 47),
                              ("V450_MULTI_POLYLINE", 50), ("MULTI_POINT", 53), ("COLLECTION", 56),
                              ("UNKNOWN1", 59), ("V800_REGION", 62), ("V800_MULTI_POLYLINE", 65),
                              ("V800_MULTI_POINT", 68), ("V800_COLLECTION", 71)]),
]

# The items of the last Python sequence the managed side read stay held until it reads another one: the coordinate
# of the inner list is let go once the ring's list is read.
NESTED = ("line, polygon = GO.Polyline(), GO.Polygon(); line.lines = [[C.Coordinate(1, 2)]]; kept = line.lines; "
          "polygon.exterior_ring = [C.Coordinate(1, 2)]")
BRUSHES = ("S.Brush(3, S.Color(1, 2, 3), S.Color(4, 5, 6))",
           "S.Brush(back_color=S.Color(4, 5, 6), fore_color=S.Color(1, 2, 3), pattern=3)")
TRANSFORMS = [[OTHER_DOUBLE if i == position else v for i, v in enumerate([1.5, 2.5, 3.5, 4.5])]
              for position in range(4)]

RESULTS = ([(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED
           + [(NESTED, "kept", G._ListWrapper_9DFEBCC6)])
CONSTRUCTED = (CONSTRUCTED + [(BRUSHES, ("fore_color.red", "back_color.red"), (1, 4))]
               + [(("MAP.MapTransform(%r, %r, %r, %r, C.Quadrant.NORTH_EAST)" % tuple(values),),
                   ("x_displacement", "y_displacement", "x_scale", "y_scale"), tuple(values)) for values in TRANSFORMS])
DOUBLES = DOUBLE
install(globals())
