"""The MapInfo readers as disposable read-only lists over small fixture files (the stand-in's one-directive-
a-line format for graphical-object files and TAB data, one row a line for data rows): constructor groups
of a str then a path object, items wrapped as their declared type, typed row fields, and the MIF tokens."""
import datetime
import pathlib
import sys

import pytest

import calendar_days
import standin
import tarnex.terrava as tt
from support import balanced, run_here
from test_first_use import FIRST_USE

mi = tt.common.formats.mapinfo
go, ic, tf, mp = mi.graphicalobjects, mi.interchangeformat, mi.tabformat, mi.tabformat.map
GOT = go.GraphicalObjectType
WRAPPER = {name: FIRST_USE["common.formats.mapinfo." + name][0]
           for name in ("interchangeformat.MifToken", "tabformat.DatReader")}
NULL_REFERENCE = r"^Proxy error\(NullReferenceException\): Object reference not set to an instance of an object\.$"
MIF = """Version 300
Charset WindowsLatin1
Delimiter \t
CoordSys 8
Column Name Char 10 0
Column Pop Integer 0 0
Common 1
Point
Region
Point
"""
ROWS = "abc,12,-3,1.5,T,2020-05-06 07:08:09,,2020-01-02Z\nxyz,7,40000,2,F,12:30:00,x,1\n"


@pytest.fixture
def files(tmp_path):
    (tmp_path / "a.mif").write_text(MIF)
    (tmp_path / "bare.mif").write_text("Line\nText\n")
    (tmp_path / "a.mid").write_text(ROWS)
    (tmp_path / "a.tab").write_text("Column Name Char 10 0\nColumn When Date 0 0\nEncoding CP1252\nTableType NATIVE\n"
                                    "CoordSys 1\n")
    return tmp_path


def test_a_mif_reader_from_a_str_or_a_path_object(files):
    for path in (str(files / "a.mif"), tt.common.LocalFilePath(str(files / "a.mif"))):
        with ic.MifReader(path) as r:
            assert len(r) == r.length == 3
            assert (r.version, r.charset_encoding, r.delimiter) == (300, "WindowsLatin1", "\t")
            assert r.coordinate_system.projection_id == 8 and r.coordinate_system is not r.coordinate_system
            assert r.common_graphical_objects_type is GOT.POINT
            assert [(c.name, c.column_type) for c in r.columns] == [("Name", mi.ColumnType.CHAR),
                                                                    ("Pop", mi.ColumnType.INTEGER)]
    bare = ic.MifReader(path=str(files / "bare.mif"))
    assert bare.coordinate_system is None and bare.common_graphical_objects_type is None and bare.columns is not None


def test_the_path_groups_of_the_readers_list_both_messages():
    for make in (ic.MifReader, lambda p: mp.MapReader(p, "utf-8")):
        with pytest.raises(TypeError) as e:
            make(5)
        assert e.value.args == (["can't build String from 'int'", "can't build AbstractPathInternal value from 'int'"],)
    with pytest.raises(TypeError) as e:
        mp.MapReader(pathlib.Path("x.map"), "utf-8")
    assert e.value.args == (["can't build String from 'PosixPath'",
                             "can't build AbstractPathInternal value from 'PosixPath'"],)
    with pytest.raises(TypeError) as e:
        ic.MidReader("x.mid", 5, "utf-8")
    assert e.value.args == (["can't build Char from 'int'", "can't build AbstractPathInternal value from 'str'"],)
    for separator in ("", "ab"):
        with pytest.raises(TypeError) as e:
            ic.MidReader("x.mid", separator, "utf-8")
        assert e.value.args == (["string must contain one UTF-16 code unit",
                                 "can't build AbstractPathInternal value from 'str'"],)


