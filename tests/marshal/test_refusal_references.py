"""Refusals leave nothing behind: each row refuses one value many times over, and the interpreter's allocated
blocks (and, on a debug interpreter, its total reference count) must not grow with the number of refusals, as
CPython's own refleak runs check it. The values are made afresh for every refusal, and so are the answers of
their methods (a tzinfo's offset, a path's text, a UUID's bytes, an index), so that a reference kept to what
was given or to what the converter made itself shows as growth. A reference kept to a shared object (the
exception's type, a singleton, a small int, an interned name: reference_growth.SHARED, and the objects the rows
share below) shows as growth of its count."""
import datetime
import decimal
import enum
import os
import sys
import sysconfig
import uuid

import pytest

import _terrava_testcapi as capi
import standin
import tarnex.terrava as tt
from reference_growth import assert_flat


def fresh(n):
    """A new int object of the value (constants would be shared)."""
    return int(str(n))


def fresh_text(text):
    return "".join(list(text))


class FreshIndex:
    """An index whose __index__ answers a new large integer."""

    def __index__(self):
        return fresh(2 ** 80)


class FreshFloat(float):
    pass


class FloatAnswerer:
    """Answers a float subclass from __float__: still no number a floating-point parameter takes."""

    def __float__(self):
        return FreshFloat(1.5)


class PathAnswer:
    def __init__(self, answer):
        self.answer = answer

    def __fspath__(self):
        return self.answer()


class Zone(datetime.tzinfo):
    def __init__(self, answer):
        self.answer = answer

    def utcoffset(self, moment):
        return self.answer()


class ShortUuid(uuid.UUID):
    """A UUID whose bytes_le answers fresh bytes of the wrong size."""

    @property
    def bytes_le(self):
        return bytes(bytearray(15))


class DecimalAnswer(decimal.Decimal):
    """A Decimal whose as_tuple answers a fresh tuple of digits beyond what 96 bits hold."""

    def as_tuple(self):
        return decimal.DecimalTuple(0, tuple([9] * 40), 0)


def converter(name, make):
    return lambda: capi.convert(name, make())


def moment(answer):
    return lambda: datetime.datetime(2024, 1, 2, 3, 4, 5, tzinfo=Zone(answer))


SR = tt.spatialreferencing
AXIS = SR.Axis("x", SR.AxisDirection.EAST)
FontStyle = tt.rendering.labelings.FontStyle
LABELING = tt.rendering.labelings.SimpleLabeling()


def set_font_style(value):
    LABELING.font_style = value


def local_system(axes):
    return lambda: SR.SpatialReferenceSystem.create_local("x", None, None, axes(), None)


def list_view():
    return SR.SpatialReferenceSystem.create_from_epsg(3857).as_projected.projection.parameters_names


VIEW = list_view()
FEATURE = standin.new_wrapped(tt.Feature, "Tarnex.Terrava.Feature")
ATTRIBUTE = tt.FeatureAttribute("w", tt.AttributeDataType.INTEGER)


def set_width(value):
    ATTRIBUTE.width = value

