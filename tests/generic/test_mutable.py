"""Lists, list interfaces, arrays and collections of managed elements: one table of list operations run
against a plain Python list and against each kind, compared item by item; fixed-size arrays; the bulk
entries the managed side is offered; the count and overflow rules."""

import _standin_probe as probe
import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of

g = tt._wrpgen._generic


def view(wrapper, items, behaviour=()):
    """A new managed collection of `items` (Python values boxed; wrappers by their managed objects)."""
    if items and isinstance(items[0], (tt.VectorLayer, tt.common.Coordinate, tt.topology.graph.Edge)):
        h = standin.new_object("Tarnex.Tests.GenericItems")
        for x in items:
            standin.control().standin_add_item(h, handle_of(x))
    else:
        h = probe.collection_new("Tarnex.Tests.GenericItems", list(items))
    for what in behaviour:
        standin.set_behaviour(h, what)
    return probe.wrap_collection(getattr(g, wrapper), h)


def layers(n):
    return [standin.new_wrapped(tt.VectorLayer, "Tarnex.Terrava.VectorLayer") for _ in range(n)]


def coordinates(n):
    return [tt.common.Coordinate(float(i), -1.0) for i in range(n)]


# kind: (wrapper type, its items, values to add, orderable)
KINDS = {
    "list of int32": ("_ListWrapper_A4A29720", [3, 1, 2, 5, 4], [7, -8], True),
    "list of string": ("_ListWrapper_CBE911FC", ["c", "a", "b", "e", "d"], ["x", "é"], True),
    "list interface of string": ("_IListWrapper_CBE911FC", ["c", "a", "b", "e", "d"], ["x", "\U0001d11e"], True),
    "list of class": ("_ListWrapper_19CE0548", layers(5), layers(2), False),
    "list of value type": ("_ListWrapper_62BB5C86", coordinates(5), coordinates(7)[5:], False),
    "array of double": ("_ArrayWrapper_1BA766B5", [2.5, 0.5, 1.5, -1.0, 4.0], [7.0, -0.25], True),
}


def ops(x, y):
    """(name, operation, resizes): each operation changes its target or gives a result, or both."""
    return [
        ("index 0", lambda t: t[0], False), ("index -1", lambda t: t[-1], False),
        ("slice", lambda t: t[1:3], False), ("reversed slice", lambda t: t[::-1], False),
        ("step slice", lambda t: t[::2], False), ("empty slice", lambda t: t[5:2], False),
        ("assign item", lambda t: t.__setitem__(1, x), False),
        ("assign step slice", lambda t: t.__setitem__(slice(None, None, 2), [x, y, x]), False),
        ("assign reversed slice", lambda t: t.__setitem__(slice(None, None, -1), tuple(t)), False),
        ("assign plain slice", lambda t: t.__setitem__(slice(0, 2), (y, x)), False),
        ("delete item", lambda t: t.__delitem__(0), True), ("delete last", lambda t: t.__delitem__(-1), True),
        ("delete run", lambda t: t.__delitem__(slice(1, 4)), True),
        ("delete backwards run", lambda t: t.__delitem__(slice(3, 0, -1)), True),
        ("delete step", lambda t: t.__delitem__(slice(None, None, 2)), True),
        ("delete negative step", lambda t: t.__delitem__(slice(None, None, -2)), True),
        ("delete empty", lambda t: t.__delitem__(slice(3, 3)), True),
        ("insert front", lambda t: t.insert(0, x), True), ("insert -1", lambda t: t.insert(-1, x), True),
        ("insert past end", lambda t: t.insert(100, y), True),
        ("pop", lambda t: t.pop(), True), ("pop 0", lambda t: t.pop(0), True), ("pop -2", lambda t: t.pop(-2), True),
        ("remove", lambda t: t.remove(t[2]), True), ("append", lambda t: t.append(x), True),
        ("index of", lambda t: t.index(t[3]), False), ("index from", lambda t: t.index(t[3], 1), False),
        ("index within", lambda t: t.index(t[2], 1, 3), False), ("count", lambda t: t.count(t[1]), False),
        ("in", lambda t: t[2] in t, False), ("sort", lambda t: t.sort(), False),
        ("sort reverse", lambda t: t.sort(reverse=True), False),
        ("reverse", lambda t: t.reverse(), False),
        ("add list", lambda t: t + [x], False),
        ("repeat", lambda t: t * 2, False), ("repeat left", lambda t: 3 * t, False), ("repeat -1", lambda t: t * -1, False),
        ("copy", lambda t: t.copy(), False),
        ("extend generator", lambda t: t.extend(v for v in (x, y)), True), ("extend tuple", lambda t: t.extend((y,)), True),
        ("iadd", lambda t: list.__iadd__(t, [x]) if type(t) is list else t.__iadd__([x]), True),
        ("imul 2", lambda t: list.__imul__(t, 2) if type(t) is list else t.__imul__(2), True),
        ("imul 0", lambda t: list.__imul__(t, 0) if type(t) is list else t.__imul__(0), True),
        ("clear", lambda t: t.clear(), True),
    ]


