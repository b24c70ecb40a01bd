"""The value types of the common module, Coordinate's converter above all (every subsystem passes plane
positions through it), and the helper classes: what each Python value reaches on the managed side."""
import ctypes
import math
import re

import pytest

import standin
import tarnex.terrava as tt

c = tt.common
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common."
COORD = W + "WrpCs_Coordina_62BB5C86"


def wrap(cls, handle):
    """A wrapper of `cls` over a handle made by the test (owned by the wrapper from now on)."""
    w = cls.__new__(cls)
    ctypes.c_void_p.from_address(id(w) + object.__basicsize__).value = handle
    return w


def test_coordinate_keeps_its_values_and_compares_by_value():
    p = c.Coordinate(y=2, x=1)
    assert (p.x, p.y) == (1.0, 2.0) and type(p.x) is float
    assert p == c.Coordinate(1.0, 2.0) and p != c.Coordinate(1, 3) and p.equals(c.Coordinate(1, 2))
    assert (c.Coordinate().x, c.Coordinate().y) == (0.0, 0.0)
    assert p.distance_to(other=c.Coordinate(4, 6)) == 5.0
    assert p.compare_to(c.Coordinate(1, 1)) == 1
    read_only = "^attribute 'x' of 'tarnex.terrava.common.Coordinate' objects is not writable$"
    with pytest.raises(AttributeError, match=read_only):
        p.x = 3
    with pytest.raises(AttributeError, match=read_only):
        del p.x


@pytest.mark.parametrize("args, messages", [
    ((1,), ["function missing required argument 'y' (pos 2)", "function takes at most 0 arguments (1 given)"]),
    (("a", 2), ["numeric argument expected, got 'str'", "function takes at most 0 arguments (2 given)"]),
])
def test_coordinate_constructor_lists_both_attempts(args, messages):
    with pytest.raises(TypeError) as e:
        c.Coordinate(*args)
    assert e.value.args == (messages,)


@pytest.mark.parametrize("value, name", [(None, "NoneType"), ((1, 2), "tuple"), (1.5, "float"),
                                         (c.Size(1, 2), "tarnex.terrava.common.Size"),
                                         (c.IdSequence("p"), "tarnex.terrava.common.IdSequence")])
def test_coordinate_converter_refuses_what_is_no_coordinate(value, name):
    with pytest.raises(TypeError) as e:
        c.Coordinate().equals(value)
    assert str(e.value) == "can't build Coordinate value from '%s'" % name


