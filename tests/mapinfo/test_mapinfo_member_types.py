"""The declared types of the MapInfo members, as tables: the exact type of every Boolean and wrapped result,
arguments of one type reaching their own parameters, 64-bit floating-point members, and the enumerations."""
import tarnex.terrava as tt
from member_checks import (OTHER_DOUBLE, test_results_are_of_their_declared_type, test_double_properties_keep_every_bit,
    test_enumeration_names_and_values, test_arguments_of_one_type_reach_their_own_parameters,
    test_method_arguments_of_one_type_reach_their_own_parameters, test_types_have_their_members_and_no_others)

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


# Every overload of the members with a class, value, Boolean, floating-point or enumeration result, called once with
# its parameters by keyword. The stand-in computes no coordinate system, datum, parameters or bounding box for the
# readers and headers (None).
OBJECTS = [getattr(GO, s) for s in SHAPES if s != "Polygon"]
READERS = "p = T + '/a'; open(p, 'w').close(); lp = C.LocalFilePath(p)"
MIF = "p = T + '/a.mif'; open(p, 'w').write('Version 300\\n'); lp = C.LocalFilePath(p)"
# Files whose directives name a coordinate system.
WITH_SYSTEM = "p = T + '/a.mif'; open(p, 'w').write('Version 300\\nCoordSys 1\\n'); lp = C.LocalFilePath(p)"
KEYWORDS = (
    [("o = GO.%s()" % c.__name__, "o.equals(other=GO.%s())" % c.__name__, bool) for c in OBJECTS]
    + [("o = GO.%s()" % c.__name__, "o.equals(obj=5)", bool) for c in OBJECTS]
    + [("o = GO.%s()" % c.__name__, "o.get_hash_code()", int) for c in OBJECTS]
    + [("o = getattr(GO, 'None').instance", "o.equals(other=o)", bool),
       ("o = getattr(GO, 'None').instance", "o.equals(obj=o)", bool),
       ("o = " + GRAPHICAL, "o.equals(other=o)", bool),
       ("o = " + GRAPHICAL, "o.equals(other=5)", bool),
       ("o = GO.Polygon()", "o.equals(other=GO.Polygon())", bool),
       ("o = GO.Polygon()", "o.interior_rings", G._IReadOnlyListWrapper_9DFEBCC6),
       ("o = GO.Text(); o.text_string = 'a'", "o.text_string", str),
       ("o = GO.Point(); o.symbol_id = 255", "o.symbol_id", int)]
    + [("o = S.%s()" % n, "o.equals(other=S.%s())" % n, bool) for n in ("Brush", "Color", "Pen", "Symbol")]
    + [("", "S.Brush(pattern=1, fore_color=S.Color(), back_color=S.Color(r=1, g=2, b=3)).back_color", S.Color),
       ("", "S.Brush(pattern=1, fore_color=S.Color(), back_color=None).fore_color", S.Color),
       ("", "S.Pen(width=1, pattern=2, color=S.Color()).color", S.Color),
       ("", "S.Symbol(shape=1, color=S.Color(), size=2).color", S.Color),
       ("", "M.Column.get_type(type_name='Integer')", M.ColumnType),
       ("", "M.Column()", M.Column),
       ("o = M.CoordinateSystem(); o.unit_id = M.UnitId.DEGREE", "o.unit_id", M.UnitId),
       ("o = M.CoordinateSystem(); o.projection_id = 1", "o.datum", M.Datum),
       ("o = M.CoordinateSystem()", "o.projection_parameters", G._ArrayWrapper_1BA766B5),
       ("o = M.Column(); o.column_type = M.ColumnType.LOGICAL", "o.column_type", M.ColumnType),
       ("", "IF.MifToken.number(text='1')", IF.MifToken),
       ("", "IF.MifToken.string(text='a')", IF.MifToken),
       ("", "IF.MifToken.keyword(text='a')", IF.MifToken),
       ("o = IF.MifToken.keyword('a')", "o.is_keyword(keyword='a')", bool),
       ("o = IF.MifToken.keyword('a')", "o.equals(other=IF.MifToken.eof)", bool),
       ("o = IF.MifToken.keyword('a')", "o.token_type", IF.MifTokenType),
       (MIF, "IF.MifTokenizer(path=p)", IF.MifTokenizer),
       (MIF, "IF.MifTokenizer(path=lp)", IF.MifTokenizer),
       (TOKENS, "o.read_token()", IF.MifToken),
       (TOKENS, "o.read_token(expected_type=IF.MifTokenType.KEYWORD, description='version')", IF.MifToken),
       (TOKENS + "; o.read_keyword(description='version')", "o.read_double(description='version')", float),
       (READERS, "IF.MidReader(path=p, separator=',', encoding='utf-8')", IF.MidReader),
       (READERS, "IF.MidReader(path=lp, separator=',', encoding='utf-8')", IF.MidReader),
       (MIF, "IF.MifReader(path=p)", IF.MifReader),
       (MIF, "IF.MifReader(path=lp)", IF.MifReader),
       (MIF, "IF.MifReader(path=p).columns", G._IReadOnlyListWrapper_049D6E78),
       (WITH_SYSTEM, "IF.MifReader(path=p).coordinate_system", M.CoordinateSystem),
       (READERS, "TAB.DatReader.open_native(path=p, encoding='utf-8', columns=[])", TAB.DatReader),
       (READERS, "TAB.DatReader.open_native(path=lp, encoding='utf-8', columns=[])", TAB.DatReader),
       (READERS, "TAB.DatReader.open_dbf(path=p, encoding='utf-8', columns=[])", TAB.DatReader),
       (READERS, "TAB.DatReader.open_dbf(path=lp, encoding='utf-8', columns=[])", TAB.DatReader),
       (READERS, "TAB.TabFileData.read(tab_file_path=p)", TAB.TabFileData),
       (READERS, "TAB.TabFileData.read(tab_path=lp)", TAB.TabFileData),
       (READERS, "TAB.TabFileData.read(tab_file_path=p).fields", G._IReadOnlyListWrapper_049D6E78),
       (WITH_SYSTEM, "TAB.TabFileData.read(tab_file_path=p).coordinate_system", M.CoordinateSystem),
       (READERS, "MAP.MapReader(path=p, encoding='utf-8')", MAP.MapReader),
       (READERS, "MAP.MapReader(path=lp, encoding='utf-8')", MAP.MapReader),
       (WITH_SYSTEM, "MAP.MapReader(path=p, encoding='utf-8').coordinate_system", M.CoordinateSystem),
       ("", "MAP.MapHeader()", MAP.MapHeader),
       ("", "MAP.MapHeader().bounding_box", C.BoundingBox),
       ("", "MAP.MapHeader().coordinate_system", M.CoordinateSystem),
       ("", "MAP.MapObjectsHeader()", MAP.MapObjectsHeader),
       ("", "MAP.MapCoordinatesSection(coordinates_count=1, holes_count=2)", MAP.MapCoordinatesSection),
       ("", "MAP.MapCoordinatesSection()", MAP.MapCoordinatesSection),
       ("", "MAP.MapTransform(x_displacement=1.5, y_displacement=2.5, x_scale=3.5, y_scale=4.5, "
            "coordinates_origin_quadrant=C.Quadrant.SOUTH_EAST).coordinates_origin_quadrant", C.Quadrant),
       ("o = " + TRANSFORM % "NORTH_WEST", "o.apply(ix=1, iy=2)", C.Coordinate),
       ("o = " + TRANSFORM % "NORTH_WEST", "o.to_int_coordinate(coordinate=C.Coordinate(1, 2), n_x=[], n_y=[])",
        type(None))])


