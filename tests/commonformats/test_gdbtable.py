"""The file geodatabase table module: enumerations, table files with their fields and typed rows (GUIDs,
dates with their kind, int16 limits, shapes), by-reference error outputs (an output, a refusal, an empty
slot), index files with 64-bit offsets, field descriptions, shapes with live arrays, curve segments and the
static extension classes."""
import datetime
import decimal
import enum
import fnmatch
import uuid

import pytest

import standin
import tarnex.terrava as tt
from support import balanced, check_failing_stub

gdb = tt.common.formats.gdbtable
TYPES = ["GdbBezierSegment", "GdbBinaryReaderExtensions", "GdbBinaryWriterExtensions", "GdbCircularArcSegment",
         "GdbCurveSegment", "GdbEllipticArcSegment", "GdbFieldDescription", "GdbMultiPartShape", "GdbMultiPointShape",
         "GdbPointShape", "GdbShape", "GdbShapeFieldDescription", "GdbTableException", "GdbTableFile",
         "GdbTableIndexFile", "GdbTableRowReader", "GdbTableRowWriter"]
ENUMS = ["GdbCurveSegmentType", "GdbFieldType", "GdbTableShapeType", "GdbTableVersion"]
FT = gdb.GdbFieldType
MISSING = r"^(function missing required argument '%s' \(pos 1\)|Required argument '%s' \(pos 1\) not found)$"


@pytest.fixture
def table(tmp_path):
    t = gdb.GdbTableFile.create(str(tmp_path / "a.gdbtable"))
    for name, kind in (("ID", FT.OBJECT_ID), ("N", FT.INT16), ("G", FT.GUID), ("D", FT.DATE_TIME), ("S", FT.STRING)):
        f = gdb.GdbFieldDescription(kind)
        f.name = name
        t.add_field(f)
    return t


def test_module_contents_marks_and_sets():
    assert [k for k in vars(gdb) if not k.startswith("__")] == ENUMS + TYPES
    assert gdb.__package__ == "tarnex.terrava.common.formats" and "__path__" not in vars(gdb)
    i = tt._wrpgen._interop
    for name in TYPES:
        d = vars(getattr(gdb, name))
        assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
        sets = {"GdbTableFile": {i._IDisposableWrapper, i._IterableWrapper},
                "GdbTableIndexFile": {i._IDisposableWrapper}}.get(name)
        assert d.get("_additional_interfaces") == sets == d.get("_implicit_interfaces")
    assert type(vars(gdb.GdbShapeFieldDescription)["unknown_srs_string"]) is tt._FieldDescrType
    assert gdb.GdbShapeFieldDescription.unknown_srs_string == "UNKNOWN"


def test_enumerations():
    assert all(issubclass(getattr(gdb, e), enum.IntEnum) for e in ENUMS)
    assert [(m.name, m.value) for m in gdb.GdbCurveSegmentType] == [
        ("CIRCULAR_ARC", 1), ("LINE", 2), ("SPIRAL", 3), ("BEZIER", 4), ("ELLIPTIC_ARC", 5)]
    assert [(m.name, m.value) for m in FT] == [
        ("INT16", 0), ("INT32", 1), ("FLOAT32", 2), ("FLOAT64", 3), ("STRING", 4), ("DATE_TIME", 5), ("OBJECT_ID", 6),
        ("SHAPE", 7), ("BINARY", 8), ("RASTER", 9), ("GUID", 10), ("GLOBAL_ID", 11), ("XML", 12)]
    assert [(m.name, m.value) for m in gdb.GdbTableShapeType] == [
        ("NONE", 0), ("POINT", 1), ("MULTI_POINT", 2), ("POLYLINE", 3), ("POLYGON", 4), ("MULTI_PATCH", 9)]
    assert [(m.name, m.value) for m in gdb.GdbTableVersion] == [("VERSION9", 0), ("VERSION10", 1)]
    for e, bad in (("GdbTableShapeType", 5), ("GdbCurveSegmentType", 0)):
        with pytest.raises(ValueError, match="^%d is not a valid %s$" % (bad, e)):
            getattr(gdb, e)(bad)