def test_coordinate_converter_paths_reach_the_managed_side(here):
    code = """
import ctypes, standin, tarnex.terrava as tt
c = tt.common
lib = standin.control()
lib.standin_define_type(b"Tarnex.Test.CoordinateLike", 0, b"Tarnex.Terrava.Common.Coordinate", None, 1)
like = c.Size.__new__(c.Size)  # a foreign value wrapper whose managed value is a Coordinate
ctypes.c_void_p.from_address(id(like) + object.__basicsize__).value = lib.standin_new_value(b"Tarnex.Test.CoordinateLike")
p = c.Coordinate(1, 2)
p.equals(p)
p.equals(like)
for other in (c.Size(1, 2), c.IdSequence("x")):
    try:
        p.equals(other)
    except TypeError as e:
        print(e)
"""
    r = here(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["can't build Coordinate value from 'tarnex.terrava.common.Size'",
                                     "can't build Coordinate value from 'tarnex.terrava.common.IdSequence'"]
    # Exactly a Coordinate crosses as kind 1 unasked; other wrappers are asked about with their own kind.
    assert [x[4].split(":")[0] for x in r.log.calls(COORD, "call_000_Equals")] == ["1", "1"]
    assert [x[3].split(":")[0] for x in r.log.calls(COORD, "btp_IsAssignable")] == ["1", "1", "0"]


def test_static_fields_make_a_new_wrapper_on_every_read():
    a, b = c.Coordinate.min_value, c.Coordinate().min_value
    assert a is not b and a == b and a.x == -c.Coordinate.max_value.x
    with pytest.raises(TypeError, match="^(cannot set 'min_value' attribute of immutable type|can't set attributes of "
                                        "built-in/extension type) 'tarnex.terrava.common.Coordinate'$"):
        c.Coordinate.min_value = a
    with pytest.raises(AttributeError,
            match=r"^'tarnex\.terrava\.common\.Coordinate' object attribute 'min_value' is read-only$"):
        c.Coordinate().min_value = a


def test_static_field_null_gives_none(run):
    code = """
import standin, tarnex.terrava as tt
standin.throw_on(b"%s", b"getsa_MaxValue", b"Boom", b"no max")
try:
    tt.common.Coordinate.max_value
except RuntimeError as e:
    print(e)
""" % COORD
    r = run(code)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "Proxy error(Boom): no max"


def test_size_and_rectangle():
    s = c.Size(3, 4)
    assert (s.width, s.height) == (3.0, 4.0) and s.to_coordinate() == c.Coordinate(3, 4)
    r = c.Rectangle(top_left=c.Coordinate(1, 2), size=s)
    assert (r.x, r.y, r.width, r.height, r.area) == (1.0, 2.0, 3.0, 4.0, 12.0)
    assert r == c.Rectangle(1, 2, 3, 4) and r.size == s
    assert r.top_left is not r.top_left and r.top_left == r.top_left == c.Coordinate(1, 2)
    assert r.bottom_right == c.Coordinate(4, 6) and r.center == c.Coordinate(2.5, 4)
    assert c.Rectangle().area == 0.0
    with pytest.raises(TypeError) as e:
        c.Rectangle(c.Coordinate(), (1, 2))
    assert len(e.value.args[0]) == 3 and e.value.args[0][1] == "can't build Size value from 'tuple'"
    with pytest.raises(TypeError) as e:
        s.equals(r)
    assert str(e.value) == "can't build Size value from 'tarnex.terrava.common.Rectangle'"
    with pytest.raises(AttributeError,
            match=r"^attribute 'area' of 'tarnex\.terrava\.common\.Rectangle' objects is not writable$"):
        r.area = 1


def test_arcs_keep_their_coordinates():
    a = c.CircularArc(c.Coordinate(0, 0), c.Coordinate(1, 1), c.Coordinate(2, 0))
    assert a.mid == c.Coordinate(1, 1) and a.equals(a)
    assert isinstance(c.CircularArc.from_center(c.Coordinate(), 1, 0, 3, False), c.CircularArc)
    with pytest.raises(TypeError) as e:
        c.CircularArc.from_center(c.Coordinate(), 1, 0, 3, 0)
    assert e.value.args[0][1] == "can't build bool from 'int'"
    with pytest.raises(TypeError) as e:
        a.equal(None)
    assert str(e.value) == "can't build CircularArc value from 'NoneType'"
    arc = c.Ellipse(c.Coordinate(), 2, 1, 0).get_arc(c.Coordinate(2, 0), c.Coordinate(0, 1), True)
    assert isinstance(arc, c.EllipticArc) and arc.ellipse.x_radius == 2 and arc.end_coordinate == c.Coordinate(0, 1)
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        c.EllipticArc(1)


# ---- overload groups --------------------------------------------------------------------------------

CONVERTER = W + "WrpCs_BinaryCo_5FCB0FB6"


@pytest.mark.parametrize("value, attempt, little", [
    (True, 0, b"\x01"), (1, 1, b"\x01\x00"), (-1, 1, b"\xff\xff"), (65535, 2, b"\xff\xff\x00\x00"),
    (70000, 2, b"\x70\x11\x01\x00"), (2 ** 40, 3, b"\x00" * 5 + b"\x01\x00\x00"), ("A", 4, b"A\x00"),
    (2 ** 63, 7, b"\x00" * 7 + b"\x80"), (1.5, 8, b"\x00\x00\xc0\x3f"),
])
def test_get_bytes_overload_choice(here, value, attempt, little):
    r = here("import tarnex.terrava as tt\nb = tt.common.BinaryConverter\n"
            "print(b.little_endian.get_bytes(%r), b.big_endian.get_bytes(value=%r))" % (value, value))
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "%r %r" % (bytearray(little), bytearray(little[::-1]))
    assert [x[2] for x in r.log.calls(CONVERTER) if "GetBytes" in x[2]] == ["call_%03d_GetBytes" % attempt] * 2


@pytest.mark.parametrize("value", [2 ** 64, "AB", "\U0001F600", b"x", None])
def test_get_bytes_lists_ten_messages(value):
    with pytest.raises(TypeError) as e:
        c.BinaryConverter.little_endian.get_bytes(value)
    assert len(e.value.args[0]) == 10


def test_get_bytes_messages_in_attempt_order():
    with pytest.raises(TypeError) as e:
        c.BinaryConverter.little_endian.get_bytes(None)
    assert e.value.args[0] == ["can't build bool from 'NoneType'"] + ["integer argument expected, got 'NoneType'"] * 3 + [
        "can't build Char from 'NoneType'"] + ["integer argument expected, got 'NoneType'"] * 3 + [
        "numeric argument expected, got 'NoneType'"] * 2


def test_binary_converter_reads_bytes_likes():
    le, be = c.BinaryConverter.little_endian, c.BinaryConverter.big_endian
    data = b"\x00\x01\x02\x03\xff\xff\xff\xff"
    assert le.to_int32(data, 0) == 0x03020100 and be.to_int32(bytearray(data), 0) == 0x00010203
    assert le.to_int32(memoryview(data), 4) == -1 and le.to_u_int32(data, 4) == 2 ** 32 - 1
    assert le.to_u_int64(data, 0) == 0xFFFFFFFF03020100 and le.to_char(b"A\x00", 0) == "A"
    assert le.to_single(b"\x00\x00\xc0\x3f", 0) == 1.5 and le.to_boolean(b"\x01", 0) is True
    assert le.to_s_byte(200) == -56
    with pytest.raises((UnicodeError, LookupError),
            match="^'utf-16-le' codec can't decode bytes in position 0-1: unexpected end of "
                  "data$"):  # a lone surrogate is no character of its own
        le.to_char(b"\x00\xd8", 0)
    with pytest.raises(TypeError, match="can't build byte\\[\\] from 'str'"):
        le.to_int32("abcd", 0)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        le.to_int32(None, 0)
    with pytest.raises(RuntimeError, match="ArgumentOutOfRangeException"):
        le.to_int32(data, 6)
    with pytest.raises(OverflowError, match="value '256' is out of the UINT8 range"):
        le.to_s_byte(256)
    with pytest.raises(BufferError, match="can't get internal buffer"):
        le.to_int32(memoryview(b"abcdefgh")[::2], 0)
    assert le is not c.BinaryConverter.little_endian


@pytest.mark.parametrize("args, attempt", [
    ("5, 0, 10, 'n'", 0), ("5000000000, 0, 2 ** 40, 'n'", 1), ("arg=1, min=0, max_exclusive=2, parameter_name=None", 0),
])
def test_in_range_attempts(here, args, attempt):
    r = here("import tarnex.terrava as tt\nprint(tt.common.Ensure.in_range(%s))" % args)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "None"
    calls = [x for x in r.log.calls(W + "WrpCs_Ensure_0AED4CEA") if "InRange" in x[2]]
    assert [x[2] for x in calls] == ["call_%03d_InRange" % attempt]


def test_ensure_failures():
    with pytest.raises(TypeError) as e:
        c.Ensure.in_range(2 ** 70, 0, 1, "n")
    assert len(e.value.args[0]) == 2
    with pytest.raises(TypeError) as e:
        c.Ensure.in_range(1.0, 0, 1, "n")
    assert e.value.args[0] == ["integer argument expected, got 'float'"] * 2
    with pytest.raises(RuntimeError, match="Parameter 'count'"):
        c.Ensure.multiples_to(5, 2, "count")
    with pytest.raises(TypeError, match="integer argument expected, got 'bool'"):
        c.Ensure.multiples_to(True, 2, "count")
    assert c.Ensure._is_assignable(c.Ensure) is False
    with pytest.raises(TypeError) as e:
        c.Ensure._reinterpret_obj(1)
    assert str(e.value) == "cannot convert from  'int' to 'tarnex.terrava.common.Ensure'"


def test_degrees_to_radians_always_takes_the_double_overload(here):
    r = here("import tarnex.terrava as tt\nn = tt.common.NumberOperations\n"
            "print(n.degrees_to_radians(180), n.degrees_to_radians(degrees=180.0))")
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == [repr(math.pi)] * 2
    assert {x[2] for x in r.log.calls(W + "WrpCs_NumberOp_ED0B38A7") if "Degrees" in x[2]} == {
        "call_000_DegreesToRadians"}
    with pytest.raises(TypeError) as e:
        c.NumberOperations.degrees_to_radians(True)
    assert e.value.args[0] == ["numeric argument expected, got 'bool'", "integer argument expected, got 'bool'"]


def test_number_and_string_operations():
    n = c.NumberOperations
    assert n.EPSILON > 0 and n.nearly_equal(a=1, b=1.0, epsilon=n.EPSILON) is True
    assert n.clamp(value=5, min=0, max=3) == 3.0
    assert c.StringOperations.is_ascii("abc") is True and c.StringOperations.is_ascii("é") is False
    with pytest.raises(TypeError, match="can't build String from 'bytes'"):
        c.StringOperations.is_ascii(b"abc")
    g = c.GlobOptions()
    g.wild_card, g.single_char, g.escape_char, g.match_case = "*", "?", "\\", False
    assert (g.wild_card, g.single_char, g.escape_char, g.match_case) == ("*", "?", "\\", False)
    assert c.StringOperations.matches("Map.TXT", "*.tx?", g) is True
    g.match_case = True
    assert c.StringOperations.matches("Map.TXT", "*.tx?", g) is False
    with pytest.raises(TypeError, match="can't build GlobOptions value from 'str'"):
        c.StringOperations.matches("a", "a", "opts")
    with pytest.raises(TypeError, match="missing required argument 'prefix'"):
        c.IdSequence()  # one constructor: the parser's own error, no list
    ids = c.IdSequence("f")
    assert (ids.get_next(), ids.get_next()) == ("f1", "f2")
    assert c.CharsetResolver.get_encoding("UTF8") == "utf-8"
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentException\): The character set is not supported\.$"):
        c.CharsetResolver.get_encoding("klingon")