# The own members of every MapInfo class: methods in method-table order, properties in property-table order, static
# fields in their order. Each graphical object binds equals, get_hash_code and graphical_object_type again.
LIST = "index count copy contains"
GRAPHICAL_PROPERTIES = [
    ("Point", "coordinate symbol symbol_id"), ("MultiPoint", "coordinates symbol"), ("Line", "start end pen"),
    ("Text", "text_string coordinate1 coordinate2"), ("GraphicalCollection", "elements"),
    ("Arc", "ellipse_coordinate1 ellipse_coordinate2 start_angle end_angle pen"),
    ("Ellipse", "coordinate1 coordinate2 pen brush"), ("Rectangle", "coordinate1 coordinate2 pen brush"),
    ("RoundedRectangle", "coordinate1 coordinate2 x_radius y_radius pen brush"), ("Polyline", "lines pen smooth"),
    ("Region", "polygons pen brush center")]
MEMBER_LISTS = [
    (M.Column, "", "name column_type width precision"),
    (M.CoordinateSystem, "", "projection_id projection_parameters unit_id datum"),
    (M.Datum, "", "id has_datum_parameters ellipsoid_id shift_x shift_y shift_z rotation_x rotation_y rotation_z "
                  "scale prime_meridian"),
    (M.MapInfoSizes, "", "", "HEADER_SIZE OBJECTS_HEADER COORDINATE_HEADER UNCOMPRESSED_COORDINATE "
                             "COMPRESSED_COORDINATE SEGMENT_HEADER SEGMENT_HEADER450"),
    (M.MapInfoException, "", ""),
    (M.IDataRow, "is_null read_character read_integer read_small_integer read_large_integer read_decimal read_float "
                 "read_date_time read_date read_time read_logical", "row_number fields_count"),
    (M.IDataRowsFile, LIST, "length"),
    (M.IGraphcialObjectsFile, LIST, "length common_graphical_objects_type"),
    (S.Brush, "equals", "pattern fore_color back_color"),
    (S.Color, "equals", "red green blue"),
    (S.Pen, "equals", "width pattern color"),
    (S.Symbol, "equals", "shape color size"),
    (GO.GraphicalObject, "equals get_hash_code", "graphical_object_type"),
    (getattr(GO, "None"), "equals get_hash_code", "graphical_object_type", "instance"),
    (GO.Polygon, "equals", "exterior_ring interior_rings"),
] + [(getattr(GO, name), "equals get_hash_code", "graphical_object_type " + properties)
     for name, properties in GRAPHICAL_PROPERTIES] + [
    (IF.MifToken, "number string keyword is_keyword equals", "token_type text", "eof open close comma newline"),
    (IF.MifTokenizer, "read_token seek read_double read_int read_char read_string read_keyword skip_to_new_line "
                      "peek_token", "line_number position encoding"),
    (IF.MidReader, LIST, "length"),
    (IF.MifReader, LIST, "length version charset_encoding delimiter coordinate_system columns "
                         "common_graphical_objects_type"),
    (TAB.DatReader, LIST + " open_native open_dbf", "length"),
    (TAB.TabFileData, "read", "fields table_encoding coordinate_system table_type"),
    (MAP.MapBlockTypes, "", "", "RAW_BIN HEADER SPATIAL_INDEX OBJECTS COORDINATES GARBAGE TOOL"),
    (MAP.MapHeaderConst, "", "", "MAP_VERSION TAB_VERSION FILE_MAGIC_NUMBER HEADER_OBJECT_SIZES"),
    (MAP.MapHeader, "", "map_file_version block_size first_block_size coordinate_system_to_distance_units "
                        "bounding_box first_index_block_position first_garbage_block_position "
                        "first_tool_block_position points_count lines_count regions_count texts_count "
                        "maximal_coordinates_buffer_size distance_units_code maximal_spatial_index_depth "
                        "coordinate_precision reflect_x_axis_coordinate objects_length_array_id pens_count "
                        "brushes_count symbols_count fonts_count tool_blocks_count coordinate_system transform"),
    (MAP.MapTransform, "apply to_int_coordinate", "coordinates_origin_quadrant coordinates_origin_quadrant_byte "
                                                  "x_displacement y_displacement x_scale y_scale"),
    (MAP.MapReader, LIST, "length coordinate_system common_graphical_objects_type"),
    (MAP.MapObjectsHeader, "", "identifier used_bytes_count center_x center_y last_coordinate_block "
                               "first_coordinate_block"),
    (MAP.MapCoordinatesSection, "", "coordinates_count holes_count"),
]

RESULTS = ([(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED
           + [(NESTED, "kept", G._ListWrapper_9DFEBCC6)] + KEYWORDS)
CONSTRUCTED = (CONSTRUCTED + [(BRUSHES, ("fore_color.red", "back_color.red"), (1, 4))]
               + [(("MAP.MapTransform(%r, %r, %r, %r, C.Quadrant.NORTH_EAST)" % tuple(values),),
                   ("x_displacement", "y_displacement", "x_scale", "y_scale"), tuple(values)) for values in TRANSFORMS])
DOUBLES = DOUBLE
