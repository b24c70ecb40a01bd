"""`_IListWrapper`, `_ColBaseWrapper`, `_ArrListWrapper` and `_ArrayWrapper`: the list protocol as a live
view of a managed list, checked against a plain Python list, and what reaches the managed side."""
import sys

import pytest

from interop_helpers import interop, items_of, make

GROWABLE = ["list", "colbase", "arrlist"]


def same_as_list(kind, operation, start=(10, 20, 30)):
    """Runs `operation` on a wrapper and on a Python list: same result (or error), same content after."""
    wrapper, plain = make(kind, start), list(start)

    def outcome(target):
        try:
            return "ok", operation(target)
        except Exception as e:  # noqa: BLE001 - the exception is the outcome compared
            return type(e), str(e)

    got, want = outcome(wrapper), outcome(plain)
    if want[0] == "ok" and want[1] is plain:
        want = ("ok", wrapper)  # in-place operators return the object itself
    assert got == want
    assert items_of(wrapper) == plain


OPERATIONS = {
    "item": lambda x: x[-1], "slice": lambda x: x[0:2], "reversed slice": lambda x: x[::-1],
    "empty slice": lambda x: x[5:9], "stepped slice": lambda x: x[::2],
    "out of range": lambda x: x[3], "str key": lambda x: x["a"],
    "set item": lambda x: x.__setitem__(1, 5), "set negative": lambda x: x.__setitem__(-1, "z"),
    "slice assign": lambda x: x.__setitem__(slice(0, 2), [1, 2]),
    "slice assign tuple": lambda x: x.__setitem__(slice(None, None, -1), (1, 2, 3)),
    "slice assign str": lambda x: x.__setitem__(slice(0, 2), "ab"),
    "slice assign self": lambda x: x.__setitem__(slice(None, None, -1), x),
    "del item": lambda x: x.__delitem__(0), "del last": lambda x: x.__delitem__(-1),
    "del slice": lambda x: x.__delitem__(slice(0, 2)), "del step": lambda x: x.__delitem__(slice(None, None, 2)),
    "del reversed": lambda x: x.__delitem__(slice(None, None, -1)), "del empty": lambda x: x.__delitem__(slice(1, 1)),
    "append": lambda x: x.append(None), "insert": lambda x: x.insert(1, 15), "insert neg": lambda x: x.insert(-1, 25),
    "insert far": lambda x: x.insert(99, 40), "extend list": lambda x: x.extend([1, 2]),
    "extend gen": lambda x: x.extend(i for i in range(2)), "extend range": lambda x: x.extend(range(2)),
    "extend self": lambda x: x.extend(x), "remove": lambda x: x.remove(20), "pop": lambda x: x.pop(),
    "pop 0": lambda x: x.pop(0), "pop -1": lambda x: x.pop(-1),
    "clear": lambda x: x.clear(), "index": lambda x: x.index(20), "index start": lambda x: x.index(30, 1),
    "index stop": lambda x: x.index(10, 0, 1), "count": lambda x: x.count(10), "in": lambda x: 20 in x,
    "sort": lambda x: x.sort(), "sort reverse": lambda x: x.sort(reverse=True), "sort key None": lambda x: x.sort(key=None),
    "reverse": lambda x: x.reverse(), "copy": lambda x: x.copy(), "concat": lambda x: x + [1], "repeat": lambda x: x * 2, "repeat 0": lambda x: x * 0,
    "iadd": lambda x: x.__iadd__([1]), "imul": lambda x: x.__imul__(2), "imul 0": lambda x: x.__imul__(0),
    "len": len, "iter": list,
}
ARRAY_SAFE = {"item", "slice", "reversed slice", "empty slice", "stepped slice", "out of range", "str key",
              "set item", "set negative", "slice assign", "slice assign tuple", "slice assign self", "index", "index start", "index stop", "count", "in",
              "sort", "sort reverse", "sort key None", "reverse", "copy", "concat", "repeat",
              "repeat 0", "len", "iter"}


@pytest.mark.parametrize("kind", GROWABLE)
@pytest.mark.parametrize("name", list(OPERATIONS))
def test_list_operations_match_a_python_list(kind, name):
    same_as_list(kind, OPERATIONS[name])


@pytest.mark.parametrize("name", sorted(ARRAY_SAFE))
def test_array_operations_match_a_python_list(name):
    same_as_list("array", OPERATIONS[name])


