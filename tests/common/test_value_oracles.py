"""What the common module's values compute, against Python's own: distances and order of coordinates against
`math` and tuple order, rectangles' corners and areas against plain arithmetic (y grows downwards), bounding
rectangles against min and max, the binary converter against `struct` in both byte orders, and the number
helpers against `math`."""
import decimal
import math
import struct

import pytest

import support
import tarnex.terrava as tt
from floats import ulp

hypothesis = support.oracle("hypothesis")
st = hypothesis.strategies
given = hypothesis.given

c = tt.common
FINITE = st.floats(min_value=-1e150, max_value=1e150, allow_nan=False)


@given(FINITE, FINITE, FINITE, FINITE)
def test_coordinates_measure_and_order_as_math_does(x0, y0, x1, y1):
    a, b = c.Coordinate(x0, y0), c.Coordinate(x1, y1)
    # Within one unit in the last place of the length of the rounded differences, taken to 60 digits (CPython's
    # own hypot is correctly rounded from 3.10 only, and a few last places off before): that unit is the least
    # subnormal's among the subnormals.
    with decimal.localcontext() as digits:
        digits.prec = 60
        exact = float((decimal.Decimal(x0 - x1) ** 2 + decimal.Decimal(y0 - y1) ** 2).sqrt())
    assert abs(a.distance_to(b) - exact) <= ulp(exact), (a.distance_to(b), exact)
    assert a.compare_to(b) == ((x0, y0) > (x1, y1)) - ((x0, y0) < (x1, y1))
    assert a.nearly_equal(b) is (abs(x0 - x1) < 1e-9 and abs(y0 - y1) < 1e-9)
    assert (a == b) is (x0 == x1 and y0 == y1) and a.equals(b) is (a == b)


@given(FINITE, FINITE, st.floats(0, 1e150), st.floats(0, 1e150))
def test_rectangles_corners_centre_and_area(x, y, width, height):
    r = c.Rectangle(x, y, width, height)
    corners = {"top_left": (x, y), "top_right": (x + width, y), "bottom_left": (x, y + height),
               "bottom_right": (x + width, y + height), "center": (x + width / 2, y + height / 2)}
    assert {k: (getattr(r, k).x, getattr(r, k).y) for k in corners} == corners
    assert r.area == width * height and (r.size.width, r.size.height) == (width, height)


@given(st.lists(st.tuples(FINITE, FINITE), min_size=1, max_size=8), st.tuples(FINITE, FINITE))
def test_a_bounding_rectangle_grows_to_min_and_max(points, probe):
    box = c.BoundingRectangle(*points[0], *points[0])
    for x, y in points[1:]:
        box.grow(x, y)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    assert (box.x_min, box.y_min, box.x_max, box.y_max) == (min(xs), min(ys), max(xs), max(ys))
    assert (box.width, box.height) == (max(xs) - min(xs), max(ys) - min(ys))
    inside = min(xs) <= probe[0] <= max(xs) and min(ys) <= probe[1] <= max(ys)
    assert box.contains(*probe) is inside and all(box.contains(x, y) for x, y in points)


ORDERS = {"little_endian": "<", "big_endian": ">"}
# method: its struct format
READS = {"to_boolean": "?", "to_char": "H", "to_int16": "h", "to_u_int16": "H", "to_int32": "i", "to_u_int32": "I",
         "to_int64": "q", "to_u_int64": "Q", "to_single": "f", "to_double": "d"}


@pytest.mark.parametrize("order", ORDERS)
@pytest.mark.parametrize("method", READS)
def test_the_binary_converter_reads_as_struct_unpacks(order, method):
    fmt = ORDERS[order] + READS[method]
    converter = getattr(c.BinaryConverter, order)

    @given(st.binary(min_size=struct.calcsize(fmt), max_size=24), st.data())
    def check(data, draw):
        start = draw.draw(st.integers(0, len(data) - struct.calcsize(fmt)))
        expected = struct.unpack_from(fmt, data, start)[0]
        if method == "to_char":
            if 0xD800 <= expected < 0xE000:  # half a pair is no character (strict decoding)
                with pytest.raises(UnicodeDecodeError):
                    converter.to_char(bytearray(data), start)
                return
            expected = chr(expected)
        got = getattr(converter, method)(bytearray(data), start)
        if isinstance(expected, float) and math.isnan(expected):
            assert math.isnan(got)
        else:
            assert type(got) is type(expected) and got == expected

    check()


# width of the integer the call's value selects: (struct format, smallest, largest value of the draw)
WRITES = [("h", -2 ** 15, 2 ** 15 - 1), ("i", 2 ** 15, 2 ** 31 - 1), ("q", 2 ** 31, 2 ** 63 - 1),
          ("Q", 2 ** 63, 2 ** 64 - 1)]


@pytest.mark.parametrize("order", ORDERS)
@pytest.mark.parametrize("fmt, low, high", WRITES)
def test_the_binary_converter_writes_as_struct_packs(order, fmt, low, high):
    converter = getattr(c.BinaryConverter, order)

    @given(st.integers(low, high))
    def check(value):
        assert converter.get_bytes(value) == struct.pack(ORDERS[order] + fmt, value)

    check()
    assert converter.get_bytes(True) == b"\x01" and converter.get_bytes(value=1.5) == struct.pack(ORDERS[order] + "f", 1.5)


@given(FINITE)
def test_degrees_and_radians_as_math_converts_them(value):
    n = c.NumberOperations
    # Each within a unit and a half in the last place of the exact conversion by the double nearest pi (two
    # roundings, or one by a rounded factor), so within three of each other: among the subnormals, of the least.
    for got, want in ((n.degrees_to_radians(value), math.radians(value)),
                      (n.radians_to_degrees(value), math.degrees(value))):
        assert abs(got - want) <= 3 * ulp(want), (value, got, want)


@given(FINITE, FINITE, FINITE)
def test_clamp_and_nearly_equal(value, a, b):
    n = c.NumberOperations
    low, high = min(a, b), max(a, b)
    assert n.clamp(value, low, high) == min(max(value, low), high)
    assert n.nearly_equal(value, a, abs(b)) is (abs(value - a) <= abs(b))
