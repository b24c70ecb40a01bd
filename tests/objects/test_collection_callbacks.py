"""The callbacks through which managed code works on Python collections passed through: called directly
as the managed side calls them, and used by managed code during a call."""
import gc
import sys

import pytest

import _standin_probe as probe

UCOL_LIST_LENGTH, UCOL_LIST_LONGLENGTH, UCOL_REMOVE_AT, UCOL_CLEAR = 0, 1, 2, 3
UCOL_SEQ_LENGTH, UCOL_SEQ_LONGLENGTH, UCOL_GET_ENUMERATOR, UCOL_OBJECT_LENGTH = 4, 5, 6, 7
OLIST_SET, OLIST_ADD, OLIST_INSERT, OLIST_REMOVE, OLIST_CONTAINS, OLIST_INDEX_OF = 1, 2, 3, 4, 5, 6
OSEQ_CONTAINS, OSEQ_INDEX_OF = 1, 2


class Seq:
    """A sequence that makes its items anew on every access."""

    def __init__(self, items):
        self.items = list(items)

    def __len__(self):
        return len(self.items)

    def __getitem__(self, i):
        return [self.items[i]]


class Shrinking(Seq):
    def __getitem__(self, i):
        item = self.items[i]
        del self.items[-1]
        return item


class Angry:
    def __eq__(self, other):
        raise ArithmeticError("no comparison")


class Tracked(list):
    def index(self, value, *args):
        return 42

    def remove(self, value):
        raise KeyError("removal refused")


def error_type(error):
    return None if error is None else type(error)


# ---- iterator, collection table ------------------------------------------------------------------


def test_iterator_items_and_end():
    it = iter([1, "a"])
    assert probe.iter_next(it) == ((0, 6, 1), None)
    assert probe.iter_next(it) == ((0, 3, "a"), None)
    assert probe.iter_next(it) == ((1, -1, None), None)
    assert probe.iter_next(it) == ((1, -1, None), None)


def test_iterator_failures():
    def failing():
        raise ValueError("bad")
        yield

    (status, _, _), error = probe.iter_next(failing())
    assert status == 2 and type(error) is ValueError
    (status, _, _), error = probe.iter_next(iter([object()]))  # the item has no variant kind
    assert status == 2 and str(error) == "unknown variant type"
    (status, _, _), error = probe.iter_next([1])
    assert status == 2 and str(error) == "No iterator in 'list'"


@pytest.mark.parametrize("entry, obj, expected", [
    (UCOL_LIST_LENGTH, [1, 2], 2), (UCOL_LIST_LONGLENGTH, [1, 2, 3], 3), (UCOL_SEQ_LENGTH, (1,), 1),
    (UCOL_SEQ_LONGLENGTH, Seq("ab"), 2), (UCOL_OBJECT_LENGTH, {"a": 1}, 1),
])
def test_lengths(entry, obj, expected):
    assert probe.ucol(entry, obj) == (expected, None)


@pytest.mark.parametrize("entry", [UCOL_LIST_LENGTH, UCOL_SEQ_LENGTH, UCOL_OBJECT_LENGTH])
def test_length_failure(entry):
    result, error = probe.ucol(entry, 5)
    assert result == -1 and error is not None


def test_remove_at_and_clear():
    items = [1, 2, 3]
    assert probe.ucol(UCOL_REMOVE_AT, items, -1) == (0, None)
    assert items == [1, 2]
    result, error = probe.ucol(UCOL_REMOVE_AT, items, 5)
    assert (result, type(error)) == (-2, IndexError)
    result, error = probe.ucol(UCOL_REMOVE_AT, (1,), 0)
    assert (result, type(error)) == (-1, AttributeError)
    assert probe.ucol(UCOL_CLEAR, items) == (0, None) and items == []


def test_get_enumerator():
    it, error = probe.ucol(UCOL_GET_ENUMERATOR, (1, 2))
    assert error is None and list(it) == [1, 2]
    it, error = probe.ucol(UCOL_GET_ENUMERATOR, 5)
    assert it is None and type(error) is TypeError and "not iterable" in str(error)

    class NoNext:
        def __iter__(self):
            return self
    it, error = probe.ucol(UCOL_GET_ENUMERATOR, NoNext())
    assert it is None and type(error) is TypeError


@pytest.mark.parametrize("wide", [False, True])
def test_fast_list(wide):
    items = [object(), "b", 3]
    before = sys.getrefcount(items[0])
    made, error = probe.fast_list(3, items, wide)
    assert error is None
    assert made == items
    assert probe.fast_list(0, [], wide) == ([], None)
    half, _ = probe.fast_list(3, items[:1], wide)  # slots never filled stay valid as None
    assert half[1:] == [None, None]
    del made, half
    count = sys.getrefcount(items[0])
    assert count == before


