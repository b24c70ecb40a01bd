"""What the dBase table's fields, records and typed writes, the file geodatabase table's fields, rows and field
descriptions, and its index file's offsets keep, read back through the fields, the typed reads and the rows."""
import datetime
import struct
import uuid

import tarnex.terrava as tt
from readback_checks import row, test_reads_back

db = tt.common.formats.dbase
gdb = tt.common.formats.gdbtable
wkt = tt.common.formats.wkt
FT = gdb.GdbFieldType

DBASE = """
t = db.DBase.create("/tmp/readbacks-%d.dbf" % id(object()), db.DBaseOptions())
t.add_field("NAME", "C", 10, 0); t.add_field("COUNT", "N", 12, 0); t.add_field("DEPTH", "N", 10, 3)
t.add_field("WHEN", "D", 8, 0); t.add_field("OK", "L", 1, 0); t.add_field("BIG", "I", 4, 0)
t.add_record(); t.add_record()
"""

GDB = """
t = gdb.GdbTableFile.create("/tmp/readbacks-%d.gdbtable" % id(object()))
for name, kind in (("ID", FT.OBJECT_ID), ("N", FT.INT16), ("F", FT.FLOAT64), ("S", FT.STRING), ("G", FT.GUID)):
    f = gdb.GdbFieldDescription(kind); f.name = name; t.add_field(f)
w = t.create_row()
"""

INDEX = 'i = gdb.GdbTableIndexFile.create("/tmp/readbacks-%d.gdbtablx" % id(object()))\n'

FIELD = "(x.name, x.type, x.length, x.decimals, x.offset)"
WHEN = datetime.datetime(2024, 5, 6, 7, 8, 9, tzinfo=datetime.timezone.utc)
GUID = uuid.UUID("12345678-1234-5678-9abc-def012345678")
SINGLE = struct.unpack("f", struct.pack("f", 0.1))[0]  # 0.1 as a 32-bit float keeps it

