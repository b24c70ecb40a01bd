"""The point-list protocol of line strings, linear rings, circular strings and their interfaces, checked
against a Python list of the same points: reads, item and slice assignment that never resizes, refused
deletion, aliased sources, repetition, membership and concatenation; what reaches the managed side, what
each type binds and when it is valid."""
import sys

import pytest

import standin
import tarnex.terrava as tt
from support import missing_message
from test_geometry_bindings import NS, VALIDITY

g = tt.geometries
LINE = NS + "WrpCs_LineStri_D2951F4F"
CIRCULAR = NS + "WrpCs_Circular_8DAE4852"
CLASSES = [g.LineString, g.LinearRing, g.CircularString]
VIEWS = {g.LineString: g.ILineString, g.LinearRing: g.ILinearRing, g.CircularString: g.ICircularString}


def make(cls, n=4):
    x = cls()
    for i in range(n):
        x.add_point(float(i), float(10 * i))
    return x


def xs(points):
    return [p.x for p in points]


def view(x):
    """`x` through its own interface."""
    return VIEWS[type(x)]._cast_as(x).value


def pts(*values):
    return [g.Point(float(v), 0.0) for v in values]


@pytest.fixture(params=CLASSES, ids=lambda c: c.__name__)
def line(request):
    return make(request.param)


@pytest.fixture(params=[(c, v) for c in CLASSES for v in (False, True)],
                ids=lambda p: VIEWS[p[0]].__name__ if p[1] else p[0].__name__)
def reader(request):
    cls, through_interface = request.param
    x = make(cls)
    return view(x) if through_interface else x


# ---- reading ---------------------------------------------------------------------------------------

@pytest.mark.parametrize("cls", CLASSES + list(VIEWS.values()), ids=lambda c: c.__name__)
def test_the_list_methods_head_the_tables_and_only_the_classes_assign(cls):
    names = [k for k in vars(cls) if not k.startswith("__")]
    assert names[:4] == ["index", "count", "copy", "contains"]
    assert names[names.index("_is_assignable") + 1] == "length"
    d = vars(cls)
    assert ("__setitem__" in d and "__delitem__" in d) == (cls in CLASSES)
    assert "__iter__" in d and "__len__" in d and "__iadd__" not in d and "__imul__" not in d


def test_a_clone_is_a_geometry_without_the_list_behaviour(line):
    c = line.clone()
    assert type(c) is g.Geometry
    with pytest.raises(TypeError, match=r"^object of type 'tarnex\.terrava\.geometries\.Geometry' has no len\(\)$"):
        len(c)
    assert type(line.to_editable()) is type(line) and xs(line.to_editable()) == xs(line)


KEYS = [0, -1, -4, True, slice(None), slice(1, None), slice(None, None, -1), slice(-2, None), slice(5, 1, -2),
        slice(10, None), slice(1, 1), slice(-100, 100, 3)]


@pytest.mark.parametrize("key", KEYS, ids=repr)
def test_reads_match_a_python_list(reader, key):
    model = [0.0, 1.0, 2.0, 3.0]
    got = reader[key]
    assert (xs(got) if isinstance(key, slice) else got.x) == model[key]
    assert type(got) is (list if isinstance(key, slice) else g.Point)


def test_length_iteration_copy_and_truth(reader):
    assert len(reader) == reader.length == 4 and bool(reader)
    assert xs(reader) == xs(reader.copy()) == [0.0, 1.0, 2.0, 3.0] and type(reader.copy()) is list
    assert reader[0] is not reader[0]


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_an_empty_point_list(cls):
    x = cls()
    assert len(x) == 0 and not x and list(x) == [] and x[:] == [] and x[::-1] == [] and x * 3 == []
    with pytest.raises(IndexError, match="^list index out of range$"):
        x[0]