@pytest.mark.parametrize("value, error, message", [
    ("", TypeError, "string must contain one UTF-16 code unit"),
    ("ab", TypeError, "string must contain one UTF-16 code unit"),
    ("\U0001F600", TypeError, "string must contain one UTF-16 code unit"),
    (None, TypeError, "can't build Char from 'NoneType'"),
    (42, TypeError, "can't build Char from 'int'"),
])
def test_char_properties_refuse_all_but_one_code_unit(value, error, message):
    g = c.GlobOptions()
    g.wild_card = "%"
    with pytest.raises(error) as e:
        g.wild_card = value
    assert str(e.value) == message and g.wild_card == "%"
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        g.match_case = 1


def test_bounding_rectangle_groups_choose_by_argument():
    b = c.BoundingRectangle(0, 0, 10, 5)
    assert (b.width, b.height) == (10.0, 5.0) and b.contains(3, 4) is True
    b.grow(x=20, y=-1)
    assert (b.x_max, b.y_min) == (20.0, -1.0)
    b.x_min = 1
    assert b.x_min == 1.0
    with pytest.raises(TypeError) as e:
        b.contains("x")
    assert e.value.args[0][0] == "can't build BoundingRectangle value from 'str'" and len(e.value.args[0]) == 3
    with pytest.raises(TypeError) as e:
        b.distance(c=c.Coordinate())
    assert len(e.value.args[0]) == 3
    with pytest.raises(TypeError) as e:
        c.BoundingRectangle(True, 0, 1, 1)
    assert len(e.value.args[0]) == 2
    with pytest.raises(TypeError) as e:
        c.BoundingBox().grow(b, True, True)
    assert str(e.value) == "can't build BoundingBox value from 'tarnex.terrava.common.BoundingRectangle'"


