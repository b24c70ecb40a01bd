"""Answers about one of several equal items, checked against Python's own (`list.index`, `list.count`, `in`,
`list.remove`): the callbacks through which managed code searches a Python list or sequence, the managed code
that uses them during a call, and the list protocol of a wrapped managed list. The equal items are told apart
by a tag their equality ignores, so that an answer naming the wrong one of them shows."""
import pytest

import _standin_probe as probe
from interop_helpers import items_of, make

OLIST_REMOVE, OLIST_CONTAINS, OLIST_INDEX_OF = 4, 5, 6
OSEQ_CONTAINS, OSEQ_INDEX_OF = 1, 2


class Tagged:
    """Equal to every Tagged of the same value, whatever its tag."""

    def __init__(self, value, tag):
        self.value, self.tag = value, tag

    def __eq__(self, other):
        return isinstance(other, Tagged) and other.value == self.value

    __hash__ = None

    def __repr__(self):
        return "Tagged(%r, %r)" % (self.value, self.tag)


class Items:
    """A sequence that is neither a list nor a tuple, over `items`."""

    def __init__(self, items):
        self.items = list(items)

    def __len__(self):
        return len(self.items)

    def __getitem__(self, i):
        return self.items[i]



def tagged(values):
    return [Tagged(v, "t%d" % i) for i, v in enumerate(values)]


# The values of the items: the sought one first, in the middle, last, once and never.
LAYOUTS = {
    "equal items first and last": [1, 2, 1, 3, 1],
    "equal items after others": [4, 2, 1, 2, 1, 1],
    "one equal item last": [2, 3, 4, 1],
    "no equal item": [2, 3, 4],
    "every item equal": [1, 1, 1, 1],
}
SOUGHT = 1


def position(items, value):
    """Python's own answer: the index of the first equal item, or -1."""
    return items.index(value) if value in items else -1


@pytest.mark.parametrize("values", LAYOUTS.values(), ids=list(LAYOUTS))
def test_the_list_callbacks_answer_the_first_equal_item(values):
    items = tagged(values)
    value = Tagged(SOUGHT, "sought")
    assert probe.olist(OLIST_INDEX_OF, items, value) == (position(items, value), None)
    assert probe.olist(OLIST_CONTAINS, items, value) == (int(value in items), None)
    expected = list(items)
    if value in expected:
        expected.remove(value)
        assert probe.olist(OLIST_REMOVE, items, value) == (0, None)
    else:
        result, error = probe.olist(OLIST_REMOVE, items, value)
        assert (result, type(error)) == (-1, ValueError)
    assert [i.tag for i in items] == [i.tag for i in expected]  # the first equal one went


@pytest.mark.parametrize("kind", ["tuple", "sequence"])
@pytest.mark.parametrize("values", LAYOUTS.values(), ids=list(LAYOUTS))
def test_the_sequence_callbacks_answer_the_first_equal_item(values, kind):
    items = tagged(values)
    sequence = tuple(items) if kind == "tuple" else Items(items)
    value = Tagged(SOUGHT, "sought")
    assert probe.oseq(OSEQ_INDEX_OF, sequence, value) == (position(items, value), None)
    assert probe.oseq(OSEQ_CONTAINS, sequence, value) == (int(value in items), None)
    assert probe.managed("IndexInSequence", sequence, value) == position(items, value)


def outcome(operation, target):
    try:
        return "ok", operation(target)
    except Exception as e:  # noqa: BLE001 - the exception's type is the outcome compared (its text is the list's)
        return type(e)


# Searches among equal items, and a removal of the first of them; `after` is the index past the first equal one.
SEARCHES = {
    "index": lambda x, sought, after: x.index(sought),
    "index after the first": lambda x, sought, after: x.index(sought, after),
    "count": lambda x, sought, after: x.count(sought),
    "in": lambda x, sought, after: sought in x,
    "remove": lambda x, sought, after: x.remove(sought),
}


# An array keeps its length: it is searched, never removed from.
KINDS = [(kind, search) for kind in ("list", "colbase", "arrlist", "array") for search in SEARCHES
         if not (kind == "array" and search == "remove")]


@pytest.mark.parametrize("kind, search", KINDS, ids=["%s %s" % k for k in KINDS])
@pytest.mark.parametrize("values", LAYOUTS.values(), ids=list(LAYOUTS))
def test_a_managed_list_answers_as_a_python_list_of_equal_items(values, kind, search):
    numbers = [10 * v for v in values]
    wrapper, plain = make(kind, numbers), list(numbers)
    sought = 10 * SOUGHT
    after = position(plain, sought) + 1
    operation = SEARCHES[search]
    assert outcome(lambda x: operation(x, sought, after), wrapper) == outcome(
        lambda x: operation(x, sought, after), plain)
    assert items_of(wrapper) == plain
