"""GeoJSON numbers read as Python's `json` and `float` read them, wherever they stand: a coordinate reads as the
nearest double, one beyond the doubles as inf or 0.0 (as WKT and KML read it), and a number in a property, never
read, opens with its feature whatever it is. The numbers where readers go wrong: hundreds of zeros after the
point, exponents past a double's, the subnormals and their halfway points, the largest double and the halfway
point above it, integers of hundreds of digits, negative zeros. A number the grammar stops within fails where
`json` stops. A string's escaped quotes and backslashes keep the digits after them in the string, and the numbers
after the string numbers, as `json` reads them."""
import json

import pytest

from geojson_places import layer_of, named_where_json_stops, refusal

LARGEST = 2 ** 1024 - 2 ** 971
HALF_LEAST = "0." + str(5 ** 1075).rjust(1075, "0")  # 2 ** -1075

NUMBERS = (["0." + "0" * zeros + "7" for zeros in range(323, 349)] + [
    "1e400", "-1e400", "1E+400", "0e400", "1e-400", "-1e-400", "0." + "0" * 400 + "1e400",
    "2.4703282292062327e-324",  # just below the halfway point between 0 and the least subnormal: 0.0
    "2.4703282292062328e-324",  # just above it: 5e-324
    "4.9406564584124654e-324", "-5e-324", "2.2250738585072011e-308", "2.2250738585072014e-308",
    "1.7976931348623157e308",  # the largest double
    "1.7976931348623158e308", "1.7976931348623159e308",  # rounds to it, and past its halfway point to inf
    "1" + "0" * 400, "-" + "9" * 309,
    str(LARGEST), str(LARGEST + 2 ** 970 - 1), str(LARGEST + 2 ** 970),  # in full: it, below its halfway point, at it
    HALF_LEAST, HALF_LEAST + "1",  # the halfway point between 0 and the least subnormal, in full, and past it
    "9007199254740993", "123456789012345678901234567890", "0.1", "-0", "-0.0", "-0e-5", "1e308", "1E-7",
])


def short(number):
    """A row's name: a long number by its ends and its length."""
    return number if len(number) <= 24 else "%s..%s(%d)" % (number[:6], number[-4:], len(number))


def texts(number):
    """A feature with `number` in its coordinates (its X), and one with it in a property only."""
    return ('{"type": "Feature", "geometry": {"type": "Point", "coordinates": [%s, 1.5]}}' % number,
            '{"type": "Feature", "properties": {"n": [%s, {"m": %s}]}, "geometry": {"type": "Point", "coordinates": '
            '[2, 3]}}' % (number, number))


def features(text):
    with layer_of(text) as layer:
        return [(json.loads(str(f)), f.geometry.x, f.geometry.y) for f in layer]


@pytest.mark.parametrize("number", NUMBERS, ids=short)
def test_a_number_reads_as_json_reads_it_in_a_coordinate_and_in_a_property(no_leak, number):
    coordinate, property = texts(number)
    want = float(number)
    ((record, x, y),) = features(coordinate)
    assert (repr(x), y) == (repr(want), 1.5)  # the sign of a zero, and inf, too
    assert record == json.loads(coordinate)
    ((record, x, y),) = features(property)
    assert (x, y, record) == (2.0, 3.0, json.loads(property))


# Numbers the grammar stops within, each where `json` stops too.
CUT = ["1.", "-", "-.5", "1e", "1e+", "1.e5", ".5", "+1", "01", "-01", "1e400e", "0x10", "1.5.2", "1e5.5",
       "0." + "0" * 348 + "e"]


@pytest.mark.parametrize("number", CUT, ids=short)
def test_a_number_the_grammar_stops_within_fails_where_json_stops(no_leak, number):
    for text in texts(number):
        with pytest.raises(json.JSONDecodeError):
            json.loads(text)
        assert named_where_json_stops(text, refusal(text)), refusal(text)


# Strings whose escapes keep a quote, a backslash and the digits and signs after them inside the string: the
# reader tells the numbers it reads from their text by where the strings end, so a string read as ending at an
# escaped quote (or going on past an escaped backslash) would show its digits as another number's, and the
# numbers after it as a string's.
ESCAPED = [r'"a\"12"', r'"\\"', r'"\\\"-5"', r'"\"\"0"', r'"12\\\\"', r'"\\\\\"1e400"', r'"\u0022 7"', r'"\/-1"',
           r'"\\\\"', r'"x\\\"\\"']


@pytest.mark.parametrize("string", ESCAPED)
def test_a_string_with_escapes_reads_as_json_reads_it_and_the_numbers_after_it(no_leak, string):
    value = json.loads(string)
    named = '{"type": "Feature", "geometry": {"type": %s, "coordinates": [1e400, 2]}}' % string
    assert refusal(named) == ("Proxy error(FormatException): Invalid GeoJSON geometry on line 1: unknown geometry "
                              "type '%s'" % value)
    after = ('{"type": "Feature", "properties": {"k": %s, %s: [-1e400, 12]}, "geometry": {"type": "Point", '
             '"coordinates": [1e400, -20]}}' % (string, string))
    ((record, x, y),) = features(after)
    assert (x, y) == (float("inf"), -20.0) and record == json.loads(after)