def test_a_missing_file_and_a_null_path_are_the_managed_side_s_failures(files):
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FileNotFoundException\): Could not find file '.*none\.mif'\.$"):
        ic.MifReader(str(files / "none.mif"))
    r = run_here("import tarnex.terrava as tt\ntry:\n    tt.common.formats.mapinfo.tabformat.map.MapReader(None, None)\n"
            "except RuntimeError as e:\n    print(e)")
    assert r.stdout.strip() == "Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'path')"
    assert [c[2:] for c in r.log.calls() if c[2].startswith("ctor_")] == [("ctor_000_MapReader", "None", "None")]


def test_items_are_graphical_objects_and_cast_to_their_class(files):
    r = ic.MifReader(str(files / "a.mif"))
    items = list(r)
    assert [type(o) for o in items] == [go.GraphicalObject] * 3
    assert [o.graphical_object_type for o in items] == [GOT.POINT, GOT.REGION, GOT.POINT]
    point = go.Point._cast_to(r[0]).value
    assert type(point) is go.Point and point.graphical_object_type is GOT.POINT
    assert go.Region._cast_to(r[0]).value is None and type(go.Region._cast_as(r[1]).value) is go.Region
    assert r[0] is not r[0] and r[0] == r[0]


def test_a_reader_is_a_read_only_list(files):
    r = ic.MifReader(str(files / "a.mif"))
    assert r[-1] == r[2] and r[-3] == r[0]
    with pytest.raises(IndexError, match=r"^list index out of range$"):
        r[3]
    with pytest.raises(OverflowError, match=r"^the index \(2147483648\) is out of the INT32 range$"):
        r[2147483648]
    with pytest.raises(TypeError, match=r"^list indices must be integers or slices, not str$"):
        r["a"]
    part = r[0:2]
    assert type(part) is list and len(part) == 2
    part.clear()
    assert len(r) == 3
    assert len(r.copy()) == 3 and r * 0 == [] and len(r * 2) == 6
    assert (r + [1])[-1] == 1 and len(r + [1]) == 4
    with pytest.raises(ValueError, match=r"^argument must be iterable or sequence$"):
        r + 5
    first = r[0]
    assert first in r and r.contains(first) and r.count(first) == 1 and r.index(first) == 0
    assert r.index(r[2], 1) == 2
    with pytest.raises(ValueError, match=r"^value is not in list$"):
        r.index(go.Point())
    with pytest.raises(TypeError, match=r"^can't build GraphicalObject value from 'str'$"):
        "a" in r
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.common\.formats\.mapinfo\.interchangeformat\.MifReader' "
                                        r"object does not support item assignment$"):
        r[0] = first
    assert isinstance(r, ic.MifReader) and mi.IGraphcialObjectsFile in vars(ic.MifReader)["_additional_interfaces"]


def test_rows_read_their_fields_as_typed(files):
    m = ic.MidReader(tt.common.LocalFilePath(str(files / "a.mid")), ",", "utf-8")
    assert len(m) == 2
    row, other = m
    assert type(row) is mi.IDataRow and (row.row_number, row.fields_count) == (1, 8)
    assert row.read_character(0) == "abc" and row.read_integer(field_index=1) == 12
    assert row.read_small_integer(2) == -3 and row.read_large_integer(1) == 12
    assert row.read_decimal(3) == row.read_float(3) == 1.5 and type(other.read_decimal(3)) is float
    assert row.read_logical(4) is True and other.read_logical(4) is False
    assert row.read_date_time(5) == datetime.datetime(2020, 5, 6, 7, 8, 9)
    assert row.read_date(7) == datetime.datetime(2020, 1, 2, tzinfo=datetime.timezone.utc)
    assert other.read_time(5) == datetime.datetime(1, 1, 1, 12, 30)
    assert row.is_null(6) is True and other.is_null(6) is False
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): The input string was not in a correct "
                                           r"format\.$"):
        other.read_small_integer(2)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): Index was out of range\. "
                                           r"\(Parameter 'index'\)$"):
        row.read_integer(8)
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        row.read_integer(2 ** 31)
    with pytest.raises(TypeError, match=r"^can't build IDataRow value from 'str'$"):
        "abc" in m
    assert (None in m) is False and row in m and m.index(other) == 1


