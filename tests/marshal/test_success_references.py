"""Conversions that succeed leave nothing behind: each row converts one managed value of a kind into its
Python object many times over and drops it, and the interpreter's allocated blocks (and, on a debug
interpreter, its total reference count) must not grow with the number of conversions, as the refusal table
checks it for refusals; nor the references of the shared objects it touches, those of every conversion
(reference_growth.SHARED) and what two answers of the row share (a cached zone, a singleton it returns).
Every row checks its answer once against an independent expectation, so that it keeps reaching the success
it is about."""
import datetime
import decimal
import struct
import sys
import uuid

import pytest

import _standin_probe as probe
import _terrava_testcapi as capi
import tarnex.terrava as tt
from reference_growth import assert_flat

HOUR = 36000000000
UTC_KIND, LOCAL_KIND = 1 << 62, 2 << 62
TICKS = (datetime.datetime(2024, 1, 1, 12) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10


def pair(a, b=0):
    return struct.pack("<Qq", a, b)


def written(kind, raw, *name):
    return lambda: probe.write(kind, raw, *name)


def at_noon(offset_hours):
    return datetime.datetime(2024, 1, 1, 12, tzinfo=datetime.timezone(datetime.timedelta(hours=offset_hours)))


SR = tt.spatialreferencing
X = tt.formats.xyztile
SMALL_RASTER = X.XyzTiles(X.XyzConnection("t/{z}/{x}/{y}")).get_tile(1, 0, 0, 2).as_raster()
SMILE = "a\U0001F600\u00e9"


def unit_name():
    return SR.Unit(SMILE, 2.0, None).name


def dumped_cell():
    return SMALL_RASTER.get_values_dump(None)[3][2]


# name: (one conversion, what it must give)
ROWS = {
    "DateTimeOffset": (written("System.DateTimeOffset", pair(TICKS, 2 * HOUR)), at_noon(2)),
    "DateTimeOffset of a negative offset": (written("System.DateTimeOffset", pair(TICKS, -5 * HOUR // 2)),
                                            at_noon(-2.5)),
    "UTC DateTime": (written("System.DateTime", pair(TICKS | UTC_KIND)),
                     datetime.datetime(2024, 1, 1, 12, tzinfo=datetime.timezone.utc)),
    "local DateTime": (written("System.DateTime", pair(TICKS | LOCAL_KIND, HOUR)), at_noon(1)),
    "DateTime of no kind": (written("System.DateTime", pair(TICKS)), datetime.datetime(2024, 1, 1, 12)),
    "time span": (written("System.TimeSpan", -15), datetime.timedelta(microseconds=-1)),
    "named time zone": (written("System.TimeZoneInfo", struct.pack("<q", HOUR), "CET"),
                        datetime.timezone(datetime.timedelta(hours=1), "CET")),
    "unnamed time zone": (written("System.TimeZoneInfo", struct.pack("<q", -90 * 600000000)),
                          datetime.timezone(datetime.timedelta(minutes=-90))),
    "decimal": (written("System.Decimal", struct.pack("<4I", 12345, 0, 0, 3 << 16 | 1 << 31)),
                decimal.Decimal("-12.345")),
    "decimal of 96 bits": (written("System.Decimal", struct.pack("<4I", 2 ** 32 - 1, 2 ** 32 - 1, 2 ** 32 - 1, 28 << 16)),
                           decimal.Decimal("7.9228162514264337593543950335")),
    "Guid": (written("System.Guid", bytes(range(16))), uuid.UUID(bytes_le=bytes(range(16)))),
    "version of four parts": (lambda: capi.version_to_tuple(4, 1, 2 ** 31 - 1, 3, 4), (1, 2 ** 31 - 1, 3, 4)),
    "version of two parts": (lambda: capi.version_to_tuple(2, 7, 0), (7, 0)),
    "char": (written("System.Char", 0x00E9), "\u00e9"),
    "string with a surrogate pair": (written("System.String", SMILE), SMILE),
    "string of a member": (unit_name, SMILE),
    "array of wrapped objects": (lambda: SMALL_RASTER.get_values_dump(None), 4),
    "item of an array": (dumped_cell, float((1 + 1 + 85 * 2) % 256)),
    "wrapped class object": (lambda: SR.Unit.degree, 0.0174532925199433),
    "wrapped value object": (lambda: tt.common.Coordinate.max_value, (sys.float_info.max, sys.float_info.max)),
    "interface result": (lambda: SMALL_RASTER.no_data_values, None),
}


def same(got, expected):
    """The answer against its expectation: exact types and values, a zone's name and offset too."""
    if isinstance(expected, datetime.datetime):
        return (type(got) is datetime.datetime and got == expected and got.utcoffset() == expected.utcoffset() and
                (expected.tzinfo is not datetime.timezone.utc or got.tzinfo is datetime.timezone.utc))
    if isinstance(expected, datetime.tzinfo):
        return type(got) is datetime.timezone and got == expected and got.tzname(None) == expected.tzname(None)
    if isinstance(expected, decimal.Decimal):
        return type(got) is decimal.Decimal and got.as_tuple() == expected.as_tuple()
    if isinstance(got, tt._wrpgen._generic._ArrayWrapper_5C19B3B2):
        return len(got) == expected
    if isinstance(got, SR.Unit):
        return got.factor == expected
    if isinstance(got, tt.common.Coordinate):
        return (got.x, got.y) == expected
    if isinstance(got, tt.raster.IRasterValues):
        return expected is None or got[0] == expected
    return type(got) is type(expected) and got == expected


def parts(answer):
    """The answer and the objects it holds that another answer may share: its zone, its type."""
    return [answer, getattr(answer, "tzinfo", None), type(answer)]


def shared_by(first, second):
    """What two answers of one conversion share: objects the conversion keeps and hands out again."""
    return [a for a, b in zip(parts(first), parts(second)) if a is b]


@pytest.mark.parametrize("row", ROWS)
def test_a_success_leaves_no_reference_behind(row):
    convert, expected = ROWS[row]
    got = convert()
    assert same(got, expected), (got, expected)
    shared = shared_by(got, convert())
    del got
    assert_flat(convert, "conversions", shared)
