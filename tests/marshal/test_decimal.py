"""decimal.Decimal and its tuples against the managed decimal: a 96-bit mantissa, a scale of 0 to 28
and a sign, rounded half to even at the 28th decimal."""
import struct
from decimal import ROUND_HALF_EVEN, Decimal, DecimalTuple

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi

MAX = 2 ** 96 - 1


def words(mantissa, scale=0, negative=False):
    return (mantissa & 0xFFFFFFFF, mantissa >> 32 & 0xFFFFFFFF, mantissa >> 64, scale << 16 | negative << 31)


@pytest.mark.parametrize("value,expected", [
    ("1.000", words(1000, 3)),
    ("-0.00", words(0)),
    ("-12.5", words(125, 1, True)),
    ("1E+5", words(100000)),
    ("1E+28", words(10 ** 28)),
    ("0E+1000000", words(0)),
    (str(MAX), words(MAX)),
    ("-" + str(MAX), words(MAX, 0, True)),
    ("7.9228162514264337593543950336", words(7922816251426433759354395034, 27)),
    ("0.000000000000000000000000000150", words(2, 28)),
    # The first dropped digit alone decides: 5 then non-zero digits still rounds to even.
    ("0.000000000000000000000000000251", words(2, 28)),
    ("0.000000000000000000000000000351", words(4, 28)),
    ("1E-28", words(1, 28)),
    ("5E-29", words(0)),
    ("6E-29", words(1, 28)),
    ("1E-1000000", words(0)),
    ("1.2345678901234567890123456789012", words(12345678901234567890123456789, 28)),
    ("123456789.01234567890123456789", words(12345678901234567890123456789, 20)),
])
def test_decimal_to_managed(value, expected):
    assert capi.convert("decimal", Decimal(value)) == expected


def test_ties_at_a_group_boundary_round_to_even():
    # 28 digits read in groups of nine: the rounding digit 5 sits alone in the last group, after a 3.
    value = Decimal("0.01111111111111111111111111135")
    expected = value.quantize(Decimal("1E-28"), rounding=ROUND_HALF_EVEN)
    assert expected == Decimal("0.0111111111111111111111111114")
    assert capi.convert("decimal", value) == words(111111111111111111111111114, 28)
    assert capi.convert("decimal", Decimal("0.01111111111111111111111111125")) == \
        words(111111111111111111111111112, 28)


@pytest.mark.parametrize("value,text", [
    ("1E+29", "value too large for .Net decimal"),
    ("12E+28", "value too large for .Net decimal"),
    (str(MAX + 1), "value too large for .Net decimal"),
    ("1E+1000000", "value too large for .Net decimal"),
    ("NaN", "value is not a number"),
    ("sNaN", "value is not a number"),
    ("Infinity", "value too large for .Net 'Decimal'"),
    ("-Infinity", "value too large for .Net 'Decimal'"),
])
def test_decimal_overflow(value, text):
    with pytest.raises(OverflowError) as info:
        capi.convert("decimal", Decimal(value))
    assert str(info.value) == text


@pytest.mark.parametrize("value,expected", [
    (DecimalTuple(0, (1, 2, 3), -2), words(123, 2)),
    (DecimalTuple(1, [4, 5], 0), words(45, 0, True)),
    (Decimal("2.5").as_tuple(), words(25, 1)),
])
def test_decimal_tuples(value, expected):
    assert capi.convert("decimal", value) == expected


@pytest.mark.parametrize("value,error,text", [
    (DecimalTuple(0, (1,), "x"), TypeError, "can't build 'Decimal' from exponent value 'x'"),
    (DecimalTuple(0, (1,), 1.5), TypeError, "unknown exponent type 'float'"),
    (DecimalTuple(0, (12,), 0), ValueError, "coefficient must be a tuple of digits"),
    ("1.5", TypeError, "can't build Decimal from 'str'"),
    (1.5, TypeError, "can't build Decimal from 'float'"),
    ((0, (1,), 0), TypeError, "can't build Decimal from 'tuple'"),
])
def test_decimal_refused(value, error, text):
    with pytest.raises(error) as info:
        capi.convert("decimal", value)
    assert str(info.value) == text


@pytest.mark.parametrize("raw,expected", [
    (words(1000, 3), "1.000"), (words(0, 2), "0.00"), (words(0), "0"), (words(125, 1, True), "-12.5"),
    (words(MAX), str(MAX)), (words(MAX, 28), "7.9228162514264337593543950335"), (words(1, 28), "1E-28"),
])
def test_decimal_from_managed_leaves_the_words_alone(raw, expected):
    result, after = capi.decimal_from_words(raw)
    assert (str(result), after) == (expected, raw)
    assert str(probe.write("System.Decimal", struct.pack("<4I", *raw))) == expected


@pytest.mark.parametrize("what,value", [
    ("decimal", Decimal("-12.340")), ("decimal", Decimal("0.0000000000000000000000000001")),
    ("decimal", Decimal(MAX)), ("decimal_tuple", Decimal("1.5").as_tuple()),
])
def test_decimal_round_trips(what, value):
    expected = Decimal(value) if isinstance(value, tuple) else value
    kind, raw, _ = probe.read(what, value)
    assert kind == "System.Decimal"
    assert str(probe.roundtrip(what, value)) == str(expected)


def test_decimal_read_failure(managed_error):
    with pytest.raises(RuntimeError) as info:
        probe.read("decimal", Decimal("1E+29"))
    assert managed_error(info) == "OverflowError: value too large for .Net decimal"
