"""Concatenation and repetition, which every collection wrapper shares, predefined and generic alike: a list
judges the operand once its length is read, a collection before it reads its length, and one that is neither
iterable nor a sequence is refused before any element of the collection is read. A result beyond the largest
list is refused before anything is read, whatever length the operand claims."""
import json
import os
import sys

import _standin_probe as probe
import pytest

import standin
import tarnex.terrava as terrava
from interop_helpers import make
from support import CHILD_LIMIT, MEMORY_BOUND, logged, memory_bound

PREDEFINED = ["list", "colbase", "arrlist", "array", "collection", "rocolbase"]
# wrapper type: its managed items (None: two edges)
GENERIC = {"_IReadOnlyColWrapper_62BB5C86": [1.0, 2.0], "_IReadOnlyListWrapper_1BA766B5": [1.0, 2.0],
           "_ListWrapper_A4A29720": [1, 2], "_ArrayWrapper_1BA766B5": [1.0, 2.0],
           "_IListWrapper_CBE911FC": ["a", "b"], "_IColWrapper_FD95F768": None}


def generic_view(name):
    items = GENERIC[name]
    if items is None:
        h = standin.new_object("Tarnex.Tests.GenericItems")
        for _ in range(2):
            edge = standin.new_wrapped(terrava.topology.graph.Edge, "Tarnex.Terrava.Topology.Graph.Edge")
            standin.control().standin_add_item(h, standin.handle_of(edge))
    else:
        h = probe.collection_new("Tarnex.Tests.GenericItems", items)
    return probe.wrap_collection(getattr(terrava._wrpgen._generic, name), h)


MAKERS = [lambda kind=kind: make(kind, [1, 2]) for kind in PREDEFINED] + [lambda n=n: generic_view(n) for n in GENERIC]
IDS = PREDEFINED + list(GENERIC)


@pytest.mark.parametrize("make_wrapper", MAKERS, ids=IDS)
def test_an_operand_of_no_road_is_refused_before_any_element(make_wrapper, request):
    w = make_wrapper()
    with logged() as log:
        with pytest.raises(ValueError, match="^argument must be iterable or sequence$"):
            w + 5
    # the collections (and the read-only collection base, which shares their slots) read no length for it
    judged_first = request.node.callspec.id in ("collection", "rocolbase")
    assert [c[2] for c in log.calls()] == ([] if judged_first else ["SqLength"])


@pytest.mark.parametrize("make_wrapper", MAKERS, ids=IDS)
@pytest.mark.parametrize("operand", [lambda: [7, "x"], lambda: (7, "x"), lambda: "7x", lambda: iter([7, "x"]),
                                     lambda: {7: 0, "x": 1}], ids=["list", "tuple", "str", "iterator", "dict"])
def test_the_operand_items_follow_the_elements_unconverted(make_wrapper, operand):
    w = make_wrapper()
    assert w + operand() == list(w) + list(operand())


# The most items a list can hold (PyList_New refuses more), and the headroom of the child that tries results
# at and beyond it: a read of what an operand claims fails there within seconds instead of taking the machine.
LARGEST = sys.maxsize // 8
HEADROOM_MB = 64
# (case, the length the operand claims or None, the repetition count or None); the wrapper holds two elements.
BEYOND = [("plus maxsize", sys.maxsize, None), ("plus just below the largest", LARGEST - 1, None),
          ("times maxsize", None, sys.maxsize), ("times just beyond the largest", None, LARGEST // 2 + 1),
          ("times half maxsize", None, sys.maxsize // 2), ("times 2**60", None, 1 << 60)]
# The last results the size checks let through: exactly the largest list, and the largest repetition of two.
AT_LARGEST = [("plus exactly the largest", LARGEST - 2, None), ("times the largest", None, LARGEST // 2)]
# The kinds that read their elements through their own enumerator (the others read them by index).
ENUMERATED = {"collection", "rocolbase", "_IReadOnlyColWrapper_62BB5C86", "_IColWrapper_FD95F768"}

# The child bounds its memory once the module and the stand-in are loaded.
CHILD = """
import json, os, sys
sys.path[:0] = %(path)r
import support
from support import logged
support.HERE_LOG = os.environ["TARNEX_STANDIN_LOG"]
from test_concatenation import IDS, MAKERS
""" + MEMORY_BOUND + """
class Own(Exception):
    pass

class Claims:
    # A sequence of n items by its length, whose every item read fails with an error of its own; counts the
    # calls that read it.
    def __init__(self, n):
        self.n, self.calls = n, 0
    def __len__(self):
        return self.n
    def __getitem__(self, i):
        self.calls += 1
        raise Own(i)
    def __iter__(self):
        self.calls += 1
        return iter(())

results = {}
for kind, make_wrapper in zip(IDS, MAKERS):
    for case, claimed, count in %(cases)r:
        w, operand = make_wrapper(), Claims(claimed or 0)
        with logged() as log:
            try:
                w + operand if count is None else w * count
                outcome = "made"
            except (MemoryError, OverflowError, Own) as e:
                outcome = type(e).__name__
        results[kind + ": " + case] = [outcome, operand.calls, [c[2] for c in log.calls()]]
print(json.dumps(results))
"""


@pytest.fixture(scope="module")
def edges():
    here = os.path.dirname(os.path.abspath(__file__))
    settings, env = memory_bound(HEADROOM_MB)
    code = CHILD % dict(settings, path=[here, os.path.dirname(here)], cases=BEYOND + AT_LARGEST)
    r = standin.run(code, env, timeout=CHILD_LIMIT)
    assert r.returncode == 0, r.stderr[-3000:]
    return json.loads(r.stdout.splitlines()[-1])


def own_entries(entries):
    """The wrapper's own managed calls, without the exchange host's type names and releases."""
    return [e for e in entries if e not in ("GetTypeName", "FreeInstance")]


@pytest.mark.parametrize("case", [c[0] for c in BEYOND])
@pytest.mark.parametrize("kind", IDS)
def test_a_result_beyond_the_largest_list_is_refused_before_anything_is_read(edges, kind, case):
    outcome, operand_reads, entries = edges[kind + ": " + case]
    assert (outcome, operand_reads) == ("MemoryError", 0)
    repetition = case.startswith("times")
    if repetition and kind in ENUMERATED:
        # the enumerator is asked for first, then released unread when the result cannot be made
        assert own_entries(entries) == ["SqLength", "GetEnumerator"]
        assert entries[-1] == "FreeInstance"
    else:
        assert entries == ["SqLength"], "the wrapper's elements were read"


@pytest.mark.parametrize("kind", IDS)
def test_a_result_of_exactly_the_largest_list_passes_the_size_check(edges, kind):
    # the first item read of the operand fails with its own error: the check let the result through
    outcome, operand_reads, entries = edges[kind + ": plus exactly the largest"]
    assert (outcome, operand_reads) == ("Own", 1)
    assert own_entries(entries)[0] == "SqLength"
    read = "MoveNext" if kind in ENUMERATED else "SqGetItemNoCheck"
    assert own_entries(entries).count(read) >= 2, "the wrapper's elements were not read"


@pytest.mark.parametrize("kind", IDS)
def test_the_largest_repetition_passes_the_size_check(edges, kind):
    # the check lets it through: the elements are read, and only the making of the result fails
    outcome, operand_reads, entries = edges[kind + ": times the largest"]
    assert outcome == "MemoryError"
    read = "MoveNext" if kind in ENUMERATED else "SqGetItemNoCheck"
    assert own_entries(entries).count(read) >= 2, "the size check refused the largest repetition"