def test_a_table_file_keeps_typed_rows(table, tmp_path):
    guid = uuid.UUID("12345678-1234-5678-9abc-def012345678")
    when = datetime.datetime(2020, 5, 6, 7, 8, 9, tzinfo=datetime.timezone.utc)
    with balanced():
        w = table.create_row()
        assert w.has_field and w.field_description.name == "ID"
        w.write_int32(value=7)
        w.write_int16(-32768)
        w.write_guid(guid=guid)
        w.write_date_time(date_time=when)
        w.write_string(None)
        assert not w.has_field
        assert table.add_row(w) == 1 and (table.count, table.next_row_id, table.is_dirty) == (1, 2, True)
        r = table.read_row(1)
        assert type(r) is gdb.GdbTableRowReader and r.row_id == 1 and type(r.table) is gdb.GdbTableFile
        assert r.field_description.name == "ID" and r.read_int32() == 7
        assert r.read_int16() == -32768 and r.read_guid() == guid
        assert r.read_date_time() == when and r.read_date_time.__self__ is r
        assert r.is_field_null and r.read_string() is None and not r.has_field
        with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidOperationException\): The row has no more "
                                               r"fields\.$"):
            r.skip_field()
        del w, r
    assert [row.row_id for row in table] == [1]
    with table as same:
        assert same is table
    assert gdb.GdbTableFile.open(tt.common.LocalFilePath(str(tmp_path / "a.gdbtable"))).count == 1


def test_typed_reads_of_another_type_and_row_edits(table):
    w = table.create_row()
    w.write_string("s")
    w.write_float32(3)
    w.write_float64(value=0.1)
    w.write_int32(-7)
    table.add_row(w)
    table.add_row(w)
    r = table.read_row_at(1)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidCastException\): Field 0 holds another type\.$"):
        r.read_int32()
    assert r.read_string() == "s" and r.read_float32() == 3.0 and r.read_float64() == 0.1 and r.read_raster() == -7
    w2 = table.create_row()
    w2.write_xml("<a/>")
    table.update_row(w2, 0)
    assert table.read_row_at(0).read_xml() == "<a/>" and table.read_row_at(0).row_id == 1
    table.delete_row(1)
    assert table.count == 1 and table.read_row_at(0).row_id == 2
    table.delete_row_at(row_index=0)
    assert table.count == 0
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): No row has that id\.$"):
        table.read_row(5)


def test_table_fields(table):
    fields = table.fields
    assert type(fields).__name__ == "_IReadOnlyListWrapper_1272D393" and table.fields is not fields
    assert [f.name for f in fields] == ["ID", "N", "G", "D", "S"] and type(fields[0]) is gdb.GdbFieldDescription
    assert table.object_id_field.name == "ID" and table.shape_field is None
    shape_field = gdb.GdbShapeFieldDescription()
    shape_field.name = "SHAPE"
    table.add_field(field=shape_field)
    assert type(table.shape_field) is gdb.GdbShapeFieldDescription and table.shape_field.name == "SHAPE"
    assert type(table.fields[5]) is gdb.GdbFieldDescription  # the declared element type
    assert table.has_field("N") and not table.has_field("X")
    assert table.gdb_table_version is gdb.GdbTableVersion.VERSION10


