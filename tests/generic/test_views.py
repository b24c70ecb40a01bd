"""Enumerators, enumerables, read-only collections and lists over the element categories, against plain lists."""

import _standin_probe as probe
import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of

g = tt._wrpgen._generic
ITEM_COUNT = 4


class Handles(list):
    """New managed objects, to become the items of a collection (which takes its own references)."""


def objects(type_name):
    """A factory of n managed objects of `type_name`, as items (handles the collection takes a reference to)."""
    def make(n):
        handles = [standin.new_object(type_name) for _ in range(n)]
        for i, h in enumerate(handles):
            standin.control().standin_set_int(h, b"Serial", i)  # values of a value type differ
        return Handles(handles)
    return make


def view(wrapper, items, behaviour=()):
    """A new managed collection holding `items` (Python values boxed, or object handles), seen as `wrapper`."""
    if isinstance(items, Handles):
        h = standin.new_object("Tarnex.Tests.GenericItems")
        for x in items:
            standin.control().standin_add_item(h, x)
            standin.free_handle(x)
    else:
        h = probe.collection_new("Tarnex.Tests.GenericItems", list(items))
    for what in behaviour:
        standin.set_behaviour(h, what)
    return probe.wrap_collection(getattr(g, wrapper), h)


# Category, the view type, the element factory, the Python type of an element.
CATEGORIES = [
    ("class", "_IReadOnlyListWrapper_1272D393", objects("Tarnex.Terrava.Common.Formats.GdbTable.GdbFieldDescription"),
     "GdbFieldDescription"),
    ("struct", "_IReadOnlyListWrapper_62BB5C86", objects("Tarnex.Terrava.Common.Coordinate"), "Coordinate"),
    ("double", "_IReadOnlyListWrapper_1BA766B5", lambda n: [0.5 + i for i in range(n)], "float"),
    ("int64", "_IReadOnlyListWrapper_E7C32114", lambda n: [(1 << 40) + i for i in range(n)], "int"),
    ("nested", "_IReadOnlyListWrapper_6A7336E5", objects("Tarnex.Tests.CoordinateList"), "_IReadOnlyListWrapper_62BB5C86"),
    ("interface", "_IterableWrapper_A2577A3F", objects("Tarnex.Tests.SomeGeometry"), "IGeometry"),
    ("int32", "_ListWrapper_A4A29720", lambda n: [-2 + i for i in range(n)], "int"),
    ("string", "_ListWrapper_CBE911FC", lambda n: ["s%d" % i for i in range(n)], "str"),
    ("object", "_ArrayWrapper_F372CE9B", lambda n: [True, 2, "three", 4.5][:n], None),
]
LISTS = [c for c in CATEGORIES if "ReadOnlyList" in c[1]]


def model(items):
    """What a view over `items` holds, as the test reads it back: the plain values, or the serial number each
    managed item was given."""
    return list(range(len(items))) if isinstance(items, Handles) else list(items)


def read_back(values, managed):
    """Elements of a view in the form of `model`."""
    if not managed:
        return list(values)
    return [standin.control().standin_get_int(handle_of(x), b"Serial") for x in values]


@pytest.mark.parametrize("category, wrapper, make, element", CATEGORIES, ids=[c[0] for c in CATEGORIES])
def test_iteration_yields_each_element_converted(category, wrapper, make, element):
    items = make(ITEM_COUNT)
    want, managed = model(items), isinstance(items, Handles)
    v = view(wrapper, items)
    got = list(v)
    if element:
        assert {type(x).__name__ for x in got} == {element}
    assert read_back(got, managed) == want
    assert read_back(v, managed) == want  # a new managed enumerator each time


@pytest.mark.parametrize("category, wrapper, make, element", LISTS, ids=[c[0] for c in LISTS])
def test_read_only_lists_read_like_a_plain_list(category, wrapper, make, element):
    items = make(ITEM_COUNT)
    want, managed = model(items), isinstance(items, Handles)
    v = view(wrapper, items)

    def got(values):
        return read_back(values, managed)

    assert len(v) == v.length == ITEM_COUNT
    assert [got([v[i]])[0] for i in range(-ITEM_COUNT, ITEM_COUNT)] == want + want
    for s in (slice(None), slice(1, 3), slice(None, None, -1), slice(None, None, 2), slice(5, 2), slice(-2, None)):
        assert type(v[s]) is list and got(v[s]) == want[s]
    assert got(v.copy()) == want and got(v * 2) == got(2 * v) == want * 2 and v * 0 == [] == v * -2
    assert got(v + []) == want and (v + (1, "x"))[-2:] == [1, "x"] and got(v + v) == want + want
    first = v[0]
    assert first in v and v.contains(first) is True and v.count(first) == 1 and v.index(first) == 0
    assert v.index(v[2], 1) == 2
    with pytest.raises(ValueError, match="^value is not in list$"):
        v.index(v[0], 1, 3)


def test_repetition_reads_each_element_once_and_shares_it():
    v = view("_IReadOnlyListWrapper_1272D393", objects("Tarnex.Terrava.Common.Formats.GdbTable.GdbFieldDescription")(2))
    r = v * 3
    assert r[0] is r[2] is r[4] and r[1] is r[3] and r[0] is not r[1]
    assert v.copy()[0] is not v.copy()[0]


