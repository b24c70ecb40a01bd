"""Integer widths at their limits: the binary converter's overloads chosen by range (the bytes read back tell
which width took the value), its readers at the last start a value fits at and one past, and settable
properties of 8-, 16- and 64-bit widths set to their extremes and read back, one past refused with the
converter's message."""
import io


import tarnex.terrava as tt
from edge_checks import INT32, OUT_OF_RANGE, Raises, check
from tables import reads

C = tt.common
MI = C.formats.mapinfo
BYTES = bytes(range(1, 9))


def got_bytes(value):
    return lambda: bytes(C.BinaryConverter.little_endian.get_bytes(value))


def no_attempt(*texts):
    """The ten-message TypeError of get_bytes: its texts begin with these (the others follow)."""
    return Raises(TypeError, "[" + ", ".join(repr(t) for t in texts), prefix=True)


def read(name, start):
    return lambda: getattr(C.BinaryConverter.little_endian, name)(BYTES, start)


def stored(make, name, value):
    def call():
        target = make()
        setattr(target, name, value)
        return getattr(target, name)
    return call


def text_index():
    return C.io.TextIndex(io.BytesIO(b"ab\ncd\n"), 16)


def uint8_overflow(value):
    return Raises(OverflowError, "value '%d' is out of the UINT8 range" % value)


