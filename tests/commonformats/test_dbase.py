"""The dBase module: tables created, opened and edited by path (text or path object), typed record values
read and written (dates with their kind, 64-bit integers beyond 32 bits, raw bytes), the refusals of the
converters, the fields list, options, the value-type field and the exception class."""
import datetime
import re

import pytest

import calendar_days
import tarnex.terrava as tt

db = tt.common.formats.dbase
CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_DBase.WrpCs_DBase_C090C332"


@pytest.fixture
def table(tmp_path):
    t = db.DBase.create(str(tmp_path / "t.dbf"), db.DBaseOptions())
    t.add_field("NAME", "C", 10, 0)
    t.add_field(name="COUNT", type="N", width=12, precision=0)
    t.add_record()
    return t


def test_module_types_and_marks():
    assert [k for k in vars(db) if not k.startswith("__")] == ["DBase", "DBaseException", "DBaseField", "DBaseOptions"]
    assert db.__package__ == "tarnex.terrava.common.formats" and "__path__" not in vars(db)
    disposable = {tt._wrpgen._interop._IDisposableWrapper}
    d = vars(db.DBase)
    assert d["_additional_interfaces"] == disposable == d["_implicit_interfaces"]
    assert [k for k in d if not k.startswith("_")][:3] == ["open", "create", "edit"]
    assert vars(db.DBaseField)["_tarnex_clr_host"] is Ellipsis and vars(db.DBaseOptions)["_tarnex_clr_host"] is None


def test_tables_are_found_again_by_path(tmp_path):
    where = str(tmp_path / "a.dbf")
    with db.DBase.create(path=where, options=None) as t:
        t.add_field("A", "C", 5, 0)
        assert t.add_record() == 0 and t.records_count == 1
        t.write_character(0, 0, "x")
    again = db.DBase.open(where, "latin-1")
    assert again.encoding == "latin-1" and again.read_character(0, 0) == "x"
    by_path = db.DBase.open(tt.common.LocalFilePath(where), encoding="utf-8")
    assert by_path.read_character(record_index=0, field_index=0) == "x"
    assert db.DBase.edit(tt.common.LocalFilePath(where), db.DBaseOptions(), "utf-8").records_count == 1
    missing = str(tmp_path / "none.dbf")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FileNotFoundException\): Could not find file '%s'\.$"
                       % re.escape(missing)):
        db.DBase.open(missing, "utf-8")


def test_open_attempts_and_their_messages():
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\. \(Parameter "
                                           r"'path'\)$"):
        db.DBase.open(None, "utf-8")  # the text attempt takes None
    with pytest.raises(TypeError) as e:
        db.DBase.open(1, 2)
    assert e.value.args[0] == ["can't build String from 'int'", "can't build AbstractPathInternal value from 'int'"]
    with pytest.raises(TypeError) as e:
        db.DBase.create("a.dbf", 1)
    assert e.value.args[0] == ["can't build DBaseOptions value from 'int'",
                               "can't build AbstractPathInternal value from 'str'"]


@pytest.mark.parametrize("write, read, value, expected", [
    ("write_integer", "read_integer", -5, -5),
    ("write_integer64", "read_integer64", 2 ** 40, 2 ** 40),
    ("write_binary_integer64", "read_integer64", -(2 ** 62), -(2 ** 62)),
    ("write_number", "read_number", 7, 7.0),
    ("write_binary_float", "read_number", 0.25, 0.25),
    ("write_logical", "read_logical", True, True),
    ("write_date", "read_date", datetime.datetime(2020, 1, 2, 3, 4, 5, 600000),
     datetime.datetime(2020, 1, 2, 3, 4, 5, 600000)),
    ("write_date", "read_date", datetime.datetime(2020, 1, 2, 5, 4, tzinfo=datetime.timezone(datetime.timedelta(hours=2))),
     datetime.datetime(2020, 1, 2, 3, 4, tzinfo=datetime.timezone.utc)),
    ("write_date", "read_date", datetime.date(2021, 6, 7), datetime.datetime(2021, 6, 7)),
])
def test_typed_values_round_trip(table, write, read, value, expected):
    getattr(table, write)(0, 1, value)
    assert not table.is_null(0, 1)
    got = getattr(table, read)(0, 1, False)
    assert got == expected and type(got) is type(expected) and getattr(got, "tzinfo", None) == getattr(
        expected, "tzinfo", None)