@pytest.mark.parametrize("key, error, message", [
    (4, IndexError, "list index out of range"),
    (-5, IndexError, "list index out of range"),
    (2 ** 31, OverflowError, "the index (2147483648) is out of the INT32 range"),
    (2 ** 64, IndexError, "cannot fit 'int' into an index-sized integer"),
    (1.5, TypeError, "list indices must be integers or slices, not float"),
    ("1", TypeError, "list indices must be integers or slices, not str"),
])
def test_read_failures(reader, key, error, message):
    with pytest.raises(error) as e:
        reader[key]
    assert str(e.value) == message


def test_a_slice_step_of_zero_is_the_interpreters_error(reader):
    with pytest.raises(ValueError, match="slice step cannot be zero"):
        reader[::0]


# ---- membership, index, count, concatenation, repetition --------------------------------------------

# The points of make() as plain pairs: a Python list of them answers as the point list must, for points that
# are equal but not the same objects.
MODEL = [(0.0, 0.0), (1.0, 10.0), (2.0, 20.0), (3.0, 30.0)]


@pytest.mark.parametrize("xy", [(1.0, 10.0), (3.0, 30.0), (0.0, -0.0), (7.0, 7.0), (10.0, 1.0)], ids=repr)
def test_membership_index_and_count_compare_by_coordinates(reader, xy):
    probe = g.Point(*xy)
    assert (probe in reader) is (xy in MODEL) and reader.contains(probe) is (xy in MODEL)
    assert reader.count(probe) == MODEL.count(xy)
    if xy in MODEL:
        assert reader.index(probe) == MODEL.index(xy)
    else:
        with pytest.raises(ValueError, match="^value is not in list$"):
            reader.index(probe)


def test_membership_sees_z_m_and_emptiness(reader):
    assert reader[1] in reader and reader.index(reader[1]) == 1
    assert g.Point(1.0, 10.0, 0.0) not in reader and reader.count(g.Point(1.0, 10.0, 0.0, 0.0)) == 0
    assert g.Point() not in reader and (None in reader) is False and reader.count(None) == 0
    flat = g.Point(1.0, 10.0, 5.0)
    flat.has_z = False
    assert flat in reader and reader.index(flat) == 1


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
@pytest.mark.parametrize("bounds", [(), (1,), (2,), (0, 2), (1, 3), (-1,), (-3, -1), (3, 3)], ids=repr)
def test_repeated_points_are_found_as_a_python_list_finds_them(cls, bounds):
    values = [(0.0, 0.0), (1.0, 1.0), (0.0, 0.0), (2.0, 2.0)]
    x = cls([g.Point(*v) for v in values])
    probe = g.Point(0.0, 0.0)
    assert x.count(probe) == values.count((0.0, 0.0)) == 2
    try:
        expected = values.index((0.0, 0.0), *bounds)
    except ValueError:
        with pytest.raises(ValueError, match="^value is not in list$"):
            x.index(probe, *bounds)
    else:
        assert x.index(probe, *bounds) == view(x).index(probe, *bounds) == expected


@pytest.mark.parametrize("call, error, message", [
    (lambda x: (1, 2) in x, TypeError, "can't build IPoint value from 'tuple'"),
    (lambda x: x.count(5), TypeError, "can't build IPoint value from 'int'"),
    (lambda x: x.index(x[1], 2), ValueError, "value is not in list"),
    (lambda x: x.index(x[1], 0, 1), ValueError, "value is not in list"),
    (lambda x: x.index(x[1], 2 ** 31), OverflowError, "the index (2147483648) is out of the INT32 range"),
    (lambda x: x.index(x[1], 0, -2 ** 31 - 1), OverflowError, "the index (-2147483649) is out of the INT32 range"),
])
def test_membership_failures(reader, call, error, message):
    with pytest.raises(error) as e:
        call(reader)
    assert str(e.value) == message


