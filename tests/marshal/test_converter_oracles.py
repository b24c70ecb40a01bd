"""The module's value converters against Python's own modules on drawn values: .NET ticks against `datetime`'s
calendar, aware moments in real zones against `zoneinfo`'s offsets (folds and half-hour zones included), time
zones against `datetime.timezone`, and managed decimals against `decimal` (digits, scale and sign as they are,
and the managed rule of rounding at the 28th decimal)."""
import struct
import sys
from datetime import datetime, timedelta, timezone
from decimal import ROUND_DOWN, ROUND_HALF_EVEN, Decimal, DecimalTuple

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi
import support

hypothesis = support.oracle("hypothesis")
st = hypothesis.strategies
given = hypothesis.given

EPOCH = datetime(1, 1, 1)
MAX_TICKS = 3155378975999999999
UTC_KIND, LOCAL_KIND = 1 << 62, 2 << 62
MICROSECOND = timedelta(microseconds=1)  # ten ticks
MINUTE = 600000000
MAX_MANTISSA = 2 ** 96 - 1

TICKS = st.integers(0, MAX_TICKS)
# The offsets a DateTimeOffset carries: whole minutes within fourteen hours.
OFFSETS = st.integers(-14 * 60, 14 * 60).map(lambda m: m * MINUTE)