@pytest.mark.parametrize("kind", GROWABLE + ["array"])
@pytest.mark.parametrize("operation, error, message", [
    (lambda x: x[2 ** 40], OverflowError, "the index (1099511627776) is out of the INT32 range"),
    (lambda x: x.__setitem__(slice(0, 2), 5), TypeError, "must assign iterable to extended slice"),
    (lambda x: x.index(99), ValueError, "value is not in list"),
    (lambda x: x.index(10, 2 ** 40), OverflowError, "the index (1099511627776) is out of the INT32 range"),
    (lambda x: x.sort(key=len), ValueError, "custom sorting key is not supported"),
    (lambda x: x.count(object()), TypeError, None),
    # Where the managed view differs from a Python list on purpose:
    (lambda x: x.__setitem__(3, 1), IndexError, "list index out of range"),
    (lambda x: x.__setitem__(slice(0, 2), [1, 2, 3]), ValueError,
     "attempt to assign sequence of size 3 to extended slice of size 2"),
])
def test_messages(kind, operation, error, message):
    with pytest.raises(error) as info:
        operation(make(kind, [10, 20, 30]))
    if message:
        assert str(info.value) == message


@pytest.mark.parametrize("kind", GROWABLE)
@pytest.mark.parametrize("operation, error, message", [
    (lambda x: x.pop("x"), TypeError, "argument should be integer or None, not 'str'"),
    (lambda x: x.pop(1, 2), TypeError, "pop() takes at most 1 argument (2 given)"),
    (lambda x: x.pop(7), IndexError, "pop index out of range"),
    (lambda x: x.remove(99), ValueError, "list.remove(x): x not in list"),
    (lambda x: x.extend(5), ValueError, "argument must be iterable or sequence"),
    (lambda x: x.__imul__(2 ** 31), OverflowError, "the value of 'count' (2147483648) is out of the INT32 range"),
    (lambda x: x.insert(2 ** 40, 1), OverflowError, "the index (1099511627776) is out of the INT32 range"),
])
def test_growable_messages(kind, operation, error, message):
    with pytest.raises(error) as info:
        operation(make(kind, [10, 20, 30]))
    assert str(info.value) == message


@pytest.mark.parametrize("kind", GROWABLE + ["array"])
@pytest.mark.parametrize("key", [slice(None, None, -1), slice(0, 3), slice(None, None, 1), slice(2, None, -1)])
def test_slice_assignment_from_itself_when_the_managed_side_declines(kind, key):
    x, plain = make(kind, [10, 20, 30], behaviour=["decline_bulk"]), [10, 20, 30]
    x[key] = x
    plain[key] = list(plain)
    assert items_of(x) == plain


@pytest.mark.parametrize("kind", GROWABLE + ["array"])
@pytest.mark.parametrize("operation", [lambda x: x * (2 ** 62), lambda x: x * (2 ** 63 - 1)])
def test_repetition_too_large_fails_before_allocating(kind, operation):
    x = make(kind, [10, 20, 30])
    with pytest.raises((MemoryError, OverflowError)):
        operation(x)
    assert items_of(x) == [10, 20, 30]


@pytest.mark.parametrize("kind, read", [(k, "item") for k in GROWABLE + ["array"]] + [(k, "pop") for k in GROWABLE])
def test_an_item_read_is_the_readers_own_reference(kind, read):
    """A text item comes back as a new str each read: the reader holds the only reference to it."""
    x = make(kind, ("first text", "second text"))
    got = x[0] if read == "item" else x.pop(0)
    assert got == "first text" and type(got) is str
    assert sys.getrefcount(got) == 2  # `got` and the call's argument


def test_pop_from_empty():
    with pytest.raises(IndexError, match="^pop from empty list$"):
        make("list").pop()


@pytest.mark.parametrize("operation", [lambda x: x.__delitem__(1), lambda x: x.__delitem__(10),
                                       lambda x: x.__delitem__(slice(0, 2))])
def test_array_deletion_refused(operation):
    arr = make("array", [1, 2, 3])
    with pytest.raises(ValueError, match="^elements removing not supported$"):
        operation(arr)
    assert items_of(arr) == [1, 2, 3]


def test_array_in_place_operators_rebind_to_a_list():
    arr = original = make("array", [1, 2, 3])
    arr += [4]
    assert arr == [1, 2, 3, 4] and type(arr) is list and items_of(original) == [1, 2, 3]
    assert not hasattr(original, "append")