def test_index_takes_positional_arguments_only(reader):
    with pytest.raises(TypeError, match=r"^(\w+\.)?index\(\) takes no keyword arguments$"):
        reader.index(reader[1], start=1)


@pytest.mark.parametrize("other, tail", [
    (lambda: [1], [1]), (lambda: (1, "a"), [1, "a"]), (lambda: "ab", ["a", "b"]), (lambda: iter([5, 6]), [5, 6]),
    (lambda: (n for n in (5, 6)), [5, 6]), (lambda: {7: 0}, [7]), (lambda: range(2), [0, 1]),
], ids=["list", "tuple", "str", "iterator", "generator", "dict", "range"])
def test_concatenation_gives_a_new_list(reader, other, tail):
    got = reader + other()
    assert type(got) is list and xs(got[:4]) == [0.0, 1.0, 2.0, 3.0] and got[4:] == tail


def test_concatenation_with_another_point_list_and_refusal(reader):
    assert xs(reader + make(g.LineString, 2)) == [0.0, 1.0, 2.0, 3.0, 0.0, 1.0]
    with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
        reader + 5


def test_in_place_forms_rebind_the_name_and_leave_the_list_alone(line):
    name = line
    name += pts(9)
    assert type(name) is list and len(name) == 5 and len(line) == 4
    name = line
    name *= 2
    assert type(name) is list and len(name) == 8 and len(line) == 4


@pytest.mark.parametrize("n", [0, 1, 3, -1, -sys.maxsize])
def test_repetition_matches_a_python_list(reader, n):
    model = [0.0, 1.0, 2.0, 3.0]
    assert xs(reader * n) == model * n and xs(n * reader) == n * model