@pytest.mark.parametrize("text, expected", [
    ("2020-01-02T03:04:05+02:00",
     datetime.datetime(2020, 1, 2, 3, 4, 5, tzinfo=datetime.timezone(datetime.timedelta(hours=2)))),
    ("2020-01-02T03:04:05-05:30",
     datetime.datetime(2020, 1, 2, 3, 4, 5, tzinfo=datetime.timezone(-datetime.timedelta(hours=5, minutes=30)))),
    ("2020-01-02T03:04:05", datetime.datetime(2020, 1, 2, 3, 4, 5)),
])
def test_a_date_kept_as_text_reads_with_its_kind_and_offset(table, text, expected):
    # The local kind comes back aware, at the offset the managed side gives with it.
    table.write_character(0, 0, text)
    got = table.read_date(0, 0, False)
    assert got == expected and got.utcoffset() == expected.utcoffset()


# Local times at the offsets a DateTimeOffset takes (14 hours at most), and texts with more after the offset.
OFFSET = [("2024-02-29T12:34:56%s" % offset, datetime.datetime(2024, 2, 29, 12, 34, 56, tzinfo=datetime.timezone(
    datetime.timedelta(hours=h, minutes=m))) if h is not None else None)
    for offset, h, m in (("+14:00", 14, 0), ("-14:00", -14, 0), ("-13:59", -13, -59), ("+00:00", 0, 0),
                         ("+14:01", None, 0), ("-15:00", None, 0), ("+02:60", None, 0), ("+02:00x", None, 0),
                         ("+02", None, 0), ("Z", None, 0))]
DATE_TEXTS = calendar_days.moments("T") + OFFSET


@pytest.mark.parametrize("text, expected", DATE_TEXTS, ids=calendar_days.ids(DATE_TEXTS))
def test_a_date_kept_as_text_is_a_moment_of_the_calendar_or_refused(table, text, expected):
    table.write_character(0, 0, text)
    if expected is None:
        with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidCastException\): Field 0 holds another type\.$"):
            table.read_date(0, 0, False)
    else:
        got = table.read_date(0, 0, False)
        assert got == expected and got.utcoffset() == expected.utcoffset()


def test_other_reads_of_a_field(table):
    table.write_binary_integer(0, 1, 12)
    assert table.read_binary_integer(0, 1) == 12 and table.read_field_value(0, 1) == 12
    table.write_raw_bytes(0, 0, bytearray(b"ab\x00"))
    assert table.read_raw(0, 0) == bytearray(b"ab\x00") and type(table.read_raw(0, 0)) is bytearray
    with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidCastException\): Field 0 holds another type\.$"):
        table.read_integer(0, 0, False)
    assert table.read_integer(0, 0, True) == 0  # ignoring wrong data
    table.write_null(0, 0)
    assert table.is_null(0, 0) and table.read_character(0, 0) is None
    table.write_raw_bytes(0, 0, None)
    assert table.is_null(0, 0)
    table.write_character(0, 0, "é")
    assert table.read_field_value(0, 0) == "é" and table.read_raw(0, 0) == bytearray(b"\xe9")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentOutOfRangeException\): The record index is out of "
                                           r"range\. \(Parameter 'recordIndex'\)$"):
        table.read_number(5, 0, False)


def test_records_are_deleted_by_index(table):
    assert table.add_record() == 1 and table.records_count == 2
    table.delete_record(record_index=1)
    assert table.is_record_deleted(1) and not table.is_record_deleted(0)


@pytest.mark.parametrize("call, error, message", [
    (lambda t: t.read_integer(0, 1, 1), TypeError, "^can't build bool from 'int'$"),
    (lambda t: t.read_integer(0, 2 ** 31, False), OverflowError, r"^value '2147483648' is out of the INT32 range$"),
    (lambda t: t.read_integer(2 ** 63, 0, False), OverflowError, "^int too big to convert$"),
    (lambda t: t.add_field("B", "CC", 1, 0), TypeError, "^string must contain one UTF-16 code unit$"),
    (lambda t: t.add_field("B", "\U0001F600", 1, 0), TypeError, "^string must contain one UTF-16 code unit$"),
    (lambda t: t.write_number(0, 1, True), TypeError, "^numeric argument expected, got 'bool'$"),
    (lambda t: t.write_date(0, 1, "2020"), TypeError, "^can't build DateTime from 'str'$"),
    (lambda t: t.write_raw_bytes(0, 0, "ab"), TypeError, r"^can't build byte\[\] from 'str'$"),
    (lambda t: t.write_character(0, 0, 1), TypeError, "^can't build String from 'int'$"),
    (lambda t: t.add_record(0), TypeError, r"^(DBase\.)?add_record\(\) takes no arguments \(1 given\)$"),
])
def test_refusals(table, call, error, message, no_leak):
    with pytest.raises(error, match=message):
        call(table)