# A day alone, a day and a time of day, a time of day alone (on the first day a DateTime holds).
DATE_FIELDS = [(text, day and datetime.datetime.combine(day, datetime.time())) for text, day in calendar_days.days()]
DATE_FIELDS += calendar_days.moments(" ")
DATE_FIELDS += [(text, time and datetime.datetime.combine(datetime.date(1, 1, 1), time))
                for text, time in calendar_days.times()]


@pytest.mark.parametrize("text, expected", DATE_FIELDS, ids=calendar_days.ids(DATE_FIELDS))
def test_a_date_field_is_a_day_and_time_of_the_calendar_or_refused(tmp_path, text, expected):
    (tmp_path / "d.mid").write_text("a,%s\n" % text)
    with ic.MidReader(str(tmp_path / "d.mid"), ",", "utf-8") as m:
        row = next(iter(m))
        if expected is not None:
            assert row.read_date_time(1) == expected and row.read_date_time(1).tzinfo is None
        else:
            with pytest.raises(RuntimeError, match=r"^Proxy error\(FormatException\): The input string was not in a "
                                                   r"correct format\.$"):
                row.read_date_time(1)


def test_a_file_interface_cast_keeps_the_list_behaviour(files):
    m = ic.MidReader(str(files / "a.mid"), ",", "utf-8")
    rows = mi.IDataRowsFile._cast_to(m).value
    assert type(rows) is mi.IDataRowsFile and len(rows) == rows.length == 2 and rows[1].read_character(0) == "xyz"
    with rows:
        assert [r.row_number for r in rows] == [1, 2]
    objects = mi.IGraphcialObjectsFile._cast_as(ic.MifReader(str(files / "a.mif"))).value
    assert objects.common_graphical_objects_type is GOT.POINT and type(objects[0]) is go.GraphicalObject
    assert mi.IDataRowsFile._cast_to(objects).value is None
    with pytest.raises(TypeError, match=r"^cannot convert from  'int' to "
                                        r"'tarnex\.terrava\.common\.formats\.mapinfo\.IDataRowsFile'$"):
        mi.IDataRowsFile._reinterpret_obj(5)


def test_tab_file_data_and_the_dat_reader(files):
    tab = tf.TabFileData.read(str(files / "a.tab"))
    assert tf.TabFileData.read(tab_path=tt.common.LocalFilePath(str(files / "a.tab"))) is not None
    assert (tab.table_encoding, tab.table_type, tab.coordinate_system.projection_id) == ("CP1252", "NATIVE", 1)
    fields = tab.fields
    assert [c.name for c in fields] == ["Name", "When"] and fields[1].column_type is mi.ColumnType.DATE
    assert fields[0] == tab.fields[0] and fields[0] is not tab.fields[0] and tab.fields is not fields
    with pytest.raises(TypeError) as e:
        tf.TabFileData.read(tab_path=str(files / "a.tab"))
    assert e.value.args == (["function missing required argument 'tab_file_path' (pos 1)",
                             "can't build AbstractPathInternal value from 'str'"],)
    columns = list(fields)
    count = sys.getrefcount(columns)
    for given in (fields, columns, tuple(columns), None):
        rows = tf.DatReader.open_native(str(files / "a.mid"), "utf-8", given)
        assert len(rows) == 2 and type(rows[0]) is mi.IDataRow
    assert sys.getrefcount(columns) == count  # read during the call, not kept
    with pytest.raises(TypeError) as e:
        tf.DatReader.open_native(str(files / "a.mid"), "utf-8", 5)
    assert e.value.args == (["can't build IReadOnlyList value from 'int'",
                             "can't build AbstractPathInternal value from 'str'"],)


