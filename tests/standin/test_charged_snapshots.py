"""What the stand-in reads a collection into before it works on it is charged to the call's account: the
account armed to refuse the first charge (`standin.refuse_charge`) refuses the copy itself, so the call answers
OutOfMemoryException with nothing changed and no reference or handle left behind, where an uncharged copy would
let the call go on (or fail half way through its writes). Disarmed, the same call answers what Python's own
list operations give."""
import gc
import sys

import _standin_probe as probe
import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of
from support import BOUND_REACHED

g = tt._wrpgen._generic


def managed_list(words):
    """A managed list of strings behind the generic list wrapper of String."""
    return probe.wrap_collection(g._ListWrapper_CBE911FC, probe.collection_new("Tarnex.Tests.GenericItems", words))


def refused(call):
    """The error `call` raises with the account armed to refuse its first charge, and the charges it made."""
    standin.refuse_charge(1)
    try:
        with pytest.raises(Exception) as info:
            call()
    finally:
        made = standin.refuse_charge(0)
    return info.value, made


# (what, make the source from its items, the call, what Python answers for the same items)
ROWS = [
    ("a Python iterable copied", lambda items: (x for x in items), lambda s: probe.managed("CopyIterable", s), list),
    ("a Python sequence copied", tuple, lambda s: probe.managed("SequenceToList", s), list),
]


@pytest.mark.parametrize("what, source, call, expected", ROWS, ids=[r[0] for r in ROWS])
def test_a_python_collection_read_in_is_charged(what, source, call, expected):
    items = [10 ** 20 + i * i for i in range(37)]  # distinct objects, none cached by the interpreter
    call(source(items))  # the module lends the last item read until its next read: counted from here on
    gc.collect()
    counts = [sys.getrefcount(x) for x in items]
    error, made = refused(lambda: call(source(items)))
    assert type(error) is RuntimeError and str(error) == BOUND_REACHED
    assert made >= 1
    answer = call(source(items))
    assert type(answer) is list and len(answer) == len(items)
    assert all(a is b for a, b in zip(answer, expected(items)))
    del error, answer
    gc.collect()
    assert [sys.getrefcount(x) for x in items] == counts  # every item read in was let go


# (what, the list operation, the same on a Python list)
LIST_ROWS = [
    ("reversed", lambda t: t.reverse(), lambda p: p.reverse()),
    ("sorted", lambda t: t.sort(), lambda p: p.sort()),
    ("repeated in place", lambda t: t.__imul__(3), lambda p: p.__imul__(3)),
]


@pytest.mark.parametrize("what, op, same", LIST_ROWS, ids=[r[0] for r in LIST_ROWS])
def test_a_managed_list_read_before_it_is_rewritten_is_charged(what, op, same):
    words = ["quay %d" % ((i * 7) % 23) for i in range(23)]
    live = standin.live_handles()
    t = managed_list(words)
    error, made = refused(lambda: op(t))
    assert str(error) == BOUND_REACHED and made >= 1
    del error
    assert list(t) == words  # refused before anything was written
    op(t)
    expected = list(words)
    same(expected)
    assert list(t) == expected
    del t
    gc.collect()
    assert standin.live_handles() == live
