"""Dates, times and time spans as .NET ticks (100 ns since 0001-01-01, the kind in bits 62-63)."""
import struct
from datetime import date, datetime, time, timedelta, timezone, tzinfo

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi

UTC, LOCAL = 1 << 62, 2 << 62
MAX_TICKS = 3155378975999999999
EPOCH = datetime(1, 1, 1)


def ticks(moment):
    """The ticks of a naive datetime, by the interpreter's own calendar."""
    return (moment - EPOCH) // timedelta(microseconds=1) * 10


def tz(hours=0, minutes=0):
    return timezone(timedelta(hours=hours, minutes=minutes))


class FixedZone(tzinfo):
    def __init__(self, answer):
        self.answer = answer

    def utcoffset(self, moment):
        if isinstance(self.answer, Exception):
            raise self.answer
        return self.answer


def pair(a, b=0):
    return struct.pack("<Qq", a, b)


@pytest.mark.parametrize("value,expected", [
    (datetime(2024, 1, 1, 12, 0, tzinfo=tz(2)), 638397000000000000 | UTC),
    (datetime(2024, 1, 1, 12, 0, tzinfo=timezone.utc), ticks(datetime(2024, 1, 1, 12)) | UTC),
    (datetime(9999, 12, 31, 23, 59, 59, 999999), 3155378975999999990),
    (datetime(1, 1, 1), 0),
    (datetime(2000, 2, 29, 1, 2, 3, 4), ticks(datetime(2000, 2, 29, 1, 2, 3, 4))),
    (datetime(2024, 3, 1, tzinfo=FixedZone(None)), ticks(datetime(2024, 3, 1))),
    (date(2024, 1, 1), ticks(datetime(2024, 1, 1))),
    (date(1900, 3, 1), ticks(datetime(1900, 3, 1))),
    (time(1, 0, tzinfo=tz(2)), 828000000000 | UTC),
    (time(23, 59, 59, 999999), ticks(datetime(1, 1, 1, 23, 59, 59, 999999))),
    (time(22, 0, tzinfo=tz(-3)), 36000000000 | UTC),
])
def test_datetime_converter(value, expected):
    assert capi.convert("datetime", value) == expected


@pytest.mark.parametrize("value,error,text", [
    (datetime(1, 1, 1, 0, 30, tzinfo=tz(1)), OverflowError, "value too large or too small for .Net DateTime"),
    (datetime(9999, 12, 31, 23, 30, tzinfo=tz(-1)), OverflowError, "value too large or too small for .Net DateTime"),
    (datetime(2024, 1, 1, tzinfo=FixedZone(5)), TypeError, "instance utcoffset() return wrong value"),
    (datetime(2024, 1, 1, tzinfo=FixedZone(timedelta(days=10 ** 8))), OverflowError,
     "value too large or too small utc offset"),
    (datetime(2024, 1, 1, tzinfo=FixedZone(KeyError("zone"))), KeyError, "'zone'"),
    (5, TypeError, "can't build DateTime from 'int'"),
    ("2024-01-01", TypeError, "can't build DateTime from 'str'"),
])
def test_datetime_converter_refuses(value, error, text):
    with pytest.raises(error) as info:
        capi.convert("datetime", value)
    assert str(info.value) == text


@pytest.mark.parametrize("name,value", [
    ("datetime_ex", date(2024, 1, 1)), ("datetime_ex", time(1)), ("date", time(1)), ("date", 5),
    ("time", datetime(2024, 1, 1)), ("time", date(2024, 1, 1)),
])
def test_single_kind_converters_test_the_type(name, value):
    with pytest.raises(TypeError) as info:
        capi.convert(name, value)
    tp_name = "int" if value == 5 else "datetime." + type(value).__name__
    assert str(info.value) == "can't build DateTime from '%s'" % tp_name


def test_single_kind_converters():
    moment = datetime(2024, 5, 6, 7, 8, 9, 10, tzinfo=tz(1))
    assert capi.convert("datetime_ex", moment) == capi.convert("datetime", moment)
    assert capi.convert("date", datetime(2024, 5, 6, 7, 8)) == ticks(datetime(2024, 5, 6))
    assert capi.convert("time", time(1, 0, tzinfo=tz(2))) == 828000000000 | UTC


