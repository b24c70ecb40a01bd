"""Integers, floating-point numbers and booleans: the converters generated methods use, and the
managed side's reads and writes through the value tables."""
import enum
import math
import struct

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi


class Color(enum.IntEnum):
    RED = 7


class Bits(enum.IntFlag):
    A = 1
    B = 2


class Mixed(int, enum.Enum):
    ONE = 1


class PlainInt(int):
    pass


class PlainFloat(float):
    pass


SIGNED = [("int8", 8), ("int16", 16), ("int32", 32)]
UNSIGNED = [("uint8", 8), ("uint16", 16), ("uint32", 32)]


@pytest.mark.parametrize("name,bits", SIGNED)
def test_signed_bounds(name, bits):
    low, high = -(2 ** (bits - 1)), 2 ** (bits - 1) - 1
    assert (capi.convert(name, low), capi.convert(name, high)) == (low, high)
    for value in (low - 1, high + 1, 2 ** 63 - 1):
        with pytest.raises(OverflowError) as info:
            capi.convert(name, value)
        assert str(info.value) == "value '%d' is out of the INT%d range" % (value, bits)


@pytest.mark.parametrize("name,bits", UNSIGNED)
def test_unsigned_bounds(name, bits):
    assert (capi.convert(name, 0), capi.convert(name, 2 ** bits - 1)) == (0, 2 ** bits - 1)
    for value in (2 ** bits, 2 ** 64 - 1):
        with pytest.raises(OverflowError) as info:
            capi.convert(name, value)
        assert str(info.value) == "value '%d' is out of the UINT%d range" % (value, bits)
    # Beyond what a 64-bit read takes, the interpreter's own message stands.
    for value in (-1, 2 ** 64):
        with pytest.raises(OverflowError) as info:
            capi.convert(name, value)
        assert "UINT" not in str(info.value)


@pytest.mark.parametrize("name,low,high", [("int64", -(2 ** 63), 2 ** 63 - 1), ("uint64", 0, 2 ** 64 - 1)])
def test_64_bit_bounds_keep_the_interpreters_error(name, low, high):
    assert (capi.convert(name, low), capi.convert(name, high)) == (low, high)
    for value in (low - 1, high + 1):
        with pytest.raises(OverflowError) as info:
            capi.convert(name, value)
        assert "INT64" not in str(info.value)


INTEGER_CONVERTERS = [n for n, _ in SIGNED + UNSIGNED] + ["int64", "uint64"]


@pytest.mark.parametrize("name", INTEGER_CONVERTERS)
def test_integer_acceptance(name):
    assert capi.convert(name, Color.RED) == 7
    assert capi.convert(name, Bits.A | Bits.B) == 3
    assert capi.convert(name, Mixed.ONE) == 1
    for value, type_name in [(True, "bool"), (PlainInt(3), "PlainInt"), (1.0, "float"), ("1", "str"), (None, "NoneType")]:
        with pytest.raises(TypeError) as info:
            capi.convert(name, value)
        assert str(info.value) == "integer argument expected, got '%s'" % type_name


@pytest.mark.parametrize("value,accepted", [(1, True), (Color.RED, True), (Mixed.ONE, True), (False, False),
                                            (PlainInt(1), False), (1.0, False)])
def test_long_check(value, accepted):
    assert capi.long_check(value) is accepted


@pytest.mark.parametrize("value,expected", [
    (1.5, 1.5), (PlainFloat(2.5), 2.5), (3, 3.0), (Color.RED, 7.0), (-(2 ** 63), -9.223372036854775808e18),
    (2 ** 63, 9.223372036854775808e18), (2 ** 64 - 1, 1.8446744073709552e19),
    (math.inf, math.inf), (-math.inf, -math.inf),
])
def test_double(value, expected):
    assert capi.convert("double", value) == expected