def test_a_narrow_fast_list_is_filled_only_as_far_as_its_slots():
    # The narrow table takes an Int32 count: 2**32 + 2 makes a list of two slots, and no more are written.
    items = [object(), object(), object()]
    before = sys.getrefcount(items[2])
    made, error = probe.fast_list(2**32 + 2, items, False)
    assert error is None and type(made) is list and len(made) == 2
    assert made[0] is items[0] and made[1] is items[1]
    after = sys.getrefcount(items[2])
    assert after == before  # the third was never given to a slot past the end


def test_fast_list_failure():
    (made, out), error = probe.fast_list(-1, [])
    assert (made, out) == (False, None) and error is not None


# ---- list table --------------------------------------------------------------------------------


def test_list_get_item():
    items = [10, "x", None]
    assert probe.olist_get_item(items, 0) == ((0, 6, 10), None)
    assert probe.olist_get_item(items, 2) == ((0, 0, None), None)
    (status, _, _), error = probe.olist_get_item(items, -1)  # no negative indexes
    assert (status, type(error), str(error)) == (-2, IndexError, "list index out of range")
    (status, _, _), error = probe.olist_get_item([object()], 0)
    assert (status, str(error)) == (-1, "unknown variant type")


def test_list_set_item_consumes_the_value():
    value = object()
    before = sys.getrefcount(value)
    items = [1]
    assert probe.olist(OLIST_SET, items, value, 0) == (0, None)
    assert items == [value]
    result, error = probe.olist(OLIST_SET, items, value, 5)
    assert (result, type(error)) == (-2, IndexError)
    assert sys.getrefcount(value) == before + 1  # the one held by the list
    del items
    assert sys.getrefcount(value) == before


def test_list_add_insert():
    items = []
    assert probe.olist(OLIST_ADD, items, "a") == (1, None)
    assert probe.olist(OLIST_INSERT, items, "b", -1) == (0, None)
    assert probe.olist(OLIST_INSERT, items, "c", 100) == (0, None)
    assert items == ["b", "a", "c"]
    result, error = probe.olist(OLIST_ADD, (), "a")
    assert result == -1 and error is not None


def test_list_searches():
    items = ["a", "b"]
    assert probe.olist(OLIST_CONTAINS, items, "b") == (1, None)
    assert probe.olist(OLIST_CONTAINS, items, "z") == (0, None)
    assert probe.olist(OLIST_INDEX_OF, items, "b") == (1, None)
    assert probe.olist(OLIST_INDEX_OF, items, "z") == (-1, None)
    result, error = probe.olist(OLIST_REMOVE, items, "z")
    assert (result, type(error)) == (-1, ValueError)
    assert probe.olist(OLIST_REMOVE, items, "a") == (0, None) and items == ["b"]
    result, error = probe.olist(OLIST_CONTAINS, [Angry()], "a")
    assert (result, type(error)) == (-1, ArithmeticError)
    result, error = probe.olist(OLIST_INDEX_OF, [Angry()], "a")
    assert (result, type(error)) == (-2, ArithmeticError)


def test_list_searches_use_the_list_own_methods():
    items = Tracked([1])
    assert probe.olist(OLIST_INDEX_OF, items, 99) == (42, None)
    assert probe.olist(OLIST_CONTAINS, items, 99) == (1, None)
    result, error = probe.olist(OLIST_REMOVE, items, 1)
    assert (result, type(error)) == (-1, KeyError)


@pytest.mark.parametrize("position, message", [
    ("x", "argument should be integer or None, not 'str'"),
    (2 ** 40, "the index (1099511627776) is out of the INT32 range"),
])
def test_list_index_of_odd_results(position, message):
    class Odd(list):
        def index(self, value, *args):
            return position

    result, error = probe.olist(OLIST_INDEX_OF, Odd(), 1)
    assert (result, str(error)) == (-2, message)


# ---- sequence table --------------------------------------------------------------------------------


def test_sequence_get_item():
    assert probe.oseq_get_item((1, 2, 3), -1) == ((0, 6, 3), None)
    assert probe.oseq_get_item(Seq("ab"), 1) == ((0, 15, ["b"]), None)
    (status, _, _), error = probe.oseq_get_item((1,), 5)
    assert (status, type(error)) == (-2, IndexError)
    (status, _, _), error = probe.oseq_get_item(5, 0)
    assert (status, type(error)) == (-1, TypeError)