HOUR = 36000000000


@pytest.mark.parametrize("name,value,expected", [
    ("datetimeoffset", datetime(2024, 1, 1, 12, tzinfo=tz(2)), (ticks(datetime(2024, 1, 1, 12)), 2 * HOUR)),
    ("datetimeoffset", datetime(1, 1, 1, tzinfo=tz(1)), (0, HOUR)),
    ("datetimeoffset", time(1, 30, tzinfo=tz(-5)), (ticks(datetime(1, 1, 1, 1, 30)), -5 * HOUR)),
    ("datetimeoffset_ex", datetime(9999, 12, 31, tzinfo=tz(-1)), (ticks(datetime(9999, 12, 31)), -HOUR)),
    ("time_offset", time(0, 0, tzinfo=timezone.utc), (0, 0)),
])
def test_datetimeoffset_converter(name, value, expected):
    assert capi.convert(name, value) == expected


@pytest.mark.parametrize("name,value,error,text", [
    ("datetimeoffset", datetime(2024, 1, 1), ValueError, "The tzinfo property of a given datetime should not be None"),
    ("datetimeoffset", time(1), ValueError, "The tzinfo property of a given time should not be None"),
    ("datetimeoffset", date(2024, 1, 1), TypeError, "can't build DateTime from 'datetime.date'"),
    ("datetimeoffset_ex", time(1, tzinfo=tz(1)), TypeError, "can't build DateTime from 'datetime.time'"),
    ("time_offset", datetime(2024, 1, 1, tzinfo=tz(1)), TypeError, "can't build DateTime from 'datetime.datetime'"),
])
def test_datetimeoffset_converter_refuses(name, value, error, text):
    with pytest.raises(error) as info:
        capi.convert(name, value)
    assert str(info.value) == text


MAX_SPAN = timedelta(days=10675199, seconds=10085, microseconds=477580)


@pytest.mark.parametrize("value,expected", [
    (timedelta(days=-1), -864000000000), (timedelta(microseconds=-1), -10), (timedelta(0), 0),
    (timedelta(days=1, seconds=1, microseconds=1), 864010000010), (-timedelta(days=1, seconds=1), -864010000000),
    (MAX_SPAN, 9223372036854775800), (-MAX_SPAN, -9223372036854775800),
])
def test_timespan_converter(value, expected):
    assert capi.convert("timespan", value) == expected
    assert capi.convert("timespan_value", value) == expected


@pytest.mark.parametrize("name", ["timespan", "timespan_value"])
def test_timespan_converter_refuses(name):
    for value in (MAX_SPAN + timedelta(microseconds=1), -MAX_SPAN - timedelta(microseconds=1), timedelta.max):
        with pytest.raises(OverflowError) as info:
            capi.convert(name, value)
        assert str(info.value) == "value too large or too small for .Net TimeSpan"
    with pytest.raises(TypeError) as info:
        capi.convert(name, 5)
    assert str(info.value) == "can't build TimeSpan from 'int'"