def test_differences_from_a_python_list():
    x = make("list", [10, 20, 30])
    assert x + (1,) == [10, 20, 30, 1]  # any iterable concatenates
    assert x.pop(None) == 10  # None pops the first item
    assert isinstance(x[0:1], list)


@pytest.mark.parametrize("entry, kind", [(8, "_IListWrapper"), (9, "_ArrListWrapper"), (10, "_ArrayWrapper")])
def test_list_writers(entry, kind):
    import _standin_probe as probe
    from interop_helpers import TYPES
    obj, pending = probe.olist_write(entry, probe.collection_new(TYPES["list"][0], [1, 2]))
    assert not pending and type(obj) is getattr(interop, kind) and list(obj) == [1, 2]


LOG_CODE = """
import sys
sys.path.insert(0, {here!r})
from interop_helpers import make
def run(kind, items, action, *behaviour):
    x = make(kind, items, behaviour=behaviour)
    action(x)
run("list", [10, 20, 30], lambda x: x.__delitem__(slice(0, 2)))
run("list", [10, 20, 30], lambda x: x.__delitem__(slice(None, None, 2)))
run("list", [10, 20, 30], lambda x: x.__delitem__(slice(1, 1)))
run("arrlist", [1, 2, 3, 4], lambda x: x.__delitem__(slice(1, 3)))
run("arrlist", [1, 2, 3, 4], lambda x: x.__delitem__(slice(None, None, 2)))
run("arrlist", [1, 2, 3, 4], lambda x: x.extend([5, 6]))
run("arrlist", [1, 2, 3, 4], lambda x: x.extend(i for i in [5]))
run("list", [10, 20, 30], lambda x: x.pop())
run("list", [10, 20, 30], lambda x: x.pop(None))
run("list", [10, 20, 30], lambda x: x.pop(-1))
run("list", [10, 20, 30], lambda x: x.sort())
run("list", [10, 20, 30], lambda x: x.sort(reverse=True))
run("list", [10, 20, 30], lambda x: x.index(20, 1))
run("list", [10, 20], lambda x: x.extend(make("list", [1, 2])))
run("list", [10, 20], lambda x: x.__setitem__(slice(0, 2), make("list", [1, 2])))
run("list", [10, 20], lambda x: x.__setitem__(slice(0, 2), make("list", [1, 2])), "decline_bulk")
run("list", [10, 20], lambda x: x.__setitem__(slice(0, 2), [1, 2]))
"""

EXPECTED_CALLS = [
    ("MpRemoveItems", "1", "2", "-1"), ("MpRemoveItems", "2", "2", "-2"), ("MpRemoveItems", "0", "0", "-1"),
    ("MpRemoveItems", "1", "2", "-1"), ("MpRemoveItems", "2", "2", "-2"),
    ("EnsureCapacity", "2"), ("Add",), ("Add",), ("Add",),
    ("Pop", "0", "0"), ("Pop", "1", "0"), ("Pop", "1", "-1"), ("Sort", "0"), ("Sort", "1"),
    ("IndexBy", "1", "1", "0", "0"),
    ("SqInplaceConcat",), ("MpSetItems", "0", "2", "1"),
    ("MpSetItems", "0", "2", "1"), ("SqSetItemNoCheck", "0"), ("SqSetItemNoCheck", "1"),
    ("SqSetItemNoCheck", "0"), ("SqSetItemNoCheck", "1"),
]
WATCHED = {"MpRemoveItems", "EnsureCapacity", "Add", "Pop", "Sort", "IndexBy", "SqInplaceConcat", "MpSetItems",
           "SqSetItemNoCheck"}


def test_what_reaches_the_managed_side(here):
    import os
    r = here(LOG_CODE.format(here=os.path.dirname(__file__)))
    assert r.returncode == 0, r.stderr
    calls = [line[2:] for line in r.log.kind("call")
             if line[1].startswith("Tarnex.WrpGen.Interop.SiApi") and line[2] in WATCHED]
    # drop the handle (and the variant argument) so that the table reads as the managed arguments
    got = []
    for entry, _handle, *args in calls:
        got.append((entry, *[a for a in args if ":" not in a and not a.startswith("0x")]))
    assert got == EXPECTED_CALLS