def outcome(op, target):
    try:
        result = op(target)
    except Exception as e:  # noqa: BLE001  the same exception type is the expected outcome
        return ("raises", type(e))
    if result is target:
        result = "self"
    return ("gives", result)


# Where a wrapper deliberately answers more than a list: `+` takes any iterable, `sort` its key and
# reverse by position.
BEYOND = [("add tuple", lambda t, x, y: t + (x, y), lambda p, x, y: p + [x, y]),
          ("add generator", lambda t, x, y: t + (v for v in (x, y)), lambda p, x, y: p + [x, y]),
          ("sort by position", lambda t, x, y: t.sort(None, True), lambda p, x, y: p.sort(reverse=True))]


BEYOND_CASES = [(kind, b) for kind in KINDS for b in BEYOND if KINDS[kind][3] or "sort" not in b[0]]


@pytest.mark.parametrize("kind, case", BEYOND_CASES, ids=["%s-%s" % (k, b[0]) for k, b in BEYOND_CASES])
def test_what_a_wrapper_accepts_beyond_a_list(kind, case):
    wrapper, items, (x, y), _ = KINDS[kind]
    name, op, ref = case
    plain, managed = list(items), view(wrapper, items)
    assert op(managed, x, y) == ref(plain, x, y)
    assert list(managed) == plain


CASES = [(kind, name) for kind in KINDS for name, _, resizes in ops(0, 0)
         if not (resizes and kind.startswith("array")) and (KINDS[kind][3] or "sort" not in name)]


@pytest.mark.parametrize("kind, name", CASES)
def test_operations_behave_as_on_a_python_list(kind, name):
    wrapper, items, (x, y), _ = KINDS[kind]
    op = dict((n, o) for n, o, _ in ops(x, y))[name]
    plain, managed = list(items), view(wrapper, items)
    got, want = outcome(op, managed), outcome(op, plain)
    assert got == want
    assert list(managed) == plain and len(managed) == len(plain) == managed.length


def test_an_array_keeps_its_size():
    a = view("_ArrayWrapper_1BA766B5", [1.0, 2.0, 3.0])
    for delete in (lambda: a.__delitem__(0), lambda: a.__delitem__(slice(None))):
        with pytest.raises(ValueError, match="^elements removing not supported$"):
            delete()
    with pytest.raises(ValueError, match="attempt to assign sequence of size 1 to extended slice of size 2"):
        a[0:2] = [9.0]
    assert not hasattr(a, "append") and isinstance(a, tt._wrpgen._interop._ArrayWrapper)
    b = a
    b += [4.0]  # no in-place entries: a new list, the array unchanged
    b *= 2
    assert type(b) is list and b == [1.0, 2.0, 3.0, 4.0] * 2 and list(a) == [1.0, 2.0, 3.0]