def moment(ticks):
    """The naive datetime of a tick count, by the interpreter's own calendar (ticks below a microsecond dropped)."""
    return EPOCH + timedelta(microseconds=ticks // 10)


def ticks_of(naive):
    return (naive - EPOCH) // MICROSECOND * 10


def pair(a, b=0):
    return struct.pack("<Qq", a, b)


def zone(offset_ticks):
    return timezone(timedelta(microseconds=offset_ticks // 10))


@given(TICKS)
def test_a_managed_datetime_of_no_kind(ticks):
    result = probe.write("System.DateTime", pair(ticks))
    assert type(result) is datetime and result.tzinfo is None and result == moment(ticks)


@given(TICKS)
def test_a_managed_utc_datetime(ticks):
    result = probe.write("System.DateTime", pair(ticks | UTC_KIND))
    assert result.tzinfo is timezone.utc and result.replace(tzinfo=None) == moment(ticks)


@given(TICKS, OFFSETS)
def test_a_managed_local_datetime_and_offset(ticks, offset):
    for raw, kind in ((pair(ticks | LOCAL_KIND, offset), "System.DateTime"), (pair(ticks, offset), "System.DateTimeOffset")):
        result = probe.write(kind, raw)
        assert result.replace(tzinfo=None) == moment(ticks) and result.utcoffset() == zone(offset).utcoffset(None)


@given(OFFSETS, st.sampled_from([None, "", "CET", "Europe/Paris", "\u00e9t\u00e9"]))
def test_a_managed_time_zone(offset, name):
    result = probe.write("System.TimeZoneInfo", struct.pack("<q", offset), name)
    expected = zone(offset) if name is None else timezone(zone(offset).utcoffset(None), name)
    assert isinstance(result, timezone) and result == expected and result.tzname(None) == expected.tzname(None)


ZONES = ["Europe/Paris", "America/New_York", "Australia/Lord_Howe", "Asia/Kathmandu", "Pacific/Chatham", "UTC"]


def zoneinfo():
    if sys.version_info < (3, 9):
        pytest.skip("zoneinfo is new in 3.9 and its backport is not installed: this build is %s" % sys.version.split()[0])
    import zoneinfo
    return zoneinfo


@pytest.mark.parametrize("name", ZONES)
def test_an_aware_moment_in_a_real_zone(name):
    place = zoneinfo().ZoneInfo(name)

    # Hypothesis seeks the moments a zone skips (gaps) and repeats (folds) when it draws them in the zone.
    @hypothesis.settings(max_examples=200)
    @given(st.datetimes(min_value=datetime(1900, 1, 2), max_value=datetime(2100, 12, 30), timezones=st.just(place)),
           st.sampled_from([0, 1]))
    def check(drawn, fold):
        aware = drawn.replace(fold=fold)
        naive, offset = aware.replace(tzinfo=None), aware.utcoffset()
        assert capi.convert("datetimeoffset", aware) == (ticks_of(naive), offset // MICROSECOND * 10)
        assert capi.convert("datetime", aware) == ticks_of(naive - offset) | UTC_KIND
        back = probe.roundtrip("datetime", aware)
        # The same instant and offset; == across zones is False for a moment in a gap or fold (PEP 495).
        assert back.utcoffset() == offset and back.replace(tzinfo=None) - offset == naive - offset

    check()


# zone, a moment it skips or repeats (wall clock), fold
TRANSITIONS = [
    ("Europe/Paris", datetime(2021, 3, 28, 2, 30), 0), ("Europe/Paris", datetime(2021, 3, 28, 2, 30), 1),
    ("Europe/Paris", datetime(2021, 10, 31, 2, 30), 0), ("Europe/Paris", datetime(2021, 10, 31, 2, 30), 1),
    ("America/New_York", datetime(2021, 11, 7, 1, 30), 1), ("Australia/Lord_Howe", datetime(2021, 10, 3, 2, 15), 0),
    ("Australia/Lord_Howe", datetime(2021, 4, 4, 1, 45), 1), ("Pacific/Chatham", datetime(2021, 9, 26, 3, 0), 0),
]


@pytest.mark.parametrize("name, wall, fold", TRANSITIONS)
def test_a_moment_a_zone_skips_or_repeats_keeps_its_instant_and_offset(name, wall, fold):
    aware = wall.replace(tzinfo=zoneinfo().ZoneInfo(name), fold=fold)
    offset = aware.utcoffset()
    back = probe.roundtrip("datetime", aware)
    assert back.utcoffset() == offset and back.replace(tzinfo=None) - offset == wall - offset
    assert capi.convert("datetime", aware) == ticks_of(wall - offset) | UTC_KIND


@given(st.datetimes(min_value=datetime(1, 1, 1), max_value=datetime(9999, 12, 31, 23, 59, 59, 999999)))
def test_a_naive_moment(naive):
    assert capi.convert("datetime", naive) == ticks_of(naive)
    assert probe.roundtrip("datetime", naive) == naive


# Mantissas small and large, and ending in zeros (1.50 at scale 2 is not 1.5).
MANTISSAS = st.one_of(st.integers(0, 10 ** 6), st.integers(0, MAX_MANTISSA),
                      st.builds(lambda k, zeros: k * 10 ** zeros, st.integers(1, 10 ** 6), st.integers(1, 22)).filter(
                          lambda m: m <= MAX_MANTISSA))


def words(mantissa, scale, negative):
    return (mantissa & 0xFFFFFFFF, mantissa >> 32 & 0xFFFFFFFF, mantissa >> 64, scale << 16 | negative << 31)


def decimal_of(mantissa, scale, negative):
    return Decimal(DecimalTuple(int(negative), tuple(int(d) for d in str(mantissa)), -scale))


@given(MANTISSAS, st.integers(0, 28), st.booleans())
def test_a_managed_decimal_keeps_its_digits_scale_and_sign(mantissa, scale, negative):
    result = probe.write("System.Decimal", struct.pack("<4I", *words(mantissa, scale, negative)))
    expected = decimal_of(mantissa, scale, negative)
    assert type(result) is Decimal and result.as_tuple() == expected.as_tuple()


@pytest.mark.parametrize("text, mantissa, scale", [("1.50", 150, 2), ("-12.3400", 123400, 4), ("100", 100, 0), ("2.5E+3", 25, 0),
                                                    ("7.0000000000000000000000000000", 7 * 10 ** 28, 28)])
def test_a_decimal_keeps_its_trailing_zeros_both_ways(text, mantissa, scale):
    value = Decimal(text)
    negative = value.is_signed()
    if value.as_tuple().exponent > 0:  # a positive exponent crosses as the whole number, at scale 0
        mantissa = int(value)
    assert capi.convert("decimal", value) == words(mantissa, scale, negative)
    result = probe.write("System.Decimal", struct.pack("<4I", *words(mantissa, scale, negative)))
    assert type(result) is Decimal and result.as_tuple() == decimal_of(mantissa, scale, negative).as_tuple()


@given(MANTISSAS, st.integers(0, 28), st.booleans())
def test_a_decimal_that_fits_crosses_exactly(mantissa, scale, negative):
    value = decimal_of(mantissa, scale, negative)
    expected = words(mantissa, scale, negative) if mantissa else words(0, 0, False)
    assert capi.convert("decimal", value) == expected
    assert capi.convert("decimal", value.as_tuple()) == expected


@given(st.integers(1, 10 ** 12), st.integers(-40, -29), st.booleans())
def test_a_decimal_below_one_rounds_on_its_29th_decimal_alone(digits, exponent, negative):
    value = Decimal(DecimalTuple(int(negative), tuple(int(d) for d in str(digits)), exponent))
    hypothesis.assume(abs(value) < 1)
    # The managed rule: cut after the 29th decimal, then round half to even on that digit.
    rounded = value.quantize(Decimal("1E-29"), rounding=ROUND_DOWN).quantize(Decimal("1E-28"), rounding=ROUND_HALF_EVEN)
    mantissa = abs(int(rounded.scaleb(28)))
    expected = words(mantissa, 28, negative) if mantissa else words(0, 0, False)
    assert capi.convert("decimal", value) == expected
