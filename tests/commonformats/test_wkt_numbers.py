"""The numbers of a WKT value are read and written as a geometry's text reads and writes them: any finite
double read back from its repr and from other spellings (a sign, an exponent beyond the range), and written
as Geometry.as_text writes the same double."""
import math
import struct

import pytest
from hypothesis import given, strategies as st

import tarnex.terrava as tt

WktValue = tt.common.formats.wkt.WktValue
Geometry = tt.geometries.Geometry


def geometry_number(text):
    """What a geometry's text reads `text` as, and how it writes it back."""
    g = Geometry.from_text("POINT (%s 0)" % text)
    written = g.as_text()
    assert written.startswith("POINT (") and written.endswith(" 0)"), written
    return g.x, written[len("POINT ("):-len(" 0)")]


def wkt_number(text):
    v = WktValue.create("A[%s]" % text)
    written = v.to_string()
    assert written.startswith("A[") and written.endswith("]"), written
    return v.get_double(0), written[2:-1]


def same(a, b):
    return a == b and math.copysign(1, a) == math.copysign(1, b) or (a != a and b != b)


def spellings(x):
    r = repr(x)
    out = [r, "%.17g" % x, "%.17e" % x]
    if math.copysign(1, x) > 0:
        out.append("+" + r)
    return out


EDGES = [0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -1.7976931348623157e308,
         1e-4, 1e-5, 0.0001, 1e15, 1e16, 999999999999999.0, 2.0 ** -24, 100.0, 2.0 ** 53 + 2, 0.1, 1 / 3]


def check(x):
    for text in spellings(x):
        value, written = wkt_number(text)
        read, text_written = geometry_number(text)
        assert same(value, float(text)) and same(value, x) and same(value, read), text
        assert written == text_written and same(float(written), x), text


@pytest.mark.parametrize("x", EDGES)
def test_the_edges_are_read_and_written_as_a_geometry_s_text(x):
    check(x)


@given(st.floats(allow_nan=False, allow_infinity=False))
def test_any_finite_double_is_read_and_written_as_a_geometry_s_text(x):
    check(x)


@given(st.integers(0, 2 ** 64 - 1))
def test_any_bit_pattern_of_a_finite_double(bits):
    x = struct.unpack("<d", bits.to_bytes(8, "little"))[0]
    if math.isfinite(x):
        check(x)


@pytest.mark.parametrize("text, expected", [("+5", 5.0), ("1e400", math.inf), ("-1e400", -math.inf),
                                            ("1e-400", 0.0), ("-1e-400", -0.0), ("5.", 5.0), (".5", 0.5),
                                            ("1E3", 1000.0)])
def test_a_sign_and_an_exponent_beyond_the_range_read_as_a_geometry_reads_them(text, expected):
    value, written = wkt_number(text)
    read, text_written = geometry_number(text)
    assert same(value, float(text)) and same(value, expected) and same(value, read)
    assert written == text_written


@pytest.mark.parametrize("text", ["--5", "5e", "1.2.3", "+", "-"])
def test_a_token_that_is_no_number_is_refused_by_its_text(text):
    with pytest.raises(Exception):
        float(text)
    with pytest.raises(RuntimeError) as e:
        WktValue.create("A[%s]" % text)
    assert str(e.value).startswith("Proxy error(FormatException): ")