def test_value_type_helpers():
    p = c.Coordinate(1, 2)
    cast = c.Coordinate._cast_to(p)
    assert cast.code == 1 and cast.value == p and cast.value is not p
    assert c.Coordinate._cast_to(None).code == 0 and c.Coordinate._cast_as(None).code == 0
    assert c.Coordinate._is_assignable(p) is True and c.Coordinate._is_assignable(c.Size()) is False
    assert c.Coordinate._is_assignable((1, 2)) is False and p._cast_from(p).code == 0
    assert "Tarnex.Terrava.Common.Coordinate" in repr(p.get_type()) and repr(c.Coordinate._type_of()) == repr(p.get_type())


def test_normalized_angles_come_back_through_three_lists(here):
    arc = c.CircularArc()
    start, mid, end = [], [None], [3 * math.pi]
    assert arc.get_normalized_angles(start, mid, end_angle=end) is None
    assert start == [0.0] and mid == [0.0] and end == [pytest.approx(math.pi)] and type(start[0]) is float
    with pytest.raises(TypeError, match="argument should be empty list or list contains default value, not 'tuple'"):
        arc.get_normalized_angles([], (), [])
    with pytest.raises(TypeError, match="numeric argument expected, got 'str'"):
        arc.get_normalized_angles([], ["x"], [])
    r = here("import tarnex.terrava as tt\ntt.common.CircularArc().get_normalized_angles([1], [], [2.5])")
    assert r.returncode == 0, r.stderr
    call = r.log.calls(W + "WrpCs_Circular_390BB588", "call_000_GetNormalizedAngles")[0]
    assert [float(call[i]) for i in (4, 6, 8)] == [1.0, 0.0, 2.5]  # no input value: 0.0


