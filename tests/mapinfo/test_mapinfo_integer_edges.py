"""MapInfo text integers at the edges of their widths: a data row's integer fields (16, 32 and 64 bits) and a
MIF token read as a 32-bit integer each read back their largest and smallest values, and refuse the next ones
out with FormatException, as text that is no integer of the width."""
import pytest

import tarnex.terrava as tt

IF = tt.common.formats.mapinfo.interchangeformat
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
