"""Descriptions typed as generic collections: results, parameters (the generic converters), and API types
that are read-only lists or collections of an element."""
import _standin_probe as probe
import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of
from support import missing_message

g = tt._wrpgen._generic
GEN = "Tarnex.WrpGen.Generic."

# Makes a managed object holding `n` new objects of a type as its items (run here and in fresh interpreters).
HELPERS = """
import _standin_probe as probe, standin

def holding(kind, n, item_type, serial=True):
    h = standin.new_object("Tarnex.Tests.Holder")
    for i in range(n):
        item = item_type() if callable(item_type) else standin.new_object(item_type)
        if serial:
            standin.control().standin_set_int(item, b"Serial", i)
        standin.control().standin_add_item(h, item)
        standin.free_handle(item)
    return probe.wrap_collection(kind, h)

def coordinate_lists(n):
    def inner():
        h = standin.new_object("Tarnex.Tests.CoordinateList")
        c = standin.new_object("Tarnex.Terrava.Common.Coordinate")
        standin.control().standin_add_item(h, c)
        standin.free_handle(c)
        return h
    import tarnex.terrava as tt
    return holding(tt._wrpgen._generic._IReadOnlyListWrapper_6A7336E5, n, inner, serial=False)
"""
exec(HELPERS)


def test_a_result_typed_as_an_enumerable_is_the_generic_wrapper_of_its_element(here):
    listing = tt.AbstractPath.from_local_path("a/b").list_directory()
    assert type(listing) is g._IterableWrapper_EED2800E and list(listing) == []
    for _ in range(2):
        h = standin.new_object("Tarnex.Terrava.AbstractPath")
        standin.control().standin_add_item(handle_of(listing), h)
        standin.free_handle(h)
    assert [type(x) for x in listing] == [tt.AbstractPath] * 2
    r = here("import tarnex.terrava as tt\ntt.AbstractPath.from_local_path('a').list_directory()")
    assert r.returncode == 0, r.stderr
    calls = r.log.calls("WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Abstract_EED2800E", "call_000_ListDirectory")
    assert len(calls) == 1 and len(calls[0]) == 5  # the handle and the result record


def test_the_read_only_list_converter_hands_over_what_it_accepts(here):
    r = here(HELPERS + """
import tarnex.terrava as tt
v = coordinate_lists(2)
print(v[0] in v, [1, 2] in v, None in v, (1,) in v)
for bad in (5, tt.AbstractPath.from_local_path("a")):
    try:
        bad in v
    except TypeError as e:
        print(e)
""")
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["True False False False", "can't build IReadOnlyList value from 'int'",
                                     "can't build IReadOnlyList value from 'tarnex.terrava.AbstractPath'"]
    kinds = [c[4].split(":")[0] for c in r.log.calls(GEN + "SiApiCntReadOnlyList_6A7336E5", "SqContains")]
    assert kinds == ["0", "2", "0", "2"]  # the type itself, a list, None, a tuple; no call for the refused two
    assert len(r.log.calls(GEN + "SiApiCntReadOnlyList_62BB5C86", "btp_IsAssignable")) == 1


def chain(n=3):
    return holding(tt.topology.Chain, n, "Tarnex.Terrava.Common.Coordinate")


def test_an_api_read_only_list_takes_the_element_s_functions():
    c = chain()
    assert len(c) == c.length == 3 and type(c[-1]).__name__ == "Coordinate" and len(c[::2]) == 2
    assert type(iter(c)) is g._IterWrapper_62BB5C86 and len(list(c)) == 3
    assert c.index(c[2]) == 2 and c.count(c[0]) == 1 and c.contains(c[1]) and c[1] in c
    assert len(c + [0]) == 4 and len(c * 2) == 6 and len(c.copy()) == 3
    own = [m for m in vars(tt.topology.Chain) if not m.startswith("__")]
    assert own[:4] == ["index", "count", "copy", "contains"]
    assert g._IReadOnlyListWrapper_62BB5C86 in tt.topology.Chain._additional_interfaces


def test_an_api_read_only_collection_takes_the_whole_collection_set():
    nodes = holding(tt.topology.graph.NodeMap, 2, "Tarnex.Terrava.Topology.Graph.Node")
    assert len(nodes) == 2 and len(nodes.copy()) == 2 and len(nodes * 2) == 4 and len(nodes + (1,)) == 3
    assert nodes.copy()[0] in nodes and nodes.count(None) == 0
    with pytest.raises(TypeError, match="^can't build Node value from 'int'$"):
        5 in nodes
    with pytest.raises(TypeError, match=r"^'tarnex\.terrava\.topology\.graph\.NodeMap' object is not subscriptable$"):
        nodes[0]
    own = [m for m in vars(tt.topology.graph.NodeMap) if not m.startswith("__")]
    assert own[:3] == ["count", "copy", "contains"]


@pytest.mark.parametrize("adapter, entry", [("SiApiCntReadOnlyList_62BB5C86", "SqGetItem"),
                                            ("SiApiCntReadOnlyCollection_62BB5C86", "CountOf"),
                                            ("SiApiEnumerable_62BB5C86", "GetEnumerator")])
def test_an_api_sequence_consults_the_list_collection_and_enumerable_stubs(run, adapter, entry):
    r = run("""
import tarnex.terrava as tt
try:
    tt.topology.Chain._type_of()
except TypeError as e:
    print(e, "|", e.__cause__)
""", {"TARNEX_STANDIN_MISSING": GEN + adapter + ":" + entry})
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "one or more refereced type is not initialized | " + missing_message(GEN + adapter, entry)
