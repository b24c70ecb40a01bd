"""Tables and parsed values at the edges of their counts: dBase records (64-bit indexes) and fields, gdbtable
rows, the values of a composite WKT value, each at the last valid index, read back, and at the first invalid
one; and the widths of the values written to a record at their extremes."""

import tarnex.terrava as tt
from edge_checks import INT32, OUT_OF_RANGE, Raises, check, index_error
from tables import reads

F = tt.common.formats
RECORD = "Proxy error(ArgumentOutOfRangeException): The record index is out of range. (Parameter 'recordIndex')"
FIELD = "Proxy error(ArgumentOutOfRangeException): The field index is out of range. (Parameter 'fieldIndex')"


def dbase():
    """Two records of two fields, a text and a number."""
    table = F.dbase.DBase.create("edges.dbf", F.dbase.DBaseOptions())
    table.add_field("A", "C", 5, 0)
    table.add_field("B", "N", 20, 0)
    for _ in range(2):
        table.add_record()
    return table


def written(method, read, record, field, value):
    """What `read` gives of the field once `method` wrote `value` to it."""
    def call():
        table = dbase()
        getattr(table, method)(record, field, value)
        return read(table, record, field)
    return call


def text(table, record, field):
    return table.read_character(record, field)


def integer(table, record, field):
    return table.read_integer(record, field, False)


def integer64(table, record, field):
    return table.read_integer64(record, field, False)


def deleted(record):
    def call():
        table = dbase()
        table.delete_record(record)
        return table.is_record_deleted(record)
    return call


def gdbtable():
    """Two rows, ids 1 and 2."""
    table = F.gdbtable.GdbTableFile.create("edges.gdbtable")
    for _ in range(2):
        row = table.create_row()
        row.write_int32(5)
        table.add_row(row)
    return table


def rows_left(index):
    def call():
        table = gdbtable()
        table.delete_row_at(index)
        return table.count
    return call


def wkt():
    """Three values: the number 1, the text "b" and the composite B."""
    return F.wkt.WktValue.create('A[1,"b",B[2.5]]')


ROW = Raises(RuntimeError, "Proxy error(ArgumentOutOfRangeException): The row index is out of range.")
TABLE = [
    ("dbase, write and read the last field of the last record", written("write_character", text, 1, 0, "xy"), "xy"),
    ("dbase, read a field at the field count", lambda: dbase().read_character(1, 2), Raises(RuntimeError, FIELD)),
    ("dbase, read field -1", lambda: dbase().read_character(1, -1), Raises(RuntimeError, FIELD)),
    ("dbase, write field -1", written("write_character", text, 1, -1, "z"), Raises(RuntimeError, FIELD)),
    ("dbase, raw read of field -1", lambda: dbase().read_raw(0, -1), Raises(RuntimeError, FIELD)),
    ("dbase, read a record at the record count", lambda: dbase().read_character(2, 0), Raises(RuntimeError, RECORD)),
    ("dbase, read record -1", lambda: dbase().read_character(-1, 0), Raises(RuntimeError, RECORD)),
    # Record indexes are 64-bit: 2**31 crosses, and the managed side refuses it.
    ("dbase, read record 2**31", lambda: dbase().read_character(2 ** 31, 0), Raises(RuntimeError, RECORD)),
    ("dbase, read record of the 64-bit maximum", lambda: dbase().read_character(2 ** 63 - 1, 0),
     Raises(RuntimeError, RECORD)),
    ("dbase, read record 2**63", lambda: dbase().read_character(2 ** 63, 0),
     Raises(OverflowError, "int too big to convert")),
    ("dbase, delete the last record", deleted(1), True),
    ("dbase, delete at the record count", deleted(2), Raises(RuntimeError, RECORD)),
    ("dbase, int32 maximum written", written("write_integer", integer, 1, 1, INT32), INT32),
    ("dbase, int32 minimum written", written("write_integer", integer, 1, 1, -2 ** 31), -2 ** 31),
    ("dbase, one above int32 written", written("write_integer", integer, 1, 1, 2 ** 31),
     Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
    ("dbase, int64 maximum written", written("write_integer64", integer64, 1, 1, 2 ** 63 - 1), 2 ** 63 - 1),
    ("dbase, int64 minimum written", written("write_integer64", integer64, 1, 1, -2 ** 63), -2 ** 63),
    ("dbase, one above int64 written", written("write_integer64", integer64, 1, 1, 2 ** 63),
     Raises(OverflowError, "int too big to convert")),
    ("gdbtable, read the last row", lambda: gdbtable().read_row_at(1).row_id, 2),
    ("gdbtable, read at the count", lambda: gdbtable().read_row_at(2), ROW),
    ("gdbtable, read row -1", lambda: gdbtable().read_row_at(-1), ROW),
    ("gdbtable, read row 2**31", lambda: gdbtable().read_row_at(2 ** 31),
     Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
    ("gdbtable, delete the last row", rows_left(1), 1),
    ("gdbtable, delete at the count", rows_left(2), ROW),
    ("gdbtable, update at the count", lambda: (lambda t: t.update_row(t.create_row(), 2))(gdbtable()), ROW),
    ("wkt, the last value", lambda: wkt().get_composite_value(2).name, "B"),
    ("wkt, the last value by the indexer", lambda: wkt()[2] is None, False),
    ("wkt, indexer at the count", lambda: wkt()[3], index_error()),
    ("wkt, indexer at -1", lambda: wkt()[-1], index_error()),
    ("wkt, the text before the last", lambda: wkt().get_string(1), "b"),
    ("wkt, text at the count", lambda: wkt().get_string(3), OUT_OF_RANGE),
    ("wkt, text at -1", lambda: wkt().get_string(-1), OUT_OF_RANGE),
    ("wkt, a number at the count", lambda: wkt().get_double(3), OUT_OF_RANGE),
    ("wkt, the default at the count", lambda: wkt().get_or_default_integer(3, 77), 77),
]


@reads("TABLE", "name, call, expected")
def test_tables_and_values_at_the_edges_of_their_counts(name, call, expected, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    check(call, expected)
