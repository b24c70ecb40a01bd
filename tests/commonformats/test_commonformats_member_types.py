"""The declared types of the common format members (dBase, file geodatabase tables, WKT, WKB, XML), as tables: the
exact type of every Boolean and wrapped result, arguments of one type reaching their own parameters, 32- and 64-bit
floating-point members, and the enumerations."""
import enum
import io

import tarnex.terrava as tt
from member_checks import (ANY, ONLY_DOUBLE, Handle, test_results_are_of_their_declared_type,
    test_boolean_properties_keep_the_value, test_double_properties_keep_every_bit,
    test_stored_properties_read_back_as_their_declared_type, test_enumeration_names_and_values,
    test_arguments_of_one_type_read_back_in_order, test_arguments_of_one_type_reach_their_parameters,
    test_floating_point_arguments_keep_their_width, test_floating_point_results_keep_their_width,
    test_types_have_their_members_and_no_others)

CF = tt.common.formats
DB, GDB, WKT, WKB, XML = CF.dbase, CF.gdbtable, CF.wkt, CF.wkb, CF.xml
NAMES = {"tt": tt, "io": io, "DB": DB, "GDB": GDB, "WKT": WKT, "XML": XML}
DBASE = "t = DB.DBase.create(tmp + '/t.dbf', DB.DBaseOptions()); t.add_field('F', 'N', 8, 2); t.add_record()"
TABLE = ("t = GDB.GdbTableFile.create(tmp + '/a.gdbtable'); f = GDB.GdbFieldDescription(GDB.GdbFieldType.OBJECT_ID); "
         "f.name = 'ID'; t.add_field(f); w = t.create_row(); w.write_int32(7); t.add_row(w); r = t.read_row_at(0)")
SHAPES = ("t = GDB.GdbTableFile.create(tmp + '/s.gdbtable'); f = GDB.GdbShapeFieldDescription(); f.name = 'S'; "
          "t.add_field(f); w = t.create_row(); w.write_shape(GDB.GdbPointShape()); t.add_row(w); r = t.read_row_at(0)")
INDEX = "x = GDB.GdbTableIndexFile.create(tmp + '/a.gdbtablx')"
COMPOSITE = "v = WKT.WktValue.create('A[1,B[2],C[3]]')"
TRACKING = "x = XML.TrackingXmlReader(io.BytesIO(b'<a/>'), False)"
CIRCULAR, ELLIPTIC = "s = GDB.GdbCircularArcSegment()", "s = GDB.GdbEllipticArcSegment()"


# Results typed Boolean: (setup, expression).
BOOLEAN = [
    (DBASE, "t.read_logical(0, 0, True)"),
    (DBASE, "t.is_null(0, 0)"),
    (DBASE, "t.is_record_deleted(0)"),
    ("o = DB.DBaseOptions()", "o.write_code_page_file"),
    ("o = DB.DBaseOptions()", "o.is_trim_long_data"),
    ("", "GDB.GdbTableFile.is_valid_field_name('a', [])"),
    (TABLE, "t.has_field('ID')"),
    (TABLE, "t.is_valid_and_unqiue_field_name('b', [])"),
    (TABLE, "t.is_dirty"),
    (TABLE, "r.has_field"),
    (TABLE, "r.is_field_null"),
    (TABLE, "t.create_row().has_field"),
    (INDEX, "x.is_block_present(0)"),
    ("f = GDB.GdbFieldDescription(GDB.GdbFieldType.INT32)", "f.is_nullable"),
    ("f = GDB.GdbShapeFieldDescription()", "f.has_z"),
    ("f = GDB.GdbShapeFieldDescription()", "f.has_m"),
    ("s = GDB.GdbPointShape()", "s.has_z"),
    ("s = GDB.GdbPointShape()", "s.has_m"),
    ("s = GDB.GdbMultiPointShape()", "s.has_z"),
    ("s = GDB.GdbMultiPointShape()", "s.has_m"),
    ("s = GDB.GdbMultiPartShape()", "s.has_z"),
    ("s = GDB.GdbMultiPartShape()", "s.has_m"),
    ("s = GDB.GdbMultiPartShape()", "s.has_curves"),
] + [(CIRCULAR, "s." + n) for n in ("coordinate_is_interior", "is_empty", "is_line", "is_point", "is_minor",
                                    "is_counter_clockwise")] + [
    (ELLIPTIC, "s." + n) for n in ("is_empty", "is_point", "is_line", "is_circular", "center_to", "center_from",
                                   "is_counter_clockwise", "is_minor", "is_complete")] + [
    (COMPOSITE, "v.equals(v)"),
    (COMPOSITE, "v.equals(1)"),
    (COMPOSITE, "v.try_get_composite_value('B', [])"),
    (COMPOSITE, "v.try_get_composite_value(1, [])"),
    (COMPOSITE, "v.try_get_composite_value(1, 'B', [])"),
    (COMPOSITE, "v.try_get_double(0, [])"),
    ("n = WKT.WktNumber(1.5)", "n.equals(n)"),
    ("n = WKT.WktKeyword('K')", "n.equals(1)"),
    ("n = WKT.WktString('s')", "n.equals(n)"),
    ("n = WKT.WktDateTime('d')", "n.equals(n)"),
    ("k = WKT.WktToken(WKT.WktTokenType.KEYWORD, 'K', 0)", "k.is_keyword_with_text('K')"),
    ("k = WKT.WktToken(WKT.WktTokenType.KEYWORD, 'K', 0)", "k.equals(k)"),
    ("o = WKT.WktWriterOptions()", "o.use_square_brackets"),
    ("o = WKT.WktWriterOptions()", "o.force_uppercase_keywords"),
    ("o = WKT.WktWriterOptions()", "o.dispose_writer"),
    (TRACKING, "x.has_line_info()"),
    ("n = XML.XmlName('a')", "n.equals_name('a')"),
]