@pytest.mark.parametrize("raw,expected", [
    (pair(0), datetime(1, 1, 1)),
    (pair(MAX_TICKS), datetime(9999, 12, 31, 23, 59, 59, 999999)),
    (pair(ticks(datetime(2024, 2, 29, 13, 14, 15, 161718)) + 9), datetime(2024, 2, 29, 13, 14, 15, 161718)),
    (pair(ticks(datetime(2024, 1, 1)) | UTC), datetime(2024, 1, 1, tzinfo=timezone.utc)),
    (pair(ticks(datetime(2024, 1, 1)) | LOCAL, HOUR), datetime(2024, 1, 1, tzinfo=tz(1))),
    (pair(ticks(datetime(2024, 1, 1)) | 3 << 62, -HOUR // 2), datetime(2024, 1, 1, tzinfo=tz(0, -30))),
])
def test_datetime_from_managed(raw, expected):
    result = probe.write("System.DateTime", raw)
    assert (result, result.tzinfo, result.utcoffset()) == (expected, expected.tzinfo, expected.utcoffset())


def test_datetime_kinds_from_managed():
    assert probe.write("System.DateTime", pair(UTC)).tzinfo is timezone.utc
    assert probe.write("System.DateTime", pair(0)).tzinfo is None


def test_datetime_beyond_the_calendar_from_managed(managed_error):
    with pytest.raises(RuntimeError) as info:
        probe.write("System.DateTime", pair(MAX_TICKS + 1))
    assert managed_error(info).startswith("ValueError: year 10000 is out of range")


def test_datetimeoffset_from_managed(managed_error):
    result = probe.write("System.DateTimeOffset", pair(ticks(datetime(2024, 6, 1, 8)), -7 * HOUR))
    assert (result, result.utcoffset()) == (datetime(2024, 6, 1, 8, tzinfo=tz(-7)), timedelta(hours=-7))
    with pytest.raises(RuntimeError) as info:
        probe.write("System.DateTimeOffset", pair(0, 24 * HOUR))
    assert managed_error(info).startswith("ValueError: offset must be a timedelta strictly between")


@pytest.mark.parametrize("value,expected", [
    (-15, timedelta(microseconds=-1)), (15, timedelta(microseconds=1)), (-864000000000, timedelta(days=-1)),
    (2 ** 63 - 1, timedelta(days=10675199, seconds=10085, microseconds=477580)),
    (-(2 ** 63), -timedelta(days=10675199, seconds=10085, microseconds=477580)),
])
def test_timespan_from_managed(value, expected):
    assert probe.write("System.TimeSpan", value) == expected


def test_timezone_from_managed():
    named = probe.write("System.TimeZoneInfo", struct.pack("<q", HOUR), "CET")
    assert (named, named.tzname(None)) == (tz(1), "CET")
    unnamed = probe.write("System.TimeZoneInfo", struct.pack("<q", -90 * 600000000))
    assert (unnamed, unnamed.tzname(None)) == (tz(-1, -30), "UTC-01:30")
    assert probe.write("System.TimeZoneInfo", struct.pack("<q", 0), "").tzname(None) == ""


@pytest.mark.parametrize("what,value,managed,raw", [
    ("datetime", datetime(2024, 1, 1, 12), "System.DateTime", pair(ticks(datetime(2024, 1, 1, 12)))),
    ("datetime", datetime(2024, 1, 1, 12, tzinfo=tz(2)), "System.DateTimeOffset",
     pair(ticks(datetime(2024, 1, 1, 12)), 2 * HOUR)),
    ("date", date(1, 1, 1), "System.DateTime", pair(0)),
    ("time", time(5), "System.DateTime", pair(5 * HOUR)),
    ("time", time(5, tzinfo=tz(-2)), "System.DateTimeOffset", pair(5 * HOUR, -2 * HOUR)),
])
def test_managed_reads(what, value, managed, raw):
    assert probe.read(what, value) == (managed, raw, None)


def test_managed_read_failures(managed_error):
    with pytest.raises(RuntimeError) as info:
        probe.read("datetime", datetime(2024, 1, 1, tzinfo=FixedZone(ValueError("bad zone"))))
    assert managed_error(info) == "ValueError: bad zone"
    with pytest.raises(RuntimeError) as info:
        probe.read("timespan", timedelta.min)
    assert managed_error(info) == "OverflowError: value too large or too small for .Net TimeSpan"
    assert probe.read("timespan", timedelta(seconds=-1)) == ("System.TimeSpan", -10000000, None)


@pytest.mark.parametrize("what,value", [
    ("datetime", datetime(2024, 7, 8, 9, 10, 11, 121314)),
    ("datetime", datetime(1, 1, 1)),
    ("datetime", datetime(9999, 12, 31, 23, 59, 59, 999999)),
    ("datetime", datetime(2024, 7, 8, 9, 10, tzinfo=tz(5, 30))),
    ("timespan", timedelta(days=-3, seconds=5, microseconds=7)),
    ("timespan", MAX_SPAN),
])
def test_round_trips(what, value):
    result = probe.roundtrip(what, value)
    assert (result, result.utcoffset() if what == "datetime" else None) == (
        value, value.utcoffset() if what == "datetime" else None)
