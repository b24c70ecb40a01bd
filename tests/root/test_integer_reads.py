"""Integers read from numbers: a node link's `as_int` and a WKT value's `get_integer` and `get_or_default_integer`
answer the number rounded as the managed conversion of a double to an Int32 rounds it (a half to the even
integer, Python's own `round`), or refuse one that no Int32 holds (beyond 32 bits, an infinity, NaN) with its
OverflowException, never a wrapped or clamped value."""
import math

import pytest
from hypothesis import given, strategies as st

import standin
import tarnex.terrava as tt

WktValue = tt.common.formats.wkt.WktValue
OVERFLOW = r"^Proxy error\(OverflowException\): Value was either too large or too small for an Int32\.$"


def managed_int32(x):
    """The Int32 the managed conversion gives for the double `x`, or None where it throws."""
    if not math.isfinite(x):
        return None
    r = round(x)
    return r if -2 ** 31 <= r < 2 ** 31 else None


def node(cls):
    def read(text):
        n = standin.new_wrapped(cls, "Tarnex.Terrava." + cls.__name__)
        n.node_value = text
        return n.as_int()
    return read


def wkt(read):
    return lambda text: read(WktValue.create("A[%s, K]" % text))


READERS = {
    "XmlNodeLink.as_int": node(tt.XmlNodeLink),
    "JsonNodeLink.as_int": node(tt.JsonNodeLink),
    "WktValue.get_integer": wkt(lambda v: v.get_integer(0)),
    "WktValue.get_or_default_integer": wkt(lambda v: v.get_or_default_integer(0, -7)),
}
# A WKT number is a token of digits, signs, points and exponents: the words of the infinities and NaN are none. A
# node's text has the managed reading's words (test_node_numbers.py).
WORDS = ("Infinity", "-Infinity", "NaN", "nan", "-nan")
TEXTS = ("0", "12", "-12", "2.5", "3.5", "-2.5", "-0.5", "0.5", "0.5000000000000001", "2.7", "-2.7", "2147483647",
         "-2147483648", "2147483647.4999998", "2147483647.5", "-2147483648.5", "-2147483648.5000005", "2147483648",
         "-2147483649", "3000000000", "11234567890", "-3000000000", "1e300", "-1e300", "1e400", "-1e400", "4e-320")
ROWS = [(name, text) for name in READERS for text in TEXTS + (WORDS if "Node" in name else ())]


def expect(read, text):
    expected = managed_int32(float(text))
    if expected is None:
        with pytest.raises(RuntimeError, match=OVERFLOW):
            read(text)
    else:
        got = read(text)
        assert got == expected and type(got) is int


@pytest.mark.parametrize("reader, text", ROWS, ids=["%s-%s" % row for row in ROWS])
def test_an_integer_read_from_a_number_is_its_nearest_int32_or_refused(reader, text):
    expect(READERS[reader], text)


@pytest.mark.parametrize("reader", list(READERS))
@given(x=st.floats(allow_nan=False, allow_infinity=False) | st.floats(min_value=-2.0 ** 32, max_value=2.0 ** 32)
       | st.integers(-2 ** 31 - 2, 2 ** 31 + 1).map(lambda i: i + 0.5))
def test_every_double_reads_as_its_nearest_int32_or_is_refused(reader, x):
    expect(READERS[reader], repr(x))


def test_a_value_without_a_number_at_the_index_gives_the_default():
    v = WktValue.create('A["s", K]')
    assert [v.get_or_default_integer(i, -7) for i in range(3)] == [-7, -7, -7]