@pytest.mark.parametrize("name, error, result, after", [
    ("ok_1", [], True, [None]),  # a valid name leaves the output slot empty: None, never a NULL item
    ("1bad", [], False, ["The field name '1bad' is not valid."]),
    ("Az_9", [], True, [None]),  # the last letter of each case, a digit and '_' after the first
    # Units beside the letters' ranges, and beyond ASCII ones whose low byte is an ASCII letter or digit.
    ("@a", [], False, ["The field name '@a' is not valid."]),
    ("a[", [], False, ["The field name 'a[' is not valid."]),
    ("`a", [], False, ["The field name '`a' is not valid."]),
    ("a{", [], False, ["The field name 'a{' is not valid."]),
    ("\u0141x", [], False, ["The field name '\u0141x' is not valid."]),
    ("x\u0131", [], False, ["The field name 'x\u0131' is not valid."]),
    ("ok", ["in", 7], True, [None, 7]),
    ("ok", [None], True, [None]),
])
def test_field_name_checks_store_their_error_output(name, error, result, after):
    assert gdb.GdbTableFile.is_valid_field_name(name, error) is result
    assert error == after


def test_field_name_check_refusals_and_the_instance_form(table, no_leak):
    with pytest.raises(TypeError, match=r"^argument should be empty list or list contains default value, not 'tuple'$"):
        gdb.GdbTableFile.is_valid_field_name("a", ())
    with pytest.raises(TypeError, match=r"^can't build String from 'int'$"):
        gdb.GdbTableFile.is_valid_field_name("a", [5])
    out = []
    assert table.is_valid_and_unqiue_field_name("N", out) is False and out[0].startswith("A field named")
    assert table.is_valid_and_unqiue_field_name(name="NEW", error=out) is True and out == [None]


def test_open_create_and_argument_refusals(table, no_leak):
    with pytest.raises(TypeError) as e:
        gdb.GdbTableFile.open(5)
    assert e.value.args[0] == ["can't build String from 'int'", "can't build AbstractPathInternal value from 'int'"]
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\. \(Parameter "
                                           r"'path'\)$"):
        gdb.GdbTableFile.open(None)
    with pytest.raises(OverflowError, match=r"^value '2147483648' is out of the INT32 range$"):
        table.read_row(2147483648)
    with pytest.raises(TypeError, match=r"^integer argument expected, got 'bool'$"):
        table.read_row(True)
    with pytest.raises(TypeError, match=r"^can't build GdbTableShapeType value from 'int'$"):
        table.shape_type = 4
    table.shape_type = gdb.GdbTableShapeType.POLYGON
    assert table.shape_type is gdb.GdbTableShapeType.POLYGON
    with pytest.raises(TypeError, match="^cannot delete the property 'shape_type' of "
                                        r"'tarnex\.terrava\.common\.formats\.gdbtable\.GdbTableFile' objects$"):
        del table.shape_type
    with pytest.raises(TypeError, match=r"^object of type 'tarnex\.terrava\.common\.formats\.gdbtable\.GdbTableFile' "
                                        r"has no len\(\)$"):
        len(table)
    with pytest.raises(TypeError, match=r"^can't build GdbTableRowWriter value from 'int'$"):
        table.add_row(1)


@pytest.mark.parametrize("call, error, message", [
    (lambda w: w.write_int16(32768), OverflowError, r"^value '32768' is out of the INT16 range$"),
    (lambda w: w.write_int16(True), TypeError, r"^integer argument expected, got 'bool'$"),
    (lambda w: w.write_float32("3"), TypeError, r"^numeric argument expected, got 'str'$"),
    (lambda w: w.write_binary(memoryview(b"abcd")[::2]), BufferError, r"^can't get internal buffer$"),
    (lambda w: w.write_binary("ab"), TypeError, r"^can't build byte\[\] from 'str'$"),
    (lambda w: w.write_guid(None), TypeError, r"^can't build Guid from 'NoneType'$"),
    (lambda w: w.write_date_time("2020"), TypeError, r"^can't build DateTime from 'str'$"),
    (lambda w: w.write_shape(1), TypeError, r"^can't build GdbShape value from 'int'$"),
    (lambda w: w.write_int32(val=1), TypeError, MISSING % ("value", "value")),
    (lambda w: w.write_null(1), TypeError, r"^(GdbTableRowWriter\.)?write_null\(\) takes no arguments \(1 given\)$"),
])
def test_writer_refusals_call_nothing(table, call, error, message, no_leak):
    w = table.create_row()
    with pytest.raises(error, match=message):
        call(w)
    assert w.field_description.name == "ID"  # nothing was written