@pytest.mark.parametrize("wrapper, bad, message", [
    ("_ListWrapper_62BB5C86", None, "can't build Coordinate value from 'NoneType'"),
    ("_ListWrapper_A4A29720", "x", "integer argument expected, got 'str'"),
    ("_ListWrapper_A4A29720", 2 ** 31, "value '2147483648' is out of the INT32 range"),
    ("_ListWrapper_CBE911FC", 1, "can't build String from 'int'"),
    ("_ArrayWrapper_1BA766B5", True, "numeric argument expected, got 'bool'"),
])
def test_a_value_the_element_cannot_take_raises_its_converters_error(wrapper, bad, message):
    items = coordinates(2) if "62BB5C86" in wrapper else [1.0, 2.0] if "Array" in wrapper else [1, 2] if "A4A" in wrapper else ["a", "b"]
    t = view(wrapper, items)
    searches = [lambda: bad in t, lambda: t.count(bad), lambda: t.index(bad), lambda: t.__setitem__(0, bad)]
    if "List" in wrapper:
        searches += [lambda: t.remove(bad), lambda: t.append(bad), lambda: t.extend([items[0], bad, items[1]])]
    for search in searches:
        with pytest.raises((TypeError, OverflowError), match="^%s$" % message.replace("(", r"\(")):
            search()
    assert len(t) == 3 if "List" in wrapper else len(t) == 2  # extend stopped at the refused value


def test_counts_and_indexes_beyond_32_bits_are_refused_first():
    t = view("_ListWrapper_A4A29720", [1, 2])
    with pytest.raises(OverflowError, match=r"^the value of 'count' \(2147483648\) is out of the INT32 range$"):
        t *= 2 ** 31
    with pytest.raises(OverflowError, match=r"^the index \(2147483648\) is out of the INT32 range$"):
        t.insert(2 ** 31, 1)
    with pytest.raises(MemoryError):
        t * (2 ** 62)
    assert list(t) == [1, 2]


BULK = """
import _standin_probe as probe, standin, tarnex.terrava as tt
g = tt._wrpgen._generic
def view(wrapper, items, behaviour=()):
    h = probe.collection_new("Tarnex.Tests.GenericItems", list(items))
    for what in behaviour:
        standin.set_behaviour(h, what)
    return probe.wrap_collection(getattr(g, wrapper), h)
declined = ("decline_bulk",) if {declined} else ()
t = view("_ListWrapper_A4A29720", [1, 2, 3, 4, 5], declined)
t[::-1] = t
print(list(t))
u = view("_ListWrapper_A4A29720", [9], declined)
t.extend(u); t.extend(t); t.extend([6, 7]); t.extend(x for x in [8])
print(list(t))
t *= 2
del t[1:4]; del t[3:0:-1]; del t[::2]; del t[3:3]
s = view("_IListWrapper_CBE911FC", list("abcde"))
del s[1:4]; del s[::2]; del s[0:0]
s.extend(["x"])
"""


@pytest.mark.parametrize("declined", [False, True])
def test_bulk_entries_get_the_whole_source_first(here, declined):
    r = here(BULK.format(declined=declined))
    assert r.returncode == 0, r.stderr
    # A source that is the target itself is read whole before it is written, by either side.
    assert r.stdout.splitlines() == ["[5, 4, 3, 2, 1]", "[5, 4, 3, 2, 1, 9, 5, 4, 3, 2, 1, 9, 6, 7, 8]"]
    calls = [(c[2],) + c[4:] for c in r.log.calls() if c[1].startswith("Tarnex.WrpGen.Generic.SiApi")]
    names = [c[0] for c in calls]
    assert names.count("MpSetItems") == 1 and names.count("SqInplaceConcat") == 2
    assert ("SqSetItemNoChek" in names) == declined  # declined: element by element
    assert [c[1:] for c in calls if c[0] == "EnsureCapacity"] == ([("1",), ("6",), ("2",)] if declined else [("2",)])
    assert [c[1:] for c in calls if c[0] == "SqInplaceRepeat"] == [("2",)]
    removes = [c[1:] for c in calls if c[0] == "MpRemoveItems"]
    # List: a contiguous run from its lowest index; IList: from its highest; both walk other steps down.
    assert removes == [("1", "3", "-1"), ("1", "3", "-1"), ("22", "12", "-2"), ("3", "0", "-1"),
                       ("3", "3", "-1"), ("0", "1", "-2"), ("0", "0", "-1")]