def test_linearize_appends_coordinates_to_the_list_given():
    C = c.Coordinate
    bezier = c.BezierCurve(c0=C(0, 0), c1=C(0, 1), c2=C(1, 1), c3=C(1, 0))
    out = []
    assert bezier.linearize(out, step_size_in_degree=45) is None
    assert out == [C(0, 0), C(0.5, 0.75), C(1, 0)] and bezier.coordinate_at(0.5) == C(0.5, 0.75)
    points = [C(9, 9)]
    c.Ellipse(C(0, 0), 2, 1, 0).linearize(points, step_size_in_degrees=90)
    assert len(points) == 6 and points[0] == C(9, 9)
    assert [(round(p.x, 9), round(p.y, 9)) for p in points[1:]] == [(2, 0), (0, 1), (-2, 0), (0, -1), (2, 0)]
    with pytest.raises(TypeError, match=r"^function missing required argument 'step_size_in_degrees' \(pos 2\)$"):
        c.Ellipse(C(0, 0), 2, 1, 0).linearize(points, step_size_in_degree=90)
    with pytest.raises(TypeError, match="can't build List value from 'int'"):
        bezier.linearize(5, 1.0)
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        bezier.linearize(None, 1.0)



@pytest.mark.parametrize("step, message", [
    (1e-300, "Array dimensions exceeded supported range."),  # more points than one array holds
    (1e-4, "Insufficient memory to continue the execution of the program"),  # more than one call may make
])
def test_a_step_of_more_points_than_one_call_may_make_is_refused_and_adds_none(step, message):
    C = c.Coordinate
    for curve in (c.BezierCurve(c0=C(0, 0), c1=C(0, 1), c2=C(1, 1), c3=C(1, 0)), c.Ellipse(C(0, 0), 2, 1, 0)):
        points = [C(9, 9)]
        before = standin.live_handles()
        with pytest.raises(RuntimeError, match=r"^Proxy error\(OutOfMemoryException\): " + re.escape(message)):
            curve.linearize(points, step)
        assert standin.live_handles() == before
        assert points == [C(9, 9)]


def test_a_fine_step_gives_every_point():
    C = c.Coordinate
    points = []
    c.Ellipse(C(0, 0), 2, 1, 0).linearize(points, 0.01)
    assert len(points) == 36001
    assert all(math.isclose((p.x / 2) ** 2 + p.y ** 2, 1, rel_tol=1e-12) for p in points)  # on the ellipse


def test_arc_linearize_attempts_and_the_index_of_the_mid_point():
    C = c.Coordinate
    arc = c.CircularArc(C(0, 0), C(1, 1), C(2, 0))
    out, mid = [], []
    assert arc.linearize(out, 0.1, True) is None and out == [C(0, 0), C(1, 1), C(2, 0)]
    assert arc.linearize(out, 0.1, False, mid) is None and mid == [3] and out[3] == C(1, 1)
    mid = [7]
    arc.linearize([], 0.1, True, index_of_mid=mid)
    assert mid == [1]
    with pytest.raises(TypeError) as e:
        arc.linearize([], 0.1, True, 5)
    assert e.value.args[0][1] == "argument should be empty list or list contains default value, not 'int'"
    assert c.EllipticArc().linearize([], step_size_in_degree=10) is None
