"""Numbers in node texts: `as_double` and `as_int` of an XML and of a JSON node read the value as the managed
number reading of the invariant culture reads it. White space of the six ASCII kinds (space, tab, line feed,
vertical tab, form feed, carriage return) stands before and after, as in a pretty-printed element's value or a line
read with its newline; a sign straight before decimal digits, a point, thousands separators before it and an
exponent; the words Infinity and NaN. Any other text (a hexadecimal form, the C library's "inf", white space of
other kinds, Python's own extras) is refused with FormatException naming it, and `as_int` rounds what it read as
README says."""
import math

import pytest

import standin
import tarnex.terrava as tt

INF, NAN = math.inf, math.nan
WHITE = {"space": " ", "tab": "\t", "CR": "\r", "LF": "\n", "VT": "\v", "FF": "\f"}
# Characters that are white space to Unicode, Python's str.split or float(), but not to the managed number reading.
NOT_WHITE = {"no-break space": "\u00a0", "next line": "\u0085", "em space": "\u2003", "ideographic space": "\u3000",
             "file separator": "\x1c"}

# (text, the double it reads as, or None where it is refused)
ROWS = [(w + "42", 42.0) for w in WHITE.values()] + [("42" + w, 42.0) for w in WHITE.values()] + [
    (w + "42" + w, 42.0) for w in WHITE.values()] + [(w + "42", None) for w in NOT_WHITE.values()] + [
    ("42" + w, None) for w in NOT_WHITE.values()] + [
    ("\n  42\n", 42.0),  # <count>\n  42\n</count>
    ("\r\n\t-4.5e1 \r\n", -45.0), (" 2.5\n", 2.5), ("\t3.5 ", 3.5), ("\n-2.5\n", -2.5),
    (" 2147483647.4\n", 2147483647.4), ("\n2147483647.5 ", 2147483647.5), ("\v-2147483648.5\f", -2147483648.5),
    ("42", 42.0), ("0042", 42.0), ("-0", -0.0), ("+42", 42.0), ("-42", -42.0), (" -42", -42.0),
    ("- 42", None), ("+-42", None), ("--42", None), ("42-", None), ("42+", None), ("(42)", None),
    ("0x10", None), ("0X1A", None), ("-0x10", None), ("0x1p4", None), ("0x", None), ("010", 10.0),
    ("4.2e1", 42.0), ("4.2E+1", 42.0), ("420e-1", 42.0), ("42e0", 42.0), ("5.e1", 50.0), ("1e400", INF),
    ("-1e400", -INF), ("1e-400", 0.0), ("1.7976931348623157e308", 1.7976931348623157e308), ("5e-324", 5e-324),
    ("4e", None), ("4e+", None), ("e4", None), ("4e1.0", None), ("4e 1", None), ("4e1e1", None),
    (".5", 0.5), ("5.", 5.0), ("-.5", -0.5), (".", None), ("", None), (" ", None), ("1.5.2", None),
    ("1,000", 1000.0), ("1,000.25", 1000.25), ("1,,0", 10.0), (",5", None), ("1.000,5", None), ("1_000", None),
    ("\u0661\u0662", None), ("\uff14\uff12", None), ("42\0", 42.0), ("42 \0\0", 42.0), ("42\0 ", None),
    ("Infinity", INF), ("infinity", INF), ("+INFINITY", INF), ("-Infinity", -INF), (" \tInfinity\n", INF),
    ("NaN", NAN), ("nan", NAN), ("-NaN", NAN), ("+nan", NAN), ("\u00a0NaN\u2003", NAN),
    ("inf", None), ("-inf", None), ("Infinit", None), ("Infinityx", None), ("+-Infinity", None),
    ("- Infinity", None), ("nan(1)", None), ("1 2", None),
]
NODES = [tt.XmlNodeLink, tt.JsonNodeLink]
FORMAT = "Proxy error(FormatException): '%s' is not a number"
OVERFLOW = "Proxy error(OverflowException): Value was either too large or too small for an Int32."


def node(cls, text):
    n = standin.new_wrapped(cls, "Tarnex.Terrava." + cls.__name__)
    n.node_value = text
    return n


def refused(call):
    with pytest.raises(RuntimeError) as e:
        call()
    return str(e.value)


@pytest.mark.parametrize("text, expected", ROWS, ids=[ascii(r[0]) for r in ROWS])
@pytest.mark.parametrize("member", ["as_double", "as_int"])
@pytest.mark.parametrize("cls", NODES, ids=[c.__name__ for c in NODES])
def test_a_node_text_reads_as_the_managed_number_reading(cls, member, text, expected):
    n = node(cls, text)
    if expected is None:
        assert refused(getattr(n, member)) == FORMAT % text
    elif member == "as_int" and not (math.isfinite(expected) and -2 ** 31 <= round(expected) < 2 ** 31):
        assert refused(n.as_int) == OVERFLOW
    elif member == "as_int":  # a half to the even integer, as Python's round
        got = n.as_int()
        assert (type(got), got) == (int, round(expected))
    elif math.isnan(expected):
        got = n.as_double()
        assert type(got) is float and math.isnan(got)
    else:
        got = n.as_double()
        assert (type(got), got, math.copysign(1, got)) == (float, expected, math.copysign(1, expected))  # a zero's sign