def test_fields_are_a_live_list_of_values(table):
    fields = table.fields
    assert type(fields).__name__ == "_IListWrapper_AAA43266" and table.fields is not fields
    assert [(f.name, f.type, f.length, f.decimals, f.offset) for f in fields] == [("NAME", "C", 10, 0, 1),
                                                                                  ("COUNT", "N", 12, 0, 11)]
    assert type(fields[0]) is db.DBaseField
    fields.append(db.DBaseField("X", "L", 1, 0, 23))
    assert len(table.fields) == 3 and table.fields[2].name == "X"
    with pytest.raises(TypeError, match=r"^can't build DBaseField value from 'NoneType'$"):
        fields.append(None)


def test_field_constructors():
    f = db.DBaseField(name="N", type="C", length=4, decimals=1, offset=2)
    assert (f.name, f.type, f.length, f.decimals, f.offset) == ("N", "C", 4, 1, 2)
    empty = db.DBaseField()
    assert empty.name is None and empty.length == 0
    with pytest.raises(TypeError) as e:
        db.DBaseField("N", "CC", 4, 1, 2)
    assert e.value.args == (["string must contain one UTF-16 code unit",
                             "function takes at most 0 arguments (5 given)"],)
    with pytest.raises(AttributeError, match="^attribute 'length' of "
                                             r"'tarnex\.terrava\.common\.formats\.dbase\.DBaseField' objects is not "
                                             "writable$"):
        f.length = 3


def test_options_and_the_exception_class():
    o = db.DBaseOptions()
    o.write_code_page_file, o.is_trim_long_data = True, False
    assert (o.write_code_page_file, o.is_trim_long_data) == (True, False)
    with pytest.raises(TypeError, match="^can't build bool from 'int'$"):
        o.write_code_page_file = 1
    with pytest.raises(TypeError, match="^cannot delete the property 'is_trim_long_data' of "
                                        r"'tarnex\.terrava\.common\.formats\.dbase\.DBaseOptions' objects$"):
        del o.is_trim_long_data
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        db.DBaseOptions(1)
    e = db.DBaseException(message="bad")
    assert db.DBaseException() is not None and db.DBaseException(None) is not None
    with pytest.raises(TypeError) as err:
        db.DBaseException(5)
    assert err.value.args == (["function takes at most 0 arguments (1 given)", "can't build String from 'int'"],)
    with pytest.raises(TypeError, match=r"^exceptions must derive from BaseException$"):
        raise e


def test_what_the_typed_members_pass(here, tmp_path):
    r = here("""
import datetime, standin, tarnex.terrava as tt
db = tt.common.formats.dbase
t = db.DBase.create(%r, None)
t.add_field("D", "D", 8, 0)
t.add_record()
t.write_date(0, 0, datetime.date(2001, 2, 3))
t.write_raw_bytes(0, 0, None)
t.write_integer64(0, 0, 2 ** 40)
path, options = tt.common.LocalFilePath(%r), db.DBaseOptions()
by_path = db.DBase.create(options=options, path=path)
print(*(standin.hex_handle(standin.handle_of(o)) for o in (path, options)), by_path.records_count)
""" % (str(tmp_path / "mem.dbf"), str(tmp_path / "p.dbf")))
    assert r.returncode == 0, r.stderr
    path, options, count = r.stdout.split()
    # The path object reaches the second overload, before the options.
    assert [c[2:] for c in r.log.calls(CLS) if c[2].endswith("_Create")] == [
        ("call_000_Create", repr(str(tmp_path / "mem.dbf")), "0x0"), ("call_001_Create", path, options)]
    assert count == "0"
    ticks = (datetime.datetime(2001, 2, 3) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
    assert [(c[2],) + c[4:] for c in r.log.calls(CLS) if c[2].startswith("call_000_W")] == [
        ("call_000_WriteDate", "0", "0", str(ticks)), ("call_000_WriteRawBytes", "0", "0", "None"),
        ("call_000_WriteInteger64", "0", "0", str(2 ** 40))]
    assert [(c[2],) + c[4:] for c in r.log.calls(CLS, "call_000_AddField")] == [("call_000_AddField", "'D'", "'D'", "8", "0")]
