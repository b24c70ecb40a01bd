"""MapInfo text integers at the edges of their widths: a data row's integer fields (16, 32 and 64 bits) and a
MIF token read as a 32-bit integer each read back their largest and smallest values, and refuse the next ones
out with FormatException, as text that is no integer of the width. A row's integer is its field's whole text,
and a MIF file's directives give whole numbers or none: the reader refuses a directive whose number has words
after it."""
import pytest

import tarnex.terrava as tt

IF = tt.common.formats.mapinfo.interchangeformat
GO = tt.common.formats.mapinfo.graphicalobjects
NOT_AN_INTEGER = "Proxy error(FormatException): The input string was not in a correct format."

# (width, what reads it from a data row) for each integer width of a row.
ROW_READS = {
    "small integer": (16, lambda row: row.read_small_integer(0)),
    "integer": (32, lambda row: row.read_integer(0)),
    "large integer": (64, lambda row: row.read_large_integer(0)),
}


def edges(width):
    """(text, what it reads as, or None when refused): the last valid values of the width and the first invalid."""
    most, least = 2 ** (width - 1) - 1, -2 ** (width - 1)
    return [(str(most), most), (str(least), least), (str(most + 1), None), (str(least - 1), None)]


ROWS = [(name, text, value) for name, (width, _) in ROW_READS.items() for text, value in edges(width)]


def outcome(read):
    try:
        return read()
    except RuntimeError as e:
        return str(e)


@pytest.mark.parametrize("name, text, value", ROWS, ids=["%s %s" % (n, t) for n, t, _ in ROWS])
def test_a_data_row_reads_an_integer_at_the_edges_of_its_width(tmp_path, name, text, value):
    path = tmp_path / "edge.mid"
    path.write_text(text + ",x\n")
    rows = IF.MidReader(str(path), ",", "utf-8")
    (row,) = rows
    got = outcome(lambda: ROW_READS[name][1](row))
    assert got == (NOT_AN_INTEGER if value is None else value)
    assert value is None or type(got) is int


@pytest.mark.parametrize("text, value", edges(32), ids=[t for t, _ in edges(32)])
def test_a_token_reads_an_integer_at_the_edges_of_32_bits(tmp_path, text, value):
    path = tmp_path / "edge.mif"
    path.write_text(text + "\n")
    with IF.MifTokenizer(str(path)) as tokens:
        got = outcome(lambda: tokens.read_int("n"))
    assert got == (NOT_AN_INTEGER if value is None else value)
    assert value is None or type(got) is int


# A row's integer field as the C library's strtoll reads a whole text: white space before the digits and a sign
# allowed, nothing after them (a NUL neither: the field is its whole text, not what a C string of it holds).
FIELD_TEXTS = [(" 12", 12), ("\t-7", -7), ("+12", 12), ("-0", 0), ("12 ", None), ("1 2", None), ("+-1", None),
               ("+", None), ("-", None), ("0x10", None), ("12\x00", None), ("12\x003", None), ("1e3", None)]
FIELD_ROWS = [(name, text, value) for name in ROW_READS for text, value in FIELD_TEXTS]


@pytest.mark.parametrize("name, text, value", FIELD_ROWS, ids=["%s %r" % (n, t) for n, t, _ in FIELD_ROWS])
def test_a_data_row_reads_an_integer_from_its_field_s_whole_text(tmp_path, name, text, value):
    path = tmp_path / "whole.mid"
    path.write_text(text + ",x\n")
    (row,) = IF.MidReader(str(path), ",", "utf-8")
    got = outcome(lambda: ROW_READS[name][1](row))
    assert got == (NOT_AN_INTEGER if value is None else value)
    assert value is None or type(got) is int


FIELDS = "[(c.width, c.precision) for c in r.columns]"
# A directive line, what a MIF reader made over it reads back (None: the reader is refused). Each number a
# directive gives is a whole number of 32 bits, and one left out of a column is 0.
DIRECTIVES = [
    ("Version 450", "r.version", 450),
    ("Version 2147483647", "r.version", 2 ** 31 - 1),
    ("Version -2147483648", "r.version", -2 ** 31),
    ("Version 2147483648", "r.version", None),
    ("Version 450abc", "r.version", None),
    ("Version abc", "r.version", None),
    ("Version", "r.version", None),
    ("CoordSys 12", "r.coordinate_system.projection_id", 12),
    ("CoordSys 12 x", "r.coordinate_system.projection_id", None),
    ("Common 5", "r.common_graphical_objects_type", GO.GraphicalObjectType.REGION),
    ("Common 5.0", "r.common_graphical_objects_type", None),
    ("Column Name Char 10 2", FIELDS, [(10, 2)]),
    ("Column Name Char", FIELDS, [(0, 0)]),
    ("Column Name Char 10x 0", FIELDS, None),
    ("Column Name Char 10 -y", FIELDS, None),
]


@pytest.mark.parametrize("line, read, value", DIRECTIVES, ids=[line for line, _, _ in DIRECTIVES])
def test_a_mif_reader_reads_its_directives_numbers_whole(tmp_path, line, read, value):
    path = tmp_path / "directives.mif"
    path.write_text(line + "\nPoint\n")
    if value is None:
        with pytest.raises(RuntimeError) as e:
            IF.MifReader(str(path))
        assert str(e.value) == NOT_AN_INTEGER
    else:
        r = IF.MifReader(str(path))
        got = eval(read, {"r": r})
        assert got == value and type(got) is type(value)