# name: (one refusal, the exception it raises, a text of its message that shows which refusal it was)
ROWS = {
    # integers of each width: out of range, and of no integer type
    "int8 beyond its range": (converter("int8", lambda: fresh(2 ** 7)), OverflowError, "out of the INT8 range"),
    "uint8 beyond its range": (converter("uint8", lambda: fresh(2 ** 8)), OverflowError, "out of the UINT8 range"),
    "int16 beyond its range": (converter("int16", lambda: fresh(-2 ** 15 - 1)),
                               OverflowError, "out of the INT16 range"),
    "uint16 beyond its range": (converter("uint16", lambda: fresh(2 ** 16)), OverflowError, "out of the UINT16 range"),
    "int32 beyond its range": (converter("int32", lambda: fresh(2 ** 40)), OverflowError, "out of the INT32 range"),
    "uint32 beyond its range": (converter("uint32", lambda: fresh(2 ** 32)), OverflowError, "out of the UINT32 range"),
    "int64 beyond 64 bits": (converter("int64", lambda: fresh(2 ** 70)), OverflowError, "too big to convert"),
    "uint64 of a negative value": (converter("uint64", lambda: fresh(-2 ** 70)),
                                   OverflowError, "negative int to unsigned"),
    "int32 of an index": (converter("int32", FreshIndex), TypeError, "integer argument expected, got 'FreshIndex'"),
    "int64 of a float": (converter("int64", lambda: float(fresh(3))),
                         TypeError, "integer argument expected, got 'float'"),
    # floating-point numbers and booleans
    "double of an int beyond 64 bits": (converter("double", lambda: fresh(-2 ** 70)),
                                        OverflowError, "negative int to unsigned"),
    "float of what answers a float subclass": (converter("float", FloatAnswerer),
                                               TypeError, "numeric argument expected, got 'FloatAnswerer'"),
    "double of a str": (converter("double", lambda: fresh_text("1.5")),
                        TypeError, "numeric argument expected, got 'str'"),
    "bool of an int": (converter("bool", lambda: fresh(2 ** 70)), TypeError, "can't build bool from 'int'"),
    # strings, paths and bytes
    "string of bytes": (converter("string", lambda: bytes(bytearray(b"ab"))),
                        TypeError, "can't build String from 'bytes'"),
    "path answering bytes with a null": (converter("strorpath", lambda: PathAnswer(lambda: bytes(bytearray(b"a\0b")))),
                                         ValueError, "embedded null"),
    "path answering an int": (converter("strorpath", lambda: PathAnswer(lambda: fresh(2 ** 70))),
                              TypeError, "__fspath__() to return str or bytes"),
    "string of a path answering text": (converter("string", lambda: PathAnswer(lambda: fresh_text("ab"))),
                                        TypeError, "can't build String from 'PathAnswer'"),
    "bytes of a strided view": (converter("bytes", lambda: memoryview(bytearray(b"abcd"))[::2]),
                                BufferError, "can't get internal buffer"),
    "bytes of a str": (converter("bytes", lambda: fresh_text("ab")), TypeError, "can't build byte[] from 'str'"),
    # dates and times
    "datetime whose offset is of the wrong type": (converter("datetimeoffset", moment(lambda: [fresh(1)])),
                                                   TypeError, "utcoffset() return wrong value"),
    "datetime whose offset is too large": (converter("datetime", moment(lambda: datetime.timedelta(days=10 ** 8))),
                                           OverflowError, "too large or too small utc offset"),
    "datetime whose offset raises": (converter("datetime_ex", moment(lambda: {}[fresh_text("x")])), KeyError, "'x'"),
    "time whose offset is of the wrong type": (
        converter("time_offset", lambda: datetime.time(1, 2, tzinfo=Zone(lambda: fresh_text("1h")))),
        TypeError, "utcoffset() return wrong value"),
    "date of a str": (converter("date", lambda: fresh_text("2024-01-02")),
                      TypeError, "can't build DateTime from 'str'"),
    "time span of a float": (converter("timespan", lambda: float(fresh(2))),
                             TypeError, "can't build TimeSpan from 'float'"),
    # decimals, Guids, versions and characters
    "decimal beyond 96 bits": (converter("decimal", lambda: decimal.Decimal(fresh_text("9" * 40))),
                               OverflowError, "too large for .Net decimal"),
    "decimal whose tuple is beyond 96 bits": (converter("decimal", lambda: DecimalAnswer(fresh_text("1"))),
                                              OverflowError, "too large for .Net decimal"),
    "decimal of a float": (converter("decimal", lambda: float(fresh(2))),
                           TypeError, "can't build Decimal from 'float'"),
    "Guid whose bytes are short": (converter("guid", lambda: ShortUuid(int=fresh(2 ** 100))),
                                   TypeError, "can't build Guid from 'ShortUuid'"),
    "Guid of a str": (converter("guid", lambda: fresh_text("0" * 32)), TypeError, "can't build Guid from 'str'"),
    "version with a part beyond 32 bits": (converter("version", lambda: (fresh(1), fresh(2 ** 40))),
                                           OverflowError, "out of the INT32 range"),
    "version with a part beyond 64 bits": (converter("version", lambda: (fresh(1), fresh(2 ** 70))),
                                           OverflowError, "too large to convert"),
    "version with a negative part": (converter("version", lambda: (fresh(1), fresh(-2 ** 40))),
                                     ValueError, "greater or equal zero"),
    "version of five parts": (converter("version", lambda: tuple(fresh(2 ** 40 + i) for i in range(5))),
                              ValueError, "at most 4 elements (5 given)"),
    "char of two units": (converter("char", lambda: fresh_text("ab")), TypeError, "one UTF-16 code unit"),
    "char outside the basic plane": (converter("char", lambda: fresh_text("\U0001F600")),
                                     TypeError, "one UTF-16 code unit"),
    # enumerations
    "enumeration of a plain int": (lambda: set_font_style(fresh(2 ** 70)),
                                   TypeError, "can't build FontStyle value from 'int'"),
    "enumeration of another enumeration": (lambda: SR.Axis(fresh_text("x"), FontStyle.BOLD),
                                           TypeError, "can't build AxisDirection value from 'FontStyle'"),
    "enumeration member beyond 64 bits": (lambda: set_font_style(FontStyle(fresh(2 ** 70))),
                                          OverflowError, "too large to convert"),
    # object parameters, nullable and by-reference ones
    "object of no variant": (lambda: FEATURE.set_value(fresh_text("a"), object()), TypeError, "unknown variant type"),
    "object of a complex number": (lambda: FEATURE.set_value(fresh_text("a"), complex(fresh(1), 1)),
                                   TypeError, "unknown variant type"),
    "nullable beyond its range": (lambda: set_width(fresh(2 ** 40)), OverflowError, "out of the INT32 range"),
    "nullable of a str": (lambda: set_width(fresh_text("7")), TypeError, "integer argument expected, got 'str'"),
    "by reference of a tuple": (lambda: tt.GeoConvert.try_parse_point_text(fresh_text("1,2"), (None,)),
                                TypeError, "not 'tuple'"),
    "by reference of a wrong element": (lambda: tt.GeoConvert.try_parse_point_text(fresh_text("1,2"), [fresh(2 ** 70)]),
                                        TypeError, "can't build IPoint value from 'int'"),
    # sequences and generic arguments
    "list index beyond Py_ssize_t": (lambda: VIEW[FreshIndex()], IndexError, "index-sized integer"),
    "list insert at an index beyond Py_ssize_t": (lambda: VIEW.insert(FreshIndex(), fresh_text("a")),
                                                  OverflowError, "too large to convert"),
    "list repeated beyond Py_ssize_t": (lambda: VIEW * FreshIndex(), OverflowError, "index-sized integer"),
    "list slice assigned a sequence of another size": (lambda: VIEW.__setitem__(slice(0, 1), [fresh_text("a")] * 3),
                                                       ValueError, "sequence of size 3 to extended slice of size 1"),
    "collection of a wrong element": (local_system(lambda: [AXIS, fresh(2 ** 70)]),
                                      RuntimeError, "TypeError: can't build Axis value from 'int'"),
    "collection of a non-iterable": (local_system(lambda: fresh(2 ** 70)),
                                     TypeError, "can't build ICollection value from 'int'"),
    "collection of an iterator": (local_system(lambda: iter([AXIS])),
                                  TypeError, "can't build ICollection value from 'list_iterator'"),
    "generic list of a wrong element": (lambda: capi.interop_arg("gn_list", fresh(2 ** 70)),
                                        TypeError, "can't build List value from 'int'"),
    "generic iterable of a wrapper of another type": (
        lambda: capi.interop_arg("gn_iterable", tt.Extent()),
        TypeError, "can't build IEnumerable value from 'tarnex.terrava.Extent'"),
    # overload groups: no attempt matches
    "group of one attempt": (lambda: tt.raster.RasterRect(fresh(2 ** 70), 1, 1, 1),
                             OverflowError, "too large to convert"),
    "group of several attempts": (lambda: tt.geometries.Point(fresh_text("a"), fresh_text("b")),
                                  TypeError, "\"numeric argument expected, got 'str'\""),
    "group of several attempts by keyword": (lambda: tt.geometries.Point(x=fresh_text("a"), y=fresh(2 ** 70)),
                                             TypeError, "\"numeric argument expected, got 'str'\""),
    "group of attempts with their tests": (lambda: capi.group4(FreshFloat(2.5)),
                                           TypeError, "\"can't build String from 'FreshFloat'\""),
}


def refuse(call, error, text):
    try:
        call()
    except error as e:
        assert text in str(e), str(e)
        return
    raise AssertionError("%r was not refused with %s" % (call, error.__name__))


# The objects the rows share, whose references a refusal may keep.
TOUCHED = [AXIS, VIEW, FEATURE, ATTRIBUTE, LABELING, FontStyle.BOLD, SR.AxisDirection.EAST, IndexError]


@pytest.mark.parametrize("row", ROWS)
def test_a_refusal_leaves_no_reference_behind(row):
    refusal = ROWS[row]
    assert_flat(lambda: refuse(*refusal), "refusals", TOUCHED)


@pytest.mark.skipif(not os.environ.get("TARNEX_PYTHON_LABEL", "").endswith("-dbg"), reason="not a debug build")
def test_a_debug_build_counts_every_reference():
    """The debug interpreter's build has the debug ABI, so that the rows above count references too."""
    assert sys.abiflags == "d" and hasattr(sys, "gettotalrefcount")
    assert tt.__file__.endswith(sysconfig.get_config_var("EXT_SUFFIX")) and "d-" in os.path.basename(tt.__file__)