@pytest.mark.parametrize("n", [sys.maxsize, sys.maxsize // 2 + 1, 2 ** 62])
def test_repetition_that_cannot_fit_raises_memory_error(reader, n):
    with pytest.raises(MemoryError):
        reader * n


def test_repetition_beyond_a_machine_size_is_the_interpreters_overflow(reader):
    with pytest.raises(OverflowError, match="^cannot fit 'int' into an index-sized integer$"):
        reader * 2 ** 64


# ---- item and slice assignment ------------------------------------------------------------------------

@pytest.mark.parametrize("key", [0, 3, -1, -4], ids=repr)
def test_item_assignment_matches_a_python_list(line, key):
    model = [0.0, 1.0, 2.0, 3.0]
    model[key] = 9.0
    line[key] = g.Point(9.0, 0.0)
    assert xs(line) == model and len(line) == 4


def test_an_assigned_point_is_the_lists_own(line):
    p = g.Point(9.0, 0.0)
    line[0] = p
    p.x = 5.0
    assert line[0].x == 9.0 and line[0] is not p


@pytest.mark.parametrize("key, value, error, message", [
    (4, g.Point(9.0, 0.0), IndexError, "list index out of range"),
    (-5, g.Point(9.0, 0.0), IndexError, "list index out of range"),
    (2 ** 31, g.Point(9.0, 0.0), OverflowError, "the index (2147483648) is out of the INT32 range"),
    (1.5, g.Point(9.0, 0.0), TypeError, "list indices must be integers or slices, not float"),
    (0, (1, 2), TypeError, "can't build IPoint value from 'tuple'"),
    (0, 5, TypeError, "can't build IPoint value from 'int'"),
    (0, g.LineString(), TypeError, "can't build IPoint value from 'tarnex.terrava.geometries.LineString'"),
], ids=["past-end", "before-start", "int32", "float-key", "tuple", "int", "line-string"])
def test_item_assignment_failures_leave_the_list_unchanged(line, key, value, error, message):
    with pytest.raises(error) as e:
        line[key] = value
    assert str(e.value) == message and xs(line) == [0.0, 1.0, 2.0, 3.0]


def as_list_subclass(points):
    return type("Points", (list,), {})(points)


def as_line(points):
    x = g.LineString()
    for p in points:
        x.add_point(p)
    return x


@pytest.mark.parametrize("source", [list, tuple, as_list_subclass, as_line, lambda p: view(as_line(p))],
                         ids=["list", "tuple", "list-subclass", "line-string", "interface"])
@pytest.mark.parametrize("key", [slice(0, 2), slice(None, None, 2), slice(None, None, -1), slice(1, 1),
                                 slice(3, 0, -2), slice(1, 100)], ids=repr)
def test_slice_assignment_of_the_slices_size_matches_a_python_list(line, source, key):
    model = [0.0, 1.0, 2.0, 3.0]
    size = len(model[key])
    values = [9.0 + k for k in range(size)]
    model[key] = values
    line[key] = source(pts(*values))
    assert xs(line) == model and len(line) == 4


@pytest.mark.parametrize("key, values, message", [
    (slice(0, 2), [9], "attempt to assign sequence of size 1 to extended slice of size 2"),
    (slice(0, 2), [9, 8, 7], "attempt to assign sequence of size 3 to extended slice of size 2"),
    (slice(4, None), [9], "attempt to assign sequence of size 1 to extended slice of size 0"),
    (slice(None), [], "attempt to assign sequence of size 0 to extended slice of size 4"),
    (slice(None, None, 2), [9, 8, 7], "attempt to assign sequence of size 3 to extended slice of size 2"),
], ids=["shrink", "grow", "append", "clear", "extended"])
@pytest.mark.parametrize("source", [list, as_line], ids=["list", "line-string"])
def test_slices_never_resize(line, key, values, message, source):
    with pytest.raises(ValueError) as e:
        line[key] = source(pts(*values))
    assert str(e.value) == message and xs(line) == [0.0, 1.0, 2.0, 3.0]


@pytest.mark.parametrize("value", [lambda: (p for p in pts(1, 2, 3, 4)), lambda: iter(pts(1, 2, 3, 4)), set,
                                   lambda: {0: 1}, lambda: 5, lambda: None,
                                   lambda: g.Geometry.from_text("MULTIPOINT ((1 2), (3 4), (5 6), (7 8))")],
                         ids=["generator", "iterator", "set", "dict", "int", "None", "multi-point"])
def test_a_value_without_a_length_cannot_be_assigned_to_a_slice(line, value):
    with pytest.raises(TypeError, match="^must assign iterable to extended slice$"):
        line[:] = value()
    assert xs(line) == [0.0, 1.0, 2.0, 3.0]


def test_a_null_point_is_refused_by_the_managed_list(line):
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        line[0] = None
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        line[1:3] = [g.Point(9.0, 0.0), None]
    assert xs(line) == [0.0, 9.0, 2.0, 3.0]


def test_a_failing_item_stops_the_slice_where_it_failed(line):
    with pytest.raises(TypeError, match="^can't build IPoint value from 'int'$"):
        line[0:3] = [g.Point(9.0, 0.0), 5, g.Point(7.0, 0.0)]
    assert xs(line) == [9.0, 1.0, 2.0, 3.0]


def test_a_string_of_the_right_size_fails_on_its_first_item(line):
    with pytest.raises(TypeError, match="^can't build IPoint value from 'str'$"):
        line[0:2] = "ab"


@pytest.mark.parametrize("key", [0, -1, slice(0, 2), slice(None), slice(None, None, -1), slice(1, 1)], ids=repr)
def test_deletion_is_refused(line, key):
    with pytest.raises(ValueError, match="^elements removing not supported$"):
        del line[key]
    assert xs(line) == [0.0, 1.0, 2.0, 3.0]


@pytest.mark.parametrize("cls", CLASSES, ids=lambda c: c.__name__)
def test_interfaces_are_read_only(cls):
    y = view(make(cls))
    name = "tarnex.terrava.geometries.I" + cls.__name__
    with pytest.raises(TypeError, match="^'%s' object does not support item assignment$" % name):
        y[0] = g.Point(1.0, 2.0)
    with pytest.raises(TypeError, match="^'%s' object does not support item assignment$" % name):
        y[0:1] = [g.Point(1.0, 2.0)]
    with pytest.raises(TypeError, match="^'%s' object doesn't support item deletion$" % name):
        del y[0]
    assert xs(y) == [0.0, 1.0, 2.0, 3.0]


# ---- aliased sources ---------------------------------------------------------------------------------

@pytest.fixture(params=["offer", "declined"])
def offer(request):
    """Whether the managed side takes the whole slice from a wrapper source or leaves it to the item loop."""
    return request.param


def decline(x):
    standin.set_behaviour(standin.handle_of(x), "decline_bulk")
    return x


@pytest.mark.parametrize("key, source", [
    (slice(None, None, -1), lambda x: x),
    (slice(None, None, -1), view),
    (slice(0, 4), lambda x: x),
    (slice(3, None, -1), view),
], ids=["reverse-itself", "reverse-its-view", "itself", "reverse-view-of-itself"])
def test_a_list_assigned_from_itself_gives_what_a_python_list_gives(line, offer, key, source):
    if offer == "declined":
        decline(line)
    model = [0.0, 1.0, 2.0, 3.0]
    model[key] = model
    line[key] = source(line)
    assert xs(line) == model


# ---- what reaches the managed side -------------------------------------------------------------------

CALLS = """
import standin
import tarnex.terrava as tt
g = tt.geometries
def make(cls, n=3):
    x = cls()
    for i in range(n):
        x.add_point(float(i), 0.0)
    return x
x = make(g.%s)
other = make(g.LineString)
standin.control().standin_log_event(b"mark", b"item")
x[-1] = g.Point(7.0, 0.0)
standin.control().standin_log_event(b"mark", b"offer")
x[0:3] = other
standin.control().standin_log_event(b"mark", b"declined")
standin.set_behaviour(standin.handle_of(x), "decline_bulk")
x[::-1] = other
standin.control().standin_log_event(b"mark", b"tuple")
x[::2] = (g.Point(5.0, 0.0), g.Point(6.0, 0.0))
standin.control().standin_log_event(b"mark", b"search")
x.index(x[1], 1)
x.index(x[1], 0, 2)
standin.control().standin_log_event(b"mark", b"end")
print(*[p.x for p in x])
"""


def sections(log, cls):
    """The assignment calls of `cls` between the marks, by mark: the entry and its arguments after the
    handle, a VariantArg as its kind."""
    out, name = {}, None
    for line in log:
        if line[0] == "mark":
            name = line[1]
            out[name] = []
        elif name and line[0] == "call" and (line[1] == cls and line[2].startswith("btp_") or line[2] == "IndexBy"):
            out[name].append((line[2],) + tuple(a.split(":")[0] + ":" if ":0x" in a else a for a in line[4:]))
    return out


@pytest.mark.parametrize("name, cls", [("LineString", LINE), ("LinearRing", LINE), ("CircularString", CIRCULAR)])
def test_assignments_call_the_owners_entries(here, name, cls):
    r = here(CALLS % name)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["5.0", "1.0", "6.0"]
    s = sections(r.log, cls)
    assert s["item"] == [("btp_SqSetItem", "2", "0:")]
    # The whole slice is offered with the source's kind, start, length, step and the count read before.
    assert s["offer"] == [("btp_MpSetItemsSizable", "0:", "0", "3", "1", "3")]
    assert s["declined"] == [("btp_MpSetItemsSizable", "0:", "2", "3", "-1", "3")] + [
        ("btp_SqSetItemNoChek", str(i), "0:") for i in (2, 1, 0)]
    assert s["tuple"] == [("btp_SqSetItemNoChek", "0", "0:"), ("btp_SqSetItemNoChek", "2", "0:")]
    # The search is told whether a start and a stop were given.
    assert s["search"] == [("IndexBy", "1", "1", "0", "0", "0:"), ("IndexBy", "1", "0", "1", "2", "0:")]


@pytest.mark.parametrize("entry, act", [
    ("btp_SqSetItem", lambda x: x.__setitem__(0, g.Point(9.0, 0.0))),
    ("btp_SqSetItemNoChek", lambda x: x.__setitem__(slice(0, 2), pts(9, 8))),
    ("btp_MpSetItemsSizable", lambda x: x.__setitem__(slice(0, 4), make(g.LineString))),
])
def test_a_managed_exception_in_an_assignment_entry(line, entry, act):
    cls = CIRCULAR if type(line) is g.CircularString else LINE
    with standin.throwing(cls, entry, "System.InvalidOperationException", "no writes now"):
        with pytest.raises(RuntimeError, match="no writes now"):
            act(line)
    assert xs(line) == [0.0, 1.0, 2.0, 3.0]


def test_assignments_leave_no_handle_behind(line, no_leak):
    line[0] = g.Point(9.0, 0.0)
    line[::-1] = line
    line[0:2] = make(g.LineString, 2)
    for bad, error, message in (([g.Point(1.0, 1.0), 5, 6, 7], TypeError, "can't build IPoint value from 'int'"),
                                ([1], ValueError, "attempt to assign sequence of size 1 to extended slice of size 4")):
        with pytest.raises(error, match="^%s$" % message):
            line[:] = bad
    decline(line)[:] = view(line)
    assert len(line * 3 + line[::2] + line.copy()) == 18


# ---- binding and validity ----------------------------------------------------------------------------

def test_a_linear_ring_binds_the_line_strings_writes_on_its_first_assignment(here):
    r = here("import tarnex.terrava as tt\ng = tt.geometries\nx = g.LinearRing()\nx.add_point(1.0, 2.0)\n"
            "x[0] = g.Point(3.0, 4.0)\nprint(x[0].x)")
    assert r.returncode == 0 and r.stdout.split() == ["3.0"], r.stderr
    assert [c[2] for c in r.log.calls(LINE) if c[2].startswith("btp_")] == ["btp_SqSetItem"]


POINT_LISTS = ["LineString", "LinearRing", "CircularString", "ILineString", "ILinearRing", "ICircularString"]
GENERIC = "Tarnex.WrpGen.Generic."


# The point lists consult the generic read-only list, read-only collection and enumerable hosts of IPoint;
# a class's own writing entry poisons it and the types derived from it.
@pytest.mark.parametrize("cls, entry, own, poisoned, valid", [
    (GENERIC + "SiApiCntReadOnlyList_D47525FD", "SqGetItem", [], POINT_LISTS, ["Point", "IPoint", "Curve"]),
    (GENERIC + "SiApiCntReadOnlyCollection_D47525FD", "SqLength", [], POINT_LISTS, ["IPoint", "ICurve"]),
    (GENERIC + "SiApiEnumerable_D47525FD", "GetEnumerator", [], POINT_LISTS, ["Point", "CompoundCurve"]),
    (LINE, "btp_MpSetItemsSizable", ["LineString"], ["LinearRing"], ["ILineString", "ILinearRing", "CircularString"]),
    (CIRCULAR, "btp_SqSetItemNoChek", ["CircularString"], [], ["ICircularString", "LineString"]),
])
def test_a_missing_entry_poisons_the_point_lists_that_list_it(run, cls, entry, own, poisoned, valid):
    message = missing_message(cls, entry)
    r = run(VALIDITY % (own + poisoned + valid), {"TARNEX_STANDIN_MISSING": "%s:%s" % (cls, entry)})
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == (["%s own %s" % (n, message) for n in own]
                                     + ["%s dependency %s" % (n, message) for n in poisoned]
                                     + ["%s valid" % n for n in valid])
