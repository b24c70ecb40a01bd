"""The sweep's step of edges (edges.py): the types with receivers of known counts, in batches of fresh interpreters
with their memory bounded, what the entry guards catch watched as in the first step; and what the step reports,
shown on receivers made to fail each of its checks."""
import pytest

import edges
from queued_runs import Queue
from support import balanced, memory_bound
from test_sweep import BATCH, HEADROOM_MB, batch_codes, check_batch, kept, outcome

KEYS = edges.counted_keys()
BATCHES = [KEYS[i:i + BATCH] for i in range(0, len(KEYS), BATCH)]
# The fewest calls the step makes over the package: raise it as the package grows, never lower it.
PINNED_CALLS = 740


@pytest.fixture(scope="module")
def edge_runs():
    """The runs of every batch (a few: only the types with receivers of known counts), in the order of their
    tests; those not started yet are dropped at the end."""
    settings, env = memory_bound(HEADROOM_MB)
    queue = Queue(batch_codes("edges", BATCHES, settings), env, kept)
    yield queue
    queue.close()


@pytest.mark.parametrize("keys", BATCHES, ids=[b[0] for b in BATCHES])
def test_indexes_at_the_edges_answer_and_refuse_as_due(edge_runs, keys):
    check_batch(edge_runs, keys[0])


def test_the_step_makes_its_calls_over_the_package(edge_runs):
    calls = sum(outcome(edge_runs, batch[0])["calls"] for batch in BATCHES)
    assert calls >= PINNED_CALLS, "the step made %d calls" % calls


# ---- what the step reports -------------------------------------------------------------------------------

class Items:
    """Three items read by `item(self, i)`; a length of `length`."""
    length = 3

    def __init__(self, item):
        self.item = item

    def __len__(self):
        return self.length

    def __getitem__(self, i):
        return self.item(self, i)


def listing(i):
    return [10, 20, 30][i]


class Lying(Items):
    length = 4


class Indexed:
    """A method `at(index)` over three items, answering or refusing as `rule(index)` says."""

    def __init__(self, rule):
        self.rule = rule

    def at(self, index):
        return self.rule(index)


def refusing(*refused):
    def rule(i):
        if i in refused:
            raise RuntimeError("Proxy error(ArgumentOutOfRangeException): Index was out of range.")
        return i
    return rule


def wider(i):
    return i


@pytest.mark.parametrize("make, problem", [
    (lambda: Items(lambda self, i: 0), "__getitem__ (the count, a receiver): EdgeFinding: answered 0 where IndexError 'list index out of range'"),
    (lambda: Items(lambda self, i: listing(i) if i != 2 else [][0]),
     "__getitem__ (the last index, a receiver): EdgeFinding: refused the last valid index: IndexError"),
    (lambda: Items(lambda self, i: listing(i) if i < 2 ** 31 else [][0]),
     "__getitem__ (2**31, a receiver): EdgeFinding: raised IndexError 'list index out of range' where "
     "OverflowError 'the index (2147483648) is out of the INT32 range' was due"),
    (lambda: Lying(lambda self, i: listing(i)), "__getitem__ (the length, a receiver): EdgeFinding: a length of 4"),
], ids=["answers at the count", "refuses the last index", "the wrong exception beyond 32 bits", "a lying length"])
def test_the_step_reports_an_item_access_off_its_edges(make, problem):
    sweep = edges.EdgeSweep()
    sweep.receiver = "a receiver"
    with balanced():
        sweep.sweep_items("T", Items, make, 3, {"__getitem__": "instance"})
    found = ["%(member)s (%(how)s): %(problem)s" % f for f in sweep.findings]
    assert any(f.startswith(problem) for f in found), found


@pytest.mark.parametrize("rule, problem", [
    (refusing(-1, 2 ** 31, 2 ** 63), "at -1 and at the count: EdgeFinding: refused -1 (RuntimeError"),
    (refusing(3, 2 ** 31, 2 ** 63), "at -1 and at the count: EdgeFinding: refused the count (RuntimeError"),
    (refusing(2, -1, 3, 2 ** 31, 2 ** 63), "at the last index: EdgeFinding: refused the last valid index"),
    (wider, "at 2147483648: EdgeFinding: answered 2147483648 where OverflowError/RuntimeError was due"),
], ids=["refuses -1 but answers the count", "refuses the count but answers -1", "refuses the last index",
        "answers beyond 32 bits"])
def test_the_step_reports_an_index_parameter_off_its_edges(rule, problem):
    sweep = edges.EdgeSweep()
    sweep.receiver = "a receiver"
    with balanced():
        sweep.sweep_index("T", "at", lambda: Indexed(rule), lambda o: o.at, ["index"], 0, 3, False)
    found = [f["how"].replace("index of (index) ", "").replace(", a receiver", "") + ": " + f["problem"]
             for f in sweep.findings]
    assert any(f.startswith(problem) for f in found), found