NEGATIVE_UNSIGNED = Raises(OverflowError, "can't convert negative value to unsigned int")
WIDTHS = [
    # get_bytes: the first attempt whose converter takes the value gives its width.
    ("get_bytes, int16 maximum", got_bytes(2 ** 15 - 1), b"\xff\x7f"),
    ("get_bytes, one above int16", got_bytes(2 ** 15), b"\x00\x80\x00\x00"),
    ("get_bytes, int16 minimum", got_bytes(-2 ** 15), b"\x00\x80"),
    ("get_bytes, one below int16", got_bytes(-2 ** 15 - 1), b"\xff\x7f\xff\xff"),
    ("get_bytes, uint16 maximum goes to int32", got_bytes(2 ** 16 - 1), b"\xff\xff\x00\x00"),
    ("get_bytes, int32 maximum", got_bytes(INT32), b"\xff\xff\xff\x7f"),
    ("get_bytes, one above int32", got_bytes(2 ** 31), b"\x00\x00\x00\x80\x00\x00\x00\x00"),
    ("get_bytes, int32 minimum", got_bytes(-2 ** 31), b"\x00\x00\x00\x80"),
    ("get_bytes, one below int32", got_bytes(-2 ** 31 - 1), b"\xff\xff\xff\x7f\xff\xff\xff\xff"),
    ("get_bytes, uint32 maximum goes to int64", got_bytes(2 ** 32 - 1), b"\xff\xff\xff\xff\x00\x00\x00\x00"),
    ("get_bytes, int64 maximum", got_bytes(2 ** 63 - 1), b"\xff" * 7 + b"\x7f"),
    ("get_bytes, one above int64 goes to uint64", got_bytes(2 ** 63), b"\x00" * 7 + b"\x80"),
    ("get_bytes, int64 minimum", got_bytes(-2 ** 63), b"\x00" * 7 + b"\x80"),
    ("get_bytes, uint64 maximum", got_bytes(2 ** 64 - 1), b"\xff" * 8),
    ("get_bytes, one above uint64", got_bytes(2 ** 64),
     no_attempt("can't build bool from 'int'", "Python int too large to convert to C long")),
    ("get_bytes, one below int64", got_bytes(-2 ** 63 - 1),
     no_attempt("can't build bool from 'int'", "Python int too large to convert to C long")),
    # The readers: the last start a value fits at, one past it, and the 32-bit limits of the start.
    ("to_boolean, last start", read("to_boolean", 7), True),
    ("to_boolean, start at the length", read("to_boolean", 8), OUT_OF_RANGE),
    ("to_int16, last start", read("to_int16", 6), 0x0807),
    ("to_int16, one past the last start", read("to_int16", 7), OUT_OF_RANGE),
    ("to_u_int16, last start", read("to_u_int16", 6), 0x0807),
    ("to_u_int16, one past the last start", read("to_u_int16", 7), OUT_OF_RANGE),
    ("to_char, last start", read("to_char", 6), "\u0807"),
    ("to_char, one past the last start", read("to_char", 7), OUT_OF_RANGE),
    ("to_int32, last start", read("to_int32", 4), 0x08070605),
    ("to_int32, one past the last start", read("to_int32", 5), OUT_OF_RANGE),
    ("to_u_int32, last start", read("to_u_int32", 4), 0x08070605),
    ("to_single, one past the last start", read("to_single", 5), OUT_OF_RANGE),
    ("to_int64, last start", read("to_int64", 0), 0x0807060504030201),
    ("to_int64, one past the last start", read("to_int64", 1), OUT_OF_RANGE),
    ("to_u_int64, one past the last start", read("to_u_int64", 1), OUT_OF_RANGE),
    ("to_double, one past the last start", read("to_double", 1), OUT_OF_RANGE),
    ("to_int32, start -1", read("to_int32", -1), OUT_OF_RANGE),
    ("to_int32, start at the 32-bit maximum", read("to_int32", INT32), OUT_OF_RANGE),
    ("to_int32, start 2**31", read("to_int32", 2 ** 31),
     Raises(OverflowError, "value '2147483648' is out of the INT32 range")),
    ("to_int32, start below the 32-bit range", read("to_int32", -2 ** 31 - 1),
     Raises(OverflowError, "value '-2147483649' is out of the INT32 range")),
    ("to_s_byte, uint8 maximum", lambda: C.BinaryConverter.little_endian.to_s_byte(255), -1),
    ("to_s_byte, uint8 minimum", lambda: C.BinaryConverter.little_endian.to_s_byte(0), 0),
    ("to_s_byte, one above uint8", lambda: C.BinaryConverter.little_endian.to_s_byte(256), uint8_overflow(256)),
    ("to_s_byte, one below uint8", lambda: C.BinaryConverter.little_endian.to_s_byte(-1), NEGATIVE_UNSIGNED),
    # Settable properties of each width, at their extremes and one past.
    ("datum id, int16 maximum", stored(MI.Datum, "id", 2 ** 15 - 1), 2 ** 15 - 1),
    ("datum id, int16 minimum", stored(MI.Datum, "id", -2 ** 15), -2 ** 15),
    ("datum id, one above int16", stored(MI.Datum, "id", 2 ** 15),
     Raises(OverflowError, "value '32768' is out of the INT16 range")),
    ("datum id, one below int16", stored(MI.Datum, "id", -2 ** 15 - 1),
     Raises(OverflowError, "value '-32769' is out of the INT16 range")),
    ("ellipsoid id, uint8 maximum", stored(MI.Datum, "ellipsoid_id", 255), 255),
    ("ellipsoid id, one above uint8", stored(MI.Datum, "ellipsoid_id", 256), uint8_overflow(256)),
    ("ellipsoid id, one below uint8", stored(MI.Datum, "ellipsoid_id", -1), NEGATIVE_UNSIGNED),
    ("projection id, uint8 maximum", stored(MI.CoordinateSystem, "projection_id", 255), 255),
    ("projection id, uint8 minimum", stored(MI.CoordinateSystem, "projection_id", 0), 0),
    ("projection id, one above uint8", stored(MI.CoordinateSystem, "projection_id", 256), uint8_overflow(256)),
    ("text index position, int64 maximum", stored(text_index, "position", 2 ** 63 - 1), 2 ** 63 - 1),
    ("text index position, one above int64", stored(text_index, "position", 2 ** 63),
     Raises(OverflowError, "int too big to convert")),
]


@reads("WIDTHS", "name, call, expected")
def test_integer_widths_at_their_limits(name, call, expected):
    check(call, expected)