def test_shapes_and_binary_values_cross_the_rows(table):
    w = table.create_row()
    for shape in (gdb.GdbPointShape(), gdb.GdbMultiPointShape(), gdb.GdbMultiPartShape(), None):
        w.write_shape(shape)
    w.write_binary(bytearray(b"\x00\x01"))
    w.write_global_id(uuid.UUID(int=1))
    table.add_row(w)
    r = table.read_row(1)
    shapes = [r.read_shape() for _ in range(4)]
    assert [type(s) for s in shapes[:3]] == [gdb.GdbShape] * 3 and shapes[3] is None
    assert gdb.GdbPointShape._cast_as(shapes[0]).value is not None and gdb.GdbPointShape._cast_as(shapes[1]).code == 0
    assert r.read_binary() == bytearray(b"\x00\x01") and r.read_global_id() == uuid.UUID(int=1)


def test_index_files_keep_64_bit_offsets(tmp_path):
    where = str(tmp_path / "a.gdbtablx")
    with gdb.GdbTableIndexFile.create(where) as index:
        assert index.add(2 ** 31) == 1 and index.add(offset=2 ** 40) == 2
        assert index.get_offset(1) == 2 ** 31 and index.get_offset(row_id=2) == 2 ** 40
        index.delete(1)
        assert index.get_offset(1) == 0
        assert (index.number_of_offsets_in_block, index.last_row_id, index.next_row_id, index.blocks_count) == (
            1024, 2, 3, 1)
        assert index.is_block_present(0) and not index.is_block_present(1)
        with pytest.raises(OverflowError, match=r"^value '2147483648' is out of the INT32 range$"):
            index.delete(2147483648)
    assert gdb.GdbTableIndexFile.open(tt.common.LocalFilePath(where)).last_row_id == 2


def test_the_exception_class():
    assert gdb.GdbTableException() is not None and gdb.GdbTableException(message="m") is not None
    with pytest.raises(TypeError) as e:
        gdb.GdbTableException(5)
    assert e.value.args == (["function takes at most 0 arguments (1 given)", "can't build String from 'int'"],)
    assert not hasattr(gdb.GdbTableException, "__enter__")


def test_field_descriptions():
    f = gdb.GdbFieldDescription(type=FT.XML)
    assert f.field_type is FT.XML
    f.alias, f.is_nullable, f.width = "A", True, 4294967295
    assert (f.alias, f.is_nullable, f.width) == ("A", True, 4294967295)
    for value in (None, 3, 2.5, "s", True, 2 ** 40, decimal.Decimal("1.25"), uuid.UUID(int=5),
                  datetime.datetime(2020, 1, 2, 3, 4, 5)):
        f.default_value = value
        assert f.default_value == value and type(f.default_value) is type(value)
    with pytest.raises(OverflowError, match=r"^value '4294967296' is out of the UINT32 range$"):
        f.width = 2 ** 32
    with pytest.raises(TypeError, match=r"^can't build GdbFieldType value from 'int'$"):
        gdb.GdbFieldDescription(12)
    with pytest.raises(AttributeError, match="^attribute 'field_type' of "
                                             r"'tarnex\.terrava\.common\.formats\.gdbtable\.GdbFieldDescription' "
                                             "objects is not writable$"):
        f.field_type = FT.XML
    s = gdb.GdbShapeFieldDescription()
    s.has_z, s.srs_wkt, s.xy_tolerance = True, "GEOGCS[]", 3
    assert (s.has_z, s.srs_wkt, s.xy_tolerance, s.bounding_box) == (True, "GEOGCS[]", 3.0, None)
    s.name = "SHAPE"  # through the base's entries
    assert s.name == "SHAPE" and isinstance(s, gdb.GdbFieldDescription)
    with pytest.raises(TypeError, match=r"^numeric argument expected, got 'bool'$"):
        s.z_scale = True