READBACKS = [
    # dBase: add_field keeps name, type, length and decimals, each field after the ones before it.
    row("dbase field 0", "x = t.fields[0]", FIELD, ("NAME", "C", 10, 0, 1), DBASE),
    row("dbase field 2", "x = t.fields[2]", FIELD, ("DEPTH", "N", 10, 3, 23), DBASE),
    row("dbase field 3 after the ones before", "x = t.fields[3]", FIELD, ("WHEN", "D", 8, 0, 33), DBASE),
    row("dbase add_record", "", "(t.records_count, t.add_record(), t.records_count)", (2, 2, 3), DBASE),
    row("dbase write_character", "t.write_character(1, 0, 'pier')", "t.read_character(1, 0)", "pier", DBASE),
    row("dbase write_character: other record untouched", "t.write_character(1, 0, 'pier')", "t.is_null(0, 0)",
        True, DBASE),
    row("dbase write_integer", "t.write_integer(1, 1, -42)", "t.read_integer(1, 1, False)", -42, DBASE),
    row("dbase write_integer64 beyond 32 bits", "t.write_integer64(0, 1, 2 ** 40 + 3)",
        "t.read_integer64(0, 1, False)", 2 ** 40 + 3, DBASE),
    row("dbase write_number", "t.write_number(1, 2, 12.125)", "t.read_number(1, 2, False)", 12.125, DBASE),
    row("dbase write_date", "t.write_date(1, 3, datetime.datetime(2024, 5, 6))", "t.read_date(1, 3, False)",
        datetime.datetime(2024, 5, 6), DBASE),
    row("dbase write_logical", "t.write_logical(0, 4, True)", "t.read_logical(0, 4, False)", True, DBASE),
    row("dbase write_binary_integer", "t.write_binary_integer(1, 5, -7)", "t.read_binary_integer(1, 5)", -7, DBASE),
    row("dbase write_raw_bytes", "t.write_raw_bytes(0, 0, b'ab')", "t.read_raw(0, 0)", bytearray(b"ab"), DBASE),
    row("dbase write_null", "t.write_character(1, 0, 'pier'); t.write_null(1, 0)", "t.is_null(1, 0)", True, DBASE),
    row("dbase write_binary_float: a double", "t.write_binary_float(1, 5, 0.1)", "t.read_field_value(1, 5)", 0.1,
        DBASE),
    row("dbase write_binary_integer64", "t.write_binary_integer64(0, 5, 2 ** 40 + 1)", "t.read_field_value(0, 5)",
        2 ** 40 + 1, DBASE),
    row("dbase write_integer: the largest", "t.write_integer(1, 1, 2 ** 31 - 1)", "t.read_integer(1, 1, False)",
        2 ** 31 - 1, DBASE),
    row("dbase delete_record", "t.delete_record(0)", "(t.is_record_deleted(0), t.is_record_deleted(1))",
        (True, False), DBASE),
    row("dbase record made: values null", "", "(t.is_null(0, 1), t.is_null(1, 5))", (True, True), DBASE),
    # File geodatabase tables: fields in order, each row's typed values in their fields.
    row("gdb add_field in order", "", "[f.name for f in t.fields]", ["ID", "N", "F", "S", "G"], GDB),
    row("gdb add_field: the field type", "", "t.fields[2].field_type", FT.FLOAT64, GDB),
    row("gdb add_field: has_field", "", "(t.has_field('S'), t.has_field('Q'))", (True, False), GDB),
    row("gdb row values", "w.write_int32(7); w.write_int16(-32768); w.write_float64(0.1); w.write_string('quay');"
        " w.write_guid(GUID); t.add_row(w); r = t.read_row(1)",
        "(r.read_int32(), r.read_int16(), r.read_float64(), r.read_string(), r.read_guid())",
        (7, -32768, 0.1, "quay", GUID), GDB),
    row("gdb row float32, binary, global id, xml",
        "w.write_float32(0.1); w.write_binary(b'\\x01\\x02'); w.write_global_id(GUID); w.write_xml('<a/>'); "
        "t.add_row(w); r = t.read_row(1)", "(r.read_float32(), r.read_binary(), r.read_global_id(), r.read_xml())",
        (SINGLE, bytearray(b"\x01\x02"), GUID, "<a/>"), GDB),
    row("gdb row shape", "s = gdb.GdbPointShape(); s.x, s.y, s.m = 1.5, 2.5, 4.25; w.write_shape(s); "
        "w.write_shape(None); t.add_row(w); r = t.read_row(1); p = gdb.GdbPointShape._cast_as(r.read_shape()).value",
        "(p.x, p.y, p.z, p.m, r.read_shape())", (1.5, 2.5, None, 4.25, None), GDB),
    row("gdb row date", "w.write_date_time(WHEN); t.add_row(w); r = t.read_row(1)", "r.read_date_time()", WHEN, GDB),
    row("gdb row null", "w.write_null(); w.write_int16(5); t.add_row(w); r = t.read_row(1)",
        "(r.is_field_null, r.skip_field(), r.read_int16())", (True, None, 5), GDB),
    row("gdb add_row: ids in order", "w.write_int32(1); t.add_row(w); w2 = t.create_row(); w2.write_int32(2)",
        "(t.add_row(w2), t.count, t.read_row_at(1).read_int32())", (2, 2, 2), GDB),
    row("gdb update_row", "w.write_int32(1); t.add_row(w); t.add_row(w); w2 = t.create_row(); w2.write_int32(9); "
        "t.update_row(w2, 1)", "(t.read_row_at(1).read_int32(), t.read_row_at(0).read_int32())", (9, 1), GDB),
    row("gdb writer's first field", "", "w.field_description.name", "ID", GDB),
    # Field descriptions.
    row("gdb field description type", "f = gdb.GdbFieldDescription(FT.XML)", "f.field_type", FT.XML),
    row("gdb field description width", "f = gdb.GdbFieldDescription(FT.STRING); f.width = 4000000000", "f.width",
        4000000000),
    row("gdb field description default value", "f = gdb.GdbFieldDescription(FT.STRING); f.default_value = 'none'",
        "f.default_value", "none"),
    row("gdb field description made", "f = gdb.GdbFieldDescription(FT.INT32)", "(f.width, f.default_value)", (0, None)),
    row("gdb field description added keeps itself", "f = gdb.GdbFieldDescription(FT.FLOAT32); "
        "f.name = 'Q'; t.add_field(f)", "t.fields[5].name", "Q", GDB),
    # The index file: each offset under the row id add gave it.
    row("gdb index add", INDEX + "a, b = i.add(2 ** 40 + 5), i.add(77)",
        "(a, b, i.get_offset(1), i.get_offset(2))", (1, 2, 2 ** 40 + 5, 77)),
    row("gdb index ids", INDEX + "i.add(5); i.add(6)", "(i.last_row_id, i.next_row_id)", (2, 3)),
    # WKT tokens and values: each argument in its own property; none given, the default token.
    row("wkt token", "t = wkt.WktToken(wkt.WktTokenType.KEYWORD, 'PROJCS', 17)", "(t.type, t.text, t.position)",
        (wkt.WktTokenType.KEYWORD, "PROJCS", 17)),
    row("wkt token made: the default token", "t = wkt.WktToken()", "(t.type, t.text, t.position)",
        (wkt.WktTokenType.INVALID, None, 0)),
    row("wkt number", "n = wkt.WktNumber(2.5)", "n.value", 2.5),
    row("wkt tokenizer: its first token", "tok = wkt.WktTokenizer('GEOGCS[1.5]'); "
        "tok.extract_next_token()", "(tok.current_token.type, tok.current_token.text)",
        (wkt.WktTokenType.KEYWORD, "GEOGCS")),
]

NAMES = {"db": db, "gdb": gdb, "wkt": wkt, "FT": FT, "datetime": datetime, "GUID": GUID,
                                   "WHEN": WHEN}