@pytest.mark.parametrize("method, as_path, entry", [
    ("open_native", False, "call_000_OpenNative"), ("open_native", True, "call_001_OpenNative"),
    ("open_dbf", False, "call_000_OpenDbf"), ("open_dbf", True, "call_001_OpenDbf"),
])
def test_the_dat_reader_opens_from_a_str_or_a_path_object(reached, files, method, as_path, entry):
    path = tt.common.LocalFilePath(str(files / "a.mid")) if as_path else str(files / "a.mid")
    columns = [mi.Column()]
    rows = getattr(tf.DatReader, method)(columns=columns, encoding="utf-8", path=path)
    assert type(rows) is tf.DatReader and len(rows) == 2 and rows[1].read_character(0) == "xyz"
    given = reached.of(path) if as_path else repr(path)
    assert [c for c in reached.calls(WRAPPER["tabformat.DatReader"]) if c[0].startswith("call_")] == [
        (entry, given, "'utf-8'", "2:" + standin.hex_handle(id(columns)))]
    del rows


def test_a_map_reader_lists_graphical_objects(files):
    r = mp.MapReader(tt.common.LocalFilePath(str(files / "a.mif")), None)
    assert len(r) == 3 and type(r[1]) is go.GraphicalObject and r[1].graphical_object_type is GOT.REGION
    assert r.coordinate_system.projection_id == 8 and r.common_graphical_objects_type is GOT.POINT
    assert mp.MapReader(str(files / "bare.mif"), "utf-8").common_graphical_objects_type is None


def test_reading_leaves_no_handle(files):
    with balanced():
        with ic.MifReader(str(files / "a.mif")) as r:
            list(r), r[0:2], r.columns[0], r.coordinate_system
        with ic.MidReader(str(files / "a.mid"), ",", "utf-8") as m:
            [row.read_character(0) for row in m]
        del r, m


def test_mif_tokens():
    t = ic.MifToken
    assert t.eof.token_type is ic.MifTokenType.EOF and t.comma.text == "," and t.eof is not t.eof and t.eof == t.eof
    assert t.number("12").text == "12" and isinstance(t.keyword("Pline"), t)
    assert t().equals(t()) is True
    with pytest.raises(TypeError, match=r"^can't build MifToken value from 'NoneType'$"):
        t().equals(None)
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        t(1)


T = ic.MifTokenType


@pytest.mark.parametrize("make, calls, kind, text", [
    (lambda: ic.MifToken.number(text="-1.5"), [("call_000_Number", "'-1.5'")], T.NUMBER, "-1.5"),
    (lambda: ic.MifToken.string(text="a b"), [("call_000_String", "'a b'")], T.STRING, "a b"),
    (lambda: ic.MifToken.string(None), [("call_000_String", "None")], T.STRING, None),
    (lambda: ic.MifToken.keyword(text="Pline"), [("call_000_Keyword", "'Pline'")], T.KEYWORD, "Pline"),
    (lambda: ic.MifToken.eof, [("getsa_Eof",)], T.EOF, ""),
    (lambda: ic.MifToken.open, [("getsa_Open",)], T.OPEN, "("),
    (lambda: ic.MifToken.close, [("getsa_Close",)], T.CLOSE, ")"),
    (lambda: ic.MifToken.comma, [("getsa_Comma",)], T.COMMA, ","),
    (lambda: ic.MifToken.newline, [("getsa_Newline",)], T.NEWLINE, "\n"),
])
def test_the_token_makers_and_constants_give_their_kind(reached, make, calls, kind, text):
    token = make()
    assert type(token) is ic.MifToken and token.token_type is kind and token.text == text
    h = reached.of(token)
    assert reached.calls(WRAPPER["interchangeformat.MifToken"]) == calls + [("get_TokenType", h), ("get_Text", h)]