def test_shapes():
    p = gdb.GdbPointShape()
    p.x, p.y, p.z = 1, 2.5, None
    assert (p.x, p.y, p.z, p.m) == (1.0, 2.5, None, None)
    p.m = 4.5
    assert p.m == 4.5 and not p.has_z
    with pytest.raises(TypeError, match=r"^numeric argument expected, got 'str'$"):
        p.x = "a"
    m = gdb.GdbMultiPartShape()
    m.parts_sizes = [2, 1]
    m.xy = [tt.common.Coordinate(1, 2), tt.common.Coordinate(3, 4), tt.common.Coordinate(5, 6)]
    m.curves = [gdb.GdbBezierSegment(), gdb.GdbCircularArcSegment()]
    assert list(m.parts_sizes) == [2, 1] and m.xy[2].x == 5.0 and type(m.xy).__name__ == "_ArrayWrapper_62BB5C86"
    assert [type(c) for c in m.curves] == [gdb.GdbCurveSegment] * 2
    m.z = None
    assert m.z is None
    with pytest.raises(TypeError, match=r"^can't build Array value from 'int'$"):
        m.parts_sizes = 1
    m.bounding_box = tt.common.BoundingBox()
    assert type(m.bounding_box) is tt.common.BoundingBox and m.bounding_box is not m.bounding_box
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        gdb.GdbPointShape(1)


def test_curve_segments(no_leak):
    e = gdb.GdbEllipticArcSegment()
    e.start_point_index, e.angle, e.is_line, e.center = 3, 2, True, tt.common.Coordinate(1, 2)
    assert (e.start_point_index, e.angle, e.is_line, e.center.y) == (3, 2.0, True, 2.0)
    for bad, error, message in ((("is_line", 1), TypeError, "^can't build bool from 'int'$"),
                                (("center", None), TypeError, "^can't build Coordinate value from 'NoneType'$"),
                                (("start_point_index", 2 ** 31), OverflowError,
                                 r"^value '2147483648' is out of the INT32 range$"),
                                (("angle", "a"), TypeError, "^numeric argument expected, got 'str'$")):
        with pytest.raises(error, match=message):
            setattr(e, *bad)


@pytest.mark.parametrize("name", ["GdbBinaryReaderExtensions", "GdbBinaryWriterExtensions"])
def test_static_extension_classes(name):
    t = getattr(gdb, name)
    assert [k for k in vars(t) if not k.startswith("__")] == [
        "get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable",
        "_tarnex_clr_host", "_tarnex_clr_castable_obj"]


W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_GdbTable.WrpCs_"


@pytest.mark.parametrize("missing, use, chained", [
    (W + "GdbShape_2934A8E4:btp_IsAssignable", "g.GdbPointShape()", True),
    (W + "GdbShape_2934A8E4:btp_IsAssignable", "g.GdbShape._type_of()", False),
    (W + "GdbField_1272D393:btp_IsAssignable", "g.GdbShapeFieldDescription.unknown_srs_string", True),
    (W + "GdbCurve_BAA65561:set_StartPointIndex", "g.GdbBezierSegment()", True),
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_770E650B:GetEnumerator", "g.GdbTableFile.open('x')", True),
    ("Tarnex.WrpGen.Generic.SiApiEnumerable_770E650B:GetEnumerator", "g.GdbTableRowWriter._type_of()", None),
])
def test_a_failing_stub_fails_the_type_and_its_dependents(run, missing, use, chained):
    check_failing_stub(run, missing, "import tarnex.terrava as tt\ng = tt.common.formats.gdbtable", use, chained)