def edges(n):
    return [standin.new_wrapped(tt.topology.graph.Edge, "Tarnex.Terrava.Topology.Graph.Edge")
            for _ in range(n)]


COLLECTION_OPS = [
    ("len", lambda t, x: len(t)), ("in", lambda t, x: x in t),
    ("count", lambda t, x: t.count(x)), ("append", lambda t, x: t.append(x)), ("remove", lambda t, x: t.remove(x)),
    ("extend", lambda t, x: t.extend([x, x])), ("add", lambda t, x: t + [x]), ("repeat", lambda t, x: t * 2),
    ("repeat 0", lambda t, x: t * 0), ("copy", lambda t, x: t.copy()), ("clear", lambda t, x: t.clear()),
]


@pytest.mark.parametrize("name, op", COLLECTION_OPS, ids=[c[0] for c in COLLECTION_OPS])
def test_a_collection_behaves_as_a_python_list_where_it_can(name, op):
    items, (x,) = edges(3), edges(1)
    plain, managed = list(items), view("_IColWrapper_FD95F768", items)
    present = items[1] if name in ("remove", "count", "in", "contains") else x
    assert outcome(lambda t: op(t, present), managed) == outcome(lambda t: op(t, present), plain)
    assert list(managed) == plain and managed.length == len(plain)


def test_a_collection_refuses_an_absent_element_and_grows_in_place():
    t = view("_IColWrapper_FD95F768", edges(2))
    with pytest.raises(ValueError, match=r"^list.remove\(x\): x not in list$"):
        t.remove(edges(1)[0])
    same = t
    same += edges(1)
    same *= 2
    assert same is t and len(t) == 6


def test_a_list_property_takes_python_collections_and_gives_a_live_view():
    options = tt.relationship.joins.JoinOptions()
    names = options.join_attribute_names
    assert type(names) is g._ListWrapper_CBE911FC and list(names) == []
    options.join_attribute_names = ["a", None, "\U0001d11e"]  # a list, read by the managed side
    assert list(options.join_attribute_names) == ["a", None, "\U0001d11e"]
    options.join_attribute_names.append("b")  # the same managed list, changed in place
    assert list(options.join_attribute_names)[-1] == "b"
    options.join_attribute_names = ("x",)  # a sequence
    assert list(options.join_attribute_names) == ["x"] and names.length == 0
    with pytest.raises(RuntimeError, match="TypeError: can't build String from 'int'"):
        options.join_attribute_names = ["ok", 5]  # fails halfway: nothing changes, nothing leaks
    assert list(options.join_attribute_names) == ["x"]
    with pytest.raises(TypeError, match=r"^can't build List value from 'set'$"):
        options.join_attribute_names = {"a"}
    options.join_attribute_names = names  # a wrapper crosses as its managed list
    names.append("shared")
    assert list(options.join_attribute_names) == ["shared"]


def test_a_list_of_coordinate_lists_takes_python_lists_as_elements():
    C = tt.common.Coordinate
    rings = standin.new_wrapped(g._ListWrapper_9DFEBCC6, "Tarnex.Tests.GenericItems")
    rings.append([C(1.0, 2.0), C(3.0, 4.0)])  # read through the coordinates' list table
    rings.append((C(5.0, 6.0),))  # and their sequence table
    rings.append(None)
    assert [None if r is None else [(c.x, c.y) for c in r] for r in rings] == [
        [(1.0, 2.0), (3.0, 4.0)], [(5.0, 6.0)], None]
    assert type(rings[0]) is g._ListWrapper_62BB5C86
    with pytest.raises(RuntimeError, match="can't build Coordinate value from 'int'"):
        rings.append([C(0.0, 0.0), 1])
    assert len(rings) == 3
    rings[0].append(C(7.0, 8.0))  # the element is a live managed list
    assert len(rings[0]) == 3