def test_is_keyword_asks_the_token_with_the_keyword(reached):
    keyword, string = ic.MifToken.keyword("Pline"), ic.MifToken.string("Pline")
    assert keyword.is_keyword(keyword="PLINE") is True and keyword.is_keyword("Region") is False
    assert string.is_keyword("Pline") is False
    with pytest.raises(TypeError, match="^can't build String from 'int'$"):
        keyword.is_keyword(5)
    hk, hs = reached.of(keyword), reached.of(string)
    assert reached.calls(WRAPPER["interchangeformat.MifToken"], {"call_000_IsKeyword"}) == [
        ("call_000_IsKeyword", hk, "'PLINE'"), ("call_000_IsKeyword", hk, "'Region'"),
        ("call_000_IsKeyword", hs, "'Pline'")]


def test_the_tokenizer_reads_its_file_token_by_token(files):
    (files / "t.mif").write_text('Version 300\nCharset "Windows Latin"\nPline 2 (1.5, -2) x\nData\n')
    with ic.MifTokenizer(tt.common.LocalFilePath(str(files / "t.mif"))) as tok:
        T = ic.MifTokenType
        assert tok.peek_token().text == "Version" and tok.read_keyword("a section") == "Version"
        assert tok.read_int("the version") == 300 and tok.read_token().token_type is T.NEWLINE
        assert tok.line_number == 2
        first = tok.read_token(T.KEYWORD, "the charset")
        assert (first.token_type, first.text) == (T.KEYWORD, "Charset")
        assert tok.read_string("its name") == "Windows Latin"
        tok.skip_to_new_line()
        assert tok.read_keyword("a shape") == "Pline" and tok.read_double("a count") == 2.0
        assert tok.read_char("a bracket") == "("
        assert tok.read_double("x") == 1.5 and tok.read_token().token_type is T.COMMA
        assert tok.read_double("y") == -2.0 and tok.read_token().token_type is T.CLOSE
        with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidDataException\): a number expected at line 3$"):
            tok.read_double("a number")
        at, line = tok.position, tok.line_number
        tok.skip_to_new_line()
        assert tok.read_keyword("data") == "Data"
        tok.seek(at, line)
        assert tok.read_keyword("again") == "x"
        tok.skip_to_new_line()
        tok.skip_to_new_line()
        assert tok.read_token().token_type is T.EOF
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\. "
                                           r"\(Parameter 'path'\)$"):
        ic.MifTokenizer(None)


def test_the_tokenizer_s_groups_and_converters(files):
    tok = ic.MifTokenizer(str(files / "a.mif"))
    assert tok.read_token(ic.MifTokenType.KEYWORD, "a keyword").text == "Version"
    with pytest.raises(TypeError) as e:
        tok.read_token(4, "a keyword")
    assert e.value.args == (["function takes at most 0 arguments (2 given)",
                             "can't build MifTokenType value from 'int'"],)
    tok.encoding = None
    assert tok.encoding is None
    tok.encoding = "cp1252"
    assert tok.encoding == "cp1252"
    with pytest.raises(TypeError, match=r"^can't build String from 'int'$"):
        tok.encoding = 5
    with pytest.raises(OverflowError, match="^int too big to convert$"):
        tok.seek(2 ** 63, 0)
    with pytest.raises(TypeError) as e:
        ic.MifTokenizer(5)
    assert e.value.args == (["can't build String from 'int'", "can't build AbstractPathInternal value from 'int'"],)


@pytest.mark.parametrize("member", [
    lambda: ic.MifReader.__new__(ic.MifReader).version,
    lambda: mi.IDataRow.__new__(mi.IDataRow).read_integer(0),
    lambda: mi.IDataRow.__new__(mi.IDataRow).fields_count,
    lambda: go.Point.__new__(go.Point).graphical_object_type,
    lambda: go.Polygon.__new__(go.Polygon).interior_rings,
])
def test_a_wrapper_without_a_managed_object_gets_the_managed_null_reference_error(member):
    with pytest.raises(RuntimeError, match=NULL_REFERENCE):
        member()