def test_a_failing_field_name_check_leaves_the_list_unchanged():
    error = ["kept", 7]
    with standin.throwing(W + "GdbTable_2E9DA51E", "call_000_IsValidFieldName", "IOException", "busy"):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(IOException\): busy$"):
            gdb.GdbTableFile.is_valid_field_name("a", error)
    assert error == ["kept", 7]


# What each property of the shapes, curve segments and shape fields passes and gives back: the object is made
# by `make`, `code` runs with it as `o`; the calls reached with o's handle (as "o"), then the lines printed.
PROPERTY = """
import standin, tarnex.terrava as tt
g, C = tt.common.formats.gdbtable, tt.common.Coordinate
o = %s
print(standin.hex_handle(standin.handle_of(o)))
try:
    %s
except (TypeError, ValueError) as e:
    print(type(e).__name__, e)
"""
CURVE = "g.GdbMultiPartShape(); o.curves = [g.GdbBezierSegment()]; o = o.curves[0]"
FLAG = "o.%s = True; print(o.%s)"  # a truth value set, then read back


PROPERTIES = [
    ("g.GdbBezierSegment()", "o.c1 = C(1, 2); o.c2 = C(x=3, y=4); print(o.c1.x, o.c2.y)", "GdbBezie_AEE6BE9C",
     [("set_C1", "o", "1:0x*"), ("set_C2", "o", "1:0x*"), ("get_C1", "o"), ("get_C2", "o")], ["1.0 4.0"]),
    ("g.GdbBezierSegment()", "o.segment_type", "GdbBezie_AEE6BE9C", [("get_SegmentType", "o")],
     ["ValueError 0 is not a valid GdbCurveSegmentType"]),  # the stand-in's default: no member
    ("g.GdbBezierSegment()", "o.c1 = None", "GdbBezie_AEE6BE9C", [],
     ["TypeError can't build Coordinate value from 'NoneType'"]),
    ("g.GdbCircularArcSegment()", "print(o.coordinate); o.coordinate = C(5, 6); print(o.coordinate.y)",
     "GdbCircu_B42695F5", [("get_Coordinate", "o"), ("set_Coordinate", "o", "1:0x*"), ("get_Coordinate", "o")],
     ["Tarnex.Terrava.Common.Coordinate", "6.0"]),  # a value never stored: the value type's default
    ("g.GdbCircularArcSegment()", "o.segment_type", "GdbCircu_B42695F5", [("get_SegmentType", "o")],
     ["ValueError 0 is not a valid GdbCurveSegmentType"]),
    ("g.GdbCircularArcSegment()", "o.is_minor = 1", "GdbCircu_B42695F5", [], ["TypeError can't build bool from 'int'"]),
    (CURVE, "o.segment_type", "GdbCurve_BAA65561", [("get_SegmentType", "o")],
     ["ValueError 0 is not a valid GdbCurveSegmentType"]),
    ("g.GdbEllipticArcSegment()", "o.segment_type", "GdbEllip_3743667D", [("get_SegmentType", "o")],
     ["ValueError 0 is not a valid GdbCurveSegmentType"]),
    ("g.GdbEllipticArcSegment()",
     "o.angle_delta, o.rotation, o.semi_major_radius, o.minor_major_ratio = 1.5, -2.25, 2.5e300, 0.125\n"
     "    print(o.angle_delta, o.rotation, o.semi_major_radius, o.minor_major_ratio)", "GdbEllip_3743667D",
     [("set_AngleDelta", "o", "1.5"), ("set_Rotation", "o", "-2.25"), ("set_SemiMajorRadius", "o", "2.5e+300"),
      ("set_MinorMajorRatio", "o", "0.125"), ("get_AngleDelta", "o"), ("get_Rotation", "o"),
      ("get_SemiMajorRadius", "o"), ("get_MinorMajorRatio", "o")], ["1.5 -2.25 2.5e+300 0.125"]),
    ("g.GdbEllipticArcSegment()", "o.rotation = '1'", "GdbEllip_3743667D", [],
     ["TypeError numeric argument expected, got 'str'"]),
    ("g.GdbMultiPointShape()", "print(len(o.xy), len(o.z), len(o.m), o.has_z, o.has_m)", "GdbMulti_241C580D",
     [("get_XY", "o"), ("get_Z", "o"), ("get_M", "o"), ("get_HasZ", "o"), ("get_HasM", "o")],
     ["0 0 0 False False"]),
    ("g.GdbMultiPointShape()", "o.xy = o.z = o.m = None; print(o.xy, o.z, o.m)", "GdbMulti_241C580D",
     [("set_XY", "o", "0:0x0"), ("set_Z", "o", "0:0x0"), ("set_M", "o", "0:0x0"), ("get_XY", "o"), ("get_Z", "o"),
      ("get_M", "o")], ["None None None"]),
    ("g.GdbMultiPointShape()", "o.xy = [C(1, 2)]; o.z = [0.5, 2]; o.m = (3,)\n"
     "    print(type(o.xy).__name__, o.xy[0].y, type(o.z).__name__, list(o.z), list(o.m))", "GdbMulti_241C580D",
     [("set_XY", "o", "2:0x*"), ("set_Z", "o", "2:0x*"), ("set_M", "o", "3:0x*"), ("get_XY", "o"), ("get_XY", "o"),
      ("get_Z", "o"), ("get_Z", "o"), ("get_M", "o")],
     ["_ArrayWrapper_62BB5C86 2.0 _ArrayWrapper_1BA766B5 [0.5, 2.0] [3.0]"]),
    ("g.GdbMultiPointShape()", "o.m = 1.5", "GdbMulti_241C580D", [],
     ["TypeError can't build Array value from 'float'"]),
    ("g.GdbMultiPartShape()", "o.m = [1, 2.5]; print(o.has_z, o.has_m, o.has_curves, list(o.m))",
     "GdbMulti_4F2BF491", [("set_M", "o", "2:0x*"), ("get_HasZ", "o"), ("get_HasM", "o"), ("get_HasCurves", "o"),
                           ("get_M", "o")], ["False False False [1.0, 2.5]"]),
    ("g.GdbPointShape()", "print(o.has_m)", "GdbPoint_1D7D3A92", [("get_HasM", "o")], ["False"]),
    ("g.GdbShape._cast_to(g.GdbPointShape()).value", "print(type(o).__name__, o.has_z, o.has_m)",
     "GdbShape_2934A8E4", [("get_HasZ", "o"), ("get_HasM", "o")], ["GdbShape False False"]),
    ("g.GdbShapeFieldDescription()", "o.has_m = True; print(o.has_m)", "GdbShape_A5D141BC",
     [("set_HasM", "o", "True"), ("get_HasM", "o")], ["True"]),
    ("g.GdbShapeFieldDescription()", "o.has_m = 0", "GdbShape_A5D141BC", [], ["TypeError can't build bool from 'int'"]),
    ("g.GdbShapeFieldDescription()",
     "o.x_origin, o.y_origin, o.xy_scale, o.m_origin, o.m_scale = 1, 2, 3, 4, 5\n"
     "    o.z_origin, o.z_scale, o.m_tolerance, o.z_tolerance = 6, 7, 0.5, 0.25\n"
     "    print(o.x_origin, o.y_origin, o.xy_scale, o.m_origin, o.m_scale, o.z_origin, o.z_scale, o.m_tolerance,"
     " o.z_tolerance)", "GdbShape_A5D141BC",
     [("set_" + n, "o", v) for n, v in (("XOrigin", "1"), ("YOrigin", "2"), ("XYScale", "3"),
                                        ("MOrigin", "4"), ("MScale", "5"), ("ZOrigin", "6"), ("ZScale", "7"),
                                        ("MTolerance", "0.5"), ("ZTolerance", "0.25"))] +
     [("get_" + n, "o") for n in ("XOrigin", "YOrigin", "XYScale", "MOrigin", "MScale", "ZOrigin", "ZScale",
                                  "MTolerance", "ZTolerance")],
     ["1.0 2.0 3.0 4.0 5.0 6.0 7.0 0.5 0.25"]),
] + [
    ("g.GdbCircularArcSegment()", FLAG % (n, n), "GdbCircu_B42695F5", [("set_" + m, "o", "True"), ("get_" + m, "o")],
     ["True"]) for n, m in (("coordinate_is_interior", "CoordinateIsInterior"), ("is_empty", "IsEmpty"),
                            ("is_line", "IsLine"), ("is_point", "IsPoint"), ("is_minor", "IsMinor"),
                            ("is_counter_clockwise", "IsCounterClockwise"))
] + [
    ("g.GdbEllipticArcSegment()", FLAG % (n, n), "GdbEllip_3743667D", [("set_" + m, "o", "True"), ("get_" + m, "o")],
     ["True"]) for n, m in (("is_empty", "IsEmpty"), ("is_point", "IsPoint"), ("is_circular", "IsCircular"),
                            ("center_to", "CenterTo"), ("center_from", "CenterFrom"),
                            ("is_counter_clockwise", "IsCounterClockwise"), ("is_minor", "IsMinor"),
                            ("is_complete", "IsComplete"))
]