def test_double_edges():
    assert math.isnan(capi.convert("double", math.nan))
    for value, message in ((-(2 ** 63) - 1, "can't convert negative int to unsigned"), (2 ** 64, "int too big to convert")):
        with pytest.raises(OverflowError, match="^%s$" % message):
            capi.convert("double", value)
    for value, type_name in [(True, "bool"), ("1.5", "str"), (PlainInt(1), "PlainInt")]:
        with pytest.raises(TypeError) as info:
            capi.convert("double", value)
        assert str(info.value) == "numeric argument expected, got '%s'" % type_name


FLT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]


@pytest.mark.parametrize("value,expected", [
    (0.1, struct.unpack("<f", struct.pack("<f", 0.1))[0]), (1e300, math.inf), (-1e300, -math.inf),
    (FLT_MAX + 2.0 ** 102, FLT_MAX), (-(FLT_MAX + 2.0 ** 102), -FLT_MAX), (FLT_MAX + 2.0 ** 103, math.inf),
    (2 ** 64 - 1, 1.8446744073709552e19), (math.inf, math.inf),
])
def test_single_narrows_without_range_check(value, expected):
    assert capi.convert("float", value) == expected


def test_single_keeps_nan():
    assert math.isnan(capi.convert("float", math.nan))


def test_bool_is_exact():
    assert (capi.convert("bool", True), capi.convert("bool", False)) == (True, False)
    for value, type_name in [(1, "int"), (None, "NoneType"), (Color.RED, "Color")]:
        with pytest.raises(TypeError) as info:
            capi.convert("bool", value)
        assert str(info.value) == "can't build bool from '%s'" % type_name


@pytest.mark.parametrize("value,managed", [
    (0, "System.Int32"), (-1, "System.Int32"), (-(2 ** 31), "System.Int32"), (2 ** 31 - 1, "System.Int32"),
    (2 ** 31, "System.Int64"), (-(2 ** 31) - 1, "System.Int64"), (-(2 ** 63), "System.Int64"),
    (2 ** 63, "System.UInt64"), (2 ** 64 - 1, "System.UInt64"),
])
def test_integer_read_in_its_narrowest_form(value, managed):
    assert probe.read("integer", value) == (managed, value, None)
    assert probe.roundtrip("integer", value) == value


def test_integer_read_beyond_64_bits(managed_error):
    with pytest.raises(RuntimeError) as info:
        probe.read("integer", 2 ** 64)
    assert managed_error(info) == "TypeError: can't build integer value from 'int'"


class Untruthful:
    def __bool__(self):
        raise ValueError("no truth")


def test_bool_read():
    assert probe.read("bool", [1]) == ("System.Boolean", True, None)
    assert probe.read("bool", 0) == ("System.Boolean", False, None)
    # No failure result: the error is pending when the managed call returns.
    with pytest.raises(ValueError, match="no truth"):
        probe.read("bool", Untruthful())


def test_double_read(managed_error):
    assert probe.read("double", 3) == ("System.Double", 3.0, None)
    assert probe.roundtrip("double", -0.0) == 0.0 and math.copysign(1, probe.roundtrip("double", -0.0)) < 0
    assert math.isnan(probe.roundtrip("double", math.nan))
    with pytest.raises(RuntimeError) as info:
        probe.read("double", "1.5")
    assert managed_error(info).startswith("TypeError: must be real number")


@pytest.mark.parametrize("managed,value,expected", [
    ("System.Boolean", 0, False), ("System.Boolean", 5, True),
    ("System.Int32", -(2 ** 31), -(2 ** 31)), ("System.UInt32", 2 ** 32 - 1, 2 ** 32 - 1),
    ("System.Int64", -(2 ** 63), -(2 ** 63)), ("System.UInt64", 2 ** 64 - 1, 2 ** 64 - 1),
    ("System.Double", math.inf, math.inf), ("System.Double", -1.5, -1.5),
])
def test_scalar_writes(managed, value, expected):
    result = probe.write(managed, value)
    assert (type(result), result) == (type(expected), expected)
