"""Equal values hash equal, for every value type of the package that Python code can build with chosen fields:
doubles (signed zeros, NaN, infinities), integers, texts, characters and enumeration members. Python's sets and
dicts rely on it; a hash that leaves a field out is sound but makes every value of that field collide, so the
doubles must reach the hash as well."""
import math

import pytest

import support
import tarnex.terrava as tt

hypothesis = support.oracle("hypothesis")
st = hypothesis.strategies
given = hypothesis.given

c = tt.common
WKT = tt.common.formats.wkt
DBASE = tt.common.formats.dbase
MAP = tt.common.formats.mapinfo.tabformat.map

DOUBLE = st.floats(allow_nan=True, allow_infinity=True)
INT32 = st.integers(-2 ** 31, 2 ** 31 - 1)
# Characters drawn as code points (Hypothesis's own text strategies keep a cache in the working directory).
CHAR = st.one_of(st.integers(0x20, 0xD7FF), st.integers(0xE000, 0xFFFF)).map(chr)
TEXT = st.lists(CHAR, max_size=8).map("".join)


def member(enum):
    return st.sampled_from(list(enum))


# type: (its fields, the value made of them)
TYPES = {
    "Coordinate": ([DOUBLE] * 2, c.Coordinate),
    "Size": ([DOUBLE] * 2, c.Size),
    "Rectangle": ([DOUBLE] * 4, c.Rectangle),
    "CircularArc": ([DOUBLE] * 6, c.CircularArc),
    "Tetragon": ([DOUBLE] * 5, tt.labeling.Tetragon),
    "Measurement": ([DOUBLE, member(tt.rendering.Unit)], tt.rendering.Measurement),
    "WktToken": ([member(WKT.WktTokenType), TEXT, INT32], WKT.WktToken),
    "DBaseField": ([TEXT, CHAR, INT32, INT32, INT32], DBASE.DBaseField),
    "MapCoordinatesSection": ([INT32] * 2, MAP.MapCoordinatesSection),
    "RasterExpressionContext": ([INT32] * 2, tt.raster.RasterExpressionContext),
}


def twin(value):
    """Another representation of an equal field: a zero of the other sign, a NaN of its own."""
    if isinstance(value, float) and value == 0:
        return -value
    if isinstance(value, float) and math.isnan(value):
        return float("nan")
    if isinstance(value, str):
        return "".join(list(value))  # a new object of the same text
    return value


@pytest.mark.parametrize("name", TYPES)
def test_equal_values_hash_equal(name):
    fields, make = TYPES[name]

    @given(st.tuples(*fields), st.lists(st.booleans(), min_size=len(fields), max_size=len(fields)))
    def check(values, swap):
        a = make(*values)
        b = make(*[twin(v) if s else v for v, s in zip(values, swap)])
        assert hash(a) == hash(a)
        if not any(isinstance(v, float) and math.isnan(v) for v in values):
            assert a == b and not a != b
        if a == b:
            assert hash(a) == hash(b), (values, swap)

    check()


@pytest.mark.parametrize("name", TYPES)
def test_any_two_equal_values_hash_equal(name):
    fields, make = TYPES[name]
    # Small pools make equal pairs common among independent draws.
    small = {id(DOUBLE): st.sampled_from([0.0, -0.0, 1.5, float("nan"), float("inf")]),
             id(INT32): st.sampled_from([0, -1, 2 ** 31 - 1]), id(TEXT): st.sampled_from(["", "a", "\u00e9"]),
             id(CHAR): st.sampled_from(["C", "N"])}
    pooled = [small.get(id(f), f) for f in fields]

    @given(st.tuples(*pooled), st.tuples(*pooled))
    def check(x, y):
        a, b = make(*x), make(*y)
        assert (a == b) == (not a != b)
        if a == b:
            assert hash(a) == hash(b), (x, y)

    check()


@pytest.mark.parametrize("name, zero, negative_zero", [
    ("Coordinate", (0.0, 1.0), (-0.0, 1.0)),
    ("Size", (2.0, 0.0), (2.0, -0.0)),
    ("Measurement", (0.0, tt.rendering.Unit.POINTS), (-0.0, tt.rendering.Unit.POINTS)),
])
def test_signed_zeros_are_one_value(name, zero, negative_zero):
    make = TYPES[name][1]
    a, b = make(*zero), make(*negative_zero)
    assert a == b and hash(a) == hash(b) and len({a, b}) == 1


@pytest.mark.parametrize("name, rest", [
    ("Coordinate", (1.0,)), ("Size", (1.0,)), ("Rectangle", (1.0, 2.0, 3.0)), ("Tetragon", (1.0, 2.0, 3.0, 4.0)),
    ("Measurement", (tt.rendering.Unit.PIXELS,)),
])
def test_the_doubles_reach_the_hash(name, rest):
    make = TYPES[name][1]
    values = [make(float(i), *rest) for i in range(64)]
    assert len({hash(v) for v in values}) > 48