def test_sequence_items_are_released_later():
    # An item made by __getitem__ lives until the next item read, not forever.
    class Counted(Seq):
        made = []

        def __getitem__(self, i):
            item = [i]
            self.made.append(sys.getrefcount(item) and item)
            return item

    seq = Counted("abc")
    probe.oseq_get_item(seq, 0)
    probe.oseq_get_item(seq, 1)
    first = seq.made[0]
    seq.made.clear()
    assert sys.getrefcount(first) == 2  # the local name and the call argument only


def test_sequence_contains():
    assert probe.oseq(OSEQ_CONTAINS, (1, 2), 2) == (1, None)
    assert probe.oseq(OSEQ_CONTAINS, Seq([1]), [1]) == (1, None)
    assert probe.oseq(OSEQ_CONTAINS, (1, 2), 3) == (0, None)
    result, error = probe.oseq(OSEQ_CONTAINS, (Angry(),), 1)
    assert (result, type(error)) == (-1, ArithmeticError)
    assert probe.oseq(OSEQ_CONTAINS, Shrinking([1, 2, 3, 4]), 4) == (0, None)  # ends at the new length


def test_sequence_index_of():
    assert probe.oseq(OSEQ_INDEX_OF, (1, 2, 3), 3) == (2, None)
    assert probe.oseq(OSEQ_INDEX_OF, (1, 2), 9) == (-1, None)
    result, error = probe.oseq(OSEQ_INDEX_OF, Shrinking([1, 2, 3, 4]), 9)
    assert (result, type(error)) == (-2, IndexError)
    result, error = probe.oseq(OSEQ_INDEX_OF, 5, 1)
    assert (result, type(error)) == (-2, TypeError)


def test_values_are_consumed_on_every_path():
    value = object()
    before = sys.getrefcount(value)
    for entry, target in [(OLIST_CONTAINS, [1]), (OLIST_INDEX_OF, [1]), (OLIST_REMOVE, [1]), (OLIST_ADD, ()),
                          (OLIST_INSERT, ()), (OLIST_SET, [])]:
        probe.olist(entry, target, value)
    for entry in (OSEQ_CONTAINS, OSEQ_INDEX_OF):
        probe.oseq(entry, (1,), value)
        probe.oseq(entry, 5, value)
    assert sys.getrefcount(value) == before


# ---- managed code using them during a call ---------------------------------------------------


def test_managed_code_iterates_a_generator():
    assert probe.managed("CopyIterable", (i * i for i in range(4))) == [0, 1, 4, 9]
    assert probe.managed("CopyIterable", {"k": 1}) == ["k"]


def test_managed_code_reads_and_changes_a_list():
    items = [1, "two", 3.0, None]
    assert probe.managed("ReverseList", items) is None
    assert items == [None, 3.0, "two", 1]
    probe.managed("RotateList", items, "end")
    assert items == [3.0, "two", 1, "end"]


@pytest.mark.parametrize("sequence, expected", [((1, "a"), [1, "a"]), (Seq("xy"), [["x"], ["y"]])])
def test_managed_code_reads_a_tuple_and_a_custom_sequence(sequence, expected):
    assert probe.managed("SequenceToList", sequence) == expected
    assert probe.managed("IndexInSequence", sequence, expected[-1]) == len(expected) - 1


def failing_generator():
    yield 1
    raise ValueError("bad")


class FailingSeq(Seq):
    def __getitem__(self, i):
        raise ValueError("bad")


class FailingList(list):
    def pop(self, *args):
        raise ValueError("bad")


@pytest.mark.parametrize("entry, args", [
    ("CopyIterable", (failing_generator(),)),
    ("SequenceToList", (FailingSeq("ab"),)),
    ("IndexInSequence", (FailingSeq("ab"), 1)),
    ("RotateList", (FailingList([1]), object())),
])
def test_python_error_inside_a_managed_call_comes_back_as_runtime_error(entry, args):
    before = [sys.getrefcount(a) for a in args]
    with pytest.raises(RuntimeError) as info:
        probe.managed(entry, *args)
    text = str(info.value)
    assert text.startswith("Proxy error(PythonException): Traceback (most recent call last):\n")
    assert text.endswith("ValueError: bad\n")
    assert sys.exc_info() == (None, None, None)
    del info
    if entry == "RotateList":
        args[0].remove(args[1])  # appended before the failure, and kept by the list
    gc.collect()
    assert [sys.getrefcount(a) for a in args] == before