@pytest.mark.parametrize("make, code, cls, calls, printed", PROPERTIES,
                         ids=["%s-%s" % (row[0].split("(")[0][2:], (row[3] or [("refused",)])[0][0]) for row in PROPERTIES])
def test_shape_segment_and_shape_field_properties_pass_their_values(here, make, code, cls, calls, printed):
    r = here(PROPERTY % (make, code))
    assert r.returncode == 0, r.stderr
    handle, *out = r.stdout.splitlines()
    got = [(c[2],) + tuple("o" if a == handle else a for a in c[3:]) for c in r.log.calls(W + cls)
           if c[3:4] == (handle,)]
    assert len(got) == len(calls), got
    assert all(fnmatch.fnmatchcase(" ".join(g), " ".join(e)) for g, e in zip(got, calls)), got
    assert out == printed


def test_files_are_made_by_text_or_path_and_a_null_is_written(here, tmp_path):
    r = here("""
import standin, tarnex.terrava as tt
g, P = tt.common.formats.gdbtable, tt.common.LocalFilePath
hex = lambda o: standin.hex_handle(standin.handle_of(o))
where = P(%r)
t = g.GdbTableFile.create(path=where)
f = g.GdbFieldDescription(g.GdbFieldType.STRING)
t.add_field(f)
w = t.create_row()
print(hex(where), w.write_null(), w.has_field)
t.add_row(w)
print(t.read_row(1).is_field_null)
index = P(%r)
with g.GdbTableIndexFile.create(path=index) as made:
    print(hex(index), made.add(5))
print(g.GdbTableIndexFile.open(path=%r).get_offset(1))
""" % (str(tmp_path / "a.gdbtable"), str(tmp_path / "a.gdbtablx"), str(tmp_path / "a.gdbtablx")))
    assert r.returncode == 0, r.stderr
    table_path, null, has_field, is_null, index_path, row_id, offset = r.stdout.split()
    assert (null, has_field, is_null, row_id, offset) == ("None", "False", "True", "1", "5")
    assert [c[2:] for c in r.log.calls(W + "GdbTable_2E9DA51E") if c[2].endswith(("_Open", "_Create"))] == [
        ("call_001_Create", table_path)]
    assert [c[2] for c in r.log.calls(W + "GdbTable_A5FB4742") if c[2].startswith("call_")] == ["call_000_WriteNull"]
    assert [c[2:] for c in r.log.calls(W + "GdbTable_8884D152") if c[2].endswith(("_Open", "_Create"))] == [
        ("call_001_Create", index_path), ("call_000_Open", repr(str(tmp_path / "a.gdbtablx")))]