# Read-write Boolean properties: (the owner, the property).
FLAG_PROPERTIES = [
    ("DB.DBaseOptions()", "write_code_page_file"), ("DB.DBaseOptions()", "is_trim_long_data"),
    ("GDB.GdbFieldDescription(GDB.GdbFieldType.INT32)", "is_nullable"),
    ("GDB.GdbShapeFieldDescription()", "has_z"), ("GDB.GdbShapeFieldDescription()", "has_m"),
    ("WKT.WktWriterOptions()", "use_square_brackets"), ("WKT.WktWriterOptions()", "force_uppercase_keywords"),
    ("WKT.WktWriterOptions()", "dispose_writer"),
] + [("GDB.GdbCircularArcSegment()", n) for n in ("coordinate_is_interior", "is_empty", "is_line", "is_point",
                                                  "is_minor", "is_counter_clockwise")] + [
    ("GDB.GdbEllipticArcSegment()", n) for n in ("is_empty", "is_point", "is_line", "is_circular", "center_to",
                                                 "center_from", "is_counter_clockwise", "is_minor", "is_complete")]


# Wrapped results: (setup, expression, the exact Python type). A result declared as a base class gives the base
# wrapper whatever the managed object is; the read-write properties are read after a value was stored. The
# stand-in keeps no bounding box for a shape field description, so `GdbShapeFieldDescription.bounding_box` answers
# None and no row can show its type.
WRAPPED = [
    ("", "DB.DBase.create(tmp + '/c.dbf', DB.DBaseOptions())", DB.DBase),
    ("DB.DBase.create(tmp + '/o.dbf', None).__exit__()", "DB.DBase.open(tmp + '/o.dbf', 'utf-8')", DB.DBase),
    ("DB.DBase.create(tmp + '/e.dbf', None).__exit__()",
     "DB.DBase.edit(tt.common.LocalFilePath(tmp + '/e.dbf'), DB.DBaseOptions(), 'utf-8')", DB.DBase),
    ("", "GDB.GdbTableFile.create(tmp + '/c.gdbtable')", GDB.GdbTableFile),
    ("GDB.GdbTableFile.create(tmp + '/o.gdbtable').__exit__()", "GDB.GdbTableFile.open(tmp + '/o.gdbtable')",
     GDB.GdbTableFile),
    (TABLE, "t.read_row(1)", GDB.GdbTableRowReader),
    (TABLE, "t.read_row_at(0)", GDB.GdbTableRowReader),
    (TABLE, "t.create_row()", GDB.GdbTableRowWriter),
    (TABLE, "t.object_id_field", GDB.GdbFieldDescription),
    (SHAPES, "t.shape_field", GDB.GdbShapeFieldDescription),
    (SHAPES, "r.read_shape()", GDB.GdbShape),
    (TABLE, "r.table", GDB.GdbTableFile),
    (TABLE, "r.field_description", GDB.GdbFieldDescription),
    (TABLE, "t.create_row().field_description", GDB.GdbFieldDescription),
    (INDEX, "x", GDB.GdbTableIndexFile),
    (INDEX + "; x.__exit__()", "GDB.GdbTableIndexFile.open(tmp + '/a.gdbtablx')", GDB.GdbTableIndexFile),
    ("s = GDB.GdbPointShape(); s.bounding_box = tt.common.BoundingBox()", "s.bounding_box", tt.common.BoundingBox),
    ("s = GDB.GdbCircularArcSegment(); s.coordinate = tt.common.Coordinate(1, 2)", "s.coordinate",
     tt.common.Coordinate),
    ("s = GDB.GdbEllipticArcSegment(); s.center = tt.common.Coordinate(1, 2)", "s.center", tt.common.Coordinate),
    ("s = GDB.GdbBezierSegment(); s.c1 = tt.common.Coordinate(1, 2)", "s.c1", tt.common.Coordinate),
    ("s = GDB.GdbBezierSegment(); s.c2 = tt.common.Coordinate(1, 2)", "s.c2", tt.common.Coordinate),
    ("", "WKT.WktValue.create('A[1,B[2]]')", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value('B', 'C')", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(['B'])", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(1)", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(1, 'B')", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(1).parent", WKT.WktCompositeValue),
    ("k = WKT.WktTokenizer('A[1]'); k.extract_next_token()", "k.current_token", WKT.WktToken),
]


# Generic collections: (setup, expression, the name of the generic wrapper type of `tarnex.terrava._wrpgen._generic`);
# the arrays are read after a list was stored.
COLLECTIONS = [
    (DBASE, "t.fields", "_IListWrapper_AAA43266"),
    (TABLE, "t.fields", "_IReadOnlyListWrapper_1272D393"),
    ("s = GDB.GdbMultiPointShape(); s.xy = [tt.common.Coordinate(1, 2)]", "s.xy", "_ArrayWrapper_62BB5C86"),
    ("s = GDB.GdbMultiPointShape(); s.z = [1.5]", "s.z", "_ArrayWrapper_1BA766B5"),
    ("s = GDB.GdbMultiPointShape(); s.m = [1.5]", "s.m", "_ArrayWrapper_1BA766B5"),
    ("s = GDB.GdbMultiPartShape(); s.parts_sizes = [1]", "s.parts_sizes", "_ArrayWrapper_A4A29720"),
    ("s = GDB.GdbMultiPartShape(); s.xy = [tt.common.Coordinate(1, 2)]", "s.xy", "_ArrayWrapper_62BB5C86"),
    ("s = GDB.GdbMultiPartShape(); s.z = [1.5]", "s.z", "_ArrayWrapper_1BA766B5"),
    ("s = GDB.GdbMultiPartShape(); s.m = [1.5]", "s.m", "_ArrayWrapper_1BA766B5"),
    ("s = GDB.GdbMultiPartShape(); s.curves = [GDB.GdbBezierSegment()]", "s.curves", "_ArrayWrapper_BAA65561"),
]


# Constructors with several parameters of one type, called with distinct values by position and by keyword: (the
# callee, the arguments by keyword, the members that read each value back, the values).
READ_BACK = [
    ("DB.DBaseField", [("name", "'name'"), ("type", "'N'"), ("length", "11"), ("decimals", "3"), ("offset", "5")],
     ["name", "type", "length", "decimals", "offset"], ["name", "N", 11, 3, 5]),
    ("WKT.WktToken", [("type", "WKT.WktTokenType.NUMBER"), ("text", "'text'"), ("position", "7")],
     ["type", "text", "position"], [WKT.WktTokenType.NUMBER, "text", 7]),
]


# Members with several parameters of one type, called with distinct values by position and by keyword: (setup, the
# callee, the arguments by keyword, the entry, the arguments that reach it).
REACHED = [
    ("t = DB.DBase.create(tmp + '/t.dbf', None)", "t.add_field",
     [("name", "'F'"), ("type", "'N'"), ("width", "8"), ("precision", "2")], "call_000_AddField",
     [ANY, ANY, ANY, 8, 2]),
    (COMPOSITE, "v.get_composite_value", [("regular_name", "'B'"), ("other_name", "'C'")],
     "call_000_GetCompositeValue", [ANY, "B", "C"]),
    (COMPOSITE, "v.get_or_default_integer", [("index", "1"), ("default_value", "9")], "call_000_GetOrDefaultInteger",
     [ANY, 1, 9]),
    ("x = XML.XmlIndex2(io.BytesIO(b'<a><b/></a>')); a, b = XML.XmlName('a'), XML.XmlName('b')", "x.build",
     [("root_name", "a"), ("split_name", "b"), ("symbol_to_replace_illegal", "'_'")], "call_000_Build",
     [ANY, Handle("a"), Handle("b"), ANY]),
]


# Floating-point properties, all 64-bit: (the owner, the property). None of these members is 32-bit.
DOUBLE_PROPERTIES = [
    ("GDB.GdbShapeFieldDescription()", n) for n in ("x_origin", "y_origin", "xy_scale", "m_origin", "m_scale",
                                                    "z_origin", "z_scale", "xy_tolerance", "m_tolerance",
                                                    "z_tolerance")] + [
    ("GDB.GdbPointShape()", n) for n in ("x", "y", "z", "m")] + [
    ("GDB.GdbEllipticArcSegment()", n) for n in ("angle", "angle_delta", "rotation", "semi_major_radius",
                                                 "minor_major_ratio")]


# Floating-point parameters: (setup, expression, the entry, the argument's position, 64-bit).
FLOAT_ARGUMENTS = [
    (DBASE, "t.write_number(0, 0, %r)" % ONLY_DOUBLE, "call_000_WriteNumber", 3, True),
    (DBASE, "t.write_binary_float(0, 0, %r)" % ONLY_DOUBLE, "call_000_WriteBinaryFloat", 3, True),
    (TABLE, "w.write_float32(%r)" % ONLY_DOUBLE, "call_000_WriteFloat32", 1, False),
    (TABLE, "w.write_float64(%r)" % ONLY_DOUBLE, "call_000_WriteFloat64", 1, True),
    ("", "WKT.WktNumber(%r)" % ONLY_DOUBLE, "ctor_000_WktNumber", 0, True),
]


# Floating-point results of values written first: (setup, expression, 64-bit).
ROW = TABLE + "; w = t.create_row(); w.write_float32(%r); w.write_float64(%r); t.add_row(w); r = t.read_row_at(1)" % (
    ONLY_DOUBLE, ONLY_DOUBLE)
FLOAT_RESULTS = [
    (ROW, "r.read_float32()", False),
    (ROW + "; r.skip_field()", "r.read_float64()", True),
    (DBASE + "; t.write_number(0, 0, %r)" % ONLY_DOUBLE, "t.read_number(0, 0, False)", True),
    ("", "WKT.WktNumber(%r).value" % ONLY_DOUBLE, True),
    ("v = WKT.WktValue.create('A[%r]')" % ONLY_DOUBLE, "v.get_double(0)", True),
]


# Read-write properties of an enumeration: (setup, the owner, the property, a member it keeps).
ENUM_PROPERTIES = [
    (TABLE, "t", "shape_type", GDB.GdbTableShapeType.POLYGON),
]


ENUMERATIONS = [
    (GDB.GdbCurveSegmentType, [("CIRCULAR_ARC", 1), ("LINE", 2), ("SPIRAL", 3), ("BEZIER", 4), ("ELLIPTIC_ARC", 5)]),
    (GDB.GdbFieldType, [("INT16", 0), ("INT32", 1), ("FLOAT32", 2), ("FLOAT64", 3), ("STRING", 4), ("DATE_TIME", 5),
                        ("OBJECT_ID", 6), ("SHAPE", 7), ("BINARY", 8), ("RASTER", 9), ("GUID", 10), ("GLOBAL_ID", 11),
                        ("XML", 12)]),
    (GDB.GdbTableShapeType, [("NONE", 0), ("POINT", 1), ("MULTI_POINT", 2), ("POLYLINE", 3), ("POLYGON", 4),
                             ("MULTI_PATCH", 9)]),
    (GDB.GdbTableVersion, [("VERSION9", 0), ("VERSION10", 1)]),
    (WKB.EWkbFlags, [("Z", 0x80000000), ("M", 0x40000000), ("SRID", 0x20000000)], enum.IntFlag),
    (WKB.WkbByteOrder, [("BIG_ENDIAN", 0), ("LITTLE_ENDIAN", 1)]),
    (WKB.WkbType, [("POINT", 1), ("LINE_STRING", 2), ("POLYGON", 3), ("MULTI_POINT", 4), ("MULTI_LINE_STRING", 5),
                   ("MULTI_POLYGON", 6), ("GEOMETRY_COLLECTION", 7), ("CIRCULAR_STRING", 8), ("COMPOUND_CURVE", 9),
                   ("CURVE_POLYGON", 10), ("MULTI_CURVE", 11), ("MULTI_SURFACE", 12), ("POLYHEDRAL_SURFACE", 15),
                   ("TIN", 16), ("TRIANGLE", 17)]),
    (WKT.WktTokenType, [("INVALID", 0), ("KEYWORD", 1), ("NUMBER", 2), ("STRING", 3), ("DATE_TIME", 4), ("COMMA", 5),
                        ("OPEN", 6), ("CLOSE", 7), ("SEMI_COLON", 8), ("EQUALS", 9), ("EOF", 10)]),
]


# Every overload of the members with a class, value, Boolean, floating-point or enumeration result, called once with
# its parameters by keyword.
LOCAL = "tt.common.LocalFilePath(tmp + '/%s')"
LEAVES = [("WKT.WktNumber(value=1.5)", "WktNumber"), ("WKT.WktKeyword(value='K')", "WktKeyword"),
          ("WKT.WktString(value='s')", "WktString"), ("WKT.WktDateTime(value='d')", "WktDateTime")]
TOKEN = "k = WKT.WktToken(type=WKT.WktTokenType.KEYWORD, text='K', position=0)"
# The static openers, each by both of its path overloads (a str, then a path object): (setup, the call with its
# path left as %s, the class it gives).
OPENERS = [
    ("", "DB.DBase.create(path=%s, options=DB.DBaseOptions())", DB.DBase),
    ("DB.DBase.create(tmp + '/k', None).__exit__()", "DB.DBase.open(path=%s, encoding='utf-8')", DB.DBase),
    ("", "GDB.GdbTableFile.create(path=%s)", GDB.GdbTableFile),
    ("GDB.GdbTableFile.create(tmp + '/k').__exit__()", "GDB.GdbTableFile.open(path=%s)", GDB.GdbTableFile),
    ("", "GDB.GdbTableIndexFile.create(path=%s)", GDB.GdbTableIndexFile),
    ("GDB.GdbTableIndexFile.create(tmp + '/k').__exit__()", "GDB.GdbTableIndexFile.open(path=%s)",
     GDB.GdbTableIndexFile),
]
KEYWORDS = [(setup, call % path, cls) for setup, call, cls in OPENERS for path in ("tmp + '/k'", LOCAL % "k")] + [
    ("DB.DBase.create(tmp + '/k.dbf', None).__exit__()",
     "DB.DBase.edit(path=%s, options=DB.DBaseOptions(), encoding='utf-8')" % LOCAL % "k.dbf", DB.DBase),
    (DBASE, "t.read_number(record_index=0, field_index=0, is_ignore_wrong_data=True)", float),
    (DBASE, "t.read_logical(record_index=0, field_index=0, is_ignore_wrong_data=False)", bool),
    (DBASE, "t.is_null(record_index=0, field_index=0)", bool),
    (DBASE, "t.is_record_deleted(record_index=0)", bool),
    ("", "DB.DBaseField(name='F', type='N', length=8, decimals=2, offset=1)", DB.DBaseField),
    ("", "DB.DBaseField()", DB.DBaseField),
    ("", "DB.DBaseException()", DB.DBaseException),
    ("", "DB.DBaseException(message='m')", DB.DBaseException),
    ("", "GDB.GdbTableFile.is_valid_field_name(name='a', error=[])", bool),
    (TABLE, "t.has_field(name='ID')", bool),
    (TABLE, "t.is_valid_and_unqiue_field_name(name='b', error=[])", bool),
    (TABLE, "t.read_row(row_id=1)", GDB.GdbTableRowReader),
    (TABLE, "t.read_row_at(row_index=0)", GDB.GdbTableRowReader),
    (TABLE, "t.gdb_table_version", GDB.GdbTableVersion),
    (TABLE + "; t.shape_type = GDB.GdbTableShapeType.POINT", "t.shape_type", GDB.GdbTableShapeType),
    (INDEX, "x.is_block_present(block_number=0)", bool),
    ("", "GDB.GdbTableException()", GDB.GdbTableException),
    ("", "GDB.GdbTableException(message='m')", GDB.GdbTableException),
    ("", "GDB.GdbFieldDescription(type=GDB.GdbFieldType.FLOAT64)", GDB.GdbFieldDescription),
    ("f = GDB.GdbFieldDescription(GDB.GdbFieldType.FLOAT64)", "f.field_type", GDB.GdbFieldType),
    ("", "GDB.GdbShapeFieldDescription()", GDB.GdbShapeFieldDescription),
    ("", "WKT.WktValue.create(wkt='A[1]')", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(regular_name='B', other_name='C')", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(other_names=['B'])", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(index=1)", WKT.WktCompositeValue),
    (COMPOSITE, "v.get_composite_value(index=1, expected_name='B')", WKT.WktCompositeValue),
    (COMPOSITE, "v.try_get_composite_value(value_name='B', value=[])", bool),
    (COMPOSITE, "v.try_get_composite_value(index=1, output=[])", bool),
    (COMPOSITE, "v.try_get_composite_value(index=1, expected_name='B', output=[])", bool),
    (COMPOSITE, "v.equals(obj=1)", bool),
    (COMPOSITE, "v.equals(composite=v)", bool),
    (COMPOSITE, "v.equals(other=WKT.WktNumber(1.5))", bool),
    (COMPOSITE, "v.get_double(index=0)", float),
    (COMPOSITE, "v.try_get_double(index=0, output=[])", bool),
    (COMPOSITE, "v.get_composite_value(1).parent", WKT.WktCompositeValue),
] + [("o = " + made, "o.equals(obj=1)", bool) for made, _ in LEAVES] + [
    ("o = " + made, "o.equals(other=o)", bool) for made, _ in LEAVES] + [
    ("", made, getattr(WKT, name)) for made, name in LEAVES] + [
    ("o = " + LEAVES[0][0], "o.value", float),
    ("", TOKEN[4:], WKT.WktToken),
    ("", "WKT.WktToken()", WKT.WktToken),
    (TOKEN, "k.is_keyword_with_text(text='K')", bool),
    (TOKEN, "k.equals(other=k)", bool),
    (TOKEN, "k.type", WKT.WktTokenType),
    ("", "WKT.WktTokenizer(text='A[1]')", WKT.WktTokenizer),
    ("", "WKT.WktWriterOptions()", WKT.WktWriterOptions),
    ("", "XML.TrackingXmlReader(stream=io.BytesIO(b'<a/>'), dispose_stream=False)", XML.TrackingXmlReader),
    (TRACKING, "x.has_line_info()", bool),
    ("", "XML.XmlName(local_name='a')", XML.XmlName),
    ("n = XML.XmlName('a')", "n.equals_name(name_of_local='a')", bool),
]


# The own members of every common-format class: methods in method-table order, properties in property-table
# order, static fields in their order.
LEAF = ("equals to_string get_hash_code", "value")
MEMBER_LISTS = [
    (DB.DBase, "open create edit add_field read_raw read_character read_integer read_integer64 read_number read_date "
               "read_logical read_binary_integer is_null write_character write_integer write_integer64 write_number "
               "write_date write_logical write_binary_integer write_binary_integer64 write_binary_float "
               "write_raw_bytes write_null add_record delete_record is_record_deleted read_field_value",
     "fields encoding records_count"),
    (DB.DBaseField, "", "name type length decimals offset"),
    (DB.DBaseOptions, "", "write_code_page_file is_trim_long_data"),
    (DB.DBaseException, "", ""),
    (GDB.GdbTableFile, "open create is_valid_field_name add_field has_field is_valid_and_unqiue_field_name read_row "
                       "read_row_at delete_row delete_row_at create_row add_row update_row",
     "is_dirty gdb_table_version count shape_type fields shape_field object_id_field next_row_id"),
    (GDB.GdbTableIndexFile, "open create is_block_present add delete get_offset",
     "number_of_offsets_in_block last_row_id next_row_id blocks_count"),
    (GDB.GdbTableException, "", ""),
    (GDB.GdbFieldDescription, "", "name alias field_type is_nullable default_value width"),
    (GDB.GdbShapeFieldDescription, "", "has_z has_m srs_wkt x_origin y_origin xy_scale m_origin m_scale z_origin "
                                       "z_scale xy_tolerance m_tolerance z_tolerance bounding_box",
     "unknown_srs_string"),
    (GDB.GdbTableRowReader, "skip_field read_int16 read_int32 read_float32 read_float64 read_raster read_string "
                            "read_xml read_guid read_global_id read_date_time read_binary read_shape",
     "table row_id field_description has_field is_field_null"),
    (GDB.GdbTableRowWriter, "write_null write_int16 write_int32 write_float32 write_float64 write_string "
                            "write_date_time write_shape write_xml write_binary write_global_id write_guid",
     "has_field field_description"),
    (GDB.GdbBinaryReaderExtensions, "", ""),
    (GDB.GdbBinaryWriterExtensions, "", ""),
    (GDB.GdbShape, "", "has_z has_m bounding_box"),
    (GDB.GdbPointShape, "", "has_z has_m x y z m"),
    (GDB.GdbMultiPointShape, "", "xy z m has_z has_m"),
    (GDB.GdbMultiPartShape, "", "parts_sizes xy z m curves has_z has_m has_curves"),
    (GDB.GdbCurveSegment, "", "start_point_index segment_type"),
    (GDB.GdbCircularArcSegment, "", "segment_type coordinate coordinate_is_interior is_empty is_line is_point "
                                    "is_minor is_counter_clockwise"),
    (GDB.GdbEllipticArcSegment, "", "segment_type center angle angle_delta rotation semi_major_radius "
                                    "minor_major_ratio is_empty is_point is_line is_circular center_to center_from "
                                    "is_counter_clockwise is_minor is_complete"),
    (GDB.GdbBezierSegment, "", "segment_type c1 c2"),
    (WKT.WktValue, "equals create get_hash_code to_string", "parent"),
    (WKT.WktCompositeValue, "get_composite_value try_get_composite_value equals get_string get_double get_integer "
                            "get_or_default_integer get_keyword try_get_double get_composite_value_index to_string "
                            "get_hash_code", "name count"),
] + [(getattr(WKT, name),) + LEAF for _, name in LEAVES] + [
    (WKT.WktToken, "is_keyword_with_text equals", "type text position"),
    (WKT.WktTokenizer, "extract_next_token", "current_token"),
    (WKT.WktWriter, "write_number write_composite_start write_composite_end write_keyword write_string", "options"),
    (WKT.WktWriterOptions, "", "use_square_brackets force_uppercase_keywords dispose_writer"),
    (XML.TrackingXmlReader, "has_line_info", "file_offset line_number line_position"),
    (XML.XmlIndex, "", "count"),
    (XML.XmlIndex2, "build", "count offsets_pos"),
    (XML.XmlName, "equals_name", "local_name"),
    (XML.XmlQualifiedNamespace, "", "prefix uri"),
]

RESULTS = ([(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED
           + [(setup, expression, getattr(tt._wrpgen._generic, name)) for setup, expression, name in COLLECTIONS]
           + [("", "GDB.GdbFieldDescription(GDB.GdbFieldType.GUID).field_type", GDB.GdbFieldType.GUID),
              ("t = GDB.GdbTableFile.create(tmp + '/v.gdbtable')", "t.gdb_table_version", GDB.GdbTableVersion)] + KEYWORDS)
FLAGS = FLAG_PROPERTIES
DOUBLES = [("", owner, name) for owner, name in DOUBLE_PROPERTIES]
STORED = [(setup, owner, name, member, None) for setup, owner, name, member in ENUM_PROPERTIES]
