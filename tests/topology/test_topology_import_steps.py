"""Failing steps of the topology, indexing and relationship initialisations, each in a fresh interpreter,
through the test module's copy of the bindings: a child's failure passes through its parents unchanged."""
import pytest

from support import COPY, MODULE_ERROR, TYPE_ERROR

T, I, R = "tarnex.terrava.topology", "tarnex.terrava.indexing", "tarnex.terrava.relationship"


@pytest.mark.parametrize("setup, module, lines", [
    # graph readies Edge and with it its base Chain; the failure ends graph and then topology.
    ("c.break_type('graph.Edge')", "topology", [TYPE_ERROR % (-1015, T + ".graph.Edge"), "UnicodeDecodeError"]),
    ("c.break_type('topology.Chain')", "topology", [TYPE_ERROR % (-1015, T + ".graph.Edge"), "UnicodeDecodeError"]),
    ("c.break_type('buffer.BufferOptions')", "topology",
     [TYPE_ERROR % (-1015, T + ".buffer.BufferOptions"), "UnicodeDecodeError"]),
    ("c.refuse_addition('graph')", "topology",
     ["ImportError: Module initialization internal error (-1002) <%s,%s.graph>" % (T, T), "LookupError: refused graph"]),
    ("c.refuse_addition('Location')", "topology",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.Location>" % (T, T),
      "LookupError: refused Location"]),
    ("c.refuse_addition('BufferJoinStyle')", "topology",
     ["ImportError: Type initialization internal error (-1014) <%s.buffer,%s.buffer.BufferJoinStyle>" % (T, T),
      "LookupError: refused BufferJoinStyle"]),
    ("poison(c.init_module('topology').Chain, '_implicit_interfaces')", "topology",
     [TYPE_ERROR % (-1018, T + ".Chain"), "LookupError: refused _implicit_interfaces"]),
    ("poison(c.init_module('topology').graph.NodeMap, '_additional_interfaces')", "topology",
     [TYPE_ERROR % (-1017, T + ".graph.NodeMap"), "LookupError: refused _additional_interfaces"]),
    ("c.refuse_addition('__path__')", "topology", [MODULE_ERROR % (-1022, T), "LookupError: refused __path__"]),
    ("c.break_type('qixtree.QixTree')", "indexing", [TYPE_ERROR % (-1015, I + ".qixtree.QixTree"), "UnicodeDecodeError"]),
    ("c.refuse_addition('ValuesFilterType')", "indexing",
     ["ImportError: Type initialization internal error (-1014) <%s,%s.ValuesFilterType>" % (I, I),
      "LookupError: refused ValuesFilterType"]),
    ("poison(c.init_module('indexing').rtree.RTree, '_tarnex_clr_host')", "indexing",
     [TYPE_ERROR % (-1016, I + ".rtree.RTree"), "LookupError: refused _tarnex_clr_host"]),
    ("c.refuse_addition('rtree')", "indexing",
     ["ImportError: Module initialization internal error (-1002) <%s,%s.rtree>" % (I, I), "LookupError: refused rtree"]),
    ("c.break_type('joins.JoinOptions')", "relationship",
     [TYPE_ERROR % (-1015, R + ".joins.JoinOptions"), "UnicodeDecodeError"]),
    ("c.refuse_addition('joins')", "relationship",
     ["ImportError: Module initialization internal error (-1002) <%s,%s.joins>" % (R, R), "LookupError: refused joins"]),
    ("c.refuse_addition('__path__')", "relationship", [MODULE_ERROR % (-1022, R), "LookupError: refused __path__"]),
])
def test_a_failing_step_ends_the_module_and_its_parents_with_its_code(run, setup, module, lines):
    r = run(COPY % (setup, module), log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == lines


def test_a_failing_child_stops_the_later_children(run):
    r = run(COPY % ("c.break_type('qixtree.QixTree')", "indexing") +
            "print(c.is_ready('rtree.RTree'), c.is_ready('qixtree.QixTree'))", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == "False False"


@pytest.mark.parametrize("broken, ready", [
    # The children come first: a failing buffer leaves graph and the package's own types unready.
    ("buffer.BufferOptions", "False False False"),
    # graph readies Edge, and Chain with it as its base, before its failure ends the package.
    ("graph.Edge", "True False True"),
])
def test_children_are_readied_before_the_package_s_own_types(run, broken, ready):
    r = run(COPY % ("c.break_type(%r)" % broken, "topology") +
            "print(c.is_ready('topology.Chain'), c.is_ready('graph.Edge'), c.is_ready('buffer.BufferOptions'))",
            log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == ready