def test_the_index_rule_and_its_messages():
    v = view("_IReadOnlyListWrapper_1BA766B5", [1.0, 2.0, 3.0])
    assert v[-3] == 1.0 and v[True] == 2.0
    for key, error, text in [(3, IndexError, "list index out of range"), (-4, IndexError, "list index out of range"),
                             (1 << 31, OverflowError, "the index (2147483648) is out of the INT32 range"),
                             (-(1 << 31) - 4, OverflowError, "the index (-2147483649) is out of the INT32 range"),
                             (1.0, TypeError, "list indices must be integers or slices, not float"),
                             ("a", TypeError, "list indices must be integers or slices, not str")]:
        with pytest.raises(error, match="^%s$" % text.replace("(", r"\(").replace(")", r"\)")):
            v[key]
    with pytest.raises(IndexError, match="^cannot fit 'int' into an index-sized integer$"):
        v[1 << 70]
    with pytest.raises(ValueError, match="^slice step cannot be zero$"):
        v[::0]
    with pytest.raises(OverflowError, match="INT32"):
        v.index(1.0, 1 << 31)
    with pytest.raises(OverflowError, match=r"\(2147483648\)"):
        v.index(1.0, 0, 1 << 31)
    with pytest.raises(TypeError, match=r"^(\w+\.)?index\(\) takes no keyword arguments$"):
        v.index(1.0, start=1)
    with pytest.raises(TypeError, match="^numeric argument expected, got 'str'$"):
        "a" in v
    with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
        v + 5
    assert empty_view()[0:] == [] and not empty_view()


def empty_view():
    return view("_IReadOnlyListWrapper_1BA766B5", [])


def test_index_passes_the_given_bounds_to_the_managed_side(here):
    r = here("""
import _standin_probe as probe, tarnex.terrava as tt
v = probe.wrap_collection(tt._wrpgen._generic._IReadOnlyListWrapper_1BA766B5,
                          probe.collection_new("Tarnex.Tests.GenericItems", [1.0, 2.0, 3.0]))
print(v.index(3.0), v.index(3.0, -2), v.index(2.0, 0, -1))
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.split() == ["2", "2", "1"]
    calls = [c[4:] for c in r.log.calls("Tarnex.WrpGen.Generic.SiApiCntReadOnlyList_1BA766B5", "IndexBy")]
    assert [c[:4] for c in calls] == [("0", "0", "0", "0"), ("1", "-2", "0", "0"), ("1", "0", "1", "-1")]


def test_a_value_type_element_refuses_none_and_a_class_element_asks_for_it():
    coordinates = view("_IReadOnlyListWrapper_62BB5C86", objects("Tarnex.Terrava.Common.Coordinate")(1))
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        None in coordinates
    fields = view("_IReadOnlyListWrapper_1272D393", objects("Tarnex.Terrava.Common.Formats.GdbTable.GdbFieldDescription")(1))
    assert None not in fields and fields.count(None) == 0
    with pytest.raises(TypeError, match="^can't build GdbFieldDescription value from 'int'$"):
        5 in fields


def test_read_only_collections_enumerate_and_check_their_count():
    rocol = "_IReadOnlyColWrapper_604FE355"
    make = objects("Tarnex.Terrava.Topology.ContainmentTreeNode")
    c = view(rocol, make(2))
    assert len(c) == c.length == 2 and len(c.copy()) == 2 and len(c * 2) == 4 and c * 0 == []
    assert len(c + [1]) == 3 and c.copy()[0] in c and c.count(c.copy()[0]) == 1
    with pytest.raises(TypeError,
            match=r"^'tarnex\.terrava\._wrpgen\._generic\._IReadOnlyColWrapper_604FE355' object is not subscriptable$"):
        c[0]
    for count in (3, 1):  # a shortfall, a surplus
        liar = view(rocol, make(2), ["count=%d" % count])
        for op in (liar.copy, lambda: liar * 2, lambda: liar + []):
            with pytest.raises(ValueError, match="^the collection was modified during the operation$"):
                op()
    assert view(rocol, make(2), ["count=3"]) * 0 == []  # a shortfall is no error when nothing is kept
    with pytest.raises(ValueError, match="^the collection was modified during the operation$"):
        view(rocol, make(2), ["count=1"]) * 0

def test_enumerators_end_fail_dispose_and_see_changes():
    make = objects("Tarnex.Terrava.Common.Formats.GdbTable.GdbFieldDescription")
    v = view("_IReadOnlyListWrapper_1272D393", make(2))
    it = iter(v)
    assert iter(it) is it and type(it).__name__ == "_IterWrapper_1272D393"
    assert len(list(it)) == 2 and list(it) == []
    with pytest.raises(StopIteration):
        next(it)
    failing = iter(view("_IReadOnlyListWrapper_1272D393", make(3), ["fail_at=1"]))
    next(failing)
    with pytest.raises(RuntimeError, match="the enumeration failed"):
        next(failing)
    with iter(v) as entered:
        assert standin.control().standin_dispose_count(handle_of(entered)) == 0
        next(entered)
    assert standin.control().standin_dispose_count(handle_of(entered)) == 1
    changed = iter(v)
    next(changed)
    extra = standin.new_object("Tarnex.Terrava.Common.Formats.GdbTable.GdbFieldDescription")
    standin.control().standin_add_item(handle_of(v), extra)
    standin.free_handle(extra)
    with pytest.raises(RuntimeError, match="Collection was modified"):
        next(changed)
    assert len(list(v)) == 3


def test_a_null_enumerator_is_refused_by_the_interpreter():
    v = view("_IterableWrapper_1BA766B5", [1.0], ["enumerator_null"])
    with pytest.raises(TypeError, match=r"^iter\(\) returned non-iterator of type 'NoneType'$"):
        iter(v)
